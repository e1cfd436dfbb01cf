#include "base/DeviceName_win.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>

namespace
{

bool startsWith(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); });
}

bool equalsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size() && startsWith(a, b);
}

// Every Windows version takes these names as devices in any folder and with any extension; the newest
// ones no longer do so for some, but a file of such a name is refused everywhere alike.
bool isDosDeviceName(std::wstring_view name)
{
    name = name.substr(0, std::min(name.find(L'.'), name.find(L':')));
    while (!name.empty() && name.back() == L' ')
        name.remove_suffix(1);
    static constexpr std::array<std::wstring_view, 6> kNames{L"CON", L"PRN",    L"AUX",
                                                             L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::any_of(kNames.begin(), kNames.end(),
                    [name](auto device) { return equalsIgnoringCase(name, device); }))
        return true;
    // COM0-COM9 and LPT0-LPT9, and their forms with a superscript one, two or three.
    if (name.size() != 4 || !(startsWith(name, L"COM") || startsWith(name, L"LPT")))
        return false;
    const wchar_t number = name[3];
    return (number >= L'0' && number <= L'9') || number == L'\u00b9' || number == L'\u00b2' ||
           number == L'\u00b3';
}

// \\?\ names a path without any rewriting: a drive, a share or a volume is a file path, anything else
// (GLOBALROOT, a device's own name) reaches the object namespace.
bool isFileNamespace(std::wstring_view rest)
{
    const bool drive = rest.size() >= 3 && std::iswalpha(rest[0]) && rest[1] == L':' && rest[2] == L'\\';
    return drive || startsWith(rest, L"UNC\\") || startsWith(rest, L"Volume{");
}

// \\server\pipe\name: a pipe on another computer, which opening connects to.
bool isPipeOnAShare(std::wstring_view full)
{
    if (!startsWith(full, L"\\\\"))
        return false;
    const std::size_t share = full.find(L'\\', 2);
    return share != std::wstring_view::npos && startsWith(full.substr(share + 1), L"pipe") &&
           (full.size() == share + 5 || full[share + 5] == L'\\');
}

} // namespace

bool NamesDevice(const std::wstring& path)
{
    // The full path is computed from the name alone; it is where Windows itself turns "COM1" into "\\.\COM1".
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        full = path;
    else
        full.resize(length);
    for (const std::wstring_view name : {std::wstring_view(path), std::wstring_view(full)}) {
        if (startsWith(name, L"\\\\.\\") || startsWith(name, L"\\??\\"))
            return true;
        if (startsWith(name, L"\\\\?\\") && !isFileNamespace(name.substr(4)))
            return true;
    }
    if (isPipeOnAShare(full) ||
        (startsWith(full, L"\\\\?\\UNC\\") && isPipeOnAShare(L"\\\\" + full.substr(8))))
        return true;
    const std::size_t slash = full.find_last_of(L"\\/");
    return isDosDeviceName(std::wstring_view(full).substr(slash == std::wstring::npos ? 0 : slash + 1));
}
