#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>

// A solid ring around the window's focused control. The widget styles mark the focus faintly (a tinted
// outline, a dotted frame around a box's text: 1.5:1 and less); this one stands out 3:1 against the panel
// around the control in every window style and desktop theme. A focus frame, so screen readers pass it over.
class FocusRing : public QFocusFrame
{
    Q_OBJECT
public:
    explicit FocusRing(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* now);
    void place();

    QWidget* m_window;
    QPointer<QWidget> m_control;
    // The control and its parents up to the window: any of them moving moves the ring.
    QList<QPointer<QWidget>> m_watched;
};
