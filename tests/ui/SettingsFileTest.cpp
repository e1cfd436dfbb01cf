/*
 * Qt Test suite that drives the settings window's Load and Save menu actions through a
 * WindowFixture and checks the bytes on disk, the field values and the messages shown. Each file
 * dialog or message box is answered by a callback pushed onto the fixture's answers before the
 * action that opens it, and anything reported is collected in its messages list. init gives every
 * test a fresh, open window and cleanup destroys it. The load, save and choose helpers push an
 * answer and, for load and save, then trigger the menu action.
 */
#include "WindowFixture.h"

#include "../support/FileSizeLimit.h"
#include "../support/UnprivilegedUser.h"

#include "ui/DecimalField.h"
#include "ui/RadioGroup.h"
#include "ui/SettingsEditor.h"
#include "ui/SpinField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A settings text whose effect is pinned by the tests: loadsEveryFieldOfAText shows the field
// values it loads to (odometer 12345, wheel 2096, home altitude -100 and so on), and
// savedFileLoadsBack expects Save to write exactly this text after setting those values.
const QByteArray kWorkedText = "003039000000083008000050FF9C968201001930010400";

// Creates or truncates path and writes content as raw bytes, with no line-ending conversion, so
// the CRLF endings in the test texts reach the disk unchanged.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty instead
// of failing inside the helper.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One test per Load or Save behaviour; the _data slots feed rows to the slot of the same name
// without the suffix.
class SettingsFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedFileLoadsBack();
    void loadsEveryFieldOfAText();
    void loadRespectsTheEditorLimits_data();
    void loadRespectsTheEditorLimits();
    void cancelledLoadChangesNothing();
    void fileWithoutSettingsChangesNothing();
    void saveShowsTheCorrections();
    void saveKeepsOtherSectionsOfTheFile();
    void failedSaveIsReportedAndLosesNothing();
    void fullDiskKeepsTheExistingSettingsFile();
    void nextStartShowsTheLastSettings();
    void readOnlyFilesAreNotReplaced();
    void aChosenFileThatCannotBeReadIsReported_data();
    void aChosenFileThatCannotBeReadIsReported();

private:
    // Recreated by init and reset by cleanup, so no window, queued answer or collected message
    // carries over from one test to the next.
    std::unique_ptr<WindowFixture> m_f;
    // The folder the Load and Save dialogs open in, below the fixture's configuration folder.
    QString settingsFolder() const { return m_f->configFolder() + QStringLiteral("/Settings"); }
    // The answer is queued first because the file dialog opens while trigger() runs and takes the
    // queued answer then.
    void load(const QString& path);
    void save(const QString& path);
    // Hands path to the file dialog as chosen, even where the dialog itself would refuse it.
    void choose(const QString& path);
};

void SettingsFileTest::init()
{
    // Opening here means each test starts with the window as a first start shows it.
    m_f = std::make_unique<WindowFixture>();
    m_f->open();
}

void SettingsFileTest::cleanup()
{
    // Destroying the fixture closes the window before the next test's init builds a new one.
    m_f.reset();
}

void SettingsFileTest::load(const QString& path)
{
    m_f->answers.push_back(WindowFixture::chooseFile(path));
    m_f->window().findChild<QAction*>(QStringLiteral("mnuLoad"))->trigger();
}

void SettingsFileTest::save(const QString& path)
{
    m_f->answers.push_back(WindowFixture::chooseFile(path));
    m_f->window().findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
}

void SettingsFileTest::savedFileLoadsBack()
{
    // Values chosen so that the saved text equals kWorkedText byte for byte.
    m_f->find<SpinField>("edOdo1")->setNumber(12345);
    m_f->find<SpinField>("edWheel1")->setNumber(2096);
    m_f->find<SpinField>("edHomeAlt")->setNumber(-100);
    m_f->find<QComboBox>("cboLapMode")->setCurrentIndex(1);
    m_f->find<DecimalField>("edLapDist")->setNumber(2.5);
    m_f->find<QDateTimeEdit>("edLapTime")->setTime(QTime(1, 30));
    m_f->find<RadioGroup>("rgSpeed")->setItemIndex(1);
    m_f->find<RadioGroup>("rgTime")->setItemIndex(1);
    m_f->find<QCheckBox>("chkPCTime")->setChecked(false);

    QString folder;
    QStringList filters;
    // The lambda captures folder and filters by reference; this is safe only because it runs
    // inside the trigger() below, while they still live.
    m_f->answers.push_back([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files);
        // Tests rely on the built-in Qt dialog so the answer can drive it as a QFileDialog.
        QVERIFY(files->testOption(QFileDialog::DontUseNativeDialog));
        folder = files->directory().absolutePath();
        filters = files->nameFilters();
        QCOMPARE(files->defaultSuffix(), QStringLiteral("dat"));
        // A name without extension: the default suffix "dat" turns it into mine.dat.
        files->selectFile(settingsFolder() + QStringLiteral("/mine"));
        static_cast<QDialog*>(files)->accept();
    });
    m_f->window().findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
    QCOMPARE(folder, settingsFolder());
    QCOMPARE(filters, QStringList{QStringLiteral("Setting Dateien (*.dat)")});
    const QString saved = settingsFolder() + QStringLiteral("/mine.dat");
    // The saved file holds only the DEVICE section, with CRLF line endings.
    QCOMPARE(readFile(saved), QByteArray("[DEVICE]\r\nSettings_ORDAK=") + kWorkedText + "\r\n");

    // Saving again into the same file asks nothing and keeps one key.
    save(saved);
    QCOMPARE(readFile(saved).count("Settings_ORDAK"), 1);

    // Each of these changes must be undone by the load, which shows that the values come from the
    // file.
    m_f->find<SpinField>("edOdo1")->setNumber(1);
    m_f->find<SpinField>("edHomeAlt")->setNumber(5);
    m_f->find<RadioGroup>("rgTime")->setItemIndex(0);
    load(saved);
    QCOMPARE(m_f->find<SpinField>("edOdo1")->text(), QStringLiteral("12345"));
    QCOMPARE(m_f->find<SpinField>("edHomeAlt")->text(), QStringLiteral("-100"));
    QCOMPARE(m_f->find<RadioGroup>("rgTime")->itemIndex(), 1);
    // Neither the save nor the load showed a message.
    QVERIFY(m_f->messages.isEmpty());
}

void SettingsFileTest::loadsEveryFieldOfAText()
{
    // A file outside the Settings folder, so Load accepts any chosen path.
    const QString path = m_f->configHome() + QStringLiteral("/worked.dat");
    // A section before DEVICE must not stop the key from being found.
    writeFile(path, "[Other]\r\nA=1\r\n[DEVICE]\r\nSettings_ORDAK=" + kWorkedText + "\r\n");
    load(path);
    QCOMPARE(m_f->find<SpinField>("edOdo1")->text(), QStringLiteral("12345"));
    QCOMPARE(m_f->find<SpinField>("edWheel1")->text(), QStringLiteral("2096"));
    QCOMPARE(m_f->find<SpinField>("edWheel2")->text(), QStringLiteral("2048"));
    QCOMPARE(m_f->find<SpinField>("edHomeAlt")->text(), QStringLiteral("-100"));
    QCOMPARE(m_f->find<QComboBox>("cboLapMode")->currentIndex(), 1);
    QCOMPARE(m_f->find<DecimalField>("edLapDist")->text(), QStringLiteral("2.50"));
    QCOMPARE(m_f->find<QDateTimeEdit>("edLapTime")->time(), QTime(1, 30));
    QCOMPARE(m_f->find<RadioGroup>("rgSpeed")->itemIndex(), 1);
    QCOMPARE(m_f->find<RadioGroup>("rgTime")->itemIndex(), 1);
    QCOMPARE(m_f->find<RadioGroup>("rgWeight")->itemIndex(), 1);
    QCOMPARE(m_f->find<RadioGroup>("grpSampleRate")->itemIndex(), 0);
    QCOMPARE(m_f->find<QComboBox>("cboSex")->currentIndex(), 0);
    QVERIFY(!m_f->find<QCheckBox>("chkPCTime")->isChecked());
    // The unchecked PC-time box in the loaded text stops the clock timer.
    QVERIFY(!m_f->window().editor().Timer1().isActive());
    // The lap fields follow the loaded mode.
    QVERIFY(!m_f->find("edLapDist")->isHidden());
    QVERIFY(m_f->find("edLapTime")->isHidden());
}

void SettingsFileTest::loadRespectsTheEditorLimits_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");

    // Weight field 01E6 (486) loads as 485.
    QTest::newRow("weight") << QByteArray("00000000000008520800") + "01E6" + "0000968200001400022001"
                            << "edWeight"
                            << "485";
    // Lower-case letters in the text are accepted and give 43794.
    QTest::newRow("lower case digits") << QByteArray("00ab12") + "0000000852080000500000968200001400022001"
                                       << "edOdo1"
                                       << "43794";
    // A value above what the field allows is clamped to the field's maximum, 99999.
    QTest::newRow("odo above the editor range")
        << QByteArray("0F4240") + "0000000852080000500000968200001400022001"
        << "edOdo1"
        << "99999";
    // Same clamping for the wheel size, whose field stops at 3999.
    QTest::newRow("wheel above the editor range")
        << QByteArray("000000000000") + "FFFF" + "08000050000096820000140002200"
        << "edWheel1"
        << "3999";
}

void SettingsFileTest::loadRespectsTheEditorLimits()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, field);
    QFETCH(QString, shown);

    const QString path = m_f->configHome() + QStringLiteral("/limits.dat");
    writeFile(path, "[DEVICE]\r\nSettings_ORDAK=" + text + "\r\n");
    load(path);
    // find takes a C string, so the row's QString field name is converted to Latin-1 first.
    QCOMPARE(m_f->find<SpinField>(field.toLatin1().constData())->text(), shown);
}

void SettingsFileTest::cancelledLoadChangesNothing()
{
    m_f->find<SpinField>("edOdo1")->setNumber(77);
    // Rejecting the dialog stands for Cancel.
    m_f->answers.push_back([](QDialog& dialog) { dialog.reject(); });
    m_f->window().findChild<QAction*>(QStringLiteral("mnuLoad"))->trigger();
    QCOMPARE(m_f->find<SpinField>("edOdo1")->text(), QStringLiteral("77"));
    // The Settings folder exists afterwards although nothing was loaded.
    QVERIFY(QFileInfo(settingsFolder()).isDir());
}

void SettingsFileTest::fileWithoutSettingsChangesNothing()
{
    const QString path = m_f->configHome() + QStringLiteral("/empty.dat");
    // A DEVICE section without Settings_ORDAK leaves every field as it was and reports nothing.
    writeFile(path, "[DEVICE]\r\nOther=1\r\n");
    m_f->find<SpinField>("edOdo1")->setNumber(77);
    load(path);
    QCOMPARE(m_f->find<SpinField>("edOdo1")->text(), QStringLiteral("77"));
    QVERIFY(m_f->messages.isEmpty());
}

void SettingsFileTest::saveShowsTheCorrections()
{
    // An upper limit below the lower one: Save corrects the pair, here 20/25 becomes 25/30, and
    // writes the corrected values back into the fields.
    m_f->find<SpinField>("edHRUpper")->setNumber(20);
    m_f->find<SpinField>("edHRLower")->setNumber(25);
    save(settingsFolder() + QStringLiteral("/hr.dat"));
    QCOMPARE(m_f->find<SpinField>("edHRUpper")->text(), QStringLiteral("25"));
    QCOMPARE(m_f->find<SpinField>("edHRLower")->text(), QStringLiteral("30"));
}

void SettingsFileTest::saveKeepsOtherSectionsOfTheFile()
{
    const QString path = settingsFolder() + QStringLiteral("/shared.dat");
    // Made by hand because the folder need not exist before a dialog has opened in it.
    QDir().mkpath(settingsFolder());
    writeFile(path, "[Notes]\r\nOwner=Me\r\n[DEVICE]\r\nSettings_ORDAK=old\r\n");
    save(path);
    const QByteArray content = readFile(path);
    // Only the settings key is rewritten; the Notes section survives word for word and the old
    // value is gone.
    QVERIFY(content.contains("[Notes]\r\nOwner=Me\r\n"));
    QVERIFY(content.contains("Settings_ORDAK=000000000000085208000050000096820000140002200"));
    QVERIFY(!content.contains("old"));
}

void SettingsFileTest::failedSaveIsReportedAndLosesNothing()
{
    // A file stands where the chosen file's folder should be.
    const QString blocker = m_f->configHome() + QStringLiteral("/blocker");
    writeFile(blocker, "keep");
    m_f->find<SpinField>("edOdo1")->setNumber(321);
    const QString target = blocker + QStringLiteral("/x.dat");
    m_f->answers.push_back([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files);
        // The dialog refuses a folder that does not exist, so the test hands over the path directly.
        files->selectFile(target);
        emit files->fileSelected(target);
        static_cast<QDialog*>(files)->done(QDialog::Accepted);
    });
    m_f->window().findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
    // The failed write is reported once, as a "cannot be written" message.
    QCOMPARE(m_f->messages.size(), 1);
    QVERIFY2(m_f->messages.at(0).contains(QStringLiteral("kann nicht geschrieben werden")),
             qPrintable(m_f->messages.at(0)));
    // The file standing in the way is left untouched.
    QCOMPARE(readFile(blocker), QByteArray("keep"));
    QCOMPARE(m_f->find<SpinField>("edOdo1")->text(), QStringLiteral("321"));
    // The window goes on and the settings still reach the configuration at close.
    QVERIFY(m_f->window().close());
    // The window keeps its edits, and closing still writes them into the configuration.
    QVERIFY(m_f->readConfig().contains(QStringLiteral("Settings_ORDAK=000141")));
}

void SettingsFileTest::fullDiskKeepsTheExistingSettingsFile()
{
    const QString path = m_f->configHome() + QStringLiteral("/kept.dat");
    const QByteArray original = "[Notes]\r\nOwner=Me\r\n[DEVICE]\r\nSettings_ORDAK=" + kWorkedText + "\r\n";
    writeFile(path, original);
    m_f->find<SpinField>("edOdo1")->setNumber(777);
    {
        // The save runs under FileSizeLimit(16), and the limit ends with this scope.
        FileSizeLimit full(16);
        save(path);
    }
    // Exactly one message, naming the file.
    QCOMPARE(m_f->messages, QStringList{QStringLiteral("In %1 kann nicht geschrieben werden").arg(path)});
    QCOMPARE(readFile(path), original);
    // Besides the untouched kept.dat, no other file, hidden ones included, is left in the folder.
    QCOMPARE(QDir(m_f->configHome()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.dat"});
    QCOMPARE(m_f->find<SpinField>("edOdo1")->text(), QStringLiteral("777"));

    // With room again the same save goes through and keeps the file's other keys.
    save(path);
    // The count stays 1: the second save reports nothing.
    QCOMPARE(m_f->messages.size(), 1);
    QVERIFY(readFile(path).startsWith("[Notes]\r\nOwner=Me\r\n"));
    // The new text starts differently from kWorkedText, so the edit to 777 was written.
    QVERIFY(readFile(path).contains("Settings_ORDAK=000309"));
}

void SettingsFileTest::nextStartShowsTheLastSettings()
{
    m_f->find<SpinField>("edOdo1")->setNumber(4711);
    m_f->find<SpinField>("edWeight")->setNumber(90);
    m_f->find<QCheckBox>("chkPCTime")->setChecked(false);
    // Closing writes the configuration; reopening after destroyWindow must read it back.
    QVERIFY(m_f->window().close());
    m_f->destroyWindow();
    m_f->open();
    QCOMPARE(m_f->find<SpinField>("edOdo1")->text(), QStringLiteral("4711"));
    QCOMPARE(m_f->find<SpinField>("edWeight")->text(), QStringLiteral("90"));
    QVERIFY(!m_f->find<QCheckBox>("chkPCTime")->isChecked());
    // The unchecked PC-time box is restored too, so the clock timer stays stopped.
    QVERIFY(!m_f->window().editor().Timer1().isActive());
}

void SettingsFileTest::choose(const QString& path)
{
    // path is captured by value because the answer runs only later, after choose has returned,
    // when its caller triggers the action.
    m_f->answers.push_back([path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        QVERIFY(files);
        files->selectFile(path);
        // done(Accepted) closes the dialog with the chosen file, even where accept() would refuse
        // the path.
        static_cast<QDialog*>(files)->done(QDialog::Accepted);
    });
}

namespace
{

// Hands every file below folder to the user that tests run as once privileges are dropped.
void giveToUser(const QString& folder)
{
    namespace fs = std::filesystem;
    const fs::path root = folder.toStdString();
    // lchown changes the link itself, not its target; the top folder is handed over first, then
    // every entry below it.
    QCOMPARE(::lchown(root.c_str(), UnprivilegedUser::user(), UnprivilegedUser::group()), 0);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        QCOMPARE(::lchown(entry.path().c_str(), UnprivilegedUser::user(), UnprivilegedUser::group()), 0);
}

} // namespace

// As an ordinary user, a file the user made read-only is not replaced although its folder is writable.
void SettingsFileTest::readOnlyFilesAreNotReplaced()
{
    m_f->find<SpinField>("edOdo1")->setNumber(4711);
    const QString settings = settingsFolder() + QStringLiteral("/protected.dat");
    QDir().mkpath(settingsFolder());
    const QByteArray settingsBytes = "[DEVICE]\r\nSettings_ORDAK=" + kWorkedText + "\r\n";
    writeFile(settings, settingsBytes);
    const QByteArray configBytes = "[MISC]\r\nLayout=3\r\n[DEVICE]\r\nSettings_ORDAK=" + kWorkedText + "\r\n";
    writeFile(m_f->configFile(), configBytes);
    // Handing the files to that user makes the 0444 mode the only thing that stops the write,
    // since the owner could otherwise change the mode.
    giveToUser(m_f->configHome());
    QCOMPARE(::chmod(settings.toLocal8Bit().constData(), 0444), 0);
    QCOMPARE(::chmod(m_f->configFile().toLocal8Bit().constData(), 0444), 0);
    {
        // Privileges are dropped for this block only; both the save and the close below run as
        // that user.
        UnprivilegedUser user;
        choose(settings);
        m_f->window().findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
        // Answers for the close: Ok on the write error, then No to the follow-up question, so the
        // window stays open.
        m_f->answers.push_back(WindowFixture::clickButton(QMessageBox::Ok));
        m_f->answers.push_back(WindowFixture::clickButton(QMessageBox::No));
        // The configuration file is read-only too, so close fails and is refused.
        QVERIFY(!m_f->window().close());
    }
    // Messages come in order: first the chosen settings file, then the configuration file.
    QCOMPARE(m_f->messages.value(0), QStringLiteral("In %1 kann nicht geschrieben werden").arg(settings));
    QCOMPARE(m_f->messages.value(1),
             QStringLiteral("In %1 kann nicht geschrieben werden").arg(m_f->configFile()));
    QCOMPARE(readFile(settings), settingsBytes);
    QCOMPARE(readFile(m_f->configFile()), configBytes);
    // No temporary or replacement file is left beside either protected file.
    QCOMPARE(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"protected.dat"});
    QCOMPARE(QDir(m_f->configFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Tavimoro_SetupTool.ini"});
    QVERIFY(m_f->window().isVisible());
}

void SettingsFileTest::aChosenFileThatCannotBeReadIsReported_data()
{
    QTest::addColumn<QString>("kind");
    // Each row makes chosen.dat a different thing that cannot be read as a file.
    QTest::newRow("no permission") << "unreadable";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a device") << "device";
}

// The silent load is for the configuration at start-up; a file the user chose is reported.
void SettingsFileTest::aChosenFileThatCannotBeReadIsReported()
{
    QFETCH(QString, kind);
    const QString path = m_f->configHome() + QStringLiteral("/chosen.dat");
    const QByteArray local = path.toLocal8Bit();
    if (kind == QLatin1String("unreadable")) {
        writeFile(path, "[DEVICE]\r\nSettings_ORDAK=" + kWorkedText + "\r\n");
        giveToUser(m_f->configHome());
        // Mode 0 after the file is handed to the user leaves no read right even for its owner.
        QCOMPARE(::chmod(local.constData(), 0), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(local.constData(), 0600), 0);
    } else {
        // A link to a character device, which gives endless bytes.
        QCOMPARE(::symlink("/dev/zero", local.constData()), 0);
    }
    m_f->find<SpinField>("edOdo1")->setNumber(99);
    {
        // Root may read any file, so the missing permission counts only for an ordinary user.
        std::optional<UnprivilegedUser> user;
        if (kind == QLatin1String("unreadable"))
            user.emplace();
        choose(path);
        m_f->window().findChild<QAction*>(QStringLiteral("mnuLoad"))->trigger();
    }
    // Exactly one read error naming the chosen path, and the field keeps its value.
    QCOMPARE(m_f->messages, QStringList{QStringLiteral("Aus %1 kann nicht gelesen werden").arg(path)});
    QCOMPARE(m_f->find<SpinField>("edOdo1")->text(), QStringLiteral("99"));
}

QTEST_MAIN(SettingsFileTest)
#include "SettingsFileTest.moc"
