#pragma once

#include <QByteArray>
#include <QList>

// What the command line sets up before anything else, per OS.
namespace ProcessStart
{

// A standard stream closed at start gets the null device, so that nothing the program opens later takes
// its place (and, on standard input, is read as an answer); a closed pipe becomes a failed write that the
// program reports, not a signal that ends it mid-transfer. Returns whether standard output was closed.
bool PrepareStandardStreams();

// The arguments after the program's name, in the system's form of file names (their bytes on Linux, UTF-8
// on Windows, where argv holds only what the ANSI code page can).
QList<QByteArray> Arguments(int argc, char** argv);

// A file name or argument in the system's form (see Arguments) as text.
QString TextOfName(const QByteArray& argument);

} // namespace ProcessStart
