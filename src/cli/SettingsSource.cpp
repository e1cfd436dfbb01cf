#include "cli/SettingsSource.h"

#include "base/IniFile.h"
#include "base/RegularFile.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "device/DeviceSettingsSink.h"
#include "device/EditorLimitedSink.h"
#include "device/SettingsFile.h"
#include "ui/ToolConfig.h"

using CliTexts::tr;

namespace
{

[[noreturn]] void unreadable(const QString& file, const QString& reason)
{
    throw CliError(
        kBadInput,
        tr("cannot read %1: %2", "%1 kann nicht gelesen werden: %2").arg(file, reason).toStdString());
}

} // namespace

SettingsSource SettingsSource::fromFile(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    // The same reader and limit as every other file the tool takes from outside.
    std::error_code error;
    if (!ReadRegularFile(path, IniFile::kMaxFileBytes, error)) {
        if (error == std::errc::invalid_argument || error == std::errc::is_a_directory)
            unreadable(file, tr("not a regular file", "keine gewöhnliche Datei"));
        if (error == std::errc::file_too_large)
            unreadable(file, tr("too large", "zu groß"));
        if (error == std::errc::no_such_file_or_directory)
            unreadable(file, tr("no such file", "Datei nicht vorhanden"));
        unreadable(file, QString::fromStdString(error.message()));
    }
    SettingsSource source{path, ReadSettingsText(path)};
    if (source.text.empty())
        throw CliError(kBadInput, tr("%1 holds no settings ([DEVICE] Settings_ORDAK)",
                                     "%1 enthält keine Einstellungen ([DEVICE] Settings_ORDAK)")
                                      .arg(file)
                                      .toStdString());
    return source;
}

SettingsSource SettingsSource::fromConfig()
{
    // Reading creates nothing, not even the configuration folder.
    const std::string path = ToolConfig::ConfigFileIn(ToolConfig::ConfigFolder());
    return {path, ReadSettingsText(path)};
}

DeviceSettings SettingsSource::editorSettings() const
{
    DeviceSettings settings;
    EditorLimitedSink sink(settings);
    LoadSettingsFile(path, sink);
    return settings;
}

DeviceSettings SettingsSource::storedSettings() const
{
    DeviceSettings settings;
    DeviceSettingsSink sink(settings);
    LoadSettingsFile(path, sink);
    return settings;
}
