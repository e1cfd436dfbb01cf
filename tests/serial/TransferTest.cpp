/*
 * Runs Transfer end to end against a pseudo-terminal with scripted replies, or against a separate
 * simulator process. A transfer calls the build callback, opens the named port, writes the frame
 * from the frame callback, and waits for the device's reply. Run attaches a QSignalSpy to each
 * Transfer signal, so tests compare the full sequences of monitor lines, captions, progress
 * values, busy changes, beeps and failures. A failure at any stage must leave the transfer idle
 * with the port closed, and the next send must still work.
 */
#include "DevsimProcess.h"
#include "NodeHolder.h"
#include "PtyDevice.h"
#include "SyscallProbe.h"

#include "base/Error.h"
#include "device/SerialPort.h"
#include "device/SerialSyscalls.h"
#include "device/Transfer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

Q_DECLARE_METATYPE(PtyDevice::Reply)

namespace
{

const QString kSendingDatas = QStringLiteral("Sending Datas...");

// Defaults with the clock at 2013-05-17 09:07.
const QByteArray kFrame = QByteArray::fromHex("0C000000000000520800085000000096820709170513001400000220004B");

// Keeps the first argument of each emission, in order.
QList<QVariant> values(const QSignalSpy& spy)
{
    QList<QVariant> list;
    for (const auto& arguments : spy)
        list.append(arguments.value(0));
    return list;
}

QStringList strings(const QSignalSpy& spy)
{
    QStringList list;
    for (const auto& value : values(spy))
        list.append(value.toString());
    return list;
}

// A transfer and everything it reports.
struct Run {
    // The default argument creates a new port on each call. The transfer is built first, because
    // members are initialised in declaration order and the spies that follow need &transfer.
    explicit Run(SerialPort* port = new SerialPort)
        : transfer(
              port, [this] { ++builds; }, [] { return kFrame; }),
          progress(&transfer, &Transfer::progressChanged), monitor(&transfer, &Transfer::monitorLine),
          captions(&transfer, &Transfer::linkStatusChanged), busy(&transfer, &Transfer::busyChanged),
          beeps(&transfer, &Transfer::beepRequested), failures(&transfer, &Transfer::failed)
    {
    }

    // Sends and returns once the transfer is idle again, with the time it took.
    qint64 sendAndWait(const QString& portName)
    {
        QElapsedTimer clock;
        clock.start();
        transfer.send(portName, kSendingDatas);
        // qWaitFor gives up after 5000 ms, and -1 then tells the caller the transfer never went
        // idle.
        if (!QTest::qWaitFor([this] { return !transfer.isBusy(); }, 5000))
            return -1;
        const qint64 elapsed = clock.elapsed();
        QTest::qWait(80); // lets the last progress step through
        return elapsed;
    }

    int builds = 0;
    Transfer transfer;
    QSignalSpy progress, monitor, captions, busy, beeps, failures;
};

std::chrono::milliseconds processCpuTime()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Microseconds are summed before dividing: user 1 s 600000 us plus system 0 s 500000 us gives
    // 2100 ms.
    return std::chrono::milliseconds((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
                                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000);
}

} // namespace

class TransferTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PtyDevice> m_device;

    void useDevice(const QString& node)
    {
        // Replaces the device with one offering the given node, then repoints the device root at
        // it.
        m_device = std::make_unique<PtyDevice>(node);
        QVERIFY(m_device->isReady());
        qputenv("TAVIMORO_DEV_ROOT", m_device->devRoot().toLocal8Bit());
    }

private slots:
    void init() { useDevice(QStringLiteral("ttyUSB0")); }
    void cleanup() { m_device.reset(); }

    void replies_data()
    {
        QTest::addColumn<PtyDevice::Reply>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("caption");

        // One beep is expected per chunk of an acknowledged reply, and none for an error.
        QTest::newRow("acknowledged") << PtyDevice::Reply::Ack << "ACK_OK" << 1 << "    OK";
        QTest::newRow("acknowledged in two chunks") << PtyDevice::Reply::Twice << "ACK_OK" << 2 << "    OK";
        // A reply at 700 ms still falls inside the window.
        QTest::newRow("acknowledged late in the window")
            << PtyDevice::Reply::After700ms << "ACK_OK" << 1 << "    OK";
        QTest::newRow("0x8C not first") << PtyDevice::Reply::Wrong << "ACK_ERROR" << 0 << "   Error";
        QTest::newRow("silent") << PtyDevice::Reply::Silent << "ACK_ERROR" << 0 << "   Error";
        QTest::newRow("after the window") << PtyDevice::Reply::After1500ms << "ACK_ERROR" << 0 << "   Error";
    }

    void replies()
    {
        QFETCH(PtyDevice::Reply, reply);
        QFETCH(QString, outcome);
        QFETCH(int, beeps);
        QFETCH(QString, caption);
        m_device->setReply(reply);

        Run run;
        const qint64 elapsed = run.sendAndWait(QStringLiteral("COM33"));
        QVERIFY(elapsed >= 0);
        // The reply window: the 100 ms pause after the write plus the 800 ms timer.
        QVERIFY2(elapsed >= 880 && elapsed < 2000, qPrintable(QString::number(elapsed)));

        QCOMPARE(m_device->frames(), QList<QByteArray>{kFrame});
        QCOMPARE(strings(run.monitor), (QStringList{kSendingDatas, outcome}));
        QCOMPARE(run.beeps.count(), beeps);
        QCOMPARE(strings(run.captions), (QStringList{QStringLiteral("Sending"), caption}));
        // Progress goes to 50, then to 75 once the port is open, then to 100 after the reply
        // window, and back to 0 when idle.
        QCOMPARE(values(run.progress), (QList<QVariant>{0, 50, 75, 100, 0}));
        QCOMPARE(values(run.busy), (QList<QVariant>{true, false}));
        QVERIFY(run.failures.isEmpty());
        // The port is closed once the outcome is known.
        QVERIFY(!run.transfer.ComPort1().isOpen());
        // The build callback runs once per send.
        QCOMPARE(run.builds, 1);

        // What comes after the window is lost with the closed port.
        QTest::qWait(reply == PtyDevice::Reply::After1500ms ? 700 : 100);
        QCOMPARE(run.monitor.count(), 2);
        QCOMPARE(run.beeps.count(), beeps);
    }

    void aSecondTransferStartsUnacknowledged()
    {
        Run run;
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);
        m_device->setReply(PtyDevice::Reply::Silent);
        // The second transfer gets ACK_ERROR, so the first transfer's acknowledgement does not
        // count for it.
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);

        QCOMPARE(strings(run.monitor), (QStringList{kSendingDatas, "ACK_OK", kSendingDatas, "ACK_ERROR"}));
        QCOMPARE(strings(run.captions), (QStringList{"Sending", "    OK", "Sending", "   Error"}));
        QCOMPARE(m_device->frames().size(), 2);
        QCOMPARE(run.builds, 2);
    }

    void anUnknownPortNameFallsBackToCom1_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing selected") << "";
        QTest::newRow("not a COM name") << "(none)";
        QTest::newRow("outside the map") << "COM200";
    }

    void anUnknownPortNameFallsBackToCom1()
    {
        QFETCH(QString, name);
        // COM1 maps to ttyS0, so the fallback port finds this device.
        useDevice(QStringLiteral("ttyS0"));
        Run run;
        QVERIFY(run.sendAndWait(name) >= 0);
        // Empty, non-COM and out-of-range names are all replaced by COM1.
        QCOMPARE(run.transfer.ComPort1().portName(), QStringLiteral("COM1"));
        QCOMPARE(m_device->frames(), QList<QByteArray>{kFrame});
        QCOMPARE(strings(run.monitor), (QStringList{kSendingDatas, "ACK_OK"}));
    }

    void aPortThatCannotBeOpenedReturnsToIdle()
    {
        Run run;
        // COM34 maps to ttyUSB1, which this device does not provide.
        QVERIFY(run.sendAndWait(QStringLiteral("COM34")) >= 0);
        QCOMPARE(strings(run.failures),
                 QStringList{
                     "COM Port Error: Unable to open com port on COM34\nThe device " + m_device->devRoot() +
                     "/ttyUSB1 is not there: the interface is unplugged, or another driver has claimed it."});
        QVERIFY(run.monitor.isEmpty());
        QVERIFY(run.captions.isEmpty());
        // When the opening fails, progress reaches 50 but not 75, and then returns to 0.
        QCOMPARE(values(run.progress), (QList<QVariant>{0, 50, 0}));
        QCOMPARE(values(run.busy), (QList<QVariant>{true, false}));
        QVERIFY(!run.transfer.ComPort1().isOpen());

        // The window stays usable: the next transfer goes through.
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);
        QCOMPARE(strings(run.monitor), (QStringList{kSendingDatas, "ACK_OK"}));
    }

    void aFailedWriteReturnsToIdle()
    {
        // Every write fails with EIO, so the frame never reaches the device.
        SyscallProbe probe(SyscallProbe::Step::Write, EIO);
        Run run(new SerialPort(probe.calls()));
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);
        QCOMPARE(
            strings(run.failures),
            QStringList{"COM Port Error: WriteFile function failed on COM33\nReason: Input/output error."});
        QCOMPARE(values(run.busy), (QList<QVariant>{true, false}));
        // Progress reaches 75 because the port opened, then drops to 0 without reaching 100.
        QCOMPARE(values(run.progress), (QList<QVariant>{0, 50, 75, 0}));
        QVERIFY(!run.transfer.ComPort1().isOpen());
        QVERIFY(probe.openDescriptors().empty());

        // No reply window was started: no outcome follows later.
        QTest::qWait(1000);
        // A full second later only the first monitor line exists, so no outcome followed the
        // failed write.
        QCOMPARE(strings(run.monitor), QStringList{kSendingDatas});
        QVERIFY(m_device->frames().isEmpty());
    }

    // Whatever throws on the way to the frame, Send must come back; what the transfer does not report itself
    // reaches the caller.
    void anyFailureBeforeTheFrameReturnsToIdle_data()
    {
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<bool>("reportedAsFailure");
        // Only TavimoroError from the build step is reported through failed(). The other
        // exceptions leave send and are caught below.
        QTest::newRow("building the settings, own error") << "build" << true;
        QTest::newRow("building the settings, out of range") << "build-range" << false;
        QTest::newRow("opening the port, out of memory") << "open" << false;
        QTest::newRow("assembling the frame") << "assemble" << false;
    }

    void anyFailureBeforeTheFrameReturnsToIdle()
    {
        QFETCH(QString, failingStep);
        QFETCH(bool, reportedAsFailure);
        // Each step fails only while failNow is set, so the second send below runs unharmed.
        bool failNow = true;
        SerialSyscalls calls = SerialSyscalls::System();
        calls.openNode = [&](const char* path, int flags) {
            if (failNow && failingStep == QLatin1String("open"))
                throw std::bad_alloc();
            return ::open(path, flags);
        };
        Transfer transfer(
            new SerialPort(calls),
            [&] {
                if (failNow && failingStep == QLatin1String("build"))
                    throw TavimoroError("no settings");
                if (failNow && failingStep == QLatin1String("build-range"))
                    throw std::out_of_range("stoul");
            },
            [&] {
                if (failNow && failingStep == QLatin1String("assemble"))
                    throw std::length_error("frame");
                return kFrame;
            });
        QSignalSpy busy(&transfer, &Transfer::busyChanged);
        QSignalSpy failures(&transfer, &Transfer::failed);
        bool propagated = false;
        try {
            transfer.send(QStringLiteral("COM33"), kSendingDatas);
        } catch (const std::exception&) {
            propagated = true;
        }
        // Exactly one of two things happens: a reported failure or an exception out of send.
        QCOMPARE(propagated, !reportedAsFailure);
        QCOMPARE(failures.count(), reportedAsFailure ? 1 : 0);
        QVERIFY(!transfer.isBusy());
        // Busy is set and cleared even when send throws.
        QCOMPARE(values(busy), (QList<QVariant>{true, false}));
        QVERIFY(!transfer.ComPort1().isOpen());

        // Turning the failures off shows the transfer is usable again after the exception.
        failNow = false;
        QSignalSpy monitor(&transfer, &Transfer::monitorLine);
        transfer.send(QStringLiteral("COM33"), kSendingDatas);
        QVERIFY(QTest::qWaitFor([&] { return !transfer.isBusy(); }, 5000));
        QCOMPARE(strings(monitor), (QStringList{kSendingDatas, "ACK_OK"}));
    }

    void theDeviceDisappears_data()
    {
        QTest::addColumn<bool>("afterTheFrame");
        QTest::addColumn<QStringList>("monitor");
        QTest::addColumn<QString>("failure");
        // If the device vanishes after the frame, only a missing acknowledgement shows; if it
        // vanishes before the frame, the write fails with EIO.
        QTest::newRow("during the reply window")
            << true << QStringList{kSendingDatas, "ACK_ERROR"} << QString();
        QTest::newRow("before the frame is written")
            << false << QStringList{kSendingDatas}
            << "COM Port Error: WriteFile function failed on COM33\nReason: Input/output error.";
    }

    // Unplugged: the far end of the line closes and the node goes.
    void theDeviceDisappears()
    {
        QFETCH(bool, afterTheFrame);
        QFETCH(QStringList, monitor);
        QFETCH(QString, failure);
        // The reply comes at 700 ms, so the hang-up below, whichever row runs, happens before any
        // reply.
        m_device->setReply(PtyDevice::Reply::After700ms);
        Run run;
        run.transfer.send(QStringLiteral("COM33"), kSendingDatas);
        if (afterTheFrame)
            QTRY_COMPARE(m_device->frames().size(), 1);
        m_device->hangUp();
        // Removing the node as well as hanging up makes the device disappear the way an unplugged
        // one would.
        QFile::remove(m_device->path());
        const auto cpuBefore = processCpuTime();
        QVERIFY(QTest::qWaitFor([&] { return !run.transfer.isBusy(); }, 5000));
        QTest::qWait(300);
        // Under 300 ms of CPU over the wait and the extra 300 ms shows nothing spins on the dead
        // line.
        QVERIFY2(processCpuTime() - cpuBefore < std::chrono::milliseconds(300),
                 "busy loop on a vanished device");

        QCOMPARE(strings(run.monitor), monitor);
        QCOMPARE(strings(run.failures), failure.isEmpty() ? QStringList() : QStringList{failure});
        QCOMPARE(values(run.busy), (QList<QVariant>{true, false}));
        QVERIFY(!run.transfer.ComPort1().isOpen());

        // Plugged in again, the next transfer goes through.
        useDevice(QStringLiteral("ttyUSB0"));
        run.monitor.clear();
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);
        QCOMPARE(strings(run.monitor), (QStringList{kSendingDatas, "ACK_OK"}));
    }

    void sendIsIgnoredWhileATransferIsUnderWay()
    {
        Run run;
        run.transfer.send(QStringLiteral("COM33"), kSendingDatas);
        QVERIFY(run.transfer.isBusy());
        run.transfer.send(QStringLiteral("COM33"), kSendingDatas);
        QVERIFY(QTest::qWaitFor([&] { return !run.transfer.isBusy(); }, 5000));
        QCOMPARE(run.builds, 1);
        QCOMPARE(m_device->frames().size(), 1);
        QCOMPARE(strings(run.monitor), (QStringList{kSendingDatas, "ACK_OK"}));
    }

    // The must of a shared line: a program that has the port open would take the device's answer.
    void aReaderHoldingTheNodeStopsTheTransfer()
    {
        // The reader only opens the node and takes no lock, yet the transfer must still refuse to
        // share the line.
        NodeHolder reader(m_device->path().toStdString(), NodeHolder::How::OpenOnly);
        QVERIFY(reader.holds());
        Run run;
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);
        QCOMPARE(strings(run.failures),
                 QStringList{"COM Port Error: Unable to open com port on COM33\nAnother program is using " +
                             m_device->path() + ": " + QString::fromStdString(NodeHolder::program()) +
                             " (process " + QString::number(reader.process()) +
                             "). Close that program and try again."});
        QVERIFY(run.monitor.isEmpty());
        QVERIFY(m_device->frames().isEmpty());
        // Not a byte reached the device, not even a partial frame.
        QVERIFY(m_device->pending().isEmpty());
        QVERIFY(!run.transfer.ComPort1().isOpen());
    }

    // At 600 baud the frame needs 500 ms to reach the device, which answers 500 ms later by default.
    void aTransferAgainstThePacedSimulator()
    {
        QTemporaryDir tree;
        DevsimProcess simulator({"--tree", tree.path().toStdString()});
        // The simulator's first line is skipped, and the second one carries the device root.
        QVERIFY(!simulator.readLine().empty());
        const std::string devRoot = simulator.readLine();
        QVERIFY(devRoot.starts_with("TAVIMORO_DEV_ROOT="));
        // Takes the text after the first '=', so "TAVIMORO_DEV_ROOT=/a/b" sets the root to "/a/b".
        qputenv("TAVIMORO_DEV_ROOT", QByteArray::fromStdString(devRoot.substr(devRoot.find('=') + 1)));

        QElapsedTimer sinceFirstByte;
        SerialSyscalls calls = SerialSyscalls::System();
        // Starts the clock at the first write, so the measured time excludes opening the port.
        calls.writeBytes = [&sinceFirstByte](int fd, const void* bytes, size_t count) {
            if (!sinceFirstByte.isValid())
                sinceFirstByte.start();
            return ::write(fd, bytes, count);
        };
        Run run(new SerialPort(calls));
        qint64 acknowledgedAfter = -1;
        connect(&run.transfer, &Transfer::monitorLine, this, [&](const QString& line) {
            if (line == QLatin1String("ACK_OK"))
                acknowledgedAfter = sinceFirstByte.elapsed();
        });
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);
        QCOMPARE(strings(run.monitor), (QStringList{kSendingDatas, "ACK_OK"}));
        qInfo("from the first byte written to ACK_OK: %lld ms", acknowledgedAfter);
        // The frame's 500 ms on the line plus the simulator's 500 ms answer give about 1000 ms,
        // allowed between 900 and 1600.
        QVERIFY2(acknowledgedAfter >= 900 && acknowledgedAfter <= 1600,
                 qPrintable(QString::number(acknowledgedAfter)));
        // The simulator's own log confirms it answered this frame.
        QVERIFY(simulator.waitForLine("answered 8C"));
    }

    void twoTransfersAgainstTheDeviceSimulator()
    {
        QTemporaryDir tree;
        // With the reply set to "twice", each acknowledgement arrives in two chunks.
        DevsimProcess simulator({"--tree", tree.path().toStdString(), "--reply", "twice"});
        QVERIFY(!simulator.readLine().empty());
        const std::string devRoot = simulator.readLine();
        QVERIFY(devRoot.starts_with("TAVIMORO_DEV_ROOT="));
        qputenv("TAVIMORO_DEV_ROOT", QByteArray::fromStdString(devRoot.substr(devRoot.find('=') + 1)));

        Run run;
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);
        QVERIFY(run.sendAndWait(QStringLiteral("COM33")) >= 0);
        QVERIFY(run.failures.isEmpty());
        QCOMPARE(strings(run.monitor), (QStringList{kSendingDatas, "ACK_OK", kSendingDatas, "ACK_OK"}));
        // Two chunks per transfer over two transfers give 4 beeps.
        QCOMPARE(run.beeps.count(), 4);
        // The simulator's log confirms it received the second frame.
        QVERIFY(simulator.waitForLine("frame 2: "));
    }
};

QTEST_GUILESS_MAIN(TransferTest)
#include "TransferTest.moc"
