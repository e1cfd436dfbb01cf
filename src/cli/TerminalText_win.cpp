#include "cli/TerminalText_win.h"
#include "cli/TerminalText.h"

#include "base/WideText.h"

#include <windows.h>

#include <algorithm>
#include <iostream>

namespace
{

unsigned g_codePage = CP_UTF8;

// The console that out writes to, if it is standard output or error and that is a console.
HANDLE consoleOf(const std::ostream& out)
{
    const DWORD which = &out == &std::cout                         ? STD_OUTPUT_HANDLE
                        : &out == &std::cerr || &out == &std::clog ? STD_ERROR_HANDLE
                                                                   : 0;
    if (!which)
        return nullptr;
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool writeConsole(HANDLE console, std::wstring_view text)
{
    while (!text.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        if (!WriteConsoleW(console, text.data(), chunk, &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

} // namespace

namespace TerminalText
{

// Redirected output goes in the code page of the console the program runs in, as the console's own
// programs (type, more, findstr) read it; without a console (started by another program), in the ANSI code
// page that the system's editors read a file in by default. A code page of UTF-8 (chcp 65001) gives UTF-8.
void UseCharsetOfSystem()
{
    const UINT console = GetConsoleOutputCP();
    g_codePage = console ? console : GetACP();
}

std::string Encode(std::string_view utf8, unsigned codePage)
{
    if (codePage == CP_UTF8 || utf8.empty())
        return std::string(utf8);
    const std::wstring wide = widetext::fromUtf8(utf8);
    const int wideLength = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::string(utf8);
    std::string encoded(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), wideLength, encoded.data(), length, nullptr, nullptr);
    return encoded;
}

void Write(std::ostream& out, std::string_view utf8)
{
    // A console shows every character as Unicode, whatever its code page.
    if (const HANDLE console = consoleOf(out)) {
        out.flush();
        if (!writeConsole(console, widetext::fromUtf8(utf8)))
            out.setstate(std::ios::badbit);
        return;
    }
    out << Encode(utf8, g_codePage);
}

} // namespace TerminalText
