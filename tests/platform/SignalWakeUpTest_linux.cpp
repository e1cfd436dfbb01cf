// Signals reach the event loop through one pipe: what arrived before the loop looked is one call, and the
// interrupted code finds errno as it left it.
#include "platform/SignalWakeUp_linux.h"

#include <QTest>

#include <cerrno>
#include <csignal>

class SignalWakeUpTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SignalWakeUp::uninstall({SIGUSR1}); }
    void signalsSinceTheLastLookAreOneCall();
    void aFailedWakeUpKeepsErrno();
};

void SignalWakeUpTest::signalsSinceTheLastLookAreOneCall()
{
    QVERIFY(SignalWakeUp::install({SIGUSR1}, SA_RESTART));
    int calls = 0;
    const auto watch = SignalWakeUp::watch([&calls] { ++calls; });
    for (int i = 0; i < 3; ++i)
        std::raise(SIGUSR1);
    QTRY_COMPARE(calls, 1);
    QTest::qWait(100);
    QCOMPARE(calls, 1);
    std::raise(SIGUSR1);
    QTRY_COMPARE(calls, 2);
}

// The handler's write may fail (a full pipe, none at all); the interrupted code still finds its errno.
void SignalWakeUpTest::aFailedWakeUpKeepsErrno()
{
    errno = ENOENT;
    SignalWakeUp::wake();
    QCOMPARE(errno, ENOENT);
}

QTEST_GUILESS_MAIN(SignalWakeUpTest)
#include "SignalWakeUpTest_linux.moc"
