#pragma once

#include "cli/SettingsSource.h"
#include "device/DeviceSettings.h"

#include <QStringList>

// Applies every --set FIELD=VALUE as one edit, so that their order does not matter: each value is cut back
// into its field's range, then the editor's rules that tie fields together run once (the heart-rate limits
// keep their order, a lap time keeps at most 9 hours). given receives each value as typed. Raises CliError
// with kBadInput for an unknown field, a field set twice, a field the device does not take from the
// editor, or a value that is no number.
void ApplySettingOverrides(DeviceSettings& settings, const QStringList& assignments, GivenValues& given);
