/*
 * Appends a monitor line to the text box and logs it unquoted.
 */
#include "ui/MonitorLog.h"

#include "device/LoggingCategories.h"

#include <QPlainTextEdit>

void MonitorLog::showLine(QPlainTextEdit& monitor, const QString& line)
{
    monitor.appendPlainText(line);
    qCInfo(lcMonitor).noquote() << line;
}
