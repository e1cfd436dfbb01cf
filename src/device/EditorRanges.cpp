/*
 * Holds the editor's table of numeric field ranges and the helpers that read typed text and keep
 * values inside bounds. The table takes its defaults from a default-constructed DeviceSettings,
 * and find scans it linearly. Both parsers trim blanks, strip one sign and reject any character
 * they do not allow. They saturate on overflow, so a later cutBack lands on the nearer bound. The
 * lap-time and heart-rate helpers adjust values after a user's edit.
 */
#include "device/EditorRanges.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{

// A default-constructed record supplies each field's default, so the table follows the initial
// values of DeviceSettings.
const DeviceSettings kDefaults;

constexpr bool kWhileTyping = true;
constexpr bool kOnLeaving = false;

// Columns: field, minimum, maximum, step, default, decimals and when to cut back. LapDist is the
// only field with decimals, two of them.
const std::array<EditorRange, 9> kRanges{{
    {SettingsField::Odo1, 0, 99999, 10, kDefaults.Odo1, 0, kWhileTyping},
    {SettingsField::Odo2, 0, 99999, 1, kDefaults.Odo2, 0, kWhileTyping},
    {SettingsField::WheelSize1, 0, 3999, 1, kDefaults.WheelSize1, 0, kWhileTyping},
    {SettingsField::WheelSize2, 0, 3999, 1, kDefaults.WheelSize2, 0, kWhileTyping},
    {SettingsField::Weight, 1, 485, 1, kDefaults.Weight, 0, kOnLeaving},
    {SettingsField::HomeAlt, -381, 6000, 1, kDefaults.HomeAlt, 0, kOnLeaving},
    {SettingsField::HRUpper, 0, 240, 1, kDefaults.HRUpper, 0, kWhileTyping},
    {SettingsField::HRLower, 0, 240, 1, kDefaults.HRLower, 0, kWhileTyping},
    {SettingsField::LapDist, 0, 99.9, 1, kDefaults.LapDist, 2, kOnLeaving},
}};

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double EditorRange::cutBack(double value) const
{
    // NaN fails every comparison, so std::clamp would hand it back unchanged. It is mapped to the
    // minimum instead.
    if (std::isnan(value))
        return minimum;
    return std::clamp(value, minimum, maximum);
}

namespace EditorRanges
{

std::span<const EditorRange> all()
{
    return kRanges;
}

const EditorRange* find(SettingsField field)
{
    const auto it = std::find_if(kRanges.begin(), kRanges.end(),
                                 [field](const EditorRange& range) { return range.field == field; });
    return it == kRanges.end() ? nullptr : &*it;
}

std::optional<int> parseWholeNumber(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    long long value = 0;
    // A cap one past INT_MAX lets a negative text reach INT_MIN exactly, and it keeps value*10 far
    // from long long overflow. For example, "-2147483648" gives INT_MIN and "99999999999" gives
    // INT_MAX.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (const char c : text) {
        value = std::min(value * 10 + (c - '0'), kLimit);
    }
    if (negative)
        return static_cast<int>(std::max(-value, static_cast<long long>(std::numeric_limits<int>::min())));
    return static_cast<int>(std::min(value, static_cast<long long>(std::numeric_limits<int>::max())));
}

std::optional<double> parseDecimalNumber(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", which the field's text never holds.
    const auto allowed = [](char c) {
        return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    };
    // After the sign the text must start with a digit or a point, so "e5" and "+-5" are rejected
    // here.
    if (text.empty() || (!isDigit(text.front()) && text.front() != '.') ||
        !std::all_of(text.begin(), text.end(), allowed))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text. "1.5e" stops before the 'e' and "1..2" stops at the
    // second point, so both give nothing.
    if (end != text.data() + text.size())
        return std::nullopt;
    // On this error from_chars leaves value as it was, so it is set here. The exponent's sign
    // decides: "1e400" gives infinity and "1e-400" gives 0, and the leading sign is applied
    // afterwards.
    if (error == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small a zero.
        const bool tiny = text.find_first_of("eE") != std::string_view::npos &&
                          text.substr(text.find_first_of("eE") + 1).starts_with('-');
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

ClockTimeOfDay limitLapTimeByUser(ClockTimeOfDay time)
{
    // Hours 12, minutes 30, seconds 15 become 9, 30, 0. At 9 hours or fewer the seconds are kept.
    if (time.hours > kLapHoursLimit)
        return {kLapHoursLimit, time.minutes, 0};
    return time;
}

void hrUpperLeft(double& upper, double lower)
{
    // An upper limit of 120 against a lower limit of 150 becomes 150. Equal limits are left alone.
    if (upper < lower)
        upper = lower;
}

void hrLowerLeft(double& lower, double upper)
{
    if (lower > upper)
        lower = upper;
}

} // namespace EditorRanges
