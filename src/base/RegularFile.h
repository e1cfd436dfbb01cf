#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

// Every file the tool reads from outside (configuration, settings files, language files, sysfs attributes)
// goes through here: only a regular file is read, never a FIFO, device, socket or folder, so that a planted
// pipe cannot hang the tool and a link to /dev/zero cannot fill its memory; and never more than a limit.

// What a regular file longer than the limit gives.
enum class OverLimit {
    Fail,     // nothing, as for a file that cannot be read
    Truncate, // its first limit bytes
};

// The bytes of the regular file at path (a link is followed). Nothing when it is missing, cannot be opened
// or read, is no regular file (error std::errc::invalid_argument), or holds more than limit bytes with
// OverLimit::Fail (error std::errc::file_too_large).
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, std::error_code& error,
                                           OverLimit overLimit = OverLimit::Fail);
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           OverLimit overLimit = OverLimit::Fail);

namespace regularfile
{

// Reads an opened regular file of about sizeHint bytes by readSome, which gives the number of bytes read, 0
// at the end, or -1 with error set; shared by the platform files.
std::optional<std::string> ReadWithinLimit(std::uint64_t sizeHint, std::size_t limit, OverLimit overLimit,
                                           std::error_code& error,
                                           const std::function<std::int64_t(char*, std::size_t)>& readSome);

} // namespace regularfile
