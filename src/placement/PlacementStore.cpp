/*
 * Reads and writes one window's placement keys, either through an IniFile or, for plRegistry, as
 * user registry text values reached through the registry file's path. For the registry the save
 * name, without trailing backslashes, prefixes each section, so "Soft\App\" and section "Main"
 * give "Soft\App\Main". values gathers the keys in a fixed order; write hands them to the INI file
 * in one call or writes them to the registry one at a time.
 */
#include "placement/PlacementStore.h"

#include "platform/UserRegistry.h"

namespace
{

// A path of only backslashes becomes empty, so its sections read "\Main".
std::string withoutTrailingBackslashes(std::string path)
{
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

} // namespace

// For plRegistry m_file stands for the registry file and m_keyPath holds the cleaned save name;
// otherwise m_file is the save name itself and m_keyPath stays empty.
PlacementStore::PlacementStore(TPersistLocation location, const std::string& saveName,
                               const std::string& registryFile)
    : m_location(location), m_keyPath(location == plRegistry ? withoutTrailingBackslashes(saveName) : ""),
      m_file(location == plRegistry ? registryFile : saveName)
{
}

std::string PlacementStore::fileSection(const std::string& section) const
{
    return m_location == plRegistry ? m_keyPath + "\\" + section : section;
}

int PlacementStore::readInteger(const std::string& section, const std::string& key, int def) const
{
    if (m_location != plRegistry)
        return m_file.readInteger(section, key, def);
    const auto text = platform::ReadUserRegistryText(m_file.path(), fileSection(section), key);
    // The registry text is cut to IniFile::kMaxValueLength before parsing; a missing value or text
    // that is not an integer yields def.
    return text ? IniFile::parseInteger(text->substr(0, IniFile::kMaxValueLength)).value_or(def) : def;
}

std::vector<IniFile::Value> PlacementStore::values(const std::string& section, const WindowPlacement& normal,
                                                   bool savePosition, bool saveSize)
{
    std::vector<IniFile::Value> values;
    if (savePosition) {
        values.push_back({section, "Left", std::to_string(normal.bounds.left)});
        values.push_back({section, "Top", std::to_string(normal.bounds.top)});
    }
    if (saveSize) {
        values.push_back({section, "Right", std::to_string(normal.bounds.right)});
        values.push_back({section, "Bottom", std::to_string(normal.bounds.bottom)});
        values.push_back({section, "Maximized", normal.maximized ? "1" : "0"});
    }
    return values;
}

void PlacementStore::write(const std::string& section, const WindowPlacement& normal, bool savePosition,
                           bool saveSize)
{
    const std::vector<IniFile::Value> all = values(section, normal, savePosition, saveSize);
    // With both flags off there is nothing to store, and neither the file nor the registry is
    // touched.
    if (all.empty())
        return;
    if (m_location != plRegistry) {
        m_file.writeStrings(all);
        return;
    }
    // Each value goes to its own section's subkey, in the order values produced them.
    for (const IniFile::Value& value : all)
        platform::WriteUserRegistryText(m_file.path(), fileSection(value.section), value.key, value.text);
}
