#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A file that records are appended to, shared: each record is one write at the end of the file (O_APPEND,
// FILE_APPEND_DATA), so two programs appending to one file never mix or overwrite their records, and it is
// on the disk before append returns.
class AppendFile
{
public:
    enum class Outcome { Written, Incomplete, Failed };

    // Opens the file, creating it when missing. name: the system's form of its name (its bytes on Linux,
    // UTF-8 on Windows).
    explicit AppendFile(const std::string& name);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool isOpen() const { return m_handle != -1; }
    Outcome append(std::string_view record);
    // The system's text (UTF-8) of the last failure to open or write.
    const std::string& error() const { return m_error; }

private:
    // A descriptor on Linux, a HANDLE on Windows; -1 (INVALID_HANDLE_VALUE there) when not open.
    std::intptr_t m_handle = -1;
    std::string m_error;
};
