/*
 * Lists the serial ports present on the system and marks the one on which interface detection
 * found the interface, either as an indented JSON array or as aligned text lines. Enumeration and
 * detection run first, and their errors become port problems. A detector that got no answer is
 * reported on standard error, and the list is still printed.
 */
#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "detect/InterfaceDetection.h"
#include "platform/PresentPorts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    // The warning goes to standard error, so JSON on standard output stays a single parseable
    // document.
    if (!outcome.answered)
        std::cerr << tr("strCliBridgeSilent") << "\n";

    if (arguments.json) {
        QJsonArray array;
        for (const auto& port : ports)
            array.append(QJsonObject{{QStringLiteral("port"), QString::fromStdString(port.name)},
                                     {QStringLiteral("node"), QString::fromStdString(port.device)},
                                     {QStringLiteral("interface"), port.name == interfacePort}});
        std::cout << QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
        return kAcknowledged;
    }
    for (const auto& port : ports) {
        // Negative field widths left-align: the name is padded to 6 characters and the device to
        // 16; trimmed() drops the trailing spaces when no marker follows.
        QString line = QStringLiteral("%1 %2 ")
                           .arg(QString::fromStdString(port.name), -6)
                           .arg(QString::fromStdString(port.device), -16);
        if (port.name == interfacePort)
            line += tr("strCliTheInterface");
        std::cout << line.trimmed() << "\n";
    }
    return kAcknowledged;
}
