/*
 * Keeps each test window apart from the real system. The constructor points the program's config,
 * sysfs, device and program folders at the fixture's temporary folders through environment
 * variables. It also installs a modal-dialog hook that records each message box's text and answers
 * it. open builds, shows and activates the window, and destroyWindow deletes it. The destructor
 * deletes the window and then removes the hook.
 */
#include "WindowFixture.h"

#include "i18n/MessageTexts.h"
#include "ui/ModalDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

WindowFixture::WindowFixture()
{
    qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    qputenv("TAVIMORO_APPDATA", QDir::toNativeSeparators(m_home.path()).toUtf8());
    qputenv("TAVIMORO_SYSFS_ROOT", m_sys.path().toLocal8Bit());
    // Device nodes are looked for under the sysfs folder's dev subfolder unless a test sets
    // TAVIMORO_DEV_ROOT again.
    qputenv("TAVIMORO_DEV_ROOT", (m_sys.path() + QStringLiteral("/dev")).toLocal8Bit());
    qputenv("TAVIMORO_PROGRAM_FOLDER", m_program.path().toLocal8Bit());
    MessageTexts::clear();
    ModalDialogs::setHook([this](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            messages << box->text();
        // Queued answers are used first in, first out, one for each dialog of any type; with the
        // queue empty, only message boxes get answered.
        if (!answers.empty()) {
            auto answer = std::move(answers.front());
            answers.pop_front();
            answer(dialog);
        } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            // A box with no default button gets its first button clicked, and a box with no
            // buttons is left as it is.
            QAbstractButton* button = box->defaultButton();
            if (!button)
                button = box->buttons().value(0);
            if (button)
                button->click();
        }
    });
}

WindowFixture::~WindowFixture()
{
    // The window goes before the hook is cleared, so any dialog shown while the window is deleted
    // still reaches the hook.
    destroyWindow();
    ModalDialogs::setHook({});
}

void WindowFixture::writeConfig(const QByteArray& content) const
{
    QDir().mkpath(configFolder());
    QFile file(configFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test configuration");
}

void WindowFixture::writeLanguageFile(const QString& fileName, const QByteArray& content) const
{
    const QString folder = programFolder() + QStringLiteral("/Lang");
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test language file");
}

QString WindowFixture::readConfig() const
{
    QFile file(configFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing file gives an empty string; Latin-1 maps every byte to one character, so reading
    // never fails on encoding.
    return QString::fromLatin1(file.readAll());
}

TFOrdakSetup& WindowFixture::open()
{
    m_window = std::make_unique<TFOrdakSetup>();
    m_window->show();
    // Without a window manager (a bare X server) nobody else activates it.
    m_window->activateWindow();
    // Only a warning: a test that needs activation checks it itself.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("window did not become active");
    return *m_window;
}

void WindowFixture::destroyWindow()
{
    m_window.reset();
}

void WindowFixture::reveal(QWidget* widget) const
{
    // Walks from the widget up to the window, which is left out, enabling and showing each
    // ancestor; a widget outside the window is walked up to the top.
    for (QWidget* w = widget; w && w != m_window.get(); w = w->parentWidget()) {
        w->setEnabled(true);
        w->setVisible(true);
    }
}

std::function<void(QDialog&)> WindowFixture::clickButton(int standardButton)
{
    return [standardButton](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        // A box without that button, or any other dialog, is left untouched.
        if (box && box->button(static_cast<QMessageBox::StandardButton>(standardButton)))
            box->button(static_cast<QMessageBox::StandardButton>(standardButton))->click();
    };
}

std::function<void(QDialog&)> WindowFixture::chooseFile(const QString& path)
{
    return [path](QDialog& dialog) {
        // Dialogs other than file dialogs are left untouched.
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
        }
    };
}
