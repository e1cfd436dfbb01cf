// A configuration or language path that names a device is refused by its name: nothing opens the device.
#include "base/AtomicFile.h"
#include "base/IniFile.h"
#include "base/RegularFile.h"
#include "base/WideText.h"

#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <string>

namespace
{

// Ample for every file read here: the lookalike files hold eight bytes.
constexpr std::size_t kLimit = 64;

class DeviceNameRefused : public ::testing::TestWithParam<const char*>
{
};

// Each name must be refused by all three entry points, the reader, IniFile and the atomic
// replacement, with invalid_argument wherever a code comes back.
TEST_P(DeviceNameRefused, NeitherReadNorWritten)
{
    const std::string path = GetParam();
    std::error_code error;
    EXPECT_EQ(ReadRegularFile(path, kLimit, error), std::nullopt);
    EXPECT_EQ(error, std::errc::invalid_argument);
    EXPECT_FALSE(IniFile(path).isReadable());
    EXPECT_EQ(ReplaceFileAtomically(path, "[MISC]\r\n"), std::errc::invalid_argument);
}

// The table mixes bare and suffixed reserved names, device namespace prefixes in both slash
// styles, a full path whose last part is reserved, and local and remote pipe paths.
INSTANTIATE_TEST_SUITE_P(Table, DeviceNameRefused,
                         ::testing::Values("COM1", "com7", "COM1:", "\\\\.\\COM1", "//./COM1", "NUL",
                                           "nul.ini", "CON", "CONOUT$", "AUX", "LPT1",
                                           "C:\\windows\\temp\\NUL.sil", "\\\\?\\GLOBALROOT\\Device\\Null",
                                           "\\\\?\\COM1", "\\\\.\\pipe\\tavimoro-none",
                                           "\\\\server\\pipe\\tavimoro-none",
                                           "\\\\?\\UNC\\server\\PIPE\\tavimoro-none"),
                         [](const auto& row) {
                             std::string name;
                             for (const char c : std::string(row.param))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             // The row index keeps apart names that clean to the same text:
                             // \\.\COM1 and //./COM1 both become ____COM1, so they end in _3 and
                             // _4.
                             return name + "_" + std::to_string(row.index);
                         });

// Names that only look like devices are files like any other.
TEST(DeviceNameLookalike, IsReadAndWritten)
{
    TempFolder folder;
    for (const char* name : {"COM10.ini", "console.sil", "nullable.sil", "LPT.ini", "Com1x.ini"}) {
        const std::string path = folder.file(name);
        // A false error code means the replacement succeeded; the read then gives back exactly
        // what was written.
        EXPECT_FALSE(ReplaceFileAtomically(path, "[MISC]\r\n")) << name;
        EXPECT_EQ(ReadRegularFile(path, kLimit), "[MISC]\r\n") << name;
    }
}

// A pipe's server sees every client that opens it: a path naming the pipe connects nothing.
TEST(DeviceNameRefusedBeforeOpening, APipeSeesNoClient)
{
    // The process id makes the pipe name unique to this run.
    const std::wstring name = L"\\\\.\\pipe\\tavimoro-test-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE server =
        CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE | PIPE_WAIT,
                         PIPE_UNLIMITED_INSTANCES, 512, 512, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    OVERLAPPED listening{};
    listening.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // An overlapped ConnectNamedPipe that reports ERROR_IO_PENDING is listening; its event is set
    // only when a client connects.
    ASSERT_FALSE(ConnectNamedPipe(server, &listening));
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));

    const std::string path = widetext::toUtf8(name);
    EXPECT_EQ(ReadRegularFile(path, kLimit), std::nullopt);
    EXPECT_FALSE(IniFile(path).isReadable());
    // Here a true result is an error code: the write is refused as well.
    EXPECT_TRUE(ReplaceFileAtomically(path, "[MISC]\r\n"));
    EXPECT_EQ(WaitForSingleObject(listening.hEvent, 200), static_cast<DWORD>(WAIT_TIMEOUT))
        << "a client opened the pipe";

    // The pending connect is cancelled before the event and pipe handles are closed.
    CancelIo(server);
    CloseHandle(listening.hEvent);
    CloseHandle(server);
}

} // namespace
