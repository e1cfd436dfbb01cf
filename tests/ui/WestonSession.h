#pragma once

#include "ServerProcess.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A headless Wayland compositor (weston) of its own: a private runtime folder and socket, so a test's
// windows never reach the user's session. Created before the application object, which connects to it.
class WestonSession
{
public:
    WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    bool isRunning() const { return m_server.isRunning(); }
    // Why the compositor did not start, with the end of its log.
    const QString& failure() const { return m_failure; }
    QByteArray runtimeDir() const { return m_runtime.path().toLocal8Bit(); }
    QByteArray display() const { return m_display; }

private:
    void start();

    QTemporaryDir m_runtime;
    QByteArray m_display = "wayland-tavimoro-test";
    ServerProcess m_server;
    QString m_failure;
};
