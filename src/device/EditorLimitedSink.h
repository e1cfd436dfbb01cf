/*
 * Receives each parsed settings value and writes it into a DeviceSettings record in the form the
 * editor accepts. Numeric fields are clamped to their row in the EditorRanges table. A selector
 * index outside its count becomes 0. The lap time and the PC-time switch pass unchanged to a plain
 * DeviceSettingsSink that writes to the same record.
 */
#pragma once

#include "device/DeviceSettingsSink.h"
#include "device/EditorRanges.h"

// Stores the values of a settings text in a record as the editor takes them: numbers cut back into the
// editor's ranges, a selector index it does not have counted as the first entry.
class EditorLimitedSink : public SettingsSink
{
public:
    // Both members refer to the caller's record, which must outlive this sink.
    explicit EditorLimitedSink(DeviceSettings& settings) : m_settings(settings), m_plain(settings) {}

    void setOdo1(int value) override { m_settings.Odo1 = limited(SettingsField::Odo1, value); }
    void setOdo2(int value) override { m_settings.Odo2 = limited(SettingsField::Odo2, value); }
    void setWheelSize1(int value) override
    {
        m_settings.WheelSize1 = limited(SettingsField::WheelSize1, value);
    }
    void setWheelSize2(int value) override
    {
        m_settings.WheelSize2 = limited(SettingsField::WheelSize2, value);
    }
    void setWeight(int value) override { m_settings.Weight = limited(SettingsField::Weight, value); }
    void setHomeAlt(int value) override { m_settings.HomeAlt = limited(SettingsField::HomeAlt, value); }
    void setHRUpper(int value) override { m_settings.HRUpper = limited(SettingsField::HRUpper, value); }
    void setHRLower(int value) override { m_settings.HRLower = limited(SettingsField::HRLower, value); }
    // Lap mode has three entries, so indices 0 to 2 are kept, while -1 or 3 become 0.
    void setLapMode(int value) override { m_settings.LapMode = firstUnlessWithin(value, 3); }
    void setLapDist(double value) override { m_settings.LapDist = limited(SettingsField::LapDist, value); }
    void setLapTime(ClockTimeOfDay value) override { m_plain.setLapTime(value); }
    // The two-entry selectors keep only 0 and 1, so an index of 2 stores 0.
    void setSex(int value) override { m_settings.Sex = firstUnlessWithin(value, 2); }
    void setSpeedUnit(int value) override { m_settings.SpeedUnit = firstUnlessWithin(value, 2); }
    void setWeightUnit(int value) override { m_settings.WeightUnit = firstUnlessWithin(value, 2); }
    void setTempUnit(int value) override { m_settings.TempUnit = firstUnlessWithin(value, 2); }
    void setTimeFormat(int value) override { m_settings.TimeFormat = firstUnlessWithin(value, 2); }
    void setSampleRate(int value) override { m_settings.SampleRate = firstUnlessWithin(value, 3); }
    void setPCTime(bool value) override { m_plain.setPCTime(value); }

private:
    // Takes a double so that whole-number fields and LapDist share one clamp, for example Weight
    // 500 becomes 485 and HomeAlt -400 becomes -381. find gives null for a field without a row, so
    // only fields in the table may be passed.
    static double limited(SettingsField field, double value)
    {
        return EditorRanges::find(field)->cutBack(value);
    }
    // Any index outside 0 to count-1 maps to the first entry, not to the nearer one.
    static int firstUnlessWithin(int value, int count) { return value >= 0 && value < count ? value : 0; }

    DeviceSettings& m_settings;
    DeviceSettingsSink m_plain;
};
