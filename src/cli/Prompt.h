#pragma once

#include <string>

// One answer at the --repeat prompt, read from standard input a byte at a time so that nothing beyond the
// line is taken and a line never grows without bound.
namespace Prompt
{

enum class Read { Line, End, TooLong, Interrupted };

// The longest answer taken; a longer line is no answer a person typed.
inline constexpr std::size_t kMaxAnswer = 256;

Read readAnswer(std::string& answer);

} // namespace Prompt
