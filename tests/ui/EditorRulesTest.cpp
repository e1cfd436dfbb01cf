/*
 * Tests the settings editor of the TFOrdakSetup window by driving its controls the way a user
 * would: keys, pastes, mouse clicks, menus, undo, focus moves and window activation. Every test
 * function gets a freshly opened window from WindowFixture, so the starting values seen in the
 * tables (for example wheel sizes 2130 and 2048, heart rate limits 150 and 130) are the window's
 * defaults. Controls are looked up by object name, and most checks read the shown text twice: once
 * right after typing and once after leave() moves the focus away, because some limits apply per
 * keystroke and others only on leaving. Each _data slot fills the rows that QFETCH reads in the
 * test of the same name.
 */
#include "WindowFixture.h"

#include "ui/DecimalField.h"
#include "ui/Pictures.h"
#include "ui/RadioGroup.h"
#include "ui/SettingsEditor.h"
#include "ui/SpinField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Qt Test runs each private slot as a test; a slot ending in _data builds the table for its
// namesake, which is then run once per row.
class EditorRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function and every data row, so no
    // row sees the edits of another.
    void init();
    void cleanup();

    void typingIsCutBack_data();
    void typingIsCutBack();
    void pastedNumberTakesTheNearerBound_data();
    void pastedNumberTakesTheNearerBound();
    void stepsAreCutBack_data();
    void stepsAreCutBack();
    void decimalSeparatorTypedTwice();
    void odometerMenu_data();
    void odometerMenu();
    void doubleClickResetsOdometer();
    void wheelPresetGoesToTheClickedButtonsField_data();
    void wheelPresetGoesToTheClickedButtonsField();
    void wheelPresetByMouseInTheMenu();
    void wheelEntriesShowTheirCurrentText();
    void wheelPresetByKeyboard();
    void quickActionsAreUndone_data();
    void quickActionsAreUndone();
    void handChangedTimeUnticksPcTime();
    void slowTypingUnticksPcTimeAtTheFirstDigit_data();
    void slowTypingUnticksPcTimeAtTheFirstDigit();
    void programChangesNeverUntick();
    void heartRateOrderOnLeaving_data();
    void heartRateOrderOnLeaving();
    void lapTimeLimit_data();
    void lapTimeLimit();
    void lapModeShowsItsField_data();
    void lapModeShowsItsField();
    void unitsToggle();
    void sexPicture();
    void enterMovesFocus_data();
    void enterMovesFocus();
    void enterStaysInMemo();
    void activationKeepsTheClickedControl_data();
    void activationKeepsTheClickedControl();

private:
    // Held by pointer so cleanup can destroy the window and init can build a new one between rows.
    std::unique_ptr<WindowFixture> m_f;
    void typeInto(QWidget* field, const QString& keys);
    void leave();
};

void EditorRulesTest::init()
{
    m_f = std::make_unique<WindowFixture>();
    m_f->open();
}

void EditorRulesTest::cleanup()
{
    m_f.reset();
}

// Clears a field and types into it: the field is revealed and focused first, a spin box gets its
// whole text selected so the one Backspace empties it rather than removing one character, and the
// keys then go to whichever widget holds focus. With empty keys the field is left cleared, which
// the "emptied" rows rely on.
void EditorRulesTest::typeInto(QWidget* field, const QString& keys)
{
    m_f->reveal(field);
    field->setFocus();
    // Without focus the keys would land elsewhere and every later comparison would test the wrong
    // control.
    QVERIFY(field->hasFocus());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!keys.isEmpty())
        QTest::keyClicks(QApplication::focusWidget(), keys);
}

// Moving focus to dtpTime makes the edited field apply its on-leaving rules, which the
// afterLeaving columns check.
void EditorRulesTest::leave()
{
    m_f->find("dtpTime")->setFocus();
    QVERIFY(m_f->find("dtpTime")->hasFocus());
}

// Two kinds of rule show in these rows: odometer, wheel and heart rate are cut back at each
// keystroke, while weight, altitude and lap distance keep what was typed and are cut back only on
// leaving.
void EditorRulesTest::typingIsCutBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("whileTyping");
    QTest::addColumn<QString>("afterLeaving");

    // The sixth digit would make 123456, above the top; the field shows 99999 at once rather than
    // refusing the digit.
    QTest::newRow("sixth digit") << "edOdo1"
                                 << "123456"
                                 << "99999"
                                 << "99999";
    QTest::newRow("five digits") << "edOdo1"
                                 << "12345"
                                 << "12345"
                                 << "12345";
    // An emptied odometer shows 0 at once, whereas an emptied weight stays empty until leaving and
    // then becomes 1.
    QTest::newRow("emptied odo") << "edOdo1"
                                 << ""
                                 << "0"
                                 << "0";
    // Letters are dropped as they are typed, so "1a2b" leaves only 12.
    QTest::newRow("letters refused") << "edOdo1"
                                     << "1a2b"
                                     << "12"
                                     << "12";
    QTest::newRow("plus sign") << "edWheel1"
                               << "+26"
                               << "26"
                               << "26";
    QTest::newRow("wheel above range") << "edWheel1"
                                       << "4000"
                                       << "3999"
                                       << "3999";
    // 500 stays while typing and becomes the top of 485 only on leaving.
    QTest::newRow("weight above range") << "edWeight"
                                        << "500"
                                        << "500"
                                        << "485";
    QTest::newRow("emptied weight") << "edWeight"
                                    << ""
                                    << ""
                                    << "1";
    // Zero is below the weight's lowest value, so leaving raises it to 1.
    QTest::newRow("weight zero") << "edWeight"
                                 << "0"
                                 << "0"
                                 << "1";
    QTest::newRow("altitude below range") << "edHomeAlt"
                                          << "-500"
                                          << "-500"
                                          << "-381";
    // A minus sign on its own is kept while typing and ends at the lowest altitude, -381, on
    // leaving.
    QTest::newRow("altitude sign alone") << "edHomeAlt"
                                         << "-"
                                         << "-"
                                         << "-381";
    QTest::newRow("heart rate above range") << "edHRUpper"
                                            << "300"
                                            << "240"
                                            << "240";
    // Lap distance is cut to 99.90 and shown with two decimals after leaving.
    QTest::newRow("lap distance above range") << "edLapDist"
                                              << "150"
                                              << "150"
                                              << "99.90";
    QTest::newRow("lap distance fraction") << "edLapDist"
                                           << "2.5"
                                           << "2.5"
                                           << "2.50";
    // An exponent is accepted while typing and turned into a plain number on leaving: 1e1 gives
    // 10.00.
    QTest::newRow("lap distance exponent") << "edLapDist"
                                           << "1e1"
                                           << "1e1"
                                           << "10.00";
    // A second e is refused as typed, so the text stays 1e1.
    QTest::newRow("lap distance two exponents") << "edLapDist"
                                                << "1e1e"
                                                << "1e1"
                                                << "10.00";
    QTest::newRow("emptied lap distance") << "edLapDist"
                                          << ""
                                          << ""
                                          << "0.00";
}

// Looked up as QAbstractSpinBox so the same test covers whole-number and decimal fields.
void EditorRulesTest::typingIsCutBack()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, whileTyping);
    QFETCH(QString, afterLeaving);

    auto* spin = m_f->find<QAbstractSpinBox>(field.toLatin1().constData());
    typeInto(spin, keys);
    QCOMPARE(spin->text(), whileTyping);
    leave();
    QCOMPARE(spin->text(), afterLeaving);
}

// Each row pastes a value far outside the range and expects the bound on that side.
void EditorRulesTest::pastedNumberTakesTheNearerBound_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("afterLeaving");

    // Numbers too long for an int are numbers all the same: outside the range, not "no number".
    QTest::newRow("odometer, while typing") << "edOdo1"
                                            << "99999999999"
                                            << "99999";
    // 99999999999 is beyond an int's top of 2147483647, yet it must still end at the weight's top,
    // 485.
    QTest::newRow("weight, on leaving") << "edWeight"
                                        << "99999999999"
                                        << "485";
    QTest::newRow("altitude far above") << "edHomeAlt"
                                        << "99999999999"
                                        << "6000";
    // The negative overflow ends at the lowest altitude, -381, not at the top.
    QTest::newRow("altitude far below") << "edHomeAlt"
                                        << "-99999999999"
                                        << "-381";
    // 1e999 is beyond the largest double; it must still count as too big and give 99.90.
    QTest::newRow("lap distance beyond a double") << "edLapDist"
                                                  << "1e999"
                                                  << "99.90";
}

// The odometer row is named "while typing" because that field cuts back as text arrives; the
// weight row because it cuts back on leaving.
void EditorRulesTest::pastedNumberTakesTheNearerBound()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, afterLeaving);

    auto* spin = m_f->find<QAbstractSpinBox>(field.toLatin1().constData());
    // Empties the field first so the insert below replaces nothing but the selection.
    typeInto(spin, QString());
    // A paste inserts the whole text at once, past the cut-back of each typed digit.
    auto* text = spin->findChild<QLineEdit*>();
    QVERIFY(text);
    text->selectAll();
    text->insert(pasted);
    leave();
    QCOMPARE(spin->text(), afterLeaving);
}

// Rows show the step size and the bounds: the odometer steps by ten (100 to 110), the weight by
// one (80 to 79).
void EditorRulesTest::stepsAreCutBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("odo steps by ten") << "edOdo1" << 100 << int(Qt::Key_Up) << "110";
    // 99995 plus ten would be 100005; the step stops at the top of 99999.
    QTest::newRow("odo top") << "edOdo1" << 99995 << int(Qt::Key_Up) << "99999";
    QTest::newRow("wheel bottom") << "edWheel1" << 0 << int(Qt::Key_Down) << "0";
    // A step below the lowest altitude leaves -381 unchanged.
    QTest::newRow("altitude bottom") << "edHomeAlt" << -381 << int(Qt::Key_Down) << "-381";
    QTest::newRow("weight down") << "edWeight" << 80 << int(Qt::Key_Down) << "79";
}

void EditorRulesTest::stepsAreCutBack()
{
    QFETCH(QString, field);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(QString, expected);

    // setNumber sets the start without typing, so no typing rule runs before the key.
    auto* spin = m_f->find<SpinField>(field.toLatin1().constData());
    m_f->reveal(spin);
    spin->setNumber(start);
    spin->setFocus();
    QTest::keyClick(spin, static_cast<Qt::Key>(key));
    QCOMPARE(spin->text(), expected);
}

// Typing 12. and then .5 must give 12.5: the second separator is dropped while the 5 is kept.
void EditorRulesTest::decimalSeparatorTypedTwice()
{
    auto* lapDist = m_f->find<DecimalField>("edLapDist");
    typeInto(lapDist, QStringLiteral("12."));
    QTest::keyClicks(lapDist, QStringLiteral(".5"));
    QCOMPARE(lapDist->text(), QStringLiteral("12.5"));
}

// The entry column holds the object name of the menu action; the row labels tell its effect.
void EditorRulesTest::odometerMenu_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");

    // 95000 plus 10000 would be 105000; the menu sets the top, 99999, instead.
    QTest::newRow("+10000 at 95000") << 95000 << "N100001"
                                     << "99999";
    QTest::newRow("+100 at 99999") << 99999 << "N1001"
                                   << "99999";
    QTest::newRow("+500") << 10 << "N5001"
                          << "510";
    QTest::newRow("+1000") << 0 << "N10001"
                           << "1000";
    QTest::newRow("+5000") << 1 << "N50001"
                           << "5001";
    // The zero entry sets 0 whatever the odometer held.
    QTest::newRow("zero") << 4321 << "N01"
                          << "0";
}

// The button pops the odometer menu open; QTRY waits because the popup appears through the event
// loop.
void EditorRulesTest::odometerMenu()
{
    QFETCH(int, start);
    QFETCH(QString, entry);
    QFETCH(QString, expected);

    auto* odo = m_f->find<SpinField>("edOdo1");
    odo->setNumber(start);
    auto* button = m_f->find<QToolButton>("btnOdo");
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu& menu = m_f->window().editor().mnuOdo();
    QTRY_VERIFY(menu.isVisible());
    // The menu must open at the button's bottom-left corner, in global coordinates.
    QCOMPARE(menu.pos(), button->mapToGlobal(QPoint(0, button->height())));
    // The action is triggered directly, then the menu is closed by hand.
    menu.findChild<QAction*>(entry)->trigger();
    menu.close();
    QCOMPARE(odo->text(), expected);
}

// A double click in the odometer's inner line edit resets it to 0.
void EditorRulesTest::doubleClickResetsOdometer()
{
    auto* odo = m_f->find<SpinField>("edOdo1");
    odo->setNumber(777);
    QTest::mouseDClick(odo->findChild<QLineEdit*>(), Qt::LeftButton);
    QCOMPARE(odo->text(), QStringLiteral("0"));
}

// One wheel menu serves both bikes; the button that opened it decides which field gets the preset,
// and the other keeps its default (wheel 1 at 2130, wheel 2 at 2048).
void EditorRulesTest::wheelPresetGoesToTheClickedButtonsField_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("wheel1");
    QTest::addColumn<QString>("wheel2");

    QTest::newRow("29x2.35 to bike 1") << "btnWheel1"
                                       << "N60x622"
                                       << "2331"
                                       << "2048";
    // The button's object name is btnwheel2 with a lower-case w.
    QTest::newRow("700x23c to bike 2") << "btnwheel2"
                                       << "N700x23c1"
                                       << "2130"
                                       << "2096";
    QTest::newRow("650x23c to bike 1") << "btnWheel1"
                                       << "N650x23c1"
                                       << "1930"
                                       << "2048";
}

void EditorRulesTest::wheelPresetGoesToTheClickedButtonsField()
{
    QFETCH(QString, button);
    QFETCH(QString, entry);
    QFETCH(QString, wheel1);
    QFETCH(QString, wheel2);

    auto* clicked = m_f->find<QToolButton>(button.toLatin1().constData());
    m_f->reveal(clicked);
    QTest::mouseClick(clicked, Qt::LeftButton);
    QMenu& menu = m_f->window().editor().mnuWheel();
    QTRY_VERIFY(menu.isVisible());
    menu.findChild<QAction*>(entry)->trigger();
    // Triggering a preset must close the wheel menu without an explicit close.
    QVERIFY(!menu.isVisible());
    QCOMPARE(m_f->find<SpinField>("edWheel1")->text(), wheel1);
    QCOMPARE(m_f->find<SpinField>("edWheel2")->text(), wheel2);
}

// The entries are built when the menu first opens; a text given to an entry before or after shows.
void EditorRulesTest::wheelEntriesShowTheirCurrentText()
{
    // The menu draws its entries as push buttons that carry the text of their actions.
    QMenu& menu = m_f->window().editor().mnuWheel();
    // An entry counts as shown only when both its visible text and its accessible name match.
    const auto shown = [&menu](const QString& text) {
        for (QPushButton* entry : menu.findChildren<QPushButton*>())
            if (entry->text() == text && entry->accessibleName() == text)
                return true;
        return false;
    };
    // The text is changed before the menu has ever opened.
    auto* entry = menu.findChild<QAction*>(QStringLiteral("N26x1901"));
    entry->setText(QStringLiteral("26 x 1.90"));
    auto* opener = m_f->find<QToolButton>("btnWheel1");
    m_f->reveal(opener);
    QTest::mouseClick(opener, Qt::LeftButton);
    QTRY_VERIFY(menu.isVisible());
    QVERIFY(shown(QStringLiteral("26 x 1.90")));
    // Changed again while the menu is open; the check has no QTRY, so the button must follow at
    // once.
    entry->setText(QStringLiteral("26 Zoll x 1.90"));
    QVERIFY(shown(QStringLiteral("26 Zoll x 1.90")));
    menu.close();
}

// Opened from the keyboard, the first entry has the focus and the arrows move through the columns.
void EditorRulesTest::wheelPresetByKeyboard()
{
    auto* opener = m_f->find<QToolButton>("btnWheel1");
    m_f->reveal(opener);
    opener->setFocus();
    // Space on the focused opener opens the menu from the keyboard.
    QTest::keyClick(opener, Qt::Key_Space);
    QMenu& menu = m_f->window().editor().mnuWheel();
    QTRY_VERIFY(menu.isVisible());
    // Yields null unless a push button of the menu has focus.
    const auto focused = [] { return qobject_cast<QPushButton*>(QApplication::focusWidget()); };
    QTRY_VERIFY(focused());
    // The first entry is 700x20c.
    QCOMPARE(focused()->text(), QStringLiteral("700x20c"));
    // Down, Down, Right moves two rows down and one column across, landing on 26x1.90.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(focused()->text(), QStringLiteral("26x1.90"));
    // Space picks the focused entry: wheel 1 becomes 2045 and the menu closes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(m_f->find<SpinField>("edWheel1")->text(), QStringLiteral("2045"));
    QTRY_VERIFY(!menu.isVisible());
}

void EditorRulesTest::wheelPresetByMouseInTheMenu()
{
    QTest::mouseClick(m_f->find<QToolButton>("btnWheel1"), Qt::LeftButton);
    QMenu& menu = m_f->window().editor().mnuWheel();
    QTRY_VERIFY(menu.isVisible());
    QPushButton* entry = nullptr;
    // Found by its text; the last match wins.
    for (QPushButton* candidate : menu.findChildren<QPushButton*>())
        if (candidate->text() == QLatin1String("26x1.90"))
            entry = candidate;
    QVERIFY(entry);
    // Entries carry an icon.
    QVERIFY(!entry->icon().isNull());
    QTest::mouseClick(entry, Qt::LeftButton);
    QCOMPARE(m_f->find<SpinField>("edWheel1")->text(), QStringLiteral("2045"));
    QVERIFY(!menu.isVisible());
}

// An empty button column means the action is a double click in the field instead of a menu entry.
void EditorRulesTest::quickActionsAreUndone_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button"); // none: a double click in the field
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("double click in Odo") << "edOdo1"
                                         << ""
                                         << "" << 777 << "0";
    QTest::newRow("odometer +500") << "edOdo1"
                                   << "btnOdo"
                                   << "N5001" << 10 << "510";
    QTest::newRow("odometer 0") << "edOdo1"
                                << "btnOdo"
                                << "N01" << 4321 << "0";
    QTest::newRow("wheel preset, bike 1") << "edWheel1"
                                          << "btnWheel1"
                                          << "N60x622" << 2000 << "2331";
    QTest::newRow("wheel preset, bike 2") << "edWheel2"
                                          << "btnwheel2"
                                          << "N700x23c1" << 2048 << "2096";
}

void EditorRulesTest::quickActionsAreUndone()
{
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(QString, entry);
    QFETCH(int, before);
    QFETCH(QString, after);

    auto* spin = m_f->find<SpinField>(field.toLatin1().constData());
    m_f->reveal(spin);
    spin->setNumber(before);
    // The double click goes to the inner line edit, the widget that receives mouse events in a
    // spin box.
    if (button.isEmpty()) {
        QTest::mouseDClick(spin->findChild<QLineEdit*>(), Qt::LeftButton);
    } else {
        auto* opener = m_f->find<QToolButton>(button.toLatin1().constData());
        m_f->reveal(opener);
        QTest::mouseClick(opener, Qt::LeftButton);
        // Picks the odometer menu for btnOdo and the wheel menu for both wheel buttons.
        QMenu& menu = button == QLatin1String("btnOdo") ? m_f->window().editor().mnuOdo()
                                                        : m_f->window().editor().mnuWheel();
        QTRY_VERIFY(menu.isVisible());
        menu.findChild<QAction*>(entry)->trigger();
        menu.close();
    }
    QCOMPARE(spin->text(), after);

    // Ctrl+Z must undo a quick action just as it undoes typing.
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
    // Text, number() and value() are all checked, so the undo must restore the stored number as
    // well as the shown text.
    QCOMPARE(spin->text(), QString::number(before));
    QCOMPARE(spin->number(), before);
    QCOMPARE(spin->value(), before);
}

void EditorRulesTest::handChangedTimeUnticksPcTime()
{
    auto* time = m_f->find<QDateTimeEdit>("dtpTime");
    auto* pcTime = m_f->find<QCheckBox>("chkPCTime");
    time->setFocus();
    time->setSelectedSection(QDateTimeEdit::HourSection);
    // An hour other than the clock's own, so typing it is a change whenever the test runs.
    const int hour = (time->time().hour() + 5) % 24;
    QTest::keyClicks(time, QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    // Typing by hand unticks the PC time box and stops Timer1.
    QVERIFY(!pcTime->isChecked());
    QVERIFY(!m_f->window().editor().Timer1().isActive());
    QCOMPARE(time->time().hour(), hour);
    const QTime typed = time->time();
    // After a wait over one second the shown time must still be the typed one.
    QTest::qWait(1100);
    QCOMPARE(time->time(), typed);

    // Ticking the box again restarts Timer1, and within a second the field must show the current
    // time to within one second.
    QTest::mouseClick(pcTime, Qt::LeftButton);
    QVERIFY(pcTime->isChecked());
    QVERIFY(m_f->window().editor().Timer1().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(time->time().secsTo(QTime::currentTime())) <= 1, 1000);
}

// The section is kept as an int in the table and cast back to QDateTimeEdit::Section in the test.
void EditorRulesTest::slowTypingUnticksPcTimeAtTheFirstDigit_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("sectionFlag");
    QTest::newRow("time, hours") << "dtpTime" << int(QDateTimeEdit::HourSection);
    QTest::newRow("date, day") << "dtpDate" << int(QDateTimeEdit::DaySection);
}

// One digit a second and a half: the first already belongs to the user, so no clock tick overwrites it.
void EditorRulesTest::slowTypingUnticksPcTimeAtTheFirstDigit()
{
    QFETCH(QString, picker);
    QFETCH(int, sectionFlag);
    const auto section = static_cast<QDateTimeEdit::Section>(sectionFlag);
    auto* field = m_f->find<QDateTimeEdit>(picker.toLatin1().constData());
    auto* pcTime = m_f->find<QCheckBox>("chkPCTime");
    m_f->reveal(field);
    field->setFocus();
    field->setSelectedSection(section);
    // A fresh window starts with PC time ticked.
    QVERIFY(pcTime->isChecked());

    // The first digit alone must already untick the box and stop Timer1.
    QTest::keyClick(field, Qt::Key_1);
    QVERIFY(!pcTime->isChecked());
    QVERIFY(!m_f->window().editor().Timer1().isActive());
    // A pause of 1.5 seconds before the second digit.
    QTest::qWait(1500);
    QTest::keyClick(field, Qt::Key_2);
    QVERIFY(!pcTime->isChecked());
    // Both the section text and the value must read 12, so the two digits joined despite the
    // pause.
    QCOMPARE(field->sectionText(section), QStringLiteral("12"));
    const int value = section == QDateTimeEdit::HourSection ? field->time().hour() : field->date().day();
    QCOMPARE(value, 12);
}

// Timer1Timer and showPcClock change the time fields from code; unlike typing, they must leave PC
// time ticked.
void EditorRulesTest::programChangesNeverUntick()
{
    m_f->window().editor().Timer1Timer();
    m_f->window().editor().showPcClock();
    QVERIFY(m_f->find<QCheckBox>("chkPCTime")->isChecked());
    // The box must still be ticked after more than a second.
    QTest::qWait(1100);
    QVERIFY(m_f->find<QCheckBox>("chkPCTime")->isChecked());
}

// Upper starts at 150 and lower at 130; on leaving, a lower above upper is pulled down to it and
// an upper below lower is raised to it.
void EditorRulesTest::heartRateOrderOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    // Lower 200 against upper 150: both end at 150.
    QTest::newRow("lower above upper") << "edHRLower"
                                       << "200"
                                       << "150"
                                       << "150";
    // Upper 100 against lower 130: both end at 130.
    QTest::newRow("upper below lower") << "edHRUpper"
                                       << "100"
                                       << "130"
                                       << "130";
    QTest::newRow("equal stays") << "edHRLower"
                                 << "150"
                                 << "150"
                                 << "150";
    QTest::newRow("lower below upper") << "edHRLower"
                                       << "60"
                                       << "150"
                                       << "60";
}

// The typed text is checked before leave, so the order rule runs only on leaving.
void EditorRulesTest::heartRateOrderOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, upper);
    QFETCH(QString, lower);

    auto* edited = m_f->find<SpinField>(field.toLatin1().constData());
    typeInto(edited, typed);
    QCOMPARE(edited->text(), typed);
    leave();
    QCOMPARE(m_f->find<SpinField>("edHRUpper")->text(), upper);
    QCOMPARE(m_f->find<SpinField>("edHRLower")->text(), lower);
}

// The hour tops out at 9: typing 1230 gives 09:30, and 0959 stays 09:59.
void EditorRulesTest::lapTimeLimit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("expected");

    QTest::newRow("12:30") << "1230" << QTime(9, 30);
    QTest::newRow("00:00") << "0000" << QTime(0, 0);
    QTest::newRow("09:59") << "0959" << QTime(9, 59);
}

void EditorRulesTest::lapTimeLimit()
{
    QFETCH(QString, typed);
    QFETCH(QTime, expected);

    auto* mode = m_f->find<QComboBox>("cboLapMode");
    m_f->reveal(mode);
    // Index 2 is the automatic time mode, which shows edLapTime.
    mode->setCurrentIndex(2);
    auto* lapTime = m_f->find<QDateTimeEdit>("edLapTime");
    lapTime->setFocus();
    lapTime->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(lapTime, typed);
    QCOMPARE(lapTime->time(), expected);
}

// Index 0 is manual, 1 automatic by distance with unit km, 2 automatic by time with unit hh:mm.
void EditorRulesTest::lapModeShowsItsField_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<bool>("distance");
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("unit");

    QTest::newRow("auto time") << 2 << true << false << true << "hh:mm";
    QTest::newRow("auto distance") << 1 << true << true << false << "km";
    QTest::newRow("back to manual") << 0 << false << false << false << "";
}

void EditorRulesTest::lapModeShowsItsField()
{
    QFETCH(int, index);
    QFETCH(bool, arrow);
    QFETCH(bool, distance);
    QFETCH(bool, time);
    QFETCH(QString, unit);

    auto* mode = m_f->find<QComboBox>("cboLapMode");
    m_f->reveal(mode);
    // First moves to another index so that setting the index under test is always a real change
    // and its rule runs.
    mode->setCurrentIndex(index == 0 ? 2 : 0);
    mode->setCurrentIndex(index);
    QCOMPARE(m_f->find("lblLapMode")->isVisible(), arrow);
    QCOMPARE(m_f->find("edLapDist")->isVisible(), distance);
    QCOMPARE(m_f->find("edLapTime")->isVisible(), time);
    QCOMPARE(m_f->find<QLabel>("lblStop")->text(), unit);
    // No selection leaves the fields as they are.
    mode->setCurrentIndex(-1);
    QCOMPARE(m_f->find("edLapDist")->isVisible(), distance);
    QCOMPARE(m_f->find<QLabel>("lblStop")->text(), unit);
}

// Each radio group starts at its first item; the first click of the toggle leaves them there and
// only sets UnitsToggle, the second click moves all four to the second item.
void EditorRulesTest::unitsToggle()
{
    const char* groups[] = {"rgSpeed", "rgWeight", "rgTemp", "rgTime"};
    auto* toggle = m_f->find<QPushButton>("btnUnits");
    m_f->reveal(toggle);
    for (const char* name : groups)
        QCOMPARE(m_f->find<RadioGroup>(name)->itemIndex(), 0);
    toggle->click();
    for (const char* name : groups)
        QCOMPARE(m_f->find<RadioGroup>(name)->itemIndex(), 0);
    QVERIFY(m_f->window().editor().UnitsToggle);
    toggle->click();
    for (const char* name : groups)
        QCOMPARE(m_f->find<RadioGroup>(name)->itemIndex(), 1);
    QCOMPARE(m_f->find<QLabel>("lblkm1")->text(), QStringLiteral("km"));
}

// The pixmaps are compared as images, and the last check makes sure the two pictures differ, so
// the comparisons can fail.
void EditorRulesTest::sexPicture()
{
    auto* sex = m_f->find<QComboBox>("cboSex");
    auto* picture = m_f->find<QLabel>("imgUserSex");
    QCOMPARE(picture->pixmap().toImage(), Pictures::sex(0).toImage());
    sex->setCurrentIndex(1);
    QCOMPARE(picture->pixmap().toImage(), Pictures::sex(1).toImage());
    QVERIFY(Pictures::sex(0).toImage() != Pictures::sex(1).toImage());
}

// Return moves focus forward and Shift+Return backward, in the order the rows list.
void EditorRulesTest::enterMovesFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("to");

    QTest::newRow("odo to wheel") << "edOdo1" << false << "edWheel1";
    QTest::newRow("wheel back to odo") << "edWheel1" << true << "edOdo1";
    QTest::newRow("time to check box") << "dtpTime" << false << "chkPCTime";
    QTest::newRow("check box to odo") << "chkPCTime" << false << "edOdo1";
    QTest::newRow("send to close") << "btnSend" << false << "btnClose";
}

// The key goes to the widget holding focus, which may be a child of the start control.
void EditorRulesTest::enterMovesFocus()
{
    QFETCH(QString, from);
    QFETCH(bool, shift);
    QFETCH(QString, to);

    QWidget* start = m_f->find(from.toLatin1().constData());
    start->setFocus();
    QVERIFY(start->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
    // QTRY allows the focus move to happen through the event loop; a failure names the widget that
    // has focus.
    QTRY_VERIFY2(m_f->find(to.toLatin1().constData())->hasFocus(),
                 qPrintable(QApplication::focusWidget()->objectName()));
}

// In the memo, Return must stay in the memo instead of moving focus.
void EditorRulesTest::enterStaysInMemo()
{
    auto* monitor = m_f->find<QPlainTextEdit>("moMonitor");
    monitor->setFocus();
    QVERIFY(monitor->hasFocus());
    QTest::keyClick(monitor, Qt::Key_Return);
    // Gives a deferred focus move 20 ms to happen before checking.
    QTest::qWait(20);
    QVERIFY(monitor->hasFocus());
}

// A click on a field keeps focus in that field; a click on a label, or no click, puts focus on
// dtpTime.
void EditorRulesTest::activationKeepsTheClickedControl_data()
{
    QTest::addColumn<QString>("clicked"); // none: the window is activated without a click
    QTest::addColumn<QString>("focused");
    QTest::newRow("click into Odo") << "edOdo1"
                                    << "edOdo1";
    QTest::newRow("click into Wheelsize") << "edWheel1"
                                          << "edWheel1";
    QTest::newRow("click on a label") << "lblOdo1"
                                      << "dtpTime";
    QTest::newRow("no click") << ""
                              << "dtpTime";
}

void EditorRulesTest::activationKeepsTheClickedControl()
{
    QFETCH(QString, clicked);
    QFETCH(QString, focused);
    TFOrdakSetup& window = m_f->window();
    // Focus is left on btnClose, so a focus on dtpTime afterwards is not focus kept from before.
    m_f->find("btnClose")->setFocus();
    // A second window takes activation away from the editor's window.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!window.isActiveWindow());

    QWidget* target = clicked.isEmpty() ? nullptr : m_f->find(clicked.toLatin1().constData());
    // For a spin box, the press goes to its inner line edit.
    if (auto* field = qobject_cast<QAbstractSpinBox*>(target))
        target = field->findChild<QLineEdit*>();
    // Pressed 4 px in at mid height and not yet released, before activation, so the press and the
    // activation arrive together.
    if (target)
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Allows 50 ms for focus handling after activation to finish.
    QTest::qWait(50);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // Releases the button only after focus is checked, completing the click.
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
}

// QTEST_MAIN supplies main, which builds the application and runs every test slot; the moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(EditorRulesTest)
#include "EditorRulesTest.moc"
