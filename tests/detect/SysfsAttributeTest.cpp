/*
 * Checks platform::ReadSysfsAttribute against files written into a temporary SysfsTree. A table of
 * byte contents shows that only one trailing newline is dropped, that NUL and high bytes pass
 * through unchanged, and that output stops at kSysfsAttributeCap bytes. A second test checks that
 * a missing path, a folder, a FIFO and /dev/zero each give no value and return rather than block.
 */
#include "platform/SysfsAttribute.h"
#include "SysfsTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

struct AttributeCase {
    const char* label;
    std::string bytes;
    std::optional<std::string> expected;
};

void PrintTo(const AttributeCase& c, std::ostream* os)
{
    *os << c.label;
}

class SysfsAttributeBytes : public ::testing::TestWithParam<AttributeCase>
{
};

TEST_P(SysfsAttributeBytes, ReadsCappedAndTrimsOneNewline)
{
    SysfsTree tree;
    tree.writeFile("attr", GetParam().bytes);
    EXPECT_EQ(platform::ReadSysfsAttribute(tree.root() + "/attr"), GetParam().expected);
}

// 10000 bytes is more than the cap, so the overCap row expects exactly kSysfsAttributeCap 'x'
// bytes: the read is cut short rather than failing.
const std::string kLong(10000, 'x');

// Only the final newline goes, so "0001\n\n" keeps one newline and "0001\r\n" keeps the carriage
// return. The embedded-NUL row passes explicit lengths 6 and 5 so the std::string keeps the NUL,
// which a plain literal would end at.
INSTANTIATE_TEST_SUITE_P(
    Table, SysfsAttributeBytes,
    ::testing::Values(AttributeCase{"plain", "10c4\n", "10c4"}, AttributeCase{"noNewline", "10c4", "10c4"},
                      AttributeCase{"twoNewlines", "0001\n\n", "0001\n"},
                      AttributeCase{"carriageReturn", "0001\r\n", "0001\r"}, AttributeCase{"empty", "", ""},
                      AttributeCase{"embeddedNul",
                                    std::string("00\0"
                                                "01\n",
                                                6),
                                    std::string("00\0"
                                                "01",
                                                5)},
                      AttributeCase{"highBytes", "\xff\xfe\x80\n", "\xff\xfe\x80"},
                      AttributeCase{"overCap", kLong, std::string(platform::kSysfsAttributeCap, 'x')}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(SysfsAttribute, MissingFolderFifoAndDeviceGiveNoValueWithoutHanging)
{
    SysfsTree tree;
    EXPECT_EQ(platform::ReadSysfsAttribute(tree.root() + "/missing"), std::nullopt);
    EXPECT_EQ(platform::ReadSysfsAttribute(tree.root() + "/class"), std::nullopt);
    const std::string fifo = tree.scratch() + "/fifo";
    // With blocking opens, a FIFO with no writer makes the open wait, so this case only finishes
    // if the reader declines such files.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(platform::ReadSysfsAttribute(fifo), std::nullopt);
    // /dev/zero never reaches end of file; the expected nullopt shows devices are turned away
    // rather than read up to the cap.
    EXPECT_EQ(platform::ReadSysfsAttribute("/dev/zero"), std::nullopt);
}

} // namespace
