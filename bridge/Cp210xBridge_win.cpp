// The bridge library on Windows: answers the six entry points from the present USB device instances that
// SetupAPI lists; the port name is then found under the instance's Device Parameters (see UsbLookup_win).
#include "InstanceBridges.h"

#include "base/WideText.h"

#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>

#include <iterator>

// Exports each entry point under its unmangled C name; the __stdcall on each fixes its calling
// convention.
#define TAVIMORO_BRIDGE_EXPORT extern "C" __declspec(dllexport)

namespace
{

// Instance ids of present devices under the USB enumerator, of all setup classes, in UTF-8. Ids
// that cannot be read are skipped, and a failed query gives an empty list, which counts as no
// bridges.
std::vector<std::string> presentUsbInstances()
{
    std::vector<std::string> ids;
    HDEVINFO set = SetupDiGetClassDevsW(nullptr, L"USB", nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return ids;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        // Room for the longest instance id plus its terminator.
        wchar_t id[MAX_DEVICE_ID_LEN + 1];
        if (SetupDiGetDeviceInstanceIdW(set, &device, id, static_cast<DWORD>(std::size(id)), nullptr))
            ids.push_back(widetext::toUtf8(id));
    }
    SetupDiDestroyDeviceInfoList(set);
    return ids;
}

InstanceBridges& bridges()
{
    // Built on the first entry point called and then shared by all; a function-local static is
    // initialised once even with concurrent callers.
    static InstanceBridges instance(presentUsbInstances);
    return instance;
}

} // namespace

// Every entry point only forwards; null checks, locking and handle checks happen in
// InstanceBridges.
TAVIMORO_BRIDGE_EXPORT std::int32_t __stdcall CP210x_GetNumDevices(std::uint32_t* count)
{
    return bridges().getNumDevices(count);
}

TAVIMORO_BRIDGE_EXPORT std::int32_t __stdcall CP210x_Open(std::uint32_t index, void** handle)
{
    return bridges().open(index, handle);
}

TAVIMORO_BRIDGE_EXPORT std::int32_t __stdcall CP210x_GetDeviceVid(void* handle, std::uint16_t* vid)
{
    return bridges().getVid(handle, vid);
}

TAVIMORO_BRIDGE_EXPORT std::int32_t __stdcall CP210x_GetDevicePid(void* handle, std::uint16_t* pid)
{
    return bridges().getPid(handle, pid);
}

TAVIMORO_BRIDGE_EXPORT std::int32_t __stdcall CP210x_GetDeviceSerialNumber(void* handle, char* buffer,
                                                                           std::uint8_t* length,
                                                                           std::int32_t toAscii)
{
    return bridges().getSerialNumber(handle, buffer, length, toAscii);
}

TAVIMORO_BRIDGE_EXPORT std::int32_t __stdcall CP210x_Close(void* handle)
{
    return bridges().close(handle);
}
