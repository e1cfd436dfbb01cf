#include "ui/PanelGroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

PanelGroupBox::PanelGroupBox(QWidget* parent) : QGroupBox(parent) {}

void PanelGroupBox::setTitleColour(const QColor& colour)
{
    if (colour == m_titleColour)
        return;
    m_titleColour = colour;
    update();
}

void PanelGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // In every state: a title on the panel has never turned grey.
    if (m_titleColour.isValid())
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            option.palette.setColor(group, QPalette::WindowText, m_titleColour);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
