/*
 * Installs Qt's own qtbase translation for the window's language into the application, with at
 * most one installed at a time. follow maps the language name to a code, removes and frees any
 * translator it installed before, then loads qtbase_<code> from Qt's translations folder and
 * installs it. The destructor removes whatever is still installed, and installedCode reports a
 * code only while a translator is actually installed.
 */
#include "i18n/QtOwnTranslations.h"

#include "device/LoggingCategories.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>
#include <utility>

namespace
{

// The shipped languages besides English, by the names their language files give them.
constexpr std::array<std::pair<const char*, const char*>, 5> kCodes{{
    {"German", "de"},
    {"French", "fr"},
    {"Italian", "it"},
    {"Dutch", "nl"},
    {"Spanish", "es"},
}};

} // namespace

QtOwnTranslations::QtOwnTranslations() = default;

QtOwnTranslations::~QtOwnTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtOwnTranslations::codeFor(const QString& languageName)
{
    // The match ignores case, so "german" and "GERMAN" both give "de"; English and any name not
    // listed give an empty code.
    for (const auto& [name, code] : kCodes)
        if (languageName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(code);
    return {};
}

QString QtOwnTranslations::folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void QtOwnTranslations::follow(const QString& languageName)
{
    const QString code = codeFor(languageName);
    // Codes are compared, not names, so any two unlisted names (both empty) cause no reload, and a
    // language whose file failed to load is not tried again.
    if (code == m_code)
        return;
    m_code = code;
    if (m_translator) {
        // The application holds a raw pointer, so the translator is removed there before the
        // unique_ptr frees it.
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (code.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + code, folder())) {
        qCWarning(lcI18n).noquote() << "Qt's own texts stay English: no qtbase_" + code + ".qm in"
                                    << folder();
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
}

QString QtOwnTranslations::installedCode() const
{
    // Once a load has failed, m_code still holds the code but no translator exists, so the result
    // is empty.
    return m_translator ? m_code : QString();
}
