#pragma once

#include <string>

// A pseudo-terminal in raw mode of which the simulator holds only the master, as a device holds only its
// end of the cable: the slave is the tool's alone. While no one has the slave open the master reads a
// hang-up; openEvents() becomes readable whenever someone opens the slave.
class Pseudoterminal
{
public:
    // Throws std::runtime_error when the system has no pseudo-terminal to give.
    Pseudoterminal();
    ~Pseudoterminal();
    Pseudoterminal(const Pseudoterminal&) = delete;
    Pseudoterminal& operator=(const Pseudoterminal&) = delete;

    int master() const { return m_master; }
    const std::string& slavePath() const { return m_slavePath; }
    // Readable after the slave was opened; -1 when the system cannot watch for that.
    int openEvents() const { return m_openEvents; }
    // Discards the open events read so far.
    void takeOpenEvents() const;

private:
    int m_master = -1;
    int m_openEvents = -1;
    std::string m_slavePath;
};
