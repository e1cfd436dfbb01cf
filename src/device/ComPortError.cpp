/*
 * Builds the first line of a serial-port error from the step that failed and the port name, with
 * an optional detail on a second line. ComPortErrorText names the step by the Win32 call behind
 * it, and ComPortErrorMessage adds the prefix, the port and the detail.
 */
#include "device/ComPortError.h"

std::string ComPortErrorText(ComPortErrorCode code)
{
    switch (code) {
    case ComPortErrorCode::Open:
        return "Unable to open com port";
    case ComPortErrorCode::Write:
        return "WriteFile function failed";
    case ComPortErrorCode::Read:
        return "ReadFile function failed";
    case ComPortErrorCode::Purge:
        return "PurgeComm function failed";
    case ComPortErrorCode::LineSettings:
        return "SetCommState function failed";
    case ComPortErrorCode::Timeouts:
        return "SetCommTimeouts failed";
    case ComPortErrorCode::Buffers:
        return "SetupComm function failed";
    case ComPortErrorCode::CountWaiting:
        return "ClearCommError function failed";
    case ComPortErrorCode::EventMask:
        return "SetCommMask function failed";
    case ComPortErrorCode::ReceiveEvent:
        return "CreateEvent function failed";
    }
    // Reached only for a value outside the named codes, for example one cast from 4 or 6, which
    // the numbering skips.
    return "Unknown error";
}

std::string ComPortErrorMessage(ComPortErrorCode code, const std::string& portName, const std::string& detail)
{
    std::string message = "COM Port Error: " + ComPortErrorText(code) + " on " + portName;
    // An empty detail adds no line break, so the message stays one line.
    if (!detail.empty())
        message += "\n" + detail;
    return message;
}
