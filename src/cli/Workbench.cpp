/*
 * Runs the sending loop. Each pass sends the plan's settings once through SendSession, records a
 * JSON entry in the device log (also on standard output with --json) and, with --repeat, asks
 * whether to go on, try again or stop. Outcomes are kept in order, and a retry overwrites the last
 * one. Without --repeat, the first outcome's exit code is returned at once. Otherwise run prints a
 * tally and returns the largest exit code among the kept outcomes, or kInterrupted after Ctrl-C.
 */
#include "cli/Workbench.h"

#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/FieldValues.h"
#include "cli/PortChoice.h"
#include "cli/Prompt.h"
#include "cli/SendPlan.h"
#include "cli/SettingsSource.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iostream>

using CliTexts::tr;

namespace
{

// Text that parses as a number goes in as a JSON number, anything else as a string. Example:
// "2105" becomes 2105, while "12:30" stays text.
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
    // The clock fields are added only when asked for, and always as strings.
    if (withClock) {
        for (const SettingsField field : {SettingsField::ClockTime, SettingsField::ClockDate})
            values.insert(FieldValues::name(field), FieldValues::sentText(sent, field));
    }
    return values;
}

// Interrupted falls through to the return after the switch, as does any value not listed.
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

} // namespace

// The session reports its lines through say. The lambda captures this, so the session must not
// outlive the Workbench.
Workbench::Workbench(const CliArguments& arguments, const SettingsSource& source, SendPlan& plan)
    : m_arguments(arguments), m_source(source), m_plan(plan), m_log(arguments.log, arguments.logName),
      m_session(plan.settings, [this](const QString& line) { say(line); })
{
}

void Workbench::say(const QString& line) const
{
    (m_arguments.json ? std::cerr : std::cout) << line << std::endl;
}

// A port problem from PortToUse and one from the session's outcome both become a CliError with
// kPortProblem, so one handler records either. Any other CliError propagates without a record.
SendSession::Outcome Workbench::sendOne()
{
    // Starts as the given port, so the record still names a port when PortToUse throws.
    QString port = m_arguments.port;
    SendSession::Outcome outcome = SendSession::Outcome::PortProblem;
    QString error;
    try {
        port = PortToUse(m_arguments.port);
        outcome = m_session.send(port);
        if (outcome == SendSession::Outcome::PortProblem)
            throw CliError(kPortProblem, m_session.failure().toStdString());
    } catch (const CliError& failure) {
        if (failure.code() != kPortProblem)
            throw;
        outcome = SendSession::Outcome::PortProblem;
        error = QString::fromStdString(failure.what());
        record(outcome, port, error);
        // Without --repeat, the error goes on to main, which prints it and exits. With --repeat,
        // it is printed here and the loop continues.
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
    // The device number is one more than the outcomes kept so far. The values are the ones
    // actually sent, with the clock, once the session has built them; otherwise they are the
    // plan's values without the clock.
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

// device is the number of the last device. Try again ("r") is offered only after NotAcknowledged.
// An empty answer moves to the next device; "q", "quit" or "n" stops; any other word asks again.
// End of input or an answer that is too long also stops.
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
        // Decoded with the local 8-bit codec, trimmed and lowercased, so " Q " stops the loop.
        const QString word = QString::fromLocal8Bit(answer).trimmed().toLower();
        if (word.isEmpty())
            return Next::Device;
        if (offerRetry && word == QLatin1String("r"))
            return Next::Retry;
        if (word == QLatin1String("q") || word == QLatin1String("quit") || word == QLatin1String("n"))
            return Next::Stop;
    }
}

// m_outcomes never holds Interrupted, because run breaks before storing it, so the three counts
// add up to the total.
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
        // next still holds the previous answer, so a retry replaces the retried device's outcome
        // instead of adding one.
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
    // The tally is printed even after Ctrl-C, covering the devices finished so far.
    if (m_arguments.repeat)
        tally();
    if (next == Next::Interrupted)
        return kInterrupted;
    // Starts from kAcknowledged and keeps the numerically largest exit code among the kept
    // outcomes.
    int worst = kAcknowledged;
    for (const SendSession::Outcome outcome : m_outcomes)
        worst = std::max(worst, exitCodeOf(outcome));
    return worst;
}
