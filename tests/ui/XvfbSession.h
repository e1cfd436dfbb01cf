#pragma once

#include "ServerProcess.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A virtual X display (Xvfb) of its own, so that a test's windows get real key events through the X server
// and never reach the user's session. Created before the application object, which connects to it.
class XvfbSession
{
public:
    // The screen size in pixels, e.g. "1366x768".
    explicit XvfbSession(const QByteArray& screen = "1366x768");
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    bool isRunning() const { return m_server.isRunning(); }
    // Why the server did not start, with the end of its log.
    const QString& failure() const { return m_failure; }
    // ":N"
    QByteArray display() const { return m_display; }

private:
    void start(const QByteArray& screen);

    QTemporaryDir m_folder;
    QByteArray m_display;
    ServerProcess m_server;
    QString m_failure;
};
