/*
 * Starts a private Xvfb server when the session is constructed and learns its display number
 * through a pipe passed with -displayfd. The constructor calls start() once. On success m_display
 * becomes ":N" and m_failure stays empty. On any failure m_display stays empty and m_failure holds
 * the reason. m_folder is a member, so it is built before start() runs and can hold the log.
 */
#include "XvfbSession.h"

#include <QThread>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace
{

// The loop below polls in 20 ms steps, so this allows at most 500 polls.
constexpr int kStartTimeoutMs = 10000;

} // namespace

XvfbSession::XvfbSession(const QByteArray& screen)
{
    start(screen);
}

void XvfbSession::start(const QByteArray& screen)
{
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder for the log");
        return;
    }
    // Xvfb picks a free display number itself and writes it into this pipe once it accepts clients.
    int ready[2];
    if (::pipe(ready) != 0) {
        m_failure = QStringLiteral("no pipe");
        return;
    }
    // The child gets the write end by number. The parent closes its own copy right after starting,
    // so a read sees end of file if Xvfb exits without writing.
    const int writeEnd = ready[1];
    m_failure = m_server.start({"Xvfb", "-displayfd", QByteArray::number(writeEnd), "-screen", "0",
                                screen + "x24", "-nolisten", "tcp"},
                               m_folder.path() + QStringLiteral("/xvfb.log"), [&] { ::close(ready[0]); });
    ::close(writeEnd);
    QByteArray number;
    // Stops on a newline, on end of file or a read error (n <= 0), on server exit, or on timeout.
    // For example, chunks "9" then "9\n" collect "99\n".
    for (int waited = 0; m_failure.isEmpty() && waited < kStartTimeoutMs; waited += 20) {
        pollfd probe{ready[0], POLLIN, 0};
        if (::poll(&probe, 1, 20) > 0) {
            char buffer[16];
            const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
            if (n > 0)
                number += QByteArray(buffer, static_cast<int>(n));
            if (number.endsWith('\n') || n <= 0)
                break;
        } else if (m_server.hasExited()) {
            break;
        }
    }
    ::close(ready[0]);
    number = number.trimmed();
    if (!m_failure.isEmpty())
        return;
    // Reached on timeout, on early exit or on a pipe that closed empty. The server is stopped, and
    // the end of its log explains why.
    if (number.isEmpty()) {
        m_failure = QStringLiteral("Xvfb gave no display number: ") + m_server.logTail();
        m_server.stop();
        return;
    }
    // For example, "99" becomes ":99".
    m_display = ':' + number;
}
