#pragma once

// Ctrl-C for the command line: the first one is noted, a blocking read returns (no restart), and a
// descriptor becomes readable so that an event loop can end the transfer and release the port; a second one
// ends the program at once.
namespace Interrupt
{

void install();
bool requested();
// Readable once Ctrl-C was pressed; -1 before install().
int descriptor();

} // namespace Interrupt
