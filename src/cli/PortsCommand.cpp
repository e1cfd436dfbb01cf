#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/JsonText.h"
#include "detect/InterfaceDetection.h"
#include "platform/PresentPorts.h"

#include <iostream>

using CliTexts::tr;

int RunPorts(const CliArguments& arguments)
{
    std::vector<platform::PresentPort> ports;
    InterfaceDetection::Outcome outcome;
    try {
        ports = platform::EnumComPorts();
        outcome = InterfaceDetection::Detect();
    } catch (const TavimoroError& error) {
        throw CliError(kPortProblem, error.what());
    }
    const std::string interfacePort = InterfaceDetection::PresentInterfacePort(outcome, ports);
    if (!outcome.answered)
        std::cerr
            << tr("Note: the bridge library did not answer, so no port is marked as the interface.",
                  "Hinweis: die Bridge-Bibliothek antwortet nicht, kein Port ist als Interface markiert.")
                   .toStdString()
            << "\n";

    if (arguments.json) {
        QStringList objects;
        for (const auto& port : ports)
            objects.append(
                QStringLiteral("{\"port\": %1, \"node\": %2, \"interface\": %3}")
                    .arg(JsonString(QString::fromStdString(port.name)),
                         JsonString(QString::fromStdString(port.device)),
                         port.name == interfacePort ? QStringLiteral("true") : QStringLiteral("false")));
        std::cout << "[" << objects.join(QStringLiteral(",\n ")).toStdString() << "]\n";
        return kAcknowledged;
    }
    for (const auto& port : ports) {
        QString line = QStringLiteral("%1 %2 ")
                           .arg(QString::fromStdString(port.name), -6)
                           .arg(QString::fromStdString(port.device), -16);
        if (port.name == interfacePort)
            line += tr("Tavimoro interface", "Tavimoro-Interface");
        std::cout << line.trimmed().toStdString() << "\n";
    }
    return kAcknowledged;
}
