#pragma once

#include "device/DeviceSettings.h"
#include "device/SettingsField.h"
#include "device/SettingsNormaliser.h"

#include <QString>

#include <optional>
#include <vector>

// The fields of a record as the command line names, reads and writes them.
namespace FieldValues
{

// The fields a settings file carries, in the order of the text.
const std::vector<SettingsField>& storedFields();
// The fields that reach the device from the record, in the order of the text (the clock excepted).
const std::vector<SettingsField>& sentFields();
// The field with this name, compared without regard to case.
std::optional<SettingsField> fieldNamed(const QString& name);
QString name(SettingsField field);
// "km", "mm", ... ; empty for modes and switches.
QString unit(SettingsField field);
// The field's member when it holds a plain number (the numeric fields of the editor), else null.
double* numberMember(DeviceSettings& settings, SettingsField field);
// The value as a number (lap time and clock excepted): 12345, 2.5, 1.
double number(const DeviceSettings& settings, SettingsField field);
// The value as text: 12345, 2.5, 1:30.
QString text(const DeviceSettings& settings, SettingsField field);
// The value of a sent field as the frame carries it, in the form of text().
QString sentText(const EncodedSettings& sent, SettingsField field);
// What a mode or switch value means ("m/h, miles"); empty for numbers.
QString meaning(const DeviceSettings& settings, SettingsField field);

} // namespace FieldValues
