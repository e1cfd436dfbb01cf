/*
 * Tests the device simulator end to end: each test spawns it on a fresh temporary folder and opens
 * the serial node it creates in that folder's dev tree. The test then sends the 30-byte frame or a
 * variant and checks the bytes that come back, their timing and the lines the simulator logs. The
 * fixture makes and removes the folder, and start prepends the folder and pacing options and reads
 * the two lines naming the sys and dev roots. Line is the tool's end of the port. Further tests
 * cover the sys tree the simulator builds, two simulators sharing one folder and the exit codes
 * for bad command lines.
 */
#include "DevsimProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

namespace
{

// Defaults with the clock at 2013-05-17 09:07.
const Bytes kFrame = {0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x52, 0x08, 0x00,
                      0x08, 0x50, 0x00, 0x00, 0x00, 0x96, 0x82, 0x07, 0x09, 0x17,
                      0x05, 0x13, 0x00, 0x14, 0x00, 0x00, 0x02, 0x20, 0x00, 0x4B};

// Returns only the first line, without its newline; a missing file gives an empty string.
std::string readText(const fs::path& file)
{
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

// The tool's side of the line: the node under the simulated dev root, raw and non-blocking.
class Line
{
public:
    // Non-blocking, so neither the open nor a read waits; raw mode, so bytes pass the terminal
    // layer unchanged.
    explicit Line(const fs::path& node) : m_fd(::open(node.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        termios raw{};
        if (m_fd >= 0 && ::tcgetattr(m_fd, &raw) == 0) {
            cfmakeraw(&raw);
            ::tcsetattr(m_fd, TCSANOW, &raw);
        }
    }
    ~Line()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }

    void send(const Bytes& bytes)
    {
        // A short or failed write fails the test at once.
        ASSERT_EQ(::write(m_fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // Everything received within window.
    Bytes receive(std::chrono::milliseconds window)
    {
        Bytes bytes;
        const auto deadline = std::chrono::steady_clock::now() + window;
        // Keeps polling until the window closes even after bytes arrive, so extra bytes sent later
        // within the window are collected too.
        for (auto now = std::chrono::steady_clock::now(); now < deadline;
             now = std::chrono::steady_clock::now()) {
            pollfd fd{m_fd, POLLIN, 0};
            // Rounding up keeps a remaining fraction of a millisecond from turning into a zero
            // poll timeout.
            if (::poll(&fd, 1, int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count())) <=
                0)
                continue;
            std::uint8_t chunk[64];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n > 0)
                bytes.insert(bytes.end(), chunk, chunk + n);
        }
        return bytes;
    }

    // The first bytes to arrive and how long they took; nothing when none arrive within timeout.
    std::pair<Bytes, std::chrono::milliseconds> firstReply(std::chrono::milliseconds timeout)
    {
        const auto start = std::chrono::steady_clock::now();
        pollfd fd{m_fd, POLLIN, 0};
        // took is measured when poll reports data, before the read; only one read of up to 64
        // bytes follows.
        if (::poll(&fd, 1, int(timeout.count())) <= 0)
            return {};
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::uint8_t chunk[64];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        return {n > 0 ? Bytes(chunk, chunk + n) : Bytes(), took};
    }

private:
    int m_fd;
};

class DevsimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the buffer then holds the created folder's name.
        char pattern[] = "/tmp/devsim-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    enum class Pace { Instant, Paced };

    // Starts a simulator on the shared folder and checks the two lines that tell where it is. An instant
    // line answers at once, for tests about what is answered rather than when.
    std::unique_ptr<DevsimProcess> start(std::vector<std::string> arguments, Pace pace = Pace::Instant)
    {
        if (pace == Pace::Instant)
            arguments.insert(arguments.begin(), {"--no-pacing", "--latency", "0"});
        arguments.insert(arguments.begin(), {"--tree", m_dir.string()});
        auto process = std::make_unique<DevsimProcess>(arguments);
        // These two lines must come first and in this order; reading them also makes the test wait
        // until the simulator has printed its roots.
        EXPECT_EQ(process->readLine(), "TAVIMORO_SYSFS_ROOT=" + (m_dir / "sys").string());
        EXPECT_EQ(process->readLine(), "TAVIMORO_DEV_ROOT=" + (m_dir / "dev").string());
        return process;
    }

    fs::path sys(const std::string& relative) const { return m_dir / "sys" / relative; }

    fs::path m_dir;
};

TEST_F(DevsimTest, AnswersAWellFormedFrameWithin100ms)
{
    // Instant pacing, so the 100 ms bound measures the answer itself and not the line.
    auto simulator = start({});
    Line line(m_dir / "dev/ttyUSB0");
    ASSERT_TRUE(line.isOpen());
    line.send(kFrame);
    const auto [reply, took] = line.firstReply(1000ms);
    EXPECT_EQ(reply, Bytes{0x8C});
    EXPECT_LT(took, 100ms);
    // The log shows the settings the frame carries.
    EXPECT_TRUE(simulator->waitForLine("frame 1: odo1=0 odo2=0 wheel1=2130"));
    // Both log lines are searched in order, so the answer's line must come after the frame's.
    EXPECT_TRUE(simulator->waitForLine("answered 8C"));
    EXPECT_EQ(simulator->stop(), 0);
}

struct PaceCase {
    const char* name;
    std::vector<std::string> arguments;
    std::chrono::milliseconds earliest, latest; // when the answer reaches the tool after the frame's write

    friend void PrintTo(const PaceCase& pace, std::ostream* out) { *out << pace.name; }
};

class DevsimPaceTest : public DevsimTest, public ::testing::WithParamInterface<PaceCase>
{
};

// 600 baud 8N1: 30 bytes take 500 ms to reach the device, its answer 1/60 s to come back.
TEST_P(DevsimPaceTest, AnswersAtThePaceOfTheLine)
{
    // A paced start; each row adds its own options. With latency 0 the answer must take 510..800
    // ms, roughly the 500 ms transfer plus the answer's return. With pacing off and latency 300 it
    // must take 295..500 ms.
    auto simulator = start(GetParam().arguments, Pace::Paced);
    Line line(m_dir / "dev/ttyUSB0");
    line.send(kFrame);
    const auto [reply, took] = line.firstReply(3000ms);
    EXPECT_EQ(reply, Bytes{0x8C});
    EXPECT_GE(took, GetParam().earliest);
    EXPECT_LT(took, GetParam().latest);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DevsimPaceTest,
    ::testing::Values(PaceCase{"pacedDefaultLatency", {}, 1010ms, 1300ms},
                      PaceCase{"pacedNoLatency", {"--latency", "0"}, 510ms, 800ms},
                      PaceCase{"instantWithLatency", {"--no-pacing", "--latency", "300"}, 295ms, 500ms},
                      PaceCase{"instant", {"--no-pacing", "--latency", "0"}, 0ms, 150ms}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Byte by byte at the line's pace, nothing reaches the device early: half a frame in 250 ms.
TEST_F(DevsimTest, BytesReachTheDeviceAtTheLinesPace)
{
    auto simulator = start({"--latency", "0"}, Pace::Paced);
    Line line(m_dir / "dev/ttyUSB0");
    line.send(kFrame);
    // Not complete before 500 ms: no answer yet at 450 ms.
    EXPECT_TRUE(line.receive(450ms).empty());
    // The answer then arrives within the next 300 ms, that is between 450 and 750 ms after the
    // write.
    EXPECT_EQ(line.receive(300ms), Bytes{0x8C});
}

struct HeartRateFrame {
    const char* name;
    std::uint8_t upper, lower;

    friend void PrintTo(const HeartRateFrame& frame, std::ostream* out) { *out << frame.name; }
};

class DevsimFaultTest : public DevsimTest, public ::testing::WithParamInterface<HeartRateFrame>
{
};

// Normalisation takes the upper limit before it raises the lower one to 30: such frames are valid.
TEST_P(DevsimFaultTest, LogsNoFaultForAFrameTheToolSends)
{
    auto simulator = start({});
    Bytes frame = kFrame;
    // Bytes 15 and 16 receive the row's upper and lower limits.
    frame[15] = GetParam().upper;
    frame[16] = GetParam().lower;
    // The last byte is recomputed as the wrapping 8-bit sum of every byte before it.
    frame.back() = 0;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i)
        frame.back() = std::uint8_t(frame.back() + frame[i]);
    Line line(m_dir / "dev/ttyUSB0");
    line.send(frame);
    EXPECT_EQ(line.receive(300ms), Bytes{0x8C});
    std::string logged;
    // The first line may take the default 3 s; after that, 300 ms of silence ends the collection
    // of the log.
    for (std::string next = simulator->readLine(); !next.empty(); next = simulator->readLine(300ms))
        logged += next + "\n";
    EXPECT_NE(logged.find("frame 1: "), std::string::npos) << logged;
    EXPECT_EQ(logged.find("fault"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(HeartRates, DevsimFaultTest,
                         ::testing::Values(HeartRateFrame{"upper25lower30", 25, 30},
                                           HeartRateFrame{"upper0lower30", 0, 30}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DevsimTest, LogsAFaultForAFrameThatBreaksTheFormat)
{
    auto simulator = start({});
    Bytes frame = kFrame;
    frame[17] = 0x60; // minute 60
    // Adds the difference between the new byte 17 and its old 0x07 to the checksum, so the sum
    // still matches and only the minute check fails.
    frame.back() = std::uint8_t(frame.back() + 0x60 - 0x07);
    Line line(m_dir / "dev/ttyUSB0");
    line.send(frame);
    EXPECT_TRUE(simulator->waitForLine("fault: minute 60 is outside 0..59"));
}

TEST_F(DevsimTest, AFrameWithAWrongChecksumGetsNoAnswer)
{
    auto simulator = start({});
    Line line(m_dir / "dev/ttyUSB0");
    Bytes frame = kFrame;
    // Flipping the low bit leaves 0x4A where 0x4B is expected, as the log line states.
    frame.back() ^= 0x01;
    line.send(frame);
    EXPECT_TRUE(line.receive(300ms).empty());
    EXPECT_TRUE(simulator->waitForLine("bad checksum 0x4A, expected 0x4B: no answer"));
}

TEST_F(DevsimTest, FindsFramesAcrossWritesAndAfterStrayBytes)
{
    auto simulator = start({});
    Line line(m_dir / "dev/ttyUSB0");
    // Two stray bytes come before the frame, which is split into writes of 10 and 20 bytes; one
    // answer and a log of 2 dropped bytes are expected.
    line.send({0x55, 0x00});
    line.send(Bytes(kFrame.begin(), kFrame.begin() + 10));
    line.send(Bytes(kFrame.begin() + 10, kFrame.end()));
    EXPECT_EQ(line.receive(300ms), Bytes{0x8C});
    EXPECT_TRUE(simulator->waitForLine("dropped 2 byte(s)"));
}

TEST_F(DevsimTest, DropsAnIncompleteFrameAfterAPause)
{
    auto simulator = start({});
    Line line(m_dir / "dev/ttyUSB0");
    line.send(Bytes(kFrame.begin(), kFrame.begin() + 12));
    // Waiting for this log line is the pause that makes the 12 bytes count as incomplete.
    EXPECT_TRUE(simulator->waitForLine("incomplete frame of 12 byte(s): no answer"));
    // The rest, arriving late, is no frame either; a whole frame afterwards is answered.
    line.send(Bytes(kFrame.begin() + 12, kFrame.end()));
    line.send(kFrame);
    // The late 18 bytes plus a whole frame must give exactly one answer within 400 ms.
    EXPECT_EQ(line.receive(400ms), Bytes{0x8C});
}

struct ReplyCase {
    const char* mode;
    Bytes expected;
    std::chrono::milliseconds window; // how long to collect the answer
    Bytes expectedEarly;              // what has arrived after 300 ms

    friend void PrintTo(const ReplyCase& reply, std::ostream* out) { *out << reply.mode; }
};

class DevsimReplyTest : public DevsimTest, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(DevsimReplyTest, AnswersAsTheModeSays)
{
    auto simulator = start({"--reply", GetParam().mode});
    Line line(m_dir / "dev/ttyUSB0");
    line.send(kFrame);
    // The first 300 ms are checked alone, then the rest up to the window is appended and the whole
    // compared. In the late mode nothing arrives early and one 0x8C arrives within 2000 ms.
    Bytes early = line.receive(300ms);
    EXPECT_EQ(early, GetParam().expectedEarly);
    const Bytes rest = line.receive(GetParam().window - 300ms);
    early.insert(early.end(), rest.begin(), rest.end());
    EXPECT_EQ(early, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, DevsimReplyTest,
                         ::testing::Values(ReplyCase{"ack", {0x8C}, 500ms, {0x8C}},
                                           ReplyCase{"wrong", {0x00, 0x8C}, 500ms, {0x00, 0x8C}},
                                           ReplyCase{"twice", {0x8C, 0x8C}, 500ms, {0x8C, 0x8C}},
                                           ReplyCase{"silent", {}, 1000ms, {}},
                                           ReplyCase{"late", {0x8C}, 2000ms, {}}),
                         [](const auto& testCase) { return std::string(testCase.param.mode); });

TEST_F(DevsimTest, BuildsTheKernelLayoutOfTheUsbInterface)
{
    // The --serial value must show up in the device's serial file.
    auto simulator = start({"--serial", "0002"});
    const fs::path device = sys("devices/pci0000:00/0000:00:14.0/usb1/1-2");
    EXPECT_EQ(readText(device / "idVendor"), "10c4");
    EXPECT_EQ(readText(device / "idProduct"), "ea60");
    EXPECT_EQ(readText(device / "serial"), "0002");
    EXPECT_FALSE(readText(device / "product").empty());
    EXPECT_FALSE(readText(device / "manufacturer").empty());

    // The bus and class entries are links that resolve into the device folder.
    EXPECT_EQ(fs::canonical(sys("bus/usb/devices/1-2")), fs::canonical(device));
    EXPECT_EQ(fs::canonical(sys("bus/usb/devices/1-2:1.0")), fs::canonical(device / "1-2:1.0"));
    EXPECT_EQ(fs::read_symlink(device / "1-2:1.0/driver").filename(), "cp210x");
    EXPECT_EQ(fs::canonical(device / "1-2:1.0/driver"), fs::canonical(sys("bus/usb/drivers/cp210x")));
    EXPECT_EQ(fs::canonical(sys("class/tty/ttyUSB0")), fs::canonical(device / "1-2:1.0/ttyUSB0/tty/ttyUSB0"));
    // The device link is relative, climbing three levels.
    EXPECT_EQ(fs::read_symlink(sys("class/tty/ttyUSB0/device")), "../../../ttyUSB0");
    EXPECT_EQ(fs::canonical(sys("class/tty/ttyUSB0/device")), fs::canonical(device / "1-2:1.0/ttyUSB0"));
    // The dev node is a link to a pseudo terminal.
    EXPECT_EQ(fs::read_symlink(m_dir / "dev/ttyUSB0").parent_path(), "/dev/pts");
}

TEST_F(DevsimTest, PlaysAPlainSerialPortWithoutUsb)
{
    // A plain tty port gets a class entry with a type file and a device folder, but no usb bus
    // folder.
    auto simulator = start({"--tty", "ttyS0"});
    EXPECT_EQ(readText(sys("class/tty/ttyS0/type")), "4");
    EXPECT_TRUE(fs::is_directory(sys("class/tty/ttyS0/device")));
    EXPECT_FALSE(fs::exists(sys("bus")));
    Line line(m_dir / "dev/ttyS0");
    line.send(kFrame);
    EXPECT_EQ(line.receive(300ms), Bytes{0x8C});
}

TEST_F(DevsimTest, SimulatorsSharingAFolderRemoveOnlyTheirOwnEntries)
{
    auto first = start({});
    // The second port takes the next usb position, 1-3, with its own serial.
    auto second = start({"--tty", "ttyUSB1", "--serial", "0002"});
    EXPECT_EQ(readText(sys("bus/usb/devices/1-3/serial")), "0002");
    EXPECT_TRUE(fs::exists(sys("class/tty/ttyUSB1/device")));

    EXPECT_EQ(first->stop(), 0);
    // symlink_status makes a link count as existing even when its target is gone, so these checks
    // fail while any link of the first simulator remains.
    EXPECT_FALSE(fs::exists(fs::symlink_status(sys("bus/usb/devices/1-2"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(sys("class/tty/ttyUSB0"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(sys("bus/usb/drivers/cp210x/1-2:1.0"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir / "dev/ttyUSB0")));
    EXPECT_FALSE(fs::exists(sys("devices/pci0000:00/0000:00:14.0/usb1/1-2")));
    // The second one's entries and the folders they share are still there, and it still answers.
    EXPECT_EQ(readText(sys("devices/pci0000:00/0000:00:14.0/usb1/1-3/idVendor")), "10c4");
    EXPECT_TRUE(fs::exists(sys("class/tty/ttyUSB1/device")));
    Line line(m_dir / "dev/ttyUSB1");
    line.send(kFrame);
    EXPECT_EQ(line.receive(300ms), Bytes{0x8C});

    EXPECT_EQ(second->stop(), 0);
    // Only the empty tty class folder stays, as in a real sys tree, so a watching tool sees the next
    // plugging.
    EXPECT_TRUE(fs::is_empty(sys("class/tty")));
    // The remaining empty folders are removed innermost first; the folder then being empty shows
    // that nothing else was left behind.
    for (const char* folder : {"class/tty", "class", ""})
        fs::remove(sys(folder));
    EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(DevsimTest, ASecondSimulatorOfTheSamePortIsRefused)
{
    auto first = start({});
    // Started directly instead of through start, so its root lines are not read; it must exit with
    // 1 while the first simulator keeps its entries and still answers.
    DevsimProcess second({"--tree", m_dir.string()});
    EXPECT_EQ(second.wait(), 1);
    EXPECT_TRUE(fs::exists(sys("class/tty/ttyUSB0/device")));
    Line line(m_dir / "dev/ttyUSB0");
    line.send(kFrame);
    EXPECT_EQ(line.receive(300ms), Bytes{0x8C});
}

// It holds only its own end: with the tool's end closed it waits without spinning and answers the next
// opener.
TEST_F(DevsimTest, KeepsServingAfterTheToolClosesItsEnd)
{
    auto simulator = start({});
    {
        // The block closes the tool's end before the idle check.
        Line line(m_dir / "dev/ttyUSB0");
        line.send(kFrame);
        EXPECT_EQ(line.receive(200ms), Bytes{0x8C});
    }
    const auto before = simulator->cpuTime();
    std::this_thread::sleep_for(500ms);
    // Less than 50 ms of processor time over half a second of idling.
    EXPECT_LT(simulator->cpuTime() - before, 50ms);
    Line again(m_dir / "dev/ttyUSB0");
    again.send(kFrame);
    EXPECT_EQ(again.receive(200ms), Bytes{0x8C});
}

struct BadCommandLine {
    const char* name;
    std::vector<std::string> arguments;

    friend void PrintTo(const BadCommandLine& line, std::ostream* out) { *out << line.name; }
};

class DevsimOptionsTest : public ::testing::TestWithParam<BadCommandLine>
{
};

TEST_P(DevsimOptionsTest, RefusesABadCommandLine)
{
    DevsimProcess process(GetParam().arguments);
    // Each bad command line must end the process with exit status 2.
    EXPECT_EQ(process.wait(), 2);
}

// The rows cover a missing or valueless tree option, a port kind or number it refuses, an unknown
// reply mode or option, a serial with a slash, and a latency that is negative, not a number or
// 60001.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, DevsimOptionsTest,
    ::testing::Values(BadCommandLine{"noTree", {}}, BadCommandLine{"treeWithoutValue", {"--tree"}},
                      BadCommandLine{"acmPort", {"--tree", "/tmp/x", "--tty", "ttyACM0"}},
                      BadCommandLine{"usbPortOutsideTheMap", {"--tree", "/tmp/x", "--tty", "ttyUSB32"}},
                      BadCommandLine{"unknownReply", {"--tree", "/tmp/x", "--reply", "never"}},
                      BadCommandLine{"serialWithSlash", {"--tree", "/tmp/x", "--serial", "a/b"}},
                      BadCommandLine{"unknownOption", {"--tree", "/tmp/x", "--verbose"}},
                      BadCommandLine{"negativeLatency", {"--tree", "/tmp/x", "--latency", "-1"}},
                      BadCommandLine{"latencyNoNumber", {"--tree", "/tmp/x", "--latency", "soon"}},
                      BadCommandLine{"latencyTooLong", {"--tree", "/tmp/x", "--latency", "60001"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
