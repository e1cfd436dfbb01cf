#pragma once

#include <QObject>

#include <functional>
#include <memory>

// The system's requests to end the program while the window is open: the termination signals (SIGTERM,
// SIGHUP, SIGINT; on Windows the console's close and break) and the session manager's request to save at
// logout. Each one becomes one call of stop on the event loop, where the window closes as the user would.
class StopRequests : public QObject
{
    Q_OBJECT
public:
    explicit StopRequests(std::function<void()> stop, QObject* parent = nullptr);
    ~StopRequests() override;

    // One request: runs stop unless a stop is already running.
    void request();

private:
    void watchSignals();
    void unwatchSignals();

    std::function<void()> m_stop;
    bool m_stopping = false;
    // Only one object in the program takes the signals.
    bool m_watching = false;
    // The signals' wake-ups on the event loop (Linux).
    std::unique_ptr<QObject> m_signals;
};
