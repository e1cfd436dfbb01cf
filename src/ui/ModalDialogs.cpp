/*
 * Routes every modal dialog through one static hook held in a function-local static. With no hook,
 * `exec()` runs the dialog's own event loop. With a hook, the dialog is shown, handed to the hook
 * and rejected if still open. The message boxes and file dialogs below all end in `exec()`, so a
 * test that sets the hook answers each of them in turn.
 */
#include "ui/ModalDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

void ModalDialogs::setHook(Hook newHook)
{
    hook() = std::move(newHook);
}

bool ModalDialogs::hasHook()
{
    return static_cast<bool>(hook());
}

ModalDialogs::Hook& ModalDialogs::hook()
{
    static Hook instance;
    return instance;
}

int ModalDialogs::exec(QDialog& dialog)
{
    if (!hook())
        return dialog.exec();
    // Rejected is preset so that a hook that does nothing leaves the dialog rejected.
    dialog.setResult(QDialog::Rejected);
    // Shown before the hook runs, so the hook meets a visible dialog whose buttons and fields it
    // can use.
    dialog.show();
    hook()(dialog);
    // A dialog the hook left open is closed here, so no test leaves a window behind.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void ModalDialogs::open(QDialog* dialog)
{
    // Connected first: with a hook, the `exec()` below already finishes the dialog, and
    // deleteLater must catch that.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    if (hook()) {
        exec(*dialog);
        return;
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void ModalDialogs::showError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorReport"));
    // Messages carry file names, which may hold '<'.
    box.setTextFormat(Qt::PlainText);
    exec(box);
}

bool ModalDialogs::askYesNo(QWidget* parent, const QString& title, const QString& question)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("Question"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    exec(box);
    // True only for Yes; a hook that clicks nothing leaves no clicked button, which gives false.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

// "Text|*.txt;*.log" gives "Text (*.txt *.log)". A text that already holds its patterns is kept as
// it is. An odd last part is dropped, and a filter without '|' becomes the one filter as given.
QStringList ModalDialogs::qtFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).join(u' ');
        const QString& text = parts.at(i);
        filters << (text.contains(patterns) ? text : QStringLiteral("%1 (%2)").arg(text, patterns));
    }
    if (filters.isEmpty() && !filter.isEmpty())
        filters << filter;
    return filters;
}

namespace
{

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& folder,
                      const QString& filter, const QString& defaultSuffix)
{
    QFileDialog dialog(parent, QString(), folder);
    dialog.setObjectName(mode == QFileDialog::AcceptOpen ? QStringLiteral("dlgOpen")
                                                         : QStringLiteral("dlgSave"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Saving into an existing file only replaces the one key, so there is nothing to confirm.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(ModalDialogs::qtFilters(filter));
    dialog.setDefaultSuffix(defaultSuffix);
    // Cancelling, or accepting with no file selected, both give an empty name.
    if (ModalDialogs::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString ModalDialogs::openFileName(QWidget* parent, const QString& folder, const QString& filter,
                                   const QString& defaultSuffix)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen, folder, filter, defaultSuffix);
}

QString ModalDialogs::saveFileName(QWidget* parent, const QString& folder, const QString& filter,
                                   const QString& defaultSuffix)
{
    return runFileDialog(parent, QFileDialog::AcceptSave, folder, filter, defaultSuffix);
}
