// Oversized files beside and below the tool: the window still opens quickly and uses what it can read.
#include "WindowFixture.h"

#include "ui/SpinField.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

namespace
{

// The budget holds for the shipped build; sanitizer instrumentation makes every byte read cost several
// times more, so those builds get a scaled budget.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kBudgetMs = 5 * 2000;
#else
// The same budget caps opening, closing and the menu load in each test below; every check prints
// the measured milliseconds, so a failure shows how far it went over.
constexpr qint64 kBudgetMs = 2000;
#endif

// hugeConfiguration writes this many Note lines and windowOpensInTime expects exactly this many
// "=kept line " matches after saving, so the last note is Note99999 and both places must agree.
constexpr int kConfigLines = 100000;
// Used for the 5 MB random language file and for the 1 MB runs of 'F' and '7' appended to a
// settings value.
constexpr int kMegabyte = 1024 * 1024;

// Odometer 12345, wheel 2096, lap mode 1, ...
const QByteArray kWorkedText = "003039000000083008000050FF9C968201001930010400";

// Fills size bytes with values 0..255 from a fixed seed, so every run writes the same file and a
// failure can be repeated. Qt::Uninitialized skips zero-filling because the loop overwrites every
// byte.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20261210);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

QByteArray hugeConfiguration()
{
    QByteArray content = "[MISC]\r\nCPort=-1\r\nLayout=3\r\nLanguage=English\r\n[Notes]\r\n";
    content.reserve(kConfigLines * 24);
    for (int i = 0; i < kConfigLines; ++i)
        content += "Note" + QByteArray::number(i) + "=kept line " + QByteArray::number(i) + "\r\n";
    return content + "[DEVICE]\r\nSettings_ORDAK=" + kWorkedText + "\r\n";
}

// On a failed open or a short write, the QTest macro records the failure and returns from this
// helper only. The calling test then carries on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Picks which oversized input windowOpensInTime writes before the window opens.
enum class Input { BinaryLanguageFile, HugeConfiguration, MegabyteConfigValue };

} // namespace

// Registration lets QTest::addColumn<Input> and QFETCH carry the enum as a data column.
Q_DECLARE_METATYPE(Input)

class LargeInputsTest : public QObject
{
    Q_OBJECT

private slots:
    void windowOpensInTime_data();
    void windowOpensInTime();
    void megabyteValueInASettingsFile();
    void filesThatAreNoRegularFilesAreNotRead_data();
    void filesThatAreNoRegularFilesAreNotRead();
};

// The language-file row writes no configuration, so it expects the defaults: layout 7, the German
// caption and odometer 0. The 1 MB value row changes only [DEVICE], so it keeps layout 7 and
// German but must still read 12345. The 100,000-line row takes Layout=3 and English from its
// [MISC] section.
void LargeInputsTest::windowOpensInTime_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("sendCaption");
    QTest::addColumn<QString>("odometer");
    QTest::newRow("5 MB binary language file") << Input::BinaryLanguageFile << 7 << "Ein&st. übertragen"
                                               << "0";
    QTest::newRow("configuration of 100,000 lines") << Input::HugeConfiguration << 3 << "Transfer &Settings"
                                                    << "12345";
    QTest::newRow("1 MB settings text in the configuration")
        << Input::MegabyteConfigValue << 7 << "Ein&st. übertragen"
        << "12345";
}

void LargeInputsTest::windowOpensInTime()
{
    QFETCH(Input, input);
    QFETCH(int, layout);
    QFETCH(QString, sendCaption);
    QFETCH(QString, odometer);

    WindowFixture f;
    switch (input) {
    case Input::BinaryLanguageFile:
        f.writeLanguageFile(QStringLiteral("Huge.sil"), randomBytes(5 * kMegabyte));
        break;
    case Input::HugeConfiguration:
        f.writeConfig(hugeConfiguration());
        break;
    case Input::MegabyteConfigValue:
        // The megabyte of 'F' continues the same value after the worked text. The odometer must
        // therefore come from the leading digits, and the rest must not come back when the file is
        // rewritten.
        f.writeConfig("[DEVICE]\r\nSettings_ORDAK=" + kWorkedText + QByteArray(kMegabyte, 'F') + "\r\n");
        break;
    }

    // Only f.open() is timed; writing the input files above stays outside the budget.
    QElapsedTimer clock;
    clock.start();
    TFOrdakSetup& w = f.open();
    const qint64 openMs = clock.elapsed();
    qInfo("window open after %lld ms (budget %lld ms)", openMs, kBudgetMs);
    QVERIFY2(openMs < kBudgetMs, qPrintable(QString::number(openMs)));

    // No oversized input may raise a message to the user.
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
    QCOMPARE(w.LayoutStyle, layout);
    QCOMPARE(f.find<QPushButton>("btnSend")->text(), sendCaption);
    QCOMPARE(f.find<SpinField>("edOdo1")->text(), odometer);

    // Closing stores the tool's keys and keeps every other line of the file.
    clock.restart();
    QVERIFY(w.close());
    const qint64 closeMs = clock.elapsed();
    qInfo("window closed after %lld ms", closeMs);
    QVERIFY2(closeMs < kBudgetMs, qPrintable(QString::number(closeMs)));
    const QString stored = f.readConfig();
    // Formats the expected odometer as six uppercase hex digits, the form it takes at the start of
    // the stored value. For example, 12345 gives "003039", matching the start of kWorkedText, and
    // 0 gives "000000".
    const QString odometerDigits =
        QStringLiteral("%1").arg(odometer.toInt(), 6, 16, QLatin1Char('0')).toUpper();
    QVERIFY(stored.contains(QStringLiteral("Settings_ORDAK=") + odometerDigits));
    // A long run of F can only come from the appended megabyte, since kWorkedText itself holds
    // just two F in a row.
    QVERIFY(!stored.contains(QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")));
    // All foreign lines must survive the save. The last note is matched with its line endings on
    // both sides, so a truncated or merged final line fails.
    if (input == Input::HugeConfiguration) {
        QCOMPARE(stored.count(QStringLiteral("=kept line ")), kConfigLines);
        QVERIFY(stored.contains(QStringLiteral("\r\nNote99999=kept line 99999\r\n")));
        QVERIFY(stored.contains(QStringLiteral("Layout=3\r\n")));
    }
}

// The settings file is written after the window is open and loaded through mnuLoad. The dialog's
// answer is queued in f.answers before the trigger, and only the trigger is timed. The trailing
// '7' padding must leave odometer and wheel as the leading digits give them.
void LargeInputsTest::megabyteValueInASettingsFile()
{
    WindowFixture f;
    f.open();
    const QString path = f.configHome() + QStringLiteral("/huge.dat");
    writeFile(path, "[DEVICE]\r\nSettings_ORDAK=" + kWorkedText + QByteArray(kMegabyte, '7') + "\r\n");
    f.answers.push_back(WindowFixture::chooseFile(path));
    QElapsedTimer clock;
    clock.start();
    f.window().findChild<QAction*>(QStringLiteral("mnuLoad"))->trigger();
    const qint64 loadMs = clock.elapsed();
    qInfo("1 MB settings file loaded after %lld ms", loadMs);
    QVERIFY2(loadMs < kBudgetMs, qPrintable(QString::number(loadMs)));
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
    QCOMPARE(f.find<SpinField>("edOdo1")->text(), QStringLiteral("12345"));
    QCOMPARE(f.find<SpinField>("edWheel1")->text(), QStringLiteral("2096"));
}

// Stands for a named pipe or a symbolic link to the endless zero device, placed where the tool
// expects a file.
enum class OddFile { Fifo, LinkToZero };
Q_DECLARE_METATYPE(OddFile)

void LargeInputsTest::filesThatAreNoRegularFilesAreNotRead_data()
{
    // When the configured French file cannot be read, the window falls back to English. In all
    // other rows the language stays German.
    QTest::addColumn<QString>("where");
    QTest::addColumn<OddFile>("kind");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("language");
    QTest::newRow("FIFO named German.sil") << "Lang/German.sil" << OddFile::Fifo << QByteArray() << "German";
    QTest::newRow("German.sil linked to /dev/zero")
        << "Lang/German.sil" << OddFile::LinkToZero << QByteArray() << "German";
    QTest::newRow("FIFO named after the configured language")
        << "Lang/French.sil" << OddFile::Fifo << QByteArray("[MISC]\r\nLanguage=French\r\n") << "English";
    QTest::newRow("configured language linked to /dev/zero")
        << "Lang/French.sil" << OddFile::LinkToZero << QByteArray("[MISC]\r\nLanguage=French\r\n")
        << "English";
    QTest::newRow("FIFO as configuration") << "config" << OddFile::Fifo << QByteArray() << "German";
    QTest::newRow("configuration linked to /dev/zero")
        << "config" << OddFile::LinkToZero << QByteArray() << "German";
}

// A FIFO would hang the start and a device would be read without end; both count as files that cannot be
// read.
void LargeInputsTest::filesThatAreNoRegularFilesAreNotRead()
{
    QFETCH(QString, where);
    QFETCH(OddFile, kind);
    QFETCH(QByteArray, config);
    QFETCH(QString, language);

    WindowFixture f;
    if (!config.isEmpty())
        f.writeConfig(config);
    // Nederlands, taken from this readable file, must reach the language combo box at the end.
    f.writeLanguageFile(QStringLiteral("Dutch.sil"), "[Language names - for internal use only!]\r\n"
                                                     "Language_1=Nederlands\r\n");
    // The value "config" means the configuration file itself; other values are relative to the
    // program folder.
    const QString path = where == QLatin1String("config") ? f.configFile() : f.programFolder() + '/' + where;
    // Lang may not exist yet, and any file already at the path is removed, because mkfifo and
    // create_symlink both fail on an existing path.
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()).parent_path());
    std::filesystem::remove(path.toStdString());
    if (kind == OddFile::Fifo)
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    else
        std::filesystem::create_symlink("/dev/zero", path.toStdString());

    // A blocking read on the pipe or an endless read of /dev/zero would overrun this budget or
    // never return.
    QElapsedTimer clock;
    clock.start();
    TFOrdakSetup& w = f.open();
    const qint64 openMs = clock.elapsed();
    QVERIFY2(openMs < kBudgetMs, qPrintable(QString::number(openMs)));
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
    QCOMPARE(w.GetLanguageName(), language);
    // The other language files are still listed.
    QVERIFY(f.find<QComboBox>("cboLang")->findText(QStringLiteral("Nederlands")) >= 0);
}

QTEST_MAIN(LargeInputsTest)
#include "LargeInputsTest.moc"
