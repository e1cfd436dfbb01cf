#include "ui/TFOrdakSetup.h"

#include "base/Error.h"
#include "base/IniFile.h"
#include "base/MessageFormat.h"
#include "base/Paths.h"
#include "config/ToolConfig.h"
#include "device/SettingsFile.h"
#include "device/Transfer.h"
#include "i18n/MessageTexts.h"
#include "i18n/MessageTextsRefresh.h"
#include "i18n/QtOwnTranslations.h"
#include "i18n/QtTranslationTarget.h"
#include "i18n/TsiLang.h"
#include "i18n/TsiLangDispatcher.h"
#include "placement/TFormSize.h"
#include "ui/ActivationClick.h"
#include "ui/ControlBorders.h"
#include "ui/DateTimeFieldAccessible.h"
#include "ui/EditorSettings.h"
#include "ui/EditorSettingsSink.h"
#include "ui/EnterKeyNavigator.h"
#include "ui/ErrorReport.h"
#include "ui/FocusRing.h"
#include "ui/FormStyler.h"
#include "ui/HelpMenu.h"
#include "ui/LabelledComboBoxAccessible.h"
#include "ui/ModalDialogs.h"
#include "ui/MonitorLog.h"
#include "ui/Pictures.h"
#include "ui/PortWiring.h"
#include "ui/SettingsEditor.h"
#include "ui/StopRequests.h"
#include "ui_TFOrdakSetup.h"

#include "detect/PortDiscovery.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace
{

Q_LOGGING_CATEGORY(lcWindow, "tavimoro.window", QtWarningMsg)

const QString kFallbackCaption = QStringLiteral("Tavimoro Setup Tool");
constexpr std::string_view kNoInterfaceAdvice =
    "Check that the interface is plugged into a USB port of this computer and its cable into the device; the "
    "tool notices it by itself.";
constexpr std::string_view kAckErrorAdvice =
    "The device did not answer. Check that it is set to PC-Link mode, that the cable is firmly plugged in at "
    "both ends, and that the port in the COMPort menu is the interface's.";

QFont windowFont()
{
    const QString tahoma = QStringLiteral("Tahoma");
    QFont font = QFontDatabase::families().contains(tahoma)
                     ? QFont(tahoma)
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

// White under a light desktop theme. The panel's labels then take the text colour that belongs to it, so a
// dark theme gives a dark panel with light texts instead of light texts on white.
void fillWithBaseColour(QWidget* panel)
{
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
}

// The window may move to any screen: its pictures are made for the densest.
qreal densestScreen()
{
    qreal ratio = 1.0;
    for (const QScreen* screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    return ratio;
}

} // namespace

TFOrdakSetup::TFOrdakSetup(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFOrdakSetup>()), m_tmSetStatusText(new QTimer(this)),
      m_dlgOpen(new QObject(this)), siLangDispatcher1(std::make_unique<TsiLangDispatcher>())
{
    m_dlgOpen->setObjectName(QStringLiteral("dlgOpen"));
    m_dlgOpen->setProperty("Filter", QStringLiteral("Setting Dateien (*.dat)|*.dat"));
    LabelledComboBoxAccessible::install();
    DateTimeFieldAccessible::install();
    // Before the controls exist: those laid out at creation would otherwise load the default font first.
    setFont(windowFont());
    ui->setupUi(this);
    setUpPlacement();
    setUpLook();
    m_editor = new SettingsEditor(*ui, this);
    m_settings = std::make_unique<EditorSettings>(*ui, *m_editor);
    m_transfer =
        new Transfer([this] { BuildSettingsData(); },
                     [this] { return Transfer::frameBytes(m_encoder.AssembleTransferFrame()); }, this);
    m_ports =
        new PortWiring({this, ui->ComComboBox, ui->mnuComport, ui->AdvOfficeStatusBar1, m_transfer}, this);
    m_enterKey = new EnterKeyNavigator(this, [this](bool next) { moveFocus(next); });
    m_activationClick = new ActivationClick(this);
    m_stopRequests = new StopRequests([this] { closeWithoutQuestions(); }, this);
    m_tmSetStatusText->setObjectName(QStringLiteral("tmSetStatusText"));
    m_tmSetStatusText->setInterval(600);
    // After the prescribed menus, before the languages retranslate it.
    m_helpMenu = new HelpMenu(this, ui->AdvMainMenu1,
                              {[this] { return GetLanguageName(); }, [this] { return windowTitle(); },
                               [this] { return QString::fromStdString(ConfigFile); }});
    attachLanguages();
    wireCommands();
    setUpStyles();
    // The port list is filled as the window is created, before the start-up steps.
    ErrorReport::guard(this, [this] { RefillComPortList(); });
    ErrorReport::guard(this, [this] { FormCreate(); });
    // Where the start-up steps failed before the stored style, the components take the designed look.
    m_styler->releaseFirstLook();
}

TFOrdakSetup::~TFOrdakSetup()
{
    FormDestroy();
}

void TFOrdakSetup::setUpLook()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fillWithBaseColour(ui->Panel1);
    fillWithBaseColour(ui->Panel3);
    new ControlBorders(this, ui->moMonitor, ui->ProgressBar1);
    new FocusRing(this);
    const QPixmap symbol = Pictures::programSymbol();
    ui->imgSymbol->setPixmap(symbol);
    ui->imgDevice->setPixmap(Pictures::device(densestScreen()));
    ui->imgSymbol->setAccessibleName(kFallbackCaption);
    ui->Memo1->setAccessibleName(kFallbackCaption);
    ui->ProgressBar1->setAccessibleName(QStringLiteral("Transfer progress"));
    setWindowIcon(QIcon(symbol));
}

void TFOrdakSetup::wireCommands()
{
    const auto guarded = [this](void (TFOrdakSetup::*handler)()) {
        return [this, handler] { ErrorReport::guard(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(ui->btnClose, &QPushButton::clicked, this, guarded(&TFOrdakSetup::btnCloseClick));
    connect(ui->mnuExit, &QAction::triggered, this, guarded(&TFOrdakSetup::mnuExitClick));
    connect(ui->btnDelete, &QPushButton::clicked, this, guarded(&TFOrdakSetup::btnDeleteClick));
    connect(ui->mnuLoad, &QAction::triggered, this, guarded(&TFOrdakSetup::mnuLoadClick));
    connect(ui->mnuSave, &QAction::triggered, this, guarded(&TFOrdakSetup::mnuSaveClick));
    connect(ui->btnSend, &QPushButton::clicked, this, guarded(&TFOrdakSetup::btnSendClick));
    connect(m_transfer, &Transfer::progressChanged, ui->ProgressBar1, &QProgressBar::setValue);
    connect(m_transfer, &Transfer::monitorLine, this, [this](const QString& line) {
        MonitorLog::showLine(*ui->moMonitor, line);
        // The line stays as it is; the next one says what to check.
        if (line == QLatin1String("ACK_ERROR"))
            MonitorLog::showLine(*ui->moMonitor, QString::fromStdString(MessageTexts::textOr(
                                                     MessageTexts::strStrAckErrorAdvice, kAckErrorAdvice)));
    });
    connect(m_transfer, &Transfer::linkStatusChanged, this, [this](const QString& caption) {
        ui->lbDevLink->setText(caption);
        ui->lbDevLink->repaint();
    });
    connect(m_transfer, &Transfer::busyChanged, this, &TFOrdakSetup::onTransferBusy);
    connect(m_transfer, &Transfer::beepRequested, this, [] { QApplication::beep(); });
    connect(m_transfer, &Transfer::failed, this,
            [this](const QString& message) { ErrorReport::show(this, message); });
    connect(m_tmSetStatusText, &QTimer::timeout, this, guarded(&TFOrdakSetup::tmSetStatusTextTimer));
}

void TFOrdakSetup::fixOuterSize()
{
    // Until the window system has framed the window, the frame counts as nothing.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    setFixedSize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
}

void TFOrdakSetup::FormCreate()
{
    m_languageNames.clear();
    ui->edLapTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_editor->showPcClock();
    if (ui->chkPCTime->isChecked())
        m_editor->Timer1().start();
    else
        m_editor->Timer1().stop();
    StartingUp = true;
    ports().setStartingUp(true);
    ConfigFolder = ToolConfig::PrepareConfigFolder();
    try {
        LoadGermanLanguageFile();
    } catch (...) {
    }
    try {
        LoadLanguageFiles();
    } catch (...) {
    }
    ConfigFile = ToolConfig::ConfigFileIn(ConfigFolder);
    SetPlacementStore(ConfigFile);
    InitializeSetup();
    SelectLanguageInSelector();
    UpdateStrings();
}

void TFOrdakSetup::InitializeSetup()
{
    LoadToolConfig();
    m_toolConfigRead = true;
    RestoreFullPlacement();
    fixOuterSize();
    StartUpPortCheck();
    LoadSettingsFile({});
    m_storedSettingsRead = true;
    m_editor->cboLapModeChange();
    m_editor->UpdateSexImage();
    try {
        ApplyFormStyle(LayoutStyle);
    } catch (...) {
        ApplyFormStyle(0);
    }
}

void TFOrdakSetup::LoadToolConfig()
{
    const IniFile file(ConfigFile);
    // Such a file reads as missing: the user hears why once, and closing leaves it alone.
    m_configTooLarge = file.isTooLarge();
    if (m_configTooLarge)
        ErrorReport::show(this,
                          QString::fromStdString(FormatMessage(
                              MessageTexts::textOr(MessageTexts::strStrConfigTooLarge,
                                                   "%s is larger than 64 MB and was not read. It stays as it "
                                                   "is, and nothing is saved into it until it is smaller."),
                              {ConfigFile})));
    const ToolConfig config = ToolConfig::read(file);
    m_ports->applyStoredPort(config.currentPort);
    LayoutStyle = config.layoutStyle;
    ActivateLanguage(QString::fromStdString(config.language));
}

void TFOrdakSetup::SaveToolConfig()
{
    IniFile file(ConfigFile);
    ToolConfig::write(file, ports().autoDetect(), ports().currentPort(), LayoutStyle,
                      GetLanguageName().toStdString());
}

void TFOrdakSetup::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        ErrorReport::guard(this, [this] { FormShow(); });
    }
}

void TFOrdakSetup::FormShow()
{
    StartingUp = false;
    m_ports->windowShown();
    composeCaption();
    fixOuterSize();
}

bool TFOrdakSetup::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        ErrorReport::guard(this, [this] { FormActivate(); });
    return handled;
}

void TFOrdakSetup::FormActivate()
{
    m_activationClick->beginActivation();
    QCoreApplication::processEvents();
    m_activationClick->endActivation();
    // A click that activated the window chose its control; the typed digits belong there.
    if (m_activationClick->takeClickedControl())
        return;
    ui->dtpTime->setFocus(Qt::ActiveWindowFocusReason);
}

void TFOrdakSetup::moveFocus(bool next)
{
    focusNextPrevChild(next);
}

void TFOrdakSetup::closeEvent(QCloseEvent* event)
{
    if (m_closeWithoutSaving) {
        event->accept();
        return;
    }
    try {
        FormClose();
        event->accept();
    } catch (...) {
        if (m_closingWithoutQuestions) {
            // Nobody is there to answer: the port is released already, and the program must end.
            qCWarning(lcWindow).noquote()
                << "closing without saving:" << ErrorReport::messageOf(std::current_exception());
            event->accept();
            return;
        }
        ErrorReport::show(this, ErrorReport::messageOf(std::current_exception()));
        // Without this way out a configuration folder that cannot be written would keep the window open.
        m_closeWithoutSaving = askCloseWithoutSaving();
        if (m_closeWithoutSaving)
            event->accept();
        else
            event->ignore();
    }
}

void TFOrdakSetup::closeWithoutQuestions()
{
    const QScopedValueRollback<bool> quietly(m_closingWithoutQuestions, true);
    close();
}

bool TFOrdakSetup::askCloseWithoutSaving()
{
    const QString question = QString::fromStdString(
        MessageTexts::textOr(MessageTexts::strStrCloseWithoutSaving,
                             "The settings could not be saved. Close anyway without saving?"));
    return ModalDialogs::askYesNo(this, windowTitle(), question);
}

void TFOrdakSetup::FormClose()
{
    CloseComPort();
    if (m_configTooLarge) {
        // Nor does the placement go there as the window goes away.
        FormSize1->setSaveFile({});
        return;
    }
    // The tool's keys and the settings go into the configuration with one replacement, so that a kill
    // cannot leave new MISC keys beside old settings.
    std::vector<IniFile::Value> values = closingValues();
    // The placement, written as the window goes away, joins them when it is kept in the same file; the
    // placement component then does not write it again.
    std::vector<IniFile::Value> placement;
    if (FormSize1->SaveFile() == ConfigFile)
        placement = FormSize1->PlacementValues();
    values.insert(values.end(), placement.begin(), placement.end());
    if (!values.empty())
        IniFile(ConfigFile).writeStrings(values);
    FormSize1->PlacementWritten(placement);
}

std::vector<IniFile::Value> TFOrdakSetup::closingValues()
{
    // A start-up that an error ended early never read some stored keys: the defaults the window shows
    // instead must not replace them. A key the file lacks loses nothing and is written.
    const IniFile stored(ConfigFile);
    std::vector<IniFile::Value> values;
    for (IniFile::Value& value : ToolConfig::values(ports().autoDetect(), ports().currentPort(), LayoutStyle,
                                                    GetLanguageName().toStdString()))
        if (m_toolConfigRead || !stored.valueExists(value.section, value.key))
            values.push_back(std::move(value));
    if (m_storedSettingsRead || !stored.valueExists(kSettingsSection, kSettingsKey)) {
        BuildSettingsData();
        values.push_back({kSettingsSection, kSettingsKey, m_encoder.settingsText()});
    }
    return values;
}

void TFOrdakSetup::FormDestroy()
{
    m_languageNames.clear();
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
    m_busyCursor = false;
    try {
        StoreFullPlacement();
    } catch (...) {
        // The window is going away; there is nobody left to tell.
    }
}

void TFOrdakSetup::btnCloseClick()
{
    close();
}

void TFOrdakSetup::mnuExitClick()
{
    close();
}

void TFOrdakSetup::btnDeleteClick() {}

void TFOrdakSetup::imgDeviceClick() {}

void TFOrdakSetup::tmSetStatusTextTimer() {}

void TFOrdakSetup::RefillComPortList()
{
    ports().RefillPortList();
}

PortDiscovery& TFOrdakSetup::ports()
{
    return m_ports->discovery();
}

void TFOrdakSetup::DetectInterface(bool quiet)
{
    ports().DetectInterface(quiet);
}

void TFOrdakSetup::StartUpPortCheck()
{
    // The check writes translated texts; a language that was already active has not filled them yet.
    i18n::RefreshMessageTexts(*siLang_FOrdakSetup);
    ports().StartupPortCheck();
}

void TFOrdakSetup::BuildComPortMenu()
{
    ports().BuildComPortMenu();
}

void TFOrdakSetup::CloseComPort()
{
    m_transfer->CloseComPort();
}

void TFOrdakSetup::btnSendClick()
{
    QString port;
    try {
        port = ports().transferPortName();
    } catch (const TavimoroError& noInterface) {
        // The message stays as it is; the next line says what to check.
        throw TavimoroError(std::string(noInterface.what()) + "\n" +
                            MessageTexts::textOr(MessageTexts::strStrNoInterfaceAdvice, kNoInterfaceAdvice));
    }
    m_transfer->send(port, QString::fromStdString(MessageTexts::text(MessageTexts::strStrSendingDatas)));
}

void TFOrdakSetup::onTransferBusy(bool busy)
{
    if (busy) {
        // Disabling the focused button moves the focus on; it comes back when the transfer ends.
        m_sendHadFocus = focusWidget() == ui->btnSend;
        ui->btnSend->setEnabled(false);
        m_focusWhileSending = focusWidget();
    } else {
        ui->btnSend->setEnabled(true);
        if (m_sendHadFocus && focusWidget() == m_focusWhileSending)
            ui->btnSend->setFocus(Qt::OtherFocusReason);
        m_sendHadFocus = false;
    }
    ui->btnDelete->setEnabled(!busy);
    ui->imgDevice->setEnabled(!busy);
    if (busy && !m_busyCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!busy && m_busyCursor)
        QApplication::restoreOverrideCursor();
    m_busyCursor = busy;
}

std::string TFOrdakSetup::settingsFolder() const
{
    const std::string folder = AddTrailingBackslash(ConfigFolder) + "Settings";
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::u8path(folder), ignored);
    return folder;
}

void TFOrdakSetup::mnuLoadClick()
{
    const std::string folder = settingsFolder();
    QCoreApplication::processEvents();
    const QString file =
        ModalDialogs::openFileName(this, QString::fromStdString(folder),
                                   m_dlgOpen->property("Filter").toString(), QStringLiteral("dat"));
    if (file.isEmpty())
        return;
    // Unlike the silent load at start-up, a file the user chose and that cannot be read is reported.
    EditorSettingsSink sink(*ui, *m_editor);
    LoadChosenSettingsFile(file.toStdString(), sink);
    // The window now shows settings the user asked for; closing stores them.
    m_storedSettingsRead = true;
}

void TFOrdakSetup::mnuSaveClick()
{
    const std::string folder = settingsFolder();
    QCoreApplication::processEvents();
    const QString file =
        ModalDialogs::saveFileName(this, QString::fromStdString(folder),
                                   m_dlgOpen->property("Filter").toString(), QStringLiteral("dat"));
    if (!file.isEmpty())
        SaveSettingsFile(file.toStdString());
}

void TFOrdakSetup::LoadSettingsFile(const std::string& fileName)
{
    EditorSettingsSink sink(*ui, *m_editor);
    ::LoadSettingsFile(fileName.empty() ? ConfigFile : fileName, sink);
}

void TFOrdakSetup::BuildSettingsData()
{
    DeviceSettings settings = m_settings->read();
    const NormalisedSettings normalised = m_encoder.BuildSettingsData(settings);
    m_settings->show(settings, normalised.corrected);
}

void TFOrdakSetup::SaveSettingsFile(const std::string& fileName)
{
    BuildSettingsData();
    IniFile(fileName.empty() ? ConfigFile : fileName)
        .writeString(kSettingsSection, kSettingsKey, m_encoder.settingsText());
}
