// tavimoro-cli run as a user runs it: its own process, against pseudo-terminal devices, sysfs trees and the
// device simulator.
#include "../detect/SysfsTree.h"
#include "../serial/DevsimProcess.h"
#include "../serial/PtyDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace
{

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The interface (the tree's default USB device) with its port on ttyUSB0, COM33.
const SysfsTree::UsbDevice kInterface{.ttyNode = "ttyUSB0"};

} // namespace

class CliTest : public QObject
{
    Q_OBJECT

private slots:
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
    void showConfigCreatesNothing();
    void showsAFileWhoseNameIsNotUtf8();

private:
    // Runs tavimoro-cli with the test's tree, device folder and configuration; serves the pty meanwhile.
    Run cli(const QStringList& arguments, const QString& input = QString(), const QStringList& extraEnv = {});
    QString writeFile(const QString& name, const QByteArray& content);

    std::unique_ptr<SysfsTree> m_tree;
    std::unique_ptr<PtyDevice> m_device;
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_devRoot;
};

void CliTest::init()
{
    m_tree = std::make_unique<SysfsTree>();
    m_device = std::make_unique<PtyDevice>();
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

Run CliTest::cli(const QStringList& arguments, const QString& input, const QStringList& extraEnv)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVIMORO_SYSFS_ROOT"), QString::fromStdString(m_tree->root()));
    env.insert(QStringLiteral("TAVIMORO_DEV_ROOT"), m_devRoot);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString& assignment : extraEnv)
        env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    Run run;
    process.start(QStringLiteral(TAVIMORO_BIN_DIR "/tavimoro-cli"), arguments);
    if (!process.waitForStarted(5000))
        return run;
    process.write(input.toUtf8());
    process.closeWriteChannel();
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 15000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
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
    m_tree->addUsbDevice(kInterface);
    const Run run = cli({QStringLiteral("send")});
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

    const int ack = int(PtyDevice::Reply::Ack);
    QTest::newRow("acknowledged") << QStringList{"send", "--port", "COM33"} << ack << 0 << "ACK_OK" << 1;
    QTest::newRow("silent device") << QStringList{"send", "--port", "COM33"} << int(PtyDevice::Reply::Silent)
                                   << 1 << "ACK_ERROR" << 1;
    QTest::newRow("wrong answer") << QStringList{"send", "--port", "COM33"} << int(PtyDevice::Reply::Wrong)
                                  << 1 << "ACK_ERROR" << 1;
    QTest::newRow("late answer") << QStringList{"send", "--port", "COM33"}
                                 << int(PtyDevice::Reply::After1500ms) << 1 << "ACK_ERROR" << 1;
    QTest::newRow("unknown field") << QStringList{"send", "--port", "COM33", "--set", "Speed=3"} << ack << 2
                                   << "unknown field 'Speed'" << 0;
    QTest::newRow("not a number") << QStringList{"send", "--port", "COM33", "--set", "Odo1=12x"} << ack << 2
                                  << "Odo1: '12x' is not a number" << 0;
    QTest::newRow("missing file") << QStringList{"send", "/nonexistent/dealer.dat", "--port", "COM33"} << ack
                                  << 2 << "/nonexistent/dealer.dat" << 0;
    QTest::newRow("folder for a file") << QStringList{"send", "/", "--port", "COM33"} << ack << 2
                                       << "cannot read /: not a regular file" << 0;
    QTest::newRow("unknown command") << QStringList{"transmit"} << ack << 2 << "transmit" << 0;
    QTest::newRow("no such port name") << QStringList{"send", "--port", "LPT1"} << ack << 2 << "LPT1" << 0;
    QTest::newRow("port cannot be opened") << QStringList{"send", "--port", "COM34"} << ack << 3
                                           << "COM Port Error: Unable to open com port on COM34" << 0;
}

void CliTest::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, reply);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QFETCH(int, frames);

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

    const Run run = cli({QStringLiteral("send")}, QString(), {QStringLiteral("LC_ALL=") + locale});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QVERIFY(!run.out.contains(QStringLiteral("ACK")));
    QTest::qWait(100);
    QVERIFY(m_device->frames().isEmpty());
    QVERIFY(m_device->pending().isEmpty());
}

void CliTest::setIsCutBackWithTheEditorsRanges()
{
    const Run run = cli({"send", "--port", "COM33", "--set", "Odo1=150000", "--set", "hrlower=200", "--set",
                         "LapTime=12:30", "--set", "SpeedUnit=1"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("Odo1: 150000 cut back to 99999\n")), qPrintable(run.out));
    // Above its range, then above the upper limit of 150 when it leaves the field.
    QVERIFY2(run.out.contains(QStringLiteral("HRLower: 200 cut back to 150\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("LapTime: 12:30 cut back to 9:30\n")), qPrintable(run.out));
    QCOMPARE(m_device->frames().size(), 1);
    const QByteArray frame = m_device->frames().first();
    QCOMPARE(frame.mid(1, 3), QByteArray::fromHex("9f8601"));
    QCOMPARE(quint8(frame.at(1 + 15)), quint8(150));
    QCOMPARE(quint8(frame.at(1 + 24)), quint8(0x30));
    QCOMPARE(quint8(frame.at(1 + 25)), quint8(9));
    QCOMPARE(quint8(frame.at(1 + 26)) & 0x04, 0x04);
}

void CliTest::repeatSendsToDeviceAfterDeviceAndTallies()
{
    m_tree->addUsbDevice(kInterface);
    const QString file =
        writeFile(QStringLiteral("dealer.dat"),
                  "[DEVICE]\r\nSettings_ORDAK=003039000000083008000050FF9C968201001930010400\r\n");
    const Run run =
        cli({QStringLiteral("send"), file, QStringLiteral("--repeat")}, QStringLiteral("\n\nq\n"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count(QStringLiteral("ACK_OK")), 3);
    QVERIFY2(run.out.contains(QStringLiteral("PC-Link")), qPrintable(run.out));
    QVERIFY2(run.out.endsWith(QStringLiteral("3 sent, 3 acknowledged\n")), qPrintable(run.out));
    QCOMPARE(m_device->frames().size(), 3);
    // Odo1 12345 from the file in every frame.
    for (const QByteArray& frame : m_device->frames())
        QCOMPARE(frame.mid(1, 3), QByteArray::fromHex("393000"));
}

void CliTest::portsMarksTheInterfaceBesideAUart()
{
    m_tree->addUsbDevice(kInterface);
    m_tree->addUart(0, 4);
    m_tree->addUart(1, 0);

    const Run text = cli({QStringLiteral("ports")});
    QCOMPARE(text.exitCode, 0);
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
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
    const Run text = cli({QStringLiteral("show"), file});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains(QStringLiteral("Odo1        12345 km\n")), qPrintable(text.out));
    QVERIFY2(text.out.contains(QStringLiteral("HomeAlt     -100 m\n")), qPrintable(text.out));
    QVERIFY2(text.out.contains(QStringLiteral("LapTime     2:00 h:mm\n")), qPrintable(text.out));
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
    DevsimProcess simulator({"--tree", tree.path().toStdString()});
    const std::string sysRoot = simulator.readLine();
    const std::string devRoot = simulator.readLine();
    QVERIFY(sysRoot.starts_with("TAVIMORO_SYSFS_ROOT="));
    QVERIFY(devRoot.starts_with("TAVIMORO_DEV_ROOT="));
    QVERIFY(!simulator.readLine().empty());

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVIMORO_SYSFS_ROOT"),
               QString::fromStdString(sysRoot.substr(sysRoot.find('=') + 1)));
    env.insert(QStringLiteral("TAVIMORO_DEV_ROOT"),
               QString::fromStdString(devRoot.substr(devRoot.find('=') + 1)));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVIMORO_BIN_DIR "/tavimoro-cli"), {QStringLiteral("send")});
    QVERIFY(process.waitForStarted(5000));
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
    for (const char* part : {"ports", "show", "send", "Exit codes"})
        QVERIFY2(help.out.contains(QLatin1String(part)), part);
    const Run sendHelp = cli({QStringLiteral("send"), QStringLiteral("--help")});
    QCOMPARE(sendHelp.exitCode, 0);
    QVERIFY(sendHelp.out.contains(QStringLiteral("--repeat")));
    QVERIFY(m_device->frames().isEmpty());
    const Run version = cli({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.out.startsWith(QStringLiteral("tavimoro-cli ")));
}

QTEST_GUILESS_MAIN(CliTest)
// Looking at the configuration of a user who never ran the window leaves no folder behind.
void CliTest::showConfigCreatesNothing()
{
    const Run run = cli({QStringLiteral("show"), QStringLiteral("--config")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QDir(m_home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// A file name is the system's bytes: "j\xfcrgen.dat" (Latin-1) is no UTF-8 and must still be opened. QProcess
// takes its arguments as text, so a shell hands the name over.
void CliTest::showsAFileWhoseNameIsNotUtf8()
{
    const std::string name = QFile::encodeName(m_home->path()).toStdString() + "/j\xfcrgen.dat";
    {
        std::ofstream out(name, std::ios::binary);
        out << "[DEVICE]\r\nSettings_ORDAK=003039000000083008000050ff9c96\r\n";
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" show \"$1/$(printf 'j\\374rgen.dat')\""),
                   QStringLiteral(TAVIMORO_BIN_DIR "/tavimoro-cli"), m_home->path()});
    QVERIFY(process.waitForFinished(15000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(out.contains(QStringLiteral("Odo1        12345 km\n")), qPrintable(out));
}

#include "CliTest.moc"
