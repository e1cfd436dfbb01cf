/*
 * Runs the send command: loads settings from a file or from the configuration, applies the --set
 * overrides, and sends them through a SendSession, either once or, with --repeat, to one device
 * after another until the user stops. Each round resolves the port anew, so with auto the
 * interface is detected again for every device. With --repeat, port problems are printed and the
 * loop goes on. The exit code is the highest one seen, and a tally of sent and acknowledged
 * devices ends a repeated run.
 */
#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/SendSession.h"
#include "cli/SettingOverrides.h"
#include "cli/SettingsSource.h"
#include "detect/InterfaceDetection.h"
#include "i18n/MessageTexts.h"
#include "platform/ComPortNames.h"
#include "platform/PresentPorts.h"

#include <iostream>
#include <string>

using CliTexts::tr;

namespace
{

void say(const QString& line)
{
    // std::endl flushes, so each monitor line reaches a pipe while the transfer is still running.
    std::cout << line.toStdString() << std::endl;
}

// The port to send through: the one named, or the detected interface. None detected is an error.
QString portToUse(const QString& wanted)
{
    if (wanted.compare(QLatin1String("auto"), Qt::CaseInsensitive) != 0) {
        const auto number = comport::comNumber(wanted.toStdString());
        if (!number || comport::devicePath(wanted.toStdString()).empty())
            throw CliError(kBadInput, tr("--port: '%1' names no serial port (COMn or auto)",
                                         "--port: '%1' ist kein serieller Port (COMn oder auto)")
                                          .arg(wanted)
                                          .toStdString());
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

// Waits for the user to ready the next device; false when the user stops (q or end of input).
bool nextDevice()
{
    std::cout << tr("Put the next device into PC-Link mode and press Enter (q to stop): ",
                    "Nächstes Gerät in den PC-Link-Modus bringen und Enter drücken (q beendet): ")
                     .toStdString()
              << std::flush;
    std::string answer;
    // getline fails at end of input or on a stream error; the newline ends the prompt line, which
    // had none.
    if (!std::getline(std::cin, answer)) {
        std::cout << "\n";
        return false;
    }
    // Anything but q (in any case, with surrounding spaces ignored) continues, a bare Enter
    // included.
    return QString::fromStdString(answer).trimmed().compare(QLatin1String("q"), Qt::CaseInsensitive) != 0;
}

int exitCodeOf(SendSession::Outcome outcome)
{
    // Every outcome other than the two acknowledged kinds yields kPortProblem.
    switch (outcome) {
    case SendSession::Outcome::Acknowledged:
        return kAcknowledged;
    case SendSession::Outcome::NotAcknowledged:
        return kNotAcknowledged;
    case SendSession::Outcome::PortProblem:
        break;
    }
    return kPortProblem;
}

} // namespace

int RunSend(const CliArguments& arguments)
{
    const SettingsSource source = arguments.file.isEmpty() ? SettingsSource::fromConfig()
                                                           : SettingsSource::fromFile(arguments.filePath);
    DeviceSettings settings = source.editorSettings();
    for (const QString& note : ApplySettingOverrides(settings, arguments.sets))
        say(note);

    // The session keeps a reference to settings and rewrites its clock on each send, so settings
    // must outlive the loop.
    SendSession session(settings, say);
    int sent = 0;
    int acknowledged = 0;
    int worst = kAcknowledged;
    do {
        // Starts as PortProblem, so a CliError thrown by portToUse leaves the round counted as not
        // sent.
        SendSession::Outcome outcome = SendSession::Outcome::PortProblem;
        try {
            outcome = session.send(portToUse(arguments.port));
            // A port failure is turned into a CliError, so it takes the same path below as a port
            // that cannot be resolved.
            if (outcome == SendSession::Outcome::PortProblem)
                throw CliError(kPortProblem, session.failure().toStdString());
        } catch (const CliError& error) {
            // Without --repeat, or for any code but kPortProblem (such as a bad --port name), the
            // error leaves RunSend; with --repeat a port problem is only reported.
            if (!arguments.repeat || error.code() != kPortProblem)
                throw;
            std::cerr << "tavimoro-cli: " << error.what() << std::endl;
        }
        if (outcome != SendSession::Outcome::PortProblem)
            ++sent;
        if (outcome == SendSession::Outcome::Acknowledged)
            ++acknowledged;
        // std::max keeps the numerically highest exit code across all rounds.
        worst = std::max(worst, exitCodeOf(outcome));
    } while (arguments.repeat && nextDevice());

    if (arguments.repeat)
        say(tr("%1 sent, %2 acknowledged", "%1 gesendet, %2 bestätigt").arg(sent).arg(acknowledged));
    return worst;
}
