// tavimoro-cli run as a user runs it: its own process, against pseudo-terminal devices, sysfs trees and the
// device simulator.
#include "../detect/SysfsTree.h"
#include "../serial/DevsimProcess.h"
#include "../serial/PtyDevice.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace
{

// What one run of the tool left: exitCode stays -1 when it did not start, did not end within 15
// seconds or ended by a signal; errBytes keeps standard error as raw bytes for comparisons that
// must not go through decoding.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray errBytes;
};

// The interface (the tree's default USB device) with its port on ttyUSB0, COM33.
const SysfsTree::UsbDevice kInterface{.ttyNode = "ttyUSB0"};

const QString kCli = QStringLiteral(TAVIMORO_BIN_DIR "/tavimoro-cli");

// A complete settings text: Odo1 12345, wheels 2096 and 2048, weight 80, home -100 m, heart rate 150/130,
// auto distance laps of 2.5 km, lap time 1:30, miles.
const QByteArray kText = "003039000000083008000050FF9C968201001930010400";

// The text with the characters from position on replaced.
QByteArray textWith(qsizetype position, const QByteArray& characters)
{
    // replace removes as many characters as it inserts, so textWith(28, "64") swaps characters 28
    // and 29 and the text keeps all 46.
    QByteArray text = kText;
    return text.replace(position, characters.size(), characters);
}

QByteArray settingsFile(const QByteArray& text)
{
    // Wraps a settings text as the Settings_ORDAK entry of a [DEVICE] section, each line ending in
    // CR LF.
    return "[DEVICE]\r\nSettings_ORDAK=" + text + "\r\n";
}

} // namespace

class CliTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test slot, so each test gets a fresh sysfs
    // tree, pty device and home folder.
    void init();
    void cleanup();

    void acknowledgedSendReturnsSoonAfterTheFrame();
    void exitCodes_data();
    void exitCodes();
    void noInterfaceDetectedWritesToNoPort_data();
    void noInterfaceDetectedWritesToNoPort();
    void setIsCutBackWithTheEditorsRanges();
    void repeatSendsToDeviceAfterDeviceAndTallies();
    void portsMarksTheInterfaceBesideAUart();
    void showsAFileWithOddContent();
    void sendsThroughTheDeviceSimulatorAndReturnsSoonAfterTheFrame();
    void helpAndVersion();
    void everyChangeIsPrinted_data();
    void everyChangeIsPrinted();
    void showMarksWhatSendWouldChange();
    void setsAreOneEditInAnyOrder_data();
    void setsAreOneEditInAnyOrder();
    void standardStreams_data();
    void standardStreams();
    void repeatOffersToRetryAndAsksAgain();
    void ctrlCReleasesThePortAndTallies_data();
    void ctrlCReleasesThePortAndTallies();
    void dryRunShowsPortValuesAndFrame();
    void logKeepsARecordOfEveryDevice();
    void settingsFromStandardInputAndAnyFileName();
    void speaksTheLanguageOfTheEnvironment_data();
    void speaksTheLanguageOfTheEnvironment();
    void showConfigCreatesNothing();
    void showsAFileWhoseNameIsNotUtf8();
    void anUnexpectedFaultHasAnExitCodeOfItsOwn_data();
    void anUnexpectedFaultHasAnExitCodeOfItsOwn();

private:
    // Runs tavimoro-cli with the test's tree, device folder and configuration; serves the pty meanwhile.
    // A redirection runs it through the shell with it ("<&-", ">/dev/full").
    Run cli(const QStringList& arguments, const QString& input = QString(), const QStringList& extraEnv = {},
            const QString& redirection = QString());
    // Gives a process the environment that every run here shares; tests that drive the process
    // themselves call it directly.
    void prepare(QProcess& process, const QStringList& extraEnv = {}) const;
    // Writes content to name in the test's home folder and returns its path, or an empty string
    // when the file cannot be opened.
    QString writeFile(const QString& name, const QByteArray& content);

    // The tree's root and the pty's device folder reach the tool through its environment; all
    // three are replaced in init and released in cleanup.
    std::unique_ptr<SysfsTree> m_tree;
    std::unique_ptr<PtyDevice> m_device;
    std::unique_ptr<QTemporaryDir> m_home;
    // Copied so the ports output can be compared with the node paths the tool prints.
    QString m_devRoot;
};

void CliTest::init()
{
    m_tree = std::make_unique<SysfsTree>();
    m_device = std::make_unique<PtyDevice>();
    // The device must be ready before any run, or the test stops here.
    QVERIFY(m_device->isReady());
    m_devRoot = m_device->devRoot();
    m_home = std::make_unique<QTemporaryDir>();
}

void CliTest::cleanup()
{
    m_device.reset();
    m_tree.reset();
    m_home.reset();
}

void CliTest::prepare(QProcess& process, const QStringList& extraEnv) const
{
    // Starts from the test's own environment and overrides what the tool looks at: this test's
    // sysfs and device roots, a configuration home in the temporary folder, and English messages,
    // since LANGUAGE is emptied and LC_ALL fixed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVIMORO_SYSFS_ROOT"), QString::fromStdString(m_tree->root()));
    env.insert(QStringLiteral("TAVIMORO_DEV_ROOT"), m_devRoot);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QString());
    // Each extra entry is split at its first '=': "LC_ALL=" sets LC_ALL to an empty value, and
    // "A=b=c" sets A to "b=c", because a section from 1 onward keeps later separators.
    for (const QString& assignment : extraEnv)
        env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
}

Run CliTest::cli(const QStringList& arguments, const QString& input, const QStringList& extraEnv,
                 const QString& redirection)
{
    QProcess process;
    prepare(process, extraEnv);
    Run run;
    // Without a redirection the tool starts directly; with one, a shell runs exec "$0" "$@" plus
    // the redirection, with the tool's path as $0 and the arguments as $1 onward, so exec leaves
    // the tool as the process and its exit code or signal comes back unchanged.
    if (redirection.isEmpty())
        process.start(kCli, arguments);
    else
        process.start(
            QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" ") + redirection, kCli} +
                arguments);
    // A tool that does not start leaves run with exit code -1 and no output.
    if (!process.waitForStarted(5000))
        return run;
    // The input is written in full and the channel closed, so a tool reading standard input sees
    // its end right after the given text.
    process.write(input.toUtf8());
    process.closeWriteChannel();
    // qWaitFor turns the event loop while it waits, unlike waitForFinished; after 15 seconds the
    // tool is killed and the run returns with -1.
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 15000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash or a kill counts as -1, so it cannot pass for any of the tool's own codes.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.errBytes = process.readAllStandardError();
    run.err = QString::fromUtf8(run.errBytes);
    return run;
}

QString CliTest::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_home->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

void CliTest::acknowledgedSendReturnsSoonAfterTheFrame()
{
    // The interface is only added to the tree and no --port is given, so a frame reaching the pty
    // shows the tool found the port by itself.
    m_tree->addUsbDevice(kInterface);
    const Run run = cli({QStringLiteral("send"), QStringLiteral("--defaults")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("Sending Datas...\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("ACK_OK\n")), qPrintable(run.out));
    QVERIFY(!run.out.contains(QStringLiteral("ACK_ERROR")));
    QCOMPARE(m_device->frames().size(), 1);
}

void CliTest::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("reply");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("frames");

    // Columns: the arguments, how the pty answers, the exit code expected, a text that must appear
    // on standard output or error, and the number of frames the device must receive.
    const int ack = int(PtyDevice::Reply::Ack);
    const QStringList defaults{"send", "--defaults", "--port", "COM33"};
    // Exit code 0 is an acknowledged send, 1 a send without a valid answer, 2 bad input or usage,
    // and 3 a port that cannot be used; rows expecting 1 still send their one frame, those
    // expecting 2 or 3 send none.
    QTest::newRow("acknowledged") << defaults << ack << 0 << "ACK_OK" << 1;
    QTest::newRow("silent device") << defaults << int(PtyDevice::Reply::Silent) << 1 << "ACK_ERROR" << 1;
    QTest::newRow("wrong answer") << defaults << int(PtyDevice::Reply::Wrong) << 1 << "ACK_ERROR" << 1;
    QTest::newRow("late answer") << defaults << int(PtyDevice::Reply::After1500ms) << 1 << "ACK_ERROR" << 1;
    QTest::newRow("unknown field") << defaults + QStringList{"--set", "Speed=3"} << ack << 2
                                   << "unknown field 'Speed'" << 0;
    QTest::newRow("not a number") << defaults + QStringList{"--set", "Odo1=12x"} << ack << 2
                                  << "Odo1: '12x' is not a number" << 0;
    QTest::newRow("no settings in the configuration") << QStringList{"send", "--port", "COM33"} << ack << 2
                                                      << "no settings to send: the configuration " << 0;
    // Field names are matched without regard to case, so Odo1 and odo1 are one field set twice.
    QTest::newRow("a field set twice") << defaults + QStringList{"--set", "Odo1=5", "--set", "odo1=6"} << ack
                                       << 2 << "Odo1 is set twice" << 0;
    QTest::newRow("strict refuses a change")
        << defaults + QStringList{"--strict", "--set", "LapDist=2.25"} << ack << 2
        << "--strict: 1 value(s) would be changed; nothing sent" << 0;
    QTest::newRow("strict without a change")
        << defaults + QStringList{"--strict", "--set", "LapDist=2.5"} << ack << 0 << "ACK_OK" << 1;
    QTest::newRow("dry run") << defaults + QStringList{"--dry-run"} << ack << 0 << "Dry run: nothing sent"
                             << 0;
    QTest::newRow("option=value") << QStringList{"send", "--defaults", "--port=COM33"} << ack << 0 << "ACK_OK"
                                  << 1;
    // After "--", "--defaults" is read as a file name.
    QTest::newRow("-- ends the options") << QStringList{"send", "--port", "COM33", "--", "--defaults"} << ack
                                         << 2 << "cannot read --defaults: no such file" << 0;
    QTest::newRow("log that cannot be opened")
        << defaults + QStringList{"--log", "/nonexistent/devices.jsonl"} << ack << 2
        << "--log: cannot open /nonexistent/devices.jsonl: No such file or directory" << 0;
    QTest::newRow("no arguments") << QStringList{} << ack << 2 << "Usage: tavimoro-cli COMMAND" << 0;
    QTest::newRow("a flag with a value")
        << defaults + QStringList{"--repeat=yes"} << ack << 2 << "option --repeat takes no value" << 0;
    QTest::newRow("missing file") << QStringList{"send", "/nonexistent/dealer.dat", "--port", "COM33"} << ack
                                  << 2 << "/nonexistent/dealer.dat" << 0;
    QTest::newRow("folder for a file") << QStringList{"send", "/", "--port", "COM33"} << ack << 2
                                       << "cannot read /: not a regular file" << 0;
    QTest::newRow("unknown command") << QStringList{"transmit"} << ack << 2 << "transmit" << 0;
    QTest::newRow("no such port name")
        << QStringList{"send", "--defaults", "--port", "LPT1"} << ack << 2 << "LPT1" << 0;
    // Unlike COM33, COM34 cannot be opened, which is exit code 3 with no frame; LPT1 above is
    // refused as a name with code 2.
    QTest::newRow("port cannot be opened") << QStringList{"send", "--defaults", "--port", "COM34"} << ack << 3
                                           << "COM Port Error: Unable to open com port on COM34" << 0;
}

void CliTest::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, reply);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QFETCH(int, frames);

    // The reply is set before the run, so the pty answers the frame as the row asks.
    m_device->setReply(PtyDevice::Reply(reply));
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2((run.out + run.err).contains(says), qPrintable(run.out + run.err));
    QCOMPARE(m_device->frames().size(), frames);
}

void CliTest::noInterfaceDetectedWritesToNoPort_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("says");
    QTest::newRow("English") << "C.UTF-8"
                             << "No Tavimoro interface detected";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "Tavimoro Interface nicht gefunden";
}

void CliTest::noInterfaceDetectedWritesToNoPort()
{
    QFETCH(QString, locale);
    QFETCH(QString, says);
    // A serial port that is not the interface: the bridge there has another serial number.
    SysfsTree::UsbDevice other = kInterface;
    other.serial = "0002";
    m_tree->addUsbDevice(other);

    // The row's locale replaces the C.UTF-8 that prepare sets.
    const Run run = cli({QStringLiteral("send"), QStringLiteral("--defaults")}, QString(),
                        {QStringLiteral("LC_ALL=") + locale});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QVERIFY(!run.out.contains(QStringLiteral("ACK")));
    // Waits briefly so that a frame sent late would have reached the pty before it is checked for
    // frames and pending bytes.
    QTest::qWait(100);
    QVERIFY(m_device->frames().isEmpty());
    QVERIFY(m_device->pending().isEmpty());
}

void CliTest::setIsCutBackWithTheEditorsRanges()
{
    // Each out-of-range value is reported together with what is sent instead, and the send still
    // succeeds with one frame.
    const Run run = cli({"send", "--defaults", "--port", "COM33", "--set", "Odo1=150000", "--set",
                         "hrlower=200", "--set", "LapTime=12:30", "--set", "SpeedUnit=1"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("Odo1: 150000 cut back to 99999\n")), qPrintable(run.out));
    // Above its range, then above the upper limit of 150 when it leaves the field.
    QVERIFY2(run.out.contains(QStringLiteral("HRLower: 200 cut back to 150\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("LapTime: 12:30 cut back to 9:30\n")), qPrintable(run.out));
    QCOMPARE(m_device->frames().size(), 1);
    const QByteArray frame = m_device->frames().first();
    // Frame bytes are counted from index 1. 99999 is 0x01869F, so Odo1's three bytes read 9F 86
    // 01, lowest first.
    QCOMPARE(frame.mid(1, 3), QByteArray::fromHex("9f8601"));
    QCOMPARE(quint8(frame.at(1 + 15)), quint8(150));
    // LapTime 9:30 is checked as the bytes 0x30 and 9, and SpeedUnit=1 as bit 0x04 of byte 26.
    QCOMPARE(quint8(frame.at(1 + 24)), quint8(0x30));
    QCOMPARE(quint8(frame.at(1 + 25)), quint8(9));
    QCOMPARE(quint8(frame.at(1 + 26)) & 0x04, 0x04);
}

void CliTest::repeatSendsToDeviceAfterDeviceAndTallies()
{
    m_tree->addUsbDevice(kInterface);
    const QString file = writeFile(QStringLiteral("dealer.dat"), settingsFile(kText));
    // Two empty lines start devices 2 and 3, and "q" answers the prompt for device 4, so three
    // frames go out.
    const Run run =
        cli({QStringLiteral("send"), file, QStringLiteral("--repeat")}, QStringLiteral("\n\nq\n"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count(QStringLiteral("ACK_OK")), 3);
    for (const char* prompt : {"Device 2: put it into PC-Link mode", "Device 3: put it into PC-Link mode",
                               "Device 4: put it into PC-Link mode"})
        QVERIFY2(run.out.contains(QLatin1String(prompt)), prompt);
    QVERIFY2(
        run.out.endsWith(QStringLiteral("3 devices: 3 acknowledged, 0 not acknowledged, 0 port problems\n")),
        qPrintable(run.out));
    QCOMPARE(m_device->frames().size(), 3);
    // Odo1 12345 from the file in every frame.
    for (const QByteArray& frame : m_device->frames())
        QCOMPARE(frame.mid(1, 3), QByteArray::fromHex("393000"));
}

void CliTest::portsMarksTheInterfaceBesideAUart()
{
    m_tree->addUsbDevice(kInterface);
    // Two UARTs are added, yet only ttyS0 is expected, as COM1, beside the interface's COM33, so
    // both the plain and the JSON listing hold two ports.
    m_tree->addUart(0, 4);
    m_tree->addUart(1, 0);

    const Run text = cli({QStringLiteral("ports")});
    QCOMPARE(text.exitCode, 0);
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // simplified() folds the column padding to single spaces before comparing.
    QCOMPARE(lines.at(0).simplified(), QStringLiteral("COM1 %1/ttyS0").arg(m_devRoot));
    QCOMPARE(lines.at(1).simplified(), QStringLiteral("COM33 %1/ttyUSB0 Tavimoro interface").arg(m_devRoot));

    const Run json = cli({QStringLiteral("ports"), QStringLiteral("--json")});
    QCOMPARE(json.exitCode, 0);
    QJsonParseError error;
    const QJsonArray ports = QJsonDocument::fromJson(json.out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(ports.size(), 2);
    QCOMPARE(ports.at(0).toObject().value("port").toString(), QStringLiteral("COM1"));
    QCOMPARE(ports.at(0).toObject().value("interface").toBool(), false);
    QCOMPARE(ports.at(1).toObject().value("port").toString(), QStringLiteral("COM33"));
    QCOMPARE(ports.at(1).toObject().value("node").toString(), m_devRoot + QStringLiteral("/ttyUSB0"));
    QCOMPARE(ports.at(1).toObject().value("interface").toBool(), true);
}

void CliTest::showsAFileWithOddContent()
{
    // Short of its 46 characters, in lower-case hexadecimal, with a field that holds no hexadecimal digits.
    const QString file =
        writeFile(QStringLiteral("odd.dat"),
                  "; from a customer\r\n[device]\r\nsettings_ordak=003039zz0000083008000050ff9c96\r\n");
    // The odd file is still shown with exit code 0; the shortfall goes to standard error, and each
    // field that could not be read is marked with the value send would use.
    const Run text = cli({QStringLiteral("show"), file});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains(QStringLiteral("Odo1        12345 km\n")), qPrintable(text.out));
    QVERIFY2(text.out.contains(QStringLiteral("HomeAlt     -100 m\n")), qPrintable(text.out));
    QVERIFY2(text.out.contains(QStringLiteral(
                 "LapTime     2:00 h:mm  <- LapTime: missing or damaged in the settings text, 2:00 sent\n")),
             qPrintable(text.out));
    QVERIFY2(text.err.contains(QStringLiteral("30 of 46")), qPrintable(text.err));

    const Run json = cli({QStringLiteral("show"), file, QStringLiteral("--json")});
    QCOMPARE(json.exitCode, 0);
    QJsonParseError error;
    const QJsonObject settings = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(settings.value("Odo1").toDouble(), 12345.0);
    QCOMPARE(settings.value("Odo2").toDouble(), 0.0);
    QCOMPARE(settings.value("WheelSize1").toDouble(), 2096.0);
    QCOMPARE(settings.value("HomeAlt").toDouble(), -100.0);
    QCOMPARE(settings.value("HRUpper").toDouble(), 150.0);
    QCOMPARE(settings.value("HRLower").toDouble(), 130.0);
    QCOMPARE(settings.value("LapDist").toDouble(), 2.0);
    QCOMPARE(settings.value("LapTime").toString(), QStringLiteral("2:00"));
    QCOMPARE(settings.value("SampleRate").toDouble(), 2.0);
    QCOMPARE(settings.size(), 18);
}

void CliTest::sendsThroughTheDeviceSimulatorAndReturnsSoonAfterTheFrame()
{
    // The simulator keeps the pace of the 600-baud line, so its log says when the frame's last byte arrived.
    QTemporaryDir tree;
    // The simulator's first two lines are the roots to hand the tool, and a third non-empty line
    // must follow before the tool is started.
    DevsimProcess simulator({"--tree", tree.path().toStdString()});
    const std::string sysRoot = simulator.readLine();
    const std::string devRoot = simulator.readLine();
    QVERIFY(sysRoot.starts_with("TAVIMORO_SYSFS_ROOT="));
    QVERIFY(devRoot.starts_with("TAVIMORO_DEV_ROOT="));
    QVERIFY(!simulator.readLine().empty());

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the part after the first '=' is the value.
    env.insert(QStringLiteral("TAVIMORO_SYSFS_ROOT"),
               QString::fromStdString(sysRoot.substr(sysRoot.find('=') + 1)));
    env.insert(QStringLiteral("TAVIMORO_DEV_ROOT"),
               QString::fromStdString(devRoot.substr(devRoot.find('=') + 1)));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->path());
    process.setProcessEnvironment(env);
    process.start(kCli, {QStringLiteral("send"), QStringLiteral("--defaults")});
    QVERIFY(process.waitForStarted(5000));
    // The timer starts when the simulator logs the frame's arrival, so afterFrame measures how
    // long the tool took to end after its frame was complete.
    QVERIFY(simulator.waitForLine("frame 1: ", std::chrono::milliseconds(5000)));
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    QVERIFY(process.waitForFinished(5000));
    const qint64 afterFrame = sinceFrame.elapsed();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(out.contains(QStringLiteral("ACK_OK")), qPrintable(out + process.readAllStandardError()));
    qInfo("tavimoro-cli send ended %lld ms after the frame's last byte reached the simulator",
          static_cast<long long>(afterFrame));
    QVERIFY2(afterFrame < 1500, qPrintable(QString::number(afterFrame)));
}

void CliTest::helpAndVersion()
{
    const Run help = cli({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // The general help names every command and the exit codes, send's own help names --repeat, and
    // neither sends a frame.
    for (const char* part : {"ports", "show", "send", "Exit codes"})
        QVERIFY2(help.out.contains(QLatin1String(part)), part);
    const Run sendHelp = cli({QStringLiteral("send"), QStringLiteral("--help")});
    QCOMPARE(sendHelp.exitCode, 0);
    QVERIFY(sendHelp.out.contains(QStringLiteral("--repeat")));
    QVERIFY(m_device->frames().isEmpty());
    // --version and -V both print a line starting with the tool's name.
    for (const char* option : {"--version", "-V"}) {
        const Run version = cli({QLatin1String(option)});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith(QStringLiteral("tavimoro-cli ")));
    }
}

void CliTest::everyChangeIsPrinted_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QString>("note");

    // Short of its 46 characters, and Odo2 holds no hexadecimal digits.
    const QByteArray shortText = "003039zz0000083008000050ff9c96";
    QTest::newRow("short text") << shortText << QStringList{}
                                << "HRLower: missing or damaged in the settings text, 130 sent";
    QTest::newRow("damaged field") << shortText << QStringList{}
                                   << "Odo2: missing or damaged in the settings text, 0 sent";
    // textWith places a value by its character offset: FFFF at 12 is 65535, 01F4 at 20 is 500, 64
    // at 28 is 100; each row expects the note naming what send makes of it.
    QTest::newRow("wheel size beyond the editor's range")
        << textWith(12, "FFFF") << QStringList{} << "WheelSize1: 65535 cut back to 3999";
    QTest::newRow("weight beyond the editor's range")
        << textWith(20, "01F4") << QStringList{} << "Weight: 500 cut back to 485";
    // The row expects 301F at offset 38 to read as 31:30, which is no time of day, so 2:00
    // replaces it.
    QTest::newRow("lap time no time of day")
        << textWith(38, "301F") << QStringList{} << "LapTime: 31:30 replaced by 2:00";
    QTest::newRow("lap mode unknown") << textWith(32, "05") << QStringList{} << "LapMode: 5 replaced by 0";
    QTest::newRow("heart-rate limits crossed in the file")
        << textWith(28, "64") << QStringList{} << "HRUpper: 100 raised to 130";
    // These two rows change a value by --set instead of the file: 2.25 is rounded to one decimal,
    // and 20 is raised to the lower limit's minimum of 30.
    QTest::newRow("lap distance rounded")
        << kText << QStringList{"--set", "LapDist=2.25"} << "LapDist: 2.25 rounded to 2.2";
    QTest::newRow("lower heart-rate limit raised to its minimum")
        << kText << QStringList{"--set", "HRLower=20"} << "HRLower: 20 raised to 30";
}

void CliTest::everyChangeIsPrinted()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, sets);
    QFETCH(QString, note);

    const QString file = writeFile(QStringLiteral("customer.dat"), settingsFile(text));
    // The same file and sets are sent twice: normally, where the note is printed and one frame
    // goes out, and with --strict, which prints the same note but exits 2 and sends nothing, so
    // the count stays at 1.
    const Run run = cli(QStringList{"send", file, "--port", "COM33"} + sets);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(note + QLatin1Char('\n')), qPrintable(run.out));
    QCOMPARE(m_device->frames().size(), 1);

    const Run strict = cli(QStringList{"send", file, "--port", "COM33", "--strict"} + sets);
    QCOMPARE(strict.exitCode, 2);
    QVERIFY2(strict.out.contains(note + QLatin1Char('\n')), qPrintable(strict.out));
    QCOMPARE(m_device->frames().size(), 1);
}

void CliTest::showMarksWhatSendWouldChange()
{
    // show runs the same checks as send and marks the changed field after an arrow, while HRLower,
    // which send keeps, carries no mark.
    const QString file = writeFile(QStringLiteral("crossed.dat"), settingsFile(textWith(28, "64")));
    const Run run = cli({QStringLiteral("show"), file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("HRUpper     100 bpm  <- HRUpper: 100 raised to 130\n")),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("HRLower     130 bpm\n")), qPrintable(run.out));
}

void CliTest::setsAreOneEditInAnyOrder_data()
{
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::addColumn<QString>("note");

    // Each row gives two HR sets, the upper and lower bytes expected in the frame, and the note
    // printed, if any: crossed limits are resolved by raising the upper one, and two values above
    // the range both end at 240.
    QTest::newRow("both below the file's limits")
        << QStringList{"HRUpper=100", "HRLower=90"} << 100 << 90 << "";
    QTest::newRow("crossed") << QStringList{"HRUpper=90", "HRLower=100"} << 100 << 100
                             << "HRUpper: 90 raised to 100";
    QTest::newRow("both above the range")
        << QStringList{"HRUpper=250", "HRLower=245"} << 240 << 240 << "HRLower: 245 cut back to 240";
}

void CliTest::setsAreOneEditInAnyOrder()
{
    QFETCH(QStringList, sets);
    QFETCH(int, upper);
    QFETCH(int, lower);
    QFETCH(QString, note);

    const QString file = writeFile(QStringLiteral("dealer.dat"), settingsFile(kText));
    // Each row runs twice with the two --set options swapped, and both runs must give the same
    // bytes, so the sets act as one edit rather than one after the other.
    for (const QStringList& order : {sets, QStringList{sets.last(), sets.first()}}) {
        const Run run = cli({"send", file, "--port", "COM33", "--set", order.first(), "--set", order.last()});
        QCOMPARE(run.exitCode, 0);
        if (!note.isEmpty())
            QVERIFY2(run.out.contains(note + QLatin1Char('\n')), qPrintable(run.out));
        // Without a note, nothing about the heart-rate fields may be printed.
        QVERIFY2(!run.out.contains(QStringLiteral("HR")) || !note.isEmpty(), qPrintable(run.out));
        const QByteArray frame = m_device->frames().last();
        // Counted from index 1, byte 14 holds HRUpper and byte 15 HRLower.
        QCOMPARE(quint8(frame.at(1 + 14)), quint8(upper));
        QCOMPARE(quint8(frame.at(1 + 15)), quint8(lower));
    }
    QCOMPARE(m_device->frames().size(), 2);
}

void CliTest::standardStreams_data()
{
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("says");

    const QStringList repeat{"send", "--defaults", "--port", "COM33", "--repeat"};
    // <&- closes standard input: at the repeat prompt that ends the run after device 1 with exit
    // 0, while reading settings from it gives exit 2; /dev/zero feeds an endless line that the
    // prompt refuses as too long.
    QTest::newRow("input closed at the prompt")
        << "<&-" << repeat << 0 << 1 << "1 devices: 1 acknowledged, 0 not acknowledged, 0 port problems";
    QTest::newRow("input closed, settings from it") << "<&-" << QStringList{"send", "-", "--port", "COM33"}
                                                    << 2 << 0 << "standard input holds no settings";
    QTest::newRow("endless input at the prompt")
        << "</dev/zero" << repeat << 0 << 1 << "the answer is too long";
    // >/dev/full makes every write fail and >&- leaves no output stream at all; either gives exit
    // code 3, and a send still delivers its one frame.
    QTest::newRow("output to a full disk")
        << ">/dev/full" << QStringList{"--version"} << 3 << 0 << "the output could not be written";
    QTest::newRow("output closed") << ">&-" << QStringList{"--version"} << 3 << 0
                                   << "the output could not be written";
    QTest::newRow("send with its output to a full disk")
        << ">/dev/full" << QStringList{"send", "--defaults", "--port", "COM33"} << 3 << 1
        << "the output could not be written";
}

void CliTest::standardStreams()
{
    QFETCH(QString, redirection);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(int, frames);
    QFETCH(QString, says);

    const Run run = cli(arguments, QString(), {}, redirection);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2((run.out + run.err).contains(says), qPrintable(run.out + run.err));
    QCOMPARE(m_device->frames().size(), frames);
}

void CliTest::repeatOffersToRetryAndAsksAgain()
{
    // The device never answers, so every frame is unacknowledged.
    m_device->setReply(PtyDevice::Reply::Silent);
    // Not understood, then device 1 again, then device 2, then stop.
    const Run run =
        cli({"send", "--defaults", "--port", "COM33", "--repeat"}, QStringLiteral("x\nr\n\nquit\n"));
    QCOMPARE(run.exitCode, 1);
    // Three frames: device 1, device 1 again after "r", and device 2; the retry prompt appears
    // three times because "x" brings it back without sending.
    QCOMPARE(m_device->frames().size(), 3);
    QCOMPARE(
        run.out.count(QStringLiteral("Device 1 was not acknowledged. Enter: device 2, r: device 1 again")),
        3);
    QCOMPARE(run.out.count(QStringLiteral("Device 2 was not acknowledged.")), 1);
    QVERIFY2(
        run.out.endsWith(QStringLiteral("2 devices: 0 acknowledged, 2 not acknowledged, 0 port problems\n")),
        qPrintable(run.out));
}

void CliTest::ctrlCReleasesThePortAndTallies_data()
{
    // during names the moment SIGINT arrives: at the repeat prompt after one acknowledged device,
    // while the silent device's reply is awaited, or while the settings are still being read from
    // standard input.
    QTest::addColumn<QString>("during");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("tally");
    QTest::newRow("at the prompt") << "prompt" << 1
                                   << "1 devices: 1 acknowledged, 0 not acknowledged, 0 port problems";
    QTest::newRow("during the transfer")
        << "transfer" << 1 << "0 devices: 0 acknowledged, 0 not acknowledged, 0 port problems";
    QTest::newRow("while reading the settings") << "input" << 0 << "";
}

void CliTest::ctrlCReleasesThePortAndTallies()
{
    QFETCH(QString, during);
    QFETCH(int, frames);
    QFETCH(QString, tally);

    // A silent device keeps the tool inside the transfer's reply window.
    if (during == QLatin1String("transfer"))
        m_device->setReply(PtyDevice::Reply::Silent);
    QProcess process;
    prepare(process);
    // Standard input stays open: the settings never end.
    if (during == QLatin1String("input"))
        process.start(kCli, {"send", "-", "--port", "COM33"});
    else
        process.start(kCli, {"send", "--defaults", "--port", "COM33", "--repeat"});
    QVERIFY(process.waitForStarted(5000));
    QString out;
    // Collects output as it comes and decides when to interrupt: once the prompt for device 2
    // appears, once the pty has received a frame, or after a 300 ms wait.
    const auto waited = [&] {
        out += QString::fromUtf8(process.readAllStandardOutput());
        if (during == QLatin1String("prompt"))
            return out.contains(QStringLiteral("Device 2: "));
        if (during == QLatin1String("transfer"))
            return !m_device->frames().isEmpty();
        // Long enough to be waiting for the settings.
        QTest::qWait(300);
        return true;
    };
    QVERIFY(QTest::qWaitFor(waited, 10000));
    QElapsedTimer sinceInterrupt;
    sinceInterrupt.start();
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    // The tool must end within 5 seconds of the signal, and by the check below within 600 ms.
    QVERIFY(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 5000));
    // During the transfer the port is closed at once, before the 800 ms reply window ends.
    QVERIFY2(sinceInterrupt.elapsed() < 600, qPrintable(QString::number(sinceInterrupt.elapsed())));
    // The tool handles SIGINT and exits normally with code 130 rather than being ended by the
    // signal, after printing the tally of the devices so far; the input row's empty tally always
    // matches.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 130);
    out += QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(out.contains(tally), qPrintable(out));
    QCOMPARE(m_device->frames().size(), frames);
}

void CliTest::dryRunShowsPortValuesAndFrame()
{
    const QString file = writeFile(QStringLiteral("dealer.dat"), settingsFile(kText));
    // -v adds the port and the value listing, and WheelSize1=2100 shows the set value listed in
    // place of the file's.
    const Run run = cli({"send", file, "--port", "COM33", "--dry-run", "-v", "--set", "WheelSize1=2100"});
    QCOMPARE(run.exitCode, 0);
    for (const char* line : {"Port: COM33\n", "Odo1        12345 km\n", "WheelSize1  2100 mm\n",
                             "LapDist     2.5 km\n", "LapTime     1:30 h:mm\n", "Dry run: nothing sent.\n"})
        QVERIFY2(run.out.contains(QLatin1String(line)), line);
    const qsizetype frame = run.out.indexOf(QStringLiteral("Frame: "));
    QVERIFY2(frame >= 0, qPrintable(run.out));
    // The frame line is the text after "Frame: " up to the line end, split at spaces into 30
    // hexadecimal bytes; bytes 1 to 3 read 39 30 00, which is 12345 (0x3039), lowest byte first.
    const QStringList bytes = run.out.mid(frame + 7).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    QCOMPARE(bytes.size(), 30);
    QCOMPARE(bytes.mid(1, 3).join(QLatin1Char(' ')), QStringLiteral("39 30 00"));
    // In a dry run no byte may reach the pty, neither as a frame nor pending.
    QTest::qWait(100);
    QVERIFY(m_device->frames().isEmpty());
    QVERIFY(m_device->pending().isEmpty());
}

void CliTest::logKeepsARecordOfEveryDevice()
{
    const QString file = writeFile(QStringLiteral("dealer.dat"), settingsFile(kText));
    // The log already holds a line, which must stay first.
    const QString log = writeFile(QStringLiteral("devices.jsonl"), "{\"earlier\": true}\n");
    QProcess process;
    prepare(process);
    // --json prints one record per device on standard output, the same as each line the log gains,
    // while the prompts go to standard error.
    process.start(kCli, {"send", file, "--port", "COM33", "--repeat", "--json", "--log", log});
    QVERIFY(process.waitForStarted(5000));
    // The second device stays silent.
    const QList<PtyDevice::Reply> replies{PtyDevice::Reply::Ack, PtyDevice::Reply::Silent,
                                          PtyDevice::Reply::Ack};
    QString err;
    // Before each device the pty's reply is set; devices after the first are started with an
    // Enter, and the loop waits until the prompts on standard error, in either of their two
    // endings, number device + 1.
    for (qsizetype device = 0; device < replies.size(); ++device) {
        m_device->setReply(replies.at(device));
        if (device > 0)
            process.write("\n");
        const bool asked = QTest::qWaitFor(
            [&] {
                err += QString::fromUtf8(process.readAllStandardError());
                return err.count(QStringLiteral("(q to stop): ")) + err.count(QStringLiteral("q: stop: ")) ==
                       device + 1;
            },
            10000);
        QVERIFY2(asked, qPrintable(err));
    }
    process.write("q\n");
    QVERIFY(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 5000));
    // Exit code 1, since the second device went unacknowledged.
    QCOMPARE(process.exitCode(), 1);

    QFile records(log);
    QVERIFY(records.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = records.readAll().split('\n');
    QCOMPARE(lines.size(), 5); // the earlier line, three records, and the end of the last line
    QCOMPARE(lines.first(), QByteArray("{\"earlier\": true}"));
    QVERIFY(lines.last().isEmpty());
    const QList<QByteArray> printed = process.readAllStandardOutput().split('\n');
    // Three JSON lines on standard output, plus the empty part after the last newline.
    QCOMPARE(printed.size(), 4);
    for (int device = 1; device <= 3; ++device) {
        QJsonParseError error;
        const QJsonObject record = QJsonDocument::fromJson(lines.at(device), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Each printed record equals the log line of the same device.
        QCOMPARE(QJsonDocument::fromJson(printed.at(device - 1)).object(), record);
        QCOMPARE(record.value("device").toInt(), device);
        QCOMPARE(record.value("port").toString(), QStringLiteral("COM33"));
        QCOMPARE(record.value("settings").toString(), file);
        QCOMPARE(record.value("acknowledged").toBool(), device != 2);
        QCOMPARE(record.value("outcome").toString(),
                 device == 2 ? QStringLiteral("ACK_ERROR") : QStringLiteral("ACK_OK"));
        QVERIFY(!QDateTime::fromString(record.value("time").toString(), Qt::ISODate).isNull());
        const QJsonObject values = record.value("values").toObject();
        QCOMPARE(values.value("Odo1").toDouble(), 12345.0);
        QCOMPARE(values.value("LapTime").toString(), QStringLiteral("1:30"));
        QCOMPARE(values.size(), 15);
    }
}

void CliTest::settingsFromStandardInputAndAnyFileName()
{
    // "-" reads the settings from standard input; a text without them gives exit 2.
    const Run fromInput = cli({"show", "-"}, QString::fromLatin1(settingsFile(kText)));
    QCOMPARE(fromInput.exitCode, 0);
    QVERIFY2(fromInput.out.contains(QStringLiteral("Odo1        12345 km\n")), qPrintable(fromInput.out));
    const Run empty = cli({"send", "-", "--port", "COM33"}, QStringLiteral("nothing here\n"));
    QCOMPARE(empty.exitCode, 2);
    QVERIFY2(empty.err.contains(QStringLiteral("standard input holds no settings")), qPrintable(empty.err));

    // A name in Latin-1, which is no UTF-8.
    const QByteArray name = QFile::encodeName(m_home->path()) + "/caf\xe9.dat";
    {
        // Created with open() so that the name's bytes reach the file system unchanged.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray content = settingsFile(kText);
        QCOMPARE(::write(fd, content.constData(), content.size()), content.size());
        ::close(fd);
    }
    // The redirection string adds the name as a shell word: printf turns the octal escape 351 into
    // the same byte, 233, as the \xe9 in the file's name, and HOME_DIR passes the folder through
    // the environment.
    const Run run =
        cli({"send", "--port", "COM33"}, QString(), {QStringLiteral("HOME_DIR=") + m_home->path()},
            QStringLiteral("\"$(printf '%s/caf\\351.dat' \"$HOME_DIR\")\""));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("ACK_OK")), qPrintable(run.out + run.err));
    QCOMPARE(m_device->frames().size(), 1);
    ::unlink(name.constData());
}

void CliTest::speaksTheLanguageOfTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("says");

    // The message each row must start with; translations are compared as UTF-8 bytes through
    // errBytes.
    const QByteArray english = "tavimoro-cli: standard input holds no settings";
    QTest::newRow("English") << QStringList{"LC_ALL=C.UTF-8"} << english;
    QTest::newRow("German") << QStringList{"LC_ALL=de_DE.UTF-8"}
                            << QByteArray("tavimoro-cli: Standardeingabe enthält keine Einstellungen");
    QTest::newRow("Dutch") << QStringList{"LC_ALL=", "LANG=nl_NL.UTF-8"}
                           << QByteArray("tavimoro-cli: standaardinvoer bevat geen instellingen");
    QTest::newRow("French") << QStringList{"LC_ALL=", "LANG=fr_FR.UTF-8"}
                            << QByteArray("tavimoro-cli: l'entrée standard ne contient aucun réglage");
    QTest::newRow("Italian") << QStringList{"LC_ALL=it_IT.UTF-8"}
                             << QByteArray("tavimoro-cli: l'input standard non contiene impostazioni");
    QTest::newRow("Spanish") << QStringList{"LC_ALL=es_ES.UTF-8"}
                             << QByteArray("tavimoro-cli: la entrada estándar no contiene ajustes");
    // The precedence rows: LC_ALL over LC_MESSAGES over LANG, LANGUAGE over all three unless the
    // locale is C, with the first of its languages on offer used, so pt_BR is passed over.
    QTest::newRow("LC_ALL before LC_MESSAGES and LANG")
        << QStringList{"LC_ALL=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8", "LANG=es_ES.UTF-8"}
        << QByteArray("tavimoro-cli: Standardeingabe");
    QTest::newRow("LC_MESSAGES before LANG")
        << QStringList{"LC_ALL=", "LC_MESSAGES=es_ES.UTF-8", "LANG=fr_FR.UTF-8"}
        << QByteArray("tavimoro-cli: la entrada");
    QTest::newRow("LANGUAGE first, its first language on offer")
        << QStringList{"LC_ALL=", "LANG=es_ES.UTF-8", "LANGUAGE=pt_BR:it:fr"}
        << QByteArray("tavimoro-cli: l'input");
    QTest::newRow("LANGUAGE not for the C locale") << QStringList{"LC_ALL=C", "LANGUAGE=nl"} << english;
    // A locale without a translation falls back to English.
    QTest::newRow("a language not on offer") << QStringList{"LC_ALL=pt_BR.UTF-8"} << english;
    // Windows names the system's language so.
    QTest::newRow("a locale name with a hyphen")
        << QStringList{"LC_ALL=", "LANG=fr-FR"} << QByteArray("tavimoro-cli: l'entrée standard");
}

void CliTest::speaksTheLanguageOfTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, says);
    const Run run = cli({"send", "-", "--port", "COM33"}, QString(), environment);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errBytes.startsWith(says), run.errBytes.constData());
}

// Runs every private slot in declaration order, each _data slot supplying the rows of its test,
// without creating a GUI application object.
QTEST_GUILESS_MAIN(CliTest)
// Looking at the configuration of a user who never ran the window leaves no folder behind.
void CliTest::showConfigCreatesNothing()
{
    // The home folder, given to the tool as XDG_CONFIG_HOME, must still be empty, hidden entries
    // included.
    const Run run = cli({QStringLiteral("show"), QStringLiteral("--config")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QDir(m_home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// A file name is the system's bytes: "j\xfcrgen.dat" (Latin-1) is no UTF-8 and must still be opened. QProcess
// takes its arguments as text, so a shell hands the name over.
void CliTest::showsAFileWhoseNameIsNotUtf8()
{
    // The shell's printf builds the same byte from the octal escape 374; both are 252.
    const std::string name = QFile::encodeName(m_home->path()).toStdString() + "/j\xfcrgen.dat";
    {
        std::ofstream out(name, std::ios::binary);
        out << "[DEVICE]\r\nSettings_ORDAK=003039000000083008000050ff9c96\r\n";
    }
    // Without prepare: showing a file needs no device folder or sysfs tree.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    // $0 is the tool and $1 the home folder; exec leaves the tool's own exit code.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" show \"$1/$(printf 'j\\374rgen.dat')\""),
                   QStringLiteral(TAVIMORO_BIN_DIR "/tavimoro-cli"), m_home->path()});
    QVERIFY(process.waitForFinished(15000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(out.contains(QStringLiteral("Odo1        12345 km\n")), qPrintable(out));
}

void CliTest::anUnexpectedFaultHasAnExitCodeOfItsOwn_data()
{
    QTest::addColumn<QString>("dataLimitKb");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    // With no limit the zero-filled file is read through and gives exit 2 for holding no settings;
    // under the limit the allocation fails, and the tool names bad_alloc and exits with code 4.
    QTest::newRow("memory enough") << "unlimited" << 2 << "holds no settings";
    QTest::newRow("out of memory") << "24576" << 4 << "tavimoro-cli: std::bad_alloc";
}

// Running out of memory is a fault of the tool, neither bad input (2) nor a port problem (3), so that a
// script never takes it for an unplugged interface. A 40 MB settings file (within the 64 MB limit) is read
// while the process may hold 24 MB of data.
void CliTest::anUnexpectedFaultHasAnExitCodeOfItsOwn()
{
    QFETCH(QString, dataLimitKb);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own shadow memory does not fit under a data limit.
    if (dataLimitKb != QLatin1String("unlimited"))
        QSKIP("a data limit leaves no room for the address sanitizer");
#endif
    const QString path = m_home->filePath(QStringLiteral("large.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(40 * 1024 * 1024)); // sparse: no disk space is taken
    file.close();

    QProcess process;
    prepare(process);
    // ulimit -d sets the data limit, in kilobytes, on the shell, and exec hands it on to the tool;
    // $0 is the tool, $1 the limit and $2 the file.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("ulimit -d \"$1\" && exec \"$0\" show \"$2\""), kCli,
                   dataLimitKb, path});
    QVERIFY(process.waitForFinished(15000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The fault must end the tool through its own exit code, not through a signal.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY2(err.contains(says), qPrintable(err));
}

#include "CliTest.moc"
