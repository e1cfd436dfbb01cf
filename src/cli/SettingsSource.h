#pragma once

#include "device/DeviceSettings.h"

#include <QString>

#include <string>

// Where the command line takes its settings from: a settings file, or the configuration's last settings.
struct SettingsSource {
    // The file read, as the user named it (the configuration file's path with --config).
    std::string path;
    // The settings text found there; empty when the configuration holds none.
    std::string text;

    // A settings file: raises CliError with kBadInput, naming the file, when it is missing, unreadable or
    // holds no settings text.
    static SettingsSource fromFile(const std::string& path);
    // The configuration of the setup tool; a missing configuration or text leaves text empty.
    static SettingsSource fromConfig();

    // The record as the window loads it: the defaults, then the text's fields with the editor's limits.
    DeviceSettings editorSettings() const;
    // The record as the text holds it, without the editor's limits.
    DeviceSettings storedSettings() const;
};
