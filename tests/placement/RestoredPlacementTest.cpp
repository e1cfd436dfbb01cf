/*
 * Checks RestoredPlacement, which builds a window's placement from stored integer keys, falls back
 * to the current placement and keeps the result on the desktop. Each table row gives the stored
 * values, which of position and size are restored, the current placement and the expected result.
 * A read callback serves the stored map and records every key asked for, so each row also fixes
 * which keys get read. A separate test covers a desktop whose left edge is negative.
 */
#include "placement/RestoredPlacement.h"

#include "../support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>

namespace
{

// Rectangles here are left, top, right, bottom, the order the expected bounds in the table use as
// well.
constexpr PlacementBounds kDesktop{0, 0, 1280, 1024};
// A 628 by 503 window at (100, 100), not maximized; most rows derive their expectations from these
// numbers.
constexpr WindowPlacement kCurrent{{100, 100, 728, 603}, false};

struct RestoreCase {
    const char* name;
    std::map<std::string, int> stored;
    bool savePosition = true;
    bool saveSize = true;
    WindowPlacement expected;
    // By default all five keys are read; the rows with one flag off read only the keys of the
    // other flag plus Maximized.
    std::set<std::string> keysRead{"Left", "Top", "Right", "Bottom", "Maximized"};
    WindowPlacement current = kCurrent;
};

// Lets the test output show the row's name instead of its bytes.
void PrintTo(const RestoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class RestoreTable : public ::testing::TestWithParam<RestoreCase>
{
};

TEST_P(RestoreTable, AppliesTheStoredValuesOverTheCurrentOnes)
{
    const auto& c = GetParam();
    std::set<std::string> keysRead;
    // Answers from the stored map or with the default the function passes, which the rows show is
    // the current value of that key: with only Left stored, Right stays at the current 728.
    const auto read = [&](std::string_view key, int def) {
        keysRead.emplace(key);
        const auto it = c.stored.find(std::string(key));
        return it == c.stored.end() ? def : it->second;
    };
    EXPECT_EQ(RestoredPlacement(read, c.current, c.savePosition, c.saveSize, kDesktop), c.expected);
    // The set of keys read must match exactly, so reading an extra key fails the row as much as
    // skipping one.
    EXPECT_EQ(keysRead, c.keysRead);
}

// Worked rows: a 200 wide window stored at 1300..1500 moves left to end at the desktop's right
// edge, 1080..1280. An inverted or empty stored rectangle keeps the current 628 by 503 from the
// stored corner, so Left 400 and Top 300 give 400..1028 by 300..803. Left 900 with Right
// defaulting to 728 is such a case too; 900..1528 then overshoots and shifts to 652..1280. A
// window 1100 high keeps its top at 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, RestoreTable,
    ::testing::Values(
        RestoreCase{"AllKeys",
                    {{"Left", 10}, {"Top", 20}, {"Right", 510}, {"Bottom", 420}, {"Maximized", 0}},
                    true,
                    true,
                    {{10, 20, 510, 420}, false}},
        RestoreCase{"NothingStoredKeepsTheWindow", {}, true, true, kCurrent},
        RestoreCase{"BeyondDesktopRightMovesLeft",
                    {{"Left", 1300}, {"Top", 100}, {"Right", 1500}, {"Bottom", 400}},
                    true,
                    true,
                    {{1080, 100, 1280, 400}, false}},
        RestoreCase{"BeyondDesktopBottomMovesUp",
                    {{"Left", 0}, {"Top", 900}, {"Right", 300}, {"Bottom", 1200}},
                    true,
                    true,
                    {{0, 724, 300, 1024}, false}},
        RestoreCase{"TallerThanDesktopKeepsItsTitleBarOnIt",
                    {{"Left", 100}, {"Top", 50}, {"Right", 728}, {"Bottom", 1150}},
                    true,
                    true,
                    {{100, 0, 728, 1100}, false}},
        RestoreCase{"LargerThanDesktopGoesToItsTopLeft",
                    {{"Left", 300}, {"Top", 200}, {"Right", 1700}, {"Bottom", 1300}},
                    true,
                    true,
                    {{0, 0, 1400, 1100}, false}},
        RestoreCase{"NegativeLeftIsKept",
                    {{"Left", -50}, {"Top", -10}, {"Right", 578}, {"Bottom", 493}},
                    true,
                    true,
                    {{-50, -10, 578, 493}, false}},
        RestoreCase{"WithoutSaveSizeTheSizeStays",
                    {{"Left", 200}, {"Top", 300}, {"Right", 9999}, {"Bottom", 9999}, {"Maximized", 1}},
                    true,
                    false,
                    {{200, 300, 828, 803}, true},
                    {"Left", "Top", "Maximized"}},
        RestoreCase{"WithoutSavePositionOnlyTheSize",
                    {{"Left", 500}, {"Top", 500}, {"Right", 900}, {"Bottom", 700}},
                    false,
                    true,
                    {{100, 100, 900, 700}, false},
                    {"Right", "Bottom", "Maximized"}},
        RestoreCase{"MaximizedDefaultsToTheCurrentState",
                    {{"Left", 10}},
                    true,
                    true,
                    {{10, 100, 728, 603}, true},
                    {"Left", "Top", "Right", "Bottom", "Maximized"},
                    {{100, 100, 728, 603}, true}},
        RestoreCase{"StoredNotMaximizedWins",
                    {{"Maximized", 0}},
                    true,
                    true,
                    kCurrent,
                    {"Left", "Top", "Right", "Bottom", "Maximized"},
                    {{100, 100, 728, 603}, true}},
        RestoreCase{"AnyNonZeroIsMaximized", {{"Maximized", -7}}, true, true, {kCurrent.bounds, true}},
        RestoreCase{"InvertedRectangleKeepsTheCurrentSize",
                    {{"Left", 400}, {"Top", 300}, {"Right", 100}, {"Bottom", 300}},
                    true,
                    true,
                    {{400, 300, 1028, 803}, false}},
        RestoreCase{"LeftBeyondDefaultRightKeepsTheCurrentWidth",
                    {{"Left", 900}},
                    true,
                    true,
                    {{652, 100, 1280, 603}, false}},
        RestoreCase{"ExtremeValuesStayInRange",
                    {{"Left", INT_MIN}, {"Top", INT_MIN}, {"Right", INT_MAX}, {"Bottom", INT_MAX}},
                    true,
                    true,
                    // Larger than the desktop: at its top-left corner, the size cut at the largest integer.
                    {{0, 0, INT_MAX, INT_MAX}, false}}),
    case_names::PrintedCaseName());

TEST(RestoredPlacement, DesktopNotStartingAtZeroUsesItsRightEdge)
{
    const auto read = [](std::string_view key, int def) {
        return key == "Left" ? 1300 : key == "Right" ? 1500 : def;
    };
    const PlacementBounds leftSecondScreen{-1920, 0, 1280, 1024};
    EXPECT_EQ(RestoredPlacement(read, kCurrent, true, true, leftSecondScreen).bounds,
              (PlacementBounds{1080, 100, 1280, 603}));
}

} // namespace
