#pragma once

#include "FrameCollector.h"
#include "Options.h"
#include "Pseudoterminal.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <ostream>
#include <vector>

// Answers the frames that arrive on a pseudo-terminal's master side the way the device does, with the
// line's pace in both directions when paced.
class Simulator
{
public:
    Simulator(const Pseudoterminal& line, const Options& options, std::ostream& log);

    // Serves until stopFd becomes readable (a signal arrived). Returns the exit status.
    int run(int stopFd);

private:
    using Clock = FrameCollector::Clock;
    struct Scheduled {
        Clock::time_point due;
        std::vector<std::uint8_t> bytes;
    };
    struct OnTheWire {
        Clock::time_point arrives;
        std::uint8_t byte;
    };

    void readMaster(Clock::time_point now);
    void deliverArrived(Clock::time_point now);
    void handle(const std::vector<FrameCollector::Event>& events, Clock::time_point now);
    void answer(Clock::time_point now);
    void schedule(Clock::time_point start, std::vector<std::uint8_t> bytes);
    void sendDue(Clock::time_point now);
    int pollTimeout(Clock::time_point now) const;

    const Pseudoterminal& m_line;
    ReplyMode m_mode;
    Clock::duration m_byteTime;
    std::chrono::milliseconds m_latency;
    std::ostream& m_log;
    FrameCollector m_collector;
    // Bytes the tool wrote that are still crossing the line, and when the line is free again.
    std::deque<OnTheWire> m_inbound;
    Clock::time_point m_inboundFree{};
    // Answers, each written to the master once its last byte has crossed the line.
    std::vector<Scheduled> m_scheduled;
    Clock::time_point m_outboundFree{};
    int m_frames = 0;
    // No one has the slave open: the master reads a hang-up until someone opens it again.
    bool m_slaveClosed = false;
    Clock::time_point m_retryAt{};
};
