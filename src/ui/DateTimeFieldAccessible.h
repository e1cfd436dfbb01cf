#pragma once

#include <QAccessibleWidget>

class QDateTimeEdit;
class QLineEdit;

// What a screen reader is told about a time or date field. Qt gives such a field a numeric value, which
// a date or time is not: the bridge to the Linux screen readers sends 0 for it. This one gives the shown
// text ("13:05:00") as the value and through the text interface, and no numeric value.
class DateTimeFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DateTimeFieldAccessible(QDateTimeEdit* field);

    // Makes the time and date fields of the program use this description.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

    // The text of the field, as its edit line holds it (Qt describes that line only as part of the field).
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QDateTimeEdit* field() const;
    QLineEdit* line() const;
};
