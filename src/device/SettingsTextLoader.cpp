/*
 * Decodes a settings text field by field, in a fixed order, and hands each value to a SettingsSink
 * as soon as it is read. When TakeHexField yields no value, that setter is skipped and reading
 * goes on with the next field. Weight, lap mode and lap time are checked against limits. An
 * out-of-range value is first reported through replacedOnLoad, with its text value, and then
 * replaced before its setter runs.
 */
#include "device/SettingsTextLoader.h"

#include "device/ByteRoutines.h"
#include "device/SettingsTextReader.h"

namespace
{

// Upper bound for the weight field. For example, field "01F4" is 500, so replacedOnLoad(Weight,
// "500") is called and then setWeight(485).
constexpr int kMaxWeight = 485;
constexpr ClockTimeOfDay kDefaultLapTime{2, 0, 0};

// Bit 0 is the least significant bit. For flags 0x44, bits 2 and 6 are set.
bool bitSet(int flags, int bit)
{
    return (flags >> bit) & 1;
}

// Bits 3 and 5 select unit 1 when they are clear, the other unit flags when they are set. The unit
// setters are only ever called with 1, so otherwise the sink keeps its previous value. Trace for
// 0x24: sex 0, speed unit 1, weight unit 1, temperature and time format untouched, sample rate 0.
// Bit 7 takes precedence over bit 6.
void applyFlags(int flags, SettingsSink& sink)
{
    sink.setSex(bitSet(flags, 1) ? 1 : 0);
    sink.UpdateSexImage();
    if (bitSet(flags, 2))
        sink.setSpeedUnit(1);
    if (!bitSet(flags, 3))
        sink.setWeightUnit(1);
    if (bitSet(flags, 4))
        sink.setTempUnit(1);
    if (!bitSet(flags, 5))
        sink.setTimeFormat(1);
    sink.setSampleRate(bitSet(flags, 7) ? 2 : bitSet(flags, 6) ? 1 : 0);
}

} // namespace

// Returns true for any non-empty text that raised nothing, even when the last fields yielded no
// value.
bool LoadSettingsText(const std::string& text, SettingsSink& sink)
{
    if (text.empty())
        return false;
    SettingsTextReader reader(text);
    if (const auto v = reader.TakeHexField(6))
        sink.setOdo1(*v);
    if (const auto v = reader.TakeHexField(6))
        sink.setOdo2(*v);
    if (const auto v = reader.TakeHexField(4))
        sink.setWheelSize1(*v);
    if (const auto v = reader.TakeHexField(4))
        sink.setWheelSize2(*v);
    if (const auto v = reader.TakeHexField(4)) {
        if (*v > kMaxWeight)
            sink.replacedOnLoad(SettingsField::Weight, std::to_string(*v));
        sink.setWeight(*v > kMaxWeight ? kMaxWeight : *v);
    }
    if (const auto v = reader.TakeHexField(4, true))
        sink.setHomeAlt(*v);
    if (const auto v = reader.TakeHexField(2))
        sink.setHRUpper(*v);
    if (const auto v = reader.TakeHexField(2))
        sink.setHRLower(*v);
    // A mode the selector does not know would leave it empty and reach the device; manual laps are safe.
    if (const auto v = reader.TakeHexField(2)) {
        if (*v > kLapAutoTime)
            sink.replacedOnLoad(SettingsField::LapMode, std::to_string(*v));
        sink.setLapMode(*v > kLapAutoTime ? kLapManual : *v);
    }
    // The field holds tenths. For example, 0x00FA is 250, which becomes 25.0.
    if (const auto v = reader.TakeHexField(4))
        sink.setLapDist(*v / 10.0);
    // The minutes field comes before the hours field. The lap time is set only when both yield
    // values.
    const auto minutes = reader.TakeHexField(2);
    const auto hours = reader.TakeHexField(2);
    if (minutes && hours) {
        const ClockTimeOfDay lapTime{*hours, bytes::BcdDigitsOrSame(*minutes), 0};
        // Hours of 24 or more, or minutes of 60 or more, are reported and then replaced. For
        // example, hours 25 and minutes 7 are reported as "25:07", and setLapTime receives {2, 0,
        // 0}.
        const bool isTimeOfDay = lapTime.hours < 24 && lapTime.minutes < 60;
        if (!isTimeOfDay)
            sink.replacedOnLoad(SettingsField::LapTime, std::to_string(lapTime.hours) + ":" +
                                                            (lapTime.minutes < 10 ? "0" : "") +
                                                            std::to_string(lapTime.minutes));
        sink.setLapTime(isTimeOfDay ? lapTime : kDefaultLapTime);
    }
    if (const auto v = reader.TakeHexField(2))
        applyFlags(*v, sink);
    // Only the value 1 gives true; every other value gives false.
    if (const auto v = reader.TakeHexField(2))
        sink.setPCTime(*v == 1);
    return true;
}
