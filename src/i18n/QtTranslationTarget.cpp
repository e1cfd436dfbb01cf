/*
 * Maps the component and property names of translation rows onto a live Qt window. component
 * resolves a name, ignoring case, to the window itself (by its window name, class name or object
 * name) or to the first descendant with that object name. readText and writeText choose accessors
 * from the property name: Caption, Hint, Text and Font.Name map onto Qt getters and setters by
 * object type, and other names are used as Qt properties holding a QString. editList hands Items,
 * Lines and HTMLText to QtStringListEditor.
 */
#include "i18n/QtTranslationTarget.h"

#include "i18n/QtStringListEditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace
{

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool same(const QString& a, const QString& b)
{
    // Case is ignored, so property "caption" matches "Caption" and component names match object
    // names in any case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first object below parent named name, in the order findChildren lists them (each object before the
// ones inside it). Stops at the first match instead of listing the whole window for every row.
QObject* descendantNamed(const QObject* parent, const QString& name)
{
    // Depth first over all QObject children, so actions and other non-widget children are found as
    // well as widgets.
    for (QObject* child : parent->children()) {
        if (same(child->objectName(), name))
            return child;
        if (QObject* found = descendantNamed(child, name))
            return found;
    }
    return nullptr;
}

// The shown text of a control, or nothing when the control shows none that can be read and written.
std::optional<QString> caption(QObject* object, bool isWindow)
{
    // The window is asked for its title before any type check, even when it is also a button or
    // label.
    if (isWindow)
        return static_cast<QWidget*>(object)->windowTitle();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    return std::nullopt;
}

bool setCaption(QObject* object, bool isWindow, const QString& text)
{
    // The checks follow caption's order, so a write reaches the same text a read returns;
    // writeText ignores the result.
    if (isWindow)
        static_cast<QWidget*>(object)->setWindowTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(object))
        group->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(object))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setText(text);
    else
        return false;
    return true;
}

std::optional<QString> hint(QObject* object)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->toolTip();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->toolTip();
    return std::nullopt;
}

// A pick-only list shows the text of its selected item; that text is not assigned, so the selection stays.
std::optional<QString> editText(QObject* object)
{
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && combo->isEditable())
        return combo->currentText();
    return std::nullopt;
}

std::optional<QString> stringProperty(QObject* object, const char* name)
{
    const QVariant value = object->property(name);
    // Only a value of type QString counts, so numeric or other properties are neither read nor
    // written as text.
    if (!value.isValid() || value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

QtTranslationTarget::QtTranslationTarget(QWidget* window, QString windowName, QString className)
    : m_window(window), m_windowName(std::move(windowName)), m_className(std::move(className))
{
}

QObject* QtTranslationTarget::component(std::string_view name) const
{
    if (!m_window)
        return nullptr;
    const QString wanted = toQString(name);
    // An empty name returns null; otherwise it would match the first object with an empty object
    // name.
    if (wanted.isEmpty())
        return nullptr;
    // Any of the window's three names selects the window itself, which TsiLang relies on when it
    // writes window rows under the class name.
    if (same(wanted, m_windowName) || same(wanted, m_className) || same(wanted, m_window->objectName()))
        return m_window;
    return descendantNamed(m_window, wanted);
}

bool QtTranslationTarget::hasComponent(std::string_view name) const
{
    return component(name) != nullptr;
}

std::optional<std::string> QtTranslationTarget::readText(std::string_view name,
                                                         std::string_view property) const
{
    QObject* object = component(name);
    if (!object)
        return std::nullopt;
    const QString prop = toQString(property);
    std::optional<QString> text;
    if (same(prop, QStringLiteral("Caption")))
        text = caption(object, object == m_window);
    else if (same(prop, QStringLiteral("Hint")))
        text = hint(object);
    else if (same(prop, QStringLiteral("Text")))
        text = editText(object);
    else if (same(prop, QStringLiteral("Font.Name")) && qobject_cast<QWidget*>(object))
        text = static_cast<QWidget*>(object)->font().family();
    else if (!prop.contains(QLatin1Char('.')))
        text = stringProperty(object, prop.toUtf8().constData());
    if (!text)
        return std::nullopt;
    return text->toStdString();
}

void QtTranslationTarget::writeText(std::string_view name, std::string_view property, const std::string& utf8)
{
    QObject* object = component(name);
    if (!object)
        return;
    const QString prop = toQString(property);
    const QString text = toQString(utf8);
    if (same(prop, QStringLiteral("Caption"))) {
        // Objects of other types are left unchanged.
        setCaption(object, object == m_window, text);
    } else if (same(prop, QStringLiteral("Hint"))) {
        if (auto* widget = qobject_cast<QWidget*>(object))
            widget->setToolTip(text);
        else if (auto* action = qobject_cast<QAction*>(object))
            action->setToolTip(text);
    } else if (same(prop, QStringLiteral("Text"))) {
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            edit->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(object); combo && combo->isEditable())
            combo->setEditText(text);
    } else if (same(prop, QStringLiteral("Font.Name"))) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            QFont font = widget->font();
            font.setFamily(text);
            widget->setFont(font);
        }
    } else if (stringProperty(object, prop.toUtf8().constData())) {
        object->setProperty(prop.toUtf8().constData(), text);
    }
}

std::unique_ptr<StringListEditor> QtTranslationTarget::editList(std::string_view name,
                                                                std::string_view property)
{
    QObject* object = component(name);
    const QString prop = toQString(property);
    // Other property names, and names of components that are not found, give no editor.
    const bool listProperty = same(prop, QStringLiteral("Items")) || same(prop, QStringLiteral("Lines")) ||
                              same(prop, QStringLiteral("HTMLText"));
    if (!object || !listProperty)
        return nullptr;
    // Still null when the object shows no list of strings.
    return QtStringListEditor::open(object);
}
