#include "cli/DeviceLog.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"

#include <QJsonDocument>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using CliTexts::tr;

DeviceLog::DeviceLog(const QString& file, const QByteArray& name) : m_file(file)
{
    if (file.isEmpty())
        return;
    m_fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (m_fd < 0)
        throw CliError(
            kBadInput,
            tr("strCliLogCannotOpen").arg(file, QString::fromLocal8Bit(std::strerror(errno))).toStdString());
}

DeviceLog::~DeviceLog()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DeviceLog::append(const QJsonObject& record)
{
    if (m_fd < 0)
        return;
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    ssize_t written = -1;
    do {
        written = ::write(m_fd, line.constData(), static_cast<std::size_t>(line.size()));
    } while (written < 0 && errno == EINTR);
    if (written >= 0 && written != line.size())
        fail(tr("strCliIncompleteRecord"));
    if (written < 0 || ::fsync(m_fd) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
}

void DeviceLog::fail(const QString& reason) const
{
    throw CliError(kPortProblem, tr("strCliLogCannotWrite").arg(m_file, reason).toStdString());
}
