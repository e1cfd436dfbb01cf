// The shipped bridge library, loaded by its bare file name as the program does, over simulated sysfs trees.
#include "DetectionTiming.h"
#include "SysfsTree.h"
#include "detect/BridgeAccess.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Each test starts with the bridge library unloaded and its bare name set before the tree is
// activated, and TearDown unloads it again, so no loaded library outlives a test.
class Cp210xBridge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BridgeAccess::UnloadBridgeLibrary();
        BridgeAccess::SetBridgeLibraryName("libtavimoro-cp210x.so");
        tree.activate();
    }
    void TearDown() override { BridgeAccess::UnloadBridgeLibrary(); }

    struct Read {
        std::uint16_t vid = 0;
        std::uint16_t pid = 0;
        std::string serial;
    };

    // Opens the bridge at index, reads vendor, product and serial through the handle, then closes
    // it, expecting 0 from every call.
    static Read readBridge(std::uint32_t index)
    {
        Read read;
        BridgeAccess::BridgeHandle handle = nullptr;
        EXPECT_EQ(BridgeAccess::BridgeOpen(index, &handle), 0);
        BridgeAccess::SerialBuffer serial;
        // Prefilling with '#' makes a serial written without a terminating NUL come back with '#'
        // characters and fail the comparison.
        serial.fill('#');
        std::uint8_t length = 0;
        EXPECT_EQ(BridgeAccess::BridgeGetDeviceVid(handle, &read.vid), 0);
        EXPECT_EQ(BridgeAccess::BridgeGetDevicePid(handle, &read.pid), 0);
        EXPECT_EQ(BridgeAccess::BridgeGetDeviceSerialNumber(handle, serial.data(), &length, true), 0);
        EXPECT_EQ(BridgeAccess::BridgeClose(handle), 0);
        // strnlen is bounded by the buffer size, so a serial filling all of it without a NUL is
        // taken whole, and the reported length must match.
        read.serial.assign(serial.data(), strnlen(serial.data(), serial.size()));
        EXPECT_EQ(length, read.serial.size());
        return read;
    }

    SysfsTree tree;
};

// A device given only a name and tty node takes the tree's defaults and counts as a bridge; across
// these tests the expected port is 33 plus the ttyUSB number.
TEST_F(Cp210xBridge, OneBridgeIsTheInterface)
{
    tree.addUsbDevice({.name = "1-2", .ttyNode = "ttyUSB0"});
    ASSERT_TRUE(BridgeAccess::CountBridgeDevices());
    EXPECT_EQ(BridgeAccess::BridgeDeviceCount(), 1u);
    EXPECT_EQ(BridgeAccess::FindInterfacePort(), 33);
}

TEST_F(Cp210xBridge, CountsOnlyCp210xDevicesInDeviceNameOrder)
{
    // The ea70 product still counts, while the FTDI vendor and the cdc_acm driver each exclude
    // their device, leaving three bridges.
    tree.addUsbDevice({.name = "1-2", .idProduct = "ea70", .serial = "A1", .ttyNode = "ttyUSB1"});
    tree.addUsbDevice({.name = "1-10", .serial = "0001", .ttyNode = "ttyUSB2"});
    tree.addUsbDevice(
        {.name = "1-3", .idVendor = "0403", .idProduct = "6001", .driver = "ftdi_sio", .ttyNode = "ttyUSB0"});
    tree.addUsbDevice({.name = "1-4", .driver = "cdc_acm", .ttyNode = "ttyACM0"});
    // A device with no tty node still counts, and its 70-character serial is longer than the
    // buffer.
    tree.addUsbDevice({.name = "2-1", .serial = std::string(70, 'S'), .ttyNode = ""});

    ASSERT_TRUE(BridgeAccess::CountBridgeDevices());
    ASSERT_EQ(BridgeAccess::BridgeDeviceCount(), 3u);
    // Plain string order puts 1-10 before 1-2 and 2-1, so index 0 is the device with default IDs
    // and serial 0001.
    const Read first = readBridge(0);
    EXPECT_EQ(first.vid, 0x10C4);
    EXPECT_EQ(first.pid, 0xEA60);
    EXPECT_EQ(first.serial, "0001");
    const Read second = readBridge(1);
    EXPECT_EQ(second.pid, 0xEA70);
    EXPECT_EQ(second.serial, "A1");
    // A serial longer than the buffer fills it and is cut there.
    EXPECT_EQ(readBridge(2).serial, std::string(64, 'S'));
    // The port follows the device whose serial is 0001, here 1-10 on ttyUSB2, giving 33 + 2 = 35.
    EXPECT_EQ(BridgeAccess::FindInterfacePort(), 35);
}

TEST_F(Cp210xBridge, RefusesBadIndexesAndHandles)
{
    tree.addUsbDevice({.name = "1-2", .ttyNode = "ttyUSB0"});
    ASSERT_TRUE(BridgeAccess::CountBridgeDevices());
    BridgeAccess::BridgeHandle handle = nullptr;
    EXPECT_NE(BridgeAccess::BridgeOpen(1, &handle), 0);
    int notAHandle = 0;
    std::uint16_t vid = 0;
    // An address never returned by BridgeOpen is refused both for reads and for closing.
    EXPECT_NE(BridgeAccess::BridgeGetDeviceVid(&notAHandle, &vid), 0);
    EXPECT_NE(BridgeAccess::BridgeClose(&notAHandle), 0);
    ASSERT_EQ(BridgeAccess::BridgeOpen(0, &handle), 0);
    EXPECT_EQ(BridgeAccess::BridgeClose(handle), 0);
    // A handle already closed is refused on a second close.
    EXPECT_NE(BridgeAccess::BridgeClose(handle), 0);
}

TEST_F(Cp210xBridge, UnpluggedBetweenCountAndOpenYieldsNoPort)
{
    tree.addUsbDevice({.name = "1-2", .ttyNode = "ttyUSB0"});
    ASSERT_TRUE(BridgeAccess::CountBridgeDevices());
    // The count is now stale, yet FindInterfacePort must still give -1 instead of a port.
    tree.removeUsbDevice("1-2", "ttyUSB0");
    EXPECT_EQ(BridgeAccess::FindInterfacePort(), -1);
}

TEST_F(Cp210xBridge, NoBridgeAttached)
{
    tree.addUsbDevice({.name = "1-3", .idVendor = "0403", .driver = "ftdi_sio", .ttyNode = "ttyUSB0"});
    // The count succeeds even when no device is a CP210x bridge, and the empty result then yields
    // -1.
    ASSERT_TRUE(BridgeAccess::CountBridgeDevices());
    EXPECT_EQ(BridgeAccess::BridgeDeviceCount(), 0u);
    EXPECT_EQ(BridgeAccess::FindInterfacePort(), -1);
}

// A detection as the window runs it, with 32 bridges and ports and the interface last.
TEST_F(Cp210xBridge, DetectionWithThirtyTwoBridgesStaysUnderTwentyMilliseconds)
{
    for (int i = 0; i < 32; ++i) {
        char serial[8];
        std::snprintf(serial, sizeof serial, "S%03d", i);
        // Only the last device gets serial 0001, so the interface is found on ttyUSB31, giving 33
        // + 31 = 64.
        tree.addUsbDevice({.name = "1-" + std::to_string(i + 1),
                           .serial = i == 31 ? "0001" : serial,
                           .ttyNode = "ttyUSB" + std::to_string(i)});
    }
    int port = 0;
    const DetectionTiming best = bestDetectionTiming(10, [&port] {
        // -2 marks a failed count, apart from -1 for no interface; unloading each round makes
        // every timed run load the library again.
        port = BridgeAccess::CountBridgeDevices() ? BridgeAccess::FindInterfacePort() : -2;
        BridgeAccess::UnloadBridgeLibrary();
    });
    EXPECT_EQ(port, 64);
    RecordProperty("detection_cpu_ms", std::to_string(best.cpuMs));
    RecordProperty("detection_wall_ms", std::to_string(best.wallMs));
    std::printf("detection with 32 bridges: %.2f ms CPU, %.2f ms wall\n", best.cpuMs, best.wallMs);
    // The CPU budget is enforced only when kDetectionBudgetApplies is set; the timings are
    // recorded either way.
    if (kDetectionBudgetApplies) {
        EXPECT_LT(best.cpuMs, kDetectionBudgetMs);
    }
}

// Detection reads the USB devices once, not once per bridge: with a thousand bridges it took 16 s.
TEST_F(Cp210xBridge, DetectionWithAThousandBridgesTakesLinearTime)
{
    constexpr int kBridges = 1000;
    for (int i = 0; i < kBridges; ++i) {
        char serial[8];
        std::snprintf(serial, sizeof serial, "S%03d", i);
        const bool last = i == kBridges - 1;
        // Only the last of the thousand has a tty node, ttyUSB5, so the expected port is 33 + 5 =
        // 38.
        tree.addUsbDevice({.name = "1-" + std::to_string(i + 1),
                           .serial = last ? "0001" : serial,
                           .ttyNode = last ? "ttyUSB5" : ""});
    }
    int port = 0;
    const DetectionTiming best = bestDetectionTiming(2, [&port] {
        port = BridgeAccess::CountBridgeDevices() ? BridgeAccess::FindInterfacePort() : -2;
        BridgeAccess::UnloadBridgeLibrary();
    });
    EXPECT_EQ(port, 38);
    RecordProperty("detection_cpu_ms", std::to_string(best.cpuMs));
    std::printf("detection with %d bridges: %.2f ms CPU, %.2f ms wall\n", kBridges, best.cpuMs, best.wallMs);
    if (kDetectionBudgetApplies) {
        EXPECT_LT(best.cpuMs, 50 * kDetectionBudgetMs);
    }
}

} // namespace
