/*
 * Picks the message language from the environment and serves the command line's texts from the
 * same translation tables the setup window uses. Two TsiLang tables live in one lazily built
 * Tables: active for the chosen language, and english holding only the built-in English as
 * fallback. UseLanguageOfLocale fills both; tr looks in active, then in english. operator<< writes
 * QStrings through TerminalText.
 */
#include "cli/CliTexts.h"

#include "cli/SystemLanguage.h"
#include "cli/TerminalText.h"
#include "i18n/BuiltInTranslations.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguagePaths.h"
#include "i18n/MessageTextsRefresh.h"
#include "i18n/TranslationTarget.h"
#include "i18n/TsiLang.h"
#include "platform/SpecialFolders.h"

#include <QStringList>

#include <array>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace
{

// The translator writes into windows; the command line has none, so its target holds no component.
class NoWindow : public TranslationTarget
{
public:
    bool hasComponent(std::string_view) const override { return false; }
    std::optional<std::string> readText(std::string_view, std::string_view) const override { return {}; }
    void writeText(std::string_view, std::string_view, const std::string&) override {}
    std::unique_ptr<StringListEditor> editList(std::string_view, std::string_view) override { return {}; }
};

struct Language {
    const char* code;
    const char* name;
    bool builtIn;
};
// code is matched case-insensitively against the language part of a locale. name is what the
// tables and language files call the language.
constexpr std::array<Language, 6> kLanguages{{{"en", "English", true},
                                              {"de", "German", true},
                                              {"nl", "Dutch", false},
                                              {"fr", "French", false},
                                              {"it", "Italian", false},
                                              {"es", "Spanish", false}}};

// The tables of the active language, and the built-in ones in English for texts an older file lacks.
struct Tables {
    // The windows are declared before the tables, so they exist when each TsiLang is constructed
    // with a reference to one.
    NoWindow activeWindow;
    NoWindow englishWindow;
    TsiLang active{activeWindow, "FOrdakSetup", "TFOrdakSetup"};
    TsiLang english{englishWindow, "FOrdakSetup", "TFOrdakSetup"};
};

Tables& tables()
{
    // Built on first use and shared by every call.
    static Tables instance;
    return instance;
}

const char* languageOfLocale(const std::string& locale)
{
    // Example: "de_DE.UTF-8" cuts to "de", giving "German"; "pt_BR" matches nothing and gives
    // nullptr.
    const std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (const Language& language : kLanguages) {
        if (QString::fromStdString(code).compare(QLatin1String(language.code), Qt::CaseInsensitive) == 0)
            return language.name;
    }
    return nullptr;
}

bool isSet(const char* value)
{
    return value && *value;
}

} // namespace

namespace CliTexts
{

std::string LanguageOfEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                  const char* lang)
{
    std::string locale;
    // The first variable that is set and not empty wins, so LC_ALL="" is skipped.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (isSet(value)) {
            locale = value;
            break;
        }
    }
    // As gettext: LANGUAGE counts only when a locale other than the plain C one is chosen.
    const bool plain = locale.empty() || locale == "C" || locale == "POSIX";
    if (!plain && isSet(language)) {
        // Example: LANGUAGE="pt:fr" with LANG=de_DE gives French, since pt is skipped.
        for (const QString& entry :
             QString::fromLocal8Bit(language).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            if (const char* name = languageOfLocale(entry.toStdString()))
                return name;
        }
    }
    if (const char* name = languageOfLocale(locale))
        return name;
    return "English";
}

void UseLanguageOfLocale()
{
    TerminalText::UseCharsetOfSystem();

    Tables& t = tables();
    // The English table gets only built-in data, so a failing language file cannot affect the
    // fallback.
    t.english.loadTranslationData(i18n::BuiltInTranslationData());
    t.english.setLanguage("English");
    // Where no variable names a locale, as usual on Windows, the system's language counts as LANG.
    const std::string system = SystemLanguage::LocaleName();
    // A set LANG wins over the system's locale name.
    const char* lang = isSet(std::getenv("LANG")) ? std::getenv("LANG") : system.c_str();
    const std::string name = LanguageOfEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                   std::getenv("LC_MESSAGES"), lang);
    // The active table starts from the built-in data before any language file is read into it.
    t.active.loadTranslationData(i18n::BuiltInTranslationData());
    try {
        const bool builtIn = name == "English" || name == "German";
        if (!builtIn)
            t.active.readLanguageFile(
                LanguageFile::load(i18n::LanguageFilePath(platform::ProgramFolder(), name)));
        t.active.setLanguage(name);
    } catch (const std::exception&) {
        // A language file that is missing or unreadable leaves the built-in English.
        t.active.loadTranslationData(i18n::BuiltInTranslationData());
        t.active.setLanguage("English");
    }
    // Runs after the language is settled, so the message texts come from the final active table.
    i18n::RefreshMessageTexts(t.active);
}

QString tr(std::string_view identifier)
{
    // An empty text in the active language falls back to English. When both are empty, the result
    // is an empty string.
    std::string text = tables().active.GetTextOrDefault(identifier);
    if (text.empty())
        text = tables().english.GetTextOrDefault(identifier);
    return QString::fromStdString(text);
}

} // namespace CliTexts

std::ostream& operator<<(std::ostream& out, const QString& text)
{
    TerminalText::Write(out, text.toStdString());
    return out;
}
