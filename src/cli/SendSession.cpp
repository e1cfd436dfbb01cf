/*
 * Runs each send synchronously by spinning a local event loop until the session's Transfer goes
 * idle or Ctrl-C closes the port. The Transfer calls back to build the settings data, which stamps
 * the PC clock into the shared record and encodes it, and then asks for the frame bytes. Monitor
 * lines are forwarded to the output, and an ACK_OK line marks the send as acknowledged. A failed
 * signal stores the message that send() turns into PortProblem.
 */
#include "cli/SendSession.h"

#include "cli/Interrupt.h"
#include "device/Transfer.h"
#include "i18n/MessageTexts.h"

#include <QDateTime>
#include <QEventLoop>

SendSession::SendSession(DeviceSettings& settings, Output output, QObject* parent)
    : QObject(parent), m_settings(settings), m_output(std::move(output)),
      m_transfer(new Transfer([this] { buildSettingsData(); },
                              [this] { return Transfer::frameBytes(m_encoder.AssembleTransferFrame()); },
                              this))
{
    connect(m_transfer, &Transfer::monitorLine, this, [this](const QString& line) {
        if (line == QLatin1String("ACK_OK"))
            m_acknowledged = true;
        m_output(line);
    });
    connect(m_transfer, &Transfer::failed, this, [this](const QString& message) { m_failure = message; });
}

SendSession::Outcome SendSession::send(const QString& portName)
{
    // Per-send state is reset, so a previous device's acknowledgement or failure does not carry
    // over into this one.
    m_failure.clear();
    m_acknowledged = false;
    m_built = false;
    // After an earlier Ctrl-C, every later send returns at once without touching the port.
    if (Interrupt::requested())
        return Outcome::Interrupted;
    QEventLoop loop;
    // On Ctrl-C the port is closed before the loop quits, so the transfer stops and the port is
    // released.
    const auto interrupt = Interrupt::watch([this, &loop] {
        m_transfer->CloseComPort();
        loop.quit();
    });
    const auto idle = connect(m_transfer, &Transfer::busyChanged, &loop, [&loop](bool busy) {
        if (!busy)
            loop.quit();
    });
    m_transfer->send(portName, QString::fromStdString(MessageTexts::text(MessageTexts::strStrSendingDatas)));
    // If the transfer is already idle once send() returns, no busyChanged is left to come and
    // exec() would never return, so the loop is skipped.
    if (m_transfer->isBusy())
        loop.exec();
    // The idle connection is dropped because the loop goes out of scope; the interrupt watcher
    // ends with its unique_ptr.
    disconnect(idle);
    if (Interrupt::requested())
        return Outcome::Interrupted;
    // An interrupt is checked before a failure, so closing the port on Ctrl-C never reads as a
    // port problem.
    if (!m_failure.isEmpty())
        return Outcome::PortProblem;
    return m_acknowledged ? Outcome::Acknowledged : Outcome::NotAcknowledged;
}

void SendSession::setClockFromPc(DeviceSettings& settings)
{
    const QDateTime now = QDateTime::currentDateTime();
    settings.ClockTime = {now.time().hour(), now.time().minute(), now.time().second()};
    settings.ClockDate = {now.date().year(), now.date().month(), now.date().day()};
}

void SendSession::buildSettingsData()
{
    // The clock follows the PC clock at the moment of sending.
    setClockFromPc(m_settings);
    m_sent = m_encoder.BuildSettingsData(m_settings).values;
    m_built = true;
}
