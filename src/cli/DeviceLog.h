#pragma once

#include "cli/AppendFile.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <memory>

// The dealer's record of every device: one JSON object a line, appended through AppendFile, so two runs
// appending to one file never mix or overwrite their lines, and each is on the disk before the next device
// is sent to.
class DeviceLog
{
public:
    // No file: records go nowhere. Raises CliError with kBadInput when the file cannot be opened.
    // file names the file in messages, name is the system's bytes of it.
    DeviceLog(const QString& file, const QByteArray& name);
    ~DeviceLog();
    DeviceLog(const DeviceLog&) = delete;
    DeviceLog& operator=(const DeviceLog&) = delete;

    // Raises CliError with kPortProblem when the record could not be written completely.
    void append(const QJsonObject& record);

private:
    [[noreturn]] void fail(const QString& reason) const;

    QString m_file;
    std::unique_ptr<AppendFile> m_log;
};
