/*
 * Turns tty device arrivals and removals into deviceChange signals carrying the arrival and
 * removal codes. When built, the Monitor picks one source: either a udev netlink monitor filtered
 * to the tty subsystem and read through a QSocketNotifier, or, when the simulated-root environment
 * variable is set and not empty, a QFileSystemWatcher on <root>/class/tty whose entry lists are
 * compared before and after each change. Either path that cannot start records a reason through
 * fail and leaves monitoring false.
 */
#include "detect/DeviceChangeNotifier.h"

#include "base/MessageFormat.h"
#include "device/LoggingCategories.h"
#include "i18n/MessageTexts.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QSet>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <libudev.h>
#include <string_view>

namespace
{

QSet<QString> entriesOf(const QString& folder)
{
    // QDir::System also lists special files, and the dot entries are left out so they never count
    // as devices.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

class DeviceChangeNotifier::Monitor
{
public:
    explicit Monitor(DeviceChangeNotifier* owner) : m_owner(owner)
    {
        const char* simulatedRoot = std::getenv("TAVIMORO_SYSFS_ROOT");
        if (simulatedRoot && *simulatedRoot)
            watchFolder(QString::fromLocal8Bit(simulatedRoot) + QStringLiteral("/class/tty"));
        else
            openUdevMonitor();
    }

    ~Monitor()
    {
        // The notifier on the monitor's socket is deleted before the monitor that owns the socket
        // is released.
        delete m_socketNotifier;
        delete m_watcher;
        if (m_udevMonitor)
            udev_monitor_unref(m_udevMonitor);
        if (m_udev)
            udev_unref(m_udev);
    }

    bool monitoring = false;
    // Why not, put into words in the language active when asked.
    std::function<std::string()> reason;

private:
    void openUdevMonitor()
    {
        m_udev = udev_new();
        if (m_udev)
            m_udevMonitor = udev_monitor_new_from_netlink(m_udev, "udev");
        // A failure at any of the three steps gives the same reason; a udev context that was
        // already created is released by the destructor.
        if (!m_udevMonitor ||
            udev_monitor_filter_add_match_subsystem_devtype(m_udevMonitor, "tty", nullptr) < 0 ||
            udev_monitor_enable_receiving(m_udevMonitor) < 0) {
            fail(MessageTexts::strStrHotPlugNoMonitor, "the udev monitor cannot be opened");
            return;
        }
        const int fd = udev_monitor_get_fd(m_udevMonitor);
        m_socketNotifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        // Using m_owner as the context ties the connection to the owner's lifetime.
        QObject::connect(m_socketNotifier, &QSocketNotifier::activated, m_owner, [this] { readUdevEvent(); });
        monitoring = true;
    }

    void readUdevEvent()
    {
        udev_device* device = udev_monitor_receive_device(m_udevMonitor);
        if (!device)
            return;
        const char* action = udev_device_get_action(device);
        qCDebug(lcDetect) << "udev" << action << udev_device_get_sysname(device);
        int code = 0;
        // Other actions, such as change, give code 0 and no signal.
        if (action && std::strcmp(action, "add") == 0)
            code = kDeviceArrival;
        else if (action && std::strcmp(action, "remove") == 0)
            code = kDeviceRemoveComplete;
        // Released before emitting, since the code is all the signal carries.
        udev_device_unref(device);
        if (code)
            emit m_owner->deviceChange(code);
    }

    void watchFolder(const QString& folder)
    {
        m_folder = folder;
        m_watcher = new QFileSystemWatcher;
        // The watcher is kept even on failure and is freed by the destructor.
        if (!QDir(folder).exists() || !m_watcher->addPath(folder)) {
            fail(MessageTexts::strStrHotPlugNoWatch, "%s cannot be watched", folder);
            return;
        }
        m_entries = entriesOf(folder);
        QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_owner,
                         [this] { compareEntries(); });
        monitoring = true;
    }

    // One notification per entry that came or went, as udev sends one per tty.
    void compareEntries()
    {
        const QSet<QString> now = entriesOf(m_folder);
        const QSet<QString> added = now - m_entries;
        const QSet<QString> removed = m_entries - now;
        m_entries = now;
        // Removals are signalled before arrivals; an entry renamed between two checks gives one of
        // each.
        for (qsizetype i = 0; i < removed.size(); ++i)
            emit m_owner->deviceChange(kDeviceRemoveComplete);
        for (qsizetype i = 0; i < added.size(); ++i)
            emit m_owner->deviceChange(kDeviceArrival);
    }

    void fail(std::string_view id, std::string_view english, const QString& detail = {})
    {
        // The id, the English fallback and the detail are captured by value, so the text can be
        // rebuilt in whatever language is active when unavailableReason asks.
        reason = [id, english, detail = detail.toStdString()] {
            return FormatMessage(MessageTexts::textOr(id, english), {detail});
        };
        // Logged once right away, in the language active at construction.
        qCInfo(lcDetect).noquote() << QString::fromStdString(reason());
    }

    DeviceChangeNotifier* m_owner;
    udev* m_udev = nullptr;
    udev_monitor* m_udevMonitor = nullptr;
    QSocketNotifier* m_socketNotifier = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QString m_folder;
    QSet<QString> m_entries;
};

DeviceChangeNotifier::DeviceChangeNotifier(QObject* parent)
    : QObject(parent), m_monitor(std::make_unique<Monitor>(this))
{
}

DeviceChangeNotifier::~DeviceChangeNotifier() = default;

bool DeviceChangeNotifier::isMonitoring() const
{
    return m_monitor->monitoring;
}

QString DeviceChangeNotifier::unavailableReason() const
{
    // Every path that leaves monitoring false goes through fail, so reason is always set when it
    // is called here.
    return m_monitor->monitoring ? QString() : QString::fromStdString(m_monitor->reason());
}
