/*
 * Keeps a settings text under one section and key of an INI file and connects it to the loader and
 * the encoder. Loading passes the stored text to LoadSettingsText and turns any std::exception
 * into false. The chosen-file variant checks readability first, so it raises instead. Saving runs
 * the build before it fetches the encoder's text.
 */
#include "device/SettingsFile.h"

#include "base/Error.h"
#include "base/IniFile.h"
#include "base/MessageFormat.h"
#include "device/SettingsTextLoader.h"

#include <exception>

std::string ReadSettingsText(const std::string& path)
{
    // The empty default means a missing file, section or key reaches LoadSettingsText as empty
    // text, which returns false.
    return IniFile(path).readString(kSettingsSection, kSettingsKey, "");
}

void WriteSettingsText(const std::string& path, const std::string& text)
{
    IniFile(path).writeString(kSettingsSection, kSettingsKey, text);
}

bool LoadSettingsFile(const std::string& path, SettingsSink& sink)
{
    try {
        return LoadSettingsText(ReadSettingsText(path), sink);
    } catch (const std::exception&) {
        // A settings file that cannot be taken over is left as far as it got, without a message.
        return false;
    }
}

bool LoadChosenSettingsFile(const std::string& path, SettingsSink& sink)
{
    if (!IniFile(path).isReadable())
        throw TavimoroError(FormatMessage("Aus %s kann nicht gelesen werden", {path}));
    return LoadSettingsFile(path, sink);
}

NormalisedSettings SaveSettingsFile(const std::string& path, SettingsEncoder& encoder,
                                    DeviceSettings& settings)
{
    NormalisedSettings result = encoder.BuildSettingsData(settings);
    WriteSettingsText(path, encoder.settingsText());
    return result;
}
