// Files from outside are read only when they are regular files, and never beyond a limit.
#include "base/IniFile.h"
#include "base/RegularFile.h"

#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// One row of the read table: a name for reports, a maker that creates the entry, what to do with a
// file over kLimit, and either the expected content or, when there is none, the error code
// expected.
struct ReadCase {
    const char* name;
    // Makes the entry "entry" in the folder.
    void (*make)(const std::string& entry);
    OverLimit overLimit;
    std::optional<std::string> expected;
    std::errc error;
};

// Lets gtest print a row by its name instead of dumping the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

// Eight bytes: "12345678" fits exactly and "123456789" goes one over.
constexpr std::size_t kLimit = 8;

class RegularFileRead : public ::testing::TestWithParam<ReadCase>
{
protected:
    TempFolder folder;
};

TEST_P(RegularFileRead, ReadsOnlyRegularFilesWithinTheLimit)
{
    const ReadCase& c = GetParam();
    const std::string entry = folder.file("entry");
    c.make(entry);
    std::error_code error;
    // The fixture holds its own TempFolder, so every row makes its entry in a fresh folder.
    EXPECT_EQ(ReadRegularFile(entry, kLimit, error, c.overLimit), c.expected);
    // A successful read must leave error clear; a refused one must set exactly the code the row
    // names.
    if (c.expected)
        EXPECT_FALSE(error) << error.message();
    else
        EXPECT_EQ(error, c.error) << error.message();
}

// The rows cover the limit from both sides, both OverLimit modes, a link followed to a regular
// file, and entries that are not regular files; the link to /dev/zero is refused even with
// Truncate, which would otherwise bound its endless read, and the FIFO row returns with an error
// although opening a FIFO for reading with no writer blocks by default.
INSTANTIATE_TEST_SUITE_P(
    Table, RegularFileRead,
    ::testing::Values(
        ReadCase{"regular",
                 [](const std::string& e) { TempFolder::write(e, "[S]\nk=1"); },
                 OverLimit::Fail,
                 "[S]\nk=1",
                 {}},
        ReadCase{"empty", [](const std::string& e) { TempFolder::write(e, ""); }, OverLimit::Fail, "", {}},
        ReadCase{"exactly the limit",
                 [](const std::string& e) { TempFolder::write(e, "12345678"); },
                 OverLimit::Fail,
                 "12345678",
                 {}},
        ReadCase{"over the limit", [](const std::string& e) { TempFolder::write(e, "123456789"); },
                 OverLimit::Fail, std::nullopt, std::errc::file_too_large},
        ReadCase{"over the limit, cut",
                 [](const std::string& e) { TempFolder::write(e, "123456789"); },
                 OverLimit::Truncate,
                 "12345678",
                 {}},
        ReadCase{"link to a regular file",
                 [](const std::string& e) {
                     TempFolder::write(e + ".real", "x");
                     // The target carries the ".real" suffix, so reading "entry" must follow the
                     // link to get "x".
                     fs::create_symlink(e + ".real", e);
                 },
                 OverLimit::Fail,
                 "x",
                 {}},
        ReadCase{"FIFO without a writer", [](const std::string& e) { ::mkfifo(e.c_str(), 0600); },
                 OverLimit::Fail, std::nullopt, std::errc::invalid_argument},
        ReadCase{"link to /dev/zero", [](const std::string& e) { fs::create_symlink("/dev/zero", e); },
                 OverLimit::Truncate, std::nullopt, std::errc::invalid_argument},
        ReadCase{"folder", [](const std::string& e) { fs::create_directory(e); }, OverLimit::Fail,
                 std::nullopt, std::errc::is_a_directory},
        ReadCase{"dangling link", [](const std::string& e) { fs::create_symlink(e + ".gone", e); },
                 OverLimit::Fail, std::nullopt, std::errc::no_such_file_or_directory},
        ReadCase{"missing", [](const std::string&) {}, OverLimit::Fail, std::nullopt,
                 std::errc::no_such_file_or_directory}),
    [](const auto& row) {
        // gtest accepts only letters, digits and underscores in names, so "over the limit, cut"
        // becomes "over_the_limit__cut".
        std::string name = row.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Opening a terminal raises its modem lines, so a configuration or language path naming one (directly or by
// a link) is refused without being opened: the node sees no open at all.
TEST(RegularFileDevice, ATerminalIsRefusedWithoutBeingOpened)
{
    // grantpt and unlockpt must succeed on the master before the slave node named by ptsname can
    // be used.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    // IN_NONBLOCK makes the final read fail at once when no event was queued, instead of waiting.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch is on the slave node itself, so an open through its path or through the link is
    // reported as IN_OPEN.
    ASSERT_GE(::inotify_add_watch(watch, terminal.c_str(), IN_OPEN), 0);
    TempFolder folder;
    const std::string link = folder.file("Tavimoro_SetupTool.ini");
    fs::create_symlink(terminal, link);

    // Both the node's own path and a link named like the configuration file are tried, through the
    // low-level reader and through IniFile.
    for (const std::string& path : {terminal, link}) {
        std::error_code error;
        EXPECT_EQ(ReadRegularFile(path, kLimit, error), std::nullopt);
        EXPECT_EQ(error, std::errc::invalid_argument) << path;
        EXPECT_FALSE(IniFile(path).isReadable());
    }
    // Room for one event and a name; a read that fails shows the queue is empty, meaning neither
    // path caused an open.
    char event[sizeof(inotify_event) + 256];
    EXPECT_LT(::read(watch, event, sizeof event), 0) << "the terminal was opened";
    ::close(watch);
    ::close(master);
}

} // namespace
