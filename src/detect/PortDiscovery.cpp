/*
 * Keeps the COM port list, the port menu and the chosen port in step with the bridge detection.
 * The window reaches the user through Hooks, and each hook is optional and checked before use.
 * Device changes enter through onDeviceChange, which merges a burst into WMDeviceChange refreshes
 * of the list, each followed by DetectInterface, and every detection rebuilds the menu from the
 * list. m_currentPort is the chosen port and m_detectedPort the latest detection's result;
 * m_autoDetect decides which of the two transferPortName relies on.
 */
#include "detect/PortDiscovery.h"

#include "base/Error.h"
#include "base/MessageFormat.h"
#include "detect/BridgeAccess.h"
#include "detect/DeviceChangeNotifier.h"
#include "detect/InterfaceDetection.h"
#include "i18n/MessageTexts.h"
#include "platform/PresentPorts.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>

namespace
{

// English fallback for the status shown for a node without a COM name; %s takes the node's name.
constexpr const char* kInterfaceNoComName =
    "The Tavimoro interface is on %s, which has no COM name: only the first 32 ports of each kind "
    "(ttyUSB0 to ttyUSB31, ttyACM0 to ttyACM31) get one. Unplug other USB serial adapters and plug the "
    "interface in again.";

QString text(std::string_view id)
{
    return QString::fromStdString(MessageTexts::text(id));
}

QString comName(int port)
{
    return QStringLiteral("COM%1").arg(port);
}

QString withoutAmpersands(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// The number written in a port name from its fourth character on, read as the bridge lookup reads it; a
// conversion error when there is none.
int portNumberOf(const QString& portName)
{
    const int number = BridgeAccess::PortNumberFromName(portName.toStdString());
    // For example, "COMX" gives -1, so the error quotes 'X'.
    if (number == -1)
        throw TavimoroError("'" + portName.mid(3).toStdString() + "' is not a valid integer value");
    return number;
}

class SuspendedUpdates
{
public:
    // Repaints stay off while the menu is emptied and refilled, and come back on at scope end,
    // also when an exception passes through.
    explicit SuspendedUpdates(QWidget* widget) : m_widget(widget) { m_widget->setUpdatesEnabled(false); }
    ~SuspendedUpdates() { m_widget->setUpdatesEnabled(true); }
    SuspendedUpdates(const SuspendedUpdates&) = delete;
    SuspendedUpdates& operator=(const SuspendedUpdates&) = delete;

private:
    QWidget* m_widget;
};

} // namespace

PortDiscovery::PortDiscovery(QComboBox* comComboBox, QMenu* mnuComport, Hooks hooks, QObject* parent)
    : QObject(parent), m_comComboBox(comComboBox), m_mnuComport(mnuComport), m_hooks(std::move(hooks))
{
    m_mnuComport->setToolTipsVisible(true);
    // Each time the menu opens, its check marks are set from the current state, with any error
    // reported through the hook.
    connect(m_mnuComport, &QMenu::aboutToShow, this, [this] { runReported([this] { mnuComportClick(); }); });
}

void PortDiscovery::RefillPortList()
{
    m_comComboBox->clear();
    for (const auto& port : platform::EnumComPorts())
        m_comComboBox->addItem(QString::fromStdString(port.name), QString::fromStdString(port.device));
    // MatchFixedString matches without regard to case; a configured name that is not in the list
    // gives index -1, which leaves nothing selected.
    m_comComboBox->setCurrentIndex(m_comComboBox->findText(configuredPortName(), Qt::MatchFixedString));
    showCurrentPortInToolTip();
}

void PortDiscovery::SelectComPort(int port)
{
    const QString name = comName(port);
    // The not-found text stays unless the port is in the list, so SelectComPort(-1), or a port
    // that has gone, leaves that status and m_currentPort unchanged.
    setStatusText(text(MessageTexts::strStrNoOrdakInterfaceD));
    const int index = m_comComboBox->findText(name, Qt::MatchFixedString);
    if (index >= 0) {
        const std::string detected = MessageTexts::text(MessageTexts::strStrOrdakInterfaceDete) + " (%d)";
        setStatusText(QString::fromStdString(FormatMessage(detected, {port})));
        m_currentPort = static_cast<qint16>(port);
        m_comComboBox->setCurrentIndex(index);
    }
    showCurrentPortInToolTip();
}

void PortDiscovery::DetectInterface(bool Quiet)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs however the detection ends, also when an error passes through.
    const auto cleanUp = qScopeGuard([this] {
        QGuiApplication::restoreOverrideCursor();
        BuildComPortMenu();
    });

    // Reset before detecting, so an unanswered count or an error leaves no earlier port for
    // transferPortName to rely on.
    m_detectedPort = -1;
    const InterfaceDetection::Outcome outcome = InterfaceDetection::Detect();
    if (!outcome.answered)
        return;
    const int port = outcome.port;
    m_detectedPort = port;
    SelectComPort(port);
    // The lookup found no port but recorded a node without a COM name, so that status replaces the
    // not-found text SelectComPort just set.
    if (port == -1 && !outcome.nodeWithoutName.empty())
        setStatusText(QString::fromStdString(
            FormatMessage(MessageTexts::textOr(MessageTexts::strStrInterfaceNoComName, kInterfaceNoComName),
                          {outcome.nodeWithoutName})));
    // The note shows only for a found port, outside start-up and quiet runs, and only when the
    // selected text differs from the one after the previous answered detection.
    if (port != -1 && !m_startingUp && !Quiet && m_lastPortText != m_comComboBox->currentText()) {
        if (m_hooks.showHotPlugNote)
            m_hooks.showHotPlugNote(text(MessageTexts::strStrHardwareDetection),
                                    text(MessageTexts::strStrOrdakInterfaceDete),
                                    text(MessageTexts::strStrNOTEYouCanAvoid));
    }
    m_lastPortText = m_comComboBox->currentText();
}

bool PortDiscovery::WMDeviceChange(int eventCode)
{
    // An arrival runs a detection that may show the hot-plug note, while a removal runs a quiet
    // one.
    if (eventCode == DeviceChangeNotifier::kDeviceArrival) {
        RefillPortList();
        DetectInterface(false);
    } else if (eventCode == DeviceChangeNotifier::kDeviceRemoveComplete) {
        RefillPortList();
        DetectInterface(true);
    }
    return true;
}

void PortDiscovery::onDeviceChange(int eventCode)
{
    if (eventCode != DeviceChangeNotifier::kDeviceArrival &&
        eventCode != DeviceChangeNotifier::kDeviceRemoveComplete)
        return;
    m_changePending = true;
    // Stays set until the loop takes it, so an arrival followed by a removal in one burst still
    // refreshes as an arrival.
    m_arrivalPending = m_arrivalPending || eventCode == DeviceChangeNotifier::kDeviceArrival;
    // A running handler is waiting in a dialog's event loop; it refreshes once more when it is back, so a
    // bouncing device cannot stack handlers and dialogs without end.
    if (m_handlingChange)
        return;
    m_handlingChange = true;
    // Cleared however the loop ends, so a later change starts a new handler.
    const auto handled = qScopeGuard([this] { m_handlingChange = false; });
    while (m_changePending) {
        // Every refresh reads the present state, so one answers the whole burst; an arrival among it makes
        // the refresh an arrival's, which may show the note.
        const int code = m_arrivalPending ? DeviceChangeNotifier::kDeviceArrival
                                          : DeviceChangeNotifier::kDeviceRemoveComplete;
        // Both flags are cleared before the refresh, so changes that come in while it runs set
        // them again and cause one more pass.
        m_changePending = false;
        m_arrivalPending = false;
        runReported([this, code] { WMDeviceChange(code); });
    }
}

void PortDiscovery::BuildComPortMenu()
{
    const SuspendedUpdates suspended(m_mnuComport);
    // Removed entries are deleted later: the entry whose click led here is still running its handler.
    for (QAction* entry : m_mnuComport->actions()) {
        m_mnuComport->removeAction(entry);
        entry->deleteLater();
    }
    const auto addEntry = [this](int index, const QString& caption, int tag) {
        auto* entry = new QAction(caption, m_mnuComport);
        // The automatic entry is named mnu0, and the list entries mnu1 onward in list order.
        entry->setObjectName(QStringLiteral("mnu%1").arg(index));
        entry->setData(tag);
        entry->setCheckable(true);
        // The entry pointer is captured for ComPortMenuItemClick, which tells the automatic entry
        // apart by its tag.
        connect(entry, &QAction::triggered, this,
                [this, entry] { runReported([this, entry] { ComPortMenuItemClick(entry); }); });
        m_mnuComport->addAction(entry);
        return entry;
    };
    QAction* autoEntry = addEntry(0, text(MessageTexts::strSTRAUTO), kAutoDetectTag);
    QFont bold = autoEntry->font();
    bold.setBold(true);
    autoEntry->setFont(bold);
    for (int i = 0; i < m_comComboBox->count(); ++i) {
        QAction* entry = addEntry(i + 1, m_comComboBox->itemText(i), 0);
        // Each list entry's tooltip is the device stored as that item's data.
        entry->setToolTip(m_comComboBox->itemData(i).toString());
    }
    m_mnuComport->setDefaultAction(autoEntry);
}

void PortDiscovery::ComPortMenuItemClick(QObject* sender)
{
    const auto* entry = qobject_cast<QAction*>(sender);
    if (!entry)
        return;
    QString chosen;
    // The automatic entry detects quietly and leaves chosen empty, so the selection is whatever
    // the detection set.
    if (entry->data().toInt() == kAutoDetectTag) {
        m_autoDetect = true;
        DetectInterface(true);
    } else {
        // The caption with its ampersands removed is the list text to look up.
        chosen = withoutAmpersands(entry->text());
        m_autoDetect = false;
    }
    if (const int index = m_comComboBox->findText(chosen, Qt::MatchFixedString);
        index >= 0 && !chosen.isEmpty())
        m_comComboBox->setCurrentIndex(index);
    // Without any port there is no number to convert: say what the detection found instead.
    if (m_comComboBox->currentIndex() < 0)
        throw TavimoroError(MessageTexts::text(MessageTexts::strStrNoOrdakInterfaceD));
    // Converts the selected text back to a number, so a listed name with no number after its third
    // character raises the conversion error.
    SelectComPort(portNumberOf(m_comComboBox->currentText()));
}

void PortDiscovery::mnuComportClick()
{
    const QList<QAction*> entries = m_mnuComport->actions();
    // In automatic mode only the first entry gets a check, and the others are left as they are.
    if (m_autoDetect) {
        if (!entries.isEmpty())
            entries.first()->setChecked(true);
        return;
    }
    const QString current = comName(m_currentPort);
    // Compares exactly with COM<m_currentPort>: entries spelled that way are checked and all
    // others are unchecked.
    for (QAction* entry : entries)
        entry->setChecked(withoutAmpersands(entry->text()) == current);
}

void PortDiscovery::StartupPortCheck()
{
    // With no configured port, a full detection runs and selects whatever it finds.
    if (m_currentPort == -1) {
        DetectInterface(false);
    } else {
        if (BridgeAccess::CountBridgeDevices()) {
            const int port = BridgeAccess::FindInterfacePort();
            // A configured port is kept even when the bridge reports another one; the user is only
            // told, with the found port first and the configured port second.
            if (port != -1 && static_cast<qint16>(port) != m_currentPort && m_hooks.showInformation) {
                const std::string note =
                    FormatMessage(MessageTexts::text(MessageTexts::strStrNOTEItSeemsThat),
                                  {port, static_cast<long long>(m_currentPort)});
                m_hooks.showInformation(text(MessageTexts::strStrHardwareDetection),
                                        text(MessageTexts::strStrOrdakInterfaceDetet),
                                        QString::fromStdString(note));
            }
        }
        SelectComPort(m_currentPort);
        BuildComPortMenu();
    }
    m_lastPortText = m_comComboBox->currentText();
}

QString PortDiscovery::transferPortName() const
{
    // Index -1 means no selection, so the combo text is not used.
    const QString selected = m_comComboBox->currentIndex() >= 0 ? m_comComboBox->currentText() : QString();
    if (!m_autoDetect)
        return selected;
    // Guessing a port here would write the settings into whatever device happens to sit on it.
    if (m_detectedPort == -1 || selected.compare(comName(m_detectedPort), Qt::CaseInsensitive) != 0)
        throw TavimoroError(MessageTexts::text(MessageTexts::strStrNoOrdakInterfaceD));
    // Reached only when the selection names the detected port, compared without regard to case, so
    // "com5" passes for a detected 5.
    return selected;
}

QString PortDiscovery::configuredPortName() const
{
    const QString name = m_hooks.configuredPortName ? m_hooks.configuredPortName() : QString();
    // An empty or missing hook answer falls back to COM1.
    return name.isEmpty() ? QStringLiteral("COM1") : name;
}

void PortDiscovery::setStatusText(const QString& statusText) const
{
    if (m_hooks.setStatusText)
        m_hooks.setStatusText(statusText);
}

void PortDiscovery::showCurrentPortInToolTip() const
{
    if (!m_hooks.setStatusToolTip)
        return;
    if (m_currentPort == -1) {
        m_hooks.setStatusToolTip({});
        return;
    }
    const QString name = comName(m_currentPort);
    const int index = m_comComboBox->findText(name, Qt::MatchFixedString);
    const QString device = index >= 0 ? m_comComboBox->itemData(index).toString() : QString();
    // A listed port with device text shows as "COM3 - <device>"; an unlisted port, or one with
    // empty device text, shows "COM3" alone.
    m_hooks.setStatusToolTip(device.isEmpty() ? name : name + QStringLiteral(" - ") + device);
}

void PortDiscovery::runReported(const std::function<void()>& handler) const
{
    try {
        // Only std::exception is caught and passed to reportError; without that hook it is
        // dropped, and other exception types go on to the caller.
        handler();
    } catch (const std::exception& e) {
        if (m_hooks.reportError)
            m_hooks.reportError(QString::fromUtf8(e.what()));
    }
}
