#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/FieldValues.h"
#include "cli/SendPlan.h"
#include "cli/SettingsSource.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iostream>

using CliTexts::tr;

namespace
{

// The length of a complete settings text.
constexpr std::size_t kSettingsTextLength = 46;

QJsonValue jsonValue(const DeviceSettings& settings, SettingsField field)
{
    if (field == SettingsField::LapTime)
        return FieldValues::text(settings, field);
    return FieldValues::number(settings, field);
}

} // namespace

int RunShow(const CliArguments& arguments)
{
    const SettingsSource source = arguments.config
                                      ? SettingsSource::fromConfig()
                                      : SettingsSource::fromFile(arguments.file, arguments.fileName);
    const QString path = source.label;
    if (source.text.empty())
        std::cerr << tr("strCliShowDefaults").arg(path) << "\n";
    else if (source.text.size() < kSettingsTextLength)
        std::cerr << tr("strCliShowShortText").arg(source.text.size()).arg(kSettingsTextLength) << "\n";
    const DeviceSettings settings = source.storedSettings();

    if (arguments.json) {
        QJsonObject object;
        for (const SettingsField field : FieldValues::storedFields())
            object.insert(FieldValues::name(field), jsonValue(settings, field));
        std::cout << QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
        return kAcknowledged;
    }
    // The marks say what send would change; with no text at all send refuses instead.
    const SendPlan plan = source.text.empty() ? SendPlan{} : SendPlan::make(source, {});
    for (const SettingsField field : FieldValues::storedFields()) {
        QString line = QStringLiteral("%1 %2")
                           .arg(FieldValues::name(field), -11)
                           .arg(FieldValues::text(settings, field));
        const QString unit = FieldValues::unit(field);
        const QString meaning = FieldValues::meaning(settings, field);
        if (!unit.isEmpty())
            line += QLatin1Char(' ') + unit;
        if (!meaning.isEmpty())
            line += QStringLiteral(" (%1)").arg(meaning);
        const auto change = std::find_if(plan.changes.begin(), plan.changes.end(),
                                         [field](const FieldChange& c) { return c.field == field; });
        if (change != plan.changes.end())
            line += QStringLiteral("  <- ") + change->note();
        std::cout << line << "\n";
    }
    return kAcknowledged;
}
