/*
 * Pins down the small byte helpers and the two rounding rules. Words split into high and low bytes
 * with negatives taken modulo 65536, and 32-bit values split least significant byte first. Packed
 * BCD converts both ways, clamping values outside 0..99 and rejecting nibbles above 9. SetBit only
 * sets bits 0..7. Most cases are parameter tables, and case_names::PrintedCaseName names each row
 * using its PrintTo.
 */
#include "device/ByteRoutines.h"
#include "device/Rounding.h"

#include "../support/CaseNames.h"

#include <gtest/gtest.h>

namespace
{

struct WordCase {
    int value;
    std::uint8_t hi;
    std::uint8_t lo;
};

void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << c.value;
}

class WordSplit : public ::testing::TestWithParam<WordCase>
{
};

// -381 + 65536 = 65155 = 0xFE83, hence hi 0xFE and lo 0x83; -1 gives 0xFFFF and -32768 gives
// 0x8000.
TEST_P(WordSplit, NegativeValuesAreTakenModulo65536)
{
    EXPECT_EQ(bytes::HiByte(GetParam().value), GetParam().hi);
    EXPECT_EQ(bytes::LoByte(GetParam().value), GetParam().lo);
}

INSTANTIATE_TEST_SUITE_P(Table, WordSplit,
                         ::testing::Values(WordCase{-381, 0xFE, 0x83}, WordCase{6000, 0x17, 0x70},
                                           WordCase{0, 0, 0}, WordCase{2130, 0x08, 0x52},
                                           WordCase{-1, 0xFF, 0xFF}, WordCase{-32768, 0x80, 0x00},
                                           WordCase{65535, 0xFF, 0xFF}),
                         case_names::PrintedCaseName());

TEST(ByteRoutines, SplitLongIsLeastSignificantFirst)
{
    // 99999 = 0x0001869F, so the bytes come out 9F 86 01 00.
    EXPECT_EQ(bytes::SplitLong(99999), (std::array<std::uint8_t, 4>{0x9F, 0x86, 0x01, 0x00}));
    EXPECT_EQ(bytes::SplitLong(0x12345678), (std::array<std::uint8_t, 4>{0x78, 0x56, 0x34, 0x12}));
}

struct BcdCase {
    int value;
    std::uint8_t bcd;
};

void PrintTo(const BcdCase& c, std::ostream* os)
{
    *os << c.value;
}

class Bcd : public ::testing::TestWithParam<BcdCase>
{
};

// 45 becomes 0x45, with tens in the high nibble; 100 clamps to 0x99 and -1 clamps to 0x00.
TEST_P(Bcd, ReadsDecimalDigitsAsHexAndClampsOutside)
{
    EXPECT_EQ(bytes::ToBcd(GetParam().value), GetParam().bcd);
}

INSTANTIATE_TEST_SUITE_P(Table, Bcd,
                         ::testing::Values(BcdCase{0, 0x00}, BcdCase{9, 0x09}, BcdCase{45, 0x45},
                                           BcdCase{59, 0x59}, BcdCase{99, 0x99}, BcdCase{100, 0x99},
                                           BcdCase{-1, 0x00}),
                         case_names::PrintedCaseName());

TEST(ByteRoutines, BcdBackToDecimal)
{
    EXPECT_EQ(bytes::FromBcd(0x45), 45);
    EXPECT_EQ(bytes::FromBcd(0x99), 99);
    // 0x5A has a low nibble above 9 and 0xA0 a high nibble above 9, so neither is BCD and both
    // give nullopt.
    EXPECT_EQ(bytes::FromBcd(0x5A), std::nullopt);
    EXPECT_EQ(bytes::FromBcd(0xA0), std::nullopt);
}

TEST(ByteRoutines, BcdDigitsOrSameKeepsValuesWithLetters)
{
    // A byte with both nibbles 0..9 reads as decimal, so 0x30 gives 30. Any nibble above 9 returns
    // the plain byte, so 0x3A gives 58.
    EXPECT_EQ(bytes::BcdDigitsOrSame(0x30), 30);
    EXPECT_EQ(bytes::BcdDigitsOrSame(0x99), 99);
    EXPECT_EQ(bytes::BcdDigitsOrSame(0x00), 0);
    EXPECT_EQ(bytes::BcdDigitsOrSame(0x3A), 0x3A);
    EXPECT_EQ(bytes::BcdDigitsOrSame(0x0C), 0x0C);
    EXPECT_EQ(bytes::BcdDigitsOrSame(0xFF), 0xFF);
}

TEST(ByteRoutines, SetBitIgnoresBitsOutsideTheByte)
{
    std::uint8_t flags = 0;
    bytes::SetBit(flags, 2);
    bytes::SetBit(flags, 5);
    bytes::SetBit(flags, 8);
    bytes::SetBit(flags, -1);
    // Bits 2 and 5 give 0x04 | 0x20 = 0x24; bits 8 and -1 leave the byte as it was.
    EXPECT_EQ(flags, 0x24);
}

struct RoundCase {
    double value;
    double halfToEven;
    double halfAway;
};

void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.value;
}

class Rounding : public ::testing::TestWithParam<RoundCase>
{
};

// 2.5 gives 2 under half-to-even but 3 away from zero, and -2.5 mirrors it. 3.5 gives 4 under
// both, and values that are not halves, like 2.4 or 2.6, agree.
TEST_P(Rounding, HalvesGoToEvenOrAwayFromZero)
{
    EXPECT_EQ(rounding::HalfToEven(GetParam().value), GetParam().halfToEven);
    EXPECT_EQ(rounding::HalfAwayFromZero(GetParam().value), GetParam().halfAway);
}

INSTANTIATE_TEST_SUITE_P(Table, Rounding,
                         ::testing::Values(RoundCase{2.5, 2, 3}, RoundCase{3.5, 4, 4},
                                           RoundCase{-2.5, -2, -3}, RoundCase{-3.5, -4, -4},
                                           RoundCase{2.4, 2, 2}, RoundCase{2.6, 3, 3}, RoundCase{0.5, 0, 1},
                                           RoundCase{7, 7, 7}),
                         case_names::PrintedCaseName());

} // namespace
