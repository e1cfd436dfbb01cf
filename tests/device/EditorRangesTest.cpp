/*
 * Tests the editor limits for device settings. Typed text is parsed as a whole or decimal number
 * and clamped into each field's range with cutBack. Further tests cover the range table, the
 * lap-time and heart-rate ordering rules, and EditorLimitedSink, which loads a settings text under
 * the same limits the editor applies. Each row gives the text, the field and the value expected
 * after clamping; rows without a value expect parsing to fail and the field to show its minimum.
 */
#include "device/EditorRanges.h"
#include "device/EditorLimitedSink.h"
#include "device/SettingsTextLoader.h"

#include "../support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace
{

struct TextCase {
    const char* text;
    SettingsField field;
    std::optional<double> cutBack; // nothing: the text is no number, so the field takes its minimum
};

// find is dereferenced without a check, so every row must name a field that has a range; LapMode,
// for one, has none.
void PrintTo(const TextCase& c, std::ostream* os)
{
    const EditorRange& range = *EditorRanges::find(c.field);
    *os << case_names::spelled(c.text) << " for " << range.minimum << " to " << range.maximum;
}

class WholeNumberText : public testing::TestWithParam<TextCase>
{
};

TEST_P(WholeNumberText, IsCutBackToTheNearerBound)
{
    const TextCase& c = GetParam();
    const EditorRange& range = *EditorRanges::find(c.field);
    const std::optional<int> number = EditorRanges::parseWholeNumber(c.text);
    ASSERT_EQ(number.has_value(), c.cutBack.has_value()) << c.text;
    // Works as the editor does: a parsed number is clamped, and text that does not parse falls
    // back to the range minimum.
    const double shown = number ? range.cutBack(*number) : range.minimum;
    EXPECT_EQ(shown, c.cutBack.value_or(range.minimum)) << c.text;
}

// Out-of-range values clamp to the nearer bound. 99999999999 becomes 99999 for Odo1 and 485 for
// Weight, -500 becomes -381 for HomeAlt, and 0 becomes 1 for Weight. Surrounding spaces and a
// leading plus are accepted; a lone sign, letters, an inner sign and a decimal point are not.
INSTANTIATE_TEST_SUITE_P(Cases, WholeNumberText,
                         testing::Values(TextCase{"99999999999", SettingsField::Odo1, 99999},
                                         TextCase{"99999999999", SettingsField::Weight, 485},
                                         TextCase{"-99999999999", SettingsField::HomeAlt, -381},
                                         TextCase{"+99999999999", SettingsField::HomeAlt, 6000},
                                         TextCase{"2147483648", SettingsField::HRUpper, 240},
                                         TextCase{"123456", SettingsField::Odo1, 99999},
                                         TextCase{"-500", SettingsField::HomeAlt, -381},
                                         TextCase{" 42 ", SettingsField::HRLower, 42},
                                         TextCase{"+26", SettingsField::WheelSize1, 26},
                                         TextCase{"0", SettingsField::Weight, 1},
                                         TextCase{"", SettingsField::Weight, std::nullopt},
                                         TextCase{"-", SettingsField::HomeAlt, std::nullopt},
                                         TextCase{"12a", SettingsField::Odo1, std::nullopt},
                                         TextCase{"1-2", SettingsField::Odo1, std::nullopt},
                                         TextCase{"2.5", SettingsField::Odo1, std::nullopt}),
                         case_names::PrintedCaseName());

// Overflowing text saturates instead of failing, which is why 2147483648 above still parses and
// clamps to 240 for HRUpper.
TEST(WholeNumberText, SaturatesAtTheIntLimits)
{
    EXPECT_EQ(EditorRanges::parseWholeNumber("99999999999999999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(EditorRanges::parseWholeNumber("-99999999999999999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(EditorRanges::parseWholeNumber("-2147483648"), std::numeric_limits<int>::min());
}

struct DecimalCase {
    const char* text;
    std::optional<double> cutBack;
};

void PrintTo(const DecimalCase& c, std::ostream* os)
{
    *os << case_names::spelled(c.text);
}

class DecimalText : public testing::TestWithParam<DecimalCase>
{
};

TEST_P(DecimalText, IsCutBackToTheNearerBound)
{
    const DecimalCase& c = GetParam();
    // Every row uses LapDist, whose bounds, as the rows show, are 0 and 99.9.
    const EditorRange& range = *EditorRanges::find(SettingsField::LapDist);
    const std::optional<double> number = EditorRanges::parseDecimalNumber(c.text);
    ASSERT_EQ(number.has_value(), c.cutBack.has_value()) << c.text;
    if (number) {
        EXPECT_DOUBLE_EQ(range.cutBack(*number), *c.cutBack) << c.text;
    }
}

// 1e999 and -1e999 parse and clamp to 99.9 and 0, and 1e-999 ends up at 0. A bare exponent, the
// words inf and nan, and a comma as decimal point are rejected.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalText,
                         testing::Values(DecimalCase{"2.5", 2.5}, DecimalCase{"150", 99.9},
                                         DecimalCase{"1e999", 99.9}, DecimalCase{"-1e999", 0},
                                         DecimalCase{"1e-999", 0}, DecimalCase{"1e1", 10},
                                         DecimalCase{".5", 0.5}, DecimalCase{"+3", 3},
                                         DecimalCase{"", std::nullopt}, DecimalCase{"1e", std::nullopt},
                                         DecimalCase{"inf", std::nullopt}, DecimalCase{"nan", std::nullopt},
                                         DecimalCase{"1,5", std::nullopt}),
                         case_names::PrintedCaseName());

TEST(EditorRangeTable, HoldsTheFieldsWithTheirDefaults)
{
    const DeviceSettings defaults;
    // Nine fields carry ranges, so adding or removing one from the table must change this count.
    ASSERT_EQ(EditorRanges::all().size(), 9u);
    EXPECT_EQ(EditorRanges::find(SettingsField::WheelSize1)->defaultValue, defaults.WheelSize1);
    EXPECT_TRUE(EditorRanges::find(SettingsField::Odo1)->cutBackWhileTyping);
    EXPECT_FALSE(EditorRanges::find(SettingsField::Weight)->cutBackWhileTyping);
    EXPECT_EQ(EditorRanges::find(SettingsField::LapDist)->decimals, 2);
    EXPECT_EQ(EditorRanges::find(SettingsField::LapMode), nullptr);
    // A NaN clamps to the minimum, 1 for Weight, rather than passing through.
    EXPECT_EQ(EditorRanges::find(SettingsField::Weight)->cutBack(std::nan("")), 1);
}

TEST(EditorRules, LapTimeAndHeartRateOrder)
{
    // 12:30:15 comes back as 9:30:00, with the hours capped at 9 and the seconds dropped; midnight
    // is left as it is.
    EXPECT_EQ(EditorRanges::limitLapTimeByUser({12, 30, 15}), (ClockTimeOfDay{9, 30, 0}));
    EXPECT_EQ(EditorRanges::limitLapTimeByUser({0, 0, 0}), (ClockTimeOfDay{0, 0, 0}));
    double lower = 200;
    // A lower limit of 200 is pulled down to the upper 150; below, an upper limit of 100 is raised
    // to the lower 130.
    EditorRanges::hrLowerLeft(lower, 150);
    EXPECT_EQ(lower, 150);
    double upper = 100;
    EditorRanges::hrUpperLeft(upper, 130);
    EXPECT_EQ(upper, 130);
}

} // namespace

namespace
{

TEST(EditorLimitedSink, TakesATextAsTheEditorDoes)
{
    // Odo1 FFFFFF, HomeAlt 7FFF, HRUpper FF, lap mode 05, the rest as the window writes it.
    DeviceSettings settings;
    EditorLimitedSink sink(settings);
    // Values past the limits come back clamped: Odo1 to 99999, HomeAlt to 6000 and HRUpper to 240.
    // The lap mode, which has no range, loads as 0.
    ASSERT_TRUE(LoadSettingsText("FFFFFF000000085208000050"
                                 "7FFF"
                                 "FF82"
                                 "05"
                                 "0014"
                                 "0002"
                                 "2001",
                                 sink));
    EXPECT_EQ(settings.Odo1, 99999);
    EXPECT_EQ(settings.HomeAlt, 6000);
    EXPECT_EQ(settings.HRUpper, 240);
    EXPECT_EQ(settings.HRLower, 130);
    EXPECT_EQ(settings.LapMode, 0);
    EXPECT_EQ(settings.LapDist, 2.0);
    EXPECT_TRUE(settings.PCTime);
}

} // namespace
