#pragma once

#include <windows.h>

namespace Interrupt
{

// Signalled once Ctrl-C or Ctrl-Break was pressed; nullptr before install().
HANDLE event();

} // namespace Interrupt
