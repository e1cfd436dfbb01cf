/*
 * Drives a TsiLang translator and its dispatcher against a real Qt widget tree through
 * QtTranslationTarget, then checks what the widgets show. Form builds a window whose controls
 * carry the German column of the built-in tables, which german and germanItems read cell by cell.
 * snapshot flattens every named object's visible state into one map, so a whole round trip can be
 * compared at once. Where a test uses a translator, it first builds the target over form.window
 * and then hands that target to the translator. The tests also cover case-blind lookup of
 * components, UTF-8 language files and editing lists in place.
 */
#include "i18n/QtTranslationTarget.h"
#include "TempFolder.h"
#include "base/Cp1252.h"
#include "i18n/BuiltInTranslations.h"
#include "i18n/CommaText.h"
#include "i18n/TranslationData.h"
#include "i18n/TsiLang.h"
#include "i18n/TsiLangDispatcher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <map>

namespace
{

// Reads the built-in tables afresh on each call and returns column 2 of the row whose key equals
// key in the given table type, which is the German text, converted from Windows-1252 to UTF-8; a
// key with no row gives an empty string.
QString german(const std::string& key, TStringsType type = stCaptions)
{
    TranslationTables tables;
    i18n::ReadTranslationData(i18n::BuiltInTranslationData(), "TFOrdakSetup", tables);
    for (const auto& row : tables[type]) {
        if (i18n::RowKey(row) == key)
            return QString::fromStdString(cp1252::toUtf8(i18n::RowColumn(row, 2)));
    }
    return {};
}

// Splits the German cell as comma text, e.g. a cell male,female gives the two items male and
// female.
QStringList germanItems(const std::string& key)
{
    QStringList items;
    for (const auto& item : i18n::ParseCommaText(german(key, stMultiLines).toStdString()))
        items << QString::fromStdString(item);
    return items;
}

// Creates T as a child of parent and names it, so that get and the translation target can find it
// by name, then appends it to parent's layout; parent must already have a layout, which is why
// Form installs its QVBoxLayout before the first call.
template <typename T> T* make(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    parent->layout()->addWidget(widget);
    return widget;
}

// A small window built by hand with the designed (German) texts of some of the main window's controls.
struct Form {
    // Owns every control; the translation target is built over this widget, and the tests look its
    // children up by object name.
    QWidget window;
    QMenu* mnuFile = nullptr;
    QAction* mnuLoad = nullptr;

    Form()
    {
        // The window carries the form's object name, while its title is a marker: the English
        // switch leaves it alone, and readText reports it as the TFOrdakSetup Caption.
        window.setObjectName(QStringLiteral("FOrdakSetup"));
        window.setWindowTitle(QStringLiteral("Designed"));
        // The layout must exist before make runs, since make adds each control to it.
        new QVBoxLayout(&window);
        auto* bar = new QMenuBar(&window);
        // The menu and its action get names after creation, because addMenu and addAction return
        // unnamed objects.
        mnuFile = bar->addMenu(german("mnuFile"));
        mnuFile->setObjectName(QStringLiteral("mnuFile"));
        mnuLoad = mnuFile->addAction(german("mnuLoad"));
        mnuLoad->setObjectName(QStringLiteral("mnuLoad"));
        for (const char* name : {"btnSend", "btnClose"})
            make<QPushButton>(&window, name)->setText(german(name));
        for (const char* name : {"lblDev1", "lblDev2", "lbDevLink", "lblSex"})
            make<QLabel>(&window, name)->setText(german(name));
        make<QCheckBox>(&window, "chkPCTime")->setText(german("chkPCTime"));
        make<QGroupBox>(&window, "grpTime")->setTitle(german("grpTime"));
        // The image label gets no text, only its hint from stHints, so its tooltip is the only
        // thing a switch changes.
        auto* img = make<QLabel>(&window, "imgDevice");
        img->setToolTip(german("imgDevice", stHints));
        for (const char* name : {"rgTime", "rgSpeed"}) {
            auto* group = make<QGroupBox>(&window, name);
            group->setTitle(german(name));
            new QVBoxLayout(group);
            // rgTime's German Items cell is empty in the built-in tables, so germanItems would
            // yield no buttons; its buttons get the English texts by hand instead, while rgSpeed's
            // come from its German cell.
            const QStringList items = std::string(name) == "rgTime"
                                          ? QStringList{"24h", "12h"}
                                          : germanItems(std::string(name) + ".Items");
            // The radio buttons stay unnamed, so snapshot skips them; timeItemsStayGerman checks
            // them directly.
            for (const QString& item : items)
                group->layout()->addWidget(new QRadioButton(item, group));
        }
        for (const char* name : {"cboSex", "cboLapMode"}) {
            auto* combo = make<QComboBox>(&window, name);
            combo->addItems(germanItems(std::string(name) + ".Items"));
        }
        auto* memo = make<QPlainTextEdit>(&window, "Memo1");
        // Lines are joined by newlines. Wrapping by widget width is set here so the tests can see
        // that mode survive a switch and an edit.
        memo->setPlainText(germanItems("Memo1.Lines").join(QLatin1Char('\n')));
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        make<QLabel>(&window, "DBHTMLabel1")
            ->setText(germanItems("DBHTMLabel1.HTMLText").join(QLatin1Char('\n')));
        // The open dialog is a plain named QObject whose dynamic Filter property holds the
        // stOtherStrings text, so a switch can only be seen in that property.
        auto* dialog = new QObject(&window);
        dialog->setObjectName(QStringLiteral("dlgOpen"));
        dialog->setProperty("Filter", german("dlgOpen.Filter", stOtherStrings));
    }

    // Searches the whole tree by exact object name and yields nullptr when no child of type T has
    // that name.
    template <typename T> T* get(const char* name) { return window.findChild<T*>(QString::fromLatin1(name)); }

    // Everything a switch may touch, by object name.
    std::map<QString, QString> snapshot()
    {
        std::map<QString, QString> state;
        state[QStringLiteral("window")] = window.windowTitle();
        // The casts are tried in turn and a later match overwrites s, e.g. a QLabel with text A
        // and hint B gives A|B; QCheckBox and QRadioButton match QAbstractButton.
        for (QObject* object : window.findChildren<QObject*>()) {
            QString s;
            if (auto* b = qobject_cast<QAbstractButton*>(object))
                s = b->text();
            if (auto* l = qobject_cast<QLabel*>(object))
                s = l->text() + "|" + l->toolTip();
            if (auto* g = qobject_cast<QGroupBox*>(object))
                s = g->title();
            // Each item text ends in a semicolon and the current index follows, so a lost
            // selection also shows, e.g. items a and b with b picked give a;b;1.
            if (auto* c = qobject_cast<QComboBox*>(object)) {
                for (int i = 0; i < c->count(); ++i)
                    s += c->itemText(i) + ";";
                s += QString::number(c->currentIndex());
            }
            if (auto* m = qobject_cast<QPlainTextEdit*>(object))
                s = m->toPlainText() + "|" + QString::number(m->lineWrapMode());
            if (auto* m = qobject_cast<QMenu*>(object))
                s = m->title();
            if (auto* a = qobject_cast<QAction*>(object))
                s = a->text();
            // Matched by name, since this object has no class of its own to cast to.
            if (object->objectName() == QLatin1String("dlgOpen"))
                s = object->property("Filter").toString();
            // Unnamed objects, such as layouts and the radio buttons, are skipped; adding the
            // class name keeps the key apart for objects of different classes.
            if (!object->objectName().isEmpty())
                state[object->objectName() + "/" + object->metaObject()->className()] = s;
        }
        return state;
    }
};

} // namespace

class QtTranslationTargetTest : public QObject
{
    Q_OBJECT

private slots:
    // Switches from German to English and back, and expects the final state to equal the designed
    // one, including combo selections and the memo's wrap mode.
    void germanEnglishGermanRestoresEveryText()
    {
        Form form;
        // Selections other than 0 make the snapshot prove that replacing a combo's items keeps its
        // current index.
        form.get<QComboBox>("cboSex")->setCurrentIndex(1);
        form.get<QComboBox>("cboLapMode")->setCurrentIndex(2);
        const auto designed = form.snapshot();

        QtTranslationTarget target(&form.window, QStringLiteral("FOrdakSetup"),
                                   QStringLiteral("TFOrdakSetup"));
        TsiLang translator(target, "FOrdakSetup", "TFOrdakSetup");
        translator.loadTranslationData(i18n::BuiltInTranslationData());
        TsiLangDispatcher dispatcher;
        dispatcher.link(translator);
        // Linking the translator and loading its data must not change any text.
        QCOMPARE(form.snapshot(), designed);

        dispatcher.setLanguage("English");
        QCOMPARE(form.get<QPushButton>("btnSend")->text(), QStringLiteral("Transfer &Settings"));
        QCOMPARE(form.get<QLabel>("lblDev1")->text(), QStringLiteral("  Click here to"));
        QCOMPARE(form.get<QLabel>("lbDevLink")->text(), QStringLiteral("PC  Link"));
        QCOMPARE(form.get<QCheckBox>("chkPCTime")->text(), QStringLiteral("Auto assign PC Time"));
        QCOMPARE(form.get<QGroupBox>("grpTime")->title(), QStringLiteral("&Time"));
        QCOMPARE(form.get<QLabel>("imgDevice")->toolTip(),
                 QStringLiteral("Click image for testing connection..."));
        QCOMPARE(form.mnuFile->title(), QStringLiteral("File"));
        QCOMPARE(form.mnuLoad->text(), QStringLiteral("Load settings..."));
        QCOMPARE(form.get<QComboBox>("cboSex")->itemText(1), QStringLiteral("female"));
        QCOMPARE(form.get<QComboBox>("cboSex")->currentIndex(), 1);
        QCOMPARE(form.get<QComboBox>("cboLapMode")->currentIndex(), 2);
        QCOMPARE(form.get<QPlainTextEdit>("Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(form.get<QPlainTextEdit>("Memo1")->toPlainText().split('\n').at(1),
                 QStringLiteral("After setting the values just press the Transfer button "));
        QCOMPARE(form.get<QLabel>("DBHTMLabel1")->text(),
                 QStringLiteral("<B>Note:</B> Your Tavimoro device must be set to <B>PC-Link</B> mode!"));
        QCOMPARE(form.window.findChild<QObject*>("dlgOpen")->property("Filter").toString(),
                 QStringLiteral("Settings Files (*.dat)|*.dat"));
        // The window title is untouched by the English switch.
        QCOMPARE(form.window.windowTitle(), QStringLiteral("Designed"));

        dispatcher.setLanguage("German");
        // Going back to German restores every text in the snapshot.
        QCOMPARE(form.snapshot(), designed);
    }

    // With the English column, the first rgTime button gets 24h. With German, whose rgTime cell is
    // empty, the button keeps whatever text it has, here the one set just before the switch.
    void timeItemsStayGerman()
    {
        Form form;
        const auto radios = form.get<QGroupBox>("rgTime")->findChildren<QRadioButton*>();
        radios.at(0)->setText(QStringLiteral("vierundzwanzig"));
        QtTranslationTarget target(&form.window, QStringLiteral("FOrdakSetup"),
                                   QStringLiteral("TFOrdakSetup"));
        TsiLang translator(target, "FOrdakSetup", "TFOrdakSetup");
        translator.loadTranslationData(i18n::BuiltInTranslationData());
        translator.setActiveLanguage(1);
        QCOMPARE(radios.at(0)->text(), QStringLiteral("24h"));
        radios.at(0)->setText(QStringLiteral("vierundzwanzig"));
        translator.setActiveLanguage(2);
        QCOMPARE(radios.at(0)->text(), QStringLiteral("vierundzwanzig"));
    }

    void componentsMatchWithoutCase()
    {
        Form form;
        QtTranslationTarget target(&form.window, QStringLiteral("FOrdakSetup"),
                                   QStringLiteral("TFOrdakSetup"));
        // Lookup ignores case and accepts both the window's object name and its class name;
        // unknown and empty names are rejected.
        QVERIFY(target.hasComponent("BTNSEND"));
        QVERIFY(target.hasComponent("tfordaksetup"));
        QVERIFY(target.hasComponent("fordaksetup"));
        QVERIFY(!target.hasComponent("btnGone"));
        QVERIFY(!target.hasComponent(""));
        // An unknown property reads as an empty result rather than failing.
        QVERIFY(!target.readText("btnSend", "NoSuchProperty"));
        QVERIFY(!target.readText("cboSex", "Text")); // a pick-only list keeps its selection
        // A button has no list, so editList yields nothing for it.
        QVERIFY(!target.editList("btnSend", "Items"));
        QCOMPARE(QString::fromStdString(*target.readText("TFOrdakSetup", "Caption")),
                 QStringLiteral("Designed"));
    }

    // Writes a UTF-8 language file whose second language is Greek, and checks that letters outside
    // Windows-1252 reach the widgets unchanged.
    void utf8FileKeepsNonLatinLetters()
    {
        Form form;
        QtTranslationTarget target(&form.window, QStringLiteral("FOrdakSetup"),
                                   QStringLiteral("TFOrdakSetup"));
        TsiLang translator(target, "FOrdakSetup", "TFOrdakSetup");
        TsiLangDispatcher dispatcher;
        dispatcher.link(translator);
        TempFolder folder;
        const QString greek =
            QStringLiteral("\u0391\u03C0\u03BF\u03C3\u03C4\u03BF\u03BB\u03AE &\u03C1\u03C5\u03B8\u03BC.");
        const QString russian = QStringLiteral("\u043C\u0443\u0436\u0441\u043A\u043E\u0439");
        // IsUTF8File=1 marks the bytes as UTF-8. In each row, ~!@# separates the first language's
        // text from the second's, so cboSex's second-language list is russian followed by x.
        const std::string file =
            "[OPTIONS]\r\nIsUTF8File=1\r\n[Language names - for internal use only!]\r\n"
            "Language_1=English\r\nLanguage_2=\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC\r\n"
            "[Captions]\r\nFOrdakSetup.btnSend=Send~!@#" +
            greek.toStdString() + "\r\n[Multilines]\r\nFOrdakSetup.cboSex.Items=male,female~!@#" +
            russian.toStdString() + ",x\r\n";
        // After loading, the file's second language is shown: btnSend gets the Greek text, the
        // first cboSex item gets the Russian one, and Language() returns the Language_2 name.
        dispatcher.LoadFromLanguageFile(folder.write("Greek.sil", file));
        QCOMPARE(form.get<QPushButton>("btnSend")->text(), greek);
        QCOMPARE(form.get<QComboBox>("cboSex")->itemText(0), russian);
        QCOMPARE(QString::fromStdString(dispatcher.Language()),
                 QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC"));
    }

    // Edits made through editList land on the widgets already in the window. Each editor lives in
    // its own block, and the end of that block finishes the edit.
    void listsGrowAndShrinkInPlace()
    {
        Form form;
        QtTranslationTarget target(&form.window, QStringLiteral("FOrdakSetup"),
                                   QStringLiteral("TFOrdakSetup"));
        auto* combo = form.get<QComboBox>("cboLapMode");
        combo->setCurrentIndex(2);
        {
            // cboLapMode starts with three items and item 2 selected.
            auto editor = target.editList("cboLapMode", "Items");
            QVERIFY(editor);
            editor->removeLast();
            editor->setItem(0, "eins");
        }
        QCOMPARE(combo->count(), 2);
        // The dropped selection moves to the last item left.
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("eins"));
        {
            // Removing both remaining items leaves the combo empty with index -1.
            auto editor = target.editList("cboLapMode", "Items");
            editor->removeLast();
            editor->removeLast();
        }
        QCOMPARE(combo->count(), 0);
        QCOMPARE(combo->currentIndex(), -1);
        {
            // rgSpeed starts with two buttons; appending adds a third radio button to the group.
            auto editor = target.editList("rgSpeed", "Items");
            editor->append("knots");
        }
        QCOMPARE(form.get<QGroupBox>("rgSpeed")->findChildren<QRadioButton*>().size(), 3);
        {
            // While an editor for Memo1 is open, wrapping is off; closing the editor restores
            // WidgetWidth. The memo starts with three lines, so the append makes four.
            auto editor = target.editList("Memo1", "Lines");
            QCOMPARE(form.get<QPlainTextEdit>("Memo1")->lineWrapMode(), QPlainTextEdit::NoWrap);
            editor->append("four");
        }
        QCOMPARE(form.get<QPlainTextEdit>("Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(form.get<QPlainTextEdit>("Memo1")->toPlainText().split('\n').size(), 4);
    }
};

// Generates main for the test class; the moc include that follows is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(QtTranslationTargetTest)
#include "QtTranslationTargetTest.moc"
