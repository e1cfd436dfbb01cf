#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QWidget;

// The Help menu after the window's own menus: the user guide shipped with the program (also on F1), in the
// window's language where there is one, and the About box.
class HelpMenu : public QObject
{
    Q_OBJECT
public:
    struct Facts {
        // The active language's name ("German"), the window's caption and its configuration file.
        std::function<QString()> language;
        std::function<QString()> caption;
        std::function<QString()> configFile;
    };

    HelpMenu(QWidget* window, QMenuBar* menuBar, Facts facts);

    // Titles in the active language; again after every change of language.
    void retranslate();
    // The guide's file for the active language, English where that language has none; empty when missing.
    QString guideFile() const;

    void showGuide();
    void showAbout();

private:
    QWidget* m_window;
    Facts m_facts;
    QMenu* m_menu;
    QAction* m_guide;
    QAction* m_about;
    QPointer<QDialog> m_guideDialog;
};
