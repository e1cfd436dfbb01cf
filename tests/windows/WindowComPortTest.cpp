// The real window sends through Wine COM ports that ComPortEndToEnd.sh has mapped onto the device simulator:
// TAVIMORO_ACK_PORT answers, TAVIMORO_SILENT_PORT does not. The settings come from the file named in
// TAVIMORO_SETTINGS_FILE, loaded through File > Load settings, so the script can send the same with the Linux
// tool and compare the frames the simulator logs.
#include "../ui/WindowFixture.h"

#include "i18n/MessageTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace
{

QString fromEnvironment(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        qFatal("%s is not set: run this through ComPortEndToEnd.sh", name);
    return value;
}

} // namespace

class WindowComPortTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void transferThroughTheComPortIsAcknowledged();

private:
    std::unique_ptr<WindowFixture> m_f;
    void transfer();
    QStringList monitorLines() const;
};

void WindowComPortTest::init()
{
    m_f = std::make_unique<WindowFixture>();
}

void WindowComPortTest::cleanup()
{
    m_f.reset();
}

void WindowComPortTest::transfer()
{
    auto* send = m_f->find<QPushButton>("btnSend");
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), 10000);
}

QStringList WindowComPortTest::monitorLines() const
{
    return m_f->find<QPlainTextEdit>("moMonitor")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The answering port first, fixed by hand as a user does; then the silent one, chosen in the COMPort menu.
void WindowComPortTest::transferThroughTheComPortIsAcknowledged()
{
    const QString ackPort = fromEnvironment("TAVIMORO_ACK_PORT");
    const QString silentPort = fromEnvironment("TAVIMORO_SILENT_PORT");
    m_f->writeConfig("[MISC]\r\nCPort=" + ackPort.mid(3).toLatin1() + "\r\n");
    m_f->open();
    auto* ports = m_f->find<QComboBox>("ComComboBox");
    QVERIFY2(ports->findText(silentPort) >= 0, qPrintable(silentPort + " is not listed"));
    QCOMPARE(ports->currentText(), ackPort);

    m_f->answers.push_back(WindowFixture::chooseFile(fromEnvironment("TAVIMORO_SETTINGS_FILE")));
    m_f->find<QAction>("mnuLoad")->trigger();
    QVERIFY(m_f->messages.isEmpty());
    // The Linux tool sends the PC clock; so does the window once "PC time" is ticked (the file has it off).
    auto* pcTime = m_f->find<QCheckBox>("chkPCTime");
    QVERIFY(!pcTime->isChecked());
    QTest::mouseClick(pcTime, Qt::LeftButton, {}, QPoint(6, pcTime->height() / 2));
    QVERIFY(pcTime->isChecked());

    const QString sending = QString::fromStdString(MessageTexts::text(MessageTexts::strStrSendingDatas));
    transfer();
    QCOMPARE(monitorLines(), (QStringList{sending, QStringLiteral("ACK_OK")}));
    QCOMPARE(m_f->find<QLabel>("lbDevLink")->text(), QStringLiteral("    OK"));
    QVERIFY2(m_f->messages.isEmpty(), qPrintable(m_f->messages.join(QLatin1Char('\n'))));

    QAction* silentEntry = nullptr;
    for (QAction* entry : m_f->find<QMenu>("mnuComport")->actions()) {
        if (entry->text() == silentPort)
            silentEntry = entry;
    }
    QVERIFY2(silentEntry, qPrintable(silentPort + " is not in the COMPort menu"));
    silentEntry->trigger();
    QCOMPARE(ports->currentText(), silentPort);
    transfer();
    QCOMPARE(monitorLines().mid(2, 2), (QStringList{sending, QStringLiteral("ACK_ERROR")}));
    QCOMPARE(m_f->find<QLabel>("lbDevLink")->text(), QStringLiteral("   Error"));
    QVERIFY2(m_f->messages.isEmpty(), qPrintable(m_f->messages.join(QLatin1Char('\n'))));
}

QTEST_MAIN(WindowComPortTest)
#include "WindowComPortTest.moc"
