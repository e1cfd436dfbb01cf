#include "WindowFixture.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTest>

// Run at 120 DPI for fonts with scaling off (CTest sets QT_FONT_DPI and QT_ENABLE_HIGHDPI_SCALING): the fonts
// grow by a quarter while the window's fixed layout does not.
class CaptionFitTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
};

namespace
{

QByteArray shipped(const QString& fileName)
{
    QFile file(QStringLiteral(TAVIMORO_LANG_DIR "/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("shipped language file missing");
    return file.readAll();
}

bool isCaption(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return false;
}

// Wrapped texts need the height of their lines at the control's width, the others their width.
QString cutOf(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    const bool wrapped = label && label->wordWrap();
    const int needed = wrapped ? label->heightForWidth(widget->width()) : widget->sizeHint().width();
    const int has = wrapped ? widget->height() : widget->width();
    if (needed <= has)
        return {};
    return QStringLiteral("%1 (%2 of %3 px)").arg(widget->objectName()).arg(needed).arg(has);
}

} // namespace

void CaptionFitTest::everyCaptionFitsItsControl_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"German", "English", "Dutch", "French", "Italian", "Spanish"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void CaptionFitTest::everyCaptionFitsItsControl()
{
    QFETCH(QString, language);
    WindowFixture f;
    for (const char* name : {"German.sil", "Dutch.sil", "French.sil", "Italian.sil", "Spanish.sil"})
        f.writeLanguageFile(QString::fromLatin1(name), shipped(QString::fromLatin1(name)));
    f.writeConfig("[MISC]\r\nLanguage=" + language.toLatin1() + "\r\n");
    TFOrdakSetup& w = f.open();
    QCOMPARE(w.GetLanguageName(), language);
    QCOMPARE(w.logicalDpiX(), 120);

    QStringList cut;
    int shrunk = 0;
    for (QWidget* widget : w.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&w) || !isCaption(widget) || widget->parentWidget()->layout())
            continue;
        if (const QString cutText = cutOf(widget); !cutText.isEmpty())
            cut << cutText;
        if (widget->font().pointSizeF() < w.font().pointSizeF())
            ++shrunk;
        QVERIFY2(widget->font().pointSizeF() >= 6.0, qPrintable(widget->objectName()));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    // Captions that fit keep the designed font: only a few long ones are drawn smaller.
    QVERIFY2(shrunk <= 5, qPrintable(QString::number(shrunk)));
}

QTEST_MAIN(CaptionFitTest)
#include "CaptionFitTest.moc"
