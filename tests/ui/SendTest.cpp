/*
 * Tests the window's transfer path end to end, from the Send button to the bytes that reach the
 * device. Each test gets a fresh WindowFixture from init. Most tests also fake a UART under the
 * fixture's sysfs root, start a PtyDevice that records frames and either answers or stays silent,
 * and fix COM1 in the config. A test clicks Send, waits until the button is enabled again, then
 * checks the monitor lines, status label, progress values, messages, cursor and frame bytes.
 * Language tests write a "Short" language file with its own item lists and switch back and forth,
 * checking that what is shown matches what is sent.
 */
#include "WindowFixture.h"

#include "../serial/PtyDevice.h"
#include "detect/PortDiscovery.h"
#include "device/SettingsBlock.h"
#include "device/Transfer.h"
#include "i18n/LanguageSelector.h"
#include "i18n/MessageTexts.h"
#include "ui/Pictures.h"
#include "ui/RadioGroup.h"
#include "ui/SpinField.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The sysfs entry of a serial UART ttyS0, which the window lists as COM1.
void addUart(const QString& sysRoot)
{
    const QString entry = sysRoot + QStringLiteral("/class/tty/ttyS0");
    QVERIFY(QDir().mkpath(entry + QStringLiteral("/device")));
    QFile type(entry + QStringLiteral("/type"));
    QVERIFY(type.open(QIODevice::WriteOnly));
    // The sysfs type entry the window reads for ttyS0; without it the port is not listed and sends
    // fail the way noPortInTheListLeavesTheWindowUsable expects.
    type.write("4\n");
}

// A language file of English and a language "Short", with the given item lists.
QByteArray languageWithLists(const QByteArray& multilineRows)
{
    // CRLF line ends as in the program's own language files; the item rows are appended under the
    // final [Multilines] section.
    return "[OPTIONS]\r\nIsUTF8File=0\r\n\r\n[Language names - for internal use only!]\r\n"
           "Language_1=English\r\nLanguage_2=Short\r\n\r\n[Multilines]\r\n" +
           multilineRows;
}

// The item list of one control: the English comma text, then the one of "Short".
QByteArray itemsRow(const char* control, const QByteArray& english, const QByteArray& inShort)
{
    // Each language's text ends with the ~!@# separator, English first and Short second, in the
    // order of Language_1 and Language_2; itemsRow("cboSex", "male,female", "m") gives
    // FOrdakSetup.cboSex.Items=male,female~!@#m~!@# plus CRLF.
    return "FOrdakSetup." + QByteArray(control) + ".Items=" + english + "~!@#" + inShort + "~!@#\r\n";
}

// A language "Short" whose speed list differs from the built-in one.
QByteArray languageWithSpeedItems(const QByteArray& commaText)
{
    // The English speed list has two items, each quoted because it holds a comma, so "Short" can
    // be given a different count.
    return languageWithLists(itemsRow("rgSpeed", "\"km/h, km\",\"m/h, miles\"", commaText));
}

void chooseLanguage(WindowFixture& f, const QString& name)
{
    auto* selector = f.find<LanguageSelector>("cboLang");
    // MatchFixedString compares without regard to case; a name not in the selector fails the test
    // with that name.
    const int index = selector->findText(name, Qt::MatchFixedString);
    QVERIFY2(index >= 0, qPrintable(name));
    selector->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt keeps for user choices, so it is
    // emitted by hand to make the window switch language.
    emit selector->activated(index);
}

QList<QRadioButton*> checkedRadios(QWidget* group)
{
    // Collects every checked button, so a group with two checked, or none, shows up in the list
    // size.
    QList<QRadioButton*> checked;
    for (QRadioButton* radio : group->findChildren<QRadioButton*>())
        if (radio->isChecked())
            checked << radio;
    return checked;
}
// What opening the node in a child process running as a normal user (nobody) gives: 0, or the errno.
int openAsNormalUser(const QString& node)
{
    // The node is a link to the pseudo-terminal; stat and chmod act on its target.
    const QByteArray path = QFile::symLinkTarget(node).toLocal8Bit();
    struct stat before = {};
    if (::stat(path.constData(), &before) != 0)
        return errno;
    // Root gets past the exclusive mark; a pseudo-terminal is its owner's alone.
    const bool root = ::geteuid() == 0;
    // Widens the mode to 0666 so the dropped user has permission and only the exclusive mark can
    // refuse the open; the old bits are restored afterwards.
    if (root)
        ::chmod(path.constData(), 0666);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, since after setuid the process could no longer
        // change its group; exit code 100 marks a failed drop.
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the terminal from
        // becoming the child's controlling one.
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::_exit(fd < 0 ? errno : 0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    if (root)
        ::chmod(path.constData(), before.st_mode & 07777);
    // The child's exit status carries the errno, so EBUSY comes back as EBUSY; -1 means the child
    // did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// COM1 fixed by hand: the transfer goes there whether an interface was detected or not.
const QByteArray kPortCom1 = QByteArrayLiteral("[MISC]\r\nCPort=1\r\n");

} // namespace

// Each slot runs with its own fixture and, where used, its own device, set up in init and
// openWithDevice and dropped in cleanup.
class SendTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answeredTransferReportsAckOk();
    void focusReturnsToTheTransferButton_data();
    void focusReturnsToTheTransferButton();
    void speedSentIsTheOneShownAfterLanguageSwitches_data();
    void speedSentIsTheOneShownAfterLanguageSwitches();
    void selectorsShowWhatIsSentAfterLanguageSwitches_data();
    void selectorsShowWhatIsSentAfterLanguageSwitches();
    void silentDeviceReportsAckError_data();
    void silentDeviceReportsAckError();
    void portThatCannotBeOpenedLeavesTheWindowUsable();
    void noPortInTheListLeavesTheWindowUsable();
    void noInterfaceInAutomaticModeWritesToNoPort();
    void openErrorSaysWhyInTheWindowsLanguage_data();
    void openErrorSaysWhyInTheWindowsLanguage();
    void signalDuringTransferClosesAsTheUserWould_data();
    void signalDuringTransferClosesAsTheUserWould();

private:
    // Recreated by init before every test.
    std::unique_ptr<WindowFixture> m_f;
    // Only tests that need a device set this; it stays null otherwise.
    std::unique_ptr<PtyDevice> m_device;
    void openWithDevice();
    void waitUntilIdle();
    QStringList monitorLines() const;
};

void SendTest::init()
{
    m_f = std::make_unique<WindowFixture>();
    // A known sending text, so the first monitor line can be compared exactly.
    MessageTexts::setText(MessageTexts::strStrSendingDatas, "Sending Datas...");
}

void SendTest::cleanup()
{
    // The window is destroyed before the device it may still hold open.
    m_f.reset();
    m_device.reset();
}

void SendTest::openWithDevice()
{
    addUart(m_f->sysRoot());
    // The device is named after the faked UART, so COM1 reaches this pseudo-terminal.
    m_device = std::make_unique<PtyDevice>(QStringLiteral("ttyS0"));
    QVERIFY(m_device->isReady());
    // Points the window's device lookup at the pseudo-terminal's directory instead of the real
    // one.
    qputenv("TAVIMORO_DEV_ROOT", m_device->devRoot().toLocal8Bit());
    m_f->writeConfig(kPortCom1);
    m_f->open();
    // Set again after open, since opening the window may load other texts.
    MessageTexts::setText(MessageTexts::strStrSendingDatas, "Sending Datas...");
    QCOMPARE(m_f->find<QComboBox>("ComComboBox")->currentText(), QStringLiteral("COM1"));
}

void SendTest::waitUntilIdle()
{
    // A re-enabled Send button marks the end of the transfer; the wait gives up after 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(m_f->find("btnSend")->isEnabled(), 5000);
}

QStringList SendTest::monitorLines() const
{
    // SkipEmptyParts drops the blank entry a trailing newline would leave.
    return m_f->find<QPlainTextEdit>("moMonitor")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void SendTest::answeredTransferReportsAckOk()
{
    openWithDevice();
    m_f->find<SpinField>("edOdo1")->setNumber(12345);
    QSignalSpy progress(m_f->find<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged);
    m_f->find<QPushButton>("btnSend")->click();
    QVERIFY(!m_f->find("btnSend")->isEnabled());
    QVERIFY(!m_f->find("imgDevice")->isEnabled());
    // During the transfer the application shows a wait cursor, removed once it ends.
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    waitUntilIdle();
    QCOMPARE(monitorLines(), (QStringList{QStringLiteral("Sending Datas..."), QStringLiteral("ACK_OK")}));
    QCOMPARE(m_f->find<QLabel>("lbDevLink")->text(), QStringLiteral("    OK"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(m_f->find("imgDevice")->isEnabled());
    // Polled because the progress bar goes back to 0 after the button is enabled.
    QTRY_COMPARE(m_f->find<QProgressBar>("ProgressBar1")->value(), 0);
    QList<int> values;
    for (const auto& change : progress)
        values << change.at(0).toInt();
    // Every progress change in order: three steps through the transfer, then the reset.
    QCOMPARE(values, (QList<int>{50, 75, 100, 0}));

    QCOMPARE(m_device->frames().size(), 1);
    const QByteArray frame = m_device->frames().constFirst();
    // One frame of 30 bytes: a command byte, the settings block and a checksum byte.
    QCOMPARE(frame.size(), 30);
    QCOMPARE(quint8(frame.at(0)), quint8(0x0C));
    // 12345 is 0x3039, so the odometer field holds 0x39, 0x30, 0x00 with the low byte first.
    QCOMPARE(frame.mid(1, 3), QByteArray("\x39\x30\x00", 3));
    quint8 sum = 0;
    // The checksum is the sum of bytes 0 to 28 taken mod 256.
    for (int i = 0; i < 29; ++i)
        sum = quint8(sum + quint8(frame.at(i)));
    QCOMPARE(quint8(frame.at(29)), sum);
    QVERIFY(m_f->messages.isEmpty());

    // A second transfer starts with the acknowledgement cleared.
    m_device->setReply(PtyDevice::Reply::Silent);
    m_f->find<QPushButton>("btnSend")->click();
    waitUntilIdle();
    // On ACK_ERROR one advice line follows, so the error is second from last, not last.
    QCOMPARE(monitorLines().at(monitorLines().size() - 2), QStringLiteral("ACK_ERROR"));
}

void SendTest::focusReturnsToTheTransferButton_data()
{
    // Whether Send is pressed with the mouse or by Space with the button focused.
    QTest::addColumn<bool>("byClick");
    QTest::newRow("click") << true;
    QTest::newRow("Space") << false;
}

// While the button is disabled the focus waits on "Close"; a second Space must send again, not close.
void SendTest::focusReturnsToTheTransferButton()
{
    QFETCH(bool, byClick);
    openWithDevice();
    auto* send = m_f->find<QPushButton>("btnSend");
    if (byClick) {
        QTest::mouseClick(send, Qt::LeftButton);
    } else {
        send->setFocus(Qt::TabFocusReason);
        QTest::keyClick(send, Qt::Key_Space);
    }
    QVERIFY(!send->isEnabled());
    // While Send is disabled the focus rests on Close.
    QCOMPARE(QApplication::focusWidget(), m_f->find("btnClose"));
    waitUntilIdle();
    QCOMPARE(QApplication::focusWidget(), send);

    // Sent to whatever holds the focus, so a focus left on Close would close the window instead of
    // sending.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    waitUntilIdle();
    QVERIFY(m_f->window().isVisible());
    QCOMPARE(m_device->frames().size(), 2);
    QCOMPARE(QApplication::focusWidget(), send);
}

void SendTest::speedSentIsTheOneShownAfterLanguageSwitches_data()
{
    QTest::addColumn<QByteArray>("shortItems");
    QTest::addColumn<QStringList>("shownInShort");
    // The Short list has one or three speed items against English's two, so the index can run past
    // the English list.
    QTest::newRow("one item") << QByteArray("\"km/h\"") << QStringList{"km/h"};
    QTest::newRow("three items") << QByteArray("\"km/h\",\"mph\",\"knots\"")
                                 << QStringList{"km/h", "mph", "knots"};
}

// The user clicks a radio item by its text; exactly that item is checked afterwards.
void SendTest::speedSentIsTheOneShownAfterLanguageSwitches()
{
    QFETCH(QByteArray, shortItems);
    QFETCH(QStringList, shownInShort);
    m_f->writeLanguageFile(QStringLiteral("Short.sil"), languageWithSpeedItems(shortItems));
    openWithDevice();
    auto* speed = m_f->find<RadioGroup>("rgSpeed");
    const auto click = [speed](const QString& text) {
        for (QRadioButton* radio : speed->findChildren<QRadioButton*>()) {
            if (radio->text() != text)
                continue;
            // Clicked 8 pixels from the left edge, at half height, so the click lands on the
            // button whatever the text's width.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
            QCOMPARE(checkedRadios(speed), QList<QRadioButton*>{radio});
            return;
        }
        // No button carries the text: the test fails naming it.
        QFAIL(qPrintable(text));
    };
    chooseLanguage(*m_f, QStringLiteral("English"));
    click(QStringLiteral("m/h, miles"));

    chooseLanguage(*m_f, QStringLiteral("Short"));
    QCOMPARE(speed->items(), shownInShort);
    // Whatever the list length in Short, one item stays checked after the switch.
    QCOMPARE(checkedRadios(speed).size(), 1);
    click(shownInShort.constLast());
    QCOMPARE(speed->itemIndex(), shownInShort.size() - 1);

    chooseLanguage(*m_f, QStringLiteral("English"));
    QCOMPARE(speed->items(), (QStringList{"km/h, km", "m/h, miles"}));
    QCOMPARE(checkedRadios(speed).size(), 1);
    // The checked button is the one at itemIndex, so the text shown matches what is sent.
    QCOMPARE(checkedRadios(speed).constFirst()->text(), speed->items().at(speed->itemIndex()));
    click(QStringLiteral("m/h, miles"));
    QCOMPARE(speed->itemIndex(), 1);

    m_f->find<QPushButton>("btnSend")->click();
    waitUntilIdle();
    QCOMPARE(m_device->frames().size(), 1);
    // Frame byte 27 is block byte 26, counted after the command byte; kFlagBitMiles is set when
    // miles are chosen.
    const quint8 flags = quint8(m_device->frames().constFirst().at(1 + 26));
    QVERIFY2(flags & (1 << kFlagBitMiles), qPrintable(QString::number(flags, 16)));
}

void SendTest::selectorsShowWhatIsSentAfterLanguageSwitches_data()
{
    QTest::addColumn<QByteArray>("lapModesInShort");
    QTest::addColumn<QByteArray>("sexesInShort");
    QTest::addColumn<int>("lapModeChosen");
    QTest::addColumn<int>("sexChosen");
    QTest::addColumn<int>("lapModeInShort");
    QTest::addColumn<int>("sexInShort");
    // Short has two lap modes and one sex, so chosen indices 2 and 1 end up as 1 and 0, its last
    // items.
    QTest::newRow("chosen items dropped")
        << QByteArray("Manuell,Distanz") << QByteArray("m") << 2 << 1 << 1 << 0;
    // Indices 1 and 0 exist in Short as well and stay as chosen.
    QTest::newRow("chosen items kept")
        << QByteArray("Manuell,Distanz") << QByteArray("m") << 1 << 0 << 1 << 0;
    // Empty item text in Short leaves the English lists, so 2 and 1 stay.
    QTest::newRow("no text leaves the lists") << QByteArray() << QByteArray() << 2 << 1 << 2 << 1;
}

// The lap mode and sex selectors sit in hidden groups; their index is sent (lap mode) or drawn (sex picture)
// all the same, so after every switch each shows a selection, and the one that is sent.
void SendTest::selectorsShowWhatIsSentAfterLanguageSwitches()
{
    QFETCH(QByteArray, lapModesInShort);
    QFETCH(QByteArray, sexesInShort);
    QFETCH(int, lapModeChosen);
    QFETCH(int, sexChosen);
    QFETCH(int, lapModeInShort);
    QFETCH(int, sexInShort);
    m_f->writeLanguageFile(
        QStringLiteral("Short.sil"),
        languageWithLists(
            itemsRow("cboLapMode", "\"Manual Mode\",\"Auto Distance\",\"Auto Time\"", lapModesInShort) +
            itemsRow("cboSex", "male,female", sexesInShort)));
    openWithDevice();
    auto* lapMode = m_f->find<QComboBox>("cboLapMode");
    auto* sex = m_f->find<QComboBox>("cboSex");
    const auto sentLapMode = [this] {
        m_f->find<QPushButton>("btnSend")->click();
        waitUntilIdle();
        // Lap mode is frame byte 22, block byte 21 after the command byte, read from the frame of
        // this latest send.
        return int(m_device->frames().constLast().at(1 + 21)); // block byte 21, after the command byte
    };
    const auto sexPictureShown = [this, sex] {
        // The sex picture must be the one for the selector's current index.
        return m_f->find<QLabel>("imgUserSex")->pixmap().toImage() ==
               Pictures::sex(sex->currentIndex()).toImage();
    };
    chooseLanguage(*m_f, QStringLiteral("English"));
    // As a loaded settings file sets them.
    lapMode->setCurrentIndex(lapModeChosen);
    sex->setCurrentIndex(sexChosen);

    chooseLanguage(*m_f, QStringLiteral("Short"));
    QCOMPARE(lapMode->currentIndex(), lapModeInShort);
    QCOMPARE(sex->currentIndex(), sexInShort);
    QVERIFY(sexPictureShown());
    QCOMPARE(sentLapMode(), lapModeInShort);

    chooseLanguage(*m_f, QStringLiteral("English"));
    QCOMPARE(lapMode->itemText(2), QStringLiteral("Auto Time"));
    // Back in English the index stays where Short put it, though English has a third lap mode
    // again.
    QCOMPARE(lapMode->currentIndex(), lapModeInShort);
    QCOMPARE(sex->currentIndex(), sexInShort);
    QVERIFY(sexPictureShown());
    QCOMPARE(sentLapMode(), lapModeInShort);
}

void SendTest::silentDeviceReportsAckError_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("advice");
    // Empty language: the window stays in its default language and no switch is made.
    QTest::newRow("German") << QByteArray()
                            << "Das Gerät hat nicht geantwortet. Prüfen Sie, ob es auf PC-Link "
                               "gestellt ist, ob das Kabel an beiden Enden fest steckt und ob im "
                               "Menü COMPort der Anschluss des Interfaces gewählt ist.";
    QTest::newRow("English")
        << QByteArray("English")
        << "The device did not answer. Check that it is set to PC-Link mode, that the cable "
           "is firmly plugged in at both ends, and that the port in the COMPort menu is the "
           "interface's.";
    // A language file from before the advice: the English one.
    QTest::newRow("Short, without the advice")
        << QByteArray("Short")
        << "The device did not answer. Check that it is set to PC-Link mode, that the cable is firmly "
           "plugged in "
           "at both ends, and that the port in the COMPort menu is the interface's.";
}

// After the prescribed ACK_ERROR the monitor says what to check, in the window's language.
void SendTest::silentDeviceReportsAckError()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, advice);
    // Gives the window a "Short" language to switch to.
    m_f->writeLanguageFile(QStringLiteral("Short.sil"), languageWithSpeedItems("\"a\",\"b\""));
    openWithDevice();
    if (!language.isEmpty())
        chooseLanguage(*m_f, QString::fromLatin1(language));
    // Set again because a language switch may replace the sending text.
    MessageTexts::setText(MessageTexts::strStrSendingDatas, "Sending Datas...");
    m_device->setReply(PtyDevice::Reply::Silent);
    m_f->find<QPushButton>("btnSend")->click();
    waitUntilIdle();
    QCOMPARE(monitorLines(),
             (QStringList{QStringLiteral("Sending Datas..."), QStringLiteral("ACK_ERROR"), advice}));
    // The status label reads Error, padded differently from "    OK".
    QCOMPARE(m_f->find<QLabel>("lbDevLink")->text(), QStringLiteral("   Error"));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(m_device->frames().size(), 1);
    QVERIFY(m_f->messages.isEmpty());
}

// No PtyDevice is made, so COM1 is listed but its node cannot be opened.
void SendTest::portThatCannotBeOpenedLeavesTheWindowUsable()
{
    // COM1 is listed, but no device node answers for it.
    addUart(m_f->sysRoot());
    m_f->writeConfig(kPortCom1);
    m_f->open();
    QCOMPARE(m_f->find<QComboBox>("ComComboBox")->currentText(), QStringLiteral("COM1"));
    m_f->find<QPushButton>("btnSend")->click();
    waitUntilIdle();
    // One message box and no monitor output: the open fails before anything is sent.
    QCOMPARE(m_f->messages.size(), 1);
    QVERIFY2(
        m_f->messages.at(0).startsWith(QStringLiteral("COM Port Error: Unable to open com port on COM1")),
        qPrintable(m_f->messages.at(0)));
    QVERIFY(monitorLines().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(m_f->find("imgDevice")->isEnabled());
    QCOMPARE(m_f->find<QProgressBar>("ProgressBar1")->value(), 0);
    // Closing still saves: the failed transfer left no port open.
    QVERIFY(m_f->window().close());
}

void SendTest::openErrorSaysWhyInTheWindowsLanguage_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("advice");
    QTest::newRow("German")
        << kPortCom1
        << "Das Gerät %1 ist nicht vorhanden: Das Interface ist nicht eingesteckt, oder ein "
           "anderer Treiber hat es belegt.";
    // Language=English in the config opens the window in English.
    QTest::newRow("English")
        << kPortCom1 + "Language=English\r\n"
        << "The device %1 is not there: the interface is unplugged, or another driver has "
           "claimed it.";
}

// The first line is the fixed serial error; the advice after it is the tool's own, in the window's language.
void SendTest::openErrorSaysWhyInTheWindowsLanguage()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, advice);
    m_f->writeConfig(config);
    addUart(m_f->sysRoot());
    m_f->open();
    m_f->find<QPushButton>("btnSend")->click();
    waitUntilIdle();
    // The %1 in the advice is filled with the device node path under the fixture's root.
    QCOMPARE(m_f->messages, QStringList{"COM Port Error: Unable to open com port on COM1\n" +
                                        advice.arg(m_f->sysRoot() + QStringLiteral("/dev/ttyS0"))});
}

void SendTest::noPortInTheListLeavesTheWindowUsable()
{
    // No UART is faked, so the port list is empty though the config names COM1.
    m_f->writeConfig(kPortCom1);
    m_f->open();
    QCOMPARE(m_f->find<QComboBox>("ComComboBox")->count(), 0);
    m_f->find<QPushButton>("btnSend")->click();
    waitUntilIdle();
    QCOMPARE(m_f->messages.size(), 1);
    // The message names the configured COM1, though it is not in the list.
    QVERIFY2(m_f->messages.at(0).contains(QStringLiteral("COM1")), qPrintable(m_f->messages.at(0)));
    QVERIFY(!QApplication::overrideCursor());
}

// Automatic mode, no interface, but a UART with something on it: the settings must not go there.
void SendTest::noInterfaceInAutomaticModeWritesToNoPort()
{
    addUart(m_f->sysRoot());
    m_device = std::make_unique<PtyDevice>(QStringLiteral("ttyS0"));
    QVERIFY(m_device->isReady());
    qputenv("TAVIMORO_DEV_ROOT", m_device->devRoot().toLocal8Bit());
    // No config is written, so the window starts in automatic mode.
    m_f->open();
    QVERIFY(m_f->window().ports().autoDetect());
    QCOMPARE(m_f->find<QComboBox>("ComComboBox")->currentText(), QStringLiteral("COM1"));

    m_f->find<QPushButton>("btnSend")->click();
    waitUntilIdle();
    // A short extra wait so any late write or message would appear before the checks.
    QTest::qWait(200);
    // The prescribed text, then what to check.
    QCOMPARE(m_f->messages, QStringList{QStringLiteral(
                                "Tavimoro Interface nicht gefunden\nPrüfen Sie, ob das Interface in einem "
                                "USB-Anschluss dieses Computers und sein Kabel im Gerät steckt; das "
                                "Werkzeug bemerkt es von selbst.")});
    QVERIFY(m_device->frames().isEmpty());
    QVERIFY(monitorLines().isEmpty());
    // Either no Transfer was made or it is not busy.
    QVERIFY(!m_f->window().findChild<Transfer*>() || !m_f->window().findChild<Transfer*>()->isBusy());
    QCOMPARE(m_f->find<QProgressBar>("ProgressBar1")->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
}

void SendTest::signalDuringTransferClosesAsTheUserWould_data()
{
    QTest::addColumn<int>("signal");
    // Each row is a signal that ends the program in a way other than the Close button.
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

// A logout or a kill ends the program while the device is still being waited for: the edits are kept and
// the next program finds the port free.
void SendTest::signalDuringTransferClosesAsTheUserWould()
{
    QFETCH(int, signal);
    openWithDevice();
    m_device->setReply(PtyDevice::Reply::Silent);
    m_f->find<SpinField>("edOdo1")->setNumber(12345);
    m_f->find<QPushButton>("btnSend")->click();
    // The frame arriving shows the port is open and the window now waits for an answer that never
    // comes.
    QTRY_COMPARE(m_device->frames().size(), 1);
    QVERIFY(!m_f->find("btnSend")->isEnabled());
    // While the transfer holds the port, another user's open is refused with EBUSY.
    QCOMPARE(openAsNormalUser(m_device->path()), EBUSY);

    // Keeps the closed window from quitting the test's event loop; restored once the window is
    // hidden.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ::kill(::getpid(), signal);
    QTRY_VERIFY(!m_f->window().isVisible());
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QVERIFY(m_f->messages.isEmpty());
    // After the close, the port opens again for another user.
    QCOMPARE(openAsNormalUser(m_device->path()), 0);
    QVERIFY(!QApplication::overrideCursor());

    m_f->destroyWindow();
    m_f->open();
    // The reopened window reads back the odometer value that was set before the signal.
    QCOMPARE(m_f->find<SpinField>("edOdo1")->number(), 12345);
}

QTEST_MAIN(SendTest)
#include "SendTest.moc"
