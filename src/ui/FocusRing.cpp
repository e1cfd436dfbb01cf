#include "ui/FocusRing.h"

#include "ui/PanelLook.h"
#include "ui/StyleColor.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace
{

// Logical pixels between the control and the ring, and the ring's width: two, so that one device pixel of
// the full colour remains at any screen scale.
constexpr int kGap = 1;
constexpr int kWidth = 2;
constexpr double kRingContrast = 3.0;

StyleColor styleColorOf(const QColor& color)
{
    return StyleColor::fromRgb(color.rgb() & 0xffffff);
}

QColor toQColor(StyleColor color)
{
    return QColor(color.red, color.green, color.blue);
}

// The colours that can show around a control, and the text colour drawn on them: the styled panel's gradient
// or the plain background of the nearest parent that fills its own.
struct Surroundings {
    QList<QColor> backgrounds;
    QColor text;
};

Surroundings surroundingsOf(const QWidget* control)
{
    for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const StylePalette* panel = PanelLook::appliedTo(parent)) {
            Surroundings around{{}, toQColor(panel->panelText)};
            const QColor top = toQColor(panel->panelTop);
            const QColor bottom = toQColor(panel->panelBottom);
            for (int step = 0; step <= 4; ++step) {
                const double t = step / 4.0;
                around.backgrounds << QColor::fromRgbF(top.redF() + (bottom.redF() - top.redF()) * t,
                                                       top.greenF() + (bottom.greenF() - top.greenF()) * t,
                                                       top.blueF() + (bottom.blueF() - top.blueF()) * t);
            }
            return around;
        }
        if (parent->autoFillBackground() || parent->isWindow())
            return {{parent->palette().color(parent->backgroundRole())},
                    parent->palette().color(parent->foregroundRole())};
    }
    return {{QApplication::palette().color(QPalette::Window)},
            QApplication::palette().color(QPalette::WindowText)};
}

bool standsOut(const QColor& ring, const QList<QColor>& backgrounds)
{
    return std::all_of(backgrounds.begin(), backgrounds.end(), [&](const QColor& background) {
        return ContrastRatio(styleColorOf(ring), styleColorOf(background)) >= kRingContrast;
    });
}

QColor ringColourFor(const QWidget* control)
{
    const Surroundings around = surroundingsOf(control);
    for (const QColor& candidate : {QApplication::palette().color(QPalette::Highlight), around.text}) {
        if (standsOut(candidate, around.backgrounds))
            return candidate;
    }
    return standsOut(QColor(Qt::black), around.backgrounds) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window), m_window(window)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* now)
{
    for (const QPointer<QWidget>& watched : std::as_const(m_watched))
        if (watched)
            watched->removeEventFilter(this);
    m_watched.clear();
    // Focus in a pop-up or another window, or on the window itself, shows no ring here.
    m_control = now && now != m_window && now->window() == m_window ? now : nullptr;
    for (QWidget* widget = m_control; widget && widget != m_window; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched << widget;
    }
    place();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        if (m_watched.contains(qobject_cast<QWidget*>(watched)))
            place();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::place()
{
    if (!m_control || !m_control->isVisibleTo(m_window)) {
        hide();
        return;
    }
    const int grow = kGap + kWidth;
    const QRect outer =
        QRect(m_control->mapTo(m_window, QPoint(0, 0)), m_control->size()).adjusted(-grow, -grow, grow, grow);
    setGeometry(outer);
    // Only the ring is part of the widget: the control inside stays as it is drawn and takes its clicks.
    const QRect local = rect();
    setMask(QRegion(local).subtracted(QRegion(local.adjusted(kWidth, kWidth, -kWidth, -kWidth))));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!m_control)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ringColourFor(m_control));
}
