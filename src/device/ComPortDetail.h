#pragma once

#include <string>

// What went wrong in a serial-port operation, said on the second line of its error.
enum class ComPortDetail {
    NoDevice,
    NotASerialPort,
    No600Baud,
    NotOpen,
    WriteInProgress,
    NothingAccepted,
};

// The second lines of serial-port errors, in the active language of MessageTexts; English where that
// language has no text for them. Values fill the texts' %s and %d safely, never as a printf format.
std::string ComPortDetailText(ComPortDetail detail);
// "Reason: <systemText>.", the system's own words for a failed call kept as the system gives them.
std::string ComPortReasonText(const std::string& systemText);
// "The write did not complete within <milliseconds> ms."
std::string ComPortWriteTimeoutText(int milliseconds);
