/*
 * Finds the settings file in a per-user folder and moves the port, layout and language between
 * that file and a ToolConfig. read fills each field from the file and uses a default for whatever
 * is absent. values builds the three entries that write passes to the file in one call, so callers
 * pass the fields as separate arguments rather than as a ToolConfig.
 */
#include "config/ToolConfig.h"

#include "base/IniFile.h"
#include "base/Paths.h"
#include "platform/SpecialFolders.h"

#include <filesystem>
#include <system_error>

std::string ToolConfig::ConfigFolder()
{
    return AddTrailingBackslash(platform::GetSpecialFolder()) + "Nelvo" + kPathSeparator + "SetupTool";
}

std::string ToolConfig::PrepareConfigFolder()
{
    const std::string folder = ConfigFolder();
    std::error_code ignored;
    // The error-code overload keeps a failure from throwing, and the folder path is returned
    // either way.
    std::filesystem::create_directories(std::filesystem::u8path(folder), ignored);
    return folder;
}

std::string ToolConfig::ConfigFileIn(const std::string& configFolder)
{
    return AddTrailingBackslash(configFolder) + kFileName;
}

ToolConfig ToolConfig::read(const IniFile& file)
{
    ToolConfig config;
    config.currentPort = static_cast<std::int16_t>(file.readInteger(kSection, "CPort", kNoPort));
    // Only the low byte is kept, so a stored 263 reads as 7.
    config.layoutStyle =
        static_cast<std::uint8_t>(file.readInteger(kSection, "Layout", kDefaultLayout) & 0xFF);
    config.language = file.readString(kSection, "Language", kDefaultLanguage);
    return config;
}

std::vector<IniFile::Value> ToolConfig::values(bool autoDetect, std::int16_t currentPort,
                                               std::uint8_t layoutStyle, const std::string& language)
{
    return {{kSection, "CPort", std::to_string(autoDetect ? kNoPort : currentPort)},
            {kSection, "Layout", std::to_string(layoutStyle)},
            {kSection, "Language", language}};
}

void ToolConfig::write(IniFile& file, bool autoDetect, std::int16_t currentPort, std::uint8_t layoutStyle,
                       const std::string& language)
{
    file.writeStrings(values(autoDetect, currentPort, layoutStyle, language));
}
