#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Logs, under tavimoro.startup at info level, when a window has painted itself for the first time: the
// milliseconds since the log was created and the wall clock, which a benchmark compares with its own
// launch time. Deletes itself after the first paint; costs nothing while the category is off.
class FirstPaintLog : public QObject
{
public:
    // Created as early as the program can (first thing in main), watching window.
    static void watch(QWidget* window, const QElapsedTimer& sinceStart);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintLog(QWidget* window, const QElapsedTimer& sinceStart);
    void report();

    QElapsedTimer m_sinceStart;
    bool m_painted = false;
};
