// tavimoro-cli: the setup tool's command-line front end, on the window's core, detection and transfer.
#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CliTexts::UseLanguageOfLocale();
    try {
        const CliArguments arguments = CliArguments::parse(QCoreApplication::arguments().mid(1),
                                                           std::vector<std::string>(argv + 1, argv + argc));
        switch (arguments.command) {
        case CliArguments::Command::Help:
            std::cout << CliArguments::usage(arguments.helpTopic).toStdString();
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
    } catch (const CliError& error) {
        std::cerr << "tavimoro-cli: " << error.what() << std::endl;
        return error.code();
    } catch (const std::exception& error) {
        // Not a port problem: a script must not take a fault of the tool for an unplugged interface.
        std::cerr << "tavimoro-cli: " << error.what() << std::endl;
        return kUnexpected;
    }
    return kAcknowledged;
}
