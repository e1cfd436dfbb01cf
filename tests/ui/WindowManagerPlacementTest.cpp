#include "ServerProcess.h"
#include "WindowFixture.h"
#include "XvfbSession.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

// The real window on a 1366x768 screen at 150 %, framed by a window manager (openbox) that adds the frame
// after the window's only move event.
class WindowManagerPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void titleBarStaysOnTheScreen();
};

// The window is taller than the screen with its frame: it goes to the work area's top-left corner, its title
// bar whole on the screen.
void WindowManagerPlacementTest::titleBarStaysOnTheScreen()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Framed: the title bar lies above the client area.
    QTRY_VERIFY(w.frameGeometry().top() < w.geometry().top());
    const QRect workArea = w.screen()->availableGeometry();
    QVERIFY2(w.frameGeometry().height() > workArea.height(), "the window must be taller than the work area");
    QTRY_VERIFY2(w.frameGeometry().top() >= workArea.top(),
                 qPrintable(QStringLiteral("title bar at %1, work area from %2")
                                .arg(w.frameGeometry().top())
                                .arg(workArea.top())));
    QVERIFY(w.frameGeometry().left() >= workArea.left());
    // It stays there, as the window manager leaves it.
    QTest::qWait(300);
    QCOMPARE(w.frameGeometry().top(), workArea.top());
}

int main(int argc, char** argv)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        std::fprintf(stderr, "SKIP: openbox is not installed\n");
        return 77;
    }
    XvfbSession xvfb("1366x768");
    if (!xvfb.isRunning()) {
        std::fprintf(stderr, "SKIP: Xvfb could not start: %s\n", qPrintable(xvfb.failure()));
        return 77;
    }
    qputenv("DISPLAY", xvfb.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_SCALE_FACTOR", "1.5");
    qunsetenv("WAYLAND_DISPLAY");
    // The window manager is up before the window: it tells so by running its start-up command.
    QTemporaryDir folder;
    const QString ready = folder.filePath(QStringLiteral("ready"));
    ServerProcess openbox;
    const QString failure = openbox.start({"openbox", "--startup", "touch " + QFile::encodeName(ready)},
                                          folder.filePath(QStringLiteral("openbox.log")));
    for (int waited = 0; failure.isEmpty() && !QFileInfo::exists(ready) && waited < 10000; waited += 20)
        QThread::msleep(20);
    if (!QFileInfo::exists(ready)) {
        std::fprintf(stderr, "openbox did not start: %s %s\n", qPrintable(failure),
                     qPrintable(openbox.logTail()));
        return 1;
    }
    QApplication app(argc, argv);
    WindowManagerPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowManagerPlacementTest.moc"
