#include "WestonSession.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Weston's headless backend needs no GPU; its socket usually appears within 100 ms.
constexpr int kStartTimeoutMs = 5000;

} // namespace

WestonSession::WestonSession()
{
    start();
}

WestonSession::~WestonSession()
{
    stop();
}

void WestonSession::start()
{
    if (!m_runtime.isValid()) {
        m_failure = QStringLiteral("no temporary folder for the runtime folder");
        return;
    }
    ::chmod(m_runtime.path().toLocal8Bit().constData(), 0700);
    const QByteArray log = (m_runtime.path() + QStringLiteral("/weston.log")).toLocal8Bit();
    const QByteArray socket = "--socket=" + m_display;
    const QByteArray runtime = runtimeDir();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        m_failure = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (pid == 0) {
        // A test that crashes takes its compositor along instead of leaving it running.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("DISPLAY");
        ::execlp("weston", "weston", "--backend=headless-backend.so", "--no-config", "--idle-time=0",
                 socket.constData(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "cannot run weston: %s\n", std::strerror(errno));
        ::_exit(127);
    }
    m_pid = pid;
    const QString socketPath = m_runtime.path() + QLatin1Char('/') + QString::fromLocal8Bit(m_display);
    for (int waited = 0; waited < kStartTimeoutMs; waited += 20) {
        if (QFileInfo(socketPath).exists())
            return;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_failure = QStringLiteral("weston exited at start: ") + logTail();
            return;
        }
        QThread::msleep(20);
    }
    stop();
    m_failure = QStringLiteral("weston made no socket within 5 s: ") + logTail();
}

void WestonSession::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

QString WestonSession::logTail() const
{
    QFile log(m_runtime.path() + QStringLiteral("/weston.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll().right(600));
}
