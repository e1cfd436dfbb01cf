#include "ui/StopRequests.h"

#include <QMetaObject>
#include <QPointer>

#include <windows.h>

namespace
{

QPointer<StopRequests> g_requests;
std::function<void()> g_post;

// Runs on a thread of its own that the system starts; the request is handed to the event loop.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    if (g_post)
        g_post();
    return TRUE;
}

} // namespace

void StopRequests::watchSignals()
{
    if (g_requests)
        return;
    m_watching = true;
    g_requests = this;
    g_post = [] {
        if (StopRequests* requests = g_requests)
            QMetaObject::invokeMethod(
                requests, [requests] { requests->request(); }, Qt::QueuedConnection);
    };
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void StopRequests::unwatchSignals()
{
    if (!m_watching)
        return;
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    g_requests = nullptr;
}
