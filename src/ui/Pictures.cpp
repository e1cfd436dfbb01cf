/*
 * Draws the program's small pictures in code and loads the device picture from resources.
 * `drawn()` makes a transparent pixmap kScale times the asked size with a matching device pixel
 * ratio. Each painting lambda therefore works in logical coordinates and its result stays sharp on
 * dense screens. The wheel marks share `drawWheel()`.
 */
#include "ui/Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace
{

constexpr qreal kScale = 2.0;

QPixmap drawn(int width, int height, const std::function<void(QPainter&)>& paint)
{
    // A 16 x 16 picture becomes a 32 x 32 pixmap; the ratio set next makes it count as 16 x 16
    // again.
    QPixmap pixmap(static_cast<int>(width * kScale), static_cast<int>(height * kScale));
    pixmap.setDevicePixelRatio(kScale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

void drawWheel(QPainter& p, QPointF centre, qreal radius, const QColor& tyre)
{
    p.setPen(QPen(tyre, radius * 0.28));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    // Each line runs through the centre from `pointAt(-1)` to the rim, so six lines at 30° steps
    // give twelve spokes.
    for (int i = 0; i < 6; ++i) {
        QLineF spoke(centre, centre + QPointF(radius, 0));
        spoke.setAngle(i * 30.0);
        p.drawLine(QLineF(spoke.pointAt(-1.0), spoke.p2()));
    }
}

} // namespace

QPixmap Pictures::programSymbol()
{
    return drawn(32, 32, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 84, 166));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
        p.setBrush(QColor(235, 242, 250));
        p.drawEllipse(QRectF(6, 6, 20, 20));
        p.setPen(QPen(QColor(0, 84, 166), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(16, 9));
        p.drawLine(QPointF(16, 16), QPointF(21, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 60, 40));
        p.drawEllipse(QPointF(16, 16), 2.0, 2.0);
    });
}

QPixmap Pictures::device(qreal ratio)
{
    // A picture with texts: loading it costs a fraction of drawing it, which needs two more fonts. Screens
    // with one device pixel per pixel get their own, so the common case shows it without scaling.
    const bool dense = ratio > 1.0;
    QPixmap pixmap(
        dense ? QStringLiteral(":/pictures/device@2x.png") : QStringLiteral(":/pictures/device.png"), "PNG");
    pixmap.setDevicePixelRatio(dense ? kScale : 1.0);
    return pixmap;
}

QPixmap Pictures::sex(int index)
{
    // Only index 1 draws the female sign; every other index draws the male one.
    const bool female = index == 1;
    return drawn(16, 16, [female](QPainter& p) {
        const QColor colour = female ? QColor(214, 51, 132) : QColor(0, 102, 204);
        p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        if (female) {
            p.drawEllipse(QPointF(8, 6), 4, 4);
            p.drawLine(QPointF(8, 10), QPointF(8, 15));
            p.drawLine(QPointF(5.5, 12.8), QPointF(10.5, 12.8));
        } else {
            p.drawEllipse(QPointF(6.5, 9.5), 4, 4);
            p.drawLine(QPointF(9.4, 6.6), QPointF(14, 2));
            p.drawLine(QPointF(10, 2), QPointF(14, 2));
            p.drawLine(QPointF(14, 2), QPointF(14, 6));
        }
    });
}

QIcon Pictures::wheelMark(int index)
{
    // Index 0 gets a dark tyre; any other index gets a brown one.
    const QColor tyre = index == 0 ? QColor(30, 30, 30) : QColor(120, 70, 20);
    return QIcon(drawn(16, 16, [tyre](QPainter& p) { drawWheel(p, QPointF(8, 8), 6, tyre); }));
}

QIcon Pictures::dropDown(const QColor& colour)
{
    return QIcon(drawn(12, 12, [colour](QPainter& p) {
        QPainterPath arrow;
        arrow.moveTo(2, 4);
        arrow.lineTo(10, 4);
        arrow.lineTo(6, 9);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(arrow);
    }));
}
