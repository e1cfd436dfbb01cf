#pragma once

#include <QObject>

class QWidget;

// The frames of the monitor and the progress bar on the action panel. Drawn by the widget style they were
// a light line of fractional width: on a dark desktop theme or a scaled screen one or more sides vanished.
// Here they are one solid line that stands out 3:1 against the panel, and follow the desktop theme.
class ControlBorders : public QObject
{
    Q_OBJECT
public:
    ControlBorders(QWidget* window, QWidget* monitor, QWidget* progressBar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget* m_window;
    QWidget* m_monitor;
    QWidget* m_progressBar;
};
