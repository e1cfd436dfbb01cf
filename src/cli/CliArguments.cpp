#include "cli/CliArguments.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"

using CliTexts::tr;

namespace
{

const char kToolUsage[] = R"(Usage: tavimoro-cli COMMAND [OPTIONS]

Sends settings to the Tavimoro sports computer and shows what settings files hold,
on the same rules as the setup window (tavimoro-setup).

Commands:
  ports [--json]                       list the serial ports; mark the Tavimoro interface
  show FILE|--config [--json]          show the settings a settings file or the configuration holds
  send [FILE|--config] [--port COMn|auto] [--set FIELD=VALUE]... [--repeat]
                                       send settings to the device and wait for its answer

  tavimoro-cli COMMAND --help          help for one command
  tavimoro-cli --version               the version

Exit codes:
  0  the device acknowledged the settings (every other command: done)
  1  the device did not acknowledge them (no, late or wrong answer)
  2  bad usage or bad input: unknown field, a value that is not a number, a file that is missing or unreadable
  3  port or interface problem: no interface detected, the port cannot be opened or written
  4  an unexpected error (a fault of the tool: please report it with the message)

Environment: TAVIMORO_SYSFS_ROOT, TAVIMORO_DEV_ROOT and XDG_CONFIG_HOME as for tavimoro-setup.
)";

const char kPortsUsage[] = R"(Usage: tavimoro-cli ports [--json]

Lists the serial ports present, one a line: the COM name, the device node, and
"Tavimoro interface" beside the port the interface is attached to (found through the
bridge library, as the setup window finds it).

  --json   an array of objects {"port": "COM33", "node": "/dev/ttyUSB0", "interface": true}

Exit codes: 0 listed; 3 the bridge library failed.
)";

const char kShowUsage[] = R"(Usage: tavimoro-cli show FILE [--json]
       tavimoro-cli show --config [--json]

Shows the settings that a settings file ([DEVICE] Settings_ORDAK), or with --config the
setup tool's configuration, holds: one line per field of DeviceSettings with its unit.

  --json   one object; the keys are the field names, the values numbers
           (LapTime as "h:mm", units and modes as their numbers)

Exit codes: 0 shown; 2 the file is missing, unreadable or holds no settings.
)";

const char kSendUsage[] =
    R"(Usage: tavimoro-cli send [FILE|--config] [--port COMn|auto] [--set FIELD=VALUE]... [--repeat]

Sends the settings of FILE, or of the configuration (the setup tool's last settings; the
default), to the device, which must be in its PC-Link mode. The clock is set from the PC
clock at the moment of sending. Every correction of the settings is printed, then the
device's answer: ACK_OK or ACK_ERROR.

  --port COMn|auto     the port to send through; auto (the default) is the detected
                       Tavimoro interface: when none is detected nothing is sent
  --set FIELD=VALUE    changes one field before sending, with the editor's ranges: a value
                       outside a field's range is cut back to the nearer bound. Fields:
                       Odo1 Odo2 WheelSize1 WheelSize2 Weight HomeAlt HRUpper HRLower
                       LapMode (0..2) LapDist LapTime (h:mm) SpeedUnit (0..1) TimeFormat (0..1)
  --repeat             after each transfer asks for the next device (Enter; q stops) and
                       ends with a tally

Exit codes:
  0  acknowledged (with --repeat: every device)
  1  not acknowledged (no, late or wrong answer)
  2  bad usage or bad input (unknown field, value not a number, missing or unreadable file)
  3  port or interface problem (none detected, cannot open or write the port)
)";

[[noreturn]] void badUsage(const QString& message)
{
    throw CliError(kBadInput, message.toStdString());
}

} // namespace

CliArguments CliArguments::parse(const QStringList& arguments, const std::vector<std::string>& rawArguments)
{
    CliArguments parsed;
    if (arguments.isEmpty())
        return parsed;
    const QString& first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        parsed.helpTopic = arguments.value(1);
        return parsed;
    }
    if (first == QLatin1String("--version")) {
        parsed.command = Command::Version;
        return parsed;
    }
    if (first == QLatin1String("ports"))
        parsed.command = Command::Ports;
    else if (first == QLatin1String("show"))
        parsed.command = Command::Show;
    else if (first == QLatin1String("send"))
        parsed.command = Command::Send;
    else
        badUsage(tr("unknown command '%1' (see tavimoro-cli --help)",
                    "unbekannter Befehl '%1' (siehe tavimoro-cli --help)")
                     .arg(first));

    const bool sending = parsed.command == Command::Send;
    const bool showing = parsed.command == Command::Show;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                badUsage(tr("option %1 needs a value", "Option %1 braucht einen Wert").arg(argument));
            return arguments.at(++i);
        };
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.helpTopic = first;
            parsed.command = Command::Help;
            return parsed;
        } else if (argument == QLatin1String("--json") && !sending) {
            parsed.json = true;
        } else if (argument == QLatin1String("--config") && (sending || showing)) {
            parsed.config = true;
        } else if (argument == QLatin1String("--port") && sending) {
            parsed.port = value();
        } else if (argument == QLatin1String("--set") && sending) {
            parsed.sets.append(value());
        } else if (argument == QLatin1String("--repeat") && sending) {
            parsed.repeat = true;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            badUsage(tr("%1: unknown option '%2'", "%1: unbekannte Option '%2'").arg(first, argument));
        } else if ((sending || showing) && parsed.file.isEmpty()) {
            parsed.file = argument;
            // Decoding as text would turn a name such as "j\xfcrgen.dat" into another one.
            parsed.filePath =
                std::size_t(i) < rawArguments.size() ? rawArguments[std::size_t(i)] : argument.toStdString();
        } else {
            badUsage(
                tr("%1: unexpected argument '%2'", "%1: unerwartetes Argument '%2'").arg(first, argument));
        }
    }
    if (parsed.config && !parsed.file.isEmpty())
        badUsage(
            tr("%1: give either FILE or --config", "%1: entweder DATEI oder --config angeben").arg(first));
    if (showing && !parsed.config && parsed.file.isEmpty())
        badUsage(tr("show: name a settings file or --config",
                    "show: eine Einstellungsdatei oder --config angeben"));
    return parsed;
}

QString CliArguments::usage(const QString& topic)
{
    if (topic == QLatin1String("ports"))
        return QString::fromUtf8(kPortsUsage);
    if (topic == QLatin1String("show"))
        return QString::fromUtf8(kShowUsage);
    if (topic == QLatin1String("send"))
        return QString::fromUtf8(kSendUsage);
    return QString::fromUtf8(kToolUsage);
}

QString CliArguments::version()
{
    return QStringLiteral("tavimoro-cli " TAVIMORO_VERSION);
}
