#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What a screen reader is told about the language selector. Qt names a combo box on Linux by its current
// entry ("German"), so the reader never says what the list is for; this one is named by its label
// ("Language") and gives the entry as its value.
class LabelledComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit LabelledComboBoxAccessible(QComboBox* box);

    // Makes the language selectors of the program use this description.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    QComboBox* box() const;
};
