/*
 * Applies --set NAME=VALUE assignments to a settings record and records each value as the user
 * typed it. Each assignment is split at its first equals sign, its name is looked up without
 * regard to case, and a field set twice is rejected. The value is then parsed by the field's kind:
 * numbers are cut back into their editor range, the lap time is limited, and modes are checked
 * against their count of choices. A bad assignment throws CliError with kBadInput, leaving earlier
 * ones applied. After all assignments, the heart-rate limits are reconciled once.
 */
#include "cli/SettingOverrides.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/FieldValues.h"
#include "device/EditorRanges.h"

#include <QRegularExpression>

using CliTexts::tr;

namespace
{

// Marked noreturn, so callers go on as if the input were valid once the check has passed.
[[noreturn]] void badInput(const QString& message)
{
    throw CliError(kBadInput, message.toStdString());
}

// count receives the number of choices, valid indices running 0 to count-1; LapMode, for instance,
// accepts 0, 1 or 2. It is null for other fields, and count is then left untouched.
int* choiceField(DeviceSettings& s, SettingsField field, int& count)
{
    switch (field) {
    case SettingsField::LapMode:
        count = 3;
        return &s.LapMode;
    case SettingsField::SpeedUnit:
        count = 2;
        return &s.SpeedUnit;
    case SettingsField::TimeFormat:
        count = 2;
        return &s.TimeFormat;
    default:
        return nullptr;
    }
}

QString notANumber(const QString& field, const QString& value)
{
    return tr("strCliNotANumber").arg(field, value);
}

// Sets a numeric field, cut back into its range; returns the value as typed.
double setNumber(DeviceSettings& settings, SettingsField field, const QString& fieldName,
                 const QString& value)
{
    // Only called for fields that EditorRanges::find knows, so the dereference holds.
    const EditorRange& range = *EditorRanges::find(field);
    std::optional<double> typed;
    // Whole-number fields reject decimals; fields with decimals take a decimal number.
    if (range.decimals == 0) {
        if (const auto whole = EditorRanges::parseWholeNumber(value.toStdString()))
            typed = *whole;
    } else {
        typed = EditorRanges::parseDecimalNumber(value.toStdString());
    }
    if (!typed)
        badInput(notANumber(fieldName, value));
    *FieldValues::numberMember(settings, field) = range.cutBack(*typed);
    return *typed;
}

ClockTimeOfDay setLapTime(DeviceSettings& settings, const QString& value)
{
    // Takes one or two hour digits and exactly two minute digits, with spaces around allowed: "
    // 1:05 " matches, "1:5" does not.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(value);
    // On no match the captures are empty and toInt gives 0, but the hasMatch check below rejects
    // the value anyway.
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    if (!match.hasMatch() || hours > 23 || minutes > 59)
        badInput(tr("strCliNotALapTime").arg(value));
    const ClockTimeOfDay typed{hours, minutes, 0};
    // The record gets the limited time, while the typed time is returned.
    settings.LapTime = EditorRanges::limitLapTimeByUser(typed);
    return typed;
}

// Sets one field and records the value as typed.
void setField(DeviceSettings& settings, SettingsField field, const QString& value, GivenValues& given)
{
    const QString fieldName = FieldValues::name(field);
    int count = 0;
    if (EditorRanges::find(field)) {
        // The 'g' format with 10 significant digits writes 2.5 as 2.5 and 130 as 130, with no
        // trailing zeros.
        given[field] = QString::number(setNumber(settings, field, fieldName, value), 'g', 10);
    } else if (field == SettingsField::LapTime) {
        // A scratch record lets FieldValues::text format the typed lap time in the same form as
        // the sent one, such as 1:30.
        DeviceSettings typed;
        typed.LapTime = setLapTime(settings, value);
        given[field] = FieldValues::text(typed, field);
    } else if (int* choice = choiceField(settings, field, count)) {
        const auto index = EditorRanges::parseWholeNumber(value.toStdString());
        if (!index)
            badInput(notANumber(fieldName, value));
        // SpeedUnit has count 2, so 2 is rejected and the message names 1 as the highest choice.
        if (*index < 0 || *index >= count)
            badInput(tr("strCliNotAChoice").arg(fieldName, value.trimmed()).arg(count - 1));
        *choice = *index;
        given[field] = QString::number(*index);
    } else {
        badInput(tr("strCliNotSettable").arg(fieldName));
    }
}

} // namespace

void ApplySettingOverrides(DeviceSettings& settings, const QStringList& assignments, GivenValues& given)
{
    std::vector<SettingsField> set;
    for (const QString& assignment : assignments) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        // equals <= 0 covers both a missing '=' (-1) and an empty name such as "=5" (0).
        if (equals <= 0)
            badInput(tr("strCliSetNeedsAssignment").arg(assignment));
        const QString name = assignment.left(equals).trimmed();
        const auto field = FieldValues::fieldNamed(name);
        if (!field)
            badInput(tr("strCliUnknownField").arg(name));
        // The duplicate check works on the field looked up, so "hrupper" and "HRUpper" count as
        // the same field.
        if (std::find(set.begin(), set.end(), *field) != set.end())
            badInput(tr("strCliSetTwice").arg(FieldValues::name(*field)));
        set.push_back(*field);
        // The value is everything after the first '=', passed on untrimmed.
        setField(settings, *field, assignment.mid(equals + 1), given);
    }
    // The heart-rate rule once, for the whole edit, as when the focus leaves the limit that was set: it
    // follows the other across; with both set the upper one is raised to the lower one.
    const bool upperSet = std::find(set.begin(), set.end(), SettingsField::HRUpper) != set.end();
    const bool lowerSet = std::find(set.begin(), set.end(), SettingsField::HRLower) != set.end();
    // With neither limit set, the loaded pair stays as it was.
    if (lowerSet && !upperSet)
        EditorRanges::hrLowerLeft(settings.HRLower, settings.HRUpper);
    else if (upperSet)
        EditorRanges::hrUpperLeft(settings.HRUpper, settings.HRLower);
}
