/*
 * Qt Test suite for the main window's start-up, caption, close, accessibility and session
 * handling, with every test building its own WindowFixture. Tests seed or block the configuration
 * file, open the window, answer the message boxes by queuing button clicks on the fixture, and
 * read back what closing wrote, often byte for byte. The answers decide whether a failed save
 * keeps the window open: Ok on the error, then No keeps it, Yes lets it close. Helpers count
 * atomic replacements through inotify and rebuild the expected file with IniFile to compare
 * against one written key by key.
 */
#include "WindowFixture.h"

#include "../support/FileSizeLimit.h"

#include "../detect/SysfsTree.h"

#include "base/IniFile.h"
#include "detect/BridgeAccess.h"
#include "detect/PortDiscovery.h"

#include "i18n/MessageTexts.h"
#include "ui/DecimalField.h"
#include "ui/RadioGroup.h"
#include "ui/SettingsEditor.h"
#include "ui/SpinField.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// Each slot stands on its own fixture, so no state passes between tests except through environment
// variables and the default locale that single tests change and restore.
class StartUpCloseTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartShowsDefaults();
    void captionUsesPointOnEveryLocale();
    void captionFollowsTranslatedText();
    void closeWritesConfigurationAndSettings();
    void everyWayOfClosingSaves_data();
    void everyWayOfClosingSaves();
    void readsStoredConfiguration_data();
    void readsStoredConfiguration();
    void unwritableConfigurationKeepsWindowOpenOnNo();
    void unwritableConfigurationClosesOnYes();
    void fullDiskAtCloseKeepsTheStoredConfiguration();
    void accessibleNamesAndActions();
    void timeAndDateFieldsSayTheirText_data();
    void sessionSaveRequestClosesAndKeepsTheEdits_data();
    void sessionSaveRequestClosesAndKeepsTheEdits();
    void timeAndDateFieldsSayTheirText();
    void startUpErrorKeepsTheStoredSettings();
    void closeReplacesTheConfigurationOnce();
    void anOversizedConfigurationIsReportedOnceAndKept();
    void aHomeFolderThatIsNotUtf8KeepsThePlacement();
};

void StartUpCloseTest::firstStartShowsDefaults()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();

    // The window has a fixed outer size: minimum equals maximum and there is no maximise or
    // minimise button.
    QCOMPARE(w.frameGeometry().size(), QSize(628, 503));
    QVERIFY(w.minimumSize() == w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(f.find("dtpTime")->hasFocus());
    QVERIFY(!w.StartingUp);
    // Without a configuration, port detection is automatic and no port is chosen, shown as -1.
    QVERIFY(w.ports().autoDetect());
    QCOMPARE(w.ports().currentPort(), -1);
    QCOMPARE(w.LayoutStyle, 7);
    QCOMPARE(w.GetLanguageName(), QStringLiteral("German"));
    QCOMPARE(QString::fromStdString(w.ConfigFile), f.configFile());
    QVERIFY(QFileInfo(f.configFolder()).isDir());
    // Starting creates the folder but writes no configuration file; that happens only on close.
    QVERIFY(!QFileInfo::exists(f.configFile()));

    QCOMPARE(f.find<SpinField>("edOdo1")->text(), QStringLiteral("0"));
    QCOMPARE(f.find<SpinField>("edWheel1")->text(), QStringLiteral("2130"));
    QCOMPARE(f.find<SpinField>("edOdo2")->text(), QStringLiteral("0"));
    QCOMPARE(f.find<SpinField>("edWheel2")->text(), QStringLiteral("2048"));
    QCOMPARE(f.find<SpinField>("edWeight")->text(), QStringLiteral("80"));
    QCOMPARE(f.find<SpinField>("edHomeAlt")->text(), QStringLiteral("0"));
    QCOMPARE(f.find<SpinField>("edHRUpper")->text(), QStringLiteral("150"));
    QCOMPARE(f.find<SpinField>("edHRLower")->text(), QStringLiteral("130"));
    QCOMPARE(f.find<DecimalField>("edLapDist")->text(), QStringLiteral("2.00"));
    QCOMPARE(f.find<QDateTimeEdit>("edLapTime")->time(), QTime(2, 0));
    QCOMPARE(f.find<QDateTimeEdit>("edLapTime")->displayFormat(), QStringLiteral("HH:mm"));
    QCOMPARE(f.find<QComboBox>("cboLapMode")->currentIndex(), 0);
    QCOMPARE(f.find<QComboBox>("cboSex")->currentIndex(), 0);
    QCOMPARE(f.find<RadioGroup>("rgSpeed")->itemIndex(), 0);
    QCOMPARE(f.find<RadioGroup>("rgTime")->itemIndex(), 0);
    QCOMPARE(f.find<RadioGroup>("grpSampleRate")->itemIndex(), 2);
    QVERIFY(f.find<QCheckBox>("chkPCTime")->isChecked());
    // With PC time checked, the clock timer runs once a second.
    QVERIFY(w.editor().Timer1().isActive());
    QCOMPARE(w.editor().Timer1().interval(), 1000);
    QVERIFY(!w.findChild<QTimer*>(QStringLiteral("tmSetStatusText"))->isActive());
    const QTime shown = f.find<QDateTimeEdit>("dtpTime")->time();
    // A two-second tolerance covers the time between the field's update and this check.
    QVERIFY(qAbs(shown.secsTo(QTime::currentTime())) <= 2);
    QCOMPARE(f.find<QDateTimeEdit>("dtpDate")->date(), QDate::currentDate());

    // As shipped: three groups to edit, the others hidden.
    for (const char* name : {"grpTime", "grpBike1", "grpUnits", "btnSend", "btnClose", "moMonitor"})
        QVERIFY2(f.find(name)->isVisible(), name);
    for (const char* name :
         {"grpPerson", "grpBike2", "grpStopWatch", "grpHRLimits", "grpSampleRate", "grpAlt", "ComComboBox",
          "btnDelete", "lbDevLink", "lblDev1", "dtpDate", "rgWeight", "btnUnits"})
        QVERIFY2(!f.find(name)->isVisible(), name);
    // These hidden groups are also disabled, so they cannot take focus from the keyboard.
    for (const char* name : {"grpPerson", "grpBike2", "grpStopWatch", "grpHRLimits", "btnDelete"})
        QVERIFY2(!f.find(name)->isEnabled(), name);
    // Every visible control lies inside the fixed window.
    for (QWidget* child : w.findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow())
            continue;
        const QRect inWindow(child->mapTo(&w, QPoint(0, 0)), child->size());
        QVERIFY2(w.rect().contains(inWindow), qPrintable(child->objectName()));
    }
    QVERIFY(f.messages.isEmpty());
}

void StartUpCloseTest::captionUsesPointOnEveryLocale()
{
    // The default locale in force now, restored right after the window is built so that later
    // tests see it again.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    // Restored before the comparison, so a failing check cannot leave the German locale behind.
    QLocale::setDefault(previous);
    // The built-in German tool caption, with a point although the locale writes a comma.
    QCOMPARE(w.windowTitle(), QStringLiteral("Tavimoro Einstellungswerkzeug (Vers. 1.00)"));
}

void StartUpCloseTest::captionFollowsTranslatedText()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    // Changing the text alone does not update the title; composeCaption rebuilds it, version
    // included.
    MessageTexts::setText(MessageTexts::strTOOLCAPTION, "Tavimoro Einstellungswerkzeug");
    w.composeCaption();
    QCOMPARE(w.windowTitle(), QStringLiteral("Tavimoro Einstellungswerkzeug (Vers. 1.00)"));
}

void StartUpCloseTest::closeWritesConfigurationAndSettings()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    QVERIFY(w.close());
    const QString config = f.readConfig();
    // Defaults in key order CPort, Layout, Language, each ending in CRLF.
    QVERIFY2(config.contains(QStringLiteral("[MISC]\r\nCPort=-1\r\nLayout=7\r\nLanguage=German\r\n")),
             qPrintable(config));
    QVERIFY2(config.contains(
                 QStringLiteral("[DEVICE]\r\nSettings_ORDAK=0000000000000852080000500000968200001400022001")),
             qPrintable(config));
    // MISC is written ahead of DEVICE.
    QVERIFY(config.indexOf(QStringLiteral("[MISC]")) < config.indexOf(QStringLiteral("[DEVICE]")));
    QVERIFY(f.messages.isEmpty());
}

void StartUpCloseTest::everyWayOfClosingSaves_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close button") << QStringLiteral("btnClose");
    QTest::newRow("File Exit") << QStringLiteral("mnuExit");
    QTest::newRow("close box") << QStringLiteral("window");
}

void StartUpCloseTest::everyWayOfClosingSaves()
{
    QFETCH(QString, way);
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    f.find<SpinField>("edOdo1")->setNumber(4711);
    if (way == QLatin1String("btnClose"))
        f.find<QPushButton>("btnClose")->click();
    else if (way == QLatin1String("mnuExit"))
        w.findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
    else
        w.close();
    QVERIFY(!w.isVisible());
    // The saved settings begin as they do for odometer 4711, so every way of closing saved the
    // edit.
    QVERIFY(f.readConfig().contains(QStringLiteral("Settings_ORDAK=001267")));
}

void StartUpCloseTest::readsStoredConfiguration_data()
{
    QTest::addColumn<QByteArray>("misc");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("autoDetect");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("savedPort");

    // Each row gives a MISC body, then the expected port, auto-detect state, layout and language,
    // and the CPort line that close writes back.
    QTest::newRow("fixed port") << QByteArray("CPort=3\r\n") << 3 << false << 7 << "German"
                                << "CPort=3";
    // 65535 means automatic and is written back as -1.
    QTest::newRow("65535 is automatic") << QByteArray("CPort=65535\r\n") << -1 << true << 7 << "German"
                                        << "CPort=-1";
    // A 0x prefix is read as hexadecimal.
    QTest::newRow("hexadecimal port") << QByteArray("CPort=0x5\r\n") << 5 << false << 7 << "German"
                                      << "CPort=5";
    // A value that is no number falls back to automatic detection.
    QTest::newRow("port not a number") << QByteArray("CPort=COM4\r\n") << -1 << true << 7 << "German"
                                       << "CPort=-1";
    // 263 gives 7, the value in its low byte.
    QTest::newRow("layout low byte") << QByteArray("Layout=263\r\n") << -1 << true << 7 << "German"
                                     << "CPort=-1";
    // A $ prefix is read as hexadecimal too.
    QTest::newRow("layout") << QByteArray("Layout=$3\r\n") << -1 << true << 3 << "German"
                            << "CPort=-1";
    QTest::newRow("English") << QByteArray("Language=English\r\n") << -1 << true << 7 << "English"
                             << "CPort=-1";
    // An unknown language name falls back to English, and English is what gets written back.
    QTest::newRow("unknown language") << QByteArray("Language=Klingon\r\n") << -1 << true << 7 << "English"
                                      << "CPort=-1";
}

void StartUpCloseTest::readsStoredConfiguration()
{
    QFETCH(QByteArray, misc);
    QFETCH(int, port);
    QFETCH(bool, autoDetect);
    QFETCH(int, layout);
    QFETCH(QString, language);
    QFETCH(QString, savedPort);

    WindowFixture f;
    // The section is written as "[misc]": section names match whatever their case, and the other
    // section must survive the close.
    f.writeConfig("[misc]\r\n" + misc + "[Other]\r\nKeep=1\r\n");
    TFOrdakSetup& w = f.open();
    QCOMPARE(int(w.ports().currentPort()), port);
    QCOMPARE(w.ports().autoDetect(), autoDetect);
    QCOMPARE(int(w.LayoutStyle), layout);
    QCOMPARE(w.GetLanguageName(), language);
    QVERIFY(w.close());
    const QString config = f.readConfig();
    QVERIFY2(config.contains(savedPort + QStringLiteral("\r\n")), qPrintable(config));
    QVERIFY(config.contains(QStringLiteral("Language=") + language));
    QVERIFY(config.contains(QStringLiteral("[Other]\r\nKeep=1")));
}

namespace
{

// A file where the configuration folder should be: nothing under it can be created or written.
void blockConfigFolder(const WindowFixture& f)
{
    // Only the parent folder is made, so the configuration folder's own name can be taken by a
    // file.
    QDir().mkpath(f.configHome() + QStringLiteral("/Nelvo"));
    QFile blocker(f.configFolder());
    // The file is created empty and closed when blocker leaves scope.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

} // namespace

void StartUpCloseTest::unwritableConfigurationKeepsWindowOpenOnNo()
{
    WindowFixture f;
    blockConfigFolder(f);
    TFOrdakSetup& w = f.open();
    // A blocked folder raises nothing at start; trouble shows only when the close tries to write.
    QVERIFY(f.messages.isEmpty());
    f.answers.push_back(WindowFixture::clickButton(QMessageBox::Ok));
    f.answers.push_back(WindowFixture::clickButton(QMessageBox::No));
    // Ok answers the write error, No refuses to close without saving, so close() returns false.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    // Each failed close gives two messages, the error and the question.
    QCOMPARE(f.messages.size(), 2);
    QCOMPARE(f.messages.at(0), QStringLiteral("In %1 kann nicht geschrieben werden").arg(f.configFile()));
    // The window still works and tries again on the next close.
    f.answers.push_back(WindowFixture::clickButton(QMessageBox::Ok));
    f.answers.push_back(WindowFixture::clickButton(QMessageBox::No));
    QVERIFY(!w.close());
    // The second close fails the same way and adds two more.
    QCOMPARE(f.messages.size(), 4);
}

void StartUpCloseTest::unwritableConfigurationClosesOnYes()
{
    WindowFixture f;
    blockConfigFolder(f);
    TFOrdakSetup& w = f.open();
    f.answers.push_back(WindowFixture::clickButton(QMessageBox::Ok));
    // Yes accepts closing without a saved configuration.
    f.answers.push_back(WindowFixture::clickButton(QMessageBox::Yes));
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(f.messages.size(), 2);
}

// A disk that fills up while the configuration is saved: the stored file stays as it was, byte for byte.
void StartUpCloseTest::fullDiskAtCloseKeepsTheStoredConfiguration()
{
    WindowFixture f;
    f.open();
    f.find<SpinField>("edOdo1")->setNumber(1111);
    // The first close stores a file whose settings begin with the digits for odometer 1111.
    QVERIFY(f.window().close());
    f.destroyWindow();
    QFile stored(f.configFile());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();
    QVERIFY(before.contains("Settings_ORDAK=000457"));

    TFOrdakSetup& w = f.open();
    f.find<SpinField>("edOdo1")->setNumber(4711);
    {
        // The close inside this block runs with file size limited to 16 and fails; the limit ends
        // with the block.
        FileSizeLimit full(16);
        f.answers.push_back(WindowFixture::clickButton(QMessageBox::Ok));
        f.answers.push_back(WindowFixture::clickButton(QMessageBox::No));
        QVERIFY(!w.close());
    }
    QVERIFY(w.isVisible());
    QCOMPARE(f.messages.value(0), QStringLiteral("In %1 kann nicht geschrieben werden").arg(f.configFile()));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // The stored file is unchanged byte for byte.
    QCOMPARE(stored.readAll(), before);
    stored.close();
    // No temporary file is left behind in the folder.
    QCOMPARE(QDir(f.configFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Tavimoro_SetupTool.ini")});

    // With room again, the window that stayed open saves what it shows.
    f.find<SpinField>("edOdo1")->setNumber(4712);
    QVERIFY(w.close());
    // The retry after the limit ends stores 4712, not the 4711 that failed.
    QVERIFY(f.readConfig().contains(QStringLiteral("Settings_ORDAK=001268")));
}

void StartUpCloseTest::accessibleNamesAndActions()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    QCOMPARE(f.find("edOdo1")->accessibleName(), QStringLiteral("Odo"));
    // A spin field takes its accessible name from the label beside it.
    QCOMPARE(f.find("edWheel1")->accessibleName(), f.find<QLabel>("lblWSize1")->text());
    // Radio groups nested in a group box are announced with their own caption, not the outer one.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.find("rgSpeed"))->text(QAccessible::Name),
             QStringLiteral("Geschwindigkeit"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f.find("rgTime"))->text(QAccessible::Name),
             QStringLiteral("Zeit"));
    for (QWidget* child : w.findChildren<QWidget*>()) {
        if (!child->isVisible() || child->focusPolicy() == Qt::NoFocus || child->isWindow())
            continue;
        // Children with a focus proxy, and line edits that lie inside composite fields, are
        // skipped; the field itself carries the name.
        if (child->focusProxy() || qobject_cast<QLineEdit*>(child))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
        QVERIFY(face);
        QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(child->objectName()));
    }
    QSignalSpy clicked(f.find<QPushButton>("btnClose"), &QPushButton::clicked);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.find("btnClose"));
    QVERIFY(face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing through the accessibility action must emit clicked, as a mouse click does.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_COMPARE waits in case the press is delivered through the event loop.
    QTRY_COMPARE(clicked.count(), 1);
}

void StartUpCloseTest::timeAndDateFieldsSayTheirText_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QDateTime>("shown");
    QTest::addColumn<QString>("text"); // empty: as the field shows the date in the system's format
    // A time is compared against its fixed 24-hour text.
    QTest::newRow("time") << QByteArray("dtpTime") << QDateTime(QDate(2000, 1, 1), QTime(13, 5, 0))
                          << QStringLiteral("13:05:00");
    // The date row leaves the text empty, so the test uses the field's own rendering.
    QTest::newRow("date") << QByteArray("dtpDate") << QDateTime(QDate(2026, 3, 4), QTime(0, 0)) << QString();
}

// A screen reader reads what the field shows: on Linux the bridge sends a value interface's number, on
// Windows that number or else the value text; both must be the shown text, never a 0 for a time or a date.
void StartUpCloseTest::timeAndDateFieldsSayTheirText()
{
    QFETCH(QByteArray, field);
    QFETCH(QDateTime, shown);
    QFETCH(QString, text);
    WindowFixture f;
    f.open();
    // Unchecking PC time stops the clock timer, which would otherwise overwrite the set time every
    // second.
    f.find<QCheckBox>("chkPCTime")->setChecked(false);
    auto* picker = f.find<QDateTimeEdit>(field.constData());
    picker->setDateTime(shown);
    if (text.isEmpty())
        text = picker->text();
    // Guards that the text really comes from the set value: the date contains 04 and the time
    // reads 13:05:00.
    QVERIFY(text.contains(QLatin1String("04")) || text.contains(QLatin1String("13:05:00")));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(picker);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::SpinBox);
    QVERIFY(!face->text(QAccessible::Name).isEmpty());
    // The name names the field and must not repeat its value.
    QVERIFY(face->text(QAccessible::Name) != text);
    // What a reader speaks: the value interface's number if there is one, else the Value text;
    // either way it must equal the shown text.
    const QString spoken = face->valueInterface()
                               ? QString::number(face->valueInterface()->currentValue().toDouble())
                               : face->text(QAccessible::Value);
    QCOMPARE(spoken, text);
    QAccessibleTextInterface* shownText = face->textInterface();
    QVERIFY(shownText);
    QCOMPARE(shownText->text(0, shownText->characterCount()), text);
    // A reader that follows the text on screen finds each character where it is drawn.
    const QRect second = shownText->characterRect(1);
    QVERIFY(QRect(picker->mapToGlobal(QPoint(0, 0)), picker->size()).contains(second));
    // A point a quarter of the way into that box maps back to offset 1.
    QCOMPARE(shownText->offsetAtPoint(QPoint(second.left() + second.width() / 4, second.center().y())), 1);

    // Stepping by the reader's action changes what it reads.
    QVERIFY(face->actionInterface());
    // increaseAction must step the field, and the Value text must follow the new rendering.
    face->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QVERIFY(picker->text() != text);
    QCOMPARE(face->text(QAccessible::Value), picker->text());
}

void StartUpCloseTest::sessionSaveRequestClosesAndKeepsTheEdits_data()
{
    QTest::addColumn<bool>("commitData"); // else the request to save the session's state
    QTest::newRow("commit data") << true;
    QTest::newRow("save state") << false;
}

// At logout the session manager asks the program to save, as the platform's session client hands it on:
// the window closes as at Close, without a question that would hold up the logout, and keeps the edits.
void StartUpCloseTest::sessionSaveRequestClosesAndKeepsTheEdits()
{
    QFETCH(bool, commitData);
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    f.find<SpinField>("edOdo1")->setNumber(4711);
    // The application's session manager, found as a child of qApp, is handed to the signals below.
    auto* manager = qApp->findChild<QSessionManager*>();
    QVERIFY(manager);
    // Emitted directly, as the session client would do at logout.
    if (commitData)
        emit qApp->commitDataRequest(*manager);
    else
        emit qApp->saveStateRequest(*manager);
    QVERIFY(!w.isVisible());
    // No message box appears, since one would hold up the logout.
    QVERIFY(f.messages.isEmpty());
    QVERIFY(f.readConfig().contains(QStringLiteral("Settings_ORDAK=001267")));
    // The window placement section is written too.
    QVERIFY(f.readConfig().contains(QStringLiteral("[FOrdakSetup]")));
}

namespace
{

// The same sample text as in the settings-file tests.
const QByteArray kWorkedText = "003039000000083008000050FF9C968201001930010400";

// Counts the replacements of a file: each renames one temporary of a new name away (the renames into the
// file's own name all look alike and may be merged into one notification).
class ReplacementCounter
{
public:
    // Non-blocking, so count() can drain every waiting event and stop when read returns nothing
    // more; the watch reports names moved out of the folder.
    ReplacementCounter(const QString& folder, const QString& name)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_prefix("." + name.toStdString() + ".tmp")
    {
        ::inotify_add_watch(m_fd, folder.toLocal8Bit().constData(), IN_MOVED_FROM);
    }
    ~ReplacementCounter() { ::close(m_fd); }
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;

    // Adds the newly read events to a running total, so repeated calls never count an event twice.
    int count()
    {
        // Aligned so the bytes can be read as inotify_event records.
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Events with len 0 carry no name and are skipped; only names starting with the
                // dotted temporary prefix count.
                if (event->len && std::string_view(event->name).starts_with(m_prefix))
                    ++m_count;
                // Records vary in size: each is the fixed header plus len bytes of name.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    int m_fd;
    std::string m_prefix;
    int m_count = 0;
};

} // namespace

// A bridge library without its serial-number entry point ends the start-up before the stored settings are
// loaded: the window shows its defaults, and closing must not store them over the user's settings.
void StartUpCloseTest::startUpErrorKeepsTheStoredSettings()
{
    WindowFixture f;
    const QByteArray stored = "[MISC]\r\nCPort=-1\r\nLayout=3\r\nLanguage=English\r\n[DEVICE]\r\n"
                              "Settings_ORDAK=" +
                              kWorkedText + "\r\n";
    f.writeConfig(stored);
    // A sysfs tree with one UART, and a scripted bridge list that the environment variable points
    // the fixture at.
    SysfsTree tree;
    tree.activate();
    tree.addUart(0, 4);
    tree.writeFile("../scratch/bridges.txt", "bridge open=1 vid=10C4 pid=EA60 serial=0001\n");
    qputenv("TAVIMORO_FIXTURE_BRIDGES", QByteArray::fromStdString(tree.scratch() + "/bridges.txt"));
    // The normal library name is saved and restored right after open, so later tests load the
    // regular bridge.
    const std::string library = BridgeAccess::BridgeLibraryName();
    BridgeAccess::SetBridgeLibraryName(TAVIMORO_SCRIPTED_BRIDGE_NOSERIAL);

    TFOrdakSetup& w = f.open();
    BridgeAccess::SetBridgeLibraryName(library);
    qunsetenv("TAVIMORO_FIXTURE_BRIDGES");
    QCOMPARE(f.messages, QStringList({"Function CP210x_GetDeviceSerialNumber not found!"}));
    // Defaults are shown because the stored settings were never loaded.
    QCOMPARE(f.find<SpinField>("edOdo1")->text(), QStringLiteral("0"));
    QVERIFY(w.close());

    const IniFile config(f.configFile().toStdString());
    // Closing left the stored settings exactly as they were, both read through IniFile and as raw
    // bytes.
    QCOMPARE(config.readString("DEVICE", "Settings_ORDAK", ""), kWorkedText.toStdString());
    QVERIFY(f.readConfig().toLatin1().contains("Settings_ORDAK=" + kWorkedText + "\r\n"));
    // The tool's keys were read before the error and are stored as they were read.
    QCOMPARE(config.readInteger("MISC", "Layout", 0), 3);
    QCOMPARE(config.readString("MISC", "Language", ""), std::string("English"));
}

// A kill during the close must not leave new MISC keys beside old settings: the close replaces the file
// once, and the file holds what writing the keys one by one gives.
void StartUpCloseTest::closeReplacesTheConfigurationOnce()
{
    WindowFixture f;
    // A comment line, a foreign section, and DEVICE before MISC: order and extras that the close
    // must keep.
    const QByteArray stored = "; mine\r\n[Other]\r\nKeep=1\r\n[DEVICE]\r\nSettings_ORDAK=" + kWorkedText +
                              "\r\n[MISC]\r\nLayout=3\r\n";
    f.writeConfig(stored);
    TFOrdakSetup& w = f.open();
    f.find<SpinField>("edOdo1")->setNumber(4711);

    // Started after open, so only the close's replacements are counted.
    ReplacementCounter replacements(f.configFolder(), QStringLiteral("Tavimoro_SetupTool.ini"));
    QVERIFY(w.close());
    f.destroyWindow();
    // The close replaced the file once, not once per key.
    QCOMPARE(replacements.count(), 1);

    // The same keys written one at a time into the stored file, as separate writes would leave it.
    const QByteArray closed = f.readConfig().toLatin1();
    const std::string oneByOne = (f.configHome() + QStringLiteral("/one-by-one.ini")).toStdString();
    QFile copy(QString::fromStdString(oneByOne));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(stored);
    copy.close();
    const IniFile result(f.configFile().toStdString());
    // expected works on a copy of the stored bytes and gets every key written one at a time; the
    // close must give the identical file.
    IniFile expected(oneByOne);
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"MISC", "CPort"},           {"MISC", "Layout"},
        {"MISC", "Language"},        {"DEVICE", "Settings_ORDAK"},
        {"FOrdakSetup", "Left"},     {"FOrdakSetup", "Top"},
        {"FOrdakSetup", "Right"},    {"FOrdakSetup", "Bottom"},
        {"FOrdakSetup", "Maximized"}};
    for (const auto& [section, key] : keys) {
        // Each key must exist in the closed file before its value is copied.
        QVERIFY2(result.valueExists(section, key), key.c_str());
        expected.writeString(section, key, result.readString(section, key, ""));
    }
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy, after those single writes, must match the closed file byte for byte.
    QCOMPARE(closed, copy.readAll());
    QVERIFY(closed.contains("Settings_ORDAK=001267"));
}

QTEST_MAIN(StartUpCloseTest)
// A configuration over the size limit reads as missing: the start says why, once, as plain text (a file name
// may hold '<'); closing neither complains nor touches the file.
void StartUpCloseTest::anOversizedConfigurationIsReportedOnceAndKept()
{
    WindowFixture f;
    QDir().mkpath(f.configFolder());
    const QByteArray head = "[MISC]\r\nLayout=3\r\n";
    {
        QFile file(f.configFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(head);
        // Padding lengthens the file to one byte over the limit, keeping the head at its start.
        QVERIFY(file.resize(IniFile::kMaxFileBytes + 1));
    }
    // Starts at RichText, so the check below proves that the box switched to plain text.
    Qt::TextFormat format = Qt::RichText;
    // Records the box's text format and presses Ok to let the start go on.
    f.answers.push_back([&format](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    TFOrdakSetup& w = f.open();
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.messages.at(0),
             f.configFile() + QStringLiteral(" is larger than 64 MB and was not read. It stays as "
                                             "it is, and nothing is saved into it until it is "
                                             "smaller."));
    QCOMPARE(format, Qt::PlainText);

    QVERIFY(w.close());
    f.destroyWindow();
    // Closing adds no message.
    QVERIFY2(f.messages.size() == 1, qPrintable(f.messages.join(u'|')));
    QFile file(f.configFile());
    // The file keeps its size and its head, and no second file appears beside it.
    QCOMPARE(file.size(), IniFile::kMaxFileBytes + 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(head.size()), head);
    QCOMPARE(QDir(f.configFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Tavimoro_SetupTool.ini")});
}

// A home folder named in Latin-1 ("j\xfcrgen") is no UTF-8: the configuration, placement included, is
// written where it is read, in one file and without an error.
void StartUpCloseTest::aHomeFolderThatIsNotUtf8KeepsThePlacement()
{
    WindowFixture f;
    // The fixture folder in its local 8-bit encoding, followed by a raw byte that is not valid
    // UTF-8.
    const std::string home = QFile::encodeName(f.configHome()).toStdString() + "/j\xfcrgen";
    const std::string config = home + "/Nelvo/SetupTool/Tavimoro_SetupTool.ini";
    // The configuration is looked for below this folder.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home));
    TFOrdakSetup& w = f.open();
    // Moved so the placement keys hold known values, 100 and 50.
    w.move(100, 50);
    QVERIFY(w.close());
    f.destroyWindow();
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join(u'\n')));
    std::ifstream in(config, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Read with a byte path so the non-UTF-8 name is opened exactly as it was written.
    QVERIFY2(written.find("[FOrdakSetup]\r\nLeft=100\r\nTop=50\r\n") != std::string::npos, written.c_str());
    QVERIFY(written.find("[MISC]") != std::string::npos);
    const auto entries = std::filesystem::directory_iterator(QFile::encodeName(f.configHome()).toStdString());
    // Only the single home folder exists: nothing was written under a second spelling of the name.
    QCOMPARE(std::distance(std::filesystem::begin(entries), std::filesystem::end(entries)), 1);
}

#include "StartUpCloseTest.moc"
