/*
 * Gives each LanguageSelector combo box its own accessible description and installs the factory
 * that hands it out. `install()` registers `languageSelectorFactory` with Qt once. The factory
 * then answers Qt's queries for every object of that class name with a new
 * `LabelledComboBoxAccessible`. That interface reads its name, value and expanded state from the
 * box and its popup view. It exposes the view as its only child and toggles the popup for both of
 * its actions.
 */
#include "ui/LabelledComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace
{

QAccessibleInterface* languageSelectorFactory(const QString& className, QObject* object)
{
    // Only an object whose class name is LanguageSelector gets this interface; a null result lets
    // Qt fall back to its other factories.
    if (className == QLatin1String("LanguageSelector") && object && object->isWidgetType())
        return new LabelledComboBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

LabelledComboBoxAccessible::LabelledComboBoxAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

void LabelledComboBoxAccessible::install()
{
    // The static initialiser runs once per process, so calling `install()` again does not register
    // the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(languageSelectorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox* LabelledComboBoxAccessible::box() const
{
    return static_cast<QComboBox*>(object());
}

QString LabelledComboBoxAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        // An empty accessible name falls back to the current entry, as Qt's own combo box would
        // do.
        return box()->accessibleName().isEmpty() ? box()->currentText() : box()->accessibleName();
    case QAccessible::Value:
        return box()->currentText();
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State LabelledComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // The popup's visibility decides expanded and collapsed, and the two always disagree.
    state.expanded = box()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

int LabelledComboBoxAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface* LabelledComboBoxAccessible::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
}

int LabelledComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child->object() == box()->view() ? 0 : -1;
}

QStringList LabelledComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void LabelledComboBoxAccessible::doAction(const QString& action)
{
    if (action != showMenuAction() && action != pressAction())
        return;
    // Both accepted actions toggle the popup: a visible list is hidden, a hidden one is shown.
    if (box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}
