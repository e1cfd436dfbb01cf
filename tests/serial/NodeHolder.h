#pragma once

#include <string>
#include <sys/types.h>

// Another program that holds a device node open, played by a forked process, until destroyed.
class NodeHolder
{
public:
    enum class How {
        OpenOnly,      // open for reading and writing, nothing more (a terminal program)
        ReadOnly,      // open for reading only (a prober looking at the line)
        Locked,        // open and locked with flock
        ExclusiveMark, // open and marked exclusive (TIOCEXCL), without a lock
    };

    NodeHolder(const std::string& path, How how);
    ~NodeHolder();
    NodeHolder(const NodeHolder&) = delete;
    NodeHolder& operator=(const NodeHolder&) = delete;

    // Whether the process holds the node as asked.
    bool holds() const { return m_holds; }
    pid_t process() const { return m_pid; }
    // Its command name, as the system reports it (the forked test program's).
    static std::string program();

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};
