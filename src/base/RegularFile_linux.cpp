#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

} // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, std::error_code& error,
                                           OverLimit overLimit)
{
    error.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        error = lastError();
        return std::nullopt;
    }
    struct stat st {
    };
    if (::fstat(fd.get(), &st) != 0) {
        error = lastError();
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory
                                                         : std::errc::invalid_argument);
        return std::nullopt;
    }
    // One byte beyond the limit tells a file that is too long, whatever its size said (it may grow).
    const std::size_t wanted = limit == SIZE_MAX ? limit : limit + 1;
    std::string bytes(std::min(wanted, static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() >= wanted)
                break;
            bytes.resize(std::min(wanted, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = lastError();
            return std::nullopt;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit) {
        if (overLimit == OverLimit::Fail) {
            error = std::make_error_code(std::errc::file_too_large);
            return std::nullopt;
        }
        used = limit;
    }
    bytes.resize(used);
    return bytes;
}
