// Plugging on Windows: the port list is HARDWARE\DEVICEMAP\SERIALCOMM and the system tells every top-level
// window with WM_DEVICECHANGE. Here the registry of the Wine prefix changes as a plug changes it, the message
// is sent to the window from another thread as the system sends it, and the window must follow.
#include "WindowFixture.h"

#include "../detect/RegistryKeys.h"
#include "detect/BridgeAccess.h"
#include "ui/SimpleStatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include <windows.h>

#include <dbt.h>

namespace
{

const std::string kPortList = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
const std::string kPortListEntry = "\\Device\\Silabser0";
// Where Windows keeps the port name of the interface's USB device (vendor 10C4, product EA60, serial 0001).
const std::string kInterfaceDevice = "System\\CurrentControlSet\\Enum\\USB\\VID_10C4&PID_EA60";
const QString kPort = QStringLiteral("COM35");

// The built-in German texts: German is the language of a first start.
const QString kDetected = QStringLiteral("Tavimoro Interface erkannt!");
const QString kNotDetected = QStringLiteral("Tavimoro Interface nicht gefunden");

struct Answer {
    bool delivered = false;
    DWORD_PTR result = 0;
};

} // namespace

class DeviceChangeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void arrivalListsThePortAndFindsTheInterface();
    void removalTakesThePortAwayQuietly();
    void otherEventsChangeNothing_data();
    void otherEventsChangeNothing();

private:
    QTemporaryDir m_scratch;
    std::unique_ptr<WindowFixture> m_f;
    std::unique_ptr<RegistryKeys> m_keys;

    void plugInterface();
    void unplugInterface();
    Answer announce(WPARAM event);
    QStringList listedPorts() const;
    QString status() const;
};

void DeviceChangeTest::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    // The bridge library of the tests answers from a script: the interface is there when the script says so.
    qputenv("TAVIMORO_FIXTURE_BRIDGES", QDir::toNativeSeparators(m_scratch.filePath("bridges.txt")).toUtf8());
    BridgeAccess::SetBridgeLibraryName(TAVIMORO_SCRIPTED_BRIDGE);
}

void DeviceChangeTest::init()
{
    unplugInterface();
    m_keys = std::make_unique<RegistryKeys>();
    m_keys->own(kInterfaceDevice);
    m_f = std::make_unique<WindowFixture>();
}

void DeviceChangeTest::cleanup()
{
    m_f.reset();
    unplugInterface();
    m_keys.reset();
}

void DeviceChangeTest::plugInterface()
{
    m_keys->setText(kPortList, kPortListEntry, kPort.toStdString());
    m_keys->setText(kInterfaceDevice + "\\0001\\Device Parameters", "PortName", kPort.toStdString());
    QFile script(m_scratch.filePath("bridges.txt"));
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("bridge open=1 vid=10C4 pid=EA60 serial=0001 fail=-\n");
}

void DeviceChangeTest::unplugInterface()
{
    RegistryKeys::removeValue(kPortList, kPortListEntry);
    QFile script(m_scratch.filePath("bridges.txt"));
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

// As the system announces a port: sent, not posted, with the port's broadcast header, from a thread of its
// own; the window's thread answers while it runs its event loop.
Answer DeviceChangeTest::announce(WPARAM event)
{
    const wchar_t name[] = L"COM35";
    std::vector<unsigned char> header(offsetof(DEV_BROADCAST_PORT_W, dbcp_name) + sizeof name);
    DEV_BROADCAST_PORT_W fields = {};
    fields.dbcp_size = static_cast<DWORD>(header.size());
    fields.dbcp_devicetype = DBT_DEVTYP_PORT;
    std::memcpy(header.data(), &fields, offsetof(DEV_BROADCAST_PORT_W, dbcp_name));
    std::memcpy(header.data() + offsetof(DEV_BROADCAST_PORT_W, dbcp_name), name, sizeof name);

    const auto window = reinterpret_cast<HWND>(m_f->window().winId());
    Answer answer;
    std::atomic<bool> done = false;
    std::thread system([&] {
        answer.delivered =
            SendMessageTimeoutW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(header.data()),
                                SMTO_NORMAL, 10000, &answer.result) != 0;
        done = true;
    });
    for (int waited = 0; !done && waited < 15000; waited += 10)
        QTest::qWait(10);
    system.join();
    return answer;
}

QStringList DeviceChangeTest::listedPorts() const
{
    QStringList ports;
    const auto* combo = m_f->find<QComboBox>("ComComboBox");
    for (int i = 0; i < combo->count(); ++i)
        ports << combo->itemText(i);
    return ports;
}

QString DeviceChangeTest::status() const
{
    return m_f->find<SimpleStatusBar>("AdvOfficeStatusBar1")->simpleText();
}

void DeviceChangeTest::arrivalListsThePortAndFindsTheInterface()
{
    m_f->open();
    QVERIFY(!listedPorts().contains(kPort));
    QCOMPARE(status(), kNotDetected);

    plugInterface();
    const Answer answer = announce(DBT_DEVICEARRIVAL);
    QVERIFY(answer.delivered);
    QCOMPARE(answer.result, DWORD_PTR(TRUE));
    QVERIFY(listedPorts().contains(kPort));
    QCOMPARE(m_f->find<QComboBox>("ComComboBox")->currentText(), kPort);
    QCOMPARE(status(), kDetected + QStringLiteral(" (35)"));
    // One note says where the interface was found.
    QCOMPARE(m_f->messages, QStringList{kDetected});
    QStringList entries;
    for (const QAction* entry : m_f->find<QMenu>("mnuComport")->actions())
        entries << entry->text();
    QVERIFY2(entries.contains(kPort), qPrintable(entries.join(QLatin1Char(','))));
}

void DeviceChangeTest::removalTakesThePortAwayQuietly()
{
    plugInterface();
    m_f->open();
    QCOMPARE(m_f->find<QComboBox>("ComComboBox")->currentText(), kPort);
    const QStringList before = listedPorts();

    unplugInterface();
    const Answer answer = announce(DBT_DEVICEREMOVECOMPLETE);
    QVERIFY(answer.delivered);
    QCOMPARE(answer.result, DWORD_PTR(TRUE));
    QStringList expected = before;
    expected.removeAll(kPort);
    QCOMPARE(listedPorts(), expected);
    QCOMPARE(status(), kNotDetected);
    QVERIFY2(m_f->messages.isEmpty(), qPrintable(m_f->messages.join(QLatin1Char('\n'))));
}

void DeviceChangeTest::otherEventsChangeNothing_data()
{
    QTest::addColumn<int>("event");
    QTest::newRow("nodes changed") << int(DBT_DEVNODES_CHANGED);
    QTest::newRow("query remove") << int(DBT_DEVICEQUERYREMOVE);
    QTest::newRow("remove pending") << int(DBT_DEVICEREMOVEPENDING);
}

// Only an arrival or a complete removal refreshes; every device-change message is still answered TRUE, so a
// query to remove a device is never refused.
void DeviceChangeTest::otherEventsChangeNothing()
{
    QFETCH(int, event);
    m_f->open();
    const QStringList before = listedPorts();
    plugInterface();

    const Answer answer = announce(WPARAM(event));
    QVERIFY(answer.delivered);
    QCOMPARE(answer.result, DWORD_PTR(TRUE));
    QCOMPARE(listedPorts(), before);
    QCOMPARE(status(), kNotDetected);
    QVERIFY(m_f->messages.isEmpty());

    QVERIFY(announce(DBT_DEVICEARRIVAL).delivered);
    QVERIFY(listedPorts().contains(kPort));
}

QTEST_MAIN(DeviceChangeTest)
#include "DeviceChangeTest_win.moc"
