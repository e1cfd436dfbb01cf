#pragma once

#include <string>

// Whether a path names a device rather than a file: a DOS device name in any folder (COM1, NUL, CON, LPT1,
// "aux.txt"), the device namespace (\\.\COM1, \\?\GLOBALROOT\...) or a pipe. Opening a device can have
// effects (a serial port raises its modem lines, a pipe's server sees a client), so such a path is refused
// by its name, before anything opens it. Only the name is looked at; nothing is opened.
bool NamesDevice(const std::wstring& path);
