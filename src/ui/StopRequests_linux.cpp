/*
 * Linux side of StopRequests: it installs wake-ups for SIGTERM, SIGHUP and SIGINT with SA_RESTART
 * and turns each one into a call of request. The file-wide flag stops a second object from taking
 * the same signals.
 */
#include "ui/StopRequests.h"

#include "platform/SignalWakeUp_linux.h"

#include <QLoggingCategory>

#include <csignal>

namespace
{

Q_LOGGING_CATEGORY(lcStop, "tavimoro.stop", QtWarningMsg)

constexpr std::initializer_list<int> kStopSignals{SIGTERM, SIGHUP, SIGINT};

// Only one object in the program takes the signals.
bool g_taken = false;

} // namespace

void StopRequests::watchSignals()
{
    // If another object already holds the signals, or installing fails, the warning records that
    // these signals will end the program without saving.
    if (g_taken || !SignalWakeUp::install(kStopSignals, SA_RESTART)) {
        qCWarning(lcStop) << "termination signals end the program without saving";
        return;
    }
    g_taken = m_watching = true;
    m_signals = SignalWakeUp::watch([this] { request(); });
}

void StopRequests::unwatchSignals()
{
    if (!m_watching)
        return;
    m_signals.reset();
    SignalWakeUp::uninstall(kStopSignals);
    g_taken = false;
}
