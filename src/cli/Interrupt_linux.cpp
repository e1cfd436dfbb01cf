#include "cli/Interrupt.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

std::atomic<bool> g_requested{false};
int g_pipe[2] = {-1, -1};

void onInterrupt(int)
{
    // A second Ctrl-C ends the program at once, whatever it waits for.
    if (g_requested) {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        return;
    }
    g_requested = true;
    // The interrupted code may be about to read errno (the prompt's read returns EINTR).
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

namespace Interrupt
{

void install()
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: the prompt's read returns with EINTR
    sigaction(SIGINT, &action, nullptr);
}

bool requested()
{
    return g_requested;
}

std::unique_ptr<QObject> watch(std::function<void()> onInterrupt)
{
    if (g_pipe[0] < 0)
        return std::make_unique<QObject>();
    auto notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), std::move(onInterrupt));
    return notifier;
}

} // namespace Interrupt
