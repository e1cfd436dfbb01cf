#include "ui/PanelLook.h"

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

// The panel's text colour in every state: a disabled text on the panel keeps it, as it always has.
void setForeground(QPalette& palette, const QColor& text, std::initializer_list<QPalette::ColorRole> roles)
{
    for (const QPalette::ColorRole role : roles)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, text);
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

void colourTexts(QWidget* widget, const QColor& text)
{
    if (auto* group = qobject_cast<PanelGroupBox*>(widget)) {
        group->setTitleColour(text);
        return;
    }
    // A radio group's palette reaches the items that a language adds to it later.
    const bool marks = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
                       qobject_cast<RadioGroup*>(widget);
    if (!marks && !qobject_cast<QLabel*>(widget))
        return;
    QPalette palette = widget->palette();
    setForeground(palette, text, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text});
    if (marks)
        pairMarks(palette, text);
    widget->setPalette(palette);
}

} // namespace

PanelLook::PanelLook(QWidget* panel) : QObject(panel)
{
    setObjectName(QStringLiteral("PanelLook"));
    panel->installEventFilter(this);
}

PanelLook* PanelLook::of(const QWidget* panel)
{
    return panel->findChild<PanelLook*>(QStringLiteral("PanelLook"), Qt::FindDirectChildrenOnly);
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
        painter.setPen(toQColor(m_palette.panelBorder));
        painter.drawRect(outer.adjusted(0, 0, -1, -1));
    }
    return false;
}
