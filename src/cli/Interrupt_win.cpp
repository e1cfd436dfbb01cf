#include "cli/Interrupt_win.h"
#include "cli/CliError.h"
#include "cli/Interrupt.h"

#include <QWinEventNotifier>

#include <atomic>

namespace
{

std::atomic<bool> g_requested{false};
HANDLE g_event = nullptr;
// The thread that reads standard input: its blocking read is broken off, as a signal does on Linux.
HANDLE g_mainThread = nullptr;

// Runs on a thread of its own that the system starts for the key.
BOOL WINAPI onControl(DWORD type)
{
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT)
        return FALSE;
    // A second one ends the program at once, whatever it waits for; the port is released with the process.
    if (g_requested.exchange(true))
        TerminateProcess(GetCurrentProcess(), kInterrupted);
    SetEvent(g_event);
    if (g_mainThread)
        CancelSynchronousIo(g_mainThread);
    return TRUE;
}

} // namespace

namespace Interrupt
{

void install()
{
    g_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!g_event)
        return;
    g_mainThread = OpenThread(THREAD_TERMINATE, FALSE, GetCurrentThreadId());
    SetConsoleCtrlHandler(onControl, TRUE);
}

bool requested()
{
    return g_requested;
}

HANDLE event()
{
    return g_event;
}

std::unique_ptr<QObject> watch(std::function<void()> onInterrupt)
{
    if (!g_event)
        return std::make_unique<QObject>();
    auto notifier = std::make_unique<QWinEventNotifier>(g_event);
    QObject::connect(notifier.get(), &QWinEventNotifier::activated, notifier.get(),
                     [onInterrupt = std::move(onInterrupt)](HANDLE) { onInterrupt(); });
    return notifier;
}

} // namespace Interrupt
