#include "cli/Prompt.h"

#include "cli/Interrupt.h"

#include <cerrno>
#include <unistd.h>

namespace Prompt
{

Read readAnswer(std::string& answer)
{
    answer.clear();
    for (;;) {
        char c = 0;
        const ssize_t count = ::read(STDIN_FILENO, &c, 1);
        if (Interrupt::requested())
            return Read::Interrupted;
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return answer.empty() ? Read::End : Read::Line;
        if (c == '\n')
            return Read::Line;
        if (answer.size() == kMaxAnswer)
            return Read::TooLong;
        answer += c;
    }
}

} // namespace Prompt
