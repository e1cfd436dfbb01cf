/*
 * Reads one answer byte by byte from standard input until a newline, end of input, an interrupt or
 * the length cap.
 */
#include "cli/Prompt.h"

#include "cli/StandardInput.h"

namespace Prompt
{

Read readAnswer(std::string& answer)
{
    answer.clear();
    for (;;) {
        char c = 0;
        const StandardInput::Read read = StandardInput::read(&c, 1);
        if (read.interrupted)
            return Read::Interrupted;
        // End of input after some bytes still counts as a line; only an empty read at the start is
        // End.
        if (read.count == 0)
            return answer.empty() ? Read::End : Read::Line;
        if (c == '\n')
            return Read::Line;
        // The check comes before the append, so the 257th byte gives TooLong.
        if (answer.size() == kMaxAnswer)
            return Read::TooLong;
        answer += c;
    }
}

} // namespace Prompt
