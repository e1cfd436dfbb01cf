#include "ui/CaptionFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace
{

const char* const kDesignedFont = "tavimoroDesignedFont";
// Below this a caption is no longer legible; a longer one is left to be cut rather than unreadable.
constexpr qreal kSmallestPointSize = 6.0;
constexpr qreal kStep = 0.5;

// Controls placed by a layout grow with their text; only those at a fixed place and size can cut it.
bool holdsFixedCaption(const QWidget* widget)
{
    if (widget->parentWidget() == nullptr || widget->parentWidget()->layout() != nullptr)
        return false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return false;
}

// A wrapped text must fit the height its lines take at the control's width.
bool fits(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label && label->wordWrap())
        return label->heightForWidth(label->width()) <= label->height();
    return widget->sizeHint().width() <= widget->width();
}

void fit(QWidget* widget)
{
    // Only a caption shrunk for an earlier text is given its designed font back; the others are not touched,
    // so the first paint sets no font on a control that fits.
    const QVariant designed = widget->property(kDesignedFont);
    if (designed.isValid())
        widget->setFont(designed.value<QFont>());
    QFont font = widget->font();
    // Fonts sized in pixels are already bound to the layout's pixels.
    if (fits(widget) || font.pointSizeF() <= 0)
        return;
    if (!designed.isValid())
        widget->setProperty(kDesignedFont, font);
    while (!fits(widget) && font.pointSizeF() - kStep >= kSmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - kStep);
        widget->setFont(font);
    }
}

} // namespace

void FitCaptions(QWidget* window)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (holdsFixedCaption(widget))
            fit(widget);
    }
}
