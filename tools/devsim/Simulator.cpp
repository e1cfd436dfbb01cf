/*
 * Plays the device on the master side. run() polls the stop descriptor, the master, and, while the
 * slave is closed, the open-event watch. After each wake it drives one pipeline. readMaster stamps
 * each byte with the time it finishes crossing the line. deliverArrived feeds bytes whose time has
 * passed to m_collector. handle logs the events and answers accepted frames. schedule queues
 * replies behind the outbound line, and sendDue writes those now due. pollTimeout sleeps only
 * until the earliest pending time.
 */
#include "Simulator.h"

#include "device/SettingsBlockDecoder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

// Late ignores --latency and answers this long after the frame ends.
constexpr auto kLateReply = 1500ms;
constexpr auto kSecondReply = 50ms;
// Without a watch on the slave, a closed slave is tried again this often.
constexpr auto kHangUpPause = 100ms;
// 600 baud, 8N1: ten bits a byte.
constexpr std::chrono::microseconds kByteTime{1000000 * 10 / 600};

std::string hex(const std::uint8_t* bytes, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", bytes[i]);
        text += digits;
    }
    // Drops the space left by the last "%02X ". For example, {0x00, 0x8C} gives "00 8C".
    if (!text.empty())
        text.pop_back();
    return text;
}

// The settings a frame carries in one line, with what the tool should never have sent.
std::string describe(const FrameCollector::Frame& frame)
{
    SettingsBlock block{};
    // Skips the frame's first byte and copies the block.size() bytes after it for decoding.
    std::copy_n(frame.begin() + 1, block.size(), block.begin());
    const DecodedSettingsBlock decoded = DecodeSettingsBlock(block);
    std::string text = decoded.description;
    for (const auto& fault : decoded.faults)
        text += "; fault: " + fault;
    return text;
}

} // namespace

// With --no-pacing the byte time is zero, so bytes arrive and answers leave at once, apart from
// the latency.
Simulator::Simulator(const Pseudoterminal& line, const Options& options, std::ostream& log)
    : m_line(line), m_mode(options.reply),
      m_byteTime(options.paced ? std::chrono::duration_cast<Clock::duration>(kByteTime)
                               : Clock::duration::zero()),
      m_latency(options.latencyMs), m_log(log)
{
}

int Simulator::run(int stopFd)
{
    for (;;) {
        const auto now = Clock::now();
        // After kHangUpPause the master is polled again even without an open event. This covers
        // the case of no watch: openEvents() is then -1, and poll skips negative descriptors.
        if (m_slaveClosed && now >= m_retryAt)
            m_slaveClosed = false;
        pollfd fds[3] = {{stopFd, POLLIN, 0},
                         {m_slaveClosed ? -1 : m_line.master(), POLLIN, 0},
                         {m_slaveClosed ? m_line.openEvents() : -1, POLLIN, 0}};
        const int ready = ::poll(fds, 3, pollTimeout(now));
        if (ready < 0 && errno != EINTR) {
            m_log << "poll failed: " << std::strerror(errno) << std::endl;
            return 1;
        }
        // A stop request wins over bytes that became readable in the same wake.
        if (ready > 0 && (fds[0].revents & POLLIN))
            return 0;
        // Arrivals and deadlines are judged against the time poll returned, not the time before
        // the sleep.
        const auto later = Clock::now();
        // An open of the slave ends the hang-up wait early. Its events are drained so the watch
        // stops being readable.
        if (ready > 0 && fds[2].revents) {
            m_line.takeOpenEvents();
            m_slaveClosed = false;
        }
        if (ready > 0 && fds[1].revents)
            readMaster(later);
        // deliverArrived runs before expire, so bytes that have arrived by now reach the collector
        // before its deadline is checked.
        deliverArrived(later);
        handle(m_collector.expire(later), later);
        sendDue(later);
    }
}

void Simulator::readMaster(Clock::time_point now)
{
    std::uint8_t buffer[256];
    const ssize_t n = ::read(m_line.master(), buffer, sizeof buffer);
    if (n > 0) {
        // The tool's driver hands the bytes to the line one after another.
        for (ssize_t i = 0; i < n; ++i) {
            // Each byte starts when the line is free or now, whichever is later. At 16666 µs a
            // byte, three bytes read at t are stamped t+16.7, t+33.3 and t+50 ms.
            m_inboundFree = std::max(now, m_inboundFree) + m_byteTime;
            m_inbound.push_back({m_inboundFree, buffer[i]});
        }
        return;
    }
    // EAGAIN means nothing to read on the nonblocking master. Zero bytes or any other error counts
    // as a closed slave.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // No one holds the slave: wait for it to be opened instead of reading the hang-up in a loop.
    m_slaveClosed = true;
    m_retryAt = now + kHangUpPause;
}

void Simulator::deliverArrived(Clock::time_point now)
{
    std::vector<std::uint8_t> arrived;
    // The events are timed at the last arrived byte, not at now, so the answer's latency counts
    // from when the frame finished arriving.
    Clock::time_point last{};
    while (!m_inbound.empty() && m_inbound.front().arrives <= now) {
        arrived.push_back(m_inbound.front().byte);
        last = m_inbound.front().arrives;
        m_inbound.pop_front();
    }
    if (!arrived.empty())
        handle(m_collector.push(arrived.data(), arrived.size(), last), last);
}

void Simulator::handle(const std::vector<FrameCollector::Event>& events, Clock::time_point now)
{
    for (const auto& event : events) {
        if (!event.isFrame) {
            m_log << event.note << std::endl;
            continue;
        }
        ++m_frames;
        m_log << "frame " << m_frames << ": " << describe(event.frame) << std::endl;
        // Rejected frames are logged in hex with the collector's note and never answered, whatever
        // the reply mode.
        if (!event.accepted) {
            m_log << "frame " << m_frames << ": " << hex(event.frame.data(), event.frame.size()) << std::endl;
            m_log << "frame " << m_frames << ": " << event.note << std::endl;
            continue;
        }
        answer(now);
    }
}

void Simulator::answer(Clock::time_point now)
{
    const std::vector<std::uint8_t> ack{kSettingsAcknowledge};
    // For example, a frame ending at t with 500 ms latency: Ack starts at t+500 ms and, when
    // paced, is due at t+516.7 ms once its one byte has crossed.
    const auto start = now + m_latency;
    switch (m_mode) {
    case ReplyMode::Ack:
        schedule(start, ack);
        break;
    case ReplyMode::Silent:
        m_log << "frame " << m_frames << ": silent, no answer" << std::endl;
        break;
    case ReplyMode::Late:
        schedule(now + kLateReply, ack);
        break;
    case ReplyMode::Wrong:
        // Both bytes go in one chunk, due two byte times after start.
        schedule(start, {0x00, kSettingsAcknowledge});
        break;
    case ReplyMode::Twice:
        schedule(start, ack);
        // The second ack waits behind the first on the outbound line if the first still occupies
        // it.
        schedule(start + kSecondReply, ack);
        break;
    }
    // Writes at once anything already due, such as an answer with zero latency and no pacing.
    sendDue(Clock::now());
}

// An answer reaches the tool once its last byte has crossed the line; its bytes come as one chunk.
void Simulator::schedule(Clock::time_point start, std::vector<std::uint8_t> bytes)
{
    // Each answer starts no earlier than the end of the previous one, so answers never overlap on
    // the line.
    m_outboundFree = std::max(start, m_outboundFree) + m_byteTime * bytes.size();
    m_scheduled.push_back({m_outboundFree, std::move(bytes)});
}

void Simulator::sendDue(Clock::time_point now)
{
    // The stable sort keeps answers with equal due times in the order they were scheduled.
    std::stable_sort(m_scheduled.begin(), m_scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
    while (!m_scheduled.empty() && m_scheduled.front().due <= now) {
        // Copied before erase, because erasing destroys the front element.
        const auto bytes = m_scheduled.front().bytes;
        m_scheduled.erase(m_scheduled.begin());
        // After a short or failed write the answer is logged as not sent and dropped, without a
        // retry.
        if (::write(m_line.master(), bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
            m_log << "answer not sent: " << std::strerror(errno) << std::endl;
            continue;
        }
        m_log << "answered " << hex(bytes.data(), bytes.size()) << std::endl;
    }
}

int Simulator::pollTimeout(Clock::time_point now) const
{
    // If nothing is pending, the timeout is -1, so poll waits until a descriptor wakes it.
    auto until = Clock::time_point::max();
    if (!m_scheduled.empty())
        until = std::min_element(m_scheduled.begin(), m_scheduled.end(), [](const auto& a, const auto& b) {
                    return a.due < b.due;
                })->due;
    if (!m_inbound.empty())
        until = std::min(until, m_inbound.front().arrives);
    if (m_collector.hasPending())
        until = std::min(until, m_collector.deadline());
    if (m_slaveClosed)
        until = std::min(until, m_retryAt);
    if (until == Clock::time_point::max())
        return -1;
    if (until <= now)
        return 0;
    // The +1 rounds the truncated milliseconds up, so poll never wakes just before the deadline.
    // For example, 16.7 ms left gives 17.
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1;
}
