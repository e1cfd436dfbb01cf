#pragma once

#include "FakeWindow.h"
#include "i18n/BuiltInTranslations.h"
#include "i18n/MessageTextsRefresh.h"
#include "i18n/TsiLang.h"

// The program's message texts in a language of the built-in tables ("English", "German"), as a language
// switch of the window leaves them.
inline void useBuiltInMessageTexts(const char* language)
{
    FakeWindow window;
    TsiLang translator(window, "FOrdakSetup", "TFOrdakSetup");
    translator.loadTranslationData(i18n::BuiltInTranslationData());
    translator.setLanguage(language);
    i18n::RefreshMessageTexts(translator);
}
