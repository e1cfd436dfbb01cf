#pragma once

#include <string>
#include <vector>

namespace platform
{

// A process other than this one that has a device node open.
struct NodeUser {
    int process = 0;
    std::string program;    // its command name
    bool readWrite = false; // it opened the node for reading and writing
};

// The other processes with devicePath's node open, matched by device number, in process order. Only
// processes whose descriptors this user may look into are seen (the user's own, or all as root).
std::vector<NodeUser> OtherNodeUsers(const std::string& devicePath);

// The other process that holds a lock (flock) on devicePath's node, found in /proc/locks, which lists
// every user's locks; a process number of 0 when there is none.
NodeUser OtherNodeLocker(const std::string& devicePath);

} // namespace platform
