/*
 * Reads standard input with read(2) and repeats a read that a signal broke off, unless Ctrl-C was
 * requested.
 */
#include "cli/StandardInput.h"

#include "cli/Interrupt.h"
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <unistd.h>

namespace StandardInput
{

Read read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, size);
        // Checked before the count, so Ctrl-C wins even over bytes that were just read.
        if (Interrupt::requested())
            return {0, true, {}};
        if (count >= 0)
            return {static_cast<std::size_t>(count), false, {}};
        if (errno != EINTR)
            return {0, false, platform::SystemErrorText(static_cast<unsigned long>(errno))};
    }
}

} // namespace StandardInput
