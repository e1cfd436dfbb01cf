#pragma once

#include "cli/DeviceLog.h"
#include "cli/SendSession.h"

#include <QString>

#include <vector>

struct CliArguments;
struct SendPlan;
struct SettingsSource;

// The dealer's workbench: sends device after device (one with no --repeat), asks for the next one, records
// each transfer in the log and on standard output with --json, and keeps the outcomes; a device tried again
// keeps its last one.
class Workbench
{
public:
    Workbench(const CliArguments& arguments, const SettingsSource& source, SendPlan& plan);

    int run();

private:
    enum class Next { Device, Retry, Stop, Interrupted };

    // Human lines go to standard output, or beside the JSON objects to standard error.
    void say(const QString& line) const;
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
