/*
 * Exercises PlacementStore in ini-file mode on files in a temporary folder made fresh for each
 * test by SetUp and deleted with its contents by TearDown. Writing picks its keys by the position
 * and size flags. Reading falls back to the caller's default, and a write that cannot be done
 * raises an error naming the file.
 */
#include "placement/PlacementStore.h"
#include "base/Error.h"
#include "base/IniFile.h"

#include "../support/CaseNames.h"
#include "../support/FreshFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

class PlacementStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { m_dir = MakeFreshTempFolder("placement-store-"); }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

constexpr WindowPlacement kPlacement{{-50, 20, 578, 523}, true};

TEST_F(PlacementStoreTest, WritesTheFiveKeysAsDecimalText)
{
    const auto file = path("Tavimoro_SetupTool.ini");
    {
        // A section written beforehand must survive the write.
        std::ofstream(file) << "[MISC]\r\nLayout=7\r\n";
    }
    // A second path is given, but in ini-file mode it must never be created.
    PlacementStore(plIniFile, file, path("unused.ini")).write("FOrdakSetup", kPlacement, true, true);

    const IniFile ini(file);
    EXPECT_EQ(ini.readString("FOrdakSetup", "Left", "?"), "-50");
    EXPECT_EQ(ini.readString("FOrdakSetup", "Top", "?"), "20");
    EXPECT_EQ(ini.readString("FOrdakSetup", "Right", "?"), "578");
    EXPECT_EQ(ini.readString("FOrdakSetup", "Bottom", "?"), "523");
    // Maximized is stored as 1 or 0.
    EXPECT_EQ(ini.readString("FOrdakSetup", "Maximized", "?"), "1");
    EXPECT_EQ(ini.readInteger("MISC", "Layout", 0), 7);
    EXPECT_FALSE(fs::exists(path("unused.ini")));
}

struct FlagsCase {
    const char* name;
    bool savePosition;
    bool saveSize;
    std::vector<std::string> written;
    std::vector<std::string> absent;
};

void PrintTo(const FlagsCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlacementStoreFlags : public PlacementStoreTest, public ::testing::WithParamInterface<FlagsCase>
{
};

TEST_P(PlacementStoreFlags, WritesOnlyTheChosenKeys)
{
    const auto& c = GetParam();
    const auto file = path("form.ini");
    // The position flag covers Left and Top; the size flag covers Right, Bottom and Maximized.
    PlacementStore(plIniFile, file, "").write("S", {{1, 2, 3, 4}, false}, c.savePosition, c.saveSize);
    const IniFile ini(file);
    for (const auto& key : c.written)
        EXPECT_TRUE(ini.valueExists("S", key)) << key;
    for (const auto& key : c.absent)
        EXPECT_FALSE(ini.valueExists("S", key)) << key;
    if (c.saveSize) {
        EXPECT_EQ(ini.readString("S", "Maximized", "?"), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PlacementStoreFlags,
    ::testing::Values(
        FlagsCase{"PositionOnly", true, false, {"Left", "Top"}, {"Right", "Bottom", "Maximized"}},
        FlagsCase{"SizeOnly", false, true, {"Right", "Bottom", "Maximized"}, {"Left", "Top"}}),
    case_names::PrintedCaseName());

TEST_F(PlacementStoreTest, NeitherFlagWritesNothing)
{
    const auto file = path("form.ini");
    // With both flags off, not even the file is created.
    PlacementStore(plIniFile, file, "").write("S", kPlacement, false, false);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PlacementStoreTest, ReadsIntegersWithTheCallersDefault)
{
    const auto file = path("form.ini");
    {
        // Section and key names match without case, $10 reads as hexadecimal 16, and a value that
        // is not a number gives the default. A missing key, section or file also gives the
        // default, and reading never creates the file.
        std::ofstream(file) << "[fordaksetup]\r\nleft=-50\r\nTop=$10\r\nRight=wide\r\n";
    }
    const PlacementStore store(plIniFile, file, "");
    EXPECT_EQ(store.readInteger("FOrdakSetup", "Left", 7), -50);
    EXPECT_EQ(store.readInteger("FOrdakSetup", "Top", 7), 16);
    EXPECT_EQ(store.readInteger("FOrdakSetup", "Right", 7), 7);
    EXPECT_EQ(store.readInteger("FOrdakSetup", "Bottom", 7), 7);
    EXPECT_EQ(store.readInteger("Other", "Left", 7), 7);
    EXPECT_EQ(PlacementStore(plIniFile, path("missing.ini"), "").readInteger("FOrdakSetup", "Left", 7), 7);
    EXPECT_FALSE(fs::exists(path("missing.ini")));
}

TEST_F(PlacementStoreTest, UnwritableStoreRaisesWithTheFileName)
{
    // The write fails because the folder does not exist; the error message, in German, names the
    // file.
    const auto file = path("no-such-folder/form.ini");
    PlacementStore store(plIniFile, file, "");
    try {
        store.write("FOrdakSetup", kPlacement, true, true);
        FAIL() << "no error raised";
    } catch (const TavimoroError& error) {
        EXPECT_EQ(std::string(error.what()), "In " + file + " kann nicht geschrieben werden");
    }
}

} // namespace
