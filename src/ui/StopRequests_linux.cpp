#include "ui/StopRequests.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

Q_LOGGING_CATEGORY(lcStop, "tavimoro.stop", QtWarningMsg)

constexpr std::array kStopSignals{SIGTERM, SIGHUP, SIGINT};

// A signal handler may do almost nothing: it writes one byte that the event loop reads.
int g_wakeUp[2] = {-1, -1};

void onStopSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(g_wakeUp[1], &byte, 1);
    errno = saved;
}

} // namespace

void StopRequests::watchSignals()
{
    if (g_wakeUp[0] >= 0 || ::pipe2(g_wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcStop) << "termination signals end the program without saving";
        return;
    }
    m_watching = true;
    auto* notifier = new QSocketNotifier(g_wakeUp[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(g_wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        request();
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals)
        ::sigaction(signal, &action, nullptr);
}

void StopRequests::unwatchSignals()
{
    if (!m_watching)
        return;
    for (const int signal : kStopSignals)
        ::signal(signal, SIG_DFL);
    ::close(g_wakeUp[0]);
    ::close(g_wakeUp[1]);
    g_wakeUp[0] = g_wakeUp[1] = -1;
}
