/*
 * Defines the tool's logging categories. Each one enables warnings and more severe messages by
 * default, and debug and info output need logging rules to turn them on.
 */
#include "device/LoggingCategories.h"

namespace
{

// Q_LOGGING_CATEGORY enables this message type and every more severe one.
constexpr QtMsgType kDefaultLevel = QtWarningMsg;

} // namespace

Q_LOGGING_CATEGORY(lcDetect, "tavimoro.detect", kDefaultLevel)
Q_LOGGING_CATEGORY(lcI18n, "tavimoro.i18n", kDefaultLevel)
Q_LOGGING_CATEGORY(lcMonitor, "tavimoro.monitor", kDefaultLevel)
Q_LOGGING_CATEGORY(lcPlacement, "tavimoro.placement", kDefaultLevel)
Q_LOGGING_CATEGORY(lcSerial, "tavimoro.serial", kDefaultLevel)
Q_LOGGING_CATEGORY(lcStartup, "tavimoro.startup", kDefaultLevel)
Q_LOGGING_CATEGORY(lcStyles, "tavimoro.styles", kDefaultLevel)
Q_LOGGING_CATEGORY(lcTransfer, "tavimoro.transfer", kDefaultLevel)
Q_LOGGING_CATEGORY(lcUi, "tavimoro.ui", kDefaultLevel)
