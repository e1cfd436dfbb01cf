#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// The command line's text in the character set the user's terminal shows.
namespace TerminalText
{

// Chooses the character set from the system: the locale's on Linux (UTF-8 for a UTF-8, C or missing
// locale); on Windows, see TerminalText_win.cpp.
void UseCharsetOfSystem();

// Writes text (UTF-8) to out (any stream; standard output and error on a Windows console get it as
// Unicode); what the character set cannot hold becomes a close letter or a question mark.
void Write(std::ostream& out, std::string_view utf8);

} // namespace TerminalText
