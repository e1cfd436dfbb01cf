#pragma once

#include "device/DeviceSettings.h"

#include <QString>
#include <QStringList>

// Applies --set FIELD=VALUE in order, as if the user typed each value into its field and left it: the
// editor's ranges cut a value back to the nearer bound, the heart-rate limits keep their order, a lap time
// keeps at most 9 hours. Returns one note per value that was cut back. Raises CliError with kBadInput for
// an unknown field, a field the device does not take from the editor, or a value that is no number.
QStringList ApplySettingOverrides(DeviceSettings& settings, const QStringList& assignments);
