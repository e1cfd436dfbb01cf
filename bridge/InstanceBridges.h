#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A CP210x bridge as Windows names it: the device instance "USB\VID_10C4&PID_EA60\<serial>". An instance
// whose last part holds '&' was named by Windows because the device reports no serial number.
struct InstanceBridge {
    std::string instanceId;
    std::uint16_t vid = 0;
    std::uint16_t pid = 0;
    std::optional<std::string> serial;
};

// The bridge an instance id names; none for other buses, other vendors and the functions of composite
// devices.
std::optional<InstanceBridge> BridgeFromInstanceId(std::string_view instanceId);

// The six entry points over the present USB device instances, which source lists (SetupAPI on Windows,
// a fake in tests). Indexes count the bridges in instance-id order of the latest enumeration.
class InstanceBridges
{
public:
    using Source = std::function<std::vector<std::string>()>;
    explicit InstanceBridges(Source source);

    std::int32_t getNumDevices(std::uint32_t* count);
    std::int32_t open(std::uint32_t index, void** handle);
    std::int32_t getVid(void* handle, std::uint16_t* vid);
    std::int32_t getPid(void* handle, std::uint16_t* pid);
    std::int32_t getSerialNumber(void* handle, char* buffer, std::uint8_t* length, std::int32_t toAscii);
    std::int32_t close(void* handle);

private:
    std::vector<InstanceBridge> enumerate() const;
    const InstanceBridge* opened(void* handle) const;
    std::int32_t readId(void* handle, std::uint16_t* out, std::uint16_t InstanceBridge::*id);

    Source m_source;
    std::mutex m_mutex;
    std::vector<InstanceBridge> m_bridges;
    bool m_enumerated = false;
    std::set<const InstanceBridge*> m_open;
};
