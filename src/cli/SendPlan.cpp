/*
 * Works out what a send will transmit before anything is sent. It loads the record and applies the
 * overrides while noting the values as the user gave them. It then runs the normaliser on a copy
 * and compares each sent field's frame text with the given text. Each difference becomes a
 * FieldChange whose note says whether the value was rounded, raised, cut back, replaced or
 * missing.
 */
#include "cli/SendPlan.h"

#include "cli/CliTexts.h"
#include "cli/FieldValues.h"
#include "cli/SettingOverrides.h"
#include "device/EditorRanges.h"

#include <cmath>

using CliTexts::tr;

namespace
{

// Needs exactly two colon-separated integers within a day: "1:30" gives 90, while "24:00" and
// "1:30:00" give nothing.
std::optional<int> minutesOf(const QString& time)
{
    const QStringList parts = time.split(QLatin1Char(':'));
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts.value(0).toInt(&hoursOk);
    const int minutes = parts.value(1).toInt(&minutesOk);
    if (parts.size() != 2 || !hoursOk || !minutesOk || hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

// How the sent value relates to the given one; empty when neither is a number of a ranged field.
QString direction(SettingsField field, const QString& given, const QString& sent)
{
    double from = 0;
    double to = 0;
    if (field == SettingsField::LapTime) {
        const auto givenMinutes = minutesOf(given);
        const auto sentMinutes = minutesOf(sent);
        if (!givenMinutes || !sentMinutes)
            return {};
        from = *givenMinutes;
        to = *sentMinutes;
    } else if (const EditorRange* range = EditorRanges::find(field)) {
        bool givenOk = false;
        bool sentOk = false;
        from = given.toDouble(&givenOk);
        to = sent.toDouble(&sentOk);
        if (!givenOk || !sentOk)
            return {};
        // Within one step of the last decimal the frame carries: only rounding moved it.
        const double unit = range->decimals > 0 ? 0.1 : 1.0;
        if (std::abs(to - from) < unit - 1e-9)
            return tr("strCliRoundedTo");
    } else {
        return {};
    }
    return to > from ? tr("strCliRaisedTo") : tr("strCliCutBackTo");
}

} // namespace

QString FieldChange::note() const
{
    const QString name = FieldValues::name(field);
    // An empty given means the source lacked the field, so the note reports the sent value as
    // filled in.
    if (given.isEmpty())
        return tr("strCliMissingField").arg(name, sent);
    const QString how = direction(field, given, sent);
    // Modes, switches and values that do not parse get the plain replaced note.
    if (how.isEmpty())
        return tr("strCliReplacedBy").arg(name, given, sent);
    return QStringLiteral("%1: %2 %3 %4").arg(name, given, how, sent);
}

SendPlan SendPlan::make(const SettingsSource& source, const QStringList& sets, bool allGiven)
{
    SendPlan plan;
    GivenValues given;
    plan.settings = source.editorSettings(given);
    // With allGiven, every sent field counts as given with its loaded text; try_emplace leaves
    // untouched any entries the source already supplied.
    if (allGiven) {
        for (const SettingsField field : FieldValues::sentFields())
            given.try_emplace(field, FieldValues::text(plan.settings, field));
    }
    // Overrides run afterwards, so a --set value overwrites the given entry with the value as
    // typed.
    ApplySettingOverrides(plan.settings, sets, given);
    // The normaliser works on a copy, so plan.settings keeps the loaded and overridden record.
    DeviceSettings normalised = plan.settings;
    plan.sent = NormaliseSettings(normalised).values;
    for (const SettingsField field : FieldValues::sentFields()) {
        const QString sent = FieldValues::sentText(plan.sent, field);
        const auto it = given.find(field);
        const QString from = it == given.end() ? QString() : it->second;
        // The comparison is on text, so a field is listed whenever its frame text differs from the
        // given text, including when given is empty.
        if (from != sent)
            plan.changes.push_back({field, from, sent});
    }
    return plan;
}
