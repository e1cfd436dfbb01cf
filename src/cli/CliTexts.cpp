#include "cli/CliTexts.h"

#include "i18n/BuiltInTranslations.h"
#include "i18n/MessageTextsRefresh.h"
#include "i18n/TranslationTarget.h"
#include "i18n/TsiLang.h"

#include <cstdlib>
#include <string_view>

namespace
{

bool g_german = false;

// The translator writes into windows; the command line has none, so its target holds no component.
class NoWindow : public TranslationTarget
{
public:
    bool hasComponent(std::string_view) const override { return false; }
    std::optional<std::string> readText(std::string_view, std::string_view) const override { return {}; }
    void writeText(std::string_view, std::string_view, const std::string&) override {}
    std::unique_ptr<StringListEditor> editList(std::string_view, std::string_view) override { return {}; }
};

std::string_view localeName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

} // namespace

namespace CliTexts
{

void UseLanguageOfLocale()
{
    g_german = localeName().starts_with("de");
    NoWindow window;
    TsiLang translator(window, "FOrdakSetup", "TFOrdakSetup");
    translator.loadTranslationData(i18n::BuiltInTranslationData());
    translator.setLanguage(g_german ? "German" : "English");
    i18n::RefreshMessageTexts(translator);
}

bool german()
{
    return g_german;
}

QString tr(const char* english, const char* german)
{
    return QString::fromUtf8(g_german ? german : english);
}

} // namespace CliTexts
