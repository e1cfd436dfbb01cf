#pragma once

#include "device/DeviceSettings.h"
#include "device/SettingsEncoder.h"

#include <QObject>
#include <QString>

#include <functional>

class Transfer;

// Runs transfers of one record through the window's transfer, driven by a Qt Core event loop: the clock
// from the PC clock at the moment of sending, then the window's normalisation and encoding.
class SendSession : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Acknowledged, NotAcknowledged, PortProblem, Interrupted };

    // Lines for the user: the monitor's lines.
    using Output = std::function<void(const QString& line)>;

    SendSession(DeviceSettings& settings, Output output, QObject* parent = nullptr);

    // One transfer through portName; returns when the reply window has ended, the port failed, or Ctrl-C
    // closed the port.
    Outcome send(const QString& portName);
    // The port's error message after Outcome::PortProblem.
    const QString& failure() const { return m_failure; }
    // The clock from the PC clock now, as in the window with PC time ticked.
    static void setClockFromPc(DeviceSettings& settings);
    // The values of the last frame built, the clock included; false before the first.
    bool built() const { return m_built; }
    const EncodedSettings& sent() const { return m_sent; }

private:
    void buildSettingsData();

    DeviceSettings& m_settings;
    Output m_output;
    SettingsEncoder m_encoder;
    Transfer* m_transfer;
    QString m_failure;
    bool m_acknowledged = false;
    bool m_built = false;
    EncodedSettings m_sent;
};
