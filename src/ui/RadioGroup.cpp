/*
 * Builds a framed group of radio buttons kept in an exclusive QButtonGroup whose ids equal the
 * item positions, placed column by column in a grid. setItems reuses the buttons by id, deletes or
 * adds them only at the end, then arrange lays them out again. Selection changes reach
 * itemIndexChanged through idToggled with checked true, and user clicks reach itemClicked. The
 * first constructed group installs an accessibility factory, so each group is announced with its
 * own title.
 */
#include "ui/RadioGroup.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace
{

// A group box inside another group box is otherwise announced with the outer box's title.
class RadioGroupAccessible : public QAccessibleWidget
{
public:
    explicit RadioGroupAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        // Only a group with no accessible name set takes its title, with every '&' access-key
        // marker removed so it is not read aloud.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QGroupBox*>(widget())->title().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* radioGroupAccessible(const QString& className, QObject* object)
{
    // Any other class gets nullptr, which leaves it to the other installed factories.
    if (className == QLatin1String("RadioGroup") && object && object->isWidgetType())
        return new RadioGroupAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

RadioGroup::RadioGroup(QWidget* parent)
    : PanelGroupBox(parent), m_buttons(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    // A static local is initialised once per process, so the factory is installed only once
    // however many groups are built; the comma expression turns the call into a bool.
    static const bool accessibleInstalled = (QAccessible::installFactory(radioGroupAccessible), true);
    Q_UNUSED(accessibleInstalled);
    m_buttons->setExclusive(true);
    m_layout->setContentsMargins(8, 2, 8, 4);
    m_layout->setVerticalSpacing(0);
    // idToggled fires both for the button turned off and for the one turned on, so only the
    // checked side emits. Each change then gives one signal with the new id.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
    connect(m_buttons, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    // buttons() keeps the order of adding, and buttons are added by rising id and removed from the
    // end, so the texts come out in item order.
    for (QAbstractButton* button : m_buttons->buttons())
        texts << button->text();
    return texts;
}

void RadioGroup::setItems(const QStringList& items)
{
    // Read before any button is deleted, because deleting the checked one leaves checkedId at -1.
    const int selected = itemIndex();
    while (m_buttons->buttons().size() > items.size()) {
        // Ids run 0 to count-1, so the last id is the count minus one. The button leaves the group
        // before it is deleted.
        QAbstractButton* last = m_buttons->button(static_cast<int>(m_buttons->buttons().size()) - 1);
        m_buttons->removeButton(last);
        delete last;
    }
    for (int i = 0; i < items.size(); ++i) {
        QAbstractButton* button = m_buttons->button(i);
        if (!button) {
            button = new QRadioButton(this);
            button->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
            m_buttons->addButton(button, i);
        }
        button->setText(items.at(i));
    }
    arrange();
    // A selection whose item went away moves to the last item left, so one item stays checked.
    if (selected >= items.size() && !items.isEmpty())
        m_buttons->button(static_cast<int>(items.size()) - 1)->setChecked(true);
    else if (selected >= 0 && items.isEmpty())
        emit itemIndexChanged(-1);
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An existing id is checked, and idToggled reports it. Any other index, including -1, clears
    // the selection.
    if (QAbstractButton* button = m_buttons->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = m_buttons->checkedButton()) {
        // An exclusive group will not uncheck its checked button, so exclusivity is off just for
        // that step. The -1 is emitted by hand, since the toggle handler ignores unchecked
        // buttons. With nothing checked, nothing happens.
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
        emit itemIndexChanged(-1);
    }
}

void RadioGroup::setColumns(int columns)
{
    // At least one column, since arrange divides by the column count.
    m_columns = std::max(1, columns);
    arrange();
}

void RadioGroup::arrange()
{
    const auto buttons = m_buttons->buttons();
    const int count = static_cast<int>(buttons.size());
    // Rows are rounded up and filled column by column. For example, 5 buttons in 2 columns give 3
    // rows: buttons 0-2 go in column 0 and buttons 3-4 in column 1.
    const int rows = (count + m_columns - 1) / m_columns;
    for (int i = 0; i < count; ++i) {
        // Taking the button out first means each button holds only one grid cell after a new
        // arrangement.
        m_layout->removeWidget(buttons.at(i));
        m_layout->addWidget(buttons.at(i), rows ? i % rows : 0, rows ? i / rows : 0);
    }
}
