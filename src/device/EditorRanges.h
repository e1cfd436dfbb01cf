#pragma once

#include "device/DeviceSettings.h"
#include "device/SettingsField.h"

#include <optional>
#include <span>
#include <string_view>

// The range, step and default of one numeric field of the editor, and when its text is cut back.
struct EditorRange {
    SettingsField field;
    double minimum;
    double maximum;
    double step;
    double defaultValue;
    int decimals;            // 0 for a whole-number field
    bool cutBackWhileTyping; // else when the focus leaves the field

    // The nearer bound for a value outside the range; a value that is no number counts as the minimum.
    double cutBack(double value) const;
};

// The editor's rules, shared by the window and the command line so that neither writes them again.
namespace EditorRanges
{

// The numeric fields of the editor, in the order of DeviceSettings.
std::span<const EditorRange> all();
// The range of a numeric field; nothing for the clock, the selectors and the switches.
const EditorRange* find(SettingsField field);

// The number a whole-number text shows: an optional sign and digits, blanks around them ignored. A number
// too long for an int gives the int's limit on its side, so cutting back takes the nearer bound. Nothing
// when the text is empty or no number.
std::optional<int> parseWholeNumber(std::string_view text);
// The same for a decimal text with a point as its separator and an optional exponent; a number too large
// for a double gives an infinity with its sign.
std::optional<double> parseDecimalNumber(std::string_view text);

// The lap time after a user's edit: hours above 9 become 9 with the same minutes and no seconds.
inline constexpr int kLapHoursLimit = 9;
ClockTimeOfDay limitLapTimeByUser(ClockTimeOfDay time);

// The heart-rate limits after the focus leaves one of them: the edited one follows the other across.
void hrUpperLeft(double& upper, double lower);
void hrLowerLeft(double& lower, double upper);

} // namespace EditorRanges
