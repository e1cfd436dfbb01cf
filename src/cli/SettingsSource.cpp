#include "cli/SettingsSource.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "device/DeviceSettingsSink.h"
#include "device/EditorLimitedSink.h"
#include "device/SettingsFile.h"
#include "ui/ToolConfig.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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

SettingsSource SettingsSource::fromFile(const QString& file)
{
    const std::string path = file.toStdString();
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::u8path(path), error);
    if (!std::filesystem::exists(status))
        unreadable(file, tr("no such file", "Datei nicht vorhanden"));
    if (!std::filesystem::is_regular_file(status))
        unreadable(file, tr("not a regular file", "keine gewöhnliche Datei"));
    if (!std::ifstream(std::filesystem::u8path(path), std::ios::binary))
        unreadable(file, QString::fromLocal8Bit(std::strerror(errno)));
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
    const std::string path = ToolConfig::ConfigFileIn(ToolConfig::PrepareConfigFolder());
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
