#include "base/AtomicFile.h"

#include "base/DeviceName_win.h"
#include "base/FileHandle_win.h"
#include "base/SystemError.h"
#include "base/TemporaryName.h"
#include "base/WideText.h"

#include <windows.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{

constexpr int kMoveAttempts = 20;
constexpr DWORD kMoveRetryMs = 25;

std::wstring folderOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    return path.substr(0, slash == 0 || (slash == 2 && path[1] == L':') ? slash + 1 : slash);
}

std::wstring folderWithSeparator(const std::wstring& target)
{
    std::wstring folder = folderOf(target);
    if (folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder;
}

// Removes the file when the handle is closed.
void deleteOnClose(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// Removes the temporaries that earlier saves of this file left when they were killed. A writer holds its
// temporary open until it is moved into place, and an exclusive open fails while any handle is open, so
// only a temporary nobody holds is removed, and nobody can open it while it is being removed.
void removeStaleTemporaries(const std::wstring& target)
{
    const std::wstring folder = folderWithSeparator(target);
    const std::string base = widetext::toUtf8(target.substr(target.find_last_of(L"\\/") + 1));
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"~*.tmp*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const bool plainFile =
            !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
        if (!plainFile || !IsTemporaryNameOf(widetext::toUtf8(found.cFileName), base, '~'))
            continue;
        const FileHandle stale(CreateFileW((folder + found.cFileName).c_str(), DELETE, 0, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (stale.valid())
            deleteOnClose(stale.get());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

HANDLE createTemporary(const std::wstring& target, std::wstring& tempPath)
{
    std::random_device seed;
    std::mt19937 generator(seed());
    const std::string base = widetext::toUtf8(target.substr(target.find_last_of(L"\\/") + 1));
    const std::wstring folder = folderWithSeparator(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + widetext::fromUtf8(TemporaryNameOf(base, '~', generator()));
        // Held until it is moved into place, so that no other copy takes it for stale. Reading and deleting
        // are shared so that, once it has its final name, readers and the next replacement are not refused
        // in the moment before it is closed. DELETE lets this handle move it.
        const HANDLE file =
            CreateFileW(tempPath.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

std::error_code writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return LastSystemError();
        bytes.remove_prefix(written);
    }
    return {};
}

// The file a link points to, so that replacing it keeps the link, as on Linux. A dangling or looping link is
// an error: replacing it would put a plain file where the user keeps a link.
std::error_code resolveTarget(const std::wstring& path, std::wstring& target)
{
    target = path;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    // Every existing name is resolved: a link made outside Windows (Wine shows the system's own links) does
    // not call itself a reparse point.
    FileHandle linked(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!linked.valid())
        return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? LastSystemError() : std::error_code();
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length =
        GetFinalPathNameByHandleW(linked.get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= resolved.size()) {
        resolved.resize(length + 1);
        length = GetFinalPathNameByHandleW(linked.get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    const std::error_code error =
        length == 0 || length >= resolved.size() ? LastSystemError() : std::error_code();
    linked.reset();
    if (error)
        return error;
    resolved.resize(length);
    // "\\?\C:\..." names a drive path; the plain form keeps the folder and name handling simple.
    if (resolved.starts_with(L"\\\\?\\") && resolved.size() > 6 && resolved[5] == L':')
        resolved.erase(0, 4);
    target = resolved;
    return {};
}

// Gives the temporary the old file's attributes (hidden, archive, ...) through the handle that holds it.
std::error_code copyAttributes(HANDLE file, DWORD attributes)
{
    FILE_BASIC_INFO info{};
    info.FileAttributes = attributes & ~FILE_ATTRIBUTE_REPARSE_POINT;
    if (SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info))
        return {};
    return LastSystemError();
}

// Renames the temporary over the target through the handle that holds it, so it is never without a holder.
// ReplaceFileW is not used: where it fails half-way it can leave its own backup file behind.
std::error_code moveIntoPlace(HANDLE file, const std::wstring& target)
{
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(target.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length + 1);
        length = GetFullPathNameW(target.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        return LastSystemError();
    full.resize(length);
    const std::size_t nameBytes = full.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(rename->FileName, full.data(), nameBytes);
    // An open target cannot be replaced: another save that has just moved its file there and not yet closed
    // it, or a reader, lets go within moments; a program that keeps it open makes the save fail.
    for (int attempt = 0;; ++attempt) {
        if (SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
            return {};
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == kMoveAttempts)
            return {static_cast<int>(error), std::system_category()};
        Sleep(kMoveRetryMs);
    }
}

} // namespace

std::error_code ReplaceFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    // A device is refused by its name: resolving a link opens what it names.
    const std::wstring name = widetext::fromUtf8(path);
    if (NamesDevice(name))
        return std::make_error_code(std::errc::invalid_argument);
    std::wstring target;
    if (const std::error_code error = resolveTarget(name, target))
        return error;
    if (NamesDevice(target))
        return std::make_error_code(std::errc::invalid_argument);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::make_error_code(std::errc::is_a_directory);
    // A read-only file is the user's word that it must not change.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return {ERROR_ACCESS_DENIED, std::system_category()};

    removeStaleTemporaries(target);
    std::wstring tempPath;
    const HANDLE file = createTemporary(target, tempPath);
    if (file == INVALID_HANDLE_VALUE)
        return LastSystemError();

    std::error_code error = writeAll(file, bytes);
    if (!error && !FlushFileBuffers(file))
        error = LastSystemError();
    // The replacement keeps the old file's attributes.
    if (!error && exists)
        error = copyAttributes(file, attributes);
    // The handle stays open until the temporary has its final name.
    if (!error)
        error = moveIntoPlace(file, target);
    if (error)
        deleteOnClose(file);
    if (!CloseHandle(file) && !error)
        error = LastSystemError();
    return error;
}
