#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/Commands.h"
#include "cli/DeviceLog.h"
#include "cli/FieldValues.h"
#include "cli/Interrupt.h"
#include "cli/Prompt.h"
#include "cli/SendPlan.h"
#include "cli/SendSession.h"
#include "cli/SettingsSource.h"
#include "detect/InterfaceDetection.h"
#include "device/SettingsEncoder.h"
#include "i18n/MessageTexts.h"
#include "platform/ComPortNames.h"
#include "platform/PresentPorts.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <iostream>
#include <string>

using CliTexts::tr;

namespace
{

// The port to send through: the one named, or the detected interface. None detected is an error.
QString portToUse(const QString& wanted)
{
    if (wanted.compare(QLatin1String("auto"), Qt::CaseInsensitive) != 0) {
        const auto number = comport::comNumber(wanted.toStdString());
        if (!number || comport::devicePath(wanted.toStdString()).empty())
            throw CliError(kBadInput, tr("strCliNoSuchPort").arg(wanted).toStdString());
        return QString::fromStdString(comport::comName(*number));
    }
    std::string port;
    try {
        port =
            InterfaceDetection::PresentInterfacePort(InterfaceDetection::Detect(), platform::EnumComPorts());
    } catch (const TavimoroError& error) {
        throw CliError(kPortProblem, error.what());
    }
    if (port.empty())
        throw CliError(kPortProblem, MessageTexts::text(MessageTexts::strStrNoOrdakInterfaceD));
    return QString::fromStdString(port);
}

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

QJsonValue jsonValue(const QString& text)
{
    bool number = false;
    const double value = text.toDouble(&number);
    return number ? QJsonValue(value) : QJsonValue(text);
}

QJsonObject sentValues(const EncodedSettings& sent, bool withClock)
{
    QJsonObject values;
    for (const SettingsField field : FieldValues::sentFields())
        values.insert(FieldValues::name(field), jsonValue(FieldValues::sentText(sent, field)));
    if (withClock) {
        for (const SettingsField field : {SettingsField::ClockTime, SettingsField::ClockDate})
            values.insert(FieldValues::name(field), FieldValues::sentText(sent, field));
    }
    return values;
}

QString outcomeName(SendSession::Outcome outcome)
{
    switch (outcome) {
    case SendSession::Outcome::Acknowledged:
        return QStringLiteral("ACK_OK");
    case SendSession::Outcome::NotAcknowledged:
        return QStringLiteral("ACK_ERROR");
    case SendSession::Outcome::PortProblem:
        return QStringLiteral("port problem");
    case SendSession::Outcome::Interrupted:
        break;
    }
    return QStringLiteral("interrupted");
}

int exitCodeOf(SendSession::Outcome outcome)
{
    switch (outcome) {
    case SendSession::Outcome::Acknowledged:
        return kAcknowledged;
    case SendSession::Outcome::NotAcknowledged:
        return kNotAcknowledged;
    case SendSession::Outcome::PortProblem:
        return kPortProblem;
    case SendSession::Outcome::Interrupted:
        break;
    }
    return kInterrupted;
}

// Sends device after device and keeps their outcomes; a device tried again keeps its last one.
class Workbench
{
public:
    Workbench(const CliArguments& arguments, const SettingsSource& source, SendPlan& plan)
        : m_arguments(arguments), m_source(source), m_plan(plan), m_log(arguments.log, arguments.logName),
          m_session(plan.settings, [this](const QString& line) { say(line); })
    {
    }

    int run();

private:
    enum class Next { Device, Retry, Stop, Interrupted };

    // Human lines go to standard output, or beside the JSON objects to standard error.
    void say(const QString& line) const { (m_arguments.json ? std::cerr : std::cout) << line << std::endl; }
    SendSession::Outcome sendOne();
    void record(SendSession::Outcome outcome, const QString& port, const QString& error);
    Next ask(SendSession::Outcome last);
    void tally() const;

    const CliArguments& m_arguments;
    const SettingsSource& m_source;
    SendPlan& m_plan;
    DeviceLog m_log;
    SendSession m_session;
    std::vector<SendSession::Outcome> m_outcomes;
};

SendSession::Outcome Workbench::sendOne()
{
    QString port = m_arguments.port;
    SendSession::Outcome outcome = SendSession::Outcome::PortProblem;
    QString error;
    try {
        port = portToUse(m_arguments.port);
        outcome = m_session.send(port);
        if (outcome == SendSession::Outcome::PortProblem)
            throw CliError(kPortProblem, m_session.failure().toStdString());
    } catch (const CliError& failure) {
        if (failure.code() != kPortProblem)
            throw;
        outcome = SendSession::Outcome::PortProblem;
        error = QString::fromStdString(failure.what());
        record(outcome, port, error);
        if (!m_arguments.repeat)
            throw;
        std::cerr << "tavimoro-cli: " << QString::fromStdString(failure.what()) << std::endl;
        return outcome;
    }
    record(outcome, port, error);
    return outcome;
}

void Workbench::record(SendSession::Outcome outcome, const QString& port, const QString& error)
{
    // Local time with its offset from UTC, so that the record says when, wherever it is read.
    const QDateTime now = QDateTime::currentDateTime();
    QJsonObject entry{
        {QStringLiteral("time"), now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate)},
        {QStringLiteral("device"), static_cast<int>(m_outcomes.size()) + 1},
        {QStringLiteral("port"), port},
        {QStringLiteral("settings"), m_source.location},
        {QStringLiteral("values"),
         sentValues(m_session.built() ? m_session.sent() : m_plan.sent, m_session.built())},
        {QStringLiteral("outcome"), outcomeName(outcome)},
        {QStringLiteral("acknowledged"), outcome == SendSession::Outcome::Acknowledged},
    };
    if (!error.isEmpty())
        entry.insert(QStringLiteral("error"), error);
    if (m_arguments.json)
        std::cout << QJsonDocument(entry).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    m_log.append(entry);
}

Workbench::Next Workbench::ask(SendSession::Outcome last)
{
    const int device = static_cast<int>(m_outcomes.size());
    const bool offerRetry = last == SendSession::Outcome::NotAcknowledged;
    std::ostream& out = m_arguments.json ? std::cerr : std::cout;
    for (;;) {
        if (offerRetry)
            out << tr("strCliRetryPrompt").arg(device).arg(device + 1);
        else
            out << tr("strCliNextPrompt").arg(device + 1);
        out << std::flush;
        std::string answer;
        const Prompt::Read read = Prompt::readAnswer(answer);
        if (read == Prompt::Read::Interrupted)
            return Next::Interrupted;
        if (read != Prompt::Read::Line) {
            out << "\n";
            if (read == Prompt::Read::TooLong)
                std::cerr << tr("strCliAnswerTooLong") << std::endl;
            return Next::Stop;
        }
        const QString word = QString::fromLocal8Bit(answer).trimmed().toLower();
        if (word.isEmpty())
            return Next::Device;
        if (offerRetry && word == QLatin1String("r"))
            return Next::Retry;
        if (word == QLatin1String("q") || word == QLatin1String("quit") || word == QLatin1String("n"))
            return Next::Stop;
    }
}

void Workbench::tally() const
{
    int acknowledged = 0;
    int notAcknowledged = 0;
    int portProblems = 0;
    for (const SendSession::Outcome outcome : m_outcomes) {
        acknowledged += outcome == SendSession::Outcome::Acknowledged;
        notAcknowledged += outcome == SendSession::Outcome::NotAcknowledged;
        portProblems += outcome == SendSession::Outcome::PortProblem;
    }
    say(tr("strCliTally").arg(m_outcomes.size()).arg(acknowledged).arg(notAcknowledged).arg(portProblems));
}

int Workbench::run()
{
    Next next = Next::Device;
    for (;;) {
        const SendSession::Outcome outcome = sendOne();
        if (outcome == SendSession::Outcome::Interrupted) {
            next = Next::Interrupted;
            break;
        }
        if (next == Next::Retry)
            m_outcomes.back() = outcome;
        else
            m_outcomes.push_back(outcome);
        if (!m_arguments.repeat)
            return exitCodeOf(outcome);
        next = ask(outcome);
        if (next == Next::Stop || next == Next::Interrupted)
            break;
    }
    if (m_arguments.repeat)
        tally();
    if (next == Next::Interrupted)
        return kInterrupted;
    int worst = kAcknowledged;
    for (const SendSession::Outcome outcome : m_outcomes)
        worst = std::max(worst, exitCodeOf(outcome));
    return worst;
}

void dryRun(const CliArguments& arguments, const SendPlan& plan)
{
    QString port;
    try {
        port = portToUse(arguments.port);
    } catch (const CliError& error) {
        if (error.code() != kPortProblem)
            throw;
        port = tr("strCliNoPort").arg(QString::fromStdString(error.what()));
    }
    std::cout << tr("strCliPort").arg(port) << "\n";
    DeviceSettings settings = plan.settings;
    const QDateTime now = QDateTime::currentDateTime();
    settings.ClockTime = {now.time().hour(), now.time().minute(), now.time().second()};
    settings.ClockDate = {now.date().year(), now.date().month(), now.date().day()};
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
