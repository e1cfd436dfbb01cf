/*
 * Checks how single device instance ID strings are parsed into a bridge description, and how
 * InstanceBridges answers a handle-based API over a list of present instance IDs. The
 * parameterized cases pass one ID to BridgeFromInstanceId and compare the vendor, product and
 * serial against the row. The fixture supplies the present list through a lambda that reads its
 * own member on each call, so a test can change the devices between API calls. Handles come from
 * open by an index among the recognised bridges and stay usable until close.
 */
#include "InstanceBridges.h"

#include "BridgeCommon.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// One parse case; when bridge is false the other fields are never read, because the test returns
// right after comparing has_value.
struct InstanceCase {
    const char* id;
    bool bridge;
    std::uint16_t pid;
    const char* serial; // nullptr: none reported
};

class InstanceIdTest : public testing::TestWithParam<InstanceCase>
{
};

TEST_P(InstanceIdTest, NamesABridgeOrNot)
{
    const InstanceCase& c = GetParam();
    const auto bridge = BridgeFromInstanceId(c.id);
    // ASSERT rather than EXPECT, so a mismatch stops the test before an empty optional is
    // dereferenced; the ID is streamed so a failing row names its input.
    ASSERT_EQ(bridge.has_value(), c.bridge) << c.id;
    if (!bridge)
        return;
    EXPECT_EQ(bridge->vid, 0x10C4);
    EXPECT_EQ(bridge->pid, c.pid);
    // A null serial in the row means none expected; presence is compared first so the dereference
    // below runs only when the row has a serial.
    EXPECT_EQ(bridge->serial.has_value(), c.serial != nullptr);
    if (c.serial) {
        EXPECT_EQ(*bridge->serial, c.serial);
    }
}

// Rows cover upper and lower case, a plain serial, a last segment holding ampersands, a composite
// function, another vendor, a non-USB enumerator, a three-digit and a non-hex product, an empty
// and an extra trailing segment, a hub and the empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceIdTest,
    testing::Values(InstanceCase{R"(USB\VID_10C4&PID_EA60\0001)", true, 0xEA60, "0001"},
                    InstanceCase{R"(usb\vid_10c4&pid_ea61\Ab-9)", true, 0xEA61, "Ab-9"},
                    // Named by Windows: the device reports no serial number.
                    InstanceCase{R"(USB\VID_10C4&PID_EA60\5&2A3B4C5D&0&2)", true, 0xEA60, nullptr},
                    // The function of a composite device is not the device.
                    InstanceCase{R"(USB\VID_10C4&PID_EA60&MI_00\6&1&0&0000)", false, 0, nullptr},
                    InstanceCase{R"(USB\VID_0403&PID_6001\A1)", false, 0, nullptr},
                    InstanceCase{R"(HID\VID_10C4&PID_EA60\0001)", false, 0, nullptr},
                    InstanceCase{R"(USB\VID_10C4&PID_EA6\0001)", false, 0, nullptr},
                    InstanceCase{R"(USB\VID_10C4&PID_EA6G\0001)", false, 0, nullptr},
                    InstanceCase{R"(USB\VID_10C4&PID_EA60\)", false, 0, nullptr},
                    InstanceCase{R"(USB\VID_10C4&PID_EA60\0001\x)", false, 0, nullptr},
                    InstanceCase{R"(USB\ROOT_HUB30\4&1&0)", false, 0, nullptr},
                    InstanceCase{"", false, 0, nullptr}));

// The facilities as a test sets them: the present device instances, changed at will.
class InstanceBridgesTest : public testing::Test
{
protected:
    // Returned by value on every call of the lambda below, so assigning to present between calls
    // changes what bridges sees.
    std::vector<std::string> present;
    InstanceBridges bridges{[this] { return present; }};

    // A failed open records a non-fatal failure and the test goes on with whatever handle open
    // left, possibly null.
    void* openIndex(std::uint32_t index)
    {
        void* handle = nullptr;
        EXPECT_EQ(bridges.open(index, &handle), kSuccess);
        return handle;
    }
};

TEST_F(InstanceBridgesTest, CountsBridgesInInstanceOrderAndAnswersPerHandle)
{
    present = {R"(USB\VID_10C4&PID_EA61\0002)", R"(USB\ROOT_HUB30\4&1&0)", R"(USB\VID_10C4&PID_EA60\0001)",
               R"(USB\VID_0403&PID_6001\A1)"};
    // Starts at 9, so the check below proves getNumDevices wrote the count.
    std::uint32_t count = 9;
    ASSERT_EQ(bridges.getNumDevices(&count), kSuccess);
    // Two of the four IDs are bridges; the hub and the other-vendor ID are skipped.
    EXPECT_EQ(count, 2u);
    // Index 0 is the EA60 bridge although the EA61 one is listed first, matching the order of the
    // ID strings rather than the order of present.
    void* first = openIndex(0);
    std::uint16_t vid = 0, pid = 0;
    EXPECT_EQ(bridges.getVid(first, &vid), kSuccess);
    EXPECT_EQ(bridges.getPid(first, &pid), kSuccess);
    EXPECT_EQ(vid, 0x10C4);
    EXPECT_EQ(pid, 0xEA60);
    char serial[64];
    std::uint8_t length = 0;
    // With 1 as the last argument the serial comes back as narrow text: length 4 and a terminated
    // string.
    ASSERT_EQ(bridges.getSerialNumber(first, serial, &length, 1), kSuccess);
    EXPECT_EQ(length, 4);
    EXPECT_STREQ(serial, "0001");
    // With 0 the same serial comes back two bytes per character, each digit followed by a zero
    // byte, so the length doubles to 8.
    ASSERT_EQ(bridges.getSerialNumber(first, serial, &length, 0), kSuccess);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(std::memcmp(serial,
                          "0\0"
                          "0\0"
                          "0\0"
                          "1\0",
                          8),
              0);
    // A second close of the same handle fails, and the getters refuse the closed handle as well.
    EXPECT_EQ(bridges.close(first), kSuccess);
    EXPECT_EQ(bridges.close(first), kInvalidHandle);
    EXPECT_EQ(bridges.getVid(first, &vid), kInvalidHandle);
}

TEST_F(InstanceBridgesTest, RefusesIndexesBeyondTheCountAndDevicesUnpluggedSinceIt)
{
    present = {R"(USB\VID_10C4&PID_EA60\0001)"};
    std::uint32_t count = 0;
    ASSERT_EQ(bridges.getNumDevices(&count), kSuccess);
    void* handle = nullptr;
    // The count was 1, so index 1 is past it.
    EXPECT_EQ(bridges.open(1, &handle), kDeviceNotFound);
    // Clearing present after counting shows that open looks at the present devices again; the
    // failed open leaves handle null.
    present.clear();
    EXPECT_EQ(bridges.open(0, &handle), kDeviceNotFound);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(InstanceBridgesTest, ABridgeWithoutSerialFailsTheSerialReadOnly)
{
    // A last segment with ampersands counts as no serial reported, as in the parse cases.
    present = {R"(USB\VID_10C4&PID_EA60\5&2A3B4C5D&0&2)"};
    void* handle = openIndex(0);
    std::uint16_t pid = 0;
    EXPECT_EQ(bridges.getPid(handle, &pid), kSuccess);
    char serial[64];
    std::uint8_t length = 0;
    // Only the serial read fails; the pid read above succeeded and close still succeeds below.
    EXPECT_EQ(bridges.getSerialNumber(handle, serial, &length, 1), kReadFailed);
    EXPECT_EQ(bridges.close(handle), kSuccess);
}

TEST_F(InstanceBridgesTest, NullArgumentsAndForeignHandlesAreRefused)
{
    std::uint32_t count = 0;
    // Null output pointers give kInvalidParameter; a pointer open never returned gives
    // kInvalidHandle.
    EXPECT_EQ(bridges.getNumDevices(nullptr), kInvalidParameter);
    EXPECT_EQ(bridges.open(0, nullptr), kInvalidParameter);
    int foreign = 0;
    std::uint16_t id = 0;
    EXPECT_EQ(bridges.getVid(&foreign, &id), kInvalidHandle);
    // The parameter check wins over the handle check: a foreign handle with a null output still
    // reports kInvalidParameter.
    EXPECT_EQ(bridges.getVid(&foreign, nullptr), kInvalidParameter);
    EXPECT_EQ(bridges.close(nullptr), kInvalidHandle);
    // present was never set in this test, so no bridge is counted.
    EXPECT_EQ(bridges.getNumDevices(&count), kSuccess);
    EXPECT_EQ(count, 0u);
}

} // namespace
