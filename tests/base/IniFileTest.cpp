/*
 * Pins IniFile down to the answers a Windows profile reader gives. Lookups ignore case, including
 * Windows-1252 letters, and follow the first section and key of a name. All three line ends are
 * accepted, values are capped in length, and integers parse in decimal and both hex notations.
 * Writes keep every other line, store Windows-1252 or marked UTF-8, notice changes made by other
 * writers, and refuse unwritable targets or text that could not be read back, leaving the folder
 * unchanged. TempFolder gives each test fresh files, IniFileTest supplies folder and path(), and
 * entriesOf lists a folder to prove that no leftovers remain.
 */
#include "base/IniFile.h"
#include "base/Error.h"

#include "../support/CaseNames.h"
#include "IniFileFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace
{

namespace fs = std::filesystem;

// No case's file contains this sentinel default, so getting it back proves the lookup fell back
// instead of finding a value, even an empty one.
const std::string kNotFound = "<default>";

struct ReadCase {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniRead : public ::testing::TestWithParam<ReadCase>
{
protected:
    // Each parameter instance gets its own temporary folder, so rows never see each other's files.
    TempFolder folder;
};

TEST_P(IniRead, FindsTheValueAWindowsProfileReaderWouldFind)
{
    const ReadCase& c = GetParam();
    const std::string path = folder.file("read.ini");
    TempFolder::write(path, c.content);
    // Each row builds a fresh IniFile on its own file and reads with the sentinel as the default.
    EXPECT_EQ(IniFile(path).readString(c.section, c.key, kNotFound), c.expected);
}

// The rows fix the reader's rules. Section and key names compare without case, also for
// Windows-1252 letters given as UTF-8. The first section and the first key of a name win, and a
// repeated section is not merged. Values are trimmed of spaces and tabs but keep inner spaces and
// equals signs. CR, LF and CRLF all end lines, a leading ; marks a comment, text after ] is
// ignored, and a missing file, section or key yields the default. The NUL row passes length 16 so
// the std::string keeps its two embedded zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, IniRead,
    ::testing::Values(
        ReadCase{"plain", "[DEVICE]\r\nSettings_ORDAK=0011\r\n", "DEVICE", "Settings_ORDAK", "0011"},
        ReadCase{"section and key without case", "[Device]\r\nsettings_ordak=1\r\n", "DEVICE",
                 "SETTINGS_ORDAK", "1"},
        ReadCase{"cp1252 letters without case", "[\xC4RGER]\r\n\xDC=1\r\n", "\xC3\xA4rger", "\xC3\xBC", "1"},
        ReadCase{"spaces and tabs around key and value trimmed", "[ S ]\r\n \t key \t=  a b \t\r\n", "S",
                 "key", "a b"},
        ReadCase{"first of two equal sections wins", "[S]\r\nk=first\r\n[s]\r\nk=second\r\nj=only\r\n", "S",
                 "k", "first"},
        ReadCase{"keys of a repeated section are not merged", "[S]\r\nk=1\r\n[s]\r\nj=2\r\n", "S", "j",
                 kNotFound},
        ReadCase{"first of two equal keys wins", "[S]\r\nk=first\r\nK=second\r\n", "S", "k", "first"},
        ReadCase{"value keeps further equals signs", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        ReadCase{"empty value is a value", "[S]\r\nk=\r\n", "S", "k", ""},
        ReadCase{"LF line ends", "[S]\nk=lf\n", "S", "k", "lf"},
        ReadCase{"lone CR line ends", "[S]\rk=cr\r", "S", "k", "cr"},
        ReadCase{"no line end at the end", "[S]\r\nk=last", "S", "k", "last"},
        ReadCase{"key before any section belongs to none", "k=orphan\r\n[S]\r\n", "S", "k", kNotFound},
        ReadCase{"comment line is no key", "[S]\r\n;k=commented\r\n", "S", ";k", kNotFound},
        ReadCase{"text after the closing bracket ignored", "[S] trailing\r\nk=1\r\n", "S", "k", "1"},
        ReadCase{"missing section", "[S]\r\nk=1\r\n", "T", "k", kNotFound},
        ReadCase{"missing key", "[S]\r\nk=1\r\n", "S", "j", kNotFound},
        ReadCase{"line without equals sign skipped", "[S]\r\nnoise\r\nk=1\r\n", "S", "k", "1"},
        ReadCase{"NUL bytes are ordinary text", std::string("[S]\r\nx=\0\0\r\nk=1\r\n", 16), "S", "k", "1"},
        ReadCase{"Windows-1252 value read as UTF-8", "[S]\r\nk=M\xFCller \x80\r\n", "S", "k",
                 "M\xC3\xBCller \xE2\x82\xAC"},
        ReadCase{"empty file", "", "S", "k", kNotFound}));

// An empty expected value means parseInteger must reject the text.
struct IntegerCase {
    const char* text;
    std::optional<int> expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os)
{
    *os << case_names::spelled(c.text);
}

class IniInteger : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(IniInteger, ParsesDecimalAndBothHexForms)
{
    // The text is streamed on failure so the row appears next to the mismatch.
    EXPECT_EQ(IniFile::parseInteger(GetParam().text), GetParam().expected) << GetParam().text;
}

// A sign may precede decimal, $ hex or 0x hex in either case. Hex up to 32 bits is taken as a bit
// pattern, so $FFFFFFFF is -1 and $7FFFFFFF is INT_MAX. $100000000 and decimal outside the int
// range give nullopt. Bare prefixes, stray or inner characters, fractions and double signs give
// nullopt too.
INSTANTIATE_TEST_SUITE_P(
    Table, IniInteger,
    ::testing::Values(
        IntegerCase{"42", 42}, IntegerCase{"-42", -42}, IntegerCase{"+7", 7}, IntegerCase{"007", 7},
        IntegerCase{"$1F", 31}, IntegerCase{"$1f", 31}, IntegerCase{"0x1f", 31}, IntegerCase{"0X1F", 31},
        IntegerCase{"-$10", -16}, IntegerCase{"-0x10", -16}, IntegerCase{"$FFFFFFFF", -1},
        IntegerCase{"$7FFFFFFF", INT_MAX}, IntegerCase{"$100000000", std::nullopt},
        IntegerCase{"2147483647", INT_MAX}, IntegerCase{"2147483648", std::nullopt},
        IntegerCase{"-2147483648", INT_MIN}, IntegerCase{"-2147483649", std::nullopt},
        IntegerCase{"99999999999999999999999", std::nullopt}, IntegerCase{"", std::nullopt},
        IntegerCase{"-", std::nullopt}, IntegerCase{"$", std::nullopt}, IntegerCase{"0x", std::nullopt},
        IntegerCase{"12a", std::nullopt}, IntegerCase{"1 2", std::nullopt}, IntegerCase{"1.5", std::nullopt},
        IntegerCase{"$G", std::nullopt}, IntegerCase{"--1", std::nullopt}, IntegerCase{"x10", std::nullopt}),
    case_names::PrintedCaseName());

TEST_F(IniFileTest, IntegersFromTheFileAreTrimmedAndFallBackToTheDefault)
{
    // Spaces surround CPort's value and must be trimmed before parsing; Style is not a number, and
    // Big exceeds 32 bits, so both fall back to their defaults.
    TempFolder::write(path(), "[MISC]\r\nCPort=  $0A  \r\nStyle=abc\r\nBig=4294967296\r\n");
    IniFile ini(path());
    // Section and key names ignore case for integers too: misc and cport find MISC and CPort.
    EXPECT_EQ(ini.readInteger("misc", "cport", -1), 10);
    EXPECT_EQ(ini.readInteger("MISC", "Style", 3), 3);
    EXPECT_EQ(ini.readInteger("MISC", "Big", 5), 5);
    EXPECT_EQ(ini.readInteger("MISC", "Missing", -1), -1);
}

TEST_F(IniFileTest, ReadingAMissingFileCreatesNothing)
{
    const std::string missing = folder.file("sub/none.ini");
    IniFile ini(missing);
    EXPECT_EQ(ini.readString("DEVICE", "Settings_ORDAK", "d"), "d");
    EXPECT_EQ(ini.readInteger("DEVICE", "x", 9), 9);
    EXPECT_FALSE(ini.sectionExists("DEVICE"));
    EXPECT_FALSE(ini.valueExists("DEVICE", "x"));
    EXPECT_TRUE(ini.readSections().empty());
    // Reads of a missing file must not create its parent folder sub.
    EXPECT_FALSE(fs::exists(folder.file("sub")));
}

TEST_F(IniFileTest, ExistenceAndListingsFollowTheFirstOccurrence)
{
    // The file has sections A and a, and keys x and X in the first; only the first occurrences
    // count.
    TempFolder::write(path(), "[A]\r\nx=1\r\ny=\r\nX=dup\r\n[b]\r\nz=1\r\n[a]\r\nw=2\r\n");
    IniFile ini(path());
    EXPECT_TRUE(ini.sectionExists("a"));
    EXPECT_TRUE(ini.valueExists("A", "Y"));
    EXPECT_FALSE(ini.valueExists("A", "w"));
    // Section names are listed as spelled in the file, and the later a is left out.
    EXPECT_EQ(ini.readSections(), (std::vector<std::string>{"A", "b"}));
    // y is listed although its value is empty, while the duplicate X and the second section's w
    // are not.
    EXPECT_EQ(ini.readSection("a"), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(ini.readSection("none").empty());
}

TEST_F(IniFileTest, ValuesAreReadUpTo2047Characters)
{
    // The one-megabyte value is cut at 2047 characters without disturbing the line after it. The
    // 3,000-digit number is cut the same way, and 2047 ones still overflow int, so the default -7
    // comes back.
    const std::string huge(1024 * 1024, 'v');
    TempFolder::write(path(), "[S]\r\nk=" + huge + "\r\nn=" + std::string(3000, '1') + "\r\nafter=ok\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("S", "k", ""), std::string(2047, 'v'));
    EXPECT_EQ(ini.readString("S", "after", ""), "ok");
    EXPECT_EQ(ini.readInteger("S", "n", -7), -7);
}

TEST_F(IniFileTest, WritingCreatesFileAndSectionWithCrLf)
{
    IniFile ini(path());
    ini.writeString("DEVICE", "Settings_ORDAK", "0000");
    // A new file gets the section header and the key line, each ended by CRLF.
    EXPECT_EQ(TempFolder::read(path()), "[DEVICE]\r\nSettings_ORDAK=0000\r\n");
    ini.writeInteger("MISC", "CPort", -1);
    // A further section is appended after one blank CRLF line.
    EXPECT_EQ(TempFolder::read(path()), "[DEVICE]\r\nSettings_ORDAK=0000\r\n\r\n[MISC]\r\nCPort=-1\r\n");
    EXPECT_EQ(ini.readInteger("misc", "cport", 0), -1);
}

TEST_F(IniFileTest, WritingOneKeyKeepsEveryOtherLine)
{
    // The hand-made file uses LF line ends and has a comment, spaces around =, a lower-case
    // section name, a line without =, and a later second DEVICE section.
    TempFolder::write(path(), "; made by hand\n"
                              "[MISC]\n"
                              "Style = 3\n"
                              "\n"
                              "[device]\n"
                              "Other=x ; not a comment\n"
                              "SETTINGS_ordak=old\n"
                              "junk line\n"
                              "\n"
                              "[FOrdakSetup]\n"
                              "Left=10\n"
                              "[DEVICE]\n"
                              "Settings_ORDAK=shadowed\n");
    IniFile ini(path());
    // The write goes to the first section matching without case, here [device], and replaces its
    // key line while keeping that line's key spelling.
    ini.writeString("DEVICE", "Settings_ORDAK", "new");
    // A new key goes directly after the section's last key=value line, ahead of the junk and blank
    // lines.
    ini.writeString("Device", "Added", "1");
    ini.writeString("DEVICE", "settings_ordak", "newer");
    // The whole file is written back with CRLF line ends, every other line kept otherwise as it
    // was, including the shadowed later [DEVICE].
    EXPECT_EQ(TempFolder::read(path()), "; made by hand\r\n"
                                        "[MISC]\r\n"
                                        "Style = 3\r\n"
                                        "\r\n"
                                        "[device]\r\n"
                                        "Other=x ; not a comment\r\n"
                                        "SETTINGS_ordak=newer\r\n"
                                        "Added=1\r\n"
                                        "junk line\r\n"
                                        "\r\n"
                                        "[FOrdakSetup]\r\n"
                                        "Left=10\r\n"
                                        "[DEVICE]\r\n"
                                        "Settings_ORDAK=shadowed\r\n");
    EXPECT_EQ(ini.readString("DEVICE", "Settings_ORDAK", ""), "newer");
    EXPECT_EQ(ini.readInteger("MISC", "Style", 0), 3);
}

TEST_F(IniFileTest, TextIsStoredAsWindows1252)
{
    IniFile ini(path());
    ini.writeString("S", "Name", "M\xC3\xBCller \xE2\x82\xAC");
    // Text that fits the code page is written as Windows-1252 bytes and read back as UTF-8.
    EXPECT_EQ(TempFolder::read(path()), "[S]\r\nName=M\xFCller \x80\r\n");
    EXPECT_EQ(ini.readString("S", "Name", ""), "M\xC3\xBCller \xE2\x82\xAC");
}

TEST_F(IniFileTest, TextOutsideWindows1252IsStoredAsMarkedUtf8AndReadsBack)
{
    IniFile ini(path());
    ini.writeString("S", "Name", "M\xC3\xBCller \xE2\x82\xAC \xE4\xB8\xAD");
    // One character outside the code page is enough to store the whole value as UTF-8 behind the
    // mark.
    EXPECT_EQ(TempFolder::read(path()),
              "[S]\r\nName=\xEF\xBB\xBFM\xC3\xBCller \xE2\x82\xAC \xE4\xB8\xAD\r\n");
    // A fresh IniFile reads the value from disk, not from state left by the writer.
    EXPECT_EQ(IniFile(path()).readString("S", "Name", ""), "M\xC3\xBCller \xE2\x82\xAC \xE4\xB8\xAD");
}

// character holds the UTF-8 bytes of one character, two, three or four long.
struct LongUtf8Case {
    const char* name;
    const char* character;
};

void PrintTo(const LongUtf8Case& c, std::ostream* os)
{
    *os << c.name;
}

class IniLongUtf8 : public ::testing::TestWithParam<LongUtf8Case>
{
protected:
    TempFolder folder;
};

// The bytes read are cut before decoding; a cut inside a character must not turn the value into
// Windows-1252 text.
TEST_P(IniLongUtf8, AMarkedUtf8ValueIsReadUpTo2047Characters)
{
    const std::string character = GetParam().character;
    // Long enough for the cut: 4,100 characters take 8,200 bytes and more.
    std::string text;
    for (int i = 0; i < 4100; ++i)
        text += character;
    const std::string file = folder.file("long.ini");
    TempFolder::write(file, "[S]\r\nName=\xEF\xBB\xBF" + text + "\r\n");
    // The cut keeps kMaxValueLength whole characters, so for the two-byte Greek letter the
    // expected text is the first 2 × kMaxValueLength bytes.
    EXPECT_EQ(IniFile(file).readString("S", "Name", ""),
              text.substr(0, character.size() * IniFile::kMaxValueLength));
}

INSTANTIATE_TEST_SUITE_P(Table, IniLongUtf8,
                         ::testing::Values(LongUtf8Case{"Greek letters", "\xCE\xB1"},
                                           LongUtf8Case{"Chinese characters", "\xE4\xB8\xAD"},
                                           LongUtf8Case{"symbols beyond 16 bits", "\xF0\x9F\x9A\xB2"}),
                         case_names::PrintedCaseName());

// Replacing the file by a rename, or rewriting it in place, within one timestamp tick (2 s on FAT) and at
// the same size must still be seen, and a write must keep what the other writer wrote.
TEST_F(IniFileTest, AVersionOfTheSameSizeAndTimeIsReadAnew)
{
    // Both ways of changing the file run on the same path; each round starts again from k=1.
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "rewritten in place" : "replaced by a rename");
        TempFolder::write(path(), "[S]\r\nk=1\r\n");
        IniFile ini(path());
        ASSERT_EQ(ini.readString("S", "k", ""), "1");
        const auto stamp = fs::last_write_time(path());
        if (inPlace) {
            TempFolder::write(path(), "[S]\r\nk=2\r\n");
        } else {
            TempFolder::write(path() + ".new", "[S]\r\nk=2\r\n");
            fs::rename(path() + ".new", path());
        }
        // Putting the old timestamp back on a version of equal size leaves only the content to
        // reveal the change.
        fs::last_write_time(path(), stamp);
        EXPECT_EQ(ini.readString("S", "k", ""), "2");
        EXPECT_EQ(IniFile(path()).readString("S", "k", ""), "2");
        // The write must merge into the version on disk, so k=2 stays and j is added after it.
        ini.writeString("S", "j", "x");
        EXPECT_EQ(TempFolder::read(path()), "[S]\r\nk=2\r\nj=x\r\n");
    }
}

TEST_F(IniFileTest, AnotherWriterIsSeenAndNotOverwritten)
{
    // Two objects on one file stand in for two writers; each read and each write must see the
    // other's latest write.
    IniFile first(path());
    IniFile second(path());
    first.writeString("MISC", "Language", "German");
    EXPECT_EQ(second.readString("MISC", "Language", ""), "German");
    second.writeString("MISC", "Style", "5");
    // first rewrites Language after second wrote Style, so Style surviving shows that each write
    // starts from the file on disk.
    first.writeString("MISC", "Language", "English");
    EXPECT_EQ(first.readString("MISC", "Style", ""), "5");
    EXPECT_EQ(second.readString("MISC", "Language", ""), "English");
}

struct UnwritableCase {
    const char* name;
    // Prepares the folder and returns the path to write.
    std::string (*prepare)(const TempFolder&);
};

void PrintTo(const UnwritableCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniUnwritable : public ::testing::TestWithParam<UnwritableCase>
{
protected:
    TempFolder folder;
};

TEST_P(IniUnwritable, RaisesTheWriteErrorAndLeavesNoTrace)
{
    // prepare builds the obstacle and returns the target; the listing taken after it must be
    // unchanged after the failed write, so no temporary or partial file remains.
    const std::string target = GetParam().prepare(folder);
    const auto before = entriesOf(folder.path());
    try {
        IniFile(target).writeString("DEVICE", "Settings_ORDAK", "1");
        FAIL() << "no error";
    } catch (const TavimoroError& e) {
        // The message names the target path exactly as it was given, even when that path is empty.
        EXPECT_EQ(std::string(e.what()), "In " + target + " kann nicht geschrieben werden");
    }
    EXPECT_EQ(entriesOf(folder.path()), before);
}

// A folder where the file should be, a file where its parent should be, a missing parent and an
// empty path must all fail in the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, IniUnwritable,
    ::testing::Values(UnwritableCase{"target is a folder",
                                     [](const TempFolder& f) {
                                         fs::create_directory(f.file("dir.ini"));
                                         return f.file("dir.ini");
                                     }},
                      UnwritableCase{"parent is a file",
                                     [](const TempFolder& f) {
                                         TempFolder::write(f.file("plain"), "x");
                                         return f.file("plain/a.ini");
                                     }},
                      UnwritableCase{"parent is missing",
                                     [](const TempFolder& f) { return f.file("no/a.ini"); }},
                      UnwritableCase{"empty name", [](const TempFolder&) { return std::string(); }}));

// Each row carries a section, key or value that would parse differently or not at all once
// written.
struct BadWrite {
    const char* name;
    const char* section;
    const char* key;
    std::string value;
};

void PrintTo(const BadWrite& c, std::ostream* os)
{
    *os << c.name;
}

class IniBadWrite : public ::testing::TestWithParam<BadWrite>
{
protected:
    TempFolder folder;
};

TEST_P(IniBadWrite, RefusesWhatCouldNotBeReadBackAndKeepsTheFile)
{
    const std::string path = folder.file("a.ini");
    TempFolder::write(path, "[S]\r\nk=1\r\n");
    try {
        // The write is refused as a whole, so the file must still hold its earlier content
        // afterwards.
        IniFile(path).writeString(GetParam().section, GetParam().key, GetParam().value);
        FAIL() << "no error";
    } catch (const TavimoroError& e) {
        // Only the start of the message is checked; further text may follow it.
        EXPECT_TRUE(std::string(e.what()).starts_with("In " + path + " kann nicht geschrieben werden"));
    }
    EXPECT_EQ(TempFolder::read(path), "[S]\r\nk=1\r\n");
}

INSTANTIATE_TEST_SUITE_P(Table, IniBadWrite,
                         ::testing::Values(BadWrite{"section line in the value", "S", "k", "a\r\n[X]"},
                                           BadWrite{"line feed in the value", "S", "k", "a\nb"},
                                           BadWrite{"NUL in the value", "S", "k", std::string("a\0b", 3)},
                                           BadWrite{"equals sign in the key", "S", "a=b", "1"},
                                           BadWrite{"blank key", "S", " ", "1"},
                                           BadWrite{"empty section", "", "k", "1"},
                                           BadWrite{"bracket in the section", "S]", "k", "1"},
                                           BadWrite{"key starting a section", "S", "[k", "1"},
                                           BadWrite{"key starting a comment", "S", ";k", "1"},
                                           BadWrite{"line feed in the section", "S\n", "k", "1"}),
                         case_names::PrintedCaseName());

// 100,000 keys in one section, each line ended by a bare LF.
TEST_F(IniFileTest, LargeFilesAreParsedOnceAndQuickly)
{
    std::string content = "[S]\r\n";
    for (int i = 0; i < 100000; ++i)
        content += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    TempFolder::write(path(), content);
    IniFile ini(path());
    const auto start = std::chrono::steady_clock::now();
    // These 1,000 lookups use upper-case names against lower-case keys; the ten-second bound fails
    // a reader that took too long per lookup on a large file.
    for (int i = 0; i < 100000; i += 100)
        ASSERT_EQ(ini.readInteger("s", "KEY" + std::to_string(i), -1), i);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(IniFileTest, AnyBytesAreReadWithoutHarm)
{
    std::string noise;
    // A fixed seed makes the noise identical on every run, so a failure can be reproduced.
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245 + 12345;
        noise += static_cast<char>((state >> 16) & 0xFF);
    }
    // The line end after the noise makes [S] start a line of its own.
    TempFolder::write(path(), noise + "\n[S]\nk=found\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("S", "k", ""), "found");
    // Every section that the noise happens to produce is listed and read, so none of these calls
    // may throw or crash.
    for (const std::string& section : ini.readSections())
        ini.readSection(section);
    // Writing into the noisy file and reading it back fresh must find the new value.
    ini.writeString("S", "k", "written");
    EXPECT_EQ(IniFile(path()).readString("S", "k", ""), "written");
}

} // namespace
