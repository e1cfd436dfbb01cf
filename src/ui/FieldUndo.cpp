/*
 * Keeps its own undo and redo stacks of a line edit's whole text. Each textChanged pushes the
 * previous text onto the undo stack and empties the redo stack. handleKey moves texts between the
 * two stacks. m_restoring keeps restore's own setText from being recorded as an edit.
 */
#include "ui/FieldUndo.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

FieldUndo::FieldUndo(QLineEdit* text) : QObject(text), m_text(text), m_current(text->text())
{
    connect(text, &QLineEdit::textChanged, this, &FieldUndo::onTextChanged);
}

void FieldUndo::restart()
{
    m_undo.clear();
    m_redo.clear();
    m_current = m_text->text();
}

void FieldUndo::onTextChanged(const QString& text)
{
    // A signal that carries the same text as the current one adds no undo step.
    if (m_restoring || text == m_current)
        return;
    m_undo.append(m_current);
    m_redo.clear();
    m_current = text;
}

bool FieldUndo::handleKey(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Undo)) {
        restore(m_undo, m_redo);
        // Undo and redo keys count as handled even when nothing is left to undo or redo.
        return true;
    }
    if (key.matches(QKeySequence::Redo)) {
        restore(m_redo, m_undo);
        return true;
    }
    return false;
}

void FieldUndo::restore(QStringList& from, QStringList& to)
{
    // A read-only field is left unchanged.
    if (from.isEmpty() || m_text->isReadOnly())
        return;
    to.append(m_current);
    m_restoring = true;
    m_text->setText(from.takeLast());
    m_restoring = false;
    // The current text is read back from the line after setText.
    m_current = m_text->text();
}
