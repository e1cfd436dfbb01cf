/*
 * Finds other processes that use a device node on Linux by reading /proc. OtherNodeUsers stats
 * every descriptor link of every other process and compares device numbers, reading the
 * descriptor's fdinfo for its access mode. OtherNodeLocker parses /proc/locks for FLOCK lines
 * whose MAJ:MIN:INODE field matches the node's stat. Each process found is named by
 * /proc/<pid>/comm, "?" when that cannot be read, and the calling process is skipped by both.
 */
#include "platform/NodeUsers.h"

#include "platform/SysfsAttribute.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

bool isProcessNumber(const std::string& name)
{
    // Digits only, so entries such as "self" or "sys" under /proc are skipped.
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

std::string programOf(int process)
{
    return platform::ReadSysfsAttribute("/proc/" + std::to_string(process) + "/comm").value_or("?");
}

// The access mode of a descriptor, from the "flags:" line (octal) of its fdinfo.
bool openedReadWrite(const fs::path& fdinfo)
{
    std::ifstream in(fdinfo);
    std::string key, value;
    while (in >> key >> value)
        if (key == "flags:")
            return (std::stoul(value, nullptr, 8) & O_ACCMODE) == O_RDWR;
    return false;
}

bool parseHex(std::string_view text, unsigned long& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Only a field consumed to its end counts; an empty field or one with trailing non-hex
    // characters fails.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "MAJ:MIN:INODE" of /proc/locks: device numbers in hexadecimal, the inode in decimal.
bool sameFile(const std::string& field, const struct stat& node)
{
    const auto first = field.find(':');
    // When first is npos, first + 1 wraps to 0, but the npos check below rejects the field anyway.
    const auto second = field.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return false;
    unsigned long major = 0, minor = 0;
    if (!parseHex(std::string_view(field).substr(0, first), major) ||
        !parseHex(std::string_view(field).substr(first + 1, second - first - 1), minor))
        return false;
    // The inode part must equal the decimal text of st_ino exactly.
    return major == ::major(node.st_dev) && minor == ::minor(node.st_dev) &&
           field.substr(second + 1) == std::to_string(node.st_ino);
}

} // namespace

namespace platform
{

std::vector<NodeUser> OtherNodeUsers(const std::string& devicePath)
{
    std::vector<NodeUser> users;
    struct stat node {
    };
    // Only character devices are matched; a missing path or another file type gives an empty list.
    if (::stat(devicePath.c_str(), &node) != 0 || !S_ISCHR(node.st_mode))
        return users;
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    // An error while iterating /proc ends the scan with what was found so far; an fd directory
    // that cannot be read just skips that process.
    for (fs::directory_iterator proc("/proc", ec), end; !ec && proc != end; proc.increment(ec)) {
        const std::string pid = proc->path().filename().string();
        if (!isProcessNumber(pid) || pid == self)
            continue;
        NodeUser user;
        std::error_code fdError;
        for (fs::directory_iterator fd(proc->path() / "fd", fdError); !fdError && fd != end;
             fd.increment(fdError)) {
            struct stat target {
            };
            // stat follows the descriptor's link to the opened file, and st_rdev is compared, so
            // any path to the same device counts as a match.
            if (::stat(fd->path().c_str(), &target) != 0 || !S_ISCHR(target.st_mode) ||
                target.st_rdev != node.st_rdev)
                continue;
            user.process = std::stoi(pid);
            // One read-write descriptor is enough to mark the process read-write, even when its
            // other matching descriptors are read-only.
            user.readWrite =
                user.readWrite || openedReadWrite(proc->path() / "fdinfo" / fd->path().filename());
        }
        // A process number still 0 means none of its descriptors matched.
        if (user.process == 0)
            continue;
        user.program = programOf(user.process);
        users.push_back(user);
    }
    // /proc lists entries in no numeric order, so the result is sorted by process number.
    std::sort(users.begin(), users.end(),
              [](const NodeUser& a, const NodeUser& b) { return a.process < b.process; });
    return users;
}

NodeUser OtherNodeLocker(const std::string& devicePath)
{
    struct stat node {
    };
    // Unlike OtherNodeUsers, any file type is accepted here.
    if (::stat(devicePath.c_str(), &node) != 0)
        return {};
    const int self = ::getpid();
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        // "1: FLOCK  ADVISORY  WRITE 1234 00:05:3 0 EOF"; a waiter's line reads "1: -> FLOCK ...".
        std::istringstream fields(line);
        std::string id, kind, mode, access, pid, file;
        // A waiter's line has "->" as its second field, so it fails the FLOCK test and is skipped.
        if (!(fields >> id >> kind >> mode >> access >> pid >> file) || kind != "FLOCK")
            continue;
        int process = 0;
        // A malformed or non-positive process number, this process, or another file skips the
        // line.
        if (std::from_chars(pid.data(), pid.data() + pid.size(), process).ec != std::errc() || process <= 0 ||
            process == self || !sameFile(file, node))
            continue;
        // The process that took the lock may have ended while a child it forked keeps the descriptor.
        if (!fs::exists("/proc/" + pid))
            continue;
        // The first matching holder is returned, always with readWrite true, whatever its lock
        // mode.
        return {process, programOf(process), true};
    }
    return {};
}

} // namespace platform
