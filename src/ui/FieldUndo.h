#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QLineEdit;

// Undo and redo of a number field's text, kept apart from the line edit's own history: that history is
// cleared whenever the field's validator corrects the text (a cut that leaves it empty, a number cut back to
// the range while typing), and Ctrl+Z then had nothing to bring back.
class FieldUndo : public QObject
{
    Q_OBJECT
public:
    explicit FieldUndo(QLineEdit* text);

    // The text the program set is the new starting point: nothing before it is undone.
    void restart();
    // Runs Ctrl+Z (undo) or Ctrl+Y / Ctrl+Shift+Z (redo); returns whether the key was one of them.
    bool handleKey(const QKeyEvent& key);

private:
    void onTextChanged(const QString& text);
    void restore(QStringList& from, QStringList& to);

    QLineEdit* m_text;
    QString m_current;
    QStringList m_undo;
    QStringList m_redo;
    bool m_restoring = false;
};
