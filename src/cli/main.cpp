// tavimoro-cli: the setup tool's command-line front end, on the window's core, detection and transfer.
#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/ProcessStart.h"

#include <QCoreApplication>

#include <algorithm>
#include <iostream>

namespace
{

int Run(int argc, char** argv)
{
    // The arguments as the system gave them, so that a file name that is no UTF-8 still names its file.
    const QList<QByteArray> raw = ProcessStart::Arguments(argc, argv);
    QStringList words;
    for (const QByteArray& argument : raw)
        words.append(ProcessStart::TextOfName(argument));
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
    const bool outputClosed = ProcessStart::PrepareStandardStreams();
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
