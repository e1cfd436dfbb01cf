/*
 * Prints the stored settings of a file or of the configuration: one line per field with its unit
 * and meaning, or one JSON object with --json. Before that, it notes on standard error when the
 * text is empty or shorter than a complete settings text, because the fields it lacks show their
 * defaults.
 */
#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/FieldValues.h"
#include "cli/JsonText.h"
#include "cli/SettingsSource.h"

#include <iostream>

using CliTexts::tr;

namespace
{

// The length of a complete settings text.
constexpr std::size_t kSettingsTextLength = 46;

// Only LapTime is quoted as a JSON string; every other field's text is written as it stands.
QString jsonValue(const DeviceSettings& settings, SettingsField field)
{
    if (field == SettingsField::LapTime)
        return JsonString(FieldValues::text(settings, field));
    return FieldValues::text(settings, field);
}

} // namespace

int RunShow(const CliArguments& arguments)
{
    const SettingsSource source =
        arguments.config ? SettingsSource::fromConfig() : SettingsSource::fromFile(arguments.filePath);
    const QString path = QString::fromStdString(source.path);
    // Example: a 40-character text gives "40 of 46 characters"; an empty text gives the note about
    // defaults instead.
    if (source.text.empty())
        std::cerr << tr("Note: %1 holds no settings; these are the defaults.",
                        "Hinweis: %1 enthält keine Einstellungen; dies sind die Vorgaben.")
                         .arg(path)
                         .toStdString()
                  << "\n";
    else if (source.text.size() < kSettingsTextLength)
        std::cerr << tr("Note: the settings text holds %1 of %2 characters; the fields it lacks show their "
                        "defaults.",
                        "Hinweis: der Einstellungstext hat %1 von %2 Zeichen; fehlende Felder zeigen ihre "
                        "Vorgaben.")
                         .arg(source.text.size())
                         .arg(kSettingsTextLength)
                         .toStdString()
                  << "\n";
    // storedSettings, so the values appear as the text holds them, without the editor's limits.
    const DeviceSettings settings = source.storedSettings();

    if (arguments.json) {
        QStringList members;
        for (const SettingsField field : FieldValues::storedFields())
            members.append(
                QStringLiteral("\"%1\": %2").arg(FieldValues::name(field), jsonValue(settings, field)));
        // The separator puts each member after the first on its own line, indented by one space.
        std::cout << "{" << members.join(QStringLiteral(",\n ")).toStdString() << "}\n";
        return kAcknowledged;
    }
    for (const SettingsField field : FieldValues::storedFields()) {
        // A field width of -11 pads the name on the right to 11 characters, so the values line up
        // in a column.
        QString line = QStringLiteral("%1 %2")
                           .arg(FieldValues::name(field), -11)
                           .arg(FieldValues::text(settings, field));
        const QString unit = FieldValues::unit(field);
        const QString meaning = FieldValues::meaning(settings, field);
        if (!unit.isEmpty())
            line += QLatin1Char(' ') + unit;
        if (!meaning.isEmpty())
            line += QStringLiteral(" (%1)").arg(meaning);
        std::cout << line.toStdString() << "\n";
    }
    // Failures to read the source never get here: they leave fromFile as a CliError.
    return kAcknowledged;
}
