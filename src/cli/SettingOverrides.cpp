#include "cli/SettingOverrides.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/FieldValues.h"
#include "device/EditorRanges.h"

#include <QRegularExpression>

using CliTexts::tr;

namespace
{

[[noreturn]] void badInput(const QString& message)
{
    throw CliError(kBadInput, message.toStdString());
}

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
    return tr("%1: '%2' is not a number", "%1: '%2' ist keine Zahl").arg(field, value);
}

// Returns a note when the value was cut back.
QString setNumber(DeviceSettings& settings, SettingsField field, const QString& fieldName,
                  const QString& value)
{
    const EditorRange& range = *EditorRanges::find(field);
    std::optional<double> typed;
    if (range.decimals == 0) {
        if (const auto whole = EditorRanges::parseWholeNumber(value.toStdString()))
            typed = *whole;
    } else {
        typed = EditorRanges::parseDecimalNumber(value.toStdString());
    }
    if (!typed)
        badInput(notANumber(fieldName, value));
    const double bounded = range.cutBack(*typed);
    double& target = *FieldValues::numberMember(settings, field);
    target = bounded;
    if (field == SettingsField::HRUpper)
        EditorRanges::hrUpperLeft(settings.HRUpper, settings.HRLower);
    else if (field == SettingsField::HRLower)
        EditorRanges::hrLowerLeft(settings.HRLower, settings.HRUpper);
    if (bounded == *typed && target == bounded)
        return {};
    return tr("%1: %2 cut back to %3", "%1: %2 auf %3 begrenzt")
        .arg(fieldName, value.trimmed(), FieldValues::text(settings, field));
}

QString setLapTime(DeviceSettings& settings, const QString& value)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(value);
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    if (!match.hasMatch() || hours > 23 || minutes > 59)
        badInput(tr("LapTime: '%1' is not a time h:mm", "LapTime: '%1' ist keine Zeit h:mm").arg(value));
    const ClockTimeOfDay typed{hours, minutes, 0};
    settings.LapTime = EditorRanges::limitLapTimeByUser(typed);
    if (settings.LapTime == typed)
        return {};
    return tr("%1: %2 cut back to %3", "%1: %2 auf %3 begrenzt")
        .arg(QStringLiteral("LapTime"), value.trimmed(), FieldValues::text(settings, SettingsField::LapTime));
}

} // namespace

QStringList ApplySettingOverrides(DeviceSettings& settings, const QStringList& assignments)
{
    QStringList notes;
    for (const QString& assignment : assignments) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        if (equals <= 0)
            badInput(tr("--set needs FIELD=VALUE, not '%1'", "--set braucht FELD=WERT, nicht '%1'")
                         .arg(assignment));
        const QString given = assignment.left(equals).trimmed();
        const QString value = assignment.mid(equals + 1);
        const auto field = FieldValues::fieldNamed(given);
        if (!field)
            badInput(tr("unknown field '%1'", "unbekanntes Feld '%1'").arg(given));
        const QString fieldName = FieldValues::name(*field);
        QString note;
        int count = 0;
        if (EditorRanges::find(*field)) {
            note = setNumber(settings, *field, fieldName, value);
        } else if (*field == SettingsField::LapTime) {
            note = setLapTime(settings, value);
        } else if (int* choice = choiceField(settings, *field, count)) {
            const auto index = EditorRanges::parseWholeNumber(value.toStdString());
            if (!index)
                badInput(notANumber(fieldName, value));
            if (*index < 0 || *index >= count)
                badInput(tr("%1: %2 is not one of 0 to %3", "%1: %2 ist nicht eine von 0 bis %3")
                             .arg(fieldName, value.trimmed())
                             .arg(count - 1));
            *choice = *index;
        } else {
            badInput(tr("%1 cannot be set here: the clock comes from the PC clock and the other values "
                        "are never sent",
                        "%1 kann hier nicht gesetzt werden: die Uhr kommt von der PC-Uhr, die übrigen Werte "
                        "werden nie gesendet")
                         .arg(fieldName));
        }
        if (!note.isEmpty())
            notes.append(note);
    }
    return notes;
}
