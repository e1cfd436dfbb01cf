#include "WindowFixture.h"
#include "XvfbSession.h"

#include "ui/SettingsEditor.h"
#include "ui/SpinField.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

namespace
{

// Input as a person gives it: xdotool makes the X server generate the key and button events (XTEST), which
// reach the window through Qt's xcb platform like those of a keyboard and mouse.
void xdotool(const QStringList& arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void clickAt(const QPoint& global)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
             QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void pressKeys(const QString& keys)
{
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"), keys});
}

} // namespace

// The real window on Qt's xcb platform, under an Xvfb of its own, typed into through the X server.
class X11KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedDigitsReachThePicker_data();
    void typedDigitsReachThePicker();
    void everyEditOfANumberIsUndone_data();
    void everyEditOfANumberIsUndone();
    void keysOpenThePresetMenus_data();
    void keysOpenThePresetMenus();

private:
    std::unique_ptr<WindowFixture> m_f;
};

void X11KeyboardTest::init()
{
    m_f = std::make_unique<WindowFixture>();
    m_f->writeConfig("[MISC]\r\nLanguage=English\r\n");
    TFOrdakSetup& w = m_f->open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

void X11KeyboardTest::cleanup()
{
    m_f.reset();
}

void X11KeyboardTest::typedDigitsReachThePicker_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<bool>("pcTime");
    QTest::newRow("time, PC time ticked") << "dtpTime" << true;
    QTest::newRow("time, PC time unticked") << "dtpTime" << false;
    QTest::newRow("date, PC time ticked") << "dtpDate" << true;
}

// Click into the first section, type 1, wait a second, type 3: the section holds 13, and the clock no longer
// runs over what was typed.
void X11KeyboardTest::typedDigitsReachThePicker()
{
    QFETCH(QString, picker);
    QFETCH(bool, pcTime);
    auto* field = m_f->find<QDateTimeEdit>(picker.toLatin1().constData());
    auto* pcTimeBox = m_f->find<QCheckBox>("chkPCTime");
    m_f->reveal(field);
    pcTimeBox->setChecked(pcTime);
    QTest::qWait(50);

    const auto* text = field->findChild<QLineEdit*>();
    clickAt(text->mapToGlobal(QPoint(6, text->height() / 2)));
    QTRY_VERIFY(field->hasFocus());
    QTRY_COMPARE(field->currentSection(), field->sectionAt(0));

    const auto firstValue = [&] {
        return picker == QLatin1String("dtpTime") ? field->time().hour() : field->date().day();
    };
    // A value the clock does not show already.
    const int typed = firstValue() == 13 ? 14 : 13;
    pressKeys(QStringLiteral("1"));
    QTest::qWait(1000);
    pressKeys(QString::number(typed % 10));
    QTRY_COMPARE(field->sectionText(field->sectionAt(0)), QString::number(typed));
    QCOMPARE(firstValue(), typed);
    QVERIFY(!pcTimeBox->isChecked());
    QTest::qWait(1100);
    QCOMPARE(firstValue(), typed);
}

void X11KeyboardTest::everyEditOfANumberIsUndone_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("keys"); // xdotool key names, one edit
    QTest::addColumn<QString>("edited");

    // Ctrl+X is also the menu's Exit: in a field it cuts.
    QTest::newRow("cut in Odo") << "edOdo1" << 4321 << "ctrl+a ctrl+x"
                                << "0";
    QTest::newRow("cut in Wheelsize") << "edWheel1" << 2096 << "ctrl+a ctrl+x"
                                      << "0";
    QTest::newRow("typed past the maximum") << "edWheel1" << 2000 << "End 5"
                                            << "3999";
    QTest::newRow("typed digit") << "edOdo1" << 120 << "End 7"
                                 << "1207";
}

// Ctrl+Z brings back the number before the edit, and that number is the one stored at close.
void X11KeyboardTest::everyEditOfANumberIsUndone()
{
    QFETCH(QString, field);
    QFETCH(int, before);
    QFETCH(QString, keys);
    QFETCH(QString, edited);
    auto* spin = m_f->find<SpinField>(field.toLatin1().constData());
    spin->setNumber(before);
    const auto* text = spin->findChild<QLineEdit*>();
    clickAt(text->mapToGlobal(text->rect().center()));
    QTRY_VERIFY(spin->hasFocus());

    for (const QString& key : keys.split(QLatin1Char(' ')))
        pressKeys(key);
    QTRY_COMPARE(spin->text(), edited);
    QVERIFY(m_f->window().isVisible());
    pressKeys(QStringLiteral("ctrl+z"));
    QTRY_COMPARE(spin->text(), QString::number(before));
    QCOMPARE(spin->value(), before);
    pressKeys(QStringLiteral("ctrl+shift+z"));
    QTRY_COMPARE(spin->text(), edited);
    pressKeys(QStringLiteral("ctrl+z"));
    QTRY_COMPARE(spin->text(), QString::number(before));

    QVERIFY(m_f->window().close());
    m_f->destroyWindow();
    m_f->open();
    QCOMPARE(m_f->find<SpinField>(field.toLatin1().constData())->number(), before);
}

void X11KeyboardTest::keysOpenThePresetMenus_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("choice"); // keys in the open menu, as xdotool names
    QTest::addColumn<QString>("chosen"); // the field's text after them

    QTest::newRow("Odo, Alt+Down") << "edOdo1"
                                   << "alt+Down"
                                   << "Down Return"
                                   << "0";
    QTest::newRow("Odo, F4") << "edOdo1"
                             << "F4"
                             << "Down Return"
                             << "0";
    QTest::newRow("Wheelsize, Alt+Down") << "edWheel1"
                                         << "alt+Down"
                                         << "Down Down Right space"
                                         << "2045";
    QTest::newRow("Wheelsize, F4") << "edWheel1"
                                   << "F4"
                                   << "Down Down Right space"
                                   << "2045";
}

// The arrow buttons take no focus; the keys of a combo box open their menus from the field.
void X11KeyboardTest::keysOpenThePresetMenus()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, choice);
    QFETCH(QString, chosen);
    auto* spin = m_f->find<SpinField>(field.toLatin1().constData());
    spin->setNumber(1234);
    QMenu& menu = field == QLatin1String("edOdo1") ? m_f->window().editor().mnuOdo()
                                                   : m_f->window().editor().mnuWheel();
    const auto* text = spin->findChild<QLineEdit*>();
    clickAt(text->mapToGlobal(text->rect().center()));
    QTRY_VERIFY(spin->hasFocus());

    pressKeys(key);
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(spin->number(), 1234);
    pressKeys(QStringLiteral("Escape"));
    QTRY_VERIFY(!menu.isVisible());
    QTRY_VERIFY(spin->hasFocus());
    QCOMPARE(spin->number(), 1234);

    pressKeys(key);
    QTRY_VERIFY(menu.isVisible());
    for (const QString& step : choice.split(QLatin1Char(' ')))
        pressKeys(step);
    QTRY_VERIFY(!menu.isVisible());
    QCOMPARE(spin->text(), chosen);
}

int main(int argc, char** argv)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::fprintf(stderr, "SKIP: xdotool is not installed\n");
        return 77;
    }
    XvfbSession xvfb;
    if (!xvfb.isRunning()) {
        // CI installs Xvfb (scripts/deps.sh test); elsewhere the test steps aside.
        std::fprintf(stderr, "SKIP: Xvfb could not start: %s\n", qPrintable(xvfb.failure()));
        return 77;
    }
    qputenv("DISPLAY", xvfb.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    X11KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "X11KeyboardTest.moc"
