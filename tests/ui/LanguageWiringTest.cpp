/*
 * Checks that switching the window's language reaches every text it shows or keeps, using a fresh
 * WindowFixture per test. Each test copies shipped .sil files and sometimes a configuration into
 * the fixture before open(), because the window reads them when it starts, and then picks
 * languages through the cboLang selector as a user would. The helpers take snapshots of widget
 * texts and compare them, or read the expected second-language column straight from a file. The
 * tests check the window title, Qt's own dialog texts, screen-reader names, the MessageTexts table
 * and the messages collected in f.messages. Handlers pushed onto f.answers answer the modal
 * dialogs that open.
 */
#include "WindowFixture.h"

#include "base/Cp1252.h"
#include "base/MessageFormat.h"
#include "device/ComPortDetail.h"
#include "device/SerialOpenAdvice.h"
#include "device/SerialPort.h"
#include "i18n/LanguageSelector.h"
#include "i18n/MessageTexts.h"
#include "i18n/QtOwnTranslations.h"
#include "i18n/QtTranslationTarget.h"
#include "ui/ErrorReport.h"
#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <iterator>

namespace
{

// The shipped language folder, built in as TAVIMORO_LANG_DIR; tests never load from it directly
// but copy its files into the fixture with writeLanguageFile.
const QString kShipped = QStringLiteral(TAVIMORO_LANG_DIR);

// Reads one shipped file whole; qFatal ends the process, so a missing file stops every remaining
// test rather than failing only the current one.
QByteArray shipped(const QString& fileName)
{
    QFile file(kShipped + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("shipped language file missing");
    return file.readAll();
}

// Every text the window shows or keeps for its dialogs, keyed by object and property. Values that move on
// their own (clock fields) are left out.
QMap<QString, QString> textsOf(QMainWindow& window)
{
    // The keys look like "btnClose.text" or "cboLapMode.currentIndex"; the tests look single
    // values up by these names.
    QMap<QString, QString> texts;
    texts[QStringLiteral("window.title")] = window.windowTitle();
    for (QObject* object : window.findChildren<QObject*>()) {
        const QString name = object->objectName();
        // Unnamed objects have no stable key and Qt's own children carry the "qt_" prefix, so both
        // are skipped; two objects with the same name would overwrite each other's entries.
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
            continue;
        const auto put = [&](const char* property, const QString& value) {
            texts[name + QLatin1Char('.') + QLatin1String(property)] = value;
        };
        // Several casts can match one object, since a button or label is also a QWidget, so one
        // object may add several keys; button and label both write ".text", but no object is both.
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            put("toolTip", widget->toolTip());
            put("accessibleName", widget->accessibleName());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            put("text", button->text());
        if (auto* label = qobject_cast<QLabel*>(object))
            put("text", label->text());
        if (auto* group = qobject_cast<QGroupBox*>(object))
            put("title", group->title());
        // A RadioGroup's items are joined with '|', which gives the "24h|12h" that
        // roundTripRestoresEveryText expects in English.
        if (auto* radios = qobject_cast<RadioGroup*>(object))
            put("items", radios->items().join(QLatin1Char('|')));
        if (auto* combo = qobject_cast<QComboBox*>(object)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            put("items", items.join(QLatin1Char('|')));
            // The selected index is recorded as well, so a switch that refills a combo box but
            // loses its selection also shows up as a difference.
            put("currentIndex", QString::number(combo->currentIndex()));
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
            put("lines", memo->toPlainText());
        if (auto* action = qobject_cast<QAction*>(object))
            put("text", action->text());
        if (auto* menu = qobject_cast<QMenu*>(object))
            put("title", menu->title());
        // "Filter" is a dynamic property, such as the one dlgOpen carries, and only objects that
        // have it get this key.
        if (object->property("Filter").isValid())
            put("Filter", object->property("Filter").toString());
    }
    return texts;
}

// One-directional: each key of before whose value differs in after becomes "key: 'old' -> 'new'";
// a key missing from after compares as an empty string, and keys found only in after are never
// reported.
QStringList differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            out << QStringLiteral("%1: '%2' -> '%3'").arg(it.key(), it.value(), after.value(it.key()));
    return out;
}

// Chooses an entry of the selector as the user does.
void choose(WindowFixture& f, const QString& name)
{
    // Qt::MatchFixedString without Qt::MatchCaseSensitive matches the name regardless of case.
    auto* selector = f.find<LanguageSelector>("cboLang");
    const int index = selector->findText(name, Qt::MatchFixedString);
    // A failed check returns from this helper only; the calling test goes on until its own next
    // check.
    QVERIFY2(index >= 0, qPrintable(name));
    selector->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's pick, so it
    // is emitted here to run what a real choice would run.
    emit selector->activated(index);
}

// The rows "FOrdakSetup.<component>=<English>~!@#<other>~!@#" of one section of a Windows-1252 file.
QMap<QString, QString> secondColumn(const QByteArray& file, const QByteArray& section)
{
    // Trace: "FOrdakSetup.btnClose=&Close~!@#&Fermer~!@#" gives the key from offset 12, the length
    // of "FOrdakSetup.", up to '=', which is "btnClose". Splitting the value at '~' gives
    // "&Close", "!@#&Fermer", "!@#" and "", and part 1 without its first three characters is
    // "&Fermer".
    QMap<QString, QString> rows;
    bool inside = false;
    for (QByteArray line : file.split('\n')) {
        // Trimming drops the carriage return of CRLF files, so the section test and the key cut
        // work on both line endings.
        line = line.trimmed();
        // Every bracketed line starts a new section, and inside is true only for the wanted one,
        // so rows of all other sections are ignored.
        if (line.startsWith('['))
            inside = line == '[' + section + ']';
        else if (inside && line.startsWith("FOrdakSetup.")) {
            const int equals = line.indexOf('=');
            // A row with fewer than two '~'-separated parts yields an empty value, which
            // frenchFileSwitchesEveryTextAndCaption skips.
            const QByteArray value = line.mid(equals + 1).split('~').value(1).mid(3);
            // The value is always converted from Windows-1252, so this parser only suits files not
            // marked as UTF-8.
            rows[QString::fromLatin1(line.mid(12, equals - 12))] =
                QString::fromStdString(cp1252::toUtf8(value.toStdString()));
        }
    }
    return rows;
}

} // namespace

// Each private slot is one QTest test case; a slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class LanguageWiringTest : public QObject
{
    Q_OBJECT
private slots:
    void roundTripRestoresEveryText_data();
    void roundTripRestoresEveryText();
    void frenchFileSwitchesEveryTextAndCaption();
    void englishLoadsNothingAndMissingFileIsReported();
    void choiceSurvivesRestart();
    void nameOutsideTheCodePageSurvivesRestart();
    void startUpWithoutLanguageFiles_data();
    void startUpWithoutLanguageFiles();
    void hostileFormatTextsStayInert();
    void settingsDialogsUseTranslatedFilter();
    void qtOwnTextsFollowTheLanguage();
    void ownTextsComeInEveryShippedLanguage_data();
    void ownTextsComeInEveryShippedLanguage();
    void screenReaderNamesFollowTheLanguage_data();
    void screenReaderNamesFollowTheLanguage();
    void helpMenuShowsTheGuideInTheWindowsLanguage_data();
    void helpMenuShowsTheGuideInTheWindowsLanguage();
};

void LanguageWiringTest::roundTripRestoresEveryText_data()
{
    // Row "built-in tables" runs with no language file at all; row "German.sil" runs with the
    // shipped German file.
    QTest::addColumn<bool>("withGermanFile");
    QTest::newRow("built-in tables") << false;
    QTest::newRow("German.sil") << true;
}

void LanguageWiringTest::roundTripRestoresEveryText()
{
    QFETCH(bool, withGermanFile);
    WindowFixture f;
    if (withGermanFile)
        f.writeLanguageFile(QStringLiteral("German.sil"), shipped(QStringLiteral("German.sil")));
    TFOrdakSetup& w = f.open();
    // Non-default selections are set before the round trip, so a switch that resets combo boxes
    // changes the currentIndex keys and fails the final comparison.
    f.find<QComboBox>("cboLapMode")->setCurrentIndex(2);
    f.find<QComboBox>("cboSex")->setCurrentIndex(1);
    if (!withGermanFile) {
        // Without files the selector is empty; the switch goes through the dispatcher's built-in names.
        f.find<LanguageSelector>("cboLang")->setLanguageNames({"English", "German"});
        f.find<LanguageSelector>("cboLang")->selectLanguage(QStringLiteral("German"));
    }
    // The German snapshot is the reference that the switch back must reproduce; "PC  Link" keeps
    // its two spaces.
    const QMap<QString, QString> german = textsOf(w);
    QVERIFY(german.values().contains(QStringLiteral("PC  Link")));
    QCOMPARE(german.value(QStringLiteral("btnClose.text")), QStringLiteral("&Schlie\u00DFen"));

    choose(f, QStringLiteral("English"));
    const QMap<QString, QString> english = textsOf(w);
    QCOMPARE(english.value(QStringLiteral("btnClose.text")), QStringLiteral("&Close"));
    QCOMPARE(english.value(QStringLiteral("lblDev1.text")), QStringLiteral("  Click here to"));
    QCOMPARE(english.value(QStringLiteral("lblDev2.text")), QStringLiteral("   test"));
    QCOMPARE(english.value(QStringLiteral("rgTime.items")), QStringLiteral("24h|12h"));
    QCOMPARE(english.value(QStringLiteral("cboLapMode.currentIndex")), QStringLiteral("2"));
    QCOMPARE(english.value(QStringLiteral("cboSex.currentIndex")), QStringLiteral("1"));
    // More than 20 changed keys proves that English really reached the widgets, so the empty
    // difference after the switch back means something.
    QVERIFY(differences(german, english).size() > 20);

    choose(f, QStringLiteral("German"));
    // Every value from the first snapshot must come back exactly, tool tips, accessible names,
    // combo items and selections included.
    const QStringList changed = differences(german, textsOf(w));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    QVERIFY(f.messages.isEmpty());
}

void LanguageWiringTest::frenchFileSwitchesEveryTextAndCaption()
{
    WindowFixture f;
    f.writeLanguageFile(QStringLiteral("German.sil"), shipped(QStringLiteral("German.sil")));
    const QByteArray french = shipped(QStringLiteral("French.sil"));
    f.writeLanguageFile(QStringLiteral("French.sil"), french);
    TFOrdakSetup& w = f.open();
    auto* selector = f.find<LanguageSelector>("cboLang");
    // The selector lists English plus one entry per language file, in the order English, French,
    // German, and German is current at a first start.
    QCOMPARE(selector->count(), 3);
    QCOMPARE(selector->itemText(0), QStringLiteral("English"));
    QCOMPARE(selector->itemText(1), QStringLiteral("French"));
    QCOMPARE(selector->itemText(2), QStringLiteral("German"));
    QCOMPARE(selector->currentText(), QStringLiteral("German"));
    // The selector keeps a fixed place inside Panel1.
    QCOMPARE(selector->geometry(), QRect(488, 23, 112, 21));
    QCOMPARE(selector->parentWidget()->objectName(), QStringLiteral("Panel1"));
    QVERIFY(w.windowTitle().endsWith(QStringLiteral(" (Vers. 1.00)")));

    choose(f, QStringLiteral("French"));
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(w.GetLanguageName(), QStringLiteral("French"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Outil de configuration Tavimoro (Vers. 1.00)"));
    // After the switch, painting must be enabled on the window.
    QVERIFY(w.updatesEnabled());
    // Reads the window's components under the names FOrdakSetup and TFOrdakSetup, as a language
    // file addresses them, so each Caption and Hint can be compared with the file's French column.
    QtTranslationTarget target(&w, QStringLiteral("FOrdakSetup"), QStringLiteral("TFOrdakSetup"));
    const struct {
        QByteArray section;
        const char* property;
    } tables[] = {{"Captions", "Caption"}, {"Hints", "Hint"}};
    int checked = 0;
    for (const auto& table : tables) {
        const QMap<QString, QString> rows = secondColumn(french, table.section);
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            // Rows with an empty French text and rows naming components this window lacks are
            // skipped; every other row must be readable and equal.
            if (it.value().isEmpty() || !target.hasComponent(it.key().toStdString()))
                continue;
            const auto shown = target.readText(it.key().toStdString(), table.property);
            QVERIFY2(shown, qPrintable(it.key()));
            QCOMPARE(QString::fromStdString(*shown), it.value());
            ++checked;
        }
    }
    // More than 20 compared rows keeps the loop from passing with almost nothing checked.
    QVERIFY(checked > 20);
    // btnWheel1's tool tip must equal the current MessageTexts entry, so after the switch it
    // follows the message table as well.
    QCOMPARE(f.find<QAbstractButton>("btnWheel1")->toolTip(),
             QString::fromStdString(MessageTexts::text(MessageTexts::strStrSelectPredefinedVa)));
    QCOMPARE(QString::fromStdString(MessageTexts::text(MessageTexts::strTOOLCAPTION)),
             QStringLiteral("Outil de configuration Tavimoro"));
}

void LanguageWiringTest::englishLoadsNothingAndMissingFileIsReported()
{
    WindowFixture f;
    f.writeLanguageFile(QStringLiteral("German.sil"), shipped(QStringLiteral("German.sil")));
    f.writeLanguageFile(QStringLiteral("French.sil"), shipped(QStringLiteral("French.sil")));
    TFOrdakSetup& w = f.open();
    choose(f, QStringLiteral("French"));
    // With the Lang folder gone after French has loaded, any later choice that needs to read a
    // file fails.
    QDir(f.programFolder() + QStringLiteral("/Lang")).removeRecursively();

    // English is a language of the loaded French file, so no file is needed.
    choose(f, QStringLiteral("English"));
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(w.GetLanguageName(), QStringLiteral("English"));
    QCOMPARE(f.find<QAbstractButton>("btnClose")->text(), QStringLiteral("&Close"));
    const QString englishTitle = w.windowTitle();

    choose(f, QStringLiteral("German"));
    // German needs its file, so exactly one message naming German.sil appears and the window stays
    // English throughout: language name, button text and title.
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages.first().contains(QStringLiteral("German.sil")), qPrintable(f.messages.first()));
    QCOMPARE(w.GetLanguageName(), QStringLiteral("English"));
    QCOMPARE(f.find<QAbstractButton>("btnClose")->text(), QStringLiteral("&Close"));
    QCOMPARE(w.windowTitle(), englishTitle);
    QVERIFY(w.updatesEnabled());
}

void LanguageWiringTest::choiceSurvivesRestart()
{
    WindowFixture f;
    f.writeLanguageFile(QStringLiteral("German.sil"), shipped(QStringLiteral("German.sil")));
    f.writeLanguageFile(QStringLiteral("French.sil"), shipped(QStringLiteral("French.sil")));
    f.open();
    choose(f, QStringLiteral("French"));
    // Closing the window writes the configuration; destroyWindow then lets the same fixture start
    // a fresh window on the same folders.
    f.window().close();
    f.destroyWindow();
    QVERIFY2(f.readConfig().contains(QStringLiteral("Language=French")), qPrintable(f.readConfig()));

    // The second start must take French from the configuration and apply its file before any
    // choice is made.
    TFOrdakSetup& w = f.open();
    QCOMPARE(w.GetLanguageName(), QStringLiteral("French"));
    QCOMPARE(f.find<LanguageSelector>("cboLang")->currentText(), QStringLiteral("French"));
    QCOMPARE(f.find<QAbstractButton>("btnClose")->text(), QStringLiteral("&Fermer"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Outil de configuration Tavimoro (Vers. 1.00)"));
}

// A UTF-8 language file may name a language that Windows-1252 cannot hold; the next start still finds it.
void LanguageWiringTest::nameOutsideTheCodePageSurvivesRestart()
{
    const QString greek = QStringLiteral("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac");
    const QByteArray name = greek.toUtf8();
    WindowFixture f;
    // A UTF-8 file (IsUTF8File=1) with two language names and a single Captions row giving
    // btnClose an English and a second text.
    f.writeLanguageFile(greek + QStringLiteral(".sil"),
                        "[OPTIONS]\r\nIsUTF8File=1\r\n[Language names - for internal use only!]\r\n"
                        "Language_1=English\r\nLanguage_2=" +
                            name +
                            "\r\n[Captions]\r\nFOrdakSetup.btnClose=&Close~!@#&\xce\x9a\xce\xbb\xce\xb5"
                            "\xce\xaf\xcf\x83\xce\xb9\xce\xbc\xce\xbf~!@#\r\n");
    f.open();
    choose(f, greek);
    QCOMPARE(f.window().GetLanguageName(), greek);
    QVERIFY(f.window().close());
    f.destroyWindow();
    QFile config(f.configFile());
    QVERIFY(config.open(QIODevice::ReadOnly));
    const QByteArray stored = config.readAll();
    // The configuration must keep the name as UTF-8 bytes behind three fixed leading bytes, framed
    // by CRLF, so the next start can read it back unchanged.
    QVERIFY2(stored.contains("\r\nLanguage=\xEF\xBB\xBF" + name + "\r\n"), stored.constData());

    TFOrdakSetup& w = f.open();
    QCOMPARE(w.GetLanguageName(), greek);
    // After the restart, the second column of the file's single Captions row must be on the
    // button.
    QCOMPARE(f.find<QAbstractButton>("btnClose")->text(),
             QString::fromUtf8("&\u039a\u03bb\u03b5\u03af\u03c3\u03b9\u03bc\u03bf"));
    QVERIFY(f.messages.isEmpty());
}

void LanguageWiringTest::startUpWithoutLanguageFiles_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("emptyLangFolder");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("closeText");
    // No configuration and no Lang folder: German is the default and its built-in texts are shown.
    QTest::newRow("no Lang folder, default German") << QByteArray() << false << "German"
                                                    << "&Schlie\u00DFen";
    // The configured French has no file in the empty Lang folder, so the start falls back to
    // English without any message.
    QTest::newRow("configured French without its file")
        << QByteArray("[MISC]\r\nLanguage=French\r\n") << true << "English"
        << "&Close";
    QTest::newRow("configured English, built in")
        << QByteArray("[MISC]\r\nLanguage=english\r\n") << false << "English"
        << "&Close";
}

void LanguageWiringTest::startUpWithoutLanguageFiles()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, emptyLangFolder);
    QFETCH(QString, language);
    QFETCH(QString, closeText);
    WindowFixture f;
    if (!config.isEmpty())
        f.writeConfig(config);
    if (emptyLangFolder)
        QDir().mkpath(f.programFolder() + QStringLiteral("/Lang"));
    TFOrdakSetup& w = f.open();
    QCOMPARE(w.GetLanguageName().toLower(), language.toLower());
    // Without language files the selector stays empty, even though built-in languages work.
    QCOMPARE(f.find<LanguageSelector>("cboLang")->count(), 0);
    QCOMPARE(f.find<QAbstractButton>("btnClose")->text(), closeText);
    // The caption text must never be empty, even when no table was loaded.
    QVERIFY(!QString::fromStdString(MessageTexts::text(MessageTexts::strTOOLCAPTION)).isEmpty());
    QVERIFY(f.messages.isEmpty());
}

void LanguageWiringTest::hostileFormatTextsStayInert()
{
    // Text shaped like printf directives must pass through as plain characters and never be read
    // as a format.
    const QByteArray hostile = "%n%s%99999999d";
    QByteArray french = shipped(QStringLiteral("French.sil"));
    const int start = french.indexOf("FOrdakSetup.strStrNOTEItSeemsThat=");
    QVERIFY(start >= 0);
    const int end = french.indexOf('\n', start);
    // Replaces the whole row of strStrNOTEItSeemsThat, up to the end of its line, so both columns
    // carry the directives.
    french.replace(start, end - start,
                   "FOrdakSetup.strStrNOTEItSeemsThat=" + hostile + "~!@#" + hostile + "~!@#");
    // Every occurrence of the French caption is replaced, which puts directives into the window
    // title.
    french.replace("Outil de configuration Tavimoro", "%s%n%x");

    WindowFixture f;
    f.writeLanguageFile(QStringLiteral("French.sil"), french);
    TFOrdakSetup& w = f.open();
    choose(f, QStringLiteral("French"));
    // The table must keep the text byte for byte.
    QCOMPARE(QByteArray::fromStdString(MessageTexts::text(MessageTexts::strStrNOTEItSeemsThat)), hostile);
    QCOMPARE(w.windowTitle(), QStringLiteral("%s%n%x (Vers. 1.00)"));
    const std::string note = FormatMessage(MessageTexts::text(MessageTexts::strStrNOTEItSeemsThat), {"COM3"});
    // Had the width 99999999 been expanded, the result would be about 100 million characters;
    // formatting with "COM3" must stay under 64.
    QVERIFY(note.size() < 64);
}

void LanguageWiringTest::settingsDialogsUseTranslatedFilter()
{
    WindowFixture f;
    f.writeLanguageFile(QStringLiteral("French.sil"), shipped(QStringLiteral("French.sil")));
    f.open();
    choose(f, QStringLiteral("French"));
    QStringList filters;
    // The handler records the filters the open dialog offers and rejects it, so no settings file
    // is loaded.
    f.answers.push_back([&](QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog))
            filters = files->nameFilters();
        dialog.reject();
    });
    f.find<QAction>("mnuLoad")->trigger();
    // The translated filter the window keeps on dlgOpen, which must already differ from the German
    // one.
    const QString expected = f.find<QObject>("dlgOpen")->property("Filter").toString();
    QVERIFY(!expected.startsWith(QStringLiteral("Setting Dateien")));
    QVERIFY(!filters.isEmpty());
    // The first filter the dialog shows must be the start of that property.
    QVERIFY2(expected.startsWith(filters.first()),
             qPrintable(filters.join(QLatin1Char(';')) + " / " + expected));
}

// The buttons of the save dialog, without their access-key marks, sorted.
static QStringList saveDialogButtons(WindowFixture& f)
{
    // Collects the button texts of the save dialog without '&' and rejects it; sorting makes the
    // comparison independent of the button order the platform uses.
    QStringList texts;
    f.answers.push_back([&](QDialog& dialog) {
        for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
            texts << button->text().remove(QLatin1Char('&'));
        dialog.reject();
    });
    f.find<QAction>("mnuSave")->trigger();
    texts.sort();
    return texts;
}

void LanguageWiringTest::qtOwnTextsFollowTheLanguage()
{
#ifdef Q_OS_WIN
    // The test programs load Qt from its build folder, which has no qtbase_*.qm; the program folder has them.
    QSKIP("Qt's own translations lie only in the program folder on Windows");
#endif
    // The check needs Qt's own German catalogue in the folder that QtOwnTranslations reports; the
    // message names the script that installs it.
    QVERIFY2(QFile::exists(QtOwnTranslations::folder() + QStringLiteral("/qtbase_de.qm")),
             "Qt's translations are not installed: bash scripts/deps.sh test");
    WindowFixture f;
    f.writeLanguageFile(QStringLiteral("German.sil"), shipped(QStringLiteral("German.sil")));
    f.open();
    // With German loaded, Qt's standard save dialog shows German buttons.
    QCOMPARE(saveDialogButtons(f), (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Speichern")}));
    // A message box made now also gets German Yes and No, so Qt's translation applies outside the
    // file dialog as well.
    const QMessageBox question(QMessageBox::Question, QString(), QString(),
                               QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ja"));
    QCOMPARE(question.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Nein"));

    // Switching to English and back must swap Qt's own texts both ways.
    choose(f, QStringLiteral("English"));
    QCOMPARE(saveDialogButtons(f), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Save")}));

    choose(f, QStringLiteral("German"));
    QCOMPARE(saveDialogButtons(f), (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Speichern")}));
}

void LanguageWiringTest::ownTextsComeInEveryShippedLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withoutNewerTexts"); // the language file as it was before the texts below existed
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("hotPlugNote"); // %1: the folder that cannot be watched
    QTest::addColumn<QString>("unknownError");
    QTest::addColumn<bool>("adviceTranslated");
    QTest::addColumn<QString>("portNotOpen");   // the second line of a write on a closed port
    QTest::addColumn<QString>("writeTimedOut"); // the same after a write that took longer than 4000 ms
    QTest::newRow("German")
        << "German" << false
        << "Die Einstellungen konnten nicht gespeichert werden. Trotzdem ohne Speichern beenden?"
        << "Das Ein- und Ausstecken wird nicht verfolgt: %1 kann nicht \u00fcberwacht werden."
        << "Unbekannter Fehler" << true << "Der Anschluss ist nicht ge\u00f6ffnet."
        << "Der Schreibvorgang wurde nicht innerhalb von 4000 ms abgeschlossen.";
    QTest::newRow("Dutch")
        << "Dutch" << false
        << "De instellingen konden niet worden opgeslagen. Toch afsluiten zonder op te slaan?"
        << "In- en uitpluggen wordt niet gevolgd: %1 kan niet worden bewaakt."
        << "Onbekende fout" << true << "De poort is niet geopend."
        << "Het schrijven is niet binnen 4000 ms voltooid.";
    QTest::newRow("French")
        << "French" << false
        << "Les r\u00e9glages n'ont pas pu \u00eatre enregistr\u00e9s. Fermer quand m\u00eame sans "
           "enregistrer ?"
        << "Les branchements et d\u00e9branchements ne sont pas suivis : %1 ne peut pas \u00eatre "
           "surveill\u00e9."
        << "Erreur inconnue" << true << "Le port n'est pas ouvert."
        << "L'\u00e9criture ne s'est pas termin\u00e9e en 4000 ms.";
    QTest::newRow("Italian")
        << "Italian" << false
        << "Non \u00e8 stato possibile salvare le impostazioni. Chiudere comunque senza salvare?"
        << "Collegamento e scollegamento non vengono seguiti: impossibile monitorare %1."
        << "Errore sconosciuto" << true << "La porta non \u00e8 aperta."
        << "La scrittura non \u00e8 stata completata entro 4000 ms.";
    QTest::newRow("Spanish")
        << "Spanish" << false
        << "No se han podido guardar los ajustes. \u00bfCerrar de todos modos sin guardar?"
        << "No se siguen las conexiones y desconexiones: no se puede vigilar %1."
        << "Error desconocido" << true << "El puerto no est\u00e1 abierto."
        << "La escritura no se complet\u00f3 en 4000 ms.";
    // English advice equals the built-in text, so adviceTranslated is false.
    QTest::newRow("English") << "English" << false
                             << "The settings could not be saved. Close anyway without saving?"
                             << "Plugging and unplugging are not followed: %1 cannot be watched."
                             << "Unknown error" << false << "The port is not open."
                             << "The write did not complete within 4000 ms.";
    // Language files written before these texts existed: English stands in for each text they lack.
    QTest::newRow("file without messages")
        << "Short" << false << "The settings could not be saved. Close anyway without saving?"
        << "Plugging and unplugging are not followed: %1 cannot be watched."
        << "Unknown error" << false << "The port is not open."
        << "The write did not complete within 4000 ms.";
    // The expected note shows that it is made of two texts: the lead, still in the old file, stays
    // French, while the reason, one of the removed strStrHotPlug texts, falls back to English. The
    // other newer texts are English too.
    QTest::newRow("French file without the newer texts")
        << "French" << true
        << "Les r\u00e9glages n'ont pas pu \u00eatre enregistr\u00e9s. Fermer quand m\u00eame sans "
           "enregistrer ?"
        << "Les branchements et d\u00e9branchements ne sont pas suivis : %1 cannot be watched."
        << "Unknown error" << false << "The port is not open."
        << "The write did not complete within 4000 ms.";
}

namespace
{

// One failed opening of each kind the advice tells apart, with every fact its text names.
QList<SerialOpenFacts> everyOpenFailure()
{
    using Cause = SerialOpenFacts::Cause;
    using Membership = SerialOpenFacts::Membership;
    // Every fact set names /dev/ttyUSB7, which each advice must contain.
    const auto facts = [](Cause cause) {
        SerialOpenFacts f;
        f.cause = cause;
        f.devicePath = "/dev/ttyUSB7";
        return f;
    };
    // Nine cases in all: one Denied without a group, three Denied with group dialout, one per
    // membership, two Busy, and three Missing.
    QList<SerialOpenFacts> all;
    all << facts(Cause::Denied);
    for (const Membership membership :
         {Membership::NotMember, Membership::NeedsNewLogin, Membership::Member}) {
        all << facts(Cause::Denied);
        all.back().group = "dialout";
        all.back().membership = membership;
    }
    all << facts(Cause::Busy) << facts(Cause::Busy);
    // The second Busy case names the holder, minicom with process 4711.
    all.back().holderProgram = "minicom";
    all.back().holderProcess = 4711;
    all << facts(Cause::Missing) << facts(Cause::Missing) << facts(Cause::Missing);
    // The second Missing case has the bridge plugged; the third also names the claiming driver
    // usbfs.
    all[all.size() - 2].bridgePlugged = true;
    all.back().bridgePlugged = true;
    all.back().claimingDriver = "usbfs";
    return all;
}

// The French file as shipped before the hot-plug reasons, the open advice, the unknown error and the second
// lines of port errors were added.
QByteArray frenchWithoutNewerTexts()
{
    using namespace MessageTexts;
    const std::string_view newer[] = {strStrHotPlugNoMonitor,    strStrHotPlugNoWatch,
                                      strStrHotPlugNoLoop,       strStrOpenDeniedOwnerOnly,
                                      strStrOpenDeniedNotMember, strStrOpenDeniedNewLogin,
                                      strStrOpenDeniedMember,    strStrOpenBusy,
                                      strStrOpenBusyBy,          strStrOpenMissing,
                                      strStrOpenClaimed,         strStrOpenUnclaimed,
                                      strStrUnknownError,        strStrPortReason,
                                      strStrPortNoDevice,        strStrPortNotSerial,
                                      strStrPortNo600Baud,       strStrPortNotOpen,
                                      strStrPortWriteBusy,       strStrPortNoBytes,
                                      strStrPortWriteTimeout};
    QByteArray out;
    for (const QByteArray& line : shipped(QStringLiteral("French.sil")).split('\n')) {
        // The key is the text between "FOrdakSetup." and '='; lines without that prefix get an
        // empty key, which is not in the list, so they are kept.
        const QByteArray key =
            line.startsWith("FOrdakSetup.") ? line.mid(12, line.indexOf('=') - 12) : QByteArray();
        if (std::find(std::begin(newer), std::end(newer), key.toStdString()) == std::end(newer))
            out += line + '\n';
    }
    // Each line gets back a '\n', which adds one at the very end: "a\nb" splits into a and b,
    // becomes "a\nb\n", and chopped(1) restores "a\nb".
    return out.chopped(1);
}

} // namespace

// The texts the program adds to the tables: the close question, the note that plugging is not followed with
// its reason, the advice after a failed opening of the port, the message of an error without one, and the
// second lines of port errors.
void LanguageWiringTest::ownTextsComeInEveryShippedLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, withoutNewerTexts);
    QFETCH(QString, question);
    QFETCH(QString, hotPlugNote);
    QFETCH(QString, unknownError);
    QFETCH(bool, adviceTranslated);
    QFETCH(QString, portNotOpen);
    QFETCH(QString, writeTimedOut);
    WindowFixture f;
    // All five shipped files are written, so the selector knows every language of the rows.
    for (const char* name : {"German.sil", "Dutch.sil", "French.sil", "Italian.sil", "Spanish.sil"})
        f.writeLanguageFile(QString::fromLatin1(name), shipped(QString::fromLatin1(name)));
    // The reduced French file replaces the full one just written.
    if (withoutNewerTexts)
        f.writeLanguageFile(QStringLiteral("French.sil"), frenchWithoutNewerTexts());
    // A file with language names but no tables, so every text in language Short falls back to
    // English.
    f.writeLanguageFile(QStringLiteral("Short.sil"), "[OPTIONS]\r\nIsUTF8File=0\r\n\r\n"
                                                     "[Language names - for internal use only!]\r\n"
                                                     "Language_1=English\r\nLanguage_2=Short\r\n");
    f.writeConfig("[MISC]\r\nLanguage=" + language.toLatin1() + "\r\n");
    // A sysfs root that does not exist keeps plug watching from starting, so the status text ends
    // with the note naming its tty folder; the variable stays set for the rest of the process.
    qputenv("TAVIMORO_SYSFS_ROOT", "/nonexistent/sys");
    TFOrdakSetup& w = f.open();
    QCOMPARE(w.GetLanguageName(), language);
    const QString status = f.find<QLabel>("SimpleText")->text();
#ifdef Q_OS_WIN
    // Windows reports plugging through a window message, which no missing folder can stop: no note.
    const QString note;
#else
    const QString note = hotPlugNote.arg(QStringLiteral("/nonexistent/sys/class/tty"));
#endif
    QVERIFY2(status.endsWith(note), qPrintable(status));
    // An exception carrying an int has no message of its own, so the translated unknown-error text
    // is used.
    QCOMPARE(ErrorReport::messageOf(std::make_exception_ptr(42)), unknownError);
    // A new SerialPort is not open; the failed write is reported later through writeFailed, with a
    // fixed first line and the translated second line.
    SerialPort closed;
    QSignalSpy writeFailed(&closed, &SerialPort::writeFailed);
    closed.write("\x0C");
    QVERIFY(writeFailed.wait(1000));
    QCOMPARE(writeFailed.first().first().toString(),
             "COM Port Error: WriteFile function failed on COM1\n" + portNotOpen);
    // ComPortWriteTimeoutText(4000) puts 4000 into the text, which the rows spell as "4000 ms".
    QCOMPARE(QString::fromStdString(ComPortWriteTimeoutText(4000)), writeTimedOut);

    // A configuration that cannot be written: the error, then the question.
    QVERIFY(QFile::remove(f.configFile()) && QDir().mkpath(f.configFile()));
    f.answers.push_back(WindowFixture::clickButton(QMessageBox::Ok));
    f.answers.push_back(WindowFixture::clickButton(QMessageBox::No));
    QVERIFY(!w.close());
    QCOMPARE(f.messages.size(), 2);
    QCOMPARE(f.messages.at(1), question);

    // Every fact of a failed opening still takes its place in the text.
    QStringList advice;
    // Each advice must have every placeholder filled and name the device, group, holder program
    // and driver; empty facts are trivially contained, and 4711 is required only where a process
    // is set.
    for (const SerialOpenFacts& facts : everyOpenFailure()) {
        advice << QString::fromStdString(SerialOpenAdvice(facts));
        const QString& text = advice.back();
        QVERIFY2(!text.contains(QLatin1Char('%')) && text.contains(QStringLiteral("/dev/ttyUSB7")),
                 qPrintable(text));
        for (const std::string& value : {facts.group, facts.holderProgram, facts.claimingDriver})
            QVERIFY2(text.contains(QString::fromStdString(value)), qPrintable(text));
        QVERIFY2(facts.holderProcess == 0 || text.contains(QStringLiteral("4711")), qPrintable(text));
    }
    // The same facts without any table give the English advice.
    MessageTexts::clear();
    const QList<SerialOpenFacts> failures = everyOpenFailure();
    for (qsizetype i = 0; i < failures.size(); ++i)
        QVERIFY2((advice.at(i) != QString::fromStdString(SerialOpenAdvice(failures.at(i)))) ==
                     adviceTranslated,
                 qPrintable(advice.at(i)));
}

namespace
{

// The window with the shipped German and French files, opened in language.
TFOrdakSetup& openWithGermanAndFrench(WindowFixture& f, const QString& language)
{
    // The configuration names the language, so the window opens in it without a choice being made.
    f.writeLanguageFile(QStringLiteral("German.sil"), shipped(QStringLiteral("German.sil")));
    f.writeLanguageFile(QStringLiteral("French.sil"), shipped(QStringLiteral("French.sil")));
    f.writeConfig("[MISC]\r\nLanguage=" + language.toLatin1() + "\r\n");
    return f.open();
}

} // namespace

void LanguageWiringTest::screenReaderNamesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("odometerPresets");
    QTest::addColumn<QString>("wheelPresets");
    QTest::addColumn<QString>("progress");
    QTest::newRow("German") << "German"
                            << "Sprache"
                            << "Kilometerstand-Vorgaben"
                            << "Radgrößen-Vorgaben"
                            << "Übertragungsfortschritt";
    QTest::newRow("English") << "English"
                             << "Language"
                             << "Odometer presets"
                             << "Wheel size presets"
                             << "Transfer progress";
    QTest::newRow("French") << "French"
                            << "Langue"
                            << "Valeurs prédéfinies du compteur kilométrique"
                            << "Tailles de roue prédéfinies"
                            << "Progression du transfert";
}

// What a screen reader says: the language list by its label and its entry as the value, the arrow buttons
// apart from their fields, the progress bar in the window's language; the header text takes no focus.
void LanguageWiringTest::screenReaderNamesFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, selector);
    QFETCH(QString, odometerPresets);
    QFETCH(QString, wheelPresets);
    QFETCH(QString, progress);
    WindowFixture f;
    openWithGermanAndFrench(f, language);
    const auto accessible = [&f](const char* name) {
        return QAccessible::queryAccessibleInterface(f.find(name));
    };
    // The selector is named by its label, and its value is the current language name.
    QCOMPARE(accessible("cboLang")->text(QAccessible::Name), selector);
    QCOMPARE(accessible("cboLang")->text(QAccessible::Value), language);
    QCOMPARE(accessible("cboLang")->role(), QAccessible::ComboBox);
    QCOMPARE(accessible("btnOdo")->text(QAccessible::Name), odometerPresets);
    QCOMPARE(accessible("btnWheel1")->text(QAccessible::Name), wheelPresets);
    // Both wheel buttons share one name, which must differ from the name of their fields.
    QCOMPARE(accessible("btnwheel2")->text(QAccessible::Name), wheelPresets);
    QVERIFY(accessible("btnOdo")->text(QAccessible::Name) != accessible("edOdo1")->text(QAccessible::Name));
    QVERIFY(accessible("btnWheel1")->text(QAccessible::Name) !=
            accessible("edWheel1")->text(QAccessible::Name));
    QCOMPARE(accessible("ProgressBar1")->text(QAccessible::Name), progress);
    // The memo must not take focus.
    QVERIFY(!accessible("Memo1")->state().focusable);
}

void LanguageWiringTest::helpMenuShowsTheGuideInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("guideTitle"); // the guide's heading; empty: the guide is not installed
    QTest::addColumn<QString>("aboutConfigLine");
    QTest::newRow("German") << "German"
                            << "&Hilfe"
                            << "Tavimoro Einstellungswerkzeug"
                            << "Konfigurationsdatei: ";
    QTest::newRow("English") << "English"
                             << "&Help"
                             << "Tavimoro Setup Tool"
                             << "Configuration file: ";
    // No French guide: the English one.
    QTest::newRow("French") << "French"
                            << "&Aide"
                            << "Tavimoro Setup Tool"
                            << "Fichier de configuration : ";
    QTest::newRow("not installed") << "English"
                                   << "&Help" << QString() << "Configuration file: ";
}

// F1 opens the guide shipped with the program, in the window's language where there is one; Help, About tells
// the version, the licence, the configuration file and the Qt version. The Help menu comes after the others.
void LanguageWiringTest::helpMenuShowsTheGuideInTheWindowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, menu);
    QFETCH(QString, guideTitle);
    QFETCH(QString, aboutConfigLine);
    WindowFixture f;
    // Only the English and German guides are copied, so French must fall back to English; without
    // a guide the folder does not exist at all.
    if (!guideTitle.isEmpty()) {
        QVERIFY(QDir().mkpath(f.programFolder() + QStringLiteral("/Guide")));
        for (const QString& name : {QStringLiteral("English.html"), QStringLiteral("German.html")})
            QVERIFY(QFile::copy(QStringLiteral(TAVIMORO_GUIDE_DIR "/") + name,
                                f.programFolder() + QStringLiteral("/Guide/") + name));
    }
    TFOrdakSetup& w = openWithGermanAndFrench(f, language);

    // Three menus in the bar, and the last is mnuHelp with its translated title.
    const QList<QAction*> menus = f.find<QMenuBar>("AdvMainMenu1")->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus.constLast()->text(), menu);
    QCOMPARE(menus.constLast()->menu()->objectName(), QStringLiteral("mnuHelp"));

    QTest::keyClick(&w, Qt::Key_F1);
    // Without a guide, one message must name the Guide folder in native separators.
    if (guideTitle.isEmpty()) {
        QCOMPARE(f.messages.size(), 1);
        QVERIFY2(f.messages.constFirst().contains(
                     QDir::toNativeSeparators(f.programFolder() + QStringLiteral("/Guide"))),
                 qPrintable(f.messages.constFirst()));
    } else {
        // The guide is a non-modal child dialog of the window, so it must appear as visible
        // without blocking the test.
        auto* guide = w.findChild<QDialog*>(QStringLiteral("dlgGuide"));
        QVERIFY(guide);
        QTRY_VERIFY(guide->isVisible());
        QVERIFY(!guide->isModal());
        const QString text = guide->findChild<QTextBrowser*>()->toPlainText();
        QVERIFY2(text.startsWith(guideTitle), qPrintable(text.left(80)));
        QVERIFY(text.contains(QStringLiteral("tavimoro-cli")));
        QVERIFY(text.contains(QStringLiteral("(33)")));
        QVERIFY(f.messages.isEmpty());
    }

    // Earlier messages are dropped, so the About text is the only one.
    f.messages.clear();
    w.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    QCOMPARE(f.messages.size(), 1);
    // About is one message split into lines: the first is the window title with its version,
    // another the label and the native path of the configuration file, another "Qt " and the
    // running Qt version.
    const QStringList about = f.messages.constFirst().split(QLatin1Char('\n'));
    QCOMPARE(about.constFirst(), w.windowTitle());
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("(Vers. 1.00)")));
    QVERIFY(about.contains(aboutConfigLine + QDir::toNativeSeparators(f.configFile())));
    QVERIFY(about.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
}

// QTEST_MAIN builds main for this class, and the moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(LanguageWiringTest)
#include "LanguageWiringTest.moc"
