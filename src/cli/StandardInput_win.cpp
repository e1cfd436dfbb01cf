#include "cli/StandardInput.h"

#include "cli/Interrupt.h"
#include "cli/Interrupt_win.h"
#include "platform/SystemErrorText.h"

#include <windows.h>

#include <algorithm>

namespace StandardInput
{

Read read(char* buffer, std::size_t size)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    const bool console = GetConsoleMode(input, &mode);
    for (;;) {
        DWORD count = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
        const bool ok = ReadFile(input, buffer, wanted, &count, nullptr);
        const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
        // The console ends a read on Ctrl-C before the key's handler has run on its own thread.
        if (console && (error == ERROR_OPERATION_ABORTED || (ok && count == 0)) && Interrupt::event())
            WaitForSingleObject(Interrupt::event(), 100);
        if (Interrupt::requested())
            return {0, true, {}};
        if (ok)
            return {count, false, {}};
        // The writer of a pipe closed its end: the input is complete.
        if (error == ERROR_BROKEN_PIPE)
            return {};
        if (error != ERROR_OPERATION_ABORTED)
            return {0, false, platform::SystemErrorText(error)};
    }
}

} // namespace StandardInput
