#pragma once

#include "base/Error.h"

// The exit codes of tavimoro-cli.
enum ExitCode { kAcknowledged = 0, kNotAcknowledged = 1, kBadInput = 2, kPortProblem = 3, kUnexpected = 4 };

// An error that ends the command with its exit code; the message is for the user (UTF-8).
class CliError : public TavimoroError
{
public:
    CliError(ExitCode code, const std::string& message) : TavimoroError(message), m_code(code) {}
    ExitCode code() const { return m_code; }

private:
    ExitCode m_code;
};
