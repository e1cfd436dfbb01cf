/*
 * Resolves the --port argument to a port name. An explicit name must name a present serial port
 * and is returned rebuilt from its COM number, while auto asks interface detection which present
 * port holds the interface.
 */
#include "cli/PortChoice.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "detect/InterfaceDetection.h"
#include "i18n/MessageTexts.h"
#include "platform/ComPortNames.h"
#include "platform/PresentPorts.h"

using CliTexts::tr;

QString PortToUse(const QString& wanted)
{
    if (wanted.compare(QLatin1String("auto"), Qt::CaseInsensitive) != 0) {
        const auto number = comport::comNumber(wanted.toStdString());
        // A name must both parse to a COM number and map to a device path; either failing is bad
        // input, not a port problem.
        if (!number || comport::devicePath(wanted.toStdString()).empty())
            throw CliError(kBadInput, tr("strCliNoSuchPort").arg(wanted).toStdString());
        return QString::fromStdString(comport::comName(*number));
    }
    std::string port;
    try {
        port =
            InterfaceDetection::PresentInterfacePort(InterfaceDetection::Detect(), platform::EnumComPorts());
    } catch (const TavimoroError& error) {
        throw CliError(kPortProblem, error.what());
    }
    if (port.empty())
        throw CliError(kPortProblem, MessageTexts::text(MessageTexts::strStrNoOrdakInterfaceD));
    return QString::fromStdString(port);
}
