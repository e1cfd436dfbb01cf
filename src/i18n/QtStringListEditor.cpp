/*
 * Edits a widget's list of strings in place for StringListEditor callers. open picks a Kind from
 * the widget's type, the constructor records and relaxes state that would disturb editing
 * (selection, list sorting, line wrap) and snapshots the lines, and the destructor writes the
 * lines back and restores that state. Combo boxes, list widgets and radio groups change live on
 * each call, while text widgets and an "items" property are edited in m_lines and written once on
 * destruction. The widget is held through a QPointer, so once it is deleted the public calls and
 * the destructor do nothing.
 */
#include "i18n/QtStringListEditor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

namespace
{

QList<QRadioButton*> radios(QObject* group)
{
    // Only direct children count, so radio buttons inside a nested container of the group are not
    // its items.
    return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// A widget that keeps its own items (a radio group with its button group, layout and selection).
bool hasItemsProperty(const QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    // A missing property gives index -1, whose QMetaProperty is invalid, so isValid rejects it;
    // the property must also be writable and hold a QStringList.
    const QMetaProperty items = meta->property(meta->indexOfProperty("items"));
    return items.isValid() && items.isWritable() && items.metaType() == QMetaType::fromType<QStringList>();
}

QString fromUtf8(const std::string& utf8)
{
    // The byte count is passed, so the text is not cut at an embedded zero byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

std::unique_ptr<QtStringListEditor> QtStringListEditor::open(QObject* object)
{
    // The order of checks decides the kind: a group box with a writable "items" string-list
    // property is edited through that property rather than its radio buttons, and a group box
    // without radio buttons gives null.
    Kind kind;
    if (qobject_cast<QComboBox*>(object))
        kind = Kind::ComboBox;
    else if (qobject_cast<QListWidget*>(object))
        kind = Kind::ListWidget;
    else if (qobject_cast<QPlainTextEdit*>(object))
        kind = Kind::PlainTextEdit;
    else if (qobject_cast<QTextEdit*>(object))
        kind = Kind::TextEdit;
    else if (qobject_cast<QLabel*>(object))
        kind = Kind::Label;
    else if (hasItemsProperty(object))
        kind = Kind::ItemsProperty;
    else if (qobject_cast<QGroupBox*>(object) && !radios(object).isEmpty())
        kind = Kind::RadioGroup;
    else
        return nullptr;
    return std::unique_ptr<QtStringListEditor>(new QtStringListEditor(object, kind));
}

QtStringListEditor::QtStringListEditor(QObject* object, Kind kind) : m_object(object), m_kind(kind)
{
    switch (m_kind) {
    case Kind::ComboBox:
        // currentIndex is -1 for an empty combo box, which the destructor restores as no
        // selection.
        m_selected = static_cast<QComboBox*>(object)->currentIndex();
        break;
    case Kind::ListWidget: {
        auto* list = static_cast<QListWidget*>(object);
        m_selected = list->currentRow();
        m_sorted = list->isSortingEnabled();
        // With sorting off, appended and renamed items stay at the positions setItem and
        // removeLast address by index.
        list->setSortingEnabled(false);
        break;
    }
    case Kind::PlainTextEdit:
        m_wrapMode = static_cast<QPlainTextEdit*>(object)->lineWrapMode();
        // The previous mode is kept as an int in m_wrapMode and cast back by the destructor.
        static_cast<QPlainTextEdit*>(object)->setLineWrapMode(QPlainTextEdit::NoWrap);
        break;
    case Kind::TextEdit:
        m_wrapMode = static_cast<QTextEdit*>(object)->lineWrapMode();
        static_cast<QTextEdit*>(object)->setLineWrapMode(QTextEdit::NoWrap);
        break;
    default:
        break;
    }
    // For item kinds the snapshot is not used by items(), which reads the widget live; for
    // ItemsProperty the destructor compares it against a fresh read.
    m_lines = read();
}

QtStringListEditor::~QtStringListEditor()
{
    if (!m_object)
        return;
    // Lines are joined with '\n': {"a", "b"} becomes "a\nb", and no lines give an empty text,
    // which read() turns back into no lines.
    const QString text = m_lines.join(QLatin1Char('\n'));
    switch (m_kind) {
    case Kind::ComboBox: {
        // A selection whose item went away moves to the last item left: a selector with items always shows
        // the entry that is read from it.
        auto* combo = static_cast<QComboBox*>(m_object.data());
        // Example: item 3 selected and two items left gives index 1; an emptied combo gets -1 (no
        // selection), and a saved -1 stays -1.
        combo->setCurrentIndex(std::min(m_selected, combo->count() - 1));
        break;
    }
    case Kind::ListWidget: {
        auto* list = static_cast<QListWidget*>(m_object.data());
        // The saved row is kept only while it is still in range, and sorting comes back
        // afterwards, which may reorder the rows again.
        list->setCurrentRow(m_selected < list->count() ? m_selected : -1);
        list->setSortingEnabled(m_sorted);
        break;
    }
    case Kind::PlainTextEdit: {
        auto* edit = static_cast<QPlainTextEdit*>(m_object.data());
        // An unchanged text is not set again, so the edit keeps its document as it was.
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        edit->setLineWrapMode(static_cast<QPlainTextEdit::LineWrapMode>(m_wrapMode));
        break;
    }
    case Kind::TextEdit: {
        auto* edit = static_cast<QTextEdit*>(m_object.data());
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        edit->setLineWrapMode(static_cast<QTextEdit::LineWrapMode>(m_wrapMode));
        break;
    }
    case Kind::Label: {
        auto* label = static_cast<QLabel*>(m_object.data());
        if (label->text() != text)
            label->setText(text);
        break;
    }
    case Kind::ItemsProperty:
        // The property is written only when its value differs from the edited lines.
        if (read() != m_lines)
            m_object->setProperty("items", m_lines);
        break;
    case Kind::RadioGroup:
        // Radio buttons were changed live and have nothing to write back.
        break;
    }
}

QStringList QtStringListEditor::read() const
{
    QStringList items;
    switch (m_kind) {
    case Kind::ComboBox: {
        const auto* combo = static_cast<QComboBox*>(m_object.data());
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        break;
    }
    case Kind::ListWidget: {
        const auto* list = static_cast<QListWidget*>(m_object.data());
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        break;
    }
    case Kind::RadioGroup:
        for (const auto* radio : radios(m_object))
            items << radio->text();
        break;
    case Kind::ItemsProperty:
        items = m_object->property("items").toStringList();
        break;
    case Kind::PlainTextEdit:
    case Kind::TextEdit:
    case Kind::Label: {
        // A label's text is taken as is, so rich-text markup stays part of the lines.
        const QString text = m_kind == Kind::Label ? static_cast<QLabel*>(m_object.data())->text()
                             : m_kind == Kind::TextEdit
                                 ? static_cast<QTextEdit*>(m_object.data())->toPlainText()
                                 : static_cast<QPlainTextEdit*>(m_object.data())->toPlainText();
        // An empty text means no lines; splitting it would give one empty line.
        if (!text.isEmpty())
            items = text.split(QLatin1Char('\n'));
        break;
    }
    }
    return items;
}

std::vector<std::string> QtStringListEditor::items() const
{
    std::vector<std::string> out;
    if (!m_object)
        return out;
    // Item kinds are read live from the widget, where edits land at once; the other kinds report
    // the buffered lines.
    for (const QString& line :
         m_kind == Kind::ComboBox || m_kind == Kind::ListWidget || m_kind == Kind::RadioGroup ? read()
                                                                                              : m_lines)
        out.push_back(line.toStdString());
    return out;
}

void QtStringListEditor::setItem(std::size_t index, const std::string& utf8)
{
    if (!m_object)
        return;
    const QString text = fromUtf8(utf8);
    // The caller must pass an index below the current item count.
    const int i = static_cast<int>(index);
    switch (m_kind) {
    case Kind::ComboBox:
        static_cast<QComboBox*>(m_object.data())->setItemText(i, text);
        break;
    case Kind::ListWidget:
        static_cast<QListWidget*>(m_object.data())->item(i)->setText(text);
        break;
    case Kind::RadioGroup:
        radios(m_object).at(i)->setText(text);
        break;
    default:
        m_lines[i] = text;
        break;
    }
}

void QtStringListEditor::append(const std::string& utf8)
{
    if (!m_object)
        return;
    const QString text = fromUtf8(utf8);
    switch (m_kind) {
    case Kind::ComboBox:
        static_cast<QComboBox*>(m_object.data())->addItem(text);
        break;
    case Kind::ListWidget:
        static_cast<QListWidget*>(m_object.data())->addItem(text);
        break;
    case Kind::RadioGroup: {
        auto* group = static_cast<QGroupBox*>(m_object.data());
        // An added item is one of the group's choices, exclusive with the others.
        const auto existing = radios(group);
        // The new button joins the QButtonGroup of the first existing button when it has one.
        QButtonGroup* choices = existing.isEmpty() ? nullptr : existing.constFirst()->group();
        auto* radio = new QRadioButton(text, group);
        if (choices)
            choices->addButton(radio);
        // Without a layout the button is only parented to the group, not placed by a layout.
        if (group->layout())
            group->layout()->addWidget(radio);
        // A child created after its parent is shown stays hidden until shown.
        radio->show();
        break;
    }
    default:
        m_lines << text;
        break;
    }
}

void QtStringListEditor::removeLast()
{
    if (!m_object)
        return;
    switch (m_kind) {
    case Kind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(m_object.data());
        // Callers remove only while items remain, as TsiLang::applyList does when the current
        // count exceeds the wanted one.
        combo->removeItem(combo->count() - 1);
        break;
    }
    case Kind::ListWidget: {
        auto* list = static_cast<QListWidget*>(m_object.data());
        // takeItem detaches the item from the list; the list no longer owns it, so it is deleted
        // here.
        delete list->takeItem(list->count() - 1);
        break;
    }
    case Kind::RadioGroup:
        // Deleting the button also takes it out of the group box's children, so the next radios()
        // call no longer lists it.
        delete radios(m_object).constLast();
        break;
    default:
        m_lines.removeLast();
        break;
    }
}
