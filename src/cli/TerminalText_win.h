#pragma once

#include <string>
#include <string_view>

namespace TerminalText
{

// utf8 in the code page (UTF-8 itself for CP_UTF8); what the code page cannot hold becomes its closest
// letter or a question mark.
std::string Encode(std::string_view utf8, unsigned codePage);

} // namespace TerminalText
