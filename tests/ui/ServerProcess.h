#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

#include <sys/types.h>

// A display server a test starts for itself: its output goes to a log file, and it ends with the test even
// when the test crashes.
class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Runs program with arguments; inChild runs in the new process before it starts (environment, pipes).
    // Returns an empty text, or why the server could not be started.
    QString start(const QList<QByteArray>& command, const QString& logPath,
                  const std::function<void()>& inChild = {});
    // Whether the server ended on its own; then it is no longer running.
    bool hasExited();
    bool isRunning() const { return m_pid > 0; }
    void stop();
    // The end of the server's log, for a failure message.
    QString logTail() const;

private:
    pid_t m_pid = -1;
    QString m_logPath;
};
