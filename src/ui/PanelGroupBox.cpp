#include "ui/PanelGroupBox.h"

#include "ui/PaletteStates.h"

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
    // In every state: a title on the panel has never turned grey. Some styles draw it in the text colour of
    // the option, others in the palette's window text.
    if (m_titleColour.isValid()) {
        option.textColor = m_titleColour;
        setInEveryState(option.palette, QPalette::WindowText, m_titleColour);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
