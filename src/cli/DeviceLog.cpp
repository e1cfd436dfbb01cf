/*
 * Writes one compact JSON line per device through an AppendFile, or nothing when no file was
 * named. A failed write ends the run with CliError kPortProblem naming the file.
 */
#include "cli/DeviceLog.h"

#include "cli/CliError.h"
#include "cli/CliTexts.h"

#include <QJsonDocument>

using CliTexts::tr;

DeviceLog::DeviceLog(const QString& file, const QByteArray& name) : m_file(file)
{
    if (file.isEmpty())
        return;
    // A file that cannot be opened is a usage problem (exit 2), raised before any record is
    // written.
    m_log = std::make_unique<AppendFile>(name.toStdString());
    if (!m_log->isOpen())
        throw CliError(
            kBadInput,
            tr("strCliLogCannotOpen").arg(file, QString::fromStdString(m_log->error())).toStdString());
}

DeviceLog::~DeviceLog() = default;

void DeviceLog::append(const QJsonObject& record)
{
    if (!m_log)
        return;
    // Compact JSON holds no line breaks, so the added newline ends exactly one record.
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    switch (m_log->append(std::string_view(line.constData(), static_cast<std::size_t>(line.size())))) {
    case AppendFile::Outcome::Written:
        return;
    case AppendFile::Outcome::Incomplete:
        fail(tr("strCliIncompleteRecord"));
    case AppendFile::Outcome::Failed:
        fail(QString::fromStdString(m_log->error()));
    }
}

void DeviceLog::fail(const QString& reason) const
{
    throw CliError(kPortProblem, tr("strCliLogCannotWrite").arg(m_file, reason).toStdString());
}
