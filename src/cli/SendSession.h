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
    enum class Outcome { Acknowledged, NotAcknowledged, PortProblem };

    // Lines for the user: the monitor's lines and the normalisation's corrections.
    using Output = std::function<void(const QString& line)>;

    SendSession(DeviceSettings& settings, Output output, QObject* parent = nullptr);

    // One transfer through portName; returns when the reply window has ended or the port failed.
    Outcome send(const QString& portName);
    // The port's error message after Outcome::PortProblem.
    const QString& failure() const { return m_failure; }

private:
    void buildSettingsData();

    DeviceSettings& m_settings;
    Output m_output;
    SettingsEncoder m_encoder;
    Transfer* m_transfer;
    QString m_failure;
    bool m_acknowledged = false;
};
