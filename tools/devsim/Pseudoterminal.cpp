/*
 * Opens a pseudo-terminal master, sets the line to raw mode at 600 baud, and watches the slave's
 * path for opens with inotify when it can. The constructor throws through fail() if there is no
 * master. A failed watch only leaves m_openEvents at -1. The destructor closes both descriptors.
 */
#include "Pseudoterminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace
{

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

Pseudoterminal::Pseudoterminal()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0)
        fail("cannot open a pseudo-terminal");
    char name[128] = {};
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0) {
        // close may overwrite errno, so the failing call's code is saved and restored for the
        // message that fail() builds.
        const int error = errno;
        ::close(m_master);
        errno = error;
        fail("cannot prepare the pseudo-terminal");
    }
    m_slavePath = name;
    // Terminal settings made through the master are the slave's.
    termios raw{};
    ::tcgetattr(m_master, &raw);
    cfmakeraw(&raw);
    cfsetspeed(&raw, B600);
    ::tcsetattr(m_master, TCSANOW, &raw);
    m_openEvents = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_openEvents >= 0 && ::inotify_add_watch(m_openEvents, name, IN_OPEN) < 0) {
        ::close(m_openEvents);
        m_openEvents = -1;
    }
}

Pseudoterminal::~Pseudoterminal()
{
    if (m_openEvents >= 0)
        ::close(m_openEvents);
    ::close(m_master);
}

void Pseudoterminal::takeOpenEvents() const
{
    char events[1024];
    // Reads the nonblocking inotify descriptor until it is empty, so poll stops reporting it
    // readable.
    while (m_openEvents >= 0 && ::read(m_openEvents, events, sizeof events) > 0) {
    }
}
