#include "ui/FormStyler.h"

#include "device/LoggingCategories.h"
#include "ui/PanelLook.h"
#include "ui/StylePalettes.h"
#include "ui/StyleSheets.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <utility>

namespace
{

// Below a style sheet that is set again, every font attribute that a widget inherits falls back to the
// application's font (the radio items of a bold group turn 9 pt regular). Attributes set on the widget
// itself are kept, so each widget's whole font is set on it as it shows before the sheet is set.
void setStyleSheetKeepingFonts(QWidget* widget, const QString& sheet)
{
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* shown : std::as_const(widgets)) {
        QFont font = shown->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        shown->setFont(font);
    }
    widget->setStyleSheet(sheet);
}

} // namespace

FormStyler::FormStyler(QObject* parent, PaletteLookup lookup)
    : QObject(parent), m_lookup(lookup ? std::move(lookup) : PaletteLookup(&StylePalettes::forStyle)),
      m_style(StylePalettes::kDesignedStyle)
{
}

void FormStyler::setFormStyle(int style)
{
    if (style == m_style)
        return;
    m_style = style;
    if (style == StylePalettes::kCustomStyle)
        return;
    applyToAll(m_lookup(style));
}

void FormStyler::applyToAll(const StylePalette& palette) const
{
    for (const Component& component : std::as_const(m_components)) {
        try {
            applyTo(component, palette);
        } catch (const std::exception& error) {
            qCWarning(lcStyles) << "style" << m_style << "not applied:" << error.what();
        }
    }
}

void FormStyler::setFormStyleAtStartup(int style)
{
    // Held components have no look yet: the current style and Custom leave them the designed one.
    const bool firstLook = std::exchange(m_holdingFirstLook, false);
    if (firstLook && (style == m_style || style == StylePalettes::kCustomStyle))
        applyToAll(StylePalettes::forStyle(StylePalettes::kDesignedStyle));
    try {
        setFormStyle(style);
    } catch (const std::exception& error) {
        qCWarning(lcStyles) << "style" << style << "failed, falling back to 0:" << error.what();
        // Should style 0 fail as well, held components still have the designed look.
        if (firstLook)
            applyToAll(StylePalettes::forStyle(StylePalettes::kDesignedStyle));
        setFormStyle(0);
    }
}

void FormStyler::releaseFirstLook()
{
    if (std::exchange(m_holdingFirstLook, false))
        applyToAll(StylePalettes::forStyle(StylePalettes::kDesignedStyle));
}

void FormStyler::setPanel(QWidget* panel)
{
    addComponent(Kind::Panel, panel);
}

void FormStyler::setMenuBar(QMenuBar* menuBar)
{
    addComponent(Kind::MenuBar, menuBar);
}

void FormStyler::addPopupMenu(QMenu* menu)
{
    addComponent(Kind::PopupMenu, menu);
}

void FormStyler::setStatusBar(QStatusBar* statusBar)
{
    addComponent(Kind::StatusBar, statusBar);
}

void FormStyler::addComponent(Kind kind, QWidget* widget)
{
    if (!widget)
        return;
    const Component component{kind, widget};
    m_components.append(component);
    if (!m_holdingFirstLook)
        applyTo(component, StylePalettes::forStyle(StylePalettes::kDesignedStyle));
}

void FormStyler::applyTo(const Component& component, const StylePalette& palette)
{
    QWidget* widget = component.widget;
    if (!widget)
        return;
    std::string sheet;
    switch (component.kind) {
    case Kind::Panel:
        PanelLook::apply(widget, palette);
        return;
    case Kind::MenuBar:
        sheet = StyleSheets::menuBarSheet(palette);
        break;
    case Kind::PopupMenu:
        sheet = StyleSheets::menuSheet(palette);
        break;
    case Kind::StatusBar:
        sheet = StyleSheets::statusBarSheet(palette);
        break;
    }
    setStyleSheetKeepingFonts(widget, QString::fromStdString(sheet));
}
