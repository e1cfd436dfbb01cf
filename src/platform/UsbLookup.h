#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The COM port name that the system assigned to a USB device, found by vendor id, product id and serial.
namespace platform
{

// Where the port of a USB device is registered: as the device itself, or as the first function of a
// composite device. On Linux the plain form is a usb-serial port (<dev>:1.0/ttyUSBn) and the composite
// form an ACM port (<dev>:1.0/tty/ttyACMn), each below interface 0 of the device.
enum class UsbPortForm { Plain, Composite };

// The port name ("COM33"), or empty when no such device or no port of that form is there.
// vendorHex and productHex are hexadecimal texts ("10C4"), compared without regard to case;
// serial is compared exactly.
std::string LookUpUsbPortName(const std::string& vendorHex, const std::string& productHex,
                              const std::string& serial, UsbPortForm form);

// The USB devices present when it was read, for many lookups in a row: one detection asks for every bridge,
// and reading all devices again for each of them made detection quadratic in the number of devices.
class UsbDeviceTable
{
public:
    static UsbDeviceTable Read();
    // As LookUpUsbPortName, among the devices read.
    std::string portName(const std::string& vendorHex, const std::string& productHex,
                         const std::string& serial, UsbPortForm form) const;

    // The serial node of such a device that has no COM name ("ttyUSB40"), in either form; empty when there
    // is none (or, on Windows, where every port has its name).
    std::string nodeWithoutComName(const std::string& vendorHex, const std::string& productHex,
                                   const std::string& serial) const;

    struct Devices;

private:
    // The first non-empty answer of find for interface 0 of the devices with these ids and serial, in order.
    std::string firstFound(const std::string& vendorHex, const std::string& productHex,
                           const std::string& serial,
                           const std::function<std::string(const std::filesystem::path&)>& find) const;

    std::shared_ptr<const Devices> m_devices;
};

} // namespace platform
