/*
 * Checks the conversions in cp1252 between Windows-1252 bytes and UTF-8. A round-trip table
 * requires each byte string and its UTF-8 text to turn into each other both ways. Fixed cases
 * cover undefined bytes and UTF-8 that the code page cannot hold or that is malformed. A second
 * table checks the Value variants, which store text beyond the code page as UTF-8 behind a leading
 * mark and still read plain Windows-1252 values as before.
 */
#include "base/Cp1252.h"

#include "../support/CaseNames.h"

#include <gtest/gtest.h>

namespace
{

struct Case {
    std::string bytes;
    std::string utf8;
};

// Prints a round-trip row through case_names::spelled of its byte side, so a failure shows the
// stored bytes rather than raw high bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << case_names::spelled(c.bytes);
}

class Cp1252RoundTrip : public ::testing::TestWithParam<Case>
{
};

TEST_P(Cp1252RoundTrip, DecodesAndEncodes)
{
    // Both directions are checked, so each row must be a one-to-one pair; the empty row requires
    // nothing to turn into nothing.
    EXPECT_EQ(cp1252::toUtf8(GetParam().bytes), GetParam().utf8);
    EXPECT_EQ(cp1252::fromUtf8(GetParam().utf8), GetParam().bytes);
}

// The literals are split after hex escapes because a following hex digit, such as the e or the C
// here, would otherwise be read into the escape.
INSTANTIATE_TEST_SUITE_P(Table, Cp1252RoundTrip,
                         ::testing::Values(Case{"Odo", "Odo"},
                                           Case{"Radgr\xF6\xDF"
                                                "e",
                                                "Radgröße"},
                                           Case{"\x80", "€"}, Case{"\x9F", "Ÿ"},
                                           Case{"\xB0"
                                                "C",
                                                "°C"},
                                           Case{"", ""}),
                         case_names::PrintedCaseName());

TEST(Cp1252, UndefinedBytesBecomeReplacementCharacter)
{
    // A byte the code page leaves undefined is not dropped; it decodes to the replacement
    // character's UTF-8 bytes.
    EXPECT_EQ(cp1252::toUtf8("\x81"), "\xEF\xBF\xBD");
}

TEST(Cp1252, UnrepresentableAndMalformedUtf8BecomeQuestionMarks)
{
    EXPECT_EQ(cp1252::fromUtf8("Ж"), "?");
    EXPECT_EQ(cp1252::fromUtf8("a\xC3"), "a?"); // truncated sequence at the end
    // A byte that cannot start UTF-8 becomes one question mark, and decoding resumes at the next
    // byte.
    EXPECT_EQ(cp1252::fromUtf8("\xFF"
                               "b"),
              "?b");
}

} // namespace

namespace
{

struct ValueCase {
    const char* name;
    std::string text;  // UTF-8
    std::string bytes; // as stored
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class Cp1252Value : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(Cp1252Value, StoresWhatTheCodePageHoldsAsBeforeAndEverythingElseReadsBack)
{
    const ValueCase& c = GetParam();
    // fromUtf8Value keeps Windows-1252 when every character fits and otherwise stores the UTF-8
    // unchanged behind the mark, as the greek and mixed rows show.
    EXPECT_EQ(cp1252::fromUtf8Value(c.text), c.bytes);
    EXPECT_EQ(cp1252::toUtf8Value(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252Value,
    ::testing::Values(ValueCase{"ascii", "German", "German"},
                      ValueCase{"code page letters",
                                "Fran\xC3\xA7"
                                "ais \xE2\x82\xAC",
                                "Fran\xE7"
                                "ais \x80"},
                      ValueCase{
                          "greek", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
                          "\xEF\xBB\xBF\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC"},
                      ValueCase{"mixed", "Deutsch \xD0\x96",
                                "\xEF\xBB\xBF"
                                "Deutsch \xD0\x96"},
                      // A held text that starts like the mark must not be taken for UTF-8 when read.
                      ValueCase{"starts like the mark", "\xC3\xAF\xC2\xBB\xC2\xBFx",
                                "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBFx"},
                      ValueCase{"empty", "", ""}),
    [](const auto& row) {
        // Parameterised test names may hold only letters, digits and underscores, so each space in
        // a row name becomes an underscore.
        std::string name = row.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(Cp1252Value, PlainWindows1252ValuesReadAsBefore)
{
    // Written by earlier versions on either platform: the mark's letters, or bytes after them that are no
    // UTF-8, are plain text.
    EXPECT_EQ(cp1252::toUtf8Value("\xEF\xBB\xBF\xE9t\xE9"), "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9t\xC3\xA9");
    // Bytes without the mark decode as Windows-1252, one character per byte.
    EXPECT_EQ(cp1252::toUtf8Value("Espa\xF1ol"), "Espa\xC3\xB1ol");
    // Bytes that are not valid UTF-8 become one question mark each instead of being stored as
    // marked text.
    EXPECT_EQ(cp1252::fromUtf8Value("\xFF\xFE"), "??");
}

} // namespace
