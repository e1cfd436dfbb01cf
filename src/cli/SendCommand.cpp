#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/FieldValues.h"
#include "cli/Interrupt.h"
#include "cli/PortChoice.h"
#include "cli/SendPlan.h"
#include "cli/SendSession.h"
#include "cli/SettingsSource.h"
#include "cli/Workbench.h"
#include "device/SettingsEncoder.h"

#include <iostream>

using CliTexts::tr;

namespace
{

SettingsSource sourceOf(const CliArguments& arguments)
{
    if (arguments.defaults) {
        const QString defaults = tr("strCliFactoryDefaults");
        return {defaults, defaults, {}};
    }
    if (!arguments.file.isEmpty())
        return SettingsSource::fromFile(arguments.file, arguments.fileName);
    SettingsSource source = SettingsSource::fromConfig();
    if (source.text.empty())
        throw CliError(kBadInput, tr("strCliNoSettingsToSend").arg(source.label).toStdString());
    return source;
}

void dryRun(const CliArguments& arguments, const SendPlan& plan)
{
    QString port;
    try {
        port = PortToUse(arguments.port);
    } catch (const CliError& error) {
        if (error.code() != kPortProblem)
            throw;
        port = tr("strCliNoPort").arg(QString::fromStdString(error.what()));
    }
    std::cout << tr("strCliPort").arg(port) << "\n";
    DeviceSettings settings = plan.settings;
    SendSession::setClockFromPc(settings);
    SettingsEncoder encoder;
    const EncodedSettings sent = encoder.BuildSettingsData(settings).values;
    for (const SettingsField field : FieldValues::sentFields()) {
        QString line = QStringLiteral("%1 %2")
                           .arg(FieldValues::name(field), -11)
                           .arg(FieldValues::sentText(sent, field));
        if (const QString unit = FieldValues::unit(field); !unit.isEmpty())
            line += QLatin1Char(' ') + unit;
        std::cout << line << "\n";
    }
    for (const SettingsField field : {SettingsField::ClockTime, SettingsField::ClockDate})
        std::cout << QStringLiteral("%1 %2")
                         .arg(FieldValues::name(field), -11)
                         .arg(FieldValues::sentText(sent, field))
                  << "\n";
    if (arguments.verbose) {
        const TransferFrame frame = encoder.AssembleTransferFrame();
        const QByteArray bytes(reinterpret_cast<const char*>(frame.data()),
                               static_cast<qsizetype>(frame.size()));
        std::cout << tr("strCliFrame").arg(QString::fromLatin1(bytes.toHex(' '))) << "\n";
    }
    std::cout << tr("strCliDryRun") << std::endl;
}

} // namespace

int RunSend(const CliArguments& arguments)
{
    // Only send holds a port to release; the other commands end on Ctrl-C as any program does.
    Interrupt::install();
    const SettingsSource source = sourceOf(arguments);
    SendPlan plan = SendPlan::make(source, arguments.sets, arguments.defaults);
    std::ostream& notes = arguments.json ? std::cerr : std::cout;
    for (const FieldChange& change : plan.changes)
        notes << change.note() << "\n";
    notes << std::flush;
    if (arguments.strict && !plan.changes.empty())
        throw CliError(kBadInput, tr("strCliStrict").arg(plan.changes.size()).toStdString());
    if (arguments.dryRun) {
        dryRun(arguments, plan);
        return kAcknowledged;
    }
    Workbench workbench(arguments, source, plan);
    return workbench.run();
}
