/*
 * Reads a file's bytes in chunks up to a byte limit, the same on every platform. Each platform's
 * ReadRegularFile opens and checks the file, then passes a readSome callback, and ReadWithinLimit
 * grows a buffer from the size hint until the callback reports the end or one byte beyond the
 * limit is held.
 */
#include "base/RegularFile.h"

#include <algorithm>

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, OverLimit overLimit)
{
    std::error_code ignored;
    return ReadRegularFile(path, limit, ignored, overLimit);
}

namespace regularfile
{

std::optional<std::string> ReadWithinLimit(std::uint64_t sizeHint, std::size_t limit, OverLimit overLimit,
                                           std::error_code& error,
                                           const std::function<std::int64_t(char*, std::size_t)>& readSome)
{
    // One byte beyond the limit tells a file that is too long, whatever its size said (it may grow).
    const std::size_t wanted = limit == SIZE_MAX ? limit : limit + 1;
    // For example, sizeHint 10 and limit 100 start with 11 bytes: a 10-byte file is read, and one
    // more call returns 0. The buffer doubles in size, up to wanted.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(wanted, sizeHint + 1)), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() >= wanted)
                break;
            bytes.resize(std::min(wanted, bytes.size() * 2));
        }
        const std::int64_t n = readSome(bytes.data() + used, bytes.size() - used);
        if (n < 0)
            return std::nullopt;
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

} // namespace regularfile
