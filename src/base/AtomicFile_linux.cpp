#include "base/AtomicFile.h"

#include "base/FileDescriptor_linux.h"
#include "base/SystemError.h"
#include "base/TemporaryName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// The file a link points to, so that replacing it keeps the link. A dangling or looping link is an error:
// replacing it would put a plain file where the user keeps a link.
std::error_code resolveTarget(const std::string& path, std::string& target)
{
    target = path;
    struct stat st {
    };
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return LastSystemError();
    target = resolved;
    return {};
}

// Removes the temporaries that earlier saves of this file left when they were killed. A writer holds an
// exclusive lock on its temporary until it is renamed, so one that can be locked has no writer any more.
// Only files of this user named as this file's temporaries are touched.
void removeStaleTemporaries(const std::string& folder, const std::string& base)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryNameOf(entry->d_name, base, '.'))
            continue;
        const FileDescriptor fd(
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.valid())
            continue;
        struct stat open {
        }, named{};
        if (::fstat(fd.get(), &open) == 0 && S_ISREG(open.st_mode) && open.st_uid == ::geteuid() &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(::dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == open.st_dev && named.st_ino == open.st_ino)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Creates the temporary and locks it before anyone may take it for stale; one removed in between is
// left for a new name.
FileDescriptor createTemporary(const std::string& target, std::string& tempPath)
{
    std::random_device seed;
    std::mt19937 generator(seed());
    const std::string folder = folderOf(target);
    const std::string base = nameOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/" + TemporaryNameOf(base, '.', generator());
        // 0666 lets the umask decide, as for any new file.
        FileDescriptor fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd.valid() && errno == EEXIST)
            continue;
        if (!fd.valid())
            return fd;
        struct stat st {
        };
        if (::flock(fd.get(), LOCK_EX) == 0 && ::fstat(fd.get(), &st) == 0 && st.st_nlink > 0)
            return fd;
    }
    errno = EEXIST;
    return {};
}

std::error_code writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastSystemError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

} // namespace

std::error_code ReplaceFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    std::string target;
    if (const std::error_code error = resolveTarget(path, target))
        return error;
    struct stat old {
    };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return std::make_error_code(S_ISDIR(old.st_mode) ? std::errc::is_a_directory
                                                         : std::errc::invalid_argument);
    // A file the user may not write is not replaced, although the folder would allow the rename.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return LastSystemError();

    removeStaleTemporaries(folderOf(target), nameOf(target));
    std::string tempPath;
    FileDescriptor fd = createTemporary(target, tempPath);
    if (!fd.valid())
        return LastSystemError();

    std::error_code error = writeAll(fd.get(), bytes);
    // The replacement keeps the old file's permissions.
    if (!error && exists && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        error = LastSystemError();
    if (!error && ::fsync(fd.get()) != 0)
        error = LastSystemError();
    // The lock is held until the rename, so that no other save takes this temporary for a stale one.
    if (!error && ::rename(tempPath.c_str(), target.c_str()) != 0)
        error = LastSystemError();
    if (error)
        ::unlink(tempPath.c_str());
    // After fsync a failing close loses nothing that was not already reported.
    fd.reset();
    if (error)
        return error;
    // Makes the rename itself durable; a folder that cannot be synced does not undo the write.
    if (const FileDescriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        folder.valid())
        ::fsync(folder.get());
    return {};
}
