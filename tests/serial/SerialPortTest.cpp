/*
 * Tests SerialPort against a pseudo-terminal whose slave node the port opens. Each test gets a
 * fresh PtyDevice, and an environment variable points the port's device root at it. SyscallProbe
 * injects an errno at a chosen system-call step and tracks the descriptors the port opens.
 * NodeHolder holds the node from another process. The helper methods query the node directly, as
 * an outside program would. The tests cover name checking, line settings, the exact two-line error
 * message for each failure, exclusive access, write timing at 600 baud, receive notifications, and
 * close behaviour.
 */
#include "../i18n/BuiltInMessageTexts.h"
#include "NodeHolder.h"
#include "PtyDevice.h"
#include "SyscallProbe.h"

#include "base/Error.h"
#include "device/SerialPort.h"
#include "i18n/MessageTexts.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// Lets QTest::addColumn and QFETCH carry these enums as row data.
Q_DECLARE_METATYPE(SyscallProbe::Step)
Q_DECLARE_METATYPE(NodeHolder::How)

namespace
{

const QString kUsbPort = QStringLiteral("COM33"); // ttyUSB0

// The message of the error that action raises; empty when it raises none.
template <typename Action> QString errorOf(Action action)
{
    // Only TavimoroError is caught; any other exception escapes and fails the calling test. An
    // action that returns normally yields an empty string.
    try {
        action();
    } catch (const TavimoroError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

QString openError(SerialPort& port)
{
    return errorOf([&] { port.open(); });
}

QString groupOf(const QString& path)
{
    struct stat info {
    };
    // A failed stat gives an empty name, so the placeholder substitution in openFailures then
    // inserts nothing.
    if (::stat(path.toLocal8Bit().constData(), &info) != 0)
        return {};
    const group* entry = ::getgrgid(info.st_gid);
    // Falls back to the numeric group id when the system has no name for it.
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(info.st_gid);
}

bool groupMayReadAndWrite(const QString& path)
{
    struct stat info {
    };
    // Requires both group bits; one of them alone, or a failed stat, gives false.
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 &&
           (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
}

std::chrono::milliseconds processCpuTime()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Microseconds are summed before dividing, so fractions of both times add up: user 1 s 600000
    // us plus system 0 s 500000 us gives 1000 + 1100 = 2100 ms.
    return std::chrono::milliseconds((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
                                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000);
}

} // namespace

class SerialPortTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PtyDevice> m_device;

    // The node's own descriptor, as another program would open it.
    template <typename Query> int atTheNode(Query query)
    {
        // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the node from
        // becoming this process's controlling terminal.
        const int fd = ::open(m_device->path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // A failed open returns -1, the same value the queries use for a failed ioctl, so callers
        // cannot tell the two apart.
        if (fd < 0)
            return -1;
        const int value = query(fd);
        ::close(fd);
        return value;
    }

    // Whether the line carries an exclusive mark (as root the node opens all the same).
    int exclusiveMark()
    {
        return atTheNode([](int fd) {
            int mark = -1;
            // TIOCGEXCL reports a nonzero mark while the line is held exclusively.
            return ::ioctl(fd, TIOCGEXCL, &mark) == 0 ? mark : -1;
        });
    }

    int waitingAtTheNode()
    {
        return atTheNode([](int fd) {
            int waiting = -1;
            // FIONREAD counts the bytes received at the node and not yet read by anyone.
            return ::ioctl(fd, FIONREAD, &waiting) == 0 ? waiting : -1;
        });
    }

    std::unique_ptr<SerialPort> openedPort(const SyscallProbe& probe = SyscallProbe())
    {
        // probe.calls() supplies the system-call table the port uses, so a probe built with a
        // failing step makes that step fail inside the port.
        auto port = std::make_unique<SerialPort>(probe.calls());
        // Returns null only for a rejected name. An exception from open() is not caught here and
        // fails the calling test.
        if (!port->setPortName(kUsbPort))
            return nullptr;
        port->open();
        return port;
    }

private slots:
    void init()
    {
        m_device = std::make_unique<PtyDevice>();
        QVERIFY(m_device->isReady());
        // COM names are resolved to nodes under this root, so each test talks to its own
        // pseudo-terminal.
        qputenv("TAVIMORO_DEV_ROOT", m_device->devRoot().toLocal8Bit());
    }

    void cleanup()
    {
        m_device.reset();
        // Resets the message language, since secondLinesSpeakTheUsersLanguage switches it.
        MessageTexts::clear();
    }

    void setPortName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("usb") << "COM33" << true;
        // Lower case is accepted, and the name is stored as given, because the check below
        // compares it with the input.
        QTest::newRow("lower case") << "com1" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a COM name") << "LPT1" << false;
        QTest::newRow("outside the map") << "COM200" << false;
    }

    void setPortName()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        SerialPort port;
        // A new port starts as COM1, and a rejected name leaves the previous name in place.
        QCOMPARE(port.portName(), QStringLiteral("COM1"));
        QCOMPARE(port.setPortName(name), accepted);
        QCOMPARE(port.portName(), accepted ? name : QStringLiteral("COM1"));
    }

    void openAppliesTheLineSettingsOnAPseudoTerminal()
    {
        // A pseudo-terminal refuses the modem lines with ENOTTY; the port opens all the same.
        auto port = openedPort();
        QVERIFY(port->isOpen());
        QCOMPARE(port->devicePath(), m_device->path());

        termios applied{};
        // Reading through the master returns the settings that the port applied on the slave.
        QCOMPARE(::tcgetattr(m_device->masterFd(), &applied), 0); // the slave's settings
        QCOMPARE(cfgetospeed(&applied), speed_t(B600));
        QCOMPARE(cfgetispeed(&applied), speed_t(B600));
        // Expected: 600 baud both ways, 8 data bits, no parity, 1 stop bit, no hardware or
        // software flow control, the receiver on and modem status ignored, raw input and output,
        // and no read timer.
        QCOMPARE(applied.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(applied.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        QCOMPARE(applied.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        QCOMPARE(applied.c_iflag & (IXON | IXOFF | IXANY | INPCK), tcflag_t(0));
        QCOMPARE(applied.c_lflag & (ICANON | ECHO), tcflag_t(0));
        QCOMPARE(applied.c_oflag & OPOST, tcflag_t(0));
        QCOMPARE(int(applied.c_cc[VTIME]), 0);
    }

    void openFailures_data()
    {
        // Each row names the step at which the probe fails with the given errno, plus the two
        // lines the error message must contain.
        QTest::addColumn<SyscallProbe::Step>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("secondLine");

        using Step = SyscallProbe::Step;
        const QString open = "COM Port Error: Unable to open com port on COM33";
        const QString state = "COM Port Error: SetCommState function failed on COM33";
        // What follows the group depends on this user's groups; the hint tests cover every variant.
        const QString access = "Access to %PATH% is denied%ANY%";
        const QString busy = "Another program is using %PATH%. Close that program and try again.";
        QTest::newRow("permission denied") << Step::Open << EACCES << open << access;
        QTest::newRow("not permitted") << Step::Open << EPERM << open << access;
        QTest::newRow("busy") << Step::Open << EBUSY << open << busy;
        QTest::newRow("locked by another program") << Step::Lock << EWOULDBLOCK << open << busy;
        // A refused exclusive mark is reported in the same way as a busy node.
        QTest::newRow("exclusive mark refused") << Step::Exclusive << EBUSY << open << busy;
        QTest::newRow("no such device") << Step::Open << ENODEV << open
                                        << "The device %PATH% is not there: the interface is unplugged, or "
                                           "another driver has claimed it.";
        QTest::newRow("other open error") << Step::Open << EIO << open << "%PATH%: Input/output error.";
        QTest::newRow("queues") << Step::Flush << EIO << "COM Port Error: PurgeComm function failed on COM33"
                                << "Reason: Input/output error.";
        // ENOTTY when reading the attributes means the node is not a terminal at all. This differs
        // from the modem-line steps, where some errors are tolerated.
        QTest::newRow("not a terminal")
            << Step::GetAttributes << ENOTTY << state << "The device is not a serial port.";
        QTest::newRow("line settings") << Step::LineSettings << EIO << state << "Reason: Input/output error.";
        QTest::newRow("DTR") << Step::Dtr << EIO << state << "Reason: Input/output error.";
        QTest::newRow("RTS") << Step::Rts << EPERM << state << "Reason: Operation not permitted.";
        QTest::newRow("timeouts") << Step::Timeouts << EIO
                                  << "COM Port Error: SetCommTimeouts failed on COM33"
                                  << "Reason: Input/output error.";
    }

    void openFailures()
    {
        QFETCH(SyscallProbe::Step, step);
        QFETCH(int, error);
        QFETCH(QString, firstLine);
        QFETCH(QString, secondLine);
        // Placeholders are filled from this machine's node, so the expected text matches wherever
        // the test runs.
        secondLine.replace("%PATH%", m_device->path()).replace("%GROUP%", groupOf(m_device->path()));

        SyscallProbe probe(step, error);
        SerialPort port(probe.calls());
        QVERIFY(port.setPortName(kUsbPort));
        const QString message = openError(port);
        if (secondLine.endsWith("%ANY%")) {
            // Removes the five characters of "%ANY%" and keeps the text before it as a required
            // prefix.
            secondLine.chop(5);
            QVERIFY2(message.startsWith(firstLine + "\n" + secondLine), qPrintable(message));
            // The group is named only when it may read and write the node.
            QVERIFY2(message.contains(groupMayReadAndWrite(m_device->path())
                                          ? "'" + groupOf(m_device->path()) + "'"
                                          : QStringLiteral("only its owner may read and write it")),
                     qPrintable(message));
        } else {
            QCOMPARE(message, firstLine + "\n" + secondLine);
        }
        QVERIFY(!port.isOpen());
        // Every descriptor the port opened before the failure has been closed again.
        QVERIFY(probe.openDescriptors().empty());
        // What the failed opening left behind must not refuse the next one.
        QVERIFY(openedPort());
    }

    void missingNodeIsReportedAndLogged()
    {
        // Turns on the debug category, so the opening's trace message is emitted and ignoreMessage
        // can expect it.
        QLoggingCategory::setFilterRules(QStringLiteral("tavimoro.serial.debug=true"));
        const QString path = m_device->devRoot() + "/ttyUSB1";
        // QTest fails the test if this exact debug message is never logged.
        QTest::ignoreMessage(QtDebugMsg, qPrintable("CreateFile " + path));
        SerialPort port;
        // COM34 maps to ttyUSB1 under the device root, which this test's device does not provide.
        QVERIFY(port.setPortName(QStringLiteral("COM34")));
        QCOMPARE(openError(port),
                 "COM Port Error: Unable to open com port on COM34\nThe device " + path +
                     " is not there: the interface is unplugged, or another driver has claimed it.");
        // Restores the default rules so later tests see no debug output.
        QLoggingCategory::setFilterRules(QString());
    }

    void modemLinesMissingOnlyAsEinvalOrEnottyAreTolerated()
    {
        // EINVAL at the DTR step still lets the port open, unlike the EIO row in openFailures,
        // which fails the opening.
        SyscallProbe probe(SyscallProbe::Step::Dtr, EINVAL);
        QVERIFY(openedPort(probe)->isOpen());
    }

    void aSecondOpenerIsRefused()
    {
        auto first = openedPort();
        m_device->sendRaw("\x8C\x8C");
        // Waits until the holder has the bytes queued, so the check after the refusal can show
        // they were not discarded.
        QTRY_COMPARE(first->bytesWaiting(), 2);
        SerialPort second;
        QVERIFY(second.setPortName(kUsbPort));
        QCOMPARE(openError(second),
                 "COM Port Error: Unable to open com port on COM33\nAnother program is using " +
                     m_device->path() + ". Close that program and try again.");
        QVERIFY(first->isOpen());
        // The refused opener leaves the holder's received bytes alone.
        QCOMPARE(first->bytesWaiting(), 2);

        first->close();
        // The exclusive mark must not outlive the port while the line stays up at the far end.
        QCOMPARE(exclusiveMark(), 0);
        // Once the mark is gone, the same second port opens with no error.
        QCOMPARE(openError(second), QString());
    }

    void aProgramWithTheNodeOpenRefusesTheOpening_data()
    {
        QTest::addColumn<NodeHolder::How>("how");
        // Each way of holding the node must lead to the same busy refusal and the same message.
        QTest::newRow("open without a lock") << NodeHolder::How::OpenOnly;
        QTest::newRow("open for reading only") << NodeHolder::How::ReadOnly;
        QTest::newRow("marked exclusive without a lock") << NodeHolder::How::ExclusiveMark;
        QTest::newRow("locked") << NodeHolder::How::Locked;
    }

    // It would take the device's answer: the opening fails as a port in use and names the program.
    void aProgramWithTheNodeOpenRefusesTheOpening()
    {
        QFETCH(NodeHolder::How, how);
        auto holder = std::make_unique<NodeHolder>(m_device->path().toStdString(), how);
        QVERIFY(holder->holds());
        // One byte is sent and given 20 ms to arrive, so a refused opening that flushed the line
        // would show up as a missing byte.
        m_device->sendRaw("\x8C");
        QTest::qWait(20);
        SerialPort port;
        QVERIFY(port.setPortName(kUsbPort));
        QCOMPARE(openError(port),
                 "COM Port Error: Unable to open com port on COM33\nAnother program is using " +
                     m_device->path() + ": " + QString::fromStdString(NodeHolder::program()) + " (process " +
                     QString::number(holder->process()) + "). Close that program and try again.");
        QVERIFY(!port.isOpen());
        // The holder keeps its exclusive mark and the bytes it has not read yet.
        if (how == NodeHolder::How::ExclusiveMark) {
            // A value of -1 means our own query was refused, which also proves the mark is still
            // set.
            QVERIFY(exclusiveMark() != 0); // set, or the node refuses us as it should
        } else {
            QCOMPARE(exclusiveMark(), 0);
            // The single byte sent earlier is still unread at the node.
            QCOMPARE(waitingAtTheNode(), 1);
        }

        holder.reset();
        // With the holder gone, the same port opens at once.
        QCOMPARE(openError(port), QString());
    }

    void writeCompletesOnceTheLineHasCarriedTheBytes()
    {
        // The pseudo-terminal takes the bytes at once; at 600 baud 8N1, 30 bytes need 500 ms.
        auto port = openedPort();
        QSignalSpy completed(port.get(), &SerialPort::writeCompleted);
        QElapsedTimer clock;
        clock.start();
        // Each byte at 8N1 takes 10 bits, so 600 baud carries 60 bytes per second, and 30 bytes
        // take 30 / 60 = 0.5 s.
        port->write(QByteArray(30, '\x55'));
        QVERIFY(completed.wait(3000));
        // The 495 ms lower bound leaves room for timer rounding, and the 1000 ms upper bound shows
        // the wait stays close to the line time.
        QVERIFY2(clock.elapsed() >= 495 && clock.elapsed() < 1000,
                 qPrintable(QString::number(clock.elapsed())));
    }

    void aProgramReadingTheLineAfterTheToolWaitsForBytes()
    {
        // The tool opens and closes the line first, so its leftover settings are what the reader
        // below gets.
        openedPort()->close();
        // A blocking reader that opens the line after the tool must wait for a byte, not read nothing.
        const int reader = ::open(m_device->path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        QVERIFY(reader >= 0);
        std::thread device([master = m_device->masterFd()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            (void)!::write(master, "\x8C", 1);
        });
        QElapsedTimer clock;
        clock.start();
        char byte = 0;
        const ssize_t n = ::read(reader, &byte, 1);
        const qint64 waited = clock.elapsed();
        device.join();
        ::close(reader);
        QCOMPARE(n, ssize_t(1));
        // The 100 ms floor, below the 150 ms delay, shows the read blocked until the thread's byte
        // arrived.
        QVERIFY2(waited >= 100, qPrintable(QString::number(waited)));
    }

    void writeReachesTheDevice()
    {
        auto port = openedPort();
        QSignalSpy completed(port.get(), &SerialPort::writeCompleted);
        QSignalSpy failed(port.get(), &SerialPort::writeFailed);
        port->write("\x0C\x01\x02");
        QVERIFY(completed.isEmpty()); // never from inside write()
        QVERIFY(completed.wait(2000));
        QVERIFY(failed.isEmpty());
        // pending() is what reached the master side, so these are exactly the bytes the port
        // wrote.
        QTRY_COMPARE(m_device->pending(), QByteArray("\x0C\x01\x02"));
    }

    void writeFailures_data()
    {
        QTest::addColumn<SyscallProbe::Step>("step");
        QTest::addColumn<QString>("message");
        const QString head = "COM Port Error: WriteFile function failed on COM33\n";
        QTest::newRow("driver error") << SyscallProbe::Step::Write << head + "Reason: Input/output error.";
        // Even with EIO at the drain step, the failure is reported as the 1200 ms write limit
        // running out, not as the system's reason.
        QTest::newRow("never drains")
            << SyscallProbe::Step::Drain << head + "The write did not complete within 1200 ms.";
    }

    void writeFailures()
    {
        QFETCH(SyscallProbe::Step, step);
        QFETCH(QString, message);
        SyscallProbe probe(step, EIO);
        auto port = openedPort(probe);
        QSignalSpy completed(port.get(), &SerialPort::writeCompleted);
        QSignalSpy failed(port.get(), &SerialPort::writeFailed);
        port->write("\x0C\x01");
        // The 3000 ms wait covers the 1200 ms write limit.
        QVERIFY(failed.wait(3000));
        QCOMPARE(failed.first().first().toString(), message);
        QVERIFY(completed.isEmpty());
        // A failed write leaves the port open.
        QVERIFY(port->isOpen());
    }

    void writeOnAClosedPortFails()
    {
        SerialPort port;
        QSignalSpy failed(&port, &SerialPort::writeFailed);
        port.write("\x0C");
        // Even on a closed port the failure arrives as a signal, and the message uses the default
        // name COM1.
        QVERIFY(failed.wait(1000));
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("COM Port Error: WriteFile function failed on COM1\nThe port is not open."));
    }

    void secondLinesSpeakTheUsersLanguage_data()
    {
        // Rows with a language file load it from the language directory; rows without one use the
        // built-in tables for the named language.
        QTest::addColumn<QString>("languageFile"); // empty: the built-in tables
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notOpen");
        QTest::addColumn<QString>("stillWriting");
        // Only the tool's own wording is translated; %1 is filled with the system's untranslated
        // error text.
        QTest::addColumn<QString>("reason"); // %1: the system's own text
        QTest::newRow("English") << ""
                                 << "English"
                                 << "The port is not open."
                                 << "A write is still in progress."
                                 << "Reason: %1.";
        QTest::newRow("German, built in") << ""
                                          << "German"
                                          << "Der Anschluss ist nicht ge\u00f6ffnet."
                                          << "Ein Schreibvorgang l\u00e4uft noch."
                                          << "Grund: %1.";
        QTest::newRow("German") << "German.sil"
                                << "German"
                                << "Der Anschluss ist nicht ge\u00f6ffnet."
                                << "Ein Schreibvorgang l\u00e4uft noch."
                                << "Grund: %1.";
        QTest::newRow("French") << "French.sil"
                                << "French"
                                << "Le port n'est pas ouvert."
                                << "Une \u00e9criture est encore en cours."
                                << "Cause : %1.";
        QTest::newRow("Italian") << "Italian.sil"
                                 << "Italian"
                                 << "La porta non \u00e8 aperta."
                                 << "Una scrittura \u00e8 ancora in corso."
                                 << "Motivo: %1.";
        QTest::newRow("Dutch") << "Dutch.sil"
                               << "Dutch"
                               << "De poort is niet geopend."
                               << "Er loopt nog een schrijfbewerking."
                               << "Reden: %1.";
        QTest::newRow("Spanish") << "Spanish.sil"
                                 << "Spanish"
                                 << "El puerto no est\u00e1 abierto."
                                 << "Todav\u00eda hay una escritura en curso."
                                 << "Motivo: %1.";
    }

    // Failed writes on a real line: the tool's words follow the language, the system's stay its own.
    void secondLinesSpeakTheUsersLanguage()
    {
        QFETCH(QString, languageFile);
        QFETCH(QString, language);
        QFETCH(QString, notOpen);
        QFETCH(QString, stillWriting);
        QFETCH(QString, reason);
        // Sets the message language for the rest of this test; cleanup() resets it.
        if (languageFile.isEmpty())
            useBuiltInMessageTexts(qPrintable(language));
        else
            useLanguageFileMessageTexts(TAVIMORO_LANG_DIR "/" + languageFile.toStdString(),
                                        qPrintable(language));
        const QString head = QStringLiteral("COM Port Error: WriteFile function failed on COM33\n");
        const auto failureOf = [](SerialPort& port, const QByteArray& bytes) {
            QSignalSpy failed(&port, &SerialPort::writeFailed);
            port.write(bytes);
            // A timeout gives an empty string, so the comparison shows the message that was
            // missing.
            return failed.wait(2000) ? failed.first().first().toString() : QString();
        };

        SerialPort closed;
        QVERIFY(closed.setPortName(kUsbPort));
        QCOMPARE(failureOf(closed, "\x0C"), head + notOpen);

        auto port = openedPort();
        QSignalSpy completed(port.get(), &SerialPort::writeCompleted);
        // At 10 bits per byte and 600 baud, 3 bytes take 3 × 10 / 600 = 0.05 s. The next write,
        // issued at once, finds this one still running.
        port->write("\x0C\x01\x02"); // 50 ms on the line
        QCOMPARE(failureOf(*port, "\x0C"), head + stillWriting);
        // Waits for the first write to finish before the line is hung up.
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 3000);

        // Counting what a hung-up line received fails, as it should; that warning is not what is tested.
        QLoggingCategory::setFilterRules(QStringLiteral("tavimoro.serial.warning=false"));
        m_device->hangUp();
        const QString failure = failureOf(*port, "\x0C");
        QLoggingCategory::setFilterRules(QString());
        // The hang-up turns the next write into EIO, and the reason carries the system's own text
        // for that error.
        QCOMPARE(failure, head + reason.arg(QString::fromLocal8Bit(std::strerror(EIO))));
    }

    void receivedBytesAreNotifiedAndRead()
    {
        auto port = openedPort();
        QSignalSpy received(port.get(), &SerialPort::OnRxChar);
        char buffer[8] = {};
        // Reading with nothing waiting returns 0 at once instead of blocking.
        QCOMPARE(port->read(buffer, sizeof buffer), 0); // nothing waiting: returns at once

        m_device->sendRaw("\x8C\x01");
        QVERIFY(received.wait(1000));
        // The notification carries a positive count.
        QVERIFY(received.first().first().toInt() > 0);
        QTRY_COMPARE(port->bytesWaiting(), 2);
        QCOMPARE(port->read(buffer, sizeof buffer), 2);
        QCOMPARE(QByteArray(buffer, 2), QByteArray("\x8C\x01"));
    }

    void bytesFromBeforeTheOpeningAreDiscarded()
    {
        auto port = openedPort();
        port->close();
        m_device->sendRaw("\x8C");
        QTest::qWait(50);
        // Bytes that arrived while the port was closed are dropped by the new opening: no
        // notification follows and nothing is waiting.
        port->open();
        QSignalSpy received(port.get(), &SerialPort::OnRxChar);
        QVERIFY(!received.wait(200));
        QCOMPARE(port->bytesWaiting(), 0);
    }

    void aFailedReadEndsTheNotifications()
    {
        // The probe makes every read fail with EIO.
        SyscallProbe probe(SyscallProbe::Step::Read, EIO);
        auto port = openedPort(probe);
        QSignalSpy received(port.get(), &SerialPort::OnRxChar);
        m_device->sendRaw("\x8C");
        QVERIFY(received.wait(1000));
        char buffer[4] = {};
        QCOMPARE(
            errorOf([&] { port->read(buffer, sizeof buffer); }),
            QStringLiteral("COM Port Error: ReadFile function failed on COM33\nReason: Input/output error."));
        // Clears the first notification, so only notifications after the failed read are counted.
        received.clear();
        m_device->sendRaw("\x8C");
        QVERIFY(!received.wait(300));
    }

    void aFailedCountEndsTheNotifications()
    {
        // When counting the waiting bytes fails, no notification is sent even for the first byte,
        // and the count itself throws.
        SyscallProbe probe(SyscallProbe::Step::CountWaiting, EIO);
        auto port = openedPort(probe);
        QSignalSpy received(port.get(), &SerialPort::OnRxChar);
        m_device->sendRaw("\x8C");
        QVERIFY(!received.wait(300));
        QCOMPARE(errorOf([&] { port->bytesWaiting(); }),
                 QStringLiteral(
                     "COM Port Error: ClearCommError function failed on COM33\nReason: Input/output error."));
    }

    void aHungUpLineDoesNotSpin()
    {
        auto port = openedPort();
        // After the far end hangs up, the port must not keep polling the dead line.
        m_device->hangUp();
        const auto before = processCpuTime();
        QTest::qWait(300);
        // Less than 150 ms of CPU during a 300 ms wait means the port is not spinning on the
        // hung-up line.
        QVERIFY2(processCpuTime() - before < std::chrono::milliseconds(150), "busy loop on a hung-up line");
        QVERIFY(port->isOpen());
    }

    void closeNeverThrowsAndReleasesTheDevice()
    {
        // A probe with no failing step only counts descriptors.
        SyscallProbe probe(SyscallProbe::Step::None, 0);
        auto port = openedPort(probe);
        QCOMPARE(probe.openDescriptors().size(), std::size_t(1));
        port->close();
        // A second close on a closed port must not throw.
        port->close();
        QVERIFY(!port->isOpen());
        QVERIFY(probe.openDescriptors().empty());
    }

    void closeDiscardsAPendingWrite()
    {
        // The probe intercepts the drain step without an error, and the write stays pending until
        // close.
        SyscallProbe probe(SyscallProbe::Step::Drain, 0);
        auto port = openedPort(probe);
        QSignalSpy completed(port.get(), &SerialPort::writeCompleted);
        QSignalSpy failed(port.get(), &SerialPort::writeFailed);
        port->write("\x0C");
        QTest::qWait(20);
        port->close();
        // 1300 ms is past the 1200 ms write limit seen in writeFailures, so a late completion or
        // timeout failure would have shown up by now.
        QTest::qWait(1300);
        QVERIFY(completed.isEmpty());
        QVERIFY(failed.isEmpty());
    }
};

QTEST_GUILESS_MAIN(SerialPortTest)
#include "SerialPortTest.moc"
