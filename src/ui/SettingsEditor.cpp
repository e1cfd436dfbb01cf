/*
 * Ties the setup window's controls together. Preset menus fill the odometer and wheel fields, and
 * a PC-time checkbox with a one-second timer drives the time and date pickers. Other rules keep
 * the heart-rate limits in order, show the lap distance or time field for the lap mode, limit a
 * typed lap time, toggle units, show the sex picture and set accessible names. Every rule runs
 * under ErrorReport::guard. m_changingByProgram is raised with QScopedValueRollback around program
 * writes, so change handlers can tell them from the user's. An event filter on the pickers, their
 * line edits, three fields and the arrow buttons catches user edits, menu keys, section clicks and
 * palette changes.
 */
#include "ui/SettingsEditor.h"

#include "device/EditorRanges.h"
#include "i18n/MessageTexts.h"

#include "ui/ErrorReport.h"
#include "ui/Pictures.h"
#include "ui/PresetMenus.h"
#include "ui_TFOrdakSetup.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <array>

namespace
{

QString translated(std::string_view id, std::string_view english)
{
    return QString::fromStdString(MessageTexts::textOr(id, english));
}

// Every '&' goes, so a doubled "&&" loses both characters.
QString withoutAccessKeys(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Keys that change a picker's text: steps, deletions, pasting and typed letters or digits. A typed
// separator only moves on to the next section.
bool editsPicker(const QKeyEvent& key)
{
    // Steps and deletions count as edits whatever modifier is held.
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    // Paste is checked before the modifier test, because its shortcut carries Ctrl.
    if (key.matches(QKeySequence::Paste))
        return true;
    // Other combinations with Ctrl, Alt or Meta are shortcuts, not typing.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    // Only the first character of the key's text is looked at.
    return !text.isEmpty() && text.front().isLetterOrNumber();
}

// Alt+Down and F4 open a field's preset menu, as they open a combo box's list.
bool opensPresetMenu(const QKeyEvent& key)
{
    // The keypad modifier is masked out, so Alt+Down on the keypad also opens the menu. Shift+F4
    // matches neither case.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
           (key.key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
}

// Runs a rule under the general error report.
template <typename Rule> auto guarded(QWidget* window, Rule rule)
{
    // The returned lambda takes and drops any signal arguments, so the same wrapper connects to
    // clicked(bool), toggled, dateTimeChanged and currentIndexChanged.
    return [window, rule](auto&&...) { ErrorReport::guard(window, rule); };
}

} // namespace

SettingsEditor::SettingsEditor(Ui::TFOrdakSetup& ui, QWidget* window)
    : QObject(window), m_ui(ui), m_window(window), m_timer1(new QTimer(this)),
      m_mnuOdo(PresetMenus::createOdometerMenu(window)), m_mnuWheel(PresetMenus::createWheelMenu(window))
{
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick per second; the timer is started only by chkPCTimeClick.
    m_timer1->setInterval(1000);
    for (QToolButton* button : presetButtons()) {
        drawArrowOf(*button);
        // A dark desktop theme gives light button texts: the arrow follows.
        button->installEventFilter(this);
    }
    applyEditorRanges();
    connectRules();
}

void SettingsEditor::applyEditorRanges()
{
    const std::pair<SettingsField, SpinField*> wholeFields[] = {
        {SettingsField::Odo1, m_ui.edOdo1},         {SettingsField::Odo2, m_ui.edOdo2},
        {SettingsField::WheelSize1, m_ui.edWheel1}, {SettingsField::WheelSize2, m_ui.edWheel2},
        {SettingsField::Weight, m_ui.edWeight},     {SettingsField::HomeAlt, m_ui.edHomeAlt},
        {SettingsField::HRUpper, m_ui.edHRUpper},   {SettingsField::HRLower, m_ui.edHRLower},
    };
    // find is dereferenced, so the range table must hold an entry for every field listed here.
    for (const auto& [field, spin] : wholeFields)
        spin->setEditorRange(*EditorRanges::find(field));
    m_ui.edLapDist->setEditorRange(*EditorRanges::find(SettingsField::LapDist));
}

void SettingsEditor::connectRules()
{
    connect(m_ui.btnOdo, &QToolButton::clicked, this, guarded(m_window, [this] { btnOdoClick(); }));
    connect(m_ui.btnWheel1, &QToolButton::clicked, this, guarded(m_window, [this] { btnWheel1Click(); }));
    connect(m_ui.btnwheel2, &QToolButton::clicked, this, guarded(m_window, [this] { btnwheel2Click(); }));
    // Separators are skipped. An entry with data 0 resets the odometer, and any other entry adds
    // its data to it.
    for (QAction* entry : m_mnuOdo->actions()) {
        if (entry->isSeparator())
            continue;
        if (entry->data().toInt() == 0)
            connect(entry, &QAction::triggered, this, guarded(m_window, [this] { N01Click(); }));
        else
            connect(entry, &QAction::triggered, this,
                    guarded(m_window, [this, entry] { N1001Click(entry); }));
    }
    // findChildren searches recursively, so actions inside submenus are reached too. Only actions
    // that carry data are presets.
    for (QAction* entry : m_mnuWheel->findChildren<QAction*>()) {
        if (entry->data().isValid())
            connect(entry, &QAction::triggered, this,
                    guarded(m_window, [this, entry] { N700x20c1Click(entry); }));
    }
    connect(m_ui.edOdo1, &SpinField::doubleClicked, this, guarded(m_window, [this] { edOdo1DblClick(); }));
    connect(m_ui.chkPCTime, &QCheckBox::toggled, this, guarded(m_window, [this] { chkPCTimeClick(); }));
    connect(m_timer1, &QTimer::timeout, this, guarded(m_window, [this] { Timer1Timer(); }));
    connect(m_ui.dtpTime, &QDateTimeEdit::dateTimeChanged, this,
            guarded(m_window, [this] { dtpTimeChange(); }));
    connect(m_ui.dtpDate, &QDateTimeEdit::dateTimeChanged, this,
            guarded(m_window, [this] { dtpDateChange(); }));
    // A digit that does not finish its section changes no value yet, but the next tick would overwrite it.
    m_ui.dtpTime->installEventFilter(this);
    m_ui.dtpDate->installEventFilter(this);
    // Each picker's inner line edit is watched for the mouse release that selects the clicked
    // section.
    for (QDateTimeEdit* picker : std::array<QDateTimeEdit*, 2>{m_ui.dtpTime, m_ui.dtpDate})
        picker->findChild<QLineEdit*>()->installEventFilter(this);
    // The arrow buttons take no focus; the keyboard reaches their menus from the fields.
    m_ui.edOdo1->installEventFilter(this);
    m_ui.edWheel1->installEventFilter(this);
    m_ui.edWheel2->installEventFilter(this);
    connect(m_ui.edHRUpper, &SpinField::exited, this, guarded(m_window, [this] { edHRUpperExit(); }));
    connect(m_ui.edHRLower, &SpinField::exited, this, guarded(m_window, [this] { edHRLowerExit(); }));
    connect(m_ui.cboLapMode, &QComboBox::currentIndexChanged, this,
            guarded(m_window, [this] { cboLapModeChange(); }));
    connect(m_ui.edLapTime, &QDateTimeEdit::dateTimeChanged, this,
            guarded(m_window, [this] { edLapTimeChange(); }));
    connect(m_ui.btnUnits, &QPushButton::clicked, this, guarded(m_window, [this] { btnUnitsClick(); }));
    // itemClicked comes only from the user, so setItemIndex in btnUnitsClick does not start this
    // rule.
    connect(m_ui.rgWeight, &RadioGroup::itemClicked, this, guarded(m_window, [this] { rgWeightClick(); }));
    connect(m_ui.cboSex, &QComboBox::currentIndexChanged, this,
            guarded(m_window, [this] { cboSexChange(); }));
}

void SettingsEditor::popUpBelow(QMenu& menu, QWidget& button)
{
    // The menu opens at the button's bottom-left corner in screen coordinates, and popup returns
    // at once.
    menu.popup(button.mapToGlobal(QPoint(0, button.height())));
}

void SettingsEditor::btnOdoClick()
{
    popUpBelow(*m_mnuOdo, *m_ui.btnOdo);
}

// The quick actions write as an edit of the field, so Ctrl+Z there brings back the value before them.
void SettingsEditor::N01Click()
{
    m_ui.edOdo1->setNumberUndoable(0);
}

void SettingsEditor::N1001Click(QAction* entry)
{
    // The sum is taken in long long so a large preset cannot overflow int, then capped at the
    // field's maximum. For example, 99950 plus 100 with a maximum of 99999 gives 99999.
    const long long sum = static_cast<long long>(m_ui.edOdo1->number()) + entry->data().toInt();
    m_ui.edOdo1->setNumberUndoable(static_cast<int>(std::min<long long>(sum, m_ui.edOdo1->maximum())));
}

void SettingsEditor::edOdo1DblClick()
{
    m_ui.edOdo1->setNumberUndoable(0);
}

void SettingsEditor::btnWheel1Click()
{
    // WheelTarget tells the shared wheel menu which field to fill; N700x20c1Click reads it.
    WheelTarget = 1;
    popUpBelow(*m_mnuWheel, *m_ui.btnWheel1);
}

void SettingsEditor::btnwheel2Click()
{
    WheelTarget = 2;
    popUpBelow(*m_mnuWheel, *m_ui.btnwheel2);
}

void SettingsEditor::N700x20c1Click(QAction* entry)
{
    const int value = entry->data().toInt();
    // With WheelTarget still 0, no field is written.
    if (WheelTarget == 1)
        m_ui.edWheel1->setNumberUndoable(value);
    else if (WheelTarget == 2)
        m_ui.edWheel2->setNumberUndoable(value);
}

void SettingsEditor::chkPCTimeClick()
{
    if (m_ui.chkPCTime->isChecked()) {
        // The timer only runs while the box is ticked; toggled calls this rule for both states.
        m_timer1->start();
        // The clock shows the PC time at once rather than after the first tick.
        Timer1Timer();
    } else {
        m_timer1->stop();
    }
}

void SettingsEditor::showPcClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The flag is true for this scope and then goes back to its previous value, so dtpTimeChange
    // ignores these two writes and PC time stays ticked.
    const QScopedValueRollback<bool> byProgram(m_changingByProgram, true);
    m_ui.dtpTime->setTime(now.time());
    m_ui.dtpDate->setDate(now.date());
}

void SettingsEditor::Timer1Timer()
{
    showPcClock();
}

void SettingsEditor::dtpTimeChange()
{
    // A user change of time or date unticks PC time, and the toggled rule then stops the timer.
    if (!m_changingByProgram && m_ui.chkPCTime->isChecked())
        m_ui.chkPCTime->setChecked(false);
}

void SettingsEditor::dtpDateChange()
{
    dtpTimeChange();
}

bool SettingsEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only the pickers and the fields with a preset menu are watched. Other events come while the window's
    // controls are destroyed too, so nothing of the window is looked at for them.
    if (event->type() == QEvent::PaletteChange && qobject_cast<QToolButton*>(watched)) {
        // The arrow is redrawn in the new text colour, and false lets the button handle the change
        // itself.
        drawArrowOf(*static_cast<QToolButton*>(watched));
        return false;
    }
    // A true result consumes the key, so the spin box does not also step down on Alt+Down.
    if (event->type() == QEvent::KeyPress && opensPresetMenu(*static_cast<QKeyEvent*>(event)) &&
        qobject_cast<SpinField*>(watched))
        return openPresetMenuOf(watched);
    // The release is not consumed; it falls through to the base filter.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLineEdit*>(watched))
        selectClickedSection(*static_cast<QLineEdit*>(watched));
    const bool edits =
        (event->type() == QEvent::KeyPress && editsPicker(*static_cast<QKeyEvent*>(event))) ||
        (event->type() == QEvent::Wheel && !static_cast<QWheelEvent*>(event)->angleDelta().isNull());
    const auto* picker = qobject_cast<QDateTimeEdit*>(watched);
    // A read-only picker takes no edits. Unticking before the picker handles the event stops the
    // timer before the edit.
    if (edits && picker && !picker->isReadOnly() && m_ui.chkPCTime->isChecked())
        ErrorReport::guard(m_window, [this] { m_ui.chkPCTime->setChecked(false); });
    // Edits and clicks are only observed, never consumed here.
    return QObject::eventFilter(watched, event);
}

// A click leaves a bare caret in a full section, where the picker refuses every typed digit. As in a native
// picker, the click selects the section instead, so typed digits replace it.
void SettingsEditor::selectClickedSection(QLineEdit& text)
{
    // The line edit's parent is the picker it belongs to.
    auto* picker = qobject_cast<QDateTimeEdit*>(text.parentWidget());
    // An existing selection, such as one made by dragging, is kept.
    if (picker && !text.hasSelectedText() && picker->currentSection() != QDateTimeEdit::NoSection)
        picker->setSelectedSection(picker->currentSection());
}

std::array<QToolButton*, 3> SettingsEditor::presetButtons() const
{
    return {m_ui.btnOdo, m_ui.btnWheel1, m_ui.btnwheel2};
}

void SettingsEditor::drawArrowOf(QToolButton& button)
{
    button.setIcon(Pictures::dropDown(button.palette().color(QPalette::ButtonText)));
}

bool SettingsEditor::openPresetMenuOf(QObject* field)
{
    const std::pair<QObject*, void (SettingsEditor::*)()> openers[] = {
        {m_ui.edOdo1, &SettingsEditor::btnOdoClick},
        {m_ui.edWheel1, &SettingsEditor::btnWheel1Click},
        {m_ui.edWheel2, &SettingsEditor::btnwheel2Click},
    };
    for (const auto& [opensFrom, open] : openers) {
        if (opensFrom == field) {
            // Called from the event filter rather than a connected signal, so the opener is
            // guarded here.
            ErrorReport::guard(m_window, [this, open] { (this->*open)(); });
            return true;
        }
    }
    return false;
}

void SettingsEditor::edHRUpperExit()
{
    double upper = m_ui.edHRUpper->number();
    // hrUpperLeft may change upper by reference against the lower limit; the field is rewritten
    // only when it did.
    EditorRanges::hrUpperLeft(upper, m_ui.edHRLower->number());
    if (upper != m_ui.edHRUpper->number())
        m_ui.edHRUpper->setNumber(static_cast<int>(upper));
}

void SettingsEditor::edHRLowerExit()
{
    double lower = m_ui.edHRLower->number();
    EditorRanges::hrLowerLeft(lower, m_ui.edHRUpper->number());
    if (lower != m_ui.edHRLower->number())
        m_ui.edHRLower->setNumber(static_cast<int>(lower));
}

void SettingsEditor::cboLapModeChange()
{
    // Index 0 hides the lap controls, 1 shows the distance in km, 2 shows the time as hh:mm. Any
    // other index, such as -1 for an empty box, changes nothing.
    switch (m_ui.cboLapMode->currentIndex()) {
    case 0:
        m_ui.lblLapMode->setVisible(false);
        m_ui.edLapDist->setVisible(false);
        m_ui.edLapTime->setVisible(false);
        m_ui.lblStop->setText(QString());
        break;
    case 1:
        m_ui.lblLapMode->setVisible(true);
        m_ui.edLapDist->setVisible(true);
        m_ui.edLapTime->setVisible(false);
        m_ui.lblStop->setText(QStringLiteral("km"));
        break;
    case 2:
        m_ui.lblLapMode->setVisible(true);
        m_ui.edLapDist->setVisible(false);
        m_ui.edLapTime->setVisible(true);
        m_ui.lblStop->setText(QStringLiteral("hh:mm"));
        break;
    default:
        break;
    }
}

void SettingsEditor::setLapTimeByProgram(const QTime& time)
{
    const QScopedValueRollback<bool> byProgram(m_changingByProgram, true);
    m_ui.edLapTime->setTime(time);
}

void SettingsEditor::edLapTimeChange()
{
    // Program writes skip the limit.
    if (m_changingByProgram)
        return;
    const QTime time = m_ui.edLapTime->time();
    const ClockTimeOfDay typed{time.hour(), time.minute(), time.second()};
    const ClockTimeOfDay limited = EditorRanges::limitLapTimeByUser(typed);
    // A time within limits is left as typed.
    if (limited == typed)
        return;
    // The user goes on typing where the caret was.
    QLineEdit* text = m_ui.edLapTime->findChild<QLineEdit*>();
    // setTime rewrites the text and moves the caret, so the caret is saved first and put back
    // afterwards.
    const int caret = text ? text->cursorPosition() : 0;
    setLapTimeByProgram(QTime(limited.hours, limited.minutes, limited.seconds));
    if (text)
        text->setCursorPosition(caret);
}

void SettingsEditor::btnUnitsClick()
{
    // The first click turns false to true and selects item 0 in all four groups; the next selects
    // item 1.
    UnitsToggle = !UnitsToggle;
    const int item = UnitsToggle ? 0 : 1;
    m_ui.rgSpeed->setItemIndex(item);
    m_ui.rgWeight->setItemIndex(item);
    m_ui.rgTemp->setItemIndex(item);
    m_ui.rgTime->setItemIndex(item);
}

void SettingsEditor::rgWeightClick() {}

void SettingsEditor::cboSexChange()
{
    UpdateSexImage();
}

void SettingsEditor::UpdateSexImage()
{
    const int index = m_ui.cboSex->currentIndex();
    // Index -1, an empty box, clears the picture.
    m_ui.imgUserSex->setPixmap(index >= 0 ? Pictures::sex(index) : QPixmap());
}

void SettingsEditor::refreshAccessibleNames()
{
    const std::pair<QWidget*, QLabel*> labelled[] = {
        {m_ui.dtpTime, m_ui.lblTime},    {m_ui.dtpDate, m_ui.lblDate},      {m_ui.edOdo1, m_ui.lblOdo1},
        {m_ui.edWheel1, m_ui.lblWSize1}, {m_ui.edOdo2, m_ui.lblOdo2},       {m_ui.edWheel2, m_ui.lblWSize2},
        {m_ui.cboSex, m_ui.lblSex},      {m_ui.edWeight, m_ui.lblUWeight},  {m_ui.cboLapMode, m_ui.lblMode},
        {m_ui.edHRUpper, m_ui.lblHFU},   {m_ui.edHRLower, m_ui.lblHFL},     {m_ui.edHomeAlt, m_ui.lblHAlt},
        {m_ui.cboLang, m_ui.lblLang},    {m_ui.moMonitor, m_ui.lblMonitor},
    };
    for (const auto& [field, label] : labelled)
        field->setAccessibleName(withoutAccessKeys(label->text()).remove(QLatin1Char(':')).trimmed());
    // The lap fields are named after the lap-mode items that show them, matching cboLapModeChange.
    m_ui.edLapDist->setAccessibleName(m_ui.cboLapMode->itemText(1));
    m_ui.edLapTime->setAccessibleName(m_ui.cboLapMode->itemText(2));
    // The arrow buttons are named for what they open, apart from their fields; the hint describes them.
    const QString odometerPresets = translated(MessageTexts::strStrOdometerPresets, "Odometer presets");
    const QString wheelPresets = translated(MessageTexts::strStrWheelSizePresets, "Wheel size presets");
    const std::pair<QWidget*, QString> presetButtons[] = {
        {m_ui.btnOdo, odometerPresets}, {m_ui.btnWheel1, wheelPresets}, {m_ui.btnwheel2, wheelPresets}};
    for (const auto& [button, name] : presetButtons) {
        button->setAccessibleName(name);
        // The tooltip becomes the description, apart from the name.
        button->setAccessibleDescription(button->toolTip());
    }
    m_ui.ProgressBar1->setAccessibleName(
        translated(MessageTexts::strStrTransferProgress, "Transfer progress"));
    m_ui.imgDevice->setAccessibleName(m_ui.imgDevice->toolTip());
}
