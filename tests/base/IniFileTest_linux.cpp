// Replacement on Linux: permissions and links survive, and a write that fails half-way keeps the old file.
#include "../support/FileSizeLimit.h"
#include "../support/UnprivilegedUser.h"
#include "IniFileFixture.h"
#include "base/Error.h"
#include "base/IniFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// path() becomes a symbolic link to a file with mode 0640; the write must change the file the link
// points to, not the link, and keep the mode.
TEST_F(IniFileTest, ReplacementKeepsPermissionsAndLinks)
{
    const std::string target = folder.file("real.ini");
    TempFolder::write(target, "[S]\r\nk=1\r\n");
    ::chmod(target.c_str(), 0640);
    fs::create_symlink(target, path());
    IniFile(path()).writeString("S", "k", "2");
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(TempFolder::read(target), "[S]\r\nk=2\r\n");
    // Owner read and write plus group read is mode 0640.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFileTest, AFailedWriteLeavesTheOldFileIntact)
{
    const std::string original = "[DEVICE]\nSettings_ORDAK=old\n; keep me\n";
    TempFolder::write(path(), original);
    IniFile ini(path());
    {
        FileSizeLimit limit(512);
        // A 4,096-character value is written while limit is in scope and must fail with
        // TavimoroError.
        EXPECT_THROW(ini.writeString("DEVICE", "Settings_ORDAK", std::string(4096, 'n')), TavimoroError);
    }
    EXPECT_EQ(TempFolder::read(path()), original);
    // Only the fixture's own file is left, so no temporary of the failed write remains, and the
    // old value still reads back.
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"Tavimoro_SetupTool.ini"});
    EXPECT_EQ(ini.readString("DEVICE", "Settings_ORDAK", ""), "old");
}

// Returns the write error's message, or "written" if the write succeeded, so callers can compare a
// single string.
std::string writeErrorOf(IniFile& ini)
{
    try {
        ini.writeString("MISC", "Layout", "3");
    } catch (const TavimoroError& error) {
        return error.what();
    }
    return "written";
}

TEST_F(IniFileTest, AFileTheUserMayNotWriteIsNotReplaced)
{
    const std::string original = "[MISC]\r\nLayout=7\r\n";
    TempFolder::write(path(), original);
    // The folder is the user's, so only the file's own permission stands in the way.
    ASSERT_EQ(::chown(folder.path().c_str(), UnprivilegedUser::user(), UnprivilegedUser::group()), 0);
    ASSERT_EQ(::chown(path().c_str(), UnprivilegedUser::user(), UnprivilegedUser::group()), 0);
    // Mode 0444 leaves even the file's owner without write permission.
    ASSERT_EQ(::chmod(path().c_str(), 0444), 0);
    std::string message;
    {
        UnprivilegedUser user;
        IniFile ini(path());
        // The IniFile is built and written only while user is in scope.
        message = writeErrorOf(ini);
    }
    EXPECT_EQ(message, "In " + path() + " kann nicht geschrieben werden");
    EXPECT_EQ(TempFolder::read(path()), original);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"Tavimoro_SetupTool.ini"});
    // Mode 0444 survives, which shows that the file was neither replaced nor changed.
    EXPECT_EQ(fs::status(path()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(IniFileTest, ADanglingOrLoopingLinkFailsAndStays)
{
    struct LinkCase {
        const char* name;
        std::string target;
    };
    // The dangling link points at a file that does not exist; the looping link points at itself.
    for (const LinkCase& c : {LinkCase{"dangling", folder.file("gone.ini")}, LinkCase{"looping", path()}}) {
        SCOPED_TRACE(c.name);
        fs::remove(path());
        fs::create_symlink(c.target, path());
        IniFile ini(path());
        EXPECT_EQ(writeErrorOf(ini), "In " + path() + " kann nicht geschrieben werden");
        EXPECT_TRUE(fs::is_symlink(path()));
        // The failed write must leave the link and its target path unchanged.
        EXPECT_EQ(fs::read_symlink(path()), c.target);
        EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"Tavimoro_SetupTool.ini"});
    }
}

TEST_F(IniFileTest, AWriteRemovesOnlyItsOwnStaleTemporaries)
{
    TempFolder::write(path(), "[MISC]\r\nLayout=7\r\n");
    const std::vector<std::string> stale = {".Tavimoro_SetupTool.ini.tmp123456",
                                            ".Tavimoro_SetupTool.ini.tmp42"}; // unpadded, as once written
    for (const std::string& name : stale)
        TempFolder::write(folder.file(name), std::string(1000, 'x'));
    // Not ours or not stale: another file's temporary, other names, a folder, a link, one being written.
    const std::vector<std::string> kept = {".Tavimoro_SetupTool.ini.tmp1234567",
                                           ".Tavimoro_SetupTool.ini.tmp12345x",
                                           ".other.ini.tmp123456",
                                           "Tavimoro_SetupTool.ini.tmp123456",
                                           ".Tavimoro_SetupTool.ini.tmp111111",
                                           ".Tavimoro_SetupTool.ini.tmp222222",
                                           ".Tavimoro_SetupTool.ini.tmp333333",
                                           "Tavimoro_SetupTool.ini"};
    // These four plain files differ from the stale names in digit count, characters, base name or
    // leading dot.
    for (const std::string& name : {kept[0], kept[1], kept[2], kept[3]})
        TempFolder::write(folder.file(name), "keep");
    fs::create_directory(folder.file(kept[4]));
    fs::create_symlink(path(), folder.file(kept[5]));
    TempFolder::write(folder.file(kept[6]), "being written");
    // An exclusive flock on the last candidate marks it as being written; the write must leave it
    // in place.
    const int writer = ::open(folder.file(kept[6]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    IniFile(path()).writeString("MISC", "Layout", "3");
    ::close(writer);

    // entriesOf is compared with a sorted list, so the two stale temporaries must be gone and
    // everything else, including the target, kept.
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesOf(folder.path()), expected);
    EXPECT_EQ(TempFolder::read(path()), "[MISC]\r\nLayout=3\r\n");
}

TEST_F(IniFileTest, AnotherUsersTemporaryIsKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand a file to another user";
    TempFolder::write(path(), "[MISC]\r\nLayout=7\r\n");
    const std::string foreign = folder.file(".Tavimoro_SetupTool.ini.tmp123456");
    TempFolder::write(foreign, "theirs");
    // The temporary matches the stale pattern but belongs to UnprivilegedUser::kNobody, so it must
    // stay.
    ASSERT_EQ(::chown(foreign.c_str(), UnprivilegedUser::kNobody, UnprivilegedUser::kNobody), 0);
    IniFile(path()).writeString("MISC", "Layout", "3");
    EXPECT_EQ(TempFolder::read(foreign), "theirs");
}

} // namespace
