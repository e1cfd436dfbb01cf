#pragma once

#include <QLoggingCategory>

// Every diagnostic category of the tool, in one place. One default for all: warnings and worse are shown,
// debug and info lines are off until QT_LOGGING_RULES turns them on (for example "tavimoro.*=true", which
// also logs every monitor line at info level in tavimoro.monitor).
Q_DECLARE_LOGGING_CATEGORY(lcDetect)
Q_DECLARE_LOGGING_CATEGORY(lcI18n)
Q_DECLARE_LOGGING_CATEGORY(lcMonitor)
Q_DECLARE_LOGGING_CATEGORY(lcPlacement)
Q_DECLARE_LOGGING_CATEGORY(lcSerial)
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
Q_DECLARE_LOGGING_CATEGORY(lcStyles)
Q_DECLARE_LOGGING_CATEGORY(lcTransfer)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
