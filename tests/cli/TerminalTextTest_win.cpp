/*
 * Runs TerminalText::Encode over a table, one test per row, each converting a UTF-8 string to one
 * code page and comparing the exact bytes.
 */
#include "../support/CaseNames.h"
#include "cli/TerminalText_win.h"

#include <gtest/gtest.h>

namespace
{

struct EncodeCase {
    const char* name;
    const char* utf8;
    unsigned codePage;
    const char* expected;
};

// Lets gtest name a failing case by its name field instead of dumping the raw byte strings.
void PrintTo(const EncodeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Rows cover ANSI and OEM pages, a character the page cannot hold turning into '?', a page that
// keeps UTF-8 unchanged, and empty input.
const EncodeCase kCases[] = {
    {"ANSI Western",
     "Gr\xC3\xB6\xC3\x9F"
     "e 5 \xE2\x82\xAC",
     1252,
     "Gr\xF6\xDF"
     "e 5 \x80"},
    {"OEM Western",
     "Gr\xC3\xB6\xC3\x9F"
     "e",
     850,
     "Gr\x94\xE1"
     "e"},
    {"ANSI Cyrillic", "\xD0\x96", 1251, "\xC6"},
    {"no such letter",
     "a\xE6\x97\xA5"
     "b",
     1252, "a?b"},
    {"UTF-8 as it is",
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE6\x97\xA5",
     65001,
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE6\x97\xA5"},
    {"nothing", "", 850, ""},
};

class TerminalTextEncodeTest : public testing::TestWithParam<EncodeCase>
{
};

TEST_P(TerminalTextEncodeTest, GivesTheCodePagesBytes)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(TerminalText::Encode(c.utf8, c.codePage), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TerminalTextEncodeTest, testing::ValuesIn(kCases),
                         case_names::PrintedCaseName());

} // namespace
