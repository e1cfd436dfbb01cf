/*
 * Tests DecodeTransferFrame, which reads a TransferFrame back into DeviceSettings, a text
 * description and a list of faults, and checks the command byte and checksum. A fixed worked frame
 * is decoded in full, and frames built by SettingsEncoder must decode back to the same record.
 * Single bytes are overwritten to raise each fault message. Heart-rate pairs normalised by the
 * encoder must raise no fault, and broken BCD digits show as question marks in the description.
 */
#include "device/SettingsBlockDecoder.h"
#include "device/SettingsEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Fills from index 0 and leaves the remaining bytes zero; callers must pass no more values than a
// frame holds.
TransferFrame frameOf(std::initializer_list<int> bytes)
{
    TransferFrame frame{};
    std::size_t i = 0;
    for (const int b : bytes)
        frame[i++] = static_cast<std::uint8_t>(b);
    return frame;
}

// The base frame that each fault case and the checksum test alter in a single byte.
const TransferFrame kSecondFrame =
    frameOf({0x0C, 0x39, 0x30, 0x00, 0x00, 0x00, 0x00, 0x30, 0x08, 0x00, 0x08, 0x50, 0x00, 0x9C, 0xFF,
             0x96, 0x82, 0x59, 0x23, 0x28, 0x0B, 0x13, 0x01, 0x19, 0x00, 0x30, 0x01, 0x04, 0x00, 0xC9});

TEST(SettingsBlockDecoder, DecodesAndDescribesAWorkedFrame)
{
    const DecodedTransferFrame decoded = DecodeTransferFrame(kSecondFrame);
    EXPECT_TRUE(decoded.valid());
    const DeviceSettings& s = decoded.block.settings;
    EXPECT_EQ(s.Odo1, 12345);
    EXPECT_EQ(s.HomeAlt, -100);
    EXPECT_EQ(s.ClockDate, (CalendarDate{2013, 11, 28}));
    EXPECT_EQ(s.ClockTime, (ClockTimeOfDay{23, 59, 0}));
    EXPECT_EQ(s.LapTime, (ClockTimeOfDay{1, 30, 0}));
    EXPECT_EQ(decoded.block.description,
              "odo1=12345 odo2=0 wheel1=2096 wheel2=2048 weight=80 homealt=-100 hr=150/130 "
              "clock=2013-11-28 23:59 lap=auto-distance lapdist=2.5 laptime=1:30 speed=miles format=12h");
}

TEST(SettingsBlockDecoder, ReadsBackWhatTheEncoderBuilt)
{
    // Fields sit at their range bounds, so the round trip covers the extremes and not just the
    // defaults.
    DeviceSettings settings;
    settings.Odo1 = 99999, settings.Odo2 = 1, settings.WheelSize1 = 3999, settings.Weight = 485;
    settings.HomeAlt = -381, settings.HRUpper = 240, settings.HRLower = 30;
    settings.ClockTime = {0, 0, 0}, settings.ClockDate = {2099, 12, 31};
    settings.LapMode = kLapAutoTime, settings.LapDist = 99.9, settings.LapTime = {9, 59, 0};
    SettingsEncoder encoder;
    encoder.BuildSettingsData(settings);
    const DecodedTransferFrame decoded = DecodeTransferFrame(encoder.AssembleTransferFrame());
    EXPECT_TRUE(decoded.valid());
    DeviceSettings expected = settings;
    // PCTime is reset to its default in the expected record, so the round trip does not require
    // the frame to carry it.
    expected.PCTime = DeviceSettings{}.PCTime;
    EXPECT_EQ(decoded.block.settings, expected);
}

struct FaultCase {
    const char* name;
    int offset;
    int byte;
    const char* fault;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class BlockFaults : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(BlockFaults, NamesWhatTheToolWouldNeverSend)
{
    TransferFrame frame = kSecondFrame;
    // Offsets count from the settings block, which starts one byte into the frame after the
    // command byte at index 0; offset 16 writes frame[17].
    frame[static_cast<std::size_t>(GetParam().offset) + 1] = static_cast<std::uint8_t>(GetParam().byte);
    const DecodedSettingsBlock decoded = DecodeTransferFrame(frame).block;
    ASSERT_EQ(decoded.faults.size(), 1u);
    EXPECT_EQ(decoded.faults[0], GetParam().fault);
}

// Each row puts one value outside its range, or one non-BCD digit, into the frame. The fault names
// the value as read: hex for BCD and flag bytes, decimal otherwise.
INSTANTIATE_TEST_SUITE_P(Table, BlockFaults,
                         ::testing::Values(FaultCase{"minute no BCD", 16, 0x5A, "minute 0x5A is no BCD"},
                                           FaultCase{"minute 60", 16, 0x60, "minute 60 is outside 0..59"},
                                           FaultCase{"hour 24", 17, 0x24, "hour 24 is outside 0..23"},
                                           FaultCase{"day 0", 18, 0x00, "day 0 is outside 1..31"},
                                           FaultCase{"month 13", 19, 13, "month 13 is outside 1..12"},
                                           FaultCase{"year no BCD", 20, 0xA0, "year 0xA0 is no BCD"},
                                           FaultCase{"lap mode 3", 21, 3, "lap mode 3 is outside 0..2"},
                                           FaultCase{"lap hours 10", 25, 10, "lap hours 10 is outside 0..9"},
                                           FaultCase{"flags", 26, 0x05, "flags 0x05 hold unknown bits"},
                                           FaultCase{"reserved", 27, 0x01, "reserved byte is 0x01"},
                                           FaultCase{"lower limit below 30", 15, 29,
                                                     "lower heart-rate limit 29 is outside 30..255"}));

struct HeartRateCase {
    const char* name;
    double upper, lower;   // as the user entered them
    const char* described; // as normalisation sends them
};

void PrintTo(const HeartRateCase& c, std::ostream* os)
{
    *os << c.name;
}

class NormalisedHeartRates : public ::testing::TestWithParam<HeartRateCase>
{
};

// The encoder normalises the pair before sending it. A lower limit below 30 becomes 30, an upper
// limit below the entered lower is raised to it, and an upper left below the raised 30 stays as
// entered, as with 25/30 and 0/30.
TEST_P(NormalisedHeartRates, AreNoFault)
{
    DeviceSettings settings;
    settings.HRUpper = GetParam().upper, settings.HRLower = GetParam().lower;
    SettingsEncoder encoder;
    encoder.BuildSettingsData(settings);
    const DecodedTransferFrame decoded = DecodeTransferFrame(encoder.AssembleTransferFrame());
    EXPECT_TRUE(decoded.valid()) << decoded.block.faults.front();
    EXPECT_NE(decoded.block.description.find(GetParam().described), std::string::npos)
        << decoded.block.description;
}

INSTANTIATE_TEST_SUITE_P(Table, NormalisedHeartRates,
                         ::testing::Values(HeartRateCase{"upper below the raised lower", 25, 20, "hr=25/30"},
                                           HeartRateCase{"both zero", 0, 0, "hr=0/30"},
                                           HeartRateCase{"upper raised to lower", 100, 140, "hr=140/140"}),
                         [](const auto& c) {
                             std::string name = c.param.name;
                             // gtest test names allow only letters, digits and underscores, so the
                             // spaces in each row name become underscores.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(SettingsBlockDecoder, ChecksCommandAndChecksum)
{
    TransferFrame frame = kSecondFrame;
    // Only the final byte, index 29, changes, so the data stays intact and only the checksum check
    // is exercised.
    frame[29] = 0xC8;
    EXPECT_FALSE(DecodeTransferFrame(frame).checksumOk);
    frame = kSecondFrame;
    // Index 0 holds the command; a wrong command alone is enough to make the whole frame invalid.
    frame[0] = 0x0D;
    const DecodedTransferFrame decoded = DecodeTransferFrame(frame);
    EXPECT_FALSE(decoded.commandOk);
    EXPECT_FALSE(decoded.valid());
}

TEST(SettingsBlockDecoder, DescribesBadDigitsWithoutGuessing)
{
    TransferFrame frame = kSecondFrame;
    frame[17] = 0x5A;
    frame[21] = 0xAA;
    EXPECT_NE(DecodeTransferFrame(frame).block.description.find("clock=20?\?-11-28 23:?\?"),
              std::string::npos);
}

} // namespace
