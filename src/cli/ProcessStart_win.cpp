#include "cli/ProcessStart.h"

#include "base/WideText.h"
#include "cli/CliError.h"

#include <QString>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <io.h>
#include <shellapi.h>

namespace
{

// Points the C runtime's stream and the system's standard handle at NUL. Returns whether it was closed.
bool occupyIfClosed(FILE* stream, DWORD which, const char* mode)
{
    const HANDLE handle = GetStdHandle(which);
    const int fd = _fileno(stream);
    if (handle && handle != INVALID_HANDLE_VALUE && fd >= 0 && _get_osfhandle(fd) >= 0)
        return false;
    if (!std::freopen("NUL", mode, stream))
        std::_Exit(kPortProblem);
    SetStdHandle(which, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
    return true;
}

} // namespace

namespace ProcessStart
{

bool PrepareStandardStreams()
{
    // A closed pipe gives ERROR_NO_DATA to the write, no signal: nothing more to do for it.
    occupyIfClosed(stdin, STD_INPUT_HANDLE, "rb");
    const bool outputClosed = occupyIfClosed(stdout, STD_OUTPUT_HANDLE, "w");
    occupyIfClosed(stderr, STD_ERROR_HANDLE, "w");
    return outputClosed;
}

QList<QByteArray> Arguments(int argc, char** argv)
{
    QList<QByteArray> arguments;
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) {
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]).toUtf8());
        return arguments;
    }
    for (int i = 1; i < count; ++i)
        arguments.append(QByteArray::fromStdString(widetext::toUtf8(words[i])));
    LocalFree(words);
    return arguments;
}

QString TextOfName(const QByteArray& argument)
{
    return QString::fromUtf8(argument);
}

} // namespace ProcessStart
