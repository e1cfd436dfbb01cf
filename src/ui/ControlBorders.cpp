/*
 * Gives the monitor text box and the progress bar a one-pixel solid border through style sheets,
 * with every colour taken from the application palette. The object becomes a child of the window,
 * watches it through an event filter and applies the sheets once in its constructor. Each later
 * application palette change on the window applies them again. The border colour comes from
 * borderOn, which mixes the palette's base colour toward its text colour until the mix reaches the
 * contrast set by kBorderContrast.
 */
#include "ui/ControlBorders.h"

#include "ui/StyleColor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace
{

// Borders need 3:1; a scaled screen blends a line of fractional width into its neighbours, so aim higher.
constexpr double kBorderContrast = 7.0;

StyleColor styleColorOf(const QColor& color)
{
    // Only the 24 colour bits are passed on; the alpha byte is masked off.
    return StyleColor::fromRgb(color.rgb() & 0xffffff);
}

// The colour between the background and the text nearest to the background that stands out enough.
QColor borderOn(const QColor& background, const QColor& text)
{
    // Tries mixes from 30% to 95% of the way toward the text colour in steps of 5%. At 30% (t =
    // 0.3), a base channel of 1.0 and a text channel of 0.0 give 0.7.
    for (int percent = 30; percent < 100; percent += 5) {
        const double t = percent / 100.0;
        const QColor mixed = QColor::fromRgbF(background.redF() + (text.redF() - background.redF()) * t,
                                              background.greenF() + (text.greenF() - background.greenF()) * t,
                                              background.blueF() + (text.blueF() - background.blueF()) * t);
        if (ContrastRatio(styleColorOf(mixed), styleColorOf(background)) >= kBorderContrast)
            return mixed;
    }
    // When no mix up to 95% reaches the target contrast, the text colour itself is the border.
    return text;
}

} // namespace

ControlBorders::ControlBorders(QWidget* window, QWidget* monitor, QWidget* progressBar)
    : QObject(window), m_window(window), m_monitor(monitor), m_progressBar(progressBar)
{
    // Being a child of the window, the filter is deleted together with the widget it watches.
    window->installEventFilter(this);
    apply();
}

bool ControlBorders::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::ApplicationPaletteChange)
        apply();
    // Returning false lets the window handle every event as usual.
    return false;
}

void ControlBorders::apply()
{
    const QPalette desktop = QGuiApplication::palette();
    const QString base = desktop.color(QPalette::Base).name();
    const QString text = desktop.color(QPalette::Text).name();
    // name() gives the colour as "#rrggbb", the form the style sheets below take.
    const QString border = borderOn(desktop.color(QPalette::Base), desktop.color(QPalette::Text)).name();
    const QString highlight = desktop.color(QPalette::Highlight).name();
    // Replaces any style sheet set on the monitor before.
    m_monitor->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; background: %2; color: %3; }")
            .arg(border, base, text));
    m_progressBar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid %1; background: %2; }"
                                                "QProgressBar::chunk { background: %3; }")
                                     .arg(border, base, highlight));
}
