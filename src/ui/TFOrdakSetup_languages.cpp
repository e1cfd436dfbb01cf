// The main window's languages: translator, dispatcher, selector, caption and the texts composed in code.
#include "ui/TFOrdakSetup.h"

#include "device/LoggingCategories.h"
#include "i18n/BuiltInTranslations.h"
#include "i18n/LanguageChange.h"
#include "i18n/LanguageChoice.h"
#include "i18n/LanguageNames.h"
#include "i18n/LanguagePaths.h"
#include "i18n/MessageTexts.h"
#include "i18n/MessageTextsRefresh.h"
#include "i18n/QtOwnTranslations.h"
#include "i18n/QtTranslationTarget.h"
#include "i18n/TsiLang.h"
#include "i18n/TsiLangDispatcher.h"
#include "i18n/WindowCaption.h"
#include "platform/SpecialFolders.h"
#include "ui/CaptionFit.h"
#include "ui/ErrorReport.h"
#include "ui/HelpMenu.h"
#include "ui/SettingsEditor.h"
#include "ui_TFOrdakSetup.h"

namespace
{

const QString kWindowName = QStringLiteral("FOrdakSetup");
const QString kClassName = QStringLiteral("TFOrdakSetup");
const QString kFallbackToolCaption = QStringLiteral("Tavimoro Setup Tool");

} // namespace

// Builds the translation target, Qt's own texts and the window's TsiLang, loads the built-in
// translation data and links it to the dispatcher. It must run after the help menu exists, because
// a language change calls UpdateStrings, which retranslates that menu.
void TFOrdakSetup::attachLanguages()
{
    m_languageTarget = std::make_unique<QtTranslationTarget>(this, kWindowName, kClassName);
    m_qtTexts = std::make_unique<QtOwnTranslations>();
    siLang_FOrdakSetup =
        std::make_unique<TsiLang>(*m_languageTarget, kWindowName.toStdString(), kClassName.toStdString());
    siLang_FOrdakSetup->loadTranslationData(i18n::BuiltInTranslationData());
    // Both start with German active, so linking applies nothing: the designed texts are the German ones.
    siLangDispatcher1->link(*siLang_FOrdakSetup);
    // Each language change refreshes the texts composed in code.
    siLang_FOrdakSetup->OnChangeLanguage = [this] { UpdateStrings(); };
    // A choice in the selector is handled through ErrorReport::guard.
    connect(ui->cboLang, &LanguageSelector::languageChosen, this,
            [this](const QString& name) { ErrorReport::guard(this, [this, name] { cboLangChange(name); }); });
}

std::string TFOrdakSetup::programFolder() const
{
    return platform::ProgramFolder();
}

void TFOrdakSetup::LoadGermanLanguageFile()
{
    // FormCreate calls this before LoadLanguageFiles and swallows any failure, so a missing German
    // file leaves the designed texts in place.
    siLangDispatcher1->LoadFromLanguageFile(i18n::LanguageFilePath(programFolder(), "German"));
}

void TFOrdakSetup::LoadLanguageFiles()
{
    const std::vector<std::string> names = i18n::LoadLanguageFiles(programFolder());
    // The list is rebuilt from scratch, so a second load leaves no duplicates from the first.
    m_languageNames.clear();
    for (const std::string& name : names)
        m_languageNames << QString::fromStdString(name);
    ui->cboLang->setLanguageNames(names);
    // Lets an installation be checked from outside: which folder the language files came from.
    qCInfo(lcI18n).noquote() << "language files in"
                             << QString::fromStdString(i18n::LanguageFolder(programFolder()))
                             << "offer:" << m_languageNames.join(QStringLiteral(", "));
}

void TFOrdakSetup::ActivateLanguage(const QString& name)
{
    i18n::ActivateConfiguredLanguage(*siLangDispatcher1, name.toStdString(), programFolder());
}

QString TFOrdakSetup::GetLanguageName() const
{
    return QString::fromStdString(siLangDispatcher1->Language());
}

void TFOrdakSetup::SelectLanguageInSelector()
{
    ui->cboLang->selectLanguage(GetLanguageName());
}

void TFOrdakSetup::cboLangChange(const QString& name)
{
    // Besides the switch itself, the callback makes Qt's own texts follow the new language and
    // recomposes the caption, which UpdateStrings does not do.
    i18n::cboLangChange(this, *siLangDispatcher1, name, programFolder(), [this] {
        m_qtTexts->follow(GetLanguageName());
        composeCaption();
    });
}

void TFOrdakSetup::composeCaption()
{
    std::string caption = MessageTexts::text(MessageTexts::strTOOLCAPTION);
    // A language file without its strings must not leave the window nameless.
    if (caption.empty())
        caption = kFallbackToolCaption.toStdString();
    setWindowTitle(QString::fromStdString(i18n::ComposeWindowCaption(caption, kVersion)));
}

void TFOrdakSetup::UpdateStrings()
{
    m_qtTexts->follow(GetLanguageName());
    // The refresh comes before the wheel hint below reads MessageTexts, so the hint appears in the
    // new language.
    i18n::RefreshMessageTexts(*siLang_FOrdakSetup);
    BuildComPortMenu();
    ui->btnWheel1->setToolTip(
        QString::fromStdString(MessageTexts::text(MessageTexts::strStrSelectPredefinedVa)));
    // The second wheel button copies the first button's hint instead of reading the text again.
    ui->btnwheel2->setToolTip(ui->btnWheel1->toolTip());
    m_editor->refreshAccessibleNames();
    m_helpMenu->retranslate();
    // Caption fitting runs last, after the texts above have changed.
    FitCaptions(this);
}
