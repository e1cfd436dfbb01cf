#pragma once

#include <QString>

#include <iosfwd>
#include <string>
#include <string_view>

// The command line's texts, from the window's own text tables: English and German built in, the other
// languages from their language files, in the language the environment asks for.
namespace CliTexts
{

// The language the environment asks for, as the tables name it ("French"), English when none of the tool's
// languages is asked for: LANGUAGE (a colon-separated list, unless the locale is C or POSIX), then the first
// set of LC_ALL, LC_MESSAGES and LANG.
std::string LanguageOfEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                  const char* lang);

// Chooses the language from the environment, loads its texts (its language file from the program folder
// for a language not built in; English when that fails) and fills the program's message texts.
void UseLanguageOfLocale();

// The Strings text of identifier in the active language, the built-in English where that has none.
QString tr(std::string_view identifier);

} // namespace CliTexts

// Writes text in the character set of the terminal (see TerminalText).
std::ostream& operator<<(std::ostream& out, const QString& text);
