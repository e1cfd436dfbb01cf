#include "base/RegularFile.h"

#include "base/DeviceName_win.h"
#include "base/FileHandle_win.h"
#include "base/SystemError.h"
#include "base/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, std::error_code& error,
                                           OverLimit overLimit)
{
    error.clear();
    // Opening a device can have effects (a serial port raises its modem lines), so its name is refused
    // before any open; what was opened is checked again below.
    const std::wstring name = widetext::fromUtf8(path);
    if (NamesDevice(name)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened; devices and pipes are refused below.
    const FileHandle file(CreateFileW(name.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        error = LastSystemError();
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return regularfile::ReadWithinLimit(
        size, limit, overLimit, error, [&](char* buffer, std::size_t wanted) -> std::int64_t {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wanted, 0x40000000));
            DWORD read = 0;
            if (!ReadFile(file.get(), buffer, chunk, &read, nullptr)) {
                error = LastSystemError();
                return -1;
            }
            return read;
        });
}
