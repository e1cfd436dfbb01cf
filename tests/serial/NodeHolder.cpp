/*
 * Keeps a device node held by another process: the constructor forks a child that opens the node
 * in the chosen way and then sleeps until it is killed. The child reports success over a pipe with
 * one byte, '1' or '0', and the constructor blocks until it reads that byte. The destructor kills
 * the child and reaps it.
 */
#include "NodeHolder.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

NodeHolder::NodeHolder(const std::string& path, How how)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    // If the pipe or the fork fails, m_pid stays -1 or becomes negative, so holds() is false and
    // the destructor does nothing.
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only async-signal-safe calls from here: the test program may run other threads.
        ::close(ready[0]);
        const int fd =
            ::open(path.c_str(), (how == How::ReadOnly ? O_RDONLY : O_RDWR) | O_NOCTTY | O_NONBLOCK);
        bool holding = fd >= 0;
        if (holding && how == How::Locked)
            holding = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (holding && how == How::ExclusiveMark)
            holding = ::ioctl(fd, TIOCEXCL) == 0;
        const char byte = holding ? '1' : '0';
        (void)!::write(ready[1], &byte, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // A child that dies before writing makes read return 0, which also leaves m_holds false.
    m_holds = m_pid > 0 && ::read(ready[0], &byte, 1) == 1 && byte == '1';
    ::close(ready[0]);
}

NodeHolder::~NodeHolder()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

std::string NodeHolder::program()
{
    std::string comm;
    std::getline(std::ifstream("/proc/self/comm"), comm);
    return comm;
}
