/*
 * Adds a Help menu to the window's menu bar with a User guide entry on F1 and an About entry. Both
 * actions run through ErrorReport::guard, so a failure shows an error dialog. retranslate sets
 * every text and also retitles an open guide window. The guide is an HTML file in the Guide folder
 * under the program folder, picked by language with English as fallback. It is shown in one
 * non-modal dialog that is reused while it exists.
 */
#include "ui/HelpMenu.h"

#include "base/MessageFormat.h"
#include "i18n/MessageTexts.h"
#include "platform/SpecialFolders.h"
#include "ui/ErrorReport.h"
#include "ui/ModalDialogs.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace
{

QString translated(std::string_view id, std::string_view english)
{
    return QString::fromStdString(MessageTexts::textOr(id, english));
}

QString withArgument(std::string_view id, std::string_view english, const QString& argument)
{
    // The argument is passed as the message's single format argument.
    return QString::fromStdString(FormatMessage(MessageTexts::textOr(id, english), {argument.toStdString()}));
}

QString guideFolder()
{
    return QDir(QString::fromStdString(platform::ProgramFolder())).filePath(QStringLiteral("Guide"));
}

} // namespace

HelpMenu::HelpMenu(QWidget* window, QMenuBar* menuBar, Facts facts)
    : QObject(window), m_window(window), m_facts(std::move(facts)), m_menu(menuBar->addMenu(QString()))
{
    m_menu->setObjectName(QStringLiteral("mnuHelp"));
    m_guide = m_menu->addAction(QString());
    m_guide->setObjectName(QStringLiteral("mnuGuide"));
    m_guide->setShortcut(QKeySequence(Qt::Key_F1));
    // With the window shortcut context, F1 works wherever the focus is in the window.
    m_guide->setShortcutContext(Qt::WindowShortcut);
    m_about = m_menu->addAction(QString());
    m_about->setObjectName(QStringLiteral("mnuAbout"));
    connect(m_guide, &QAction::triggered, this,
            [this] { ErrorReport::guard(m_window, [this] { showGuide(); }); });
    connect(m_about, &QAction::triggered, this,
            [this] { ErrorReport::guard(m_window, [this] { showAbout(); }); });
    retranslate();
}

void HelpMenu::retranslate()
{
    m_menu->setTitle(translated(MessageTexts::strStrHelpMenu, "&Help"));
    m_guide->setText(translated(MessageTexts::strStrUserGuide, "User guide"));
    m_about->setText(translated(MessageTexts::strStrAbout, "About"));
    // An open guide window takes the guide action's new text as its title.
    if (m_guideDialog)
        m_guideDialog->setWindowTitle(m_guide->text());
}

QString HelpMenu::guideFile() const
{
    const QDir folder(guideFolder());
    // With language "German", Guide/German.html is tried before Guide/English.html. An empty
    // language is skipped, and when neither file exists the result is an empty string.
    for (const QString& language : {m_facts.language(), QStringLiteral("English")}) {
        const QString file = folder.filePath(language + QStringLiteral(".html"));
        if (!language.isEmpty() && QFileInfo(file).isFile())
            return file;
    }
    return {};
}

void HelpMenu::showGuide()
{
    const QString file = guideFile();
    if (file.isEmpty()) {
        ErrorReport::show(m_window, withArgument(MessageTexts::strStrGuideMissing,
                                                 "The user guide is not installed: %s",
                                                 QDir::toNativeSeparators(guideFolder())));
        return;
    }
    // One guide window beside the main window, not modal: the user reads it while setting the values.
    if (!m_guideDialog) {
        m_guideDialog = new QDialog(m_window);
        m_guideDialog->setObjectName(QStringLiteral("dlgGuide"));
        // The dialog is deleted when it is closed.
        m_guideDialog->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(m_guideDialog);
        auto* browser = new QTextBrowser(m_guideDialog);
        browser->setObjectName(QStringLiteral("guideText"));
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
        m_guideDialog->resize(560, 480);
    }
    m_guideDialog->setWindowTitle(m_guide->text());
    // findChild finds the browser built above. The source is set on each call, so the file chosen
    // for the current language is loaded.
    m_guideDialog->findChild<QTextBrowser*>()->setSource(QUrl::fromLocalFile(file));
    m_guideDialog->show();
    // raise and activateWindow bring a guide window that is already open to the front.
    m_guideDialog->raise();
    m_guideDialog->activateWindow();
}

void HelpMenu::showAbout()
{
    // The text holds the caption, the licence line, the configuration file path and the Qt version
    // found at run time.
    const QString text =
        m_facts.caption() + QStringLiteral("\n\n") +
        translated(
            MessageTexts::strStrAboutLicence,
            "Licence: all rights reserved by Nelvo; may be installed and used to set up Tavimoro sports "
            "computers.") +
        QStringLiteral("\n") +
        withArgument(MessageTexts::strStrAboutConfigFile, "Configuration file: %s",
                     QDir::toNativeSeparators(m_facts.configFile())) +
        QStringLiteral("\nQt ") + QString::fromLatin1(qVersion());
    // The title is the About action's text without its '&' mnemonic marker.
    auto* box = new QMessageBox(QMessageBox::Information, m_about->text().remove(QLatin1Char('&')), text,
                                QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("dlgAbout"));
    ModalDialogs::open(box);
}
