#include "ui/FirstPaintLog.h"

#include "device/LoggingCategories.h"

#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaintLog::FirstPaintLog(QWidget* window, const QElapsedTimer& sinceStart)
    : QObject(window), m_sinceStart(sinceStart)
{
    window->installEventFilter(this);
}

void FirstPaintLog::watch(QWidget* window, const QElapsedTimer& sinceStart)
{
    if (lcStartup().isInfoEnabled())
        new FirstPaintLog(window, sinceStart);
}

bool FirstPaintLog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        watched->removeEventFilter(this);
        // The window's own paint comes first in a pass; the pass paints its children and hands the
        // picture to the window system before the event loop runs the next timer.
        QTimer::singleShot(0, this, [this] { report(); });
    }
    return false;
}

void FirstPaintLog::report()
{
    qCInfo(lcStartup, "first paint %lld ms after start, wall clock %lld ms", qint64(m_sinceStart.elapsed()),
           qint64(QDateTime::currentMSecsSinceEpoch()));
    deleteLater();
}
