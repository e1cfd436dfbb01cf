#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The window's pictures, at twice their size so they stay crisp on high-density screens.
class Pictures
{
public:
    static QPixmap programSymbol(); // 32 x 32
    // 127 x 127, the handlebar computer, for screens up to ratio device pixels per pixel.
    static QPixmap device(qreal ratio);
    // 16 x 16: 0 male, 1 female.
    static QPixmap sex(int index);
    // 16 x 16 marks of two wheel presets: 0 road, 1 mountain bike.
    static QIcon wheelMark(int index);
    // The small arrow of the menu buttons.
    // The arrow of a drop-down button, in the colour of the button's text.
    static QIcon dropDown(const QColor& colour);
};
