/*
 * Starts a server by fork and exec, with its standard output and error sent to a truncated log
 * file, and keeps its pid. hasExited reaps it without blocking, stop ends it with SIGTERM and
 * waits for it, and the destructor calls stop. logTail reads the end of the log for a failure
 * message.
 */
#include "ServerProcess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ServerProcess::~ServerProcess()
{
    stop();
}

QString ServerProcess::start(const QList<QByteArray>& command, const QString& logPath,
                             const std::function<void()>& inChild)
{
    m_logPath = logPath;
    const QByteArray log = logPath.toLocal8Bit();
    std::vector<char*> argv;
    for (const QByteArray& argument : command)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    // Taken before the fork, so the child can tell whether the parent died before the death signal
    // was set.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (pid == 0) {
        // A test that crashes takes its server along instead of leaving it running.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A changed parent means the test already died, so the server is not started.
        if (::getppid() != parent)
            ::_exit(1);
        const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        if (inChild)
            inChild();
        ::execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    m_pid = pid;
    return {};
}

bool ServerProcess::hasExited()
{
    int status = 0;
    // WNOHANG returns 0 while the server runs, so running counts as not exited.
    if (m_pid <= 0 || ::waitpid(m_pid, &status, WNOHANG) != m_pid)
        return false;
    m_pid = -1;
    return true;
}

void ServerProcess::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

QString ServerProcess::logTail() const
{
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // Only the last 600 bytes, enough for a failure message.
    return QString::fromLocal8Bit(log.readAll().right(600));
}
