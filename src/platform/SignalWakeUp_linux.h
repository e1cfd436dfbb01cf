#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>
#include <memory>

// POSIX signals brought to the event loop through one pipe of the process: a handler may do almost nothing,
// so it only writes a byte (keeping errno for the code it interrupts), and a notifier on the event loop
// drains the pipe and calls back once for whatever arrived since.
namespace SignalWakeUp
{

// What a handler does: one byte into the pipe; safe inside a signal handler, a no-op without a pipe.
void wake();

// A handler that does nothing but wake().
void wakeOnSignal(int signal);

// Opens the pipe (once) and routes each signal of numbers to handler, which calls wake(); flags are
// sigaction's (SA_RESTART or 0, as the interrupted code needs). False when no pipe could be made: the
// signals then keep their default action.
bool install(std::initializer_list<int> numbers, int flags, void (*handler)(int) = wakeOnSignal);

// The signals back to their default action, and the pipe closed.
void uninstall(std::initializer_list<int> numbers);

// Calls onWake on the event loop after each wake-up, for as long as the returned object lives; without a
// pipe it never calls.
std::unique_ptr<QObject> watch(std::function<void()> onWake);

} // namespace SignalWakeUp
