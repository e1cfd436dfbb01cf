/*
 * Checks AppendFile, which opens a log for appending and creates it if absent: every append lands
 * after what the file already holds, even when two objects share one file, a name beyond ASCII
 * reaches the file system intact, and a folder or an unreachable path leaves it closed with a
 * non-empty error.
 */
#include "cli/AppendFile.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(AppendFileTest, CreatesAMissingFileAndKeepsWhatAFileHolds)
{
    TempFolder folder;
    const std::string fresh = folder.file("fresh.log");
    {
        AppendFile log(fresh);
        ASSERT_TRUE(log.isOpen()) << log.error();
        EXPECT_EQ(log.append("one\n"), AppendFile::Outcome::Written);
        EXPECT_EQ(log.append("two\n"), AppendFile::Outcome::Written);
    }
    EXPECT_EQ(TempFolder::read(fresh), "one\ntwo\n");

    const std::string kept = folder.file("kept.log");
    TempFolder::write(kept, "earlier run\n");
    AppendFile log(kept);
    ASSERT_TRUE(log.isOpen()) << log.error();
    EXPECT_EQ(log.append("this run\n"), AppendFile::Outcome::Written);
    EXPECT_EQ(TempFolder::read(kept), "earlier run\nthis run\n");
}

// Two runs of the tool with one log: each record lands after the other's, none is overwritten.
TEST(AppendFileTest, TwoWritersOfOneFileEachAppendAtItsEnd)
{
    TempFolder folder;
    const std::string path = folder.file("shared.log");
    // Both are open before either writes, so each must write at the file's current end rather than
    // at an offset of its own.
    AppendFile first(path);
    AppendFile second(path);
    ASSERT_TRUE(first.isOpen()) << first.error();
    ASSERT_TRUE(second.isOpen()) << second.error();
    EXPECT_EQ(first.append("first 1\n"), AppendFile::Outcome::Written);
    EXPECT_EQ(second.append("second 1\n"), AppendFile::Outcome::Written);
    EXPECT_EQ(first.append("first 2\n"), AppendFile::Outcome::Written);
    EXPECT_EQ(TempFolder::read(path), "first 1\nsecond 1\nfirst 2\n");
}

TEST(AppendFileTest, ANameBeyondAsciiNamesItsFile)
{
    TempFolder folder;
    const std::string path = folder.file("J\xC3\xB6rg \xE2\x82\xAC.log");
    {
        AppendFile log(path);
        ASSERT_TRUE(log.isOpen()) << log.error();
        EXPECT_EQ(log.append("x\n"), AppendFile::Outcome::Written);
    }
    // Built from a u8string, so the check reads the name's bytes as UTF-8 whatever the locale.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(std::u8string(path.begin(), path.end()))));
}

TEST(AppendFileTest, AFolderOrAMissingFolderIsNotOpenedAndSaysWhy)
{
    TempFolder folder;
    // The temporary folder itself, and a file inside a folder that does not exist.
    for (const std::string& path : {folder.path(), folder.file("missing/device.log")}) {
        AppendFile log(path);
        EXPECT_FALSE(log.isOpen()) << path;
        EXPECT_FALSE(log.error().empty()) << path;
    }
}
