/*
 * Runs the six bridge entry points over instance ids from an injected source. BridgeFromInstanceId
 * turns an id of vendor 10C4 into vid, pid and an optional serial. enumerate keeps those and sorts
 * them by id, and open's index counts into that sorted list. Open copies an entry to the heap and
 * records its address in m_open. The getters and close accept only recorded addresses, and the
 * shared state is touched under m_mutex.
 */
#include "InstanceBridges.h"

#include "BridgeCommon.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace
{

constexpr std::uint16_t kBridgeVendor = 0x10C4;

// std::equal over both ranges compares the lengths too; the unsigned char cast keeps toupper
// defined for bytes above 127.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// "VID_10C4" with prefix "VID_": the four hex digits.
std::optional<std::uint16_t> idField(std::string_view field, std::string_view prefix)
{
    // The field must be the prefix, in any case, and exactly four more characters: "VID_10C4"
    // passes, while "VID_10C" and "PID_EA60&MI_00" do not.
    if (field.size() != prefix.size() + 4 || !equalsIgnoringCase(field.substr(0, prefix.size()), prefix))
        return std::nullopt;
    unsigned value = 0;
    const char* first = field.data() + prefix.size();
    const auto [end, ec] = std::from_chars(first, first + 4, value, 16);
    // from_chars stops at a non-hex digit, so "VID_10G4" ends short of four and is refused.
    if (ec != std::errc() || end != first + 4)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

// Needs exactly two backslashes. Trace "USB\VID_10C4&PID_EA60\0001": bus "USB", device
// "VID_10C4&PID_EA60" and instance "0001" give vid 0x10C4, pid 0xEA60 and serial "0001".
std::optional<InstanceBridge> BridgeFromInstanceId(std::string_view instanceId)
{
    const auto first = instanceId.find('\\');
    const auto second = first == std::string_view::npos ? first : instanceId.find('\\', first + 1);
    if (second == std::string_view::npos || instanceId.find('\\', second + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view bus = instanceId.substr(0, first);
    const std::string_view device = instanceId.substr(first + 1, second - first - 1);
    const std::string_view instance = instanceId.substr(second + 1);
    const auto ampersand = device.find('&');
    if (!equalsIgnoringCase(bus, "USB") || ampersand == std::string_view::npos || instance.empty())
        return std::nullopt;
    const auto vid = idField(device.substr(0, ampersand), "VID_");
    // A composite function such as "VID_10C4&PID_EA60&MI_00" leaves "PID_EA60&MI_00" here, which
    // is too long for idField, so it is not listed.
    const auto pid = idField(device.substr(ampersand + 1), "PID_");
    if (!vid || !pid || *vid != kBridgeVendor)
        return std::nullopt;
    InstanceBridge bridge{std::string(instanceId), *vid, *pid, std::nullopt};
    // An instance part with '&', such as "5&1A2B3C&0&1", keeps the bridge listed but without a
    // serial, so getSerialNumber gives kReadFailed.
    if (instance.find('&') == std::string_view::npos)
        bridge.serial = std::string(instance);
    return bridge;
}

InstanceBridges::InstanceBridges(Source source) : m_source(std::move(source)) {}

std::vector<InstanceBridge> InstanceBridges::enumerate() const
{
    std::vector<InstanceBridge> bridges;
    for (const auto& id : m_source())
        if (auto bridge = BridgeFromInstanceId(id))
            bridges.push_back(std::move(*bridge));
    // Sorting by the whole id makes indexes independent of the order in which the source lists
    // them.
    std::sort(bridges.begin(), bridges.end(),
              [](const auto& a, const auto& b) { return a.instanceId < b.instanceId; });
    return bridges;
}

// Callers hold m_mutex; only the address is compared, so a pointer never given out is refused
// without being read.
const InstanceBridge* InstanceBridges::opened(void* handle) const
{
    const auto* bridge = static_cast<const InstanceBridge*>(handle);
    return m_open.count(bridge) ? bridge : nullptr;
}

std::int32_t InstanceBridges::getNumDevices(std::uint32_t* count)
{
    if (!count)
        return kInvalidParameter;
    std::lock_guard lock(m_mutex);
    m_bridges = enumerate();
    m_enumerated = true;
    *count = static_cast<std::uint32_t>(m_bridges.size());
    return kSuccess;
}

std::int32_t InstanceBridges::open(std::uint32_t index, void** handle)
{
    if (!handle)
        return kInvalidParameter;
    std::lock_guard lock(m_mutex);
    if (!m_enumerated) {
        m_bridges = enumerate();
        m_enumerated = true;
    }
    if (index >= m_bridges.size())
        return kDeviceNotFound;
    // Unplugged since the count: the index names no device any more.
    const auto present = m_source();
    // The source is asked again and must give the id exactly as before, since the comparison is
    // case-sensitive.
    if (std::find(present.begin(), present.end(), m_bridges[index].instanceId) == present.end())
        return kDeviceNotFound;
    // The entry is copied so that a later count cannot change it; the unique_ptr frees it if
    // insert throws.
    auto bridge = std::make_unique<InstanceBridge>(m_bridges[index]);
    m_open.insert(bridge.get());
    *handle = bridge.release();
    return kSuccess;
}

// The member pointer picks vid or pid, so both share one null, lock and handle check; the values
// come from the copy taken at open.
std::int32_t InstanceBridges::readId(void* handle, std::uint16_t* out, std::uint16_t InstanceBridge::*id)
{
    if (!out)
        return kInvalidParameter;
    std::lock_guard lock(m_mutex);
    const InstanceBridge* bridge = opened(handle);
    if (!bridge)
        return kInvalidHandle;
    *out = bridge->*id;
    return kSuccess;
}

std::int32_t InstanceBridges::getVid(void* handle, std::uint16_t* vid)
{
    return readId(handle, vid, &InstanceBridge::vid);
}

std::int32_t InstanceBridges::getPid(void* handle, std::uint16_t* pid)
{
    return readId(handle, pid, &InstanceBridge::pid);
}

std::int32_t InstanceBridges::getSerialNumber(void* handle, char* buffer, std::uint8_t* length,
                                              std::int32_t toAscii)
{
    if (!buffer || !length)
        return kInvalidParameter;
    std::lock_guard lock(m_mutex);
    const InstanceBridge* bridge = opened(handle);
    if (!bridge)
        return kInvalidHandle;
    if (!bridge->serial)
        return kReadFailed;
    FillSerialBuffer(*bridge->serial, toAscii != 0, buffer, length);
    return kSuccess;
}

std::int32_t InstanceBridges::close(void* handle)
{
    std::lock_guard lock(m_mutex);
    const InstanceBridge* bridge = opened(handle);
    if (!bridge)
        return kInvalidHandle;
    // Erased before delete, so the set never holds a freed address.
    m_open.erase(bridge);
    delete bridge;
    return kSuccess;
}
