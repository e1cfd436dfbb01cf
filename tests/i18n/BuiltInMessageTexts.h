#pragma once

#include "FakeWindow.h"
#include "TempFolder.h"
#include "i18n/BuiltInTranslations.h"
#include "i18n/LanguageFile.h"
#include "i18n/MessageTextsRefresh.h"
#include "i18n/TsiLang.h"

#include <functional>
#include <string>

// The program's message texts in language, from the tables that fill gives the window's translator, as a
// language switch of the window leaves them.
inline void useMessageTexts(const char* language, const std::function<void(TsiLang&)>& fill)
{
    FakeWindow window;
    TsiLang translator(window, "FOrdakSetup", "TFOrdakSetup");
    fill(translator);
    translator.setLanguage(language);
    i18n::RefreshMessageTexts(translator);
}

// ... from the built-in tables ("English", "German").
inline void useBuiltInMessageTexts(const char* language)
{
    useMessageTexts(language, [](TsiLang& translator) {
        translator.loadTranslationData(i18n::BuiltInTranslationData());
    });
}

// ... from the language file at path ("English" or the file's own language).
inline void useLanguageFileMessageTexts(const std::string& path, const char* language)
{
    useMessageTexts(language, [&path](TsiLang& translator) {
        translator.readLanguageFile(LanguageFile::parse(readBytes(path)));
    });
}
