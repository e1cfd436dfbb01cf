/*
 * Tests FormStyler and LayoutMenu on a real main window whose panel, menu bar, popup menu and
 * status bar are registered as styled components. Each test builds a StyledWindow, drives the
 * styler through setFormStyle, setFormStyleAtStartup or the Layout menu, and checks the result.
 * The panel is checked through PanelLook, and the other components by searching their style sheets
 * for palette colours. Held-look tests call holdFirstLook before registration, so nothing is
 * styled until the start-up style or releaseFirstLook. Palette failures are simulated with a
 * lookup that throws for style 3.
 */
#include "ui/FormStyler.h"
#include "base/Error.h"
#include "ui/LayoutMenu.h"
#include "ui/PanelLook.h"
#include "ui/RadioGroup.h"
#include "ui/StylePalettes.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace
{

// Reads one colour role from the palette of a style through a pointer-to-member and gives it as a
// hex string. Style-sheet checks search for this text, and QColor checks parse it back.
QString colour(int style, StyleColor StylePalette::*role)
{
    return QString::fromStdString((StylePalettes::forStyle(style).*role).hex());
}

// A window with the styled components and a control that must keep its look.
struct StyledWindow {
    // Members are built in declaration order, so window exists before the widgets below, and
    // styler is destroyed before window deletes its children.
    QMainWindow window;
    QFrame* panel = new QFrame;
    QLabel* label = new QLabel(QStringLiteral("Odometer"), panel);
    QSpinBox* spin = new QSpinBox(panel);
    // Filled in by the constructor, because the menus can only be added once the menu bar exists.
    QMenu* mnuSettings = nullptr;
    QMenu* mnuLayout = nullptr;
    QMenu* mnuOdo = new QMenu(&window);
    FormStyler styler;

    // An empty lookup is handed to FormStyler unchanged. Tests that need a palette failure pass
    // failingForThree instead.
    explicit StyledWindow(FormStyler::PaletteLookup lookup = {}, bool holdFirstLook = false)
        : styler(nullptr, std::move(lookup))
    {
        // Must come before the set* and addPopupMenu calls below; the held tests expect the panel
        // and popup menu to stay unstyled after registration.
        if (holdFirstLook)
            styler.holdFirstLook();
        window.setObjectName(QStringLiteral("FOrdakSetup"));
        panel->setObjectName(QStringLiteral("AdvPanel1"));
        auto* layout = new QVBoxLayout(panel);
        layout->addWidget(label);
        layout->addWidget(spin);
        window.setCentralWidget(panel);
        mnuSettings = window.menuBar()->addMenu(QStringLiteral("Settings"));
        mnuLayout = mnuSettings->addMenu(QStringLiteral("Layout"));
        mnuLayout->setObjectName(QStringLiteral("mnuLayout"));
        window.statusBar()->showMessage(QStringLiteral("COM3"));
        // Registers the four components that showsStyle later inspects. The spin box and the
        // window itself are not registered.
        styler.setPanel(panel);
        styler.setMenuBar(window.menuBar());
        styler.addPopupMenu(mnuOdo);
        styler.setStatusBar(window.statusBar());
    }

    // False when no look was applied to the panel, because appliedTo then gives null. Otherwise
    // only the top colour of the gradient is compared.
    bool panelShows(int style) const
    {
        const StylePalette* shown = PanelLook::appliedTo(panel);
        return shown &&
               QString::fromStdString(shown->panelTop.hex()) == colour(style, &StylePalette::panelTop);
    }

    // True when every styled component carries the colours of style.
    bool showsStyle(int style) const
    {
        // Checks one distinguishing colour per component, so a component that kept an older style
        // fails as long as that colour differs between the two styles.
        return panelShows(style) &&
               window.menuBar()->styleSheet().contains(colour(style, &StylePalette::menuBarBottom)) &&
               mnuOdo->styleSheet().contains(colour(style, &StylePalette::menuBackground)) &&
               window.statusBar()->styleSheet().contains(colour(style, &StylePalette::statusBottom));
    }
};

// Counts the looks a widget goes through: a style sheet's StyleChange repolishes the widget and all inside
// it, a PaletteChange repaints it.
class LookChangeCounter : public QObject
{
public:
    // Parented to the watched widget, so counters made with new in the tests are deleted with it.
    LookChangeCounter(QWidget* widget, QEvent::Type type) : QObject(widget), m_type(type)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        // Returns false so that the counted event still reaches the widget.
        return false;
    }

private:
    QEvent::Type m_type;
};

// Fails only for style 3 and delegates every other style, so one lookup covers both the failing
// and the working paths.
const StylePalette& failingForThree(int style)
{
    if (style == 3)
        throw TavimoroError("no palette for 3");
    return StylePalettes::forStyle(style);
}

} // namespace

class FormStylerTest : public QObject
{
    Q_OBJECT

private slots:
    void componentsStartInTheDesignedLook()
    {
        StyledWindow w;
        // With no call yet, the styler reports style 5, and the components already show it.
        QCOMPARE(w.styler.formStyle(), 5);
        QVERIFY(w.showsStyle(5));
    }

    void heldComponentsTakeOnlyTheStartupStyle_data()
    {
        QTest::addColumn<int>("startupStyle");
        QTest::addColumn<int>("shownStyle");
        QTest::newRow("another style") << 7 << 7;
        QTest::newRow("the designed style") << 5 << 5;
        // Style 8 is stored but recolours nothing, so the components take the designed style 5.
        QTest::newRow("Custom keeps the designed look") << 8 << 5;
        QTest::newRow("a failing style falls back to 0") << 3 << 0;
    }

    void heldComponentsTakeOnlyTheStartupStyle()
    {
        QFETCH(int, startupStyle);
        QFETCH(int, shownStyle);
        // Held and with the failing lookup, so that row 3 can exercise the fallback from a held
        // state.
        StyledWindow w(&failingForThree, true);
        QVERIFY(!PanelLook::appliedTo(w.panel));
        QVERIFY(w.mnuOdo->styleSheet().isEmpty());
        // Installed after construction, so only the changes caused by the start-up call are
        // counted.
        auto* statusChanges = new LookChangeCounter(w.window.statusBar(), QEvent::StyleChange);
        auto* labelChanges = new LookChangeCounter(w.label, QEvent::PaletteChange);

        w.styler.setFormStyleAtStartup(startupStyle);
        QVERIFY(w.showsStyle(shownStyle));
        // A good style is applied once; a failing one falls back through the designed look.
        if (startupStyle != 3) {
            // One StyleChange on the status bar and one PaletteChange on the label mean the held
            // look was never applied first and then replaced.
            QCOMPARE(statusChanges->count, 1);
            QCOMPARE(labelChanges->count, 1);
        }
        // Nothing is held any more: a later style is applied as usual.
        w.styler.setFormStyle(2);
        // Style 2 also differs from every shownStyle row, so this proves a real change after the
        // hold.
        QVERIFY(w.showsStyle(2));
    }

    void releasingTheHoldGivesTheDesignedLook()
    {
        StyledWindow w({}, true);
        QVERIFY(!PanelLook::appliedTo(w.panel));
        // Releasing without a start-up style applies the designed style 5.
        w.styler.releaseFirstLook();
        QVERIFY(w.showsStyle(5));
        // Released once: the start-up style afterwards behaves as without a hold.
        w.styler.setFormStyleAtStartup(5);
        QVERIFY(w.showsStyle(5));
        // Switches to style 1 from 5, so a second start-up call is not ignored after the release.
        w.styler.setFormStyleAtStartup(1);
        QVERIFY(w.showsStyle(1));
    }

    void settingAStyleRecoloursOnlyTheStyledComponents()
    {
        StyledWindow w;
        // Captured before any change, to prove later that the unregistered spin box keeps its text
        // colour.
        const QColor spinText = w.spin->palette().color(QPalette::Text);
        w.styler.setFormStyle(0);
        QCOMPARE(w.styler.formStyle(), 0);
        QVERIFY(w.showsStyle(0));
        // The styler sets no style sheet on the spin box or the window, so unregistered controls
        // inherit nothing from it.
        QVERIFY(w.spin->styleSheet().isEmpty());
        QVERIFY(w.window.styleSheet().isEmpty());

        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Read once the window is exposed: the label inside the panel is expected to carry the
        // panel text colour of style 0 in its palette.
        QCOMPARE(w.label->palette().color(QPalette::WindowText).name(), colour(0, &StylePalette::panelText));
        QCOMPARE(w.spin->palette().color(QPalette::Text), spinText);
    }

    void panelIsPaintedInItsGradient()
    {
        StyledWindow w;
        w.styler.setFormStyle(2);
        // A fixed size gives the gradient room. Samples are taken 4 pixels in from the right edge,
        // near the top row and near the bottom.
        w.panel->resize(200, 200);
        const QImage image = w.panel->grab().toImage();
        const QColor top = QColor(colour(2, &StylePalette::panelTop));
        const QColor bottom = QColor(colour(2, &StylePalette::panelBottom));
        const auto near = [](QColor a, QColor b) {
            // Tolerance is the sum of the channel differences: a pixel off by 7 in each channel
            // sums to 21 and passes, one off by 8 in each sums to 24 and fails.
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
        };
        QVERIFY(near(image.pixelColor(image.width() - 4, 3), top));
        QVERIFY(near(image.pixelColor(image.width() - 4, image.height() - 4), bottom));
    }

    // The items a language adds after the look was applied take the panel's text colour and paired marks.
    void radioItemsAddedLaterTakeThePanelsColours()
    {
        StyledWindow w;
        auto* group = new RadioGroup(w.panel);
        group->setItems({QStringLiteral("km/h, km")});
        w.styler.setFormStyle(3);
        // The items are replaced after style 3 was applied, so both buttons found below were
        // created after the look.
        group->setItems({QStringLiteral("km/h, km"), QStringLiteral("m/h, miles")});
        const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), 2);
        const QColor text(colour(3, &StylePalette::panelText));
        for (const QRadioButton* item : items) {
            QCOMPARE(item->palette().color(QPalette::WindowText), text);
            QCOMPARE(item->palette().color(QPalette::Text), text);
            // The radio mark background is expected to be white, whatever the style.
            QCOMPARE(item->palette().color(QPalette::Base), QColor(Qt::white));
        }
        QCOMPARE(group->palette().color(QPalette::Disabled, QPalette::WindowText), text);
    }

    void sameStyleDoesNothing()
    {
        StyledWindow w;
        w.styler.setFormStyle(4);
        // A marker sheet that any reapplication of style 4 would overwrite.
        w.window.statusBar()->setStyleSheet(QStringLiteral("/* untouched */"));
        w.styler.setFormStyle(4);
        QCOMPARE(w.window.statusBar()->styleSheet(), QStringLiteral("/* untouched */"));
    }

    void customStyleRecoloursNothing()
    {
        StyledWindow w;
        w.styler.setFormStyle(1);
        // Style 8 is stored as the current style but leaves the look of style 1 in place.
        w.styler.setFormStyle(8);
        QCOMPARE(w.styler.formStyle(), 8);
        QVERIFY(w.showsStyle(1));
    }

    void storedCustomStyleKeepsTheDesignedLook()
    {
        StyledWindow w;
        w.styler.setFormStyleAtStartup(8);
        QCOMPARE(w.styler.formStyle(), 8);
        // At start-up, style 8 leaves the designed look showing, since nothing else was applied
        // before it.
        QVERIFY(w.showsStyle(5));
    }

    void numberAboveNineIsHandedOnAndShowsTheDesignedLook()
    {
        StyledWindow w;
        w.styler.setFormStyle(0);
        w.styler.setFormStyle(12);
        QCOMPARE(w.styler.formStyle(), 12);
        // Unlike 8, a number above 9 replaces the current look (style 0) with the designed one,
        // while formStyle still reports 12.
        QVERIFY(w.showsStyle(5));
    }

    void aGoneComponentIsSkipped()
    {
        StyledWindow w;
        // showsStyle is not used after this, because it reads mnuOdo, which now points at a
        // deleted menu.
        delete w.mnuOdo;
        w.styler.setFormStyle(6);
        QVERIFY(w.panelShows(6));
        QVERIFY(w.window.statusBar()->styleSheet().contains(colour(6, &StylePalette::statusBottom)));
    }

    void startUpFallsBackToStyleZero()
    {
        StyledWindow w(&failingForThree);
        // Style 3 throws in the lookup; setFormStyleAtStartup catches it and lands on style 0
        // instead of propagating.
        w.styler.setFormStyleAtStartup(3);
        QCOMPARE(w.styler.formStyle(), 0);
        QVERIFY(w.showsStyle(0));

        // A second window shows that the same lookup still serves the other styles at start-up.
        StyledWindow fine(&failingForThree);
        fine.styler.setFormStyleAtStartup(7);
        QCOMPARE(fine.styler.formStyle(), 7);
        QVERIFY(fine.showsStyle(7));
    }

    void layoutMenuHasTheNineEntries()
    {
        StyledWindow w;
        LayoutMenu menu(w.mnuLayout, &w.styler);
        const QStringList names = {"mnuOfficeBlue",    "mnuOfficeSilver", "mnuOfficeOlive",
                                   "mnuOfficeClassic", "mnuOfficeLuna",   "mnuOfficeObsidian",
                                   "mnuWindowsXP",     "mnuWhidbey",      "mnuOffice2007Silver"};
        const QStringList captions = {"Office2003Blue",    "Office2003Silver", "Office2003Olive",
                                      "Office2003Classic", "Office2007Luna",   "Office2007Obsidian",
                                      "WindowsXP",         "Whidbey",          "Office2007Silver"};
        // Tags run from 0 to 9 but skip 8, which has no menu entry.
        const QList<int> tags = {0, 1, 2, 3, 4, 5, 6, 7, 9};
        const auto actions = w.mnuLayout->actions();
        QCOMPARE(actions.size(), 9);
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), names[i]);
            QCOMPARE(actions[i]->text(), captions[i]);
            QCOMPARE(actions[i]->data().toInt(), tags[i]);
            QVERIFY(actions[i]->isCheckable());
        }
    }

    void openingTicksTheCurrentStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("0") << 0 << "mnuOfficeBlue";
        QTest::newRow("5") << 5 << "mnuOfficeObsidian";
        QTest::newRow("7") << 7 << "mnuWhidbey";
        QTest::newRow("9") << 9 << "mnuOffice2007Silver";
        // Styles 8 and above 9 have no entry, so opening the menu must leave every action
        // unticked.
        QTest::newRow("8 has no entry") << 8 << "";
        QTest::newRow("above 9 has no entry") << 10 << "";
    }

    void openingTicksTheCurrentStyle()
    {
        QFETCH(int, style);
        QFETCH(QString, ticked);
        StyledWindow w;
        LayoutMenu menu(w.mnuLayout, &w.styler);
        // Ticks every entry first, so the test proves that opening the menu also clears the wrong
        // ones.
        for (QAction* action : w.mnuLayout->actions())
            action->setChecked(true);
        w.styler.setFormStyle(style);
        // The ticks are expected to be refreshed when the menu is about to show, not when the
        // style is set.
        emit w.mnuLayout->aboutToShow();

        QStringList checked;
        for (QAction* action : w.mnuLayout->actions())
            if (action->isChecked())
                checked << action->objectName();
        QCOMPARE(checked, ticked.isEmpty() ? QStringList() : QStringList{ticked});
    }

    void choosingAnEntrySetsAndReportsItsStyle()
    {
        StyledWindow w;
        LayoutMenu menu(w.mnuLayout, &w.styler);
        QSignalSpy chosen(&menu, &LayoutMenu::layoutStyleChosen);
        auto* entry = w.mnuLayout->findChild<QAction*>(QStringLiteral("mnuOffice2007Silver"));
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(chosen.size(), 1);
        // The chosen style is reported as a quint8 carrying the action's tag, here 9.
        QCOMPARE(chosen.at(0).at(0).value<quint8>(), quint8(9));
        QCOMPARE(w.styler.formStyle(), 9);
        QVERIFY(w.showsStyle(9));

        // Refreshing the ticks by hand afterwards must leave the chosen entry ticked.
        menu.mnuLayoutClick();
        QVERIFY(entry->isChecked());
    }

    void choosingTheActiveStyleChangesNothing()
    {
        StyledWindow w;
        LayoutMenu menu(w.mnuLayout, &w.styler);
        QSignalSpy chosen(&menu, &LayoutMenu::layoutStyleChosen);
        w.window.statusBar()->setStyleSheet(QStringLiteral("/* untouched */"));
        // Style 5 is already current, so the styler keeps the marker sheet, yet the menu still
        // reports the choice.
        w.mnuLayout->findChild<QAction*>(QStringLiteral("mnuOfficeObsidian"))->trigger();
        QCOMPARE(w.window.statusBar()->styleSheet(), QStringLiteral("/* untouched */"));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).value<quint8>(), quint8(5));
    }

    void aFailedChoiceIsReportedNotThrown()
    {
        StyledWindow w(&failingForThree);
        LayoutMenu menu(w.mnuLayout, &w.styler);
        QSignalSpy errors(&menu, &LayoutMenu::errorOccurred);
        QSignalSpy chosen(&menu, &LayoutMenu::layoutStyleChosen);
        // The Classic entry carries tag 3, for which failingForThree throws.
        w.mnuLayout->findChild<QAction*>(QStringLiteral("mnuOfficeClassic"))->trigger();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("no palette for 3"));
        // The exception's message is emitted through errorOccurred, and no choice is reported.
        QCOMPARE(chosen.size(), 0);
    }
};

// Creates the Qt application object that the widget tests need and runs every private slot.
QTEST_MAIN(FormStylerTest)
#include "FormStylerTest.moc"
