/*
 * Table-driven check of PlacementAtStoredPosition, which reads stored values through a callback
 * and combines them with the window's current normal placement. The expected results show that
 * stored Left and Top set the position, while the window's own width, height and maximized state
 * are kept. Stored Right, Bottom and Maximized play no part, and the far edges saturate at
 * INT_MAX.
 */
#include "placement/PlacementAtStoredPosition.h"

#include "../support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

namespace
{

// What a Wayland session reports: no position (0,0) and the window's real size.
constexpr WindowPlacement kUnplaced{{0, 0, 628, 503}, false};

struct AnchorCase {
    const char* name;
    std::map<std::string, int> stored;
    WindowPlacement normal;
    WindowPlacement expected;
};

void PrintTo(const AnchorCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnchorTable : public ::testing::TestWithParam<AnchorCase>
{
};

TEST_P(AnchorTable, KeepsTheStoredPositionAndTheWindowsSize)
{
    const auto& c = GetParam();
    // Behaves like an ini reader: a stored key gives its value and a missing key gives the default
    // that PlacementAtStoredPosition passes in.
    const auto read = [&](std::string_view key, int def) {
        const auto it = c.stored.find(std::string(key));
        return it == c.stored.end() ? def : it->second;
    };
    EXPECT_EQ(PlacementAtStoredPosition(read, c.normal), c.expected);
}

// Worked numbers: Left 300 plus the width 628 gives Right 928, and Top 200 plus the height 503
// gives Bottom 703. INT_MAX - 10 + 628 would overflow, so Right becomes INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorTable,
    ::testing::Values(AnchorCase{"storedPositionStays",
                                 {{"Left", 300}, {"Top", 200}, {"Right", 900}, {"Bottom", 700}},
                                 kUnplaced,
                                 {{300, 200, 928, 703}, false}},
                      AnchorCase{"negativePositionOnALeftScreenStays",
                                 {{"Left", -1500}, {"Top", 40}},
                                 kUnplaced,
                                 {{-1500, 40, -872, 543}, false}},
                      AnchorCase{"maximizedStateIsTheWindows",
                                 {{"Left", 10}, {"Top", 20}, {"Maximized", 0}},
                                 {{0, 0, 628, 503}, true},
                                 {{10, 20, 638, 523}, true}},
                      AnchorCase{"nothingStoredTakesTheCurrentPosition",
                                 {},
                                 {{5, 6, 633, 509}, false},
                                 {{5, 6, 633, 509}, false}},
                      AnchorCase{"sizeBeyondTheLastCoordinateIsClamped",
                                 {{"Left", INT_MAX - 10}, {"Top", INT_MAX}},
                                 kUnplaced,
                                 {{INT_MAX - 10, INT_MAX, INT_MAX, INT_MAX}, false}}),
    case_names::PrintedCaseName());

} // namespace
