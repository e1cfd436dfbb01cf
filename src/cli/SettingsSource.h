#pragma once

#include "device/DeviceSettings.h"
#include "device/SettingsField.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

// Per field, the value as the user gave it (the settings text, then --set), in the form of
// FieldValues::text; a field the text lacks or holds damaged has no entry.
using GivenValues = std::map<SettingsField, QString>;

// Where the command line takes its settings from: a settings file, standard input or the configuration.
struct SettingsSource {
    // The source for messages: the file as the user named it, "standard input", or the configuration's path.
    QString label;
    // For the record of a transfer: the file's absolute path, else the same as label.
    QString location;
    // The settings text found there; empty when the configuration holds none.
    std::string text;

    // A settings file (name: the system's bytes of it), or standard input for "-": raises CliError with
    // kBadInput, naming the file, when it is missing, unreadable or holds no settings text.
    static SettingsSource fromFile(const QString& file, const QByteArray& name);
    // The configuration of the setup tool; a missing configuration or text leaves text empty.
    static SettingsSource fromConfig();

    // The record as the window loads it: the defaults, then the text's fields with the editor's limits;
    // given receives what the text held.
    DeviceSettings editorSettings(GivenValues& given) const;
    // The record as the text holds it, without the editor's limits.
    DeviceSettings storedSettings() const;
};
