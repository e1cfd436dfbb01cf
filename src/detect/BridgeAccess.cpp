/*
 * Loads the USB bridge library on demand, calls its entry points through typed function pointers,
 * and uses the answers to find the COM port the interface is on. All state lives in one
 * function-local ModuleState: the library handle and its loaded mark, the device count from
 * CountBridgeDevices, and the node without a COM name from the latest FindInterfacePort.
 * CountBridgeDevices must run before FindInterfacePort, which opens each counted bridge, reads its
 * identity, closes it and matches it against the system's USB device table.
 */
#include "detect/BridgeAccess.h"

#include "base/Error.h"
#include "platform/DynamicLibrary.h"
#include "platform/SystemInfo.h"
#include "platform/UsbLookup.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace BridgeAccess
{
namespace
{

#ifdef _WIN32
constexpr const char* kBridgeLibraryFile = "CP210xManufacturing_6x.dll";
#define TAVIMORO_BRIDGE_CALL __stdcall
#else
constexpr const char* kBridgeLibraryFile = "libtavimoro-cp210x.so";
#define TAVIMORO_BRIDGE_CALL
#endif

using GetNumDevicesFn = BridgeStatus(TAVIMORO_BRIDGE_CALL*)(std::uint32_t*);
using OpenFn = BridgeStatus(TAVIMORO_BRIDGE_CALL*)(std::uint32_t, BridgeHandle*);
using GetIdFn = BridgeStatus(TAVIMORO_BRIDGE_CALL*)(BridgeHandle, std::uint16_t*);
using GetSerialFn = BridgeStatus(TAVIMORO_BRIDGE_CALL*)(BridgeHandle, char*, std::uint8_t*, std::int32_t);
using CloseFn = BridgeStatus(TAVIMORO_BRIDGE_CALL*)(BridgeHandle);

constexpr BridgeStatus kNotLoaded = -1;

// The loaded mark, not the handle, decides whether the library is freed and whether a failed entry
// lookup throws; unload resets both.
struct ModuleState {
    std::string libraryName = kBridgeLibraryFile;
    platform::LibraryHandle libraryHandle = nullptr;
    bool libraryLoaded = false;
    std::uint32_t deviceCount = 0;
    BridgeHandle deviceHandle = nullptr;
    std::string interfaceNodeWithoutName;

    void unload()
    {
        if (libraryLoaded)
            platform::FreeDynamicLibrary(libraryHandle);
        libraryHandle = nullptr;
        libraryLoaded = false;
    }

    // Module finalisation at program end.
    ~ModuleState()
    {
        unload();
        libraryName.clear();
    }
};

ModuleState& state()
{
    // Built on first use and destroyed at program end, when the destructor's unload runs.
    static ModuleState module;
    return module;
}

template <typename Fn, typename... Args> BridgeStatus callEntry(const char* name, Args... args)
{
    // Resolving first may load the library; when the load or the lookup failed, the mark stays
    // false, the call is skipped and -1 is returned.
    void* entry = ResolveBridgeEntry(name);
    if (!state().libraryLoaded)
        return kNotLoaded;
    return reinterpret_cast<Fn>(entry)(args...);
}

std::string upperHex(std::uint16_t value)
{
    char text[8];
    // Gives at least two uppercase digits: 10 gives "0A" and 0x1234 gives "1234"; the buffer holds
    // four digits plus the terminator.
    std::snprintf(text, sizeof text, "%.2X", static_cast<unsigned>(value));
    return text;
}

std::string serialText(const SerialBuffer& serial)
{
    // Bounded by the buffer size, so a serial that fills all 64 bytes without a terminator still
    // stays inside the buffer.
    return std::string(serial.data(), strnlen(serial.data(), serial.size()));
}

} // namespace

const std::string& BridgeLibraryName()
{
    return state().libraryName;
}

void SetBridgeLibraryName(std::string fileName)
{
    state().libraryName = std::move(fileName);
}

bool BridgeLibraryLoaded()
{
    return state().libraryLoaded;
}

std::uint32_t BridgeDeviceCount()
{
    return state().deviceCount;
}

void* ResolveBridgeEntry(const char* name)
{
    auto& s = state();
    if (s.libraryLoaded) {
        if (void* entry = platform::DynamicLibraryEntry(s.libraryHandle, name))
            return entry;
        throw TavimoroError(std::string("Function ") + name + " not found!");
    }
    // While nothing is marked loaded, each call tries a fresh load, so a library that appears
    // later is still found.
    s.libraryHandle = platform::LoadDynamicLibrary(s.libraryName);
    if (!s.libraryHandle)
        return nullptr;
    void* entry = platform::DynamicLibraryEntry(s.libraryHandle, name);
    if (!entry) {
        // The next call loads it again, so this load is released instead of leaking a reference.
        platform::FreeDynamicLibrary(s.libraryHandle);
        s.libraryHandle = nullptr;
        return nullptr;
    }
    // The library is marked loaded only after an entry was found, so from then on a missing entry
    // point throws instead of failing silently.
    s.libraryLoaded = true;
    return entry;
}

BridgeStatus BridgeGetNumDevices(std::uint32_t* count)
{
    return callEntry<GetNumDevicesFn>("CP210x_GetNumDevices", count);
}

BridgeStatus BridgeOpen(std::uint32_t index, BridgeHandle* handle)
{
    return callEntry<OpenFn>("CP210x_Open", index, handle);
}

BridgeStatus BridgeGetDeviceVid(BridgeHandle handle, std::uint16_t* vid)
{
    return callEntry<GetIdFn>("CP210x_GetDeviceVid", handle, vid);
}

BridgeStatus BridgeGetDevicePid(BridgeHandle handle, std::uint16_t* pid)
{
    return callEntry<GetIdFn>("CP210x_GetDevicePid", handle, pid);
}

BridgeStatus BridgeGetDeviceSerialNumber(BridgeHandle handle, char* serial, std::uint8_t* length,
                                         bool toAscii)
{
    return callEntry<GetSerialFn>("CP210x_GetDeviceSerialNumber", handle, serial, length,
                                  static_cast<std::int32_t>(toAscii ? 1 : 0));
}

BridgeStatus BridgeClose(BridgeHandle handle)
{
    return callEntry<CloseFn>("CP210x_Close", handle);
}

bool CountBridgeDevices()
{
    // The count is written into the module state, which FindInterfacePort reads; when the library
    // is not loaded, the previous count stays.
    return BridgeGetNumDevices(&state().deviceCount) == 0;
}

int FindInterfacePort()
{
    const bool ntFamily = platform::IsNtPlatform();
    int result = -1;
    // Cleared first, so a node from an earlier detection is never reported for this one.
    state().interfaceNodeWithoutName.clear();
    const std::uint32_t count = state().deviceCount;
    // Read once per detection, when the first bridge needs it.
    std::optional<platform::UsbDeviceTable> usbDevices;
    for (std::uint32_t index = 0; index < count; ++index) {
        int yield = -1;
        // A bridge that cannot be opened keeps yield at -1 and adds nothing.
        if (BridgeOpen(index, &state().deviceHandle) == 0) {
            const BridgeHandle handle = state().deviceHandle;
            std::uint16_t vid = 0;
            std::uint16_t pid = 0;
            SerialBuffer serial{};
            std::uint8_t length = 0;
            bool readAll = false;
            try {
                // Short-circuits: the serial is read only after both ids were read.
                readAll = BridgeGetDeviceVid(handle, &vid) == 0 && BridgeGetDevicePid(handle, &pid) == 0 &&
                          BridgeGetDeviceSerialNumber(handle, serial.data(), &length, true) == 0;
            } catch (...) {
                // A lookup error thrown from ResolveBridgeEntry still closes the open bridge
                // before it reaches the caller.
                BridgeClose(handle);
                throw;
            }
            BridgeClose(handle);
            // The USB table is consulted only when all three reads succeeded and IsNtPlatform is
            // true; otherwise yield stays -1.
            if (readAll && ntFamily) {
                if (!usbDevices)
                    usbDevices = platform::UsbDeviceTable::Read();
                yield = LookUpBridgePort(vid, pid, serial, *usbDevices);
                // Only the first bridge that has the interface identity but no registered port
                // sets the node, and later ones cannot overwrite it.
                if (yield == -1 && state().interfaceNodeWithoutName.empty() && vid == kInterfaceVendorId &&
                    pid == kInterfaceProductId && serialText(serial) == kInterfaceSerial)
                    state().interfaceNodeWithoutName =
                        usbDevices->nodeWithoutComName(upperHex(vid), upperHex(pid), serialText(serial));
            }
        }
        // Keeps the first port found: with port 5 at index 0 and port 7 at index 1 the result is
        // 5, and the later bridges are still opened and closed.
        if (result == -1)
            result = yield;
    }
    return result;
}

const std::string& InterfaceNodeWithoutName()
{
    return state().interfaceNodeWithoutName;
}

int LookUpBridgePort(std::uint16_t vendorId, std::uint16_t productId, const SerialBuffer& serial)
{
    return LookUpBridgePort(vendorId, productId, serial, platform::UsbDeviceTable::Read());
}

int LookUpBridgePort(std::uint16_t vendorId, std::uint16_t productId, const SerialBuffer& serial,
                     const platform::UsbDeviceTable& usbDevices)
{
    const std::string vendor = upperHex(vendorId);
    const std::string product = upperHex(productId);
    const std::string serialName = serialText(serial);
    // The plain form is tried first, and the composite form only when the plain form gave nothing.
    std::string portName = usbDevices.portName(vendor, product, serialName, platform::UsbPortForm::Plain);
    if (portName.empty())
        portName = usbDevices.portName(vendor, product, serialName, platform::UsbPortForm::Composite);
    // The identity check comes after the lookup, so any bridge that is not the interface gives -1
    // even when it has a port.
    if (portName.empty() || vendorId != kInterfaceVendorId || productId != kInterfaceProductId ||
        serialName != kInterfaceSerial)
        return -1;
    return PortNumberFromName(portName);
}

int PortNumberFromName(std::string_view portName)
{
    if (portName.size() <= 3)
        return -1;
    const std::string_view rest = portName.substr(3);
    const char* first = rest.data();
    const char* last = rest.data() + rest.size();
    // One leading plus sign is skipped because from_chars rejects it: "COM+4" gives 4, and "COM+"
    // leaves nothing to parse and gives -1.
    if (*first == '+')
        ++first;
    int value = -1;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole rest must be digits: "COM1x" stops at the x and gives -1.
    if (first == last || ec != std::errc() || end != last)
        return -1;
    return value;
}

void UnloadBridgeLibrary()
{
    state().unload();
}

void FinalizeBridgeAccess()
{
    state().unload();
    // After this call, only SetBridgeLibraryName gives a later load a file name again.
    state().libraryName.clear();
}

} // namespace BridgeAccess
