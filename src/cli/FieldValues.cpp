/*
 * Maps SettingsField values to names, units, numbers and display texts, both for DeviceSettings
 * and for the encoded values in EncodedSettings. Three fixed field lists set the order of output:
 * storedFields, sentFields, and the full list, including the clock, that fieldNamed searches.
 * number and text read the record, sentText reads the encoded values, and meaning spells out the
 * choice fields.
 */
#include "cli/FieldValues.h"

namespace
{

// Eighteen fields: all but ClockTime and ClockDate.
const std::vector<SettingsField> kStored{
    SettingsField::Odo1,       SettingsField::Odo2,      SettingsField::WheelSize1, SettingsField::WheelSize2,
    SettingsField::Weight,     SettingsField::HomeAlt,   SettingsField::HRUpper,    SettingsField::HRLower,
    SettingsField::LapMode,    SettingsField::LapDist,   SettingsField::LapTime,    SettingsField::SpeedUnit,
    SettingsField::TimeFormat, SettingsField::PCTime,    SettingsField::Sex,        SettingsField::WeightUnit,
    SettingsField::TempUnit,   SettingsField::SampleRate};

// The first 13 fields of kStored, ending with TimeFormat.
const std::vector<SettingsField> kSent{
    SettingsField::Odo1,      SettingsField::Odo2,    SettingsField::WheelSize1, SettingsField::WheelSize2,
    SettingsField::Weight,    SettingsField::HomeAlt, SettingsField::HRUpper,    SettingsField::HRLower,
    SettingsField::LapMode,   SettingsField::LapDist, SettingsField::LapTime,    SettingsField::SpeedUnit,
    SettingsField::TimeFormat};

// kStored with ClockTime and ClockDate inserted after HRLower.
const std::vector<SettingsField> kAll{
    SettingsField::Odo1,       SettingsField::Odo2,      SettingsField::WheelSize1,
    SettingsField::WheelSize2, SettingsField::Weight,    SettingsField::HomeAlt,
    SettingsField::HRUpper,    SettingsField::HRLower,   SettingsField::ClockTime,
    SettingsField::ClockDate,  SettingsField::LapMode,   SettingsField::LapDist,
    SettingsField::LapTime,    SettingsField::SpeedUnit, SettingsField::TimeFormat,
    SettingsField::PCTime,     SettingsField::Sex,       SettingsField::WeightUnit,
    SettingsField::TempUnit,   SettingsField::SampleRate};

QString choice(int index, std::initializer_list<const char*> labels)
{
    // An index outside the labels, such as LapMode 3 among three labels, gives an empty text.
    if (index < 0 || index >= static_cast<int>(labels.size()))
        return {};
    return QString::fromUtf8(labels.begin()[index]);
}

// One mapping for the record and its read-only view.
template <typename Settings> auto numberMemberOf(Settings& s, SettingsField field) -> decltype(&s.Odo1)
{
    // Only fields held as double get a member. The others return nullptr, which number checks
    // before its own switch.
    switch (field) {
    case SettingsField::Odo1:
        return &s.Odo1;
    case SettingsField::Odo2:
        return &s.Odo2;
    case SettingsField::WheelSize1:
        return &s.WheelSize1;
    case SettingsField::WheelSize2:
        return &s.WheelSize2;
    case SettingsField::Weight:
        return &s.Weight;
    case SettingsField::HomeAlt:
        return &s.HomeAlt;
    case SettingsField::HRUpper:
        return &s.HRUpper;
    case SettingsField::HRLower:
        return &s.HRLower;
    case SettingsField::LapDist:
        return &s.LapDist;
    default:
        return nullptr;
    }
}

} // namespace

namespace FieldValues
{

// Both lists are static, so the references stay valid for the whole run.
const std::vector<SettingsField>& storedFields()
{
    return kStored;
}

const std::vector<SettingsField>& sentFields()
{
    return kSent;
}

std::optional<SettingsField> fieldNamed(const QString& wanted)
{
    // Case does not matter: "lapdist" finds LapDist. An unknown name gives nullopt.
    for (const SettingsField field : kAll) {
        if (name(field).compare(wanted, Qt::CaseInsensitive) == 0)
            return field;
    }
    return std::nullopt;
}

QString name(SettingsField field)
{
    // SettingsFieldName's text is copied as UTF-8 with its explicit length, so it need not end in
    // a null character.
    const std::string_view text = SettingsFieldName(field);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString unit(SettingsField field)
{
    // Fields without a unit, such as the modes and the clock, give an empty string.
    switch (field) {
    case SettingsField::Odo1:
    case SettingsField::Odo2:
    case SettingsField::LapDist:
        return QStringLiteral("km");
    case SettingsField::WheelSize1:
    case SettingsField::WheelSize2:
        return QStringLiteral("mm");
    case SettingsField::Weight:
        return QStringLiteral("kg");
    case SettingsField::HomeAlt:
        return QStringLiteral("m");
    case SettingsField::HRUpper:
    case SettingsField::HRLower:
        return QStringLiteral("bpm");
    case SettingsField::LapTime:
        return QStringLiteral("h:mm");
    default:
        return {};
    }
}

// Returns nullptr for every field not stored as double, such as LapMode or LapTime, so callers
// must check before writing.
double* numberMember(DeviceSettings& s, SettingsField field)
{
    return numberMemberOf(s, field);
}

double number(const DeviceSettings& s, SettingsField field)
{
    if (const double* member = numberMemberOf(s, field))
        return *member;
    // Integer and mode fields are widened to double; PCTime becomes 1 or 0.
    switch (field) {
    case SettingsField::LapMode:
        return s.LapMode;
    case SettingsField::SpeedUnit:
        return s.SpeedUnit;
    case SettingsField::TimeFormat:
        return s.TimeFormat;
    case SettingsField::PCTime:
        return s.PCTime ? 1 : 0;
    case SettingsField::Sex:
        return s.Sex;
    case SettingsField::WeightUnit:
        return s.WeightUnit;
    case SettingsField::TempUnit:
        return s.TempUnit;
    case SettingsField::SampleRate:
        return s.SampleRate;
    // LapTime, ClockTime and ClockDate have no single number and give 0; text formats them
    // instead.
    default:
        return 0;
    }
}

QString text(const DeviceSettings& s, SettingsField field)
{
    switch (field) {
    case SettingsField::LapTime:
        // Hours are unpadded and minutes padded to two digits: 1 hour 5 minutes gives "1:05".
        return QStringLiteral("%1:%2").arg(s.LapTime.hours).arg(s.LapTime.minutes, 2, 10, QLatin1Char('0'));
    case SettingsField::ClockTime:
        return QStringLiteral("%1:%2")
            .arg(s.ClockTime.hours, 2, 10, QLatin1Char('0'))
            .arg(s.ClockTime.minutes, 2, 10, QLatin1Char('0'));
    case SettingsField::ClockDate:
        return QStringLiteral("%1-%2-%3")
            .arg(s.ClockDate.year, 4, 10, QLatin1Char('0'))
            .arg(s.ClockDate.month, 2, 10, QLatin1Char('0'))
            .arg(s.ClockDate.day, 2, 10, QLatin1Char('0'));
    default:
        // Up to ten significant digits, without trailing zeros: 2.25 gives "2.25", and 70.0 gives
        // "70".
        return QString::number(number(s, field), 'g', 10);
    }
}

// Texts of the encoded values, in the same formats as text, so the two can be compared field by
// field.
QString sentText(const EncodedSettings& sent, SettingsField field)
{
    switch (field) {
    case SettingsField::Odo1:
        return QString::number(sent.odo1);
    case SettingsField::Odo2:
        return QString::number(sent.odo2);
    case SettingsField::WheelSize1:
        return QString::number(sent.wheelSize1);
    case SettingsField::WheelSize2:
        return QString::number(sent.wheelSize2);
    case SettingsField::Weight:
        return QString::number(sent.weight);
    case SettingsField::HomeAlt:
        return QString::number(sent.homeAlt);
    case SettingsField::HRUpper:
        return QString::number(sent.hrUpper);
    case SettingsField::HRLower:
        return QString::number(sent.hrLower);
    case SettingsField::LapMode:
        return QString::number(sent.lapMode);
    case SettingsField::LapDist:
        // LapDist is encoded in tenths: 22 gives "2.2".
        return QString::number(sent.lapDistTenths / 10.0, 'g', 10);
    case SettingsField::LapTime:
        // Same h:mm form as text's LapTime, built from the encoded hour and minute.
        return QStringLiteral("%1:%2").arg(sent.lapHours).arg(sent.lapMinutes, 2, 10, QLatin1Char('0'));
    case SettingsField::SpeedUnit:
        return QString::number(sent.speedUnit);
    case SettingsField::TimeFormat:
        return QString::number(sent.timeFormat);
    case SettingsField::ClockTime:
        return QStringLiteral("%1:%2")
            .arg(sent.clockHour, 2, 10, QLatin1Char('0'))
            .arg(sent.clockMinute, 2, 10, QLatin1Char('0'));
    case SettingsField::ClockDate:
        // The year is encoded as an offset from 2000 and shown as the full four-digit year.
        return QStringLiteral("%1-%2-%3")
            .arg(2000 + sent.yearOffset, 4, 10, QLatin1Char('0'))
            .arg(sent.clockMonth, 2, 10, QLatin1Char('0'))
            .arg(sent.clockDay, 2, 10, QLatin1Char('0'));
    // Fields not in EncodedSettings, such as PCTime or Sex, give an empty string.
    default:
        return {};
    }
}

QString meaning(const DeviceSettings& s, SettingsField field)
{
    // Each label is picked by the stored index; numeric fields give an empty string.
    switch (field) {
    case SettingsField::LapMode:
        return choice(s.LapMode, {"Manual Mode", "Auto Distance", "Auto Time"});
    case SettingsField::SpeedUnit:
        return choice(s.SpeedUnit, {"km/h, km", "m/h, miles"});
    case SettingsField::TimeFormat:
        return choice(s.TimeFormat, {"24h", "12h"});
    case SettingsField::PCTime:
        // PCTime is a bool, so it is spelled on or off rather than picked from labels.
        return s.PCTime ? QStringLiteral("on") : QStringLiteral("off");
    case SettingsField::Sex:
        return choice(s.Sex, {"male", "female"});
    case SettingsField::WeightUnit:
        return choice(s.WeightUnit, {"kg", "lb"});
    case SettingsField::TempUnit:
        return choice(s.TempUnit, {"°C", "°F"});
    case SettingsField::SampleRate:
        return choice(s.SampleRate, {"5 Sec", "10 Sec", "20 Sec"});
    default:
        return {};
    }
}

} // namespace FieldValues
