/*
 * Linux startup: fills closed standard descriptors with /dev/null, ignores SIGPIPE, and hands argv
 * over as raw bytes that Qt's file-name codec decodes.
 */
#include "cli/ProcessStart.h"

#include "cli/CliError.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace ProcessStart
{

bool PrepareStandardStreams()
{
    bool outputClosed = false;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // Only fcntl failing with EBADF marks a closed descriptor; any other result leaves the
        // descriptor alone.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        outputClosed = outputClosed || fd == STDOUT_FILENO;
        // open() takes the lowest free number, which is this one.
        if (::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd)
            std::_Exit(kPortProblem);
    }
    // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    return outputClosed;
}

QList<QByteArray> Arguments(int argc, char** argv)
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

QString TextOfName(const QByteArray& argument)
{
    return QFile::decodeName(argument);
}

} // namespace ProcessStart
