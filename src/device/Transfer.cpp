/*
 * Runs one settings send as a chain of Qt callbacks guarded by m_phase. send starts it: build,
 * open the port, write the frame. onWriteCompleted waits a short pause and then opens the reply
 * window timer. ComPort1RxChar records the acknowledgement, and tmReceiveTimer reports OK or
 * Error, closes the port and goes idle. Each callback checks the phase, so a signal that arrives
 * late is ignored. A TavimoroError leads to the failed signal with the transfer idle again.
 */
#include "device/Transfer.h"

#include "base/Error.h"
#include "device/LoggingCategories.h"
#include "device/SerialPort.h"
#include "device/SettingsBlock.h"

#include <array>
#include <exception>

namespace
{

// Each read is capped at this size. Only the first byte of the chunk is examined.
constexpr int kReadBufferSize = 1025;

} // namespace

Transfer::Transfer(SettingsBuilder build, FrameAssembler assemble, QObject* parent)
    : Transfer(new SerialPort, std::move(build), std::move(assemble), parent)
{
}

Transfer::Transfer(SerialPort* port, SettingsBuilder build, FrameAssembler assemble, QObject* parent)
    : QObject(parent), m_port(port), m_build(std::move(build)), m_assemble(std::move(assemble))
{
    // As a child of the transfer, the port is deleted by Qt together with it.
    m_port->setParent(this);
    m_tmReceive.setInterval(kReplyWindowMs);
    // A coarse timer may end the reply window up to 40 ms early.
    m_tmReceive.setTimerType(Qt::PreciseTimer);
    connect(&m_tmReceive, &QTimer::timeout, this, &Transfer::tmReceiveTimer);
    connect(m_port, &SerialPort::OnRxChar, this, &Transfer::ComPort1RxChar);
    connect(m_port, &SerialPort::writeCompleted, this, &Transfer::onWriteCompleted);
    connect(m_port, &SerialPort::writeFailed, this, &Transfer::onWriteFailed);
}

Transfer::~Transfer()
{
    // Stopping the timer and closing the port here happens before Qt deletes the child port, and
    // no reply-window timeout can fire during teardown.
    m_tmReceive.stop();
    m_port->close();
}

QByteArray Transfer::frameBytes(const TransferFrame& frame)
{
    // QByteArray copies the frame's bytes, so the result does not depend on the frame staying
    // alive.
    return QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
}

void Transfer::send(const QString& portName, const QString& sendingText)
{
    // isBusy holds in every phase but Idle, so a second Send during any step is dropped.
    if (isBusy())
        return;
    // Reset so that an acknowledgement from an earlier transfer cannot count for this one.
    m_acknowledged = false;
    // Leaving Idle makes setPhase emit busyChanged(true) before any work starts.
    setPhase(Phase::Preparing);
    try {
        start(portName, sendingText);
    } catch (const TavimoroError& error) {
        // failToIdle closes the port, resets the progress to 0 and goes idle before it emits
        // failed.
        failToIdle(QString::fromStdString(error.what()));
    } catch (...) {
        // The caller reports what was not foreseen; the window must not stay busy for the rest of the
        // session.
        returnToIdle();
        throw;
    }
}

void Transfer::start(const QString& portName, const QString& sendingText)
{
    // Progress moves 0, 50, 75 here; 100 follows only when the reply window opens.
    emit progressChanged(0);
    if (m_build)
        m_build();
    emit progressChanged(50);
    OpenComPort(portName);
    emit progressChanged(75);

    emit monitorLine(sendingText);
    SendSettingsFrame();
}

void Transfer::SendSettingsFrame()
{
    // Without an assembler, an empty frame is written.
    const QByteArray frame = m_assemble ? m_assemble() : QByteArray();
    emit linkStatusChanged(QStringLiteral("Sending"));
    // The phase must already be Writing before write, because onWriteCompleted and onWriteFailed
    // ignore any other phase, even if the port signals at once.
    setPhase(Phase::Writing);
    m_port->write(frame);
}

void Transfer::onWriteCompleted()
{
    if (m_phase != Phase::Writing)
        return;
    setPhase(Phase::Pausing);
    // The lambda checks the phase again, because the transfer may have gone idle during the pause.
    QTimer::singleShot(kPauseAfterWriteMs, Qt::PreciseTimer, this, [this] {
        if (m_phase != Phase::Pausing)
            return;
        setPhase(Phase::Listening);
        m_tmReceive.start();
        emit progressChanged(100);
        // Resets the bar 50 ms after it reached 100. This is not tied to the phase.
        QTimer::singleShot(kPauseAfterSendMs, Qt::PreciseTimer, this, [this] { emit progressChanged(0); });
    });
}

void Transfer::onWriteFailed(const QString& message)
{
    if (m_phase != Phase::Writing)
        return;
    failToIdle(message);
}

void Transfer::ComPort1RxChar(int count)
{
    // Zero-filled, so a read that delivers nothing leaves a zero first byte and no stale data.
    std::array<char, kReadBufferSize> buffer{};
    try {
        m_port->read(buffer.data(), std::min(count, kReadBufferSize));
    } catch (const std::exception& error) {
        // The port has stopped notifying; the reply window then ends unanswered.
        qCWarning(lcTransfer) << error.what();
        return;
    }
    // The read happens before this check, so bytes arriving while idle are still taken from the
    // port and then dropped.
    if (m_phase == Phase::Idle || static_cast<unsigned char>(buffer[0]) != kSettingsAcknowledge)
        return;
    // The monitor line appears once per transfer, but every acknowledging chunk triggers a beep.
    if (!m_acknowledged)
        emit monitorLine(QStringLiteral("ACK_OK"));
    m_acknowledged = true;
    emit beepRequested();
}

void Transfer::tmReceiveTimer()
{
    // The outcome is decided only when the reply window ends, not when the acknowledgement
    // arrives.
    if (m_acknowledged) {
        emit linkStatusChanged(QStringLiteral("    OK"));
    } else {
        emit monitorLine(QStringLiteral("ACK_ERROR"));
        emit linkStatusChanged(QStringLiteral("   Error"));
    }
    CloseComPort();
    setPhase(Phase::Idle);
    // m_tmReceive is a repeating timer; without this stop, it would fire again every window and
    // report again.
    m_tmReceive.stop();
}

void Transfer::OpenComPort(const QString& name)
{
    CloseComPort();
    // When setPortName rejects the name, the port falls back to COM1. Open errors propagate to
    // send.
    if (!m_port->setPortName(name))
        m_port->setPortName(QStringLiteral("COM1"));
    m_port->open();
}

void Transfer::CloseComPort()
{
    m_port->close();
    // Only a transfer that is writing is ended here. Preparing, during OpenComPort, and Listening,
    // in tmReceiveTimer, are left to their callers.
    if (m_phase == Phase::Writing)
        setPhase(Phase::Idle);
}

void Transfer::setPhase(Phase phase)
{
    // busyChanged fires only when moving between Idle and a busy phase. For example, Writing to
    // Pausing emits nothing.
    const bool wasBusy = isBusy();
    m_phase = phase;
    if (wasBusy != isBusy())
        emit busyChanged(isBusy());
}

void Transfer::returnToIdle()
{
    m_port->close();
    emit progressChanged(0);
    setPhase(Phase::Idle);
}

void Transfer::failToIdle(const QString& message)
{
    returnToIdle();
    emit failed(message);
}
