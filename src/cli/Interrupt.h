#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Ctrl-C (and Ctrl-Break on Windows) for the command line: the first one is noted, a blocking read of
// standard input returns, and an event loop learns of it so that it can end the transfer and release the
// port; a second one ends the program at once with the code of an interrupted command.
namespace Interrupt
{

void install();
bool requested();
// Calls onInterrupt from the event loop once Ctrl-C was pressed, for as long as the returned object lives;
// before install() it never calls.
std::unique_ptr<QObject> watch(std::function<void()> onInterrupt);

} // namespace Interrupt
