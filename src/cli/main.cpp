// tavimoro-cli: the setup tool's command-line front end, on the window's core, detection and transfer.
#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace
{

// A standard stream closed at start gets /dev/null, so that no descriptor the program opens later takes its
// number (and, on standard input, is read as an answer). Returns whether standard output was closed.
bool OccupyClosedStandardStreams()
{
    bool outputClosed = false;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        outputClosed = outputClosed || fd == STDOUT_FILENO;
        // open() takes the lowest free number, which is this one.
        if (::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd)
            std::_Exit(kPortProblem);
    }
    return outputClosed;
}

int Run(int argc, char** argv)
{
    // The arguments as the system gave them, so that a file name that is no UTF-8 still names its file.
    QStringList words;
    QList<QByteArray> raw;
    for (int i = 1; i < argc; ++i) {
        raw.append(QByteArray(argv[i]));
        words.append(QFile::decodeName(raw.last()));
    }
    if (words.isEmpty()) {
        std::cerr << CliArguments::usage({});
        return kBadInput;
    }
    const CliArguments arguments = CliArguments::parse(words, raw);
    switch (arguments.command) {
    case CliArguments::Command::Help:
        std::cout << CliArguments::usage(arguments.helpTopic);
        return kAcknowledged;
    case CliArguments::Command::Version:
        std::cout << CliArguments::version().toStdString() << "\n";
        return kAcknowledged;
    case CliArguments::Command::Ports:
        return RunPorts(arguments);
    case CliArguments::Command::Show:
        return RunShow(arguments);
    case CliArguments::Command::Send:
        return RunSend(arguments);
    }
    return kAcknowledged;
}

} // namespace

int main(int argc, char** argv)
{
    const bool outputClosed = OccupyClosedStandardStreams();
    // A closed pipe is a failed write that the program reports, not a signal that kills it mid-transfer.
    std::signal(SIGPIPE, SIG_IGN);
    if (outputClosed)
        std::cout.setstate(std::ios::badbit);
    QCoreApplication app(argc, argv);
    CliTexts::UseLanguageOfLocale();
    int code = kAcknowledged;
    try {
        code = Run(argc, argv);
    } catch (const CliError& error) {
        if (*error.what())
            std::cerr << "tavimoro-cli: " << QString::fromStdString(error.what()) << std::endl;
        code = error.code();
    } catch (const std::exception& error) {
        // Not a port problem: a script must not take a fault of the tool for an unplugged interface.
        std::cerr << "tavimoro-cli: " << QString::fromStdString(error.what()) << std::endl;
        code = kUnexpected;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << CliTexts::tr("strCliOutputFailed") << std::endl;
        code = std::max(code, int(kPortProblem));
    }
    return code;
}
