#pragma once

#include "ui/StylePalette.h"

#include <QObject>

class QWidget;

// The settings panel's look in one style: its gradient and border, and the text colour of the labels, check
// boxes, radio buttons and group titles on it. Painted and set as palettes rather than by a style sheet,
// which would send every control inside the panel through the style sheet engine (a sixth of the start-up).
class PanelLook : public QObject
{
    Q_OBJECT
public:
    static void apply(QWidget* panel, const StylePalette& palette);
    // The colours last applied to the panel; nullptr before the first.
    static const StylePalette* appliedTo(const QWidget* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PanelLook(QWidget* panel);
    static PanelLook* of(const QWidget* panel);

    StylePalette m_palette;
};
