#include "ui/ActivationClick.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

ActivationClick::ActivationClick(QWidget* window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

ActivationClick::~ActivationClick()
{
    qApp->removeEventFilter(this);
}

QWidget* ActivationClick::takeClickedControl()
{
    QWidget* control = m_control && m_window->focusWidget() == m_control ? m_control.data() : nullptr;
    m_control = nullptr;
    return control;
}

bool ActivationClick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::WindowDeactivate) {
        m_control = nullptr;
    } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        if (target->window() == m_window && (m_activating || !m_window->isActiveWindow())) {
            // The click has already given the focus to the control under it, if that takes focus; a press
            // passed on to a parent keeps what the first one found.
            QWidget* focused = m_window->focusWidget();
            if (focused && (focused == target || focused->isAncestorOf(target)))
                m_control = focused;
        }
    }
    return false;
}
