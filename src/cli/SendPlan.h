#pragma once

#include "cli/SettingsSource.h"
#include "device/DeviceSettings.h"
#include "device/SettingsNormaliser.h"

#include <QString>
#include <QStringList>

#include <vector>

// A sent field whose value differs from what the user gave.
struct FieldChange {
    SettingsField field;
    // As given; empty when the settings text lacks the field or holds it damaged.
    QString given;
    QString sent;

    // One line for the user: "LapDist: 2.25 rounded to 2.2", "HRUpper: 100 raised to 130".
    QString note() const;
};

// What send puts on the wire for a source and the --set options, worked out before anything is sent.
struct SendPlan {
    // The record handed to the transfer: the editor's loading, the overrides and the editor's rules.
    DeviceSettings settings;
    // The values of the frame (the clock aside, which is taken at the moment of sending).
    EncodedSettings sent;
    std::vector<FieldChange> changes;

    // allGiven: every field counts as given by the source (the factory defaults sent on purpose).
    static SendPlan make(const SettingsSource& source, const QStringList& sets, bool allGiven = false);
};
