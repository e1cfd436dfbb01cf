/*
 * Linux side of AppendFile: opens the file for appending, creating it with mode 0644, and writes
 * each record with one write followed by fsync. A failure keeps the system's message in m_error.
 */
#include "cli/AppendFile.h"

#include "platform/SystemErrorText.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

AppendFile::AppendFile(const std::string& name)
{
    m_handle = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (m_handle < 0)
        m_error = platform::SystemErrorText(static_cast<unsigned long>(errno));
}

AppendFile::~AppendFile()
{
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
}

AppendFile::Outcome AppendFile::append(std::string_view record)
{
    const int fd = static_cast<int>(m_handle);
    ssize_t written = -1;
    // A write interrupted by a signal is retried.
    do {
        written = ::write(fd, record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    // A short write returns Incomplete without reaching fsync.
    if (written >= 0 && static_cast<std::size_t>(written) != record.size())
        return Outcome::Incomplete;
    if (written < 0 || ::fsync(fd) != 0) {
        m_error = platform::SystemErrorText(static_cast<unsigned long>(errno));
        return Outcome::Failed;
    }
    return Outcome::Written;
}
