#pragma once

#include <QString>

// The command line's own texts in English, or in German when the locale is German.
namespace CliTexts
{

// Picks the language from LC_ALL, LC_MESSAGES or LANG, the first that is set, and fills the program's
// message texts (shared with the window) from the built-in tables in that language.
void UseLanguageOfLocale();
bool german();

// The text in the active language.
QString tr(const char* english, const char* german);

} // namespace CliTexts
