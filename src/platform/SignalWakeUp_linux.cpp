/*
 * Carries POSIX signals to the Qt event loop through one pipe. install opens a non-blocking,
 * close-on-exec pipe and points the handlers at wake. wake writes a byte from inside the handler,
 * and watch drains the read end on the event loop before calling back. uninstall restores the
 * default actions and closes both ends, after which watch finds no pipe.
 */
#include "platform/SignalWakeUp_linux.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

int g_pipe[2] = {-1, -1};

} // namespace

namespace SignalWakeUp
{

void wake()
{
    // The interrupted code may be about to read errno (a read that returns EINTR).
    const int saved = errno;
    const char byte = 1;
    // The write end is non-blocking, so a full pipe drops the byte instead of stalling the
    // handler; the bytes already waiting still bring one callback.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void wakeOnSignal(int)
{
    wake();
}

bool install(std::initializer_list<int> numbers, int flags, void (*handler)(int))
{
    // A later install reuses the open pipe, so every signal set shares one read end.
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    for (const int signal : numbers)
        ::sigaction(signal, &action, nullptr);
    return true;
}

void uninstall(std::initializer_list<int> numbers)
{
    for (const int signal : numbers)
        ::signal(signal, SIG_DFL);
    if (g_pipe[0] < 0)
        return;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

std::unique_ptr<QObject> watch(std::function<void()> onWake)
{
    if (g_pipe[0] < 0)
        return std::make_unique<QObject>();
    const int readEnd = g_pipe[0];
    auto notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    // Drained first: the notifier fires for as long as a byte is left.
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [readEnd, onWake = std::move(onWake)] {
                         char bytes[16];
                         while (::read(readEnd, bytes, sizeof bytes) > 0) {
                         }
                         onWake();
                     });
    return notifier;
}

} // namespace SignalWakeUp
