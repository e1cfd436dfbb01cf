#pragma once

#include "base/Error.h"

// The exit codes of tavimoro-cli.
// 4 for a fault of the tool, so that a script never takes it for an unplugged interface; 130 for Ctrl-C, as a
// shell reports a command that SIGINT ended.
enum ExitCode {
    kAcknowledged = 0,
    kNotAcknowledged = 1,
    kBadInput = 2,
    kPortProblem = 3,
    kUnexpected = 4,
    kInterrupted = 130
};

// An error that ends the command with its exit code; the message is for the user (UTF-8).
class CliError : public TavimoroError
{
public:
    CliError(ExitCode code, const std::string& message) : TavimoroError(message), m_code(code) {}
    ExitCode code() const { return m_code; }

private:
    ExitCode m_code;
};
