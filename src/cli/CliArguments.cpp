/*
 * Turns the tool's command-line arguments into a CliArguments. The first argument picks help, the
 * version, or one of the commands ports, show and send. The rest are walked once, and each option
 * is matched only for the commands that accept it. Any bad usage ends parsing by raising CliError
 * with kBadInput through badUsage. File and log names are also kept as the system's bytes, taken
 * from the raw arguments at the same index. usage and version give the fixed texts printed for
 * help and --version.
 */
#include "cli/CliArguments.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"

#include <QFile>

#include <optional>
#include <utility>

using CliTexts::tr;

namespace
{

// The help texts returned by usage(). The tool's text is the fallback for any topic that is not a
// command.
const char kToolUsage[] = R"(Usage: tavimoro-cli COMMAND [OPTIONS]

Sends settings to the Tavimoro sports computer and shows what settings files hold,
on the same rules as the setup window (tavimoro-setup).

Commands:
  ports [--json]                       list the serial ports; mark the Tavimoro interface
  show FILE|-|--config [--json]        show the settings a settings file or the configuration holds
  send [FILE|-|--config|--defaults] [--port COMn|auto] [--set FIELD=VALUE]...
       [--strict] [--dry-run [-v]] [--repeat] [--log FILE] [--json]
                                       send settings to the device and wait for its answer

  tavimoro-cli COMMAND --help          help for one command
  tavimoro-cli --version, -V           the version

Options take their value as --option VALUE or --option=VALUE; -- ends the options.

Exit codes:
  0  the device acknowledged the settings (every other command: done)
  1  the device did not acknowledge them (no, late or wrong answer)
  2  bad usage or bad input: unknown field, a value that is not a number, a file that is missing or
     unreadable, no settings to send, a value --strict would not let change
  3  port, interface or output problem: no interface detected, the port cannot be opened or written,
     the output or the log cannot be written
  4  an unexpected error (a fault of the tool: please report it with the message)
  130  stopped with Ctrl-C

Environment: TAVIMORO_SYSFS_ROOT, TAVIMORO_DEV_ROOT and XDG_CONFIG_HOME as for tavimoro-setup;
LANGUAGE, LC_ALL, LC_MESSAGES and LANG choose the language of the messages.
)";

const char kPortsUsage[] = R"(Usage: tavimoro-cli ports [--json]

Lists the serial ports present, one a line: the COM name, the device node, and
"Tavimoro interface" beside the port the interface is attached to (found through the
bridge library, as the setup window finds it).

  --json   an array of objects {"port": "COM33", "node": "/dev/ttyUSB0", "interface": true}

Exit codes: 0 listed; 3 the bridge library failed.
)";

const char kShowUsage[] = R"(Usage: tavimoro-cli show FILE|- [--json]
       tavimoro-cli show --config [--json]

Shows the settings that a settings file ([DEVICE] Settings_ORDAK), standard input (-), or
with --config the setup tool's configuration, holds: one line per field of DeviceSettings
with its unit. A value that send would change is marked with what send would send.

  --json   one object; the keys are the field names, the values numbers
           (LapTime as "h:mm", units and modes as their numbers)

Exit codes: 0 shown; 2 the file is missing, unreadable or holds no settings.
)";

const char kSendUsage[] =
    R"(Usage: tavimoro-cli send [FILE|-|--config|--defaults] [OPTIONS]

Sends the settings of FILE, of standard input (-), or of the configuration (the setup
tool's last settings; the default), to the device, which must be in its PC-Link mode. When
the configuration holds no settings nothing is sent: --defaults sends the factory defaults
on purpose. The clock is set from the PC clock at the moment of sending. Every field whose
sent value differs from what the file or --set gave is printed, old and new ("LapDist: 2.25
rounded to 2.2"), then the device's answer: ACK_OK or ACK_ERROR.

  --port COMn|auto     the port to send through; auto (the default) is the detected
                       Tavimoro interface: when none is detected nothing is sent
  --set FIELD=VALUE    changes fields before sending, all --set together as one edit in the
                       editor: a value outside a field's range is cut back to the nearer
                       bound, then the heart-rate limits keep their order. Fields:
                       Odo1 Odo2 WheelSize1 WheelSize2 Weight HomeAlt HRUpper HRLower
                       LapMode (0..2) LapDist LapTime (h:mm) SpeedUnit (0..1) TimeFormat (0..1)
  --strict             any value that would be changed on the way is an error (exit 2);
                       nothing is sent
  --dry-run            everything but the sending: the port, the values field by field;
                       with -v (--verbose) also the frame's 30 bytes in hex
  --repeat             after each device asks for the next one: Enter sends to it; q, quit,
                       n or the end of input stop; after ACK_ERROR r tries the same device
                       again. Ends with a tally; Ctrl-C releases the port, prints the tally
                       and exits with 130
  --log FILE           appends one JSON line per device to FILE (time, port, settings,
                       every sent value, outcome), on the disk before the next device
  --json               one JSON object per device on standard output (as in the log); the
                       other lines go to standard error

Exit codes:
  0  acknowledged (with --repeat: every device, each by its last try)
  1  not acknowledged (no, late or wrong answer)
  2  bad usage or bad input (unknown field, value not a number, missing or unreadable file,
     no settings to send, a change that --strict refuses)
  3  port, interface or output problem (none detected, cannot open or write the port,
     cannot write the output or the log)
  4  an unexpected error (a fault of the tool: please report it with the message)
  130  stopped with Ctrl-C
)";

// Never returns: every usage error leaves parse through this throw, carrying exit code 2.
[[noreturn]] void badUsage(const QString& message)
{
    throw CliError(kBadInput, message.toStdString());
}

} // namespace

// raw is indexed like arguments. Where it is shorter, the bytes are re-encoded from the QString
// with QFile::encodeName.
CliArguments CliArguments::parse(const QStringList& arguments, const QList<QByteArray>& raw)
{
    // The system's bytes of argument i, or of its value after "=".
    const auto bytesOf = [&](qsizetype i, bool afterEquals) {
        QByteArray bytes = i < raw.size() ? raw.at(i) : QFile::encodeName(arguments.at(i));
        // For --log=run.jsonl, the bytes after the first '=' are kept: run.jsonl.
        return afterEquals ? bytes.mid(bytes.indexOf('=') + 1) : bytes;
    };
    CliArguments parsed;
    // No arguments leave the default command, Help with an empty topic, which shows the tool's
    // help.
    if (arguments.isEmpty())
        return parsed;
    const QString& first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        // value(1) is empty when nothing follows, giving the tool's help; "help send" gives the
        // help of send.
        parsed.helpTopic = arguments.value(1);
        return parsed;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-V")) {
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
        badUsage(tr("strCliUnknownCommand").arg(first));

    // Kept as flags so that each option branch can require the command that accepts it.
    const bool sending = parsed.command == Command::Send;
    const bool showing = parsed.command == Command::Show;
    // Set by "--". Every later argument, even one starting with '-', counts as a file name.
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // A copy, since truncate below cuts the "=value" off it.
        QString argument = arguments.at(i);
        // --option=value is the same as --option value.
        std::optional<QString> attached;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // equals > 2 requires a name between "--" and '='. So "--=x" is not split and falls
        // through to the unknown option error.
        if (!optionsEnded && argument.startsWith(QLatin1String("--")) && equals > 2) {
            attached = argument.mid(equals + 1);
            argument.truncate(equals);
        }
        // The option's value; bytes receives the system's bytes of it.
        const auto value = [&](QByteArray* bytes = nullptr) -> QString {
            if (attached) {
                if (bytes)
                    *bytes = bytesOf(i, true);
                // The attached value is handed out once and cleared, so the check after the
                // branches sees it as consumed.
                return *std::exchange(attached, std::nullopt);
            }
            if (i + 1 >= arguments.size())
                badUsage(tr("strCliOptionNeedsValue").arg(argument));
            if (bytes)
                *bytes = bytesOf(i + 1, false);
            // The next argument is taken as the value even when it starts with '-': "--set --json"
            // sets "--json".
            return arguments.at(++i);
        };
        // A flag given as --flag=value is refused rather than having its value ignored.
        const auto flag = [&](bool& target) {
            if (attached)
                badUsage(tr("strCliOptionTakesNoValue").arg(argument));
            target = true;
        };
        // A lone "-" is not an option: it names standard input as the settings file.
        const bool option = !optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
        if (!option) {
            // Only the first plain argument of show or send is the file. A second one, or any
            // plain argument with ports, is an error.
            if ((sending || showing) && parsed.file.isEmpty()) {
                parsed.file = argument;
                parsed.fileName = bytesOf(i, false);
            } else
                badUsage(tr("strCliUnexpectedArgument").arg(first, argument));
        } else if (argument == QLatin1String("--")) {
            // The "--" itself is not stored; after it, no argument is an option.
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Help for the command wins over everything after it: the loop stops here without
            // checking the remaining arguments.
            parsed.helpTopic = first;
            parsed.command = Command::Help;
            return parsed;
        } else if (argument == QLatin1String("--json")) {
            flag(parsed.json);
        } else if (argument == QLatin1String("--config") && (sending || showing)) {
            flag(parsed.config);
        } else if (argument == QLatin1String("--port") && sending) {
            // A later --port replaces an earlier one, while each --set is kept in order.
            parsed.port = value();
        } else if (argument == QLatin1String("--set") && sending) {
            parsed.sets.append(value());
        } else if (argument == QLatin1String("--repeat") && sending) {
            flag(parsed.repeat);
        } else if (argument == QLatin1String("--defaults") && sending) {
            flag(parsed.defaults);
        } else if (argument == QLatin1String("--strict") && sending) {
            flag(parsed.strict);
        } else if (argument == QLatin1String("--dry-run") && sending) {
            flag(parsed.dryRun);
        } else if ((argument == QLatin1String("--verbose") || argument == QLatin1String("-v")) && sending) {
            flag(parsed.verbose);
        } else if (argument == QLatin1String("--log") && sending) {
            parsed.log = value(&parsed.logName);
            // An empty name, as from "--log=", is refused.
            if (parsed.log.isEmpty())
                badUsage(tr("strCliLogNeedsName"));
        } else {
            badUsage(tr("strCliUnknownOption").arg(first, argument));
        }
        // An attached value that no branch took is refused.
        if (attached)
            badUsage(tr("strCliOptionTakesNoValue").arg(argument));
    }
    // At most one source is allowed: a file (including "-"), --config or --defaults. For example,
    // "send a.ini --config" is refused.
    if (int(parsed.config) + int(!parsed.file.isEmpty()) + int(parsed.defaults) > 1)
        badUsage(tr("strCliOneSource").arg(first));
    // show has no default source, unlike send, which falls back to the configuration.
    if (showing && !parsed.config && parsed.file.isEmpty())
        badUsage(tr("strCliShowNeedsSource"));
    // --repeat reads its Enter and q answers from standard input, so the settings cannot come from
    // there too.
    if (parsed.repeat && parsed.file == QLatin1String("-"))
        badUsage(tr("strCliInputTwice"));
    return parsed;
}

// Unknown or empty topics give the tool's help.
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
    // TAVIMORO_VERSION must expand to a string literal, joined to the prefix at compile time.
    return QStringLiteral("tavimoro-cli " TAVIMORO_VERSION);
}
