#pragma once

#include <exception>
#include <stdexcept>
#include <sys/types.h>
#include <unistd.h>

// Runs the rest of a scope as an ordinary user, for checks that root would pass by its privileges. Tests run
// as root: the effective ids become "nobody" (65534) until the object goes, the real ids stay root so that
// they can come back. As an ordinary user already, nothing changes.
class UnprivilegedUser
{
public:
    static constexpr uid_t kNobody = 65534;

    UnprivilegedUser()
    {
        if (::geteuid() != 0)
            return;
        if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)
            throw std::runtime_error("cannot drop privileges");
        m_dropped = true;
    }
    ~UnprivilegedUser()
    {
        if (m_dropped && (::seteuid(0) != 0 || ::setegid(0) != 0))
            std::terminate();
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // The user the files of a test must belong to, so that it may write them while privileges are dropped.
    static uid_t user() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }
    static gid_t group() { return ::getegid() == 0 ? kNobody : ::getegid(); }

private:
    bool m_dropped = false;
};
