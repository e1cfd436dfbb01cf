#include "ui/StopRequests.h"

#include <QGuiApplication>
#include <QSessionManager>

StopRequests::StopRequests(std::function<void()> stop, QObject* parent)
    : QObject(parent), m_stop(std::move(stop))
{
    watchSignals();
    // At logout the session ends the program soon after asking it to save; the close writes everything.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { request(); });
        connect(app, &QGuiApplication::saveStateRequest, this, [this](QSessionManager&) { request(); });
    }
}

StopRequests::~StopRequests()
{
    unwatchSignals();
}

void StopRequests::request()
{
    // A second signal while the close runs changes nothing.
    if (m_stopping)
        return;
    m_stopping = true;
    m_stop();
    m_stopping = false;
}
