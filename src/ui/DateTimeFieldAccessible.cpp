/*
 * Describes QDateTimeEdit fields to accessibility clients through a factory that Qt consults when
 * it builds an accessible interface. The field is reported as a spin box whose Value text is the
 * shown text, with step up and step down added as actions. The text interface is answered from the
 * field's inner QLineEdit, which line() looks up again on every call. install() registers the
 * factory only once per process.
 */
#include "ui/DateTimeFieldAccessible.h"

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLineEdit>

namespace
{

QAccessibleInterface* dateTimeFieldFactory(const QString& className, QObject* object)
{
    // Any other class name, or a non-widget object, gets nullptr, so Qt falls back to its other
    // factories and its default description.
    if (className == QLatin1String("QDateTimeEdit") && object && object->isWidgetType())
        return new DateTimeFieldAccessible(static_cast<QDateTimeEdit*>(object));
    return nullptr;
}

} // namespace

DateTimeFieldAccessible::DateTimeFieldAccessible(QDateTimeEdit* field)
    : QAccessibleWidget(field, QAccessible::SpinBox)
{
}

void DateTimeFieldAccessible::install()
{
    // A function-local static is initialised once, so repeated install() calls register the
    // factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(dateTimeFieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QDateTimeEdit* DateTimeFieldAccessible::field() const
{
    return static_cast<QDateTimeEdit*>(object());
}

QLineEdit* DateTimeFieldAccessible::line() const
{
    return field()->findChild<QLineEdit*>();
}

void* DateTimeFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Reporting the text interface here is what makes clients call the text methods below.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString DateTimeFieldAccessible::text(QAccessible::Text kind) const
{
    // For a time field this is the shown text, e.g. "13:05:00".
    if (kind == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(kind);
}

QStringList DateTimeFieldAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void DateTimeFieldAccessible::doAction(const QString& action)
{
    // A disabled field ignores every action, the inherited ones as well.
    if (!field()->isEnabled())
        return;
    if (action == increaseAction())
        field()->stepUp();
    else if (action == decreaseAction())
        field()->stepDown();
    else
        QAccessibleWidget::doAction(action);
}

void DateTimeFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only selection index 0 exists. A selection starting at 3 with 2 selected characters gives
    // offsets 3 and 5.
    if (selectionIndex == 0 && line()->hasSelectedText()) {
        *startOffset = line()->selectionStart();
        *endOffset = *startOffset + int(line()->selectedText().size());
    }
}

int DateTimeFieldAccessible::selectionCount() const
{
    return line()->hasSelectedText() ? 1 : 0;
}

void DateTimeFieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void DateTimeFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        line()->deselect();
}

void DateTimeFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The end offset is turned into the length that QLineEdit::setSelection takes.
    if (selectionIndex == 0)
        line()->setSelection(startOffset, endOffset - startOffset);
}

int DateTimeFieldAccessible::cursorPosition() const
{
    return line()->cursorPosition();
}

void DateTimeFieldAccessible::setCursorPosition(int position)
{
    line()->setCursorPosition(position);
}

QString DateTimeFieldAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    // mid cuts an end past the text down to the text's length.
    return line()->text().mid(startOffset, endOffset - startOffset);
}

int DateTimeFieldAccessible::characterCount() const
{
    return int(line()->text().size());
}

QRect DateTimeFieldAccessible::characterRect(int offset) const
{
    const QString shown = line()->text();
    // An offset outside the text gives an empty rectangle.
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // Left-aligned text after the line's margins; Qt itself tells no more about a character's place.
    const QFontMetrics metrics = line()->fontMetrics();
    const QRect inside = line()->contentsRect().marginsRemoved(line()->textMargins());
    // x is the inner left edge plus the advance of the text before the character; the character's
    // height is centred vertically in the inner rectangle.
    const QRect local(inside.left() + metrics.horizontalAdvance(shown.left(offset)),
                      inside.top() + (inside.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    // Accessibility clients take screen coordinates, so the rectangle is mapped to global.
    return QRect(line()->mapToGlobal(local.topLeft()), local.size());
}

int DateTimeFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = line()->mapFromGlobal(point);
    // A point outside the edit line gives -1.
    return line()->rect().contains(local) ? line()->cursorPositionAt(local) : -1;
}

void DateTimeFieldAccessible::scrollToSubstring(int, int)
{
    // The field is as wide as its text: nothing to scroll.
}

QString DateTimeFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}
