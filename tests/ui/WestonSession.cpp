/*
 * Starts a headless weston in a private runtime folder and waits for its socket file to appear
 * there, checking every 20 ms for up to 5 s. A missing temporary folder, a failed launch, an early
 * exit or a late socket each leaves a reason in m_failure, with the end of the log where there is
 * one.
 */
#include "WestonSession.h"

#include <QFileInfo>
#include <QThread>

#include <cstdlib>
#include <sys/stat.h>

namespace
{

// Weston's headless backend needs no GPU; its socket usually appears within 100 ms.
constexpr int kStartTimeoutMs = 5000;

} // namespace

WestonSession::WestonSession()
{
    start();
}

void WestonSession::start()
{
    if (!m_runtime.isValid()) {
        m_failure = QStringLiteral("no temporary folder for the runtime folder");
        return;
    }
    ::chmod(m_runtime.path().toLocal8Bit().constData(), 0700);
    const QByteArray runtime = runtimeDir();
    // The child gets the private runtime folder and no WAYLAND_DISPLAY or DISPLAY, so the
    // compositor sees only this session's folder.
    m_failure = m_server.start(
        {"weston", "--backend=headless-backend.so", "--no-config", "--idle-time=0", "--socket=" + m_display},
        m_runtime.path() + QStringLiteral("/weston.log"), [&runtime] {
            ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("DISPLAY");
        });
    if (!m_failure.isEmpty())
        return;
    const QString socketPath = m_runtime.path() + QLatin1Char('/') + QString::fromLocal8Bit(m_display);
    // At 20 ms a step, up to 250 checks are made before the timeout.
    for (int waited = 0; waited < kStartTimeoutMs; waited += 20) {
        if (QFileInfo(socketPath).exists())
            return;
        if (m_server.hasExited()) {
            m_failure = QStringLiteral("weston exited at start: ") + m_server.logTail();
            return;
        }
        QThread::msleep(20);
    }
    m_failure = QStringLiteral("weston made no socket within 5 s: ") + m_server.logTail();
    m_server.stop();
}
