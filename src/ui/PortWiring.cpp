/*
 * Builds the port detection for the window and feeds it what it needs through hooks. The
 * constructor creates the DeviceChangeNotifier and the PortDiscovery. Its lambdas route status
 * texts, dialogs, errors and the configured port name to the window's parts, and the notifier's
 * device changes go straight to the discovery. The stored port is applied from the configuration;
 * `windowShown()` then ends the start-up phase and appends a note to the status bar once if
 * plugging cannot be followed.
 */
#include "ui/PortWiring.h"

#include "base/MessageFormat.h"
#include "detect/DeviceChangeNotifier.h"
#include "detect/PortDiscovery.h"
#include "device/SerialPort.h"
#include "device/Transfer.h"
#include "i18n/MessageTexts.h"
#include "ui/ErrorReport.h"
#include "ui/ModalDialogs.h"
#include "ui/SimpleStatusBar.h"

#include <QLabel>
#include <QMessageBox>

#include <memory>

PortWiring::PortWiring(const Parts& parts, QObject* parent)
    : QObject(parent), m_parts(parts), m_notifier(new DeviceChangeNotifier(this))
{
    PortDiscovery::Hooks hooks;
    hooks.setStatusText = [this](const QString& text) { m_parts.statusBar->setSimpleText(text); };
    hooks.setStatusToolTip = [this](const QString& text) { m_parts.statusBar->setToolTip(text); };
    hooks.showInformation = [this](const QString& title, const QString& instruction, const QString& content) {
        showInformation(m_parts.window, title, instruction, content);
    };
    hooks.showHotPlugNote = [this](const QString& title, const QString& instruction, const QString& content) {
        showHotPlugNote(title, instruction, content);
    };
    // The discovery reads the configured port from the transfer's first port each time it asks,
    // not once here.
    hooks.configuredPortName = [this] { return m_parts.transfer->ComPort1().portName(); };
    hooks.reportError = [this](const QString& message) { ErrorReport::show(m_parts.window, message); };
    m_discovery = new PortDiscovery(m_parts.comComboBox, m_parts.mnuComport, std::move(hooks), this);
    connect(m_notifier, &DeviceChangeNotifier::deviceChange, m_discovery, &PortDiscovery::onDeviceChange);
}

PortWiring::~PortWiring() = default;

void PortWiring::applyStoredPort(qint16 storedPort)
{
    m_discovery->setCurrentPort(storedPort);
    // -1 also switches the discovery to automatic detection; any other value only sets the current
    // port.
    if (storedPort == -1)
        m_discovery->setAutoDetect(true);
}

void PortWiring::windowShown()
{
    m_discovery->setStartingUp(false);
    // The note appears at most once per object, and only when the notifier is not monitoring.
    if (m_notifier->isMonitoring() || m_monitorNoteShown)
        return;
    m_monitorNoteShown = true;
    // Appended, so the outcome of the start-up detection stays readable.
    const QString current = m_parts.statusBar->simpleText();
    const std::string sentence =
        FormatMessage(MessageTexts::textOr(MessageTexts::strStrHotPlugNotFollowed,
                                           "Plugging and unplugging are not followed: %s."),
                      {m_notifier->unavailableReason().toStdString()});
    const QString reason = QString::fromStdString(sentence);
    // With text "COM3 found" already shown, the bar reads "COM3 found – " followed by the reason.
    m_parts.statusBar->setSimpleText(current.isEmpty() ? reason
                                                       : current + QStringLiteral(" \u2013 ") + reason);
}

void PortWiring::showInformation(QWidget* parent, const QString& title, const QString& instruction,
                                 const QString& content)
{
    // The box is deleted when this returns, after `exec()` or the hook has closed it.
    const std::unique_ptr<QMessageBox> box(informationBox(parent, title, instruction, content));
    ModalDialogs::exec(*box);
}

void PortWiring::showHotPlugNote(const QString& title, const QString& instruction, const QString& content)
{
    // An open note already says that the port changed; its texts are the same.
    if (m_hotPlugNote && m_hotPlugNote->isVisible())
        return;
    m_hotPlugNote = informationBox(m_parts.window, title, instruction, content);
    m_hotPlugNote->setObjectName(QStringLiteral("HotPlugNote"));
    // Opened without waiting, so detection keeps handling device changes while the note is up.
    ModalDialogs::open(m_hotPlugNote);
}

QMessageBox* PortWiring::informationBox(QWidget* parent, const QString& title, const QString& instruction,
                                        const QString& content)
{
    auto* box = new QMessageBox(QMessageBox::Information, title, instruction, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(content);
    // The informative text has no format setter of its own, so its label, found by Qt's object
    // name, is switched to plain text directly. If the label is not found, this step is skipped.
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    // The main label holds the instruction, which is shown in bold.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    return box;
}
