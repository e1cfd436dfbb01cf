// A bouncing interface against the real window: plugged and unplugged every 10 ms, 2,000 times, while the
// hot-plug note stays open or is closed now and then. The window shows one note at most, answers at once,
// keeps its memory and ends as the last plug or unplug left it.
#include "WindowFixture.h"

#include "../detect/SysfsTree.h"
#include "ProcessUsage.h"
#include "detect/PortDiscovery.h"
#include "ui/ModalDialogs.h"
#include "ui/SimpleStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kCycles = 2000;
constexpr auto kCycle = 10ms;
constexpr auto kPingInterval = 50ms;
constexpr qint64 kLatencyLimitMs = 1000;
constexpr long kGrowthLimitKb = 5 * 1024;

// The built-in German texts: German is the language of a first start.
const QString kDetected = QStringLiteral("Tavimoro Interface erkannt!");
const QString kNotDetected = QStringLiteral("Tavimoro Interface nicht gefunden");
const QString kAutoDetect = QStringLiteral("Autom. Erkennung");
const QString kTitle = QStringLiteral("Hardwareerkennung");

// The kernel gives a re-plugged bridge the next free node while the old one is still held, so the port
// alternates and every arrival is a port change that wants a note.
std::string nodeOfCycle(int cycle)
{
    return cycle % 2 ? "ttyUSB1" : "ttyUSB0";
}

SysfsTree::UsbDevice interfaceOn(const std::string& ttyNode)
{
    SysfsTree::UsbDevice device;
    device.ttyNode = ttyNode;
    return device;
}

QList<QMessageBox*> openNotes()
{
    QList<QMessageBox*> notes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->windowTitle() == kTitle)
            notes << box;
    }
    return notes;
}

} // namespace

class HotPlugStormTest : public QObject
{
    Q_OBJECT

private slots:
    void bouncingInterfaceKeepsOneNoteAndTheLastState();
};

void HotPlugStormTest::bouncingInterfaceKeepsOneNoteAndTheLastState()
{
    // sysfs lives in memory; a tree on a busy disk could not change every 10 ms.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    WindowFixture f;
    SysfsTree tree;
    tree.activate();
    qputenv("TAVIMORO_DEV_ROOT", QByteArray::fromStdString(tree.scratch()));
    tree.addUart(0, 4); // COM1 stays throughout
    TFOrdakSetup& w = f.open();
    // The notes are real modal dialogs here, as a person meets them, not answered by the fixture.
    ModalDialogs::setHook({});
    auto* combo = f.find<QComboBox>("ComComboBox");
    auto* statusBar = f.find<SimpleStatusBar>("AdvOfficeStatusBar1");
    QCOMPARE(statusBar->simpleText(), kNotDetected);

    std::atomic<bool> stormOver = false;
    std::atomic<bool> abandon = false;
    std::atomic<int> pingsSent = 0;
    int pingsAnswered = 0;
    qint64 slowestPingMs = 0;
    int mostNotes = 0;
    int notesSeen = 0;
    QStringList otherDialogs;
    QObject pingTarget;

    // What a person and the desktop see of the window, sampled on its own thread: the open notes, now and
    // then one closed with OK; once the storm is over every note is closed.
    QTimer watcher;
    int ticks = 0;
    QMessageBox* lastNote = nullptr;
    connect(&watcher, &QTimer::timeout, [&] {
        const QList<QMessageBox*> notes = openNotes();
        mostNotes = std::max(mostNotes, int(notes.size()));
        if (!notes.isEmpty() && notes.last() != lastNote) {
            ++notesSeen;
            lastNote = notes.last();
        }
        if (notes.size() > 1)
            abandon = true;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible() && box->windowTitle() != kTitle) {
                otherDialogs << box->text();
                box->reject();
            }
        }
        if (!notes.isEmpty() && (stormOver || ++ticks % 25 == 0)) {
            for (QMessageBox* note : notes)
                note->button(QMessageBox::Ok)->click();
            lastNote = nullptr;
        }
    });
    watcher.start(10);

    // The storm and, like the accessibility bus, a caller from outside that wants an answer from the
    // window's thread. Both stop early when the window has stacked notes, so that fault fails the test
    // instead of ending it with a stack overflow.
    std::thread pinger([&] {
        while (!stormOver) {
            const Clock::time_point sent = Clock::now();
            ++pingsSent;
            QMetaObject::invokeMethod(
                &pingTarget,
                [&, sent] {
                    const auto waited =
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
                    slowestPingMs = std::max(slowestPingMs, qint64(waited.count()));
                    ++pingsAnswered;
                },
                Qt::QueuedConnection);
            std::this_thread::sleep_for(kPingInterval);
        }
    });
    const long memoryBefore = processusage::growingKb();
    const long rssBefore = processusage::residentKb();
    const Clock::time_point start = Clock::now();
    int cycles = 0;
    std::thread storm([&] {
        for (; cycles < kCycles && !abandon; ++cycles) {
            const std::string node = nodeOfCycle(cycles);
            tree.addUsbDevice(interfaceOn(node));
            std::this_thread::sleep_until(start + cycles * kCycle + kCycle / 2);
            tree.removeUsbDevice("1-2", node);
            std::this_thread::sleep_until(start + (cycles + 1) * kCycle);
        }
        // The last word is a plug.
        tree.addUsbDevice(interfaceOn(nodeOfCycle(cycles)));
        stormOver = true;
    });

    const bool settled = QTest::qWaitFor([&] { return stormOver.load(); }, 120'000);
    storm.join();
    pinger.join();
    const auto stormMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    QVERIFY(settled);
    const int lastPort = nodeOfCycle(cycles) == "ttyUSB0" ? 33 : 34;
    const QString lastName = QStringLiteral("COM%1").arg(lastPort);
    QTRY_COMPARE(statusBar->simpleText(), kDetected + QStringLiteral(" (%1)").arg(lastPort));
    QTRY_COMPARE(pingsAnswered, pingsSent.load());
    QTRY_VERIFY(openNotes().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const long memoryAfter = processusage::growingKb();
    const long rssAfter = processusage::residentKb();
    watcher.stop();
    qInfo("%d cycles in %lld ms; notes at once at most %d, %d shown; slowest answer %lld ms (%d pings); "
          "measured memory %ld kB -> %ld kB (%+ld kB), VmRSS %ld kB -> %ld kB (%+ld kB)",
          cycles, qint64(stormMs), mostNotes, notesSeen, slowestPingMs, pingsAnswered, memoryBefore,
          memoryAfter, memoryAfter - memoryBefore, rssBefore, rssAfter, rssAfter - rssBefore);

    QCOMPARE(mostNotes, 1);
    QCOMPARE(cycles, kCycles);
    QVERIFY2(notesSeen > 1, "the storm never showed a note again after one was closed");
    QVERIFY2(otherDialogs.isEmpty(), qPrintable(otherDialogs.join(u'\n')));
    QVERIFY2(slowestPingMs < kLatencyLimitMs, qPrintable(QString::number(slowestPingMs)));
    QVERIFY2(memoryAfter - memoryBefore < kGrowthLimitKb,
             qPrintable(QString::number(memoryAfter - memoryBefore)));

    // The last plug won: its port is current, listed, selected and in the menu.
    QCOMPARE(int(w.ports().currentPort()), lastPort);
    QCOMPARE(combo->currentText(), lastName);
    QCOMPARE(w.ports().lastPortText(), lastName);
    const auto menuCaptions = [&] {
        QStringList captions;
        for (const QAction* entry : f.find<QMenu>("mnuComport")->actions())
            captions << entry->text();
        return captions;
    };
    QCOMPARE(menuCaptions(), QStringList({kAutoDetect, QStringLiteral("COM1"), lastName}));

    // And an unplug after it wins as well, without a note.
    tree.removeUsbDevice("1-2", nodeOfCycle(cycles));
    QTRY_COMPARE(statusBar->simpleText(), kNotDetected);
    QTRY_COMPARE(menuCaptions(), QStringList({kAutoDetect, QStringLiteral("COM1")}));
    QCOMPARE(combo->count(), 1);
    QTest::qWait(100);
    QVERIFY(openNotes().isEmpty());
}

QTEST_MAIN(HotPlugStormTest)
#include "HotPlugStormTest.moc"
