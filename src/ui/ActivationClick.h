#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Notices whether an activation of the window came with a click into one of its controls: a mouse press
// that reaches the window while it is inactive or while its activation is handled.
class ActivationClick : public QObject
{
    Q_OBJECT
public:
    explicit ActivationClick(QWidget* window);
    ~ActivationClick() override;

    // Presses between these two calls belong to the activation being handled.
    void beginActivation() { m_activating = true; }
    void endActivation() { m_activating = false; }
    // The control that a click of the current activation gave the focus to, if it still has it; then
    // forgets the click.
    QWidget* takeClickedControl();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_activating = false;
    QPointer<QWidget> m_control;
};
