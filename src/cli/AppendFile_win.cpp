/*
 * Windows side of AppendFile: m_handle holds the HANDLE cast to an integer, and each record is one
 * WriteFile followed by FlushFileBuffers.
 */
#include "cli/AppendFile.h"

#include "base/NativePath.h"
#include "platform/SystemErrorText.h"

#include <windows.h>

namespace
{

// Turns the stored integer back into the HANDLE it was cast from.
HANDLE handleOf(std::intptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

} // namespace

AppendFile::AppendFile(const std::string& name)
{
    // Appending only: every write goes to the end, as with O_APPEND. Others may read, append and rename.
    const HANDLE file = CreateFileW(NativePath(name).c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // INVALID_HANDLE_VALUE casts to -1, so isOpen() compares against -1 on both systems.
    m_handle = reinterpret_cast<std::intptr_t>(file);
    if (file == INVALID_HANDLE_VALUE)
        m_error = platform::SystemErrorText(GetLastError());
}

AppendFile::~AppendFile()
{
    if (isOpen())
        CloseHandle(handleOf(m_handle));
}

AppendFile::Outcome AppendFile::append(std::string_view record)
{
    DWORD written = 0;
    if (!WriteFile(handleOf(m_handle), record.data(), static_cast<DWORD>(record.size()), &written, nullptr) ||
        !FlushFileBuffers(handleOf(m_handle))) {
        m_error = platform::SystemErrorText(GetLastError());
        return Outcome::Failed;
    }
    // If either call fails, the result is Failed with GetLastError's text. Only a count short of
    // the record's size gives Incomplete.
    return written == record.size() ? Outcome::Written : Outcome::Incomplete;
}
