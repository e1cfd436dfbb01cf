#include "WestonSession.h"
#include "WindowFixture.h"

#include "../detect/SysfsTree.h"
#include "../serial/PtyDevice.h"
#include "i18n/MessageTexts.h"
#include "ui/SpinField.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

namespace
{

QStringList placementLines(const QString& config)
{
    QStringList lines;
    bool inside = false;
    for (const QString& raw : config.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1String("[FOrdakSetup]");
        else if (inside && !line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

// The real window on Qt's wayland platform, under a headless weston of its own.
class WaylandSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void windowEditorAndTransferWorkAndTheStoredPositionStays();
};

void WaylandSessionTest::windowEditorAndTransferWorkAndTheStoredPositionStays()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    WindowFixture f;
    // COM1 fixed by hand; placed at 300,200 by an earlier session under X11.
    f.writeConfig("[MISC]\r\nCPort=1\r\nLanguage=English\r\n"
                  "[FOrdakSetup]\r\nLeft=300\r\nTop=200\r\nRight=928\r\nBottom=703\r\nMaximized=0\r\n");
    // A serial UART ttyS0, listed as COM1.
    SysfsTree tree;
    tree.addUart(0, 4);
    tree.activate();
    PtyDevice device(QStringLiteral("ttyS0"));
    QVERIFY(device.isReady());
    qputenv("TAVIMORO_DEV_ROOT", device.devRoot().toLocal8Bit());

    TFOrdakSetup& w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(f.find<QComboBox>("ComComboBox")->currentText(), QStringLiteral("COM1"));

    auto* odo = f.find<SpinField>("edOdo1");
    odo->setFocus();
    odo->selectAll();
    QTest::keyClicks(odo, QStringLiteral("12345"));
    QCOMPARE(odo->number(), 12345);

    f.find<QPushButton>("btnSend")->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.find("btnSend")->isEnabled(), 5000);
    QCOMPARE(f.find<QPlainTextEdit>("moMonitor")->toPlainText().split(QLatin1Char('\n')).constLast(),
             QStringLiteral("ACK_OK"));
    QCOMPARE(device.frames().size(), 1);
    QCOMPARE(device.frames().constFirst().mid(1, 3), QByteArray("\x39\x30\x00", 3));

    const int width = w.width();
    const int height = w.height();
    QVERIFY(w.close());
    f.destroyWindow();
    QVERIFY(f.messages.isEmpty());
    // Wayland does not tell the window's position: the stored one stays, the size is kept beside it.
    QCOMPARE(placementLines(f.readConfig()),
             (QStringList{QStringLiteral("Left=300"), QStringLiteral("Top=200"),
                          QStringLiteral("Right=%1").arg(300 + width),
                          QStringLiteral("Bottom=%1").arg(200 + height), QStringLiteral("Maximized=0")}));
}

int main(int argc, char** argv)
{
    WestonSession weston;
    if (!weston.isRunning()) {
        // CI installs weston (scripts/deps.sh test); elsewhere the test steps aside.
        std::fprintf(stderr, "SKIP: weston could not start: %s\n", qPrintable(weston.failure()));
        return 77;
    }
    qputenv("XDG_RUNTIME_DIR", weston.runtimeDir());
    qputenv("WAYLAND_DISPLAY", weston.display());
    qputenv("QT_QPA_PLATFORM", "wayland");
    // The headless compositor has no seat, and Qt's Wayland text input reaches for the seat's device on
    // every simulated key; a desktop session always has one. No input method is needed for digits.
    qputenv("QT_IM_MODULE", "none");
    qunsetenv("DISPLAY");
    QApplication app(argc, argv);
    WaylandSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandSessionTest.moc"
