// The Windows facilities against the system Wine provides: the shell's folders, the loader, file search.
#include "platform/DynamicLibrary.h"
#include "platform/FileSearch.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemInfo.h"

#include "../support/TempFolder.h"
#include "base/NativePath.h"
#include "base/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace
{

// The folder must equal APPDATA exactly, hold no embedded NUL, end without a backslash and exist
// as a directory.
TEST(SpecialFolder, IsTheUsersRoamingApplicationDataFolder)
{
    const std::string folder = platform::GetSpecialFolder();
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(folder, appData);
    EXPECT_EQ(folder.find('\0'), std::string::npos);
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(folder)));
}

struct ChosenFolderCase {
    const char* name;
    const char* chosen;
    bool taken;

    friend void PrintTo(const ChosenFolderCase& c, std::ostream* out) { *out << c.name; }
};

// taken says whether the chosen value replaces the shell's folder; only full paths, on a drive,
// with forward slashes or on a share, are taken. The row beyond ASCII is UTF-8 and checks the
// round trip through the wide environment.
const ChosenFolderCase kChosenFolders[] = {
    {"OnADrive", "C:\\Tests\\Config home", true},
    {"WithForwardSlashes", "D:/config", true},
    {"OnAShare", "\\\\server\\profiles\\jorg", true},
    {"BeyondAscii", "C:\\Users\\J\xc3\xb6rg\\AppData", true},
    {"RelativeIsIgnored", "config", false},
    {"DriveRelativeIsIgnored", "C:config", false},
    {"EmptyIsIgnored", "", false},
};

class ChosenSpecialFolder : public ::testing::TestWithParam<ChosenFolderCase>
{
protected:
    // An empty value removes the variable, so later rows and tests see the shell's folder again.
    void TearDown() override { _wputenv_s(L"TAVIMORO_APPDATA", L""); }
};

// As XDG_CONFIG_HOME on Linux: a full path replaces the shell's folder, anything else leaves it.
TEST_P(ChosenSpecialFolder, ReplacesTheShellsFolderOnlyWithAFullPath)
{
    // Read before the variable is set, as the value that the ignored rows must fall back to.
    const std::string shells = platform::GetSpecialFolder();
    _wputenv_s(L"TAVIMORO_APPDATA", widetext::fromUtf8(GetParam().chosen).c_str());
    EXPECT_EQ(platform::GetSpecialFolder(), GetParam().taken ? std::string(GetParam().chosen) : shells);
}

INSTANTIATE_TEST_SUITE_P(Table, ChosenSpecialFolder, ::testing::ValuesIn(kChosenFolders),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ProgramFolder, IsTheExecutablesFolderUnlessChosen)
{
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // The executable's full path up to, but not including, its last backslash.
    const std::string expected = widetext::toUtf8(exe).substr(0, widetext::toUtf8(exe).find_last_of('\\'));
    EXPECT_EQ(platform::ProgramFolder(), expected);

    // When set, the variable wins over the executable's folder; it is cleared afterwards so that
    // later tests are unaffected.
    _putenv_s("TAVIMORO_PROGRAM_FOLDER", "C:\\Tools\\Tavimoro");
    EXPECT_EQ(platform::ProgramFolder(), "C:\\Tools\\Tavimoro");
    _putenv_s("TAVIMORO_PROGRAM_FOLDER", "");
}

TEST(SystemInfo, WindowsIsOfTheNtFamily)
{
    EXPECT_TRUE(platform::IsNtPlatform());
}

TEST(DynamicLibrary, LoadsLooksUpAndFrees)
{
    platform::LibraryHandle library = platform::LoadDynamicLibrary("kernel32.dll");
    ASSERT_NE(library, nullptr);
    // The entry must be the very address the system's own lookup gives for the same module; a name
    // the library lacks and a null name both give null.
    EXPECT_EQ(platform::DynamicLibraryEntry(library, "GetTickCount"),
              reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount")));
    EXPECT_EQ(platform::DynamicLibraryEntry(library, "CP210x_Open"), nullptr);
    EXPECT_EQ(platform::DynamicLibraryEntry(library, nullptr), nullptr);
    platform::FreeDynamicLibrary(library);
}

// A missing file, an empty name and a null handle all give null, and freeing a null handle must
// not end the test.
TEST(DynamicLibrary, MissingOrEmptyFileLoadsNothing)
{
    EXPECT_EQ(platform::LoadDynamicLibrary("CP210xManufacturing_6x_absent.dll"), nullptr);
    EXPECT_EQ(platform::LoadDynamicLibrary(""), nullptr);
    EXPECT_EQ(platform::DynamicLibraryEntry(nullptr, "GetTickCount"), nullptr);
    platform::FreeDynamicLibrary(nullptr);
}

struct SearchCase {
    const char* name;
    const char* mask;
    std::vector<std::string> expected; // sorted

    friend void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }
};

const SearchCase kSearches[] = {
    {"ExtensionIgnoresCase", "*.sil", {"English.SIL", "French.sil", "J\xC3\xB6rg.sil"}},
    {"QuestionMarkIsOneCharacter", "?rench.sil", {"French.sil"}},
    {"FoldersAreSkipped", "*", {"English.SIL", "French.sil", "J\xC3\xB6rg.sil", "notes.txt"}},
    {"NothingMatches", "*.dat", {}},
};

class FindFilesWin : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(FindFilesWin, ListsTheMatchingFilesOfTheFolder)
{
    // Four files, three with the .sil extension in different letter cases, plus a folder named
    // Folder.sil that matches both *.sil and * but must not be listed.
    TempFolder folder;
    for (const char* name : {"English.SIL", "French.sil", "J\xC3\xB6rg.sil", "notes.txt"})
        std::ofstream(NativePath(folder.path() + "\\" + name)) << "x";
    std::filesystem::create_directory(NativePath(folder.path() + "\\Folder.sil"));

    // The pre-existing entry shows that FindFiles appends. Its return value equals the list's
    // total size afterwards, the kept entry included, so a mask that matches nothing returns 1.
    std::vector<std::string> found{"kept"};
    const int count = platform::FindFiles(folder.path(), GetParam().mask, &found);
    EXPECT_EQ(count, static_cast<int>(found.size()));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "kept");
    found.erase(found.begin());
    // Sorted because the order in which names are found is not part of what is checked.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, GetParam().expected);
    // Without a list to fill, the result is 0.
    EXPECT_EQ(platform::FindFiles(folder.path(), GetParam().mask, nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FindFilesWin, ::testing::ValuesIn(kSearches),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
