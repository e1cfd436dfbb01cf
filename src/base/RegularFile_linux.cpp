#include "base/RegularFile.h"

#include "base/FileDescriptor_linux.h"
#include "base/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, std::error_code& error,
                                           OverLimit overLimit)
{
    error.clear();
    // Opening a device can have effects (a serial port raises its modem lines), so the type is checked on
    // the name first and again on what was opened, in case the name was replaced in between.
    struct stat named {
    };
    if (::stat(path.c_str(), &named) != 0) {
        error = LastSystemError();
        return std::nullopt;
    }
    const auto refuse = [&error](const struct stat& st) {
        error = std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory
                                                         : std::errc::invalid_argument);
        return std::nullopt;
    };
    if (!S_ISREG(named.st_mode))
        return refuse(named);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        error = LastSystemError();
        return std::nullopt;
    }
    struct stat st {
    };
    if (::fstat(fd.get(), &st) != 0) {
        error = LastSystemError();
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode))
        return refuse(st);
    return regularfile::ReadWithinLimit(static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)), limit,
                                        overLimit, error,
                                        [&](char* buffer, std::size_t size) -> std::int64_t {
                                            for (;;) {
                                                const ssize_t n = ::read(fd.get(), buffer, size);
                                                if (n >= 0)
                                                    return n;
                                                if (errno != EINTR) {
                                                    error = LastSystemError();
                                                    return -1;
                                                }
                                            }
                                        });
}
