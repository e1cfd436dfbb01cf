/*
 * Reports errors: logs the message under the UI category, then shows an error dialog. guard runs a
 * step, and any exception it throws is turned into text and reported.
 */
#include "ui/ErrorReport.h"

#include "device/LoggingCategories.h"
#include "i18n/MessageTexts.h"
#include "ui/ModalDialogs.h"

void ErrorReport::show(QWidget* parent, const QString& message)
{
    qCWarning(lcUi).noquote() << "error reported:" << message;
    ModalDialogs::showError(parent, message);
}

QString ErrorReport::messageOf(const std::exception_ptr& error)
{
    try {
        // Rethrowing lets the catch clauses pick the exception's type. Standard exceptions give
        // their what() text read as UTF-8; anything else gives the translated unknown-error text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString::fromStdString(
            MessageTexts::textOr(MessageTexts::strStrUnknownError, "Unknown error"));
    }
}

bool ErrorReport::guard(QWidget* parent, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (...) {
        show(parent, messageOf(std::current_exception()));
        // The caller learns from false that the step failed and has already been reported.
        return false;
    }
}
