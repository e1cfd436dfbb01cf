/*
 * Acts as a device at the master end of a pseudo-terminal, with a link in a temporary directory
 * pointing at the slave. Bytes read from the master are cut into 30-byte frames, and each frame is
 * recorded and answered according to the current reply mode. Replies are written back through the
 * master. When nobody has the slave open, reads report a hang-up, and reading pauses briefly
 * instead of spinning on the notifier.
 */
#include "PtyDevice.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace
{

constexpr int kFrameSize = 30;
constexpr int kHangUpPauseMs = 10;

} // namespace

PtyDevice::PtyDevice(const QString& node, QObject* parent) : QObject(parent), m_node(node)
{
    termios raw{};
    cfmakeraw(&raw);
    char name[128] = {};
    int slave = -1;
    if (::openpty(&m_master, &slave, name, &raw, nullptr) != 0) {
        m_master = -1;
        return;
    }
    ::close(slave);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // The link's name is the node under m_dir, so a program told the directory as its device root
    // finds the slave there.
    QFile::link(QString::fromLocal8Bit(name), path());
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyDevice::onReadable);
}

PtyDevice::~PtyDevice()
{
    hangUp();
}

QString PtyDevice::path() const
{
    return m_dir.filePath(m_node);
}

void PtyDevice::sendRaw(const QByteArray& bytes)
{
    if (m_master >= 0)
        (void)!::write(m_master, bytes.constData(), size_t(bytes.size()));
}

void PtyDevice::hangUp()
{
    // The notifier goes before the descriptor is closed, and the pause timer checks m_notifier for
    // null, so no notifier ever watches a closed descriptor.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

void PtyDevice::onReadable()
{
    char buffer[256];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    // A read of 0 or EIO means no process has the slave open. Other errors, such as EAGAIN, are
    // ignored until the next notification.
    if (n == 0 || (n < 0 && errno == EIO)) {
        pauseReading();
        return;
    }
    if (n < 0)
        return;
    m_pending.append(buffer, n);
    // For example, 70 pending bytes give two frames and two answers, and 10 bytes stay in
    // m_pending.
    while (m_pending.size() >= kFrameSize) {
        m_frames.append(m_pending.left(kFrameSize));
        m_pending.remove(0, kFrameSize);
        answer();
    }
}

void PtyDevice::pauseReading()
{
    m_notifier->setEnabled(false);
    QTimer::singleShot(kHangUpPauseMs, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
    });
}

void PtyDevice::answer()
{
    const QByteArray ack(1, char(0x8C));
    switch (m_reply) {
    case Reply::Ack:
        sendRaw(ack);
        break;
    case Reply::Silent:
        break;
    case Reply::Wrong:
        // Two bytes: a zero byte and then the same byte the Ack reply sends.
        sendRaw(QByteArray("\x00\x8C", 2));
        break;
    case Reply::Twice:
        sendRaw(ack);
        // Far enough apart to arrive as two notifications.
        QTimer::singleShot(50, this, [this, ack] { sendRaw(ack); });
        break;
    case Reply::After700ms:
        QTimer::singleShot(700, this, [this, ack] { sendRaw(ack); });
        break;
    case Reply::After1500ms:
        QTimer::singleShot(1500, this, [this, ack] { sendRaw(ack); });
        break;
    }
}
