#include "ui/PanelLook.h"

#include "ui/PaletteStates.h"
#include "ui/PanelGroupBox.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadioButton>

namespace
{

QColor toQColor(StyleColor color)
{
    return QColor(color.red, color.green, color.blue);
}

// Check and radio marks are drawn in the text colour on the base colour: a dark desktop theme's base would
// hide them, so they get a base that pairs with the panel's text, and a disabled mark halfway to it.
void pairMarks(QPalette& palette, const QColor& text)
{
    const QColor base(Qt::white);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                            (text.blue() + base.blue()) / 2));
}

// In every state: a disabled text on the panel keeps the panel's colour, as it always has.
void colourTexts(QWidget* widget, const QColor& text)
{
    if (auto* group = qobject_cast<PanelGroupBox*>(widget))
        group->setTitleColour(text);
    // A radio group's palette reaches the items that a language adds to it later. Other groups get none:
    // it would reach the fields inside them, which keep the desktop's colours.
    const bool marks = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
                       qobject_cast<RadioGroup*>(widget);
    if (!marks && !qobject_cast<QLabel*>(widget))
        return;
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        setInEveryState(palette, role, text);
    if (marks)
        pairMarks(palette, text);
    widget->setPalette(palette);
}

} // namespace

PanelLook::PanelLook(QWidget* panel) : QObject(panel)
{
    panel->installEventFilter(this);
}

PanelLook* PanelLook::of(const QWidget* panel)
{
    return panel->findChild<PanelLook*>(QString(), Qt::FindDirectChildrenOnly);
}

void PanelLook::apply(QWidget* panel, const StylePalette& palette)
{
    PanelLook* look = of(panel);
    if (!look)
        look = new PanelLook(panel);
    look->m_palette = palette;
    const QColor text = toQColor(palette.panelText);
    for (QWidget* child : panel->findChildren<QWidget*>())
        colourTexts(child, text);
    panel->update();
}

const StylePalette* PanelLook::appliedTo(const QWidget* panel)
{
    const PanelLook* look = of(panel);
    return look ? &look->m_palette : nullptr;
}

bool PanelLook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        auto* panel = static_cast<QWidget*>(watched);
        QPainter painter(panel);
        const QRect outer = panel->rect();
        // The gradient runs inside the border, which is drawn over its ends.
        QLinearGradient gradient(0, outer.top() + 1, 0, outer.bottom());
        gradient.setColorAt(0, toQColor(m_palette.panelTop));
        gradient.setColorAt(1, toQColor(m_palette.panelBottom));
        painter.fillRect(outer, gradient);
        // On the pixel centres: one device pixel wide on every side at any screen scale.
        painter.setPen(QPen(toQColor(m_palette.panelBorder), 1.0));
        painter.drawRect(QRectF(outer).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return false;
}
