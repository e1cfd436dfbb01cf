/*
 * These tests check the window's look: the layout style stored, ticked and applied across
 * restarts, control fonts across styles, window placement and edge snapping, and on-screen
 * contrast of texts, frames, arrows and focus rings measured on rendered images. Helpers read the
 * saved configuration as plain text (sectionLines, sectionNames) or measure pixels (shownContrast,
 * weakestSide, weakestFocusSide). contrastInEveryStyle ties the measuring tests together: it
 * installs a DesktopTheme, opens one window and runs a measuring lambda once per offered style.
 * Persistence tests call closeAndDestroy before reading the file, then open a fresh window on the
 * same fixture.
 */
#include "WindowFixture.h"

#include "placement/TFormSize.h"
#include "ui/FormStyler.h"
#include "ui/PanelLook.h"
#include "ui/Pictures.h"
#include "ui/StyleColor.h"
#include "ui/StylePalettes.h"
#include "ui/StyleSheets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <algorithm>
#include <functional>

namespace
{

// Both tickedEntries and everyEntryTicksItselfAlone reach the Layout submenu through this
// object-name lookup.
QMenu* layoutMenu(TFOrdakSetup& w)
{
    return w.findChild<QMenu*>(QStringLiteral("mnuLayout"));
}

// Opens the Layout submenu as the user does and returns the names of the ticked entries.
QStringList tickedEntries(TFOrdakSetup& w)
{
    QMenu* menu = layoutMenu(w);
    // Check states are read while the menu is shown, so the result reflects what the user sees on
    // opening it. Hiding it afterwards leaves the window as it was for the next call.
    menu->popup(w.mapToGlobal(QPoint(10, 10)));
    QStringList ticked;
    for (const QAction* action : menu->actions()) {
        if (action->isChecked())
            ticked << action->objectName();
    }
    menu->hide();
    return ticked;
}

// The style whose colours the settings panel shows; -1 before it has any.
int panelStyleOf(TFOrdakSetup& w)
{
    // appliedTo returns the palette last applied to AdvPanel1, or null, which is mapped to -1.
    const StylePalette* shown = PanelLook::appliedTo(w.findChild<QWidget*>(QStringLiteral("AdvPanel1")));
    return shown ? shown->style : -1;
}

QString statusBarSheetOf(int style)
{
    // Builds the expected status bar sheet from the same palette tables, so tests compare
    // stylesheet strings directly.
    return QString::fromStdString(StyleSheets::statusBarSheet(StylePalettes::forStyle(style)));
}

// The keys of one section, in file order, with their values.
QStringList sectionLines(const QString& config, const QString& section)
{
    QStringList lines;
    bool inside = false;
    // Splits on LF or CRLF and trims each line. Each header switches inside on only for the exact
    // name, so lines before any header or in other sections are skipped, and a repeated section is
    // gathered in full. For example, "[MISC]\r\nLayout=9\r\n\r\n[X]\r\nA=1" with MISC gives
    // {"Layout=9"}.
    for (const QString& raw : config.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (inside && !line.isEmpty())
            lines << line;
    }
    return lines;
}

// Returns every bracketed header in file order, duplicates included;
// freshFileKeepsToolSectionFirst relies on that order.
QStringList sectionNames(const QString& config)
{
    QStringList names;
    for (const QString& raw : config.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            names << line.mid(1, line.size() - 2);
    }
    return names;
}

// The font every named control and every radio item shows, by name.
QMap<QString, QString> fontsOf(TFOrdakSetup& w)
{
    QMap<QString, QString> fonts;
    for (QWidget* widget : w.findChildren<QWidget*>()) {
        QString name = widget->objectName();
        // Radio items are keyed by their group and text, for example "rgSpeed/km/h, km", so they
        // can be told apart. Unnamed widgets and Qt's internal qt_ children are left out.
        if (auto* radio = qobject_cast<QRadioButton*>(widget))
            name = radio->parentWidget()->objectName() + QLatin1Char('/') + radio->text();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_")))
            fonts[name] = QStringLiteral("%1 %2pt%3")
                              .arg(widget->font().family())
                              .arg(widget->font().pointSize())
                              .arg(widget->font().bold() ? QStringLiteral(" bold") : QString());
    }
    return fonts;
}

QPalette themePalette(QColor window, QColor base, QColor button, QColor text)
{
    // The arguments follow QPalette's order: window text, button, light, dark, mid, text, bright
    // text, base, window. Light and dark are derived from the button colour at 130%, and mid is
    // 110% darker. ButtonText and the tooltip colours are then set explicitly.
    QPalette palette(text, button, button.lighter(130), button.darker(130), button.darker(110), text,
                     Qt::white, base, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    return palette;
}

StyleColor styleColorOf(QRgb rgb)
{
    // Drops the alpha byte so only RGB enters the contrast calculation.
    return StyleColor::fromRgb(rgb & 0xffffff);
}

// A text as the screen shows it: the most frequent colour of its rectangle is its background, the pixel that
// stands out most against that background is the text's own colour.
double shownContrast(const QImage& shot, const QRect& rect)
{
    QHash<QRgb, int> counts;
    // Pixels are counted only inside the part of the rectangle that lies on the image. A rectangle
    // wholly off the image gives 1.0, which counts as unreadable.
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) & 0xffffff];
    QRgb background = 0;
    int most = -1;
    // With the strict greater-than, a tie for the most frequent colour goes to whichever colour
    // the hash visits first.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // The result is at least 1.0. For example, black glyphs on a mostly white label give a white
    // background and 21:1.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, ContrastRatio(styleColorOf(it.key()), styleColorOf(background)));
    return best;
}

// Puts the application in a desktop theme, and in a widget style when one is named, for the length of a test.
class DesktopTheme
{
public:
    // Saves the current style name and application palette before changing either, and restyles
    // only when a widget style was named. The destructor puts both back, so a test that returns
    // early on a failed check still leaves the next data row with the original look.
    DesktopTheme(const QPalette& palette, const QString& widgetStyle)
        : m_style(QApplication::style()->name()), m_palette(QApplication::palette()),
          m_restyled(!widgetStyle.isEmpty())
    {
        if (m_restyled)
            QApplication::setStyle(QStyleFactory::create(widgetStyle));
        QApplication::setPalette(palette);
    }
    ~DesktopTheme()
    {
        if (m_restyled)
            QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }
    // Copying is forbidden because two copies would each restore on destruction.
    DesktopTheme(const DesktopTheme&) = delete;
    DesktopTheme& operator=(const DesktopTheme&) = delete;

private:
    QString m_style;
    QPalette m_palette;
    bool m_restyled;
};

// The texts measured on a grab, and those under 4.5:1 against their background.
struct ContrastReport {
    // Holds one entry per text below the threshold, formatted as what, style and ratio with two
    // decimals.
    QStringList unreadable;
    // Counts every measurement, so tests can check that enough texts were found rather than
    // passing on none.
    int measured = 0;

    void measure(const QImage& shot, const QRect& rect, const QString& what, int style)
    {
        ++measured;
        const double contrast = shownContrast(shot, rect);
        if (contrast < 4.5)
            unreadable << QStringLiteral("%1 in %2: %3:1").arg(what).arg(style).arg(contrast, 0, 'f', 2);
    }
    QString text() const { return unreadable.join(QStringLiteral("; ")); }
};

// Opens the window under a desktop theme and hands it to measure in each offered style.
template <typename Measure>
ContrastReport contrastInEveryStyle(const QPalette& theme, const QString& widgetStyle, Measure measure)
{
    // The theme is declared before the fixture, so the window is opened under it and destroyed
    // before the theme is undone. The count checks in the tests below assume nine offered styles.
    const DesktopTheme desktop(theme, widgetStyle);
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    auto* styler = w.findChild<FormStyler*>();
    ContrastReport report;
    for (const int style : StylePalettes::kOffered) {
        styler->setFormStyle(style);
        measure(w, style, report);
    }
    return report;
}

// Every text of the window that a user reads, with the rectangle it is drawn in: labels, box and radio
// texts, the marks of ticked boxes and selected radios, group titles, the header's memo, the menu bar.
QList<QPair<QString, QRect>> textRects(TFOrdakSetup& w)
{
    QList<QPair<QString, QRect>> rects;
    const auto add = [&](const QString& what, QWidget* widget, const QRect& local) {
        // Maps the local top-left into window coordinates and keeps the size, so every rectangle
        // indexes the grab of the whole window.
        rects.append({what, QRect(widget->mapTo(&w, local.topLeft()), local.size())});
    };
    for (QWidget* widget : w.findChildren<QWidget*>()) {
        // Hidden widgets and widgets in other top-level windows, such as popups, are skipped,
        // since the window grab does not contain them.
        if (!widget->isVisibleTo(&w) || widget->window() != &w)
            continue;
        const QString name = widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            add(name, label, label->contentsRect());
        } else if (auto* box = qobject_cast<QAbstractButton*>(widget);
                   box && (qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))) {
            const bool radio = qobject_cast<QRadioButton*>(box);
            QStyleOptionButton option;
            // The option is initialised from the button itself, so the style returns the text and
            // indicator rectangles it would use when painting. The indicator counts only when
            // checked, when its mark is drawn.
            option.initFrom(box);
            option.text = box->text();
            const QStyle* style = box->style();
            add(name + QStringLiteral(" text"), box,
                style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                      &option, box));
            if (box->isChecked())
                add(name + QStringLiteral(" mark"), box,
                    style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                : QStyle::SE_CheckBoxIndicator,
                                          &option, box));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget); group && !group->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            // Only the label sub-control's rectangle is taken, which is where the title text is
            // drawn.
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            add(name + QStringLiteral(" title"), group,
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                               group));
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget);
                   memo && !memo->toPlainText().isEmpty()) {
            // The memo's text is drawn in its viewport, so the whole viewport is measured.
            add(name, memo->viewport(), memo->viewport()->rect());
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            for (QAction* entry : bar->actions())
                add(name + QLatin1Char(' ') + entry->text(), bar, bar->actionGeometry(entry));
        }
    }
    return rects;
}

void closeAndDestroy(WindowFixture& f)
{
    // Closing must be accepted, since that is what writes the configuration the tests read next.
    // destroyWindow lets a later f.open() build a new window from the saved file.
    QVERIFY(f.window().close());
    f.destroyWindow();
}

} // namespace

class LookTest : public QObject
{
    Q_OBJECT

private slots:
    void chosenStyleSurvivesRestart();
    void storedLayout_data();
    void storedLayout();
    void everyEntryTicksItselfAlone();
    void stylesKeepTheFontsOfTheControls();
    void placementSurvivesRestart();
    void storedLargerSizeKeepsFixedSizeAtStoredPosition();
    void freshFileKeepsToolSectionFirst();
    void workingFolderPlacementAppliesWithoutStoredOne();
    void movedNearEdgeSnapsToIt();
    void everyTextIsReadableOnLightAndDarkThemes_data();
    void everyTextIsReadableOnLightAndDarkThemes();
    void devicePictureIsShownSharp();
    // These three tests reuse the same five theme rows as the text readability test.
    void wheelMenuIsReadableOnLightAndDarkThemes_data() { everyTextIsReadableOnLightAndDarkThemes_data(); }
    void wheelMenuIsReadableOnLightAndDarkThemes();
    void controlFramesStandOutWholeAtEveryScale_data() { everyTextIsReadableOnLightAndDarkThemes_data(); }
    void controlFramesStandOutWholeAtEveryScale();
    void presetArrowsStandOut_data() { everyTextIsReadableOnLightAndDarkThemes_data(); }
    void presetArrowsStandOut();
    void focusRingsStandOut_data() { everyTextIsReadableOnLightAndDarkThemes_data(); }
    void focusRingsStandOut();
};

void LookTest::everyTextIsReadableOnLightAndDarkThemes_data()
{
    QTest::addColumn<QPalette>("theme");
    QTest::addColumn<QString>("widgetStyle"); // empty: the test's own
    const QPalette adwaitaDark =
        themePalette(QColor(0x353535), QColor(0x2d2d2d), QColor(0x353535), QColor(0xeeeeec));
    const QPalette breezeDark =
        themePalette(QColor(0x2a2e32), QColor(0x1b1e20), QColor(0x31363b), QColor(0xfcfcfc));
    // The light row uses the current widget style's own standard palette.
    QTest::newRow("light") << QApplication::style()->standardPalette() << QString();
    QTest::newRow("Adwaita dark") << adwaitaDark << QString();
    QTest::newRow("Breeze dark") << breezeDark << QString();
    // A style that draws group titles in the option's text colour rather than the palette's window text.
    QTest::newRow("Adwaita dark, Windows style") << adwaitaDark << QStringLiteral("Windows");
    QTest::newRow("Breeze dark, Windows style") << breezeDark << QStringLiteral("Windows");
}

// Measured on the grabbed window, in every style: what counts is what the screen shows.
void LookTest::everyTextIsReadableOnLightAndDarkThemes()
{
    QFETCH(QPalette, theme);
    QFETCH(QString, widgetStyle);
    const ContrastReport report =
        contrastInEveryStyle(theme, widgetStyle, [](TFOrdakSetup& w, int style, ContrastReport& measured) {
            // A new grab is taken after each style change, because setFormStyle changes what is
            // drawn.
            const QImage shot = w.grab().toImage();
            for (const auto& [what, rect] : textRects(w))
                measured.measure(shot, rect, what, style);
        });
    // More than 180 means over 20 texts per style across nine styles. This keeps the test from
    // passing when textRects finds nothing.
    QVERIFY(report.measured > 9 * 20);
    QVERIFY2(report.unreadable.isEmpty(), qPrintable(report.text()));
}

// The wheel sizes are buttons in a pop-up menu; they take the menu's colours, not the desktop's.
void LookTest::wheelMenuIsReadableOnLightAndDarkThemes()
{
    QFETCH(QPalette, theme);
    QFETCH(QString, widgetStyle);
    const ContrastReport report =
        contrastInEveryStyle(theme, widgetStyle, [](TFOrdakSetup& w, int style, ContrastReport& measured) {
            auto* menu = w.findChild<QMenu*>(QStringLiteral("mnuWheel"));
            // The pop-up is a separate top-level window, which textRects skips, so it is grabbed
            // on its own once shown and hidden again before the next style.
            menu->popup(w.mapToGlobal(QPoint(20, 20)));
            QTRY_VERIFY(menu->isVisible());
            const QImage shot = menu->grab().toImage();
            for (QPushButton* entry : menu->findChildren<QPushButton*>())
                measured.measure(shot, QRect(entry->mapTo(menu, QPoint(0, 0)), entry->size()), entry->text(),
                                 style);
            menu->hide();
        });
    // Exactly 180: twenty wheel-size buttons in each of the nine styles.
    QCOMPARE(report.measured, 9 * 20);
    QVERIFY2(report.unreadable.isEmpty(), qPrintable(report.text()));
}

namespace
{

// The least contrast of the frame's four sides against the panel around the control, as drawn at the given
// scale: each side counts with the pixel that stands out most in the three device pixels along its edge.
double weakestSide(TFOrdakSetup& w, QWidget* control, qreal scale)
{
    // The window is rendered into a device-pixel image at the given ratio, so the frame is
    // measured as a screen of that density would draw it.
    QImage shot((QSizeF(w.size()) * scale).toSize(), QImage::Format_RGB32);
    shot.setDevicePixelRatio(scale);
    w.render(&shot);
    const QRectF logical(control->mapTo(&w, QPoint(0, 0)), control->size());
    // Flooring the top-left and ceiling the bottom-right keeps partly covered device pixels. For
    // example, a control at x=10 and 101 wide at 1.25 spans device columns 12 to 138.
    const QRect r(QPoint(int(std::floor(logical.left() * scale)), int(std::floor(logical.top() * scale))),
                  QPoint(int(std::ceil((logical.left() + logical.width()) * scale)) - 1,
                         int(std::ceil((logical.top() + logical.height()) * scale)) - 1));
    // The panel colour is sampled three device pixels left of the control at mid-height.
    const QRgb panel = shot.pixel(r.left() - 3, r.center().y());
    const auto sideContrast = [&](const QRect& band) {
        double best = 1.0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                best = std::max(best, ContrastRatio(styleColorOf(shot.pixel(x, y)), styleColorOf(panel)));
        return best;
    };
    // Each side is a band three device pixels thick along its edge, with four pixels left off at
    // each end so rounded corners do not count.
    const int inner = 4;
    const int band = 3;
    return std::min(
        {sideContrast(QRect(r.left(), r.top() + inner, band, r.height() - 2 * inner)),
         sideContrast(QRect(r.right() - band + 1, r.top() + inner, band, r.height() - 2 * inner)),
         sideContrast(QRect(r.left() + inner, r.top(), r.width() - 2 * inner, band)),
         sideContrast(QRect(r.left() + inner, r.bottom() - band + 1, r.width() - 2 * inner, band))});
}

} // namespace

// The monitor and the progress bar show their extent with a whole frame of 3:1 against the panel, on light
// and dark desktop themes, in every style and at the common screen scales.
void LookTest::controlFramesStandOutWholeAtEveryScale()
{
    QFETCH(QPalette, theme);
    QFETCH(QString, widgetStyle);
    QStringList faint;
    // The report is not used here; failures are collected in faint against the 3:1 threshold for
    // graphics.
    contrastInEveryStyle(theme, widgetStyle, [&faint](TFOrdakSetup& w, int style, ContrastReport&) {
        for (const char* name : {"moMonitor", "ProgressBar1"})
            for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
                const double contrast = weakestSide(w, w.findChild<QWidget*>(QLatin1String(name)), scale);
                if (contrast < 3.0)
                    faint << QStringLiteral("%1 in %2 at %3: %4:1")
                                 .arg(QLatin1String(name))
                                 .arg(style)
                                 .arg(scale)
                                 .arg(contrast, 0, 'f', 2);
            }
    });
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

// The arrows of the preset buttons are graphics a user must see: 3:1 against the button, in every style.
void LookTest::presetArrowsStandOut()
{
    QFETCH(QPalette, theme);
    QFETCH(QString, widgetStyle);
#ifdef Q_OS_WIN
    // The native Windows style fills these buttons from the system theme, not from a Linux desktop's dark
    // palette, so the arrow in the palette's light button text meets a light button.
    if (widgetStyle.isEmpty() && qstrcmp(QTest::currentDataTag(), "light") != 0)
        QSKIP("a Linux desktop's dark palette under the native Windows style");
#endif
    QStringList faint;
    contrastInEveryStyle(theme, widgetStyle, [&faint](TFOrdakSetup& w, int style, ContrastReport&) {
        const QImage shot = w.grab().toImage();
        for (const char* name : {"btnOdo", "btnWheel1"}) {
            const auto* button = w.findChild<QWidget*>(QLatin1String(name));
            const QPoint centre = button->mapTo(&w, button->rect().center());
            // The 13x13 square is centred on the button (centre -6 to +6). Its most frequent
            // colour is taken as the button face and the arrow as the pixel standing out most
            // against it.
            const double contrast = shownContrast(shot, QRect(centre - QPoint(6, 6), QSize(13, 13)));
            if (contrast < 3.0)
                faint << QStringLiteral("%1 in %2: %3:1")
                             .arg(QLatin1String(name))
                             .arg(style)
                             .arg(contrast, 0, 'f', 2);
        }
    });
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

namespace
{

// The part of the window around a control, as drawn at the given scale.
QImage surroundings(TFOrdakSetup& w, const QRect& around, qreal scale)
{
    QImage shot((QSizeF(around.size()) * scale).toSize(), QImage::Format_RGB32);
    shot.setDevicePixelRatio(scale);
    // Magenta marks pixels that the region does not cover. They are identical in both grabs, so
    // they add no contrast where the surroundings extend past the window.
    shot.fill(Qt::magenta);
    // Rendering the region at target QPoint() puts its top-left at the image's origin.
    w.render(&shot, QPoint(), QRegion(around));
    return shot;
}

// How the focus shows on each side of a control: along every side, each position needs a pixel near the
// control's edge whose colour with the focus stands out against its colour without it. The weakest position
// of the weakest side counts; the corners, where rings are rounded, do not.
double weakestFocusSide(TFOrdakSetup& w, QWidget* control, qreal scale)
{
    const int outside = 5;
    const QRect logical(control->mapTo(&w, QPoint(0, 0)), control->size());
    const QRect around = logical.adjusted(-outside, -outside, outside, outside);
    // The ring is the difference between the two grabs, so the unfocused image must be taken
    // first. TabFocusReason matches keyboard focus, and the control is left focused.
    control->clearFocus();
    const QImage without = surroundings(w, around, scale);
    control->setFocus(Qt::TabFocusReason);
    const QImage with = surroundings(w, around, scale);
    const auto device = [scale](int logicalLength) { return int(std::lround(logicalLength * scale)); };
    // Depth covers the five logical pixels outside the control plus three inside it. Corner skips
    // a little more at each end. At 1.5 this gives depth 12 and corner 14, since lround rounds
    // 13.5 up.
    const int depth = device(outside + 3);
    const int corner = device(outside + 4);
    const int width = with.width();
    const int height = with.height();
    const auto contrastAt = [&](int x, int y) {
        return ContrastRatio(styleColorOf(with.pixel(x, y)), styleColorOf(without.pixel(x, y)));
    };
    // along: positions on the side; across: the depth from the outer edge inwards.
    const auto side = [&](int length, const std::function<QPoint(int along, int across)>& at) {
        // Starts at 21, the highest possible ratio, so any measured position lowers it.
        double weakest = 21.0;
        for (int along = corner; along < length - corner; ++along) {
            double best = 1.0;
            for (int across = 0; across < depth; ++across) {
                const QPoint p = at(along, across);
                best = std::max(best, contrastAt(p.x(), p.y()));
            }
            weakest = std::min(weakest, best);
        }
        return weakest;
    };
    return std::min({side(height, [](int along, int across) { return QPoint(across, along); }),
                     side(height, [&](int along, int across) { return QPoint(width - 1 - across, along); }),
                     side(width, [](int along, int across) { return QPoint(along, across); }),
                     side(width, [&](int along, int across) { return QPoint(along, height - 1 - across); })});
}

} // namespace

// Where the keyboard is shows around the control as a ring of 3:1 against what is around it, on light and
// dark desktop themes, in every style and at the common screen scales: an edit field, a spin field, a check
// box, a radio button, a combo box and a push button.
void LookTest::focusRingsStandOut()
{
    QFETCH(QPalette, theme);
    QFETCH(QString, widgetStyle);
    QStringList faint;
    int measured = 0;
    contrastInEveryStyle(theme, widgetStyle, [&](TFOrdakSetup& w, int style, ContrastReport&) {
        QList<QWidget*> controls;
        for (const char* name : {"dtpTime", "edOdo1", "chkPCTime", "cboLang", "btnClose"})
            controls << w.findChild<QWidget*>(QLatin1String(name));
        // The first radio of rgSpeed is added through its group. value(0) yields null when the
        // group has none, and the QVERIFY below then fails.
        controls << w.findChild<QWidget*>(QStringLiteral("rgSpeed"))->findChildren<QRadioButton*>().value(0);
        for (QWidget* control : std::as_const(controls)) {
            QVERIFY(control && control->isVisible());
            for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
                ++measured;
                const double contrast = weakestFocusSide(w, control, scale);
                if (contrast < 3.0)
                    faint << QStringLiteral("%1 in %2 at %3: %4:1")
                                 .arg(control->objectName().isEmpty() ? control->metaObject()->className()
                                                                      : control->objectName())
                                 .arg(style)
                                 .arg(scale)
                                 .arg(contrast, 0, 'f', 2);
            }
        }
    });
    // 216 measurements: nine styles times six controls times four scales.
    QCOMPARE(measured, 9 * 6 * 4);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

// A picture for screens with one device pixel per pixel and one for denser ones.
void LookTest::devicePictureIsShownSharp()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    const QPixmap shown = w.findChild<QLabel*>(QStringLiteral("imgDevice"))->pixmap();
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(127, 127));
    // The shown picture is 127x127 logical pixels, with a pixel ratio of 2 on any window denser
    // than 1.
    QCOMPARE(shown.devicePixelRatio(), w.devicePixelRatio() > 1.0 ? 2.0 : 1.0);
    for (const qreal ratio : {1.0, 1.25, 2.0, 3.0}) {
        const QPixmap picture = Pictures::device(ratio);
        const qreal scale = picture.devicePixelRatio();
        // Any ratio above 1 gets the double-density picture. For example, 1.25 and 3.0 both give
        // 2.0.
        QCOMPARE(scale, ratio > 1.0 ? 2.0 : 1.0);
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(127, 127));
        const QImage image = picture.toImage();
        // Converts logical coordinates to image pixels, so the same spots are sampled at both
        // densities.
        const auto at = [&](int x, int y) { return image.pixelColor(int(x * scale), int(y * scale)); };
        QCOMPARE(at(1, 1).alpha(), 0);     // around the case
        QCOMPARE(at(63, 30).alpha(), 255); // the display
        QVERIFY(at(63, 30).green() > 150); // its light green
        QVERIFY(at(47, 101).blue() > 180); // the left button
    }
}

void LookTest::chosenStyleSurvivesRestart()
{
    WindowFixture f;
    {
        // The reference stays inside the block because closeAndDestroy ends that window; the
        // second open below gets a new one.
        TFOrdakSetup& w = f.open();
        auto* entry = w.findChild<QAction*>(QStringLiteral("mnuOffice2007Silver"));
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(w.LayoutStyle, 9);
        QCOMPARE(panelStyleOf(w), 9);
        QCOMPARE(tickedEntries(w), QStringList{QStringLiteral("mnuOffice2007Silver")});
        closeAndDestroy(f);
    }
    // The chosen style must be stored as Layout=9 under [MISC] before the restart.
    QVERIFY(sectionLines(f.readConfig(), QStringLiteral("MISC")).contains(QStringLiteral("Layout=9")));

    TFOrdakSetup& w = f.open();
    QCOMPARE(w.LayoutStyle, 9);
    QCOMPARE(w.findChild<FormStyler*>()->formStyle(), 9);
    QCOMPARE(tickedEntries(w), QStringList{QStringLiteral("mnuOffice2007Silver")});
    QCOMPARE(panelStyleOf(w), 9);
    QCOMPARE(w.findChild<QStatusBar*>(QStringLiteral("AdvOfficeStatusBar1"))->styleSheet(),
             statusBarSheetOf(9));
    // Both pop-up menus must carry the menu sheet of style 9 after the restart.
    for (const char* popup : {"mnuOdo", "mnuWheel"}) {
        QCOMPARE(w.findChild<QMenu*>(QString::fromLatin1(popup))->styleSheet(),
                 QString::fromStdString(StyleSheets::menuSheet(StylePalettes::forStyle(9))));
    }
}

void LookTest::storedLayout_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("layoutStyle");
    QTest::addColumn<int>("lookOf");
    QTest::addColumn<QStringList>("ticked");

    const QStringList whidbey{QStringLiteral("mnuWhidbey")};
    // With no configuration the default is 7, the Whidbey entry.
    QTest::newRow("no configuration: Whidbey") << QByteArray() << 7 << 7 << whidbey;
    // Style 8 is stored and kept, but the panel shows kDesignedStyle and no entry is ticked.
    QTest::newRow("custom keeps the designed look")
        << QByteArray("[MISC]\r\nLayout=8\r\n") << 8 << StylePalettes::kDesignedStyle << QStringList();
    // 263 is 256 + 7, so masking to eight bits gives 7.
    QTest::newRow("only the low 8 bits count") << QByteArray("[MISC]\r\nLayout=263\r\n") << 7 << 7 << whidbey;
    QTest::newRow("not a number gives the default")
        << QByteArray("[MISC]\r\nLayout=blue\r\n") << 7 << 7 << whidbey;
    // An out-of-range 12 is kept as LayoutStyle but draws the designed look, with nothing ticked.
    QTest::newRow("above the offered styles")
        << QByteArray("[MISC]\r\nLayout=12\r\n") << 12 << StylePalettes::kDesignedStyle << QStringList();
    QTest::newRow("Office2003Blue") << QByteArray("[MISC]\r\nLayout=0\r\n") << 0 << 0
                                    << QStringList{QStringLiteral("mnuOfficeBlue")};
}

void LookTest::storedLayout()
{
    QFETCH(QByteArray, config);
    QFETCH(int, layoutStyle);
    QFETCH(int, lookOf);
    QFETCH(QStringList, ticked);

    WindowFixture f;
    if (!config.isEmpty())
        f.writeConfig(config);
    TFOrdakSetup& w = f.open();
    QCOMPARE(int(w.LayoutStyle), layoutStyle);
    QCOMPARE(panelStyleOf(w), lookOf);
    QCOMPARE(w.findChild<QMenuBar*>(QStringLiteral("AdvMainMenu1"))->styleSheet(),
             QString::fromStdString(StyleSheets::menuBarSheet(StylePalettes::forStyle(lookOf))));
    QCOMPARE(tickedEntries(w), ticked);
    closeAndDestroy(f);
    // The value is written back as interpreted. For example, 263 and "blue" are both saved as
    // Layout=7.
    QVERIFY(sectionLines(f.readConfig(), QStringLiteral("MISC"))
                .contains(QStringLiteral("Layout=%1").arg(layoutStyle)));
}

void LookTest::everyEntryTicksItselfAlone()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    const QList<QAction*> entries = layoutMenu(w)->actions();
    // The menu offers nine entries, and each entry's data holds the layout number it sets.
    QCOMPARE(entries.size(), 9);
    for (QAction* entry : entries) {
        entry->trigger();
        QCOMPARE(int(w.LayoutStyle), entry->data().toInt());
        QCOMPARE(tickedEntries(w), QStringList{entry->objectName()});
    }
}

void LookTest::stylesKeepTheFontsOfTheControls()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    auto* styler = w.findChild<FormStyler*>();
    const QMap<QString, QString> designed = fontsOf(w);
    const struct {
        const char* control;
        const char* font;
    } expected[] = {{"rgSpeed/km/h, km", " 12pt bold"}, {"rgSpeed/m/h, miles", " 12pt bold"},
                    {"rgTime/24h", " 12pt bold"},       {"rgTime/12h", " 12pt bold"},
                    {"grpUnits", " 12pt bold"},         {"chkPCTime", " 8pt bold"}};
    QStringList wrong;
    for (const auto& [control, font] : expected) {
        const QString shown = designed.value(QLatin1String(control));
        // Only the suffix is compared, leaving the family free, so the check holds on any system's
        // default font.
        if (!shown.endsWith(QLatin1String(font)))
            wrong << QLatin1String(control) + QStringLiteral(": ") + shown;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    // Every style, including 8 last after 9, must leave each control's font exactly as designed.
    for (int style : {0, 1, 2, 3, 4, 5, 6, 7, 9, 8}) {
        styler->setFormStyle(style);
        // Lets the style and font change events be processed before the fonts are read again.
        QApplication::processEvents();
        QCOMPARE(fontsOf(w), designed);
    }
}

void LookTest::placementSurvivesRestart()
{
    WindowFixture f;
    QSize clientSize;
    {
        TFOrdakSetup& w = f.open();
        w.move(100, 50);
        QCOMPARE(w.pos(), QPoint(100, 50));
        clientSize = w.size();
        closeAndDestroy(f);
    }
    // Right and Bottom hold the client size, so the frame does not grow the window on every run.
    const QStringList placement = sectionLines(f.readConfig(), QStringLiteral("FOrdakSetup"));
    QCOMPARE(placement, (QStringList{QStringLiteral("Left=100"), QStringLiteral("Top=50"),
                                     QStringLiteral("Right=%1").arg(100 + clientSize.width()),
                                     QStringLiteral("Bottom=%1").arg(50 + clientSize.height()),
                                     QStringLiteral("Maximized=0")}));

    TFOrdakSetup& w = f.open();
    QCOMPARE(w.pos(), QPoint(100, 50));
    // The outer frame always has the fixed size, whatever the stored right and bottom edges.
    QCOMPARE(w.frameGeometry().size(), QSize(TFOrdakSetup::kOuterWidth, TFOrdakSetup::kOuterHeight));
}

void LookTest::storedLargerSizeKeepsFixedSizeAtStoredPosition()
{
    WindowFixture f;
    // The stored edges imply a 700x550 client area, larger than the fixed window.
    f.writeConfig("[FOrdakSetup]\r\nLeft=50\r\nTop=40\r\nRight=750\r\nBottom=590\r\nMaximized=0\r\n");
    TFOrdakSetup& w = f.open();
    QCOMPARE(w.pos(), QPoint(50, 40));
    QCOMPARE(w.frameGeometry().size(), QSize(TFOrdakSetup::kOuterWidth, TFOrdakSetup::kOuterHeight));
    // The saved Right comes from the actual width, so the larger stored value is replaced on
    // close.
    const int right = 50 + w.width();
    closeAndDestroy(f);
    QVERIFY(sectionLines(f.readConfig(), QStringLiteral("FOrdakSetup"))
                .contains(QStringLiteral("Right=%1").arg(right)));
}

void LookTest::freshFileKeepsToolSectionFirst()
{
    WindowFixture f;
    f.open();
    closeAndDestroy(f);
    const QString config = f.readConfig();
    // The first section of a newly written file must be MISC, and the placement keys must appear
    // in exactly this order.
    QCOMPARE(sectionNames(config).value(0), QStringLiteral("MISC"));
    QVERIFY(sectionNames(config).contains(QStringLiteral("DEVICE")));
    QVERIFY(sectionNames(config).contains(QStringLiteral("FOrdakSetup")));
    QStringList keys;
    for (const QString& line : sectionLines(config, QStringLiteral("FOrdakSetup")))
        keys << line.section(QLatin1Char('='), 0, 0);
    QCOMPARE(keys, (QStringList{QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Right"),
                                QStringLiteral("Bottom"), QStringLiteral("Maximized")}));
}

void LookTest::workingFolderPlacementAppliesWithoutStoredOne()
{
    QTemporaryDir work;
    // A FORM.INI in the current folder supplies the placement when the configuration holds none.
    QFile form(work.filePath(QStringLiteral("FORM.INI")));
    QVERIFY(form.open(QIODevice::WriteOnly));
    form.write("[FOrdakSetup]\r\nLeft=120\r\nTop=60\r\nRight=748\r\nBottom=563\r\nMaximized=0\r\n");
    form.close();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));

    WindowFixture f;
    TFOrdakSetup& w = f.open();
    // The previous folder is restored right after opening, so later tests do not run inside the
    // temporary folder.
    QDir::setCurrent(previous);
    QCOMPARE(w.pos(), QPoint(120, 60));
    // The window still saves to the fixture's configuration file, not to the FORM.INI it read.
    QCOMPARE(w.findChild<TFormSize*>()->SaveName(), QDir::toNativeSeparators(f.configFile()));
}

void LookTest::movedNearEdgeSnapsToIt()
{
    WindowFixture f;
    TFOrdakSetup& w = f.open();
    // With the magnet on and a 32-pixel distance, a move to (10, 20) lies within reach of both
    // edges and snaps to (0, 0).
    QVERIFY(w.findChild<TFormSize*>()->Magnet());
    QCOMPARE(w.findChild<TFormSize*>()->MagnetDistance(), 32);
    w.move(10, 20);
    QCOMPARE(w.pos(), QPoint(0, 0));
}

QTEST_MAIN(LookTest)
#include "LookTest.moc"
