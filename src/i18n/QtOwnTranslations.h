#pragma once

#include <QString>

#include <memory>

class QTranslator;

// Qt's own texts (file dialogs, context menus of fields, message-box buttons) in the window's language:
// the translation of the active language only, installed in the application and swapped on every change.
class QtOwnTranslations
{
public:
    QtOwnTranslations();
    ~QtOwnTranslations();
    QtOwnTranslations(const QtOwnTranslations&) = delete;
    QtOwnTranslations& operator=(const QtOwnTranslations&) = delete;

    // The code of Qt's translation for a language name of the language files ("German" -> "de"); empty for
    // English, which needs none, and for a language Qt's translations are not looked up for.
    static QString codeFor(const QString& languageName);
    // Where Qt's translation files are installed.
    static QString folder();

    // Installs Qt's translation of the language, or none; does nothing when the language's code is the
    // current one. A missing translation file leaves Qt's English texts.
    void follow(const QString& languageName);
    QString installedCode() const;

private:
    QString m_code;
    std::unique_ptr<QTranslator> m_translator;
};
