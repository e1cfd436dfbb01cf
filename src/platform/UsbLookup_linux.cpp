/*
 * Finds the serial node of a USB device through sysfs. Read lists bus/usb/devices once and groups
 * device names by their serial attribute. firstFound checks vendor and product ids only for the
 * devices with the asked serial and hands each of their interface-0 folders to a finder. portName
 * keeps the first node that comport maps to a COM number, and nodeWithoutComName the first it does
 * not.
 */
#include "platform/UsbLookup.h"

#include "base/Paths.h"
#include "platform/ComPortNames.h"
#include "platform/SpecialFolders.h"
#include "platform/SysfsAttribute.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace
{

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Only ASCII letters fold, so "10C4" equals "10c4"; texts of different length never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// A folder that cannot be read gives an empty list, because the error ends the loop. Byte order
// puts "ttyUSB10" before "ttyUSB2", so the first match is chosen by name, not by number.
std::vector<std::string> sortedEntryNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool attributeIs(const fs::path& device, const char* attribute, std::string_view expected, bool ignoreCase)
{
    // An attribute that cannot be read counts as a mismatch, so such a device is skipped.
    const auto value = platform::ReadSysfsAttribute((device / attribute).string());
    if (!value)
        return false;
    return ignoreCase ? equalsIgnoringCase(*value, expected) : *value == expected;
}

// Interface 0 of the device's active configuration: "<dev>:<config>.0".
std::vector<fs::path> firstInterfaces(const fs::path& device, const std::string& deviceName)
{
    std::vector<fs::path> found;
    const std::string prefix = deviceName + ":";
    // Each configuration's interface 0 ("1-2:1.0", "1-2:2.0") is returned, in name order.
    for (const auto& name : sortedEntryNames(device)) {
        if (name.starts_with(prefix) && name.ends_with(".0"))
            found.push_back(device / name);
    }
    return found;
}

std::string nodeWithoutComNameBelow(const fs::path& folder, std::string_view nodePrefix)
{
    for (const auto& name : sortedEntryNames(folder)) {
        // The length check skips an entry named just the prefix.
        if (name.starts_with(nodePrefix) && name.size() > nodePrefix.size() &&
            !comport::comNumberForNode(name))
            return name;
    }
    return {};
}

std::string comNameBelow(const fs::path& folder, std::string_view nodePrefix)
{
    for (const auto& name : sortedEntryNames(folder)) {
        if (!name.starts_with(nodePrefix))
            continue;
        if (const auto number = comport::comNumberForNode(name))
            return comport::comName(*number);
    }
    return {};
}

} // namespace

namespace platform
{

// The devices by serial, each serial's devices in device-name order; ids and ports are read only for the
// devices whose serial matches, as before.
struct UsbDeviceTable::Devices {
    // Serial text, with its trailing newline already removed, maps to device names; a device
    // without a readable serial never enters and cannot be found.
    std::unordered_map<std::string, std::vector<std::string>> namesBySerial;
    fs::path folder;
};

UsbDeviceTable UsbDeviceTable::Read()
{
    auto devices = std::make_shared<Devices>();
    devices->folder = fs::path(SysfsRoot()) / "bus" / "usb" / "devices";
    for (const auto& name : sortedEntryNames(devices->folder)) {
        // Interfaces ("1-2:1.0") carry no ids; only devices are matched.
        if (name.find(':') != std::string::npos)
            continue;
        // Two devices reporting the same serial stay under one key, in name order.
        if (auto serial = ReadSysfsAttribute((devices->folder / name / "serial").string()))
            devices->namesBySerial[std::move(*serial)].push_back(name);
    }
    UsbDeviceTable table;
    table.m_devices = std::move(devices);
    return table;
}

std::string UsbDeviceTable::firstFound(const std::string& vendorHex, const std::string& productHex,
                                       const std::string& serial,
                                       const std::function<std::string(const fs::path&)>& find) const
{
    const auto withSerial = m_devices->namesBySerial.find(serial);
    if (withSerial == m_devices->namesBySerial.end())
        return {};
    for (const auto& name : withSerial->second) {
        const fs::path device = m_devices->folder / name;
        // The ids are read from sysfs on each call, not kept in the table; a device unplugged
        // since Read fails the read and is skipped.
        if (!attributeIs(device, "idVendor", vendorHex, true) ||
            !attributeIs(device, "idProduct", productHex, true))
            continue;
        for (const auto& interface : firstInterfaces(device, name)) {
            if (std::string found = find(interface); !found.empty())
                return found;
        }
    }
    return {};
}

std::string UsbDeviceTable::portName(const std::string& vendorHex, const std::string& productHex,
                                     const std::string& serial, UsbPortForm form) const
{
    return firstFound(vendorHex, productHex, serial, [form](const fs::path& interface) {
        // Plain looks for ttyUSBn directly in the interface folder, and Composite looks for
        // ttyACMn in its tty subfolder.
        return form == UsbPortForm::Plain ? comNameBelow(interface, "ttyUSB")
                                          : comNameBelow(interface / "tty", "ttyACM");
    });
}

std::string UsbDeviceTable::nodeWithoutComName(const std::string& vendorHex, const std::string& productHex,
                                               const std::string& serial) const
{
    return firstFound(vendorHex, productHex, serial, [](const fs::path& interface) {
        std::string node = nodeWithoutComNameBelow(interface, "ttyUSB");
        // An ACM node is searched only when the interface has no usb-serial node without a COM
        // name.
        return node.empty() ? nodeWithoutComNameBelow(interface / "tty", "ttyACM") : node;
    });
}

std::string LookUpUsbPortName(const std::string& vendorHex, const std::string& productHex,
                              const std::string& serial, UsbPortForm form)
{
    // Reads the whole device folder for this one lookup; a UsbDeviceTable serves many lookups in a
    // row.
    return UsbDeviceTable::Read().portName(vendorHex, productHex, serial, form);
}

} // namespace platform
