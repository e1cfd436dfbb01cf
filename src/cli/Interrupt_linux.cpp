#include "cli/Interrupt.h"

#include "platform/SignalWakeUp_linux.h"

#include <atomic>
#include <csignal>

namespace
{

std::atomic<bool> g_requested{false};

void onInterrupt(int)
{
    // A second Ctrl-C ends the program at once, whatever it waits for.
    if (g_requested) {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        return;
    }
    g_requested = true;
    SignalWakeUp::wake();
}

} // namespace

namespace Interrupt
{

void install()
{
    // No SA_RESTART: the prompt's read returns with EINTR.
    SignalWakeUp::install({SIGINT}, 0, onInterrupt);
}

bool requested()
{
    return g_requested;
}

std::unique_ptr<QObject> watch(std::function<void()> onInterrupt)
{
    return SignalWakeUp::watch(std::move(onInterrupt));
}

} // namespace Interrupt
