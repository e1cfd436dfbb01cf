/*
 * Builds Qt style sheet text from a StylePalette for the menu bar, pop-up menus and the status
 * bar. Each rule is scoped by a type selector, so only that kind of widget takes the colours. Both
 * bar sheets paint their background as a vertical two-colour gradient. menuBarSheet appends the
 * whole menu sheet, so the menus that drop from the bar share its look.
 */
#include "ui/StyleSheets.h"

namespace
{

std::string gradient(StyleColor top, StyleColor bottom)
{
    // The gradient runs from 0,0 to 0,1, which is top to bottom within the widget's box, with top
    // at stop 0 and bottom at stop 1.
    return "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 " + top.hex() + ", stop:1 " + bottom.hex() + ")";
}

} // namespace

namespace StyleSheets
{

std::string menuSheet(const StylePalette& p)
{
    return "QMenu { background: " + p.menuBackground.hex() + "; color: " + p.menuText.hex() +
           "; border: 1px solid " + p.menuBorder.hex() +
           "; }\n"
           "QMenu::item:selected { background: " +
           p.menuHighlight.hex() + "; color: " + p.menuHighlightText.hex() +
           "; }\n"
           "QMenu::item:disabled { color: " +
           p.menuDisabledText.hex() +
           "; }\n"
           "QMenu::separator { height: 1px; background: " +
           p.menuBorder.hex() +
           "; margin: 3px 4px; }\n"
           // The entries of the wheel-size menu are buttons in a grid: they look like the menu's own entries.
           "QMenu QPushButton { text-align: left; padding: 3px 12px 3px 4px; border: none; background: "
           "transparent; color: " +
           p.menuText.hex() +
           "; }\n"
           "QMenu QPushButton:hover, QMenu QPushButton:focus { background: " +
           p.menuHighlight.hex() + "; color: " + p.menuHighlightText.hex() + "; }\n";
}

std::string menuBarSheet(const StylePalette& p)
{
    // The menu rules are appended after the bar's rules, so the menus under the bar are styled
    // from this single sheet.
    return "QMenuBar { background: " + gradient(p.menuBarTop, p.menuBarBottom) +
           "; color: " + p.menuBarText.hex() +
           "; }\n"
           "QMenuBar::item { background: transparent; color: " +
           p.menuBarText.hex() +
           "; }\n"
           "QMenuBar::item:selected, QMenuBar::item:pressed { background: " +
           p.menuHighlight.hex() + "; color: " + p.menuHighlightText.hex() + "; }\n" + menuSheet(p);
}

std::string statusBarSheet(const StylePalette& p)
{
    return "QStatusBar { background: " + gradient(p.statusTop, p.statusBottom) +
           "; color: " + p.statusText.hex() +
           "; }\n"
           "QStatusBar::item { border: none; }\n"
           "QStatusBar QLabel { background: transparent; color: " +
           p.statusText.hex() + "; }\n";
}

} // namespace StyleSheets
