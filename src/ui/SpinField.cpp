/*
 * A QSpinBox whose line-edit text is the source of its number. numberOf parses the text with
 * EditorRanges::parseWholeNumber and falls back to the minimum. validate refuses any character
 * other than digits and signs, and clamps on every change only when cutting back while typing is
 * on. Otherwise cutBackText clamps when the focus leaves, before exited is emitted. A FieldUndo on
 * the line edit sees keys before the spin box, and setNumber restarts it. A filter on the line
 * edit turns double-clicks into doubleClicked.
 */
#include "ui/SpinField.h"

#include "device/EditorRanges.h"
#include "ui/FieldUndo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace
{

bool onlyDigitsAndSigns(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isDigit() || c == u'+' || c == u'-'; });
}

} // namespace

SpinField::SpinField(QWidget* parent) : QSpinBox(parent), m_undo(new FieldUndo(lineEdit()))
{
    lineEdit()->installEventFilter(this);
}

void SpinField::setEditorRange(const EditorRange& range)
{
    // The range's values are truncated to int.
    setRange(static_cast<int>(range.minimum), static_cast<int>(range.maximum));
    setSingleStep(static_cast<int>(range.step));
    m_whileTyping = range.cutBackWhileTyping;
    // The default goes through setNumber, so it is clamped like any program value.
    setNumber(static_cast<int>(range.defaultValue));
}

int SpinField::numberOf(const QString& text) const
{
    return EditorRanges::parseWholeNumber(text.toStdString()).value_or(minimum());
}

int SpinField::number() const
{
    return numberOf(lineEdit()->text());
}

void SpinField::setNumber(int value)
{
    const int bounded = std::clamp(value, minimum(), maximum());
    setValue(bounded);
    // The text is written too, since number() reads the text rather than value().
    lineEdit()->setText(textFromValue(bounded));
    m_undo->restart();
}

void SpinField::setNumberUndoable(int value)
{
    const QString text = textFromValue(std::clamp(value, minimum(), maximum()));
    // An equal text is left alone.
    if (lineEdit()->text() == text)
        return;
    lineEdit()->setText(text);
}

void SpinField::stepBy(int steps)
{
    // Stepping starts from the text's number, even out of range, in long long to avoid overflow.
    // With range 0-100, step 10 and text "150", one step up gives 160, clamped to 100.
    const long long next = static_cast<long long>(number()) + static_cast<long long>(steps) * singleStep();
    const int bounded = static_cast<int>(std::clamp<long long>(next, minimum(), maximum()));
    setValue(bounded);
    lineEdit()->setText(textFromValue(bounded));
}

QValidator::State SpinField::validate(QString& input, int& pos) const
{
    if (!onlyDigitsAndSigns(input))
        return QValidator::Invalid;
    // Out-of-range text is accepted here and cut back on focus out.
    if (!m_whileTyping)
        return QValidator::Acceptable;
    // For example, with a maximum of 500, typing "600" becomes "500" with the caret at the end.
    const QString bounded = textFromValue(std::clamp(numberOf(input), minimum(), maximum()));
    if (bounded != input) {
        input = bounded;
        pos = static_cast<int>(input.size());
    }
    return QValidator::Acceptable;
}

int SpinField::valueFromText(const QString& text) const
{
    return numberOf(text);
}

void SpinField::cutBackText()
{
    const int bounded = std::clamp(number(), minimum(), maximum());
    const QString text = textFromValue(bounded);
    // Only the parts that differ are written.
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    if (value() != bounded)
        setValue(bounded);
}

void SpinField::focusOutEvent(QFocusEvent* event)
{
    // Cutting back comes before exited, so rules on exited, such as the heart-rate order, read
    // numbers in range.
    cutBackText();
    QSpinBox::focusOutEvent(event);
    emit exited();
}

void SpinField::keyPressEvent(QKeyEvent* event)
{
    // Keys that FieldUndo handles never reach the spin box.
    if (m_undo->handleKey(*event)) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

bool SpinField::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is reported and still passed on.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick)
        emit doubleClicked();
    return QSpinBox::eventFilter(watched, event);
}
