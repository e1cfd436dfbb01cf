/*
 * A QDoubleSpinBox whose text is read by EditorRanges::parseDecimalNumber after the locale's
 * separator is turned into a point. Text that cannot be read counts as the minimum. validate
 * checks only which characters appear and keeps a single separator. setNumber, stepBy and
 * focusOutEvent cut the number into range and write the text back. On focus out, exited is emitted
 * after the base class has handled the event.
 */
#include "ui/DecimalField.h"

#include "device/EditorRanges.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

DecimalField::DecimalField(QWidget* parent) : QDoubleSpinBox(parent) {}

QChar DecimalField::decimalSeparator() const
{
    const QString point = locale().decimalPoint();
    // Falls back to '.' when the locale gives no decimal point.
    return point.isEmpty() ? QChar(u'.') : point.front();
}

void DecimalField::setEditorRange(const EditorRange& range)
{
    // Decimals come first because QDoubleSpinBox rounds the range and the value to the decimals
    // currently set.
    setDecimals(range.decimals);
    setRange(range.minimum, range.maximum);
    setSingleStep(range.step);
    setNumber(range.defaultValue);
}

double DecimalField::numberOf(const QString& text) const
{
    QString plain = text.trimmed();
    plain.replace(decimalSeparator(), u'.');
    // In a locale with a comma, "1,5" is read as "1.5".
    return EditorRanges::parseDecimalNumber(plain.toStdString()).value_or(minimum());
}

double DecimalField::number() const
{
    return numberOf(lineEdit()->text());
}

void DecimalField::setNumber(double value)
{
    // A NaN becomes the minimum, because clamping a NaN gives no number in range.
    const double bounded = std::isnan(value) ? minimum() : std::clamp(value, minimum(), maximum());
    setValue(bounded);
    lineEdit()->setText(textFromValue(bounded));
}

void DecimalField::stepBy(int steps)
{
    // Steps from the number in the text rather than value(), so typing that is not yet committed
    // counts: text 2.5, step 0.1 and 3 steps give 2.8, then the result is cut into range.
    setNumber(number() + steps * singleStep());
}

QValidator::State DecimalField::validate(QString& input, int& pos) const
{
    const QChar separator = decimalSeparator();
    // A typed point is stored as the locale's separator.
    input.replace(u'.', separator);
    int exponents = 0;
    for (const QChar c : input) {
        if (c == u'e' || c == u'E')
            ++exponents;
        else if (!c.isDigit() && c != u'+' && c != u'-' && c != separator)
            return QValidator::Invalid;
    }
    // Digits and signs may stand anywhere here; only a second exponent letter is refused.
    if (exponents > 1)
        return QValidator::Invalid;
    const qsizetype first = input.indexOf(separator);
    if (first >= 0 && input.indexOf(separator, first + 1) >= 0) {
        // A second separator only moves the caret behind the first one.
        const qsizetype typed = (pos > 0 && input.at(pos - 1) == separator && pos - 1 != first)
                                    ? pos - 1
                                    : input.indexOf(separator, first + 1);
        input.remove(typed, 1);
        pos = static_cast<int>(first + 1);
        // A separator left after the removal, from a paste for instance, is still refused.
        if (input.indexOf(separator, first + 1) >= 0)
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

double DecimalField::valueFromText(const QString& text) const
{
    return numberOf(text);
}

void DecimalField::focusOutEvent(QFocusEvent* event)
{
    // The text is rewritten only when it differs from the in-range value, then the value is
    // committed before the base class runs.
    const double bounded = std::clamp(number(), minimum(), maximum());
    const QString text = textFromValue(bounded);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    setValue(bounded);
    QDoubleSpinBox::focusOutEvent(event);
    emit exited();
}
