#pragma once

#include "base/IniFile.h"
#include "device/SettingsEncoder.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ActivationClick;
class EditorSettings;
class QtOwnTranslations;
class QtTranslationTarget;
class TsiLang;
class TsiLangDispatcher;
class EnterKeyNavigator;
class PortDiscovery;
class PortWiring;
class FormStyler;
class HelpMenu;
class LayoutMenu;
class QTimer;
class Transfer;
class SettingsEditor;
class StopRequests;
class TFormSize;
namespace Ui
{
class TFOrdakSetup;
}

// The one main window: the settings editor, the transfer, the port list and the tool's configuration.
class TFOrdakSetup : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kOuterWidth = 628;
    static constexpr int kOuterHeight = 503;
    static constexpr double kVersion = 1.0;

    explicit TFOrdakSetup(QWidget* parent = nullptr);
    ~TFOrdakSetup() override;

    // Window fields shared by the subsystems.
    std::string ConfigFolder;
    std::string ConfigFile;
    bool StartingUp = false;
    std::uint8_t LayoutStyle = 0;

    SettingsEditor& editor() { return *m_editor; }
    // The current port, the automatic mode and the last detected port name live here.
    PortDiscovery& ports();

    // "<tool caption> (Vers. 1.00)", with a point whatever the locale.
    void composeCaption();
    // Refills the message texts, rebuilds the COMPort menu and sets the hints of the wheel buttons.
    void UpdateStrings();
    // The name of the active language.
    QString GetLanguageName() const;

    // Reads the controls, normalises them (corrections show in the controls) and encodes block and text.
    void BuildSettingsData();
    const SettingsEncoder& encoder() const { return m_encoder; }

    void LoadToolConfig();
    void SaveToolConfig();

    // Moves the focus along the tab order, as a posted Enter does.
    void moveFocus(bool next);
    // Closes as the user would, but asks nothing: for a termination signal or a logout.
    void closeWithoutQuestions();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void wireCommands();
    void setUpLook();
    void fixOuterSize();
    // Placement component and the styled look; defined beside the placement and style steps.
    void setUpPlacement();
    void setUpStyles();

    void FormCreate();
    void InitializeSetup();
    void FormShow();
    void FormActivate();
    void FormClose();
    // The keys the close writes into the configuration, in order.
    std::vector<IniFile::Value> closingValues();
    void FormDestroy();
    bool askCloseWithoutSaving();

    void mnuLoadClick();
    void mnuSaveClick();
    void btnSendClick();
    void onTransferBusy(bool busy);
    std::string settingsFolder() const;

    void btnCloseClick();
    void mnuExitClick();
    void btnDeleteClick();
    void imgDeviceClick();
    void tmSetStatusTextTimer();

    // Steps whose work belongs to the language, port and placement subsystems.
    void LoadGermanLanguageFile();
    void LoadLanguageFiles();
    void ActivateLanguage(const QString& name);
    void SelectLanguageInSelector();
    void attachLanguages();
    void cboLangChange(const QString& name);
    std::string programFolder() const;
    void SetPlacementStore(const std::string& file);
    void RestoreFullPlacement();
    void StoreFullPlacement();
    void RefillComPortList();
    void DetectInterface(bool quiet);
    void StartUpPortCheck();
    void BuildComPortMenu();
    void ApplyFormStyle(int style);
    void CloseComPort();

public:
    // An empty name means the configuration file.
    void LoadSettingsFile(const std::string& fileName);
    void SaveSettingsFile(const std::string& fileName);

private:
    std::unique_ptr<Ui::TFOrdakSetup> ui;
    SettingsEditor* m_editor;
    std::unique_ptr<EditorSettings> m_settings;
    SettingsEncoder m_encoder;
    Transfer* m_transfer;
    PortWiring* m_ports;
    bool m_busyCursor = false;
    // Where Qt put the focus when a transfer disabled the focused transfer button.
    bool m_sendHadFocus = false;
    QPointer<QWidget> m_focusWhileSending;
    ActivationClick* m_activationClick;
    EnterKeyNavigator* m_enterKey;
    QTimer* m_tmSetStatusText;
    // Carries the translated filter of the settings-file dialogs ("Text|*.dat").
    QObject* m_dlgOpen;
    QStringList m_languageNames;
    // Declared before the translator, which unlinks from it when destroyed.
    std::unique_ptr<TsiLangDispatcher> siLangDispatcher1;
    std::unique_ptr<QtTranslationTarget> m_languageTarget;
    std::unique_ptr<TsiLang> siLang_FOrdakSetup;
    std::unique_ptr<QtOwnTranslations> m_qtTexts;
    bool m_shown = false;
    bool m_closeWithoutSaving = false;
    bool m_closingWithoutQuestions = false;
    StopRequests* m_stopRequests = nullptr;
    HelpMenu* m_helpMenu = nullptr;
    // Whether this run read section MISC and the stored settings; a start-up error may skip both.
    bool m_toolConfigRead = false;
    bool m_storedSettingsRead = false;
    // The configuration is over the size limit: it was not read and is not written.
    bool m_configTooLarge = false;
    TFormSize* FormSize1 = nullptr;
    FormStyler* m_styler = nullptr;
    LayoutMenu* m_layoutMenu = nullptr;
};
