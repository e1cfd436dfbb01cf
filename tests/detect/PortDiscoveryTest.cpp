// Port discovery over plain widgets, the shipped bridge library and simulated sysfs trees.
#include "detect/PortDiscovery.h"
#include "DetectionTiming.h"
#include "SysfsTree.h"
#include "base/Error.h"
#include "detect/BridgeAccess.h"
#include "detect/DeviceChangeNotifier.h"
#include "i18n/MessageTexts.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{

// One information dialog as the hook received it, fields in argument order.
struct Dialog {
    QString title;
    QString instruction;
    QString content;
};

// The widgets and the window's side of the hooks, recorded.
struct Window {
    QComboBox comComboBox;
    QMenu mnuComport;
    // A sentinel, so a test can tell that setStatusText was never called.
    QString status = QStringLiteral("(untouched)");
    QList<Dialog> dialogs;
    QStringList errors;
    // Returned by configuredPortName; tests change it to steer which combo box entry a refill
    // selects.
    QString comPort1Name = QStringLiteral("COM1");
    // Runs inside the error report, as the events its message box's loop dispatches would.
    std::function<void()> whileReporting;
    // Declared after the widgets, so it is built after them and destroyed before them while it
    // holds pointers to the combo box and menu.
    std::unique_ptr<PortDiscovery> discovery;

    Window()
    {
        PortDiscovery::Hooks hooks;
        hooks.setStatusText = [this](const QString& text) { status = text; };
        hooks.showInformation = [this](const QString& title, const QString& instruction,
                                       const QString& content) {
            dialogs.append({title, instruction, content});
        };
        // Hot-plug notes and wrong-port warnings land in the same list, so tests count both
        // together.
        hooks.showHotPlugNote = hooks.showInformation;
        hooks.configuredPortName = [this] { return comPort1Name; };
        // The message is appended before whileReporting runs, so the hook already sees it counted;
        // the burst test depends on errors.size() being 1 during the first report.
        hooks.reportError = [this](const QString& message) {
            errors.append(message);
            if (whileReporting)
                whileReporting();
        };
        discovery = std::make_unique<PortDiscovery>(&comComboBox, &mnuComport, hooks);
    }

    QStringList menuCaptions() const
    {
        QStringList captions;
        for (const QAction* entry : mnuComport.actions())
            captions.append(entry->text());
        return captions;
    }

    // Returns the first action with that caption, or nullptr when none matches; tests call trigger
    // on it to act as a menu click.
    QAction* entry(const QString& caption) const
    {
        for (QAction* a : mnuComport.actions()) {
            if (a->text() == caption)
                return a;
        }
        return nullptr;
    }

    QStringList checkedCaptions() const
    {
        QStringList checked;
        for (const QAction* a : mnuComport.actions()) {
            if (a->isChecked())
                checked.append(a->text());
        }
        return checked;
    }
};

// The same texts are installed as message texts in initTestCase, so expected statuses can be built
// from them, such as kDetected + " (33)".
const QString kDetected = QStringLiteral("Tavimoro Interface detected!");
const QString kNotDetected = QStringLiteral("No Tavimoro interface detected");

// Only the tty node is set; every other field keeps the default of SysfsTree::UsbDevice.
SysfsTree::UsbDevice interfaceOn(const std::string& node)
{
    SysfsTree::UsbDevice device;
    device.ttyNode = node;
    return device;
}

// One interface, answered by a bridge library that lacks the serial number's entry point: every detection
// raises the missing entry point error.
void useBridgeLibraryWithoutSerialEntry(SysfsTree& tree)
{
    // The environment variable points the scripted library at this file, so it has to be set
    // before detection loads the library; the two tests that use this unset it at their end.
    const std::string script = tree.scratch() + "/bridges.txt";
    tree.writeFile("../scratch/bridges.txt", "bridge open=1 vid=10C4 pid=EA60 serial=0001\n");
    qputenv("TAVIMORO_FIXTURE_BRIDGES", QByteArray::fromStdString(script));
    BridgeAccess::SetBridgeLibraryName(TAVIMORO_SCRIPTED_BRIDGE_NOSERIAL);
}

} // namespace

class PortDiscoveryTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; the wrong-port warning keeps two %d fields, which the rows below
    // expect filled with the found port first and the stored port second.
    void initTestCase()
    {
        MessageTexts::setText(MessageTexts::strSTRAUTO, "AUTODETECT");
        MessageTexts::setText(MessageTexts::strStrNoOrdakInterfaceD, kNotDetected.toStdString());
        MessageTexts::setText(MessageTexts::strStrOrdakInterfaceDete, kDetected.toStdString());
        MessageTexts::setText(MessageTexts::strStrHardwareDetection, "Hardware detection");
        MessageTexts::setText(MessageTexts::strStrNOTEYouCanAvoid,
                              "NOTE: you can avoid this message by attaching the Tavimoro interface before "
                              "calling this dialog.");
        MessageTexts::setText(MessageTexts::strStrOrdakInterfaceDetet,
                              "Tavimoro Interface detected but possibly there is a wrong COMPort assigned.");
        MessageTexts::setText(
            MessageTexts::strStrNOTEItSeemsThat,
            "NOTE: It seems that the Tavimoro interface is connected to COMPort %d (but it is "
            "assigned to COMPort %d).");
    }

    // Runs before each test, so a library switched or left loaded by one test cannot affect the
    // next.
    void init()
    {
        BridgeAccess::UnloadBridgeLibrary();
        BridgeAccess::SetBridgeLibraryName("libtavimoro-cp210x.so");
    }

    // Each row: the stored port (-1 for automatic), whether a USB interface sits on ttyUSB0, the
    // port expected afterwards, the status and the warning, where an empty warning means no
    // dialog. ttySn appears as COM(n+1) and ttyUSBn as COM(33+n), so the UARTs are COM1 and COM3
    // and the interface is COM33.
    void startupPortCheck_data()
    {
        QTest::addColumn<int>("storedPort");
        QTest::addColumn<bool>("interfaceAttached");
        QTest::addColumn<int>("currentPort");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("warning");

        QTest::newRow("automatic, interface on COM33")
            << -1 << true << 33 << kDetected + " (33)" << QString();
        QTest::newRow("automatic, no interface") << -1 << false << -1 << kNotDetected << QString();
        // A stored port that exists is kept although the interface is on COM33: the status reports
        // COM3 and the warning names 33 and 3.
        QTest::newRow("COM3 stored, interface on COM33")
            << 3 << true << 3 << kDetected + " (3)"
            << "NOTE: It seems that the Tavimoro interface is connected to COMPort 33 (but it is assigned to "
               "COMPort 3).";
        QTest::newRow("COM3 stored, no interface") << 3 << false << 3 << kDetected + " (3)" << QString();
        QTest::newRow("COM33 stored, interface there")
            << 33 << true << 33 << kDetected + " (33)" << QString();
        // COM5 is not in the list, so the status says not detected, yet the port stays 5 and the
        // warning still points at 33.
        QTest::newRow("COM5 stored but absent")
            << 5 << true << 5 << kNotDetected
            << "NOTE: It seems that the Tavimoro interface is connected to "
               "COMPort 33 (but it is assigned to COMPort 5).";
    }

    void startupPortCheck()
    {
        QFETCH(int, storedPort);
        QFETCH(bool, interfaceAttached);
        QFETCH(int, currentPort);
        QFETCH(QString, status);
        QFETCH(QString, warning);

        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        tree.addUart(2, 4);
        if (interfaceAttached)
            tree.addUsbDevice(interfaceOn("ttyUSB0"));
        Window w;
        // The narrowing cast matches setCurrentPort's qint16 parameter; -1 is the automatic row's
        // stored value.
        w.discovery->setCurrentPort(static_cast<qint16>(storedPort));
        w.discovery->setAutoDetect(storedPort == -1);
        w.discovery->RefillPortList();
        // COM1 is selected because configuredPortName returns COM1, before the start-up check
        // changes anything.
        QCOMPARE(w.comComboBox.currentText(), QStringLiteral("COM1"));

        w.discovery->StartupPortCheck();

        QCOMPARE(w.discovery->currentPort(), currentPort);
        QCOMPARE(w.status, status);
        if (warning.isEmpty()) {
            QVERIFY(w.dialogs.isEmpty());
        } else {
            QCOMPARE(w.dialogs.size(), 1);
            QCOMPARE(w.dialogs[0].title, QStringLiteral("Hardware detection"));
            QCOMPARE(w.dialogs[0].instruction,
                     QStringLiteral(
                         "Tavimoro Interface detected but possibly there is a wrong COMPort assigned."));
            QCOMPARE(w.dialogs[0].content, warning);
        }
        // After the check lastPortText follows what the combo box shows, and the menu's first
        // entry is the autodetect caption in every row.
        QCOMPARE(w.discovery->lastPortText(), w.comComboBox.currentText());
        QCOMPARE(w.menuCaptions().first(), QStringLiteral("AUTODETECT"));
        QVERIFY(w.errors.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // StartupPortCheck with a stored port leaves the bridge library loaded; a quiet
    // DetectInterface afterwards unloads it.
    void startupWithStoredPortKeepsTheLibraryLoaded()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUsbDevice(interfaceOn("ttyUSB0"));
        Window w;
        w.discovery->setCurrentPort(33);
        w.discovery->RefillPortList();
        w.discovery->StartupPortCheck();
        QVERIFY(BridgeAccess::BridgeLibraryLoaded());
        w.discovery->DetectInterface(true);
        QVERIFY(!BridgeAccess::BridgeLibraryLoaded());
    }

    void hotPlugShowsTheNoteOnceAndRemovalIsQuiet()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        Window w;
        w.discovery->setAutoDetect(true);
        w.discovery->RefillPortList();
        w.discovery->StartupPortCheck();
        // Leaving start-up mode is what makes a later arrival eligible for the hot-plug note.
        w.discovery->setStartingUp(false);
        QCOMPARE(w.status, kNotDetected);
        QCOMPARE(w.discovery->lastPortText(), QStringLiteral("COM1"));

        tree.addUsbDevice(interfaceOn("ttyUSB1"));
        // ttyUSB1 appears as COM34, and the first arrival after start-up shows the note once.
        QVERIFY(w.discovery->WMDeviceChange(DeviceChangeNotifier::kDeviceArrival));
        QCOMPARE(w.discovery->currentPort(), 34);
        QCOMPARE(w.status, kDetected + " (34)");
        QCOMPARE(w.dialogs.size(), 1);
        QCOMPARE(w.dialogs[0].title, QStringLiteral("Hardware detection"));
        QCOMPARE(w.dialogs[0].instruction, kDetected);
        QVERIFY(w.dialogs[0].content.startsWith(QStringLiteral("NOTE: you can avoid")));

        // Another device arrives (a memory stick): the interface is still on the last port, no note.
        QVERIFY(w.discovery->WMDeviceChange(DeviceChangeNotifier::kDeviceArrival));
        QCOMPARE(w.dialogs.size(), 1);
        QCOMPARE(w.comComboBox.currentText(), QStringLiteral("COM34"));

        // Removal refreshes without a note; the status falls back to not detected and the menu
        // keeps only the UART.
        tree.removeUsbDevice("1-2", "ttyUSB1");
        QVERIFY(w.discovery->WMDeviceChange(DeviceChangeNotifier::kDeviceRemoveComplete));
        QCOMPARE(w.dialogs.size(), 1);
        QCOMPARE(w.status, kNotDetected);
        // The refill selected the transfer's port name; the lost interface's number stays current.
        QCOMPARE(w.comComboBox.currentText(), QStringLiteral("COM1"));
        QCOMPARE(w.discovery->currentPort(), 34);
        QCOMPARE(w.menuCaptions(), QStringList({"AUTODETECT", "COM1"}));
    }

    // During start-up an arrival shows no note; after it, the second arrival finds the interface
    // on the port already current, 33, so again no note.
    void arrivalDuringStartUpOrOnTheSamePortShowsNoNote()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUsbDevice(interfaceOn("ttyUSB0"));
        Window w;
        w.discovery->RefillPortList();
        QVERIFY(w.discovery->WMDeviceChange(DeviceChangeNotifier::kDeviceArrival));
        QVERIFY(w.dialogs.isEmpty());
        w.discovery->setStartingUp(false);
        QVERIFY(w.discovery->WMDeviceChange(DeviceChangeNotifier::kDeviceArrival));
        QVERIFY(w.dialogs.isEmpty());
        QCOMPARE(w.discovery->currentPort(), 33);
    }

    // A note appears only when detection is loud and start-up is over.
    void quietDetectionShowsNoNote_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("startingUp");
        QTest::addColumn<int>("notes");
        QTest::newRow("loud") << false << false << 1;
        QTest::newRow("quiet") << true << false << 0;
        QTest::newRow("loud while starting up") << false << true << 0;
    }

    void quietDetectionShowsNoNote()
    {
        QFETCH(bool, quiet);
        QFETCH(bool, startingUp);
        QFETCH(int, notes);
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        tree.addUsbDevice(interfaceOn("ttyUSB0"));
        Window w;
        w.discovery->RefillPortList();
        w.discovery->setStartingUp(startingUp);
        w.discovery->DetectInterface(quiet);
        QCOMPARE(w.dialogs.size(), notes);
        QCOMPARE(w.discovery->currentPort(), 33);
        QCOMPARE(w.discovery->lastPortText(), QStringLiteral("COM33"));
    }

    // Codes other than arrival and remove-complete are answered true but leave the list, status,
    // port and menu untouched, even with a new interface in the tree.
    void otherEventCodesChangeNothing()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        Window w;
        w.discovery->RefillPortList();
        tree.addUsbDevice(interfaceOn("ttyUSB0"));
        for (const int code : {0x0007, 0x8001, 0x8003, 0x8006, 0}) {
            QVERIFY(w.discovery->WMDeviceChange(code));
            QCOMPARE(w.comComboBox.count(), 1);
            QCOMPARE(w.status, QStringLiteral("(untouched)"));
            QCOMPARE(w.discovery->currentPort(), -1);
            QVERIFY(w.mnuComport.actions().isEmpty());
        }
    }

    // The transfer port name is matched ignoring case, so com2 selects COM2; a name missing from
    // the list leaves no entry selected, index -1 and empty text.
    void refillSelectsTheTransferPortIgnoringCase()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        tree.addUart(1, 4);
        Window w;
        w.comPort1Name = QStringLiteral("com2");
        w.discovery->RefillPortList();
        QCOMPARE(w.comComboBox.currentText(), QStringLiteral("COM2"));
        w.comPort1Name = QStringLiteral("COM7");
        w.discovery->RefillPortList();
        QCOMPARE(w.comComboBox.currentIndex(), -1);
        QCOMPARE(w.comComboBox.currentText(), QString());
    }

    // Ports keep list order, which is text order: COM10, from ttyS9, comes between COM1 and COM2.
    void menuStartsWithBoldAutodetectThenPortsInListOrder()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        tree.addUart(9, 4);
        tree.addUart(1, 4);
        Window w;
        w.discovery->RefillPortList();
        w.discovery->BuildComPortMenu();
        QCOMPARE(w.menuCaptions(), QStringList({"AUTODETECT", "COM1", "COM10", "COM2"}));
        const QList<QAction*> entries = w.mnuComport.actions();
        QCOMPARE(w.mnuComport.defaultAction(), entries[0]);
        QVERIFY(entries[0]->font().bold());
        QVERIFY(!entries[1]->font().bold());
        // The autodetect entry carries 255 as data, the first port entry 0; object names number
        // the entries from mnu0 by position.
        QCOMPARE(entries[0]->data().toInt(), 255);
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(entries[i]->objectName(), QStringLiteral("mnu%1").arg(i));
        QCOMPARE(entries[1]->data().toInt(), 0);
        QVERIFY(entries[2]->toolTip().endsWith(QStringLiteral("/ttyS9")));
    }

    // Choosing COM2 by hand turns autodetect off and takes that port although the interface is on
    // COM33; choosing autodetect again finds 33 without any dialog or error.
    void choosingAPortByHandThenAutodetect()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        tree.addUart(1, 4);
        tree.addUsbDevice(interfaceOn("ttyUSB0"));
        Window w;
        w.discovery->setAutoDetect(true);
        w.discovery->RefillPortList();
        w.discovery->StartupPortCheck();
        w.discovery->setStartingUp(false);
        QCOMPARE(w.discovery->currentPort(), 33);

        w.entry(QStringLiteral("COM2"))->trigger();
        QVERIFY(!w.discovery->autoDetect());
        QCOMPARE(w.discovery->currentPort(), 2);
        QCOMPARE(w.status, kDetected + " (2)");
        QCOMPARE(w.comComboBox.currentText(), QStringLiteral("COM2"));
        // Sets the check marks, which follow the manual choice.
        w.discovery->mnuComportClick();
        QCOMPARE(w.checkedCaptions(), QStringList({"COM2"}));

        w.entry(QStringLiteral("AUTODETECT"))->trigger();
        QVERIFY(w.discovery->autoDetect());
        QCOMPARE(w.discovery->currentPort(), 33);
        QCOMPARE(w.status, kDetected + " (33)");
        QVERIFY(w.dialogs.isEmpty());
        QVERIFY(w.errors.isEmpty());
        // Opening the menu sets the marks.
        QMetaObject::invokeMethod(&w.mnuComport, "aboutToShow");
        QCOMPARE(w.checkedCaptions(), QStringList({"AUTODETECT"}));
        QCOMPARE(w.menuCaptions(), QStringList({"AUTODETECT", "COM1", "COM2", "COM33"}));
    }

    // Without any port there is no number to convert: the report says that no interface was found.
    void autodetectWithoutAnyPortSaysNoInterface()
    {
        // An empty tree: no UART and no USB device.
        SysfsTree tree;
        tree.activate();
        Window w;
        w.discovery->setCurrentPort(4);
        w.discovery->RefillPortList();
        w.discovery->BuildComPortMenu();
        w.entry(QStringLiteral("AUTODETECT"))->trigger();
        // The failure goes to reportError rather than the status, and the stored port 4 is kept.
        QCOMPARE(w.errors, QStringList{kNotDetected});
        QVERIFY(w.discovery->autoDetect());
        QCOMPARE(w.discovery->currentPort(), 4);
    }

    // Past the 32 ports of a kind a node has no COM name: the status says where the interface is and why it
    // cannot be used, instead of "not detected"; the ACM form likewise.
    void anInterfaceOnANodeWithoutComNameSaysWhere_data()
    {
        QTest::addColumn<QString>("node");
        QTest::newRow("usb-serial") << "ttyUSB40";
        QTest::newRow("ACM") << "ttyACM32";
    }

    void anInterfaceOnANodeWithoutComNameSaysWhere()
    {
        QFETCH(QString, node);
        SysfsTree tree;
        // Here the device is added before activate, and detection alone, with no refill, fills the
        // status.
        tree.addUsbDevice(interfaceOn(node.toStdString()));
        tree.activate();
        Window w;
        w.discovery->DetectInterface(true);
        QCOMPARE(w.status,
                 QStringLiteral("The Tavimoro interface is on %1, which has no COM name: only the first "
                                "32 ports of each kind (ttyUSB0 to ttyUSB31, ttyACM0 to ttyACM31) get "
                                "one. Unplug other USB serial adapters and plug the interface in again.")
                     .arg(node));
    }

    // A library path that cannot load leaves status, port and last port text as they were; only
    // the menu is rebuilt, listing COM33 because the tty node exists.
    void absentLibraryChangesNothingButTheMenu()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        tree.addUsbDevice(interfaceOn("ttyUSB0"));
        BridgeAccess::SetBridgeLibraryName("/nonexistent/libnothing.so");
        Window w;
        w.discovery->setCurrentPort(7);
        w.discovery->RefillPortList();
        w.discovery->DetectInterface(false);
        QCOMPARE(w.status, QStringLiteral("(untouched)"));
        QCOMPARE(w.discovery->currentPort(), 7);
        QCOMPARE(w.discovery->lastPortText(), QString());
        QCOMPARE(w.menuCaptions(), QStringList({"AUTODETECT", "COM1", "COM33"}));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // DetectInterface lets the library error escape, but only after unloading the library,
    // restoring the cursor and rebuilding the menu; onDeviceChange catches it and hands its
    // message to reportError.
    void bridgeErrorPropagatesAfterTheCleanUp()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        useBridgeLibraryWithoutSerialEntry(tree);
        Window w;
        w.discovery->RefillPortList();
        QVERIFY_THROWS_EXCEPTION(TavimoroError, w.discovery->DetectInterface(false));
        QVERIFY(!BridgeAccess::BridgeLibraryLoaded());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(w.menuCaptions(), QStringList({"AUTODETECT", "COM1"}));

        // Through the notification handler the error reaches the window's report.
        w.discovery->onDeviceChange(DeviceChangeNotifier::kDeviceArrival);
        QCOMPARE(w.errors, QStringList({"Function CP210x_GetDeviceSerialNumber not found!"}));
        qunsetenv("TAVIMORO_FIXTURE_BRIDGES");
    }

    // Notifications that arrive while an error report is open do not report or refresh themselves;
    // they leave one refresh that runs after the report returns.
    void notificationsDuringAnErrorReportAreFoldedIntoOneRefresh()
    {
        SysfsTree tree;
        tree.activate();
        tree.addUart(0, 4);
        useBridgeLibraryWithoutSerialEntry(tree);
        Window w;
        int depth = 0;
        int deepest = 0;
        w.whileReporting = [&] {
            // depth counts nested reports; deepest staying 1 proves no report starts inside
            // another.
            deepest = std::max(deepest, ++depth);
            // A device bouncing while the first report is open: another port appears meanwhile.
            if (w.errors.size() == 1) {
                // Only during the first report, so the report of the folded refresh does not start
                // another burst; the new port shows whether that refresh ran after it.
                tree.addUart(1, 4);
                // 100 calls that alternate removal and arrival.
                for (int i = 0; i < 100; ++i)
                    w.discovery->onDeviceChange(i % 2 ? DeviceChangeNotifier::kDeviceArrival
                                                      : DeviceChangeNotifier::kDeviceRemoveComplete);
            }
            --depth;
        };

        w.discovery->onDeviceChange(DeviceChangeNotifier::kDeviceArrival);
        // One report for the notification and one for the refresh that answers the whole burst.
        QCOMPARE(w.errors.size(), 2);
        QCOMPARE(deepest, 1);
        // COM2, added during the first report, is listed, so the single refresh ran after the
        // burst.
        QCOMPARE(w.comComboBox.count(), 2);
        QCOMPARE(w.menuCaptions(), QStringList({"AUTODETECT", "COM1", "COM2"}));
        QVERIFY(!QGuiApplication::overrideCursor());

        // Once back, the next notification is handled at once again.
        tree.addUart(2, 4);
        // The next notification reports and refreshes at once: one more error and the third port.
        w.discovery->onDeviceChange(DeviceChangeNotifier::kDeviceRemoveComplete);
        QCOMPARE(w.errors.size(), 3);
        QCOMPARE(w.comComboBox.count(), 3);
        qunsetenv("TAVIMORO_FIXTURE_BRIDGES");
    }

    // 32 devices on ttyUSB0 to ttyUSB31 with distinct names and serials; only the last gets 0001,
    // and the expected port 64 is its number, 33 + 31.
    void detectionWithThirtyTwoBridgesAndPorts()
    {
        SysfsTree tree;
        tree.activate();
        for (int i = 0; i < 32; ++i) {
            SysfsTree::UsbDevice device = interfaceOn("ttyUSB" + std::to_string(i));
            device.name = "1-" + std::to_string(i + 1);
            device.serial = i == 31 ? std::string("0001") : "S" + std::to_string(i);
            tree.addUsbDevice(device);
        }
        Window w;
        w.discovery->RefillPortList();
        QCOMPARE(w.comComboBox.count(), 32);
        // Runs detection 10 times and keeps the best timing; the CPU budget is enforced only where
        // kDetectionBudgetApplies is set.
        const DetectionTiming best = bestDetectionTiming(10, [&w] { w.discovery->DetectInterface(true); });
        QCOMPARE(w.discovery->currentPort(), 64);
        qInfo("detection with 32 bridges and ports: %.2f ms CPU, %.2f ms wall", best.cpuMs, best.wallMs);
        if (kDetectionBudgetApplies) {
            QVERIFY(best.cpuMs < kDetectionBudgetMs);
        }
    }
};

// Expands to a main that creates the application object and runs each private slot as a test, init
// before every one.
QTEST_MAIN(PortDiscoveryTest)
#include "PortDiscoveryTest.moc"
