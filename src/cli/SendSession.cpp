#include "cli/SendSession.h"

#include "cli/CliTexts.h"
#include "cli/FieldValues.h"
#include "device/Transfer.h"
#include "i18n/MessageTexts.h"

#include <QDateTime>
#include <QEventLoop>

using CliTexts::tr;

namespace
{

// What the encoder sends for a field whose value it limited.
QString sentText(const EncodedSettings& sent, SettingsField field)
{
    switch (field) {
    case SettingsField::Weight:
        return QString::number(sent.weight);
    case SettingsField::LapTime:
        return QStringLiteral("%1:%2").arg(sent.lapHours).arg(sent.lapMinutes, 2, 10, QLatin1Char('0'));
    case SettingsField::ClockDate:
        return QString::number(2000 + sent.yearOffset);
    case SettingsField::Odo1:
        return QString::number(sent.odo1);
    case SettingsField::Odo2:
        return QString::number(sent.odo2);
    case SettingsField::WheelSize1:
        return QString::number(sent.wheelSize1);
    case SettingsField::WheelSize2:
        return QString::number(sent.wheelSize2);
    case SettingsField::HomeAlt:
        return QString::number(sent.homeAlt);
    case SettingsField::HRUpper:
        return QString::number(sent.hrUpper);
    case SettingsField::HRLower:
        return QString::number(sent.hrLower);
    case SettingsField::LapDist:
        return QString::number(sent.lapDistTenths / 10.0);
    case SettingsField::LapMode:
        return QString::number(sent.lapMode);
    default:
        return {};
    }
}

} // namespace

SendSession::SendSession(DeviceSettings& settings, Output output, QObject* parent)
    : QObject(parent), m_settings(settings), m_output(std::move(output)),
      m_transfer(new Transfer([this] { buildSettingsData(); },
                              [this] { return Transfer::frameBytes(m_encoder.AssembleTransferFrame()); },
                              this))
{
    connect(m_transfer, &Transfer::monitorLine, this, [this](const QString& line) {
        if (line == QLatin1String("ACK_OK"))
            m_acknowledged = true;
        m_output(line);
    });
    connect(m_transfer, &Transfer::failed, this, [this](const QString& message) { m_failure = message; });
}

SendSession::Outcome SendSession::send(const QString& portName)
{
    m_failure.clear();
    m_acknowledged = false;
    QEventLoop loop;
    const auto idle = connect(m_transfer, &Transfer::busyChanged, &loop, [&loop](bool busy) {
        if (!busy)
            loop.quit();
    });
    m_transfer->send(portName, QString::fromStdString(MessageTexts::text(MessageTexts::strStrSendingDatas)));
    if (m_transfer->isBusy())
        loop.exec();
    disconnect(idle);
    if (!m_failure.isEmpty())
        return Outcome::PortProblem;
    return m_acknowledged ? Outcome::Acknowledged : Outcome::NotAcknowledged;
}

void SendSession::buildSettingsData()
{
    // The clock follows the PC clock at the moment of sending, as in the window with PC time ticked.
    const QDateTime now = QDateTime::currentDateTime();
    m_settings.ClockTime = {now.time().hour(), now.time().minute(), now.time().second()};
    m_settings.ClockDate = {now.date().year(), now.date().month(), now.date().day()};
    const DeviceSettings before = m_settings;
    const NormalisedSettings normalised = m_encoder.BuildSettingsData(m_settings);
    for (const SettingsField field : normalised.corrected)
        m_output(tr("%1: %2 corrected to %3", "%1: %2 korrigiert auf %3")
                     .arg(FieldValues::name(field), FieldValues::text(before, field),
                          FieldValues::text(m_settings, field)));
    for (const SettingsField field : normalised.limited)
        m_output(tr("%1: %2 sent as %3", "%1: %2 gesendet als %3")
                     .arg(FieldValues::name(field), FieldValues::text(before, field),
                          sentText(normalised.values, field)));
}
