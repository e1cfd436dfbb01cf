/*
 * Configures a freshly opened Windows serial port through a CommCalls set whose members tests can
 * replace. SetUpCommPort runs six steps in a fixed order and stops at the first failure. It
 * returns that step together with GetLastError, read right after the failed call. System binds
 * each member to the real Win32 function of the same name.
 */
#include "device/CommPortSetup_win.h"

namespace
{

void applyLineSettings(DCB& dcb)
{
    dcb.BaudRate = 600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
}

// GetLastError has to be read here, straight after the failed call, before any other call can
// overwrite the thread's last error.
CommSetupFailure failed(ComPortErrorCode step)
{
    return {step, GetLastError()};
}

} // namespace

CommCalls CommCalls::System()
{
    CommCalls calls;
    calls.setupComm = [](HANDLE port, DWORD in, DWORD out) { return SetupComm(port, in, out); };
    calls.purgeComm = [](HANDLE port, DWORD flags) { return PurgeComm(port, flags); };
    calls.getCommState = [](HANDLE port, DCB* dcb) { return GetCommState(port, dcb); };
    calls.setCommState = [](HANDLE port, DCB* dcb) { return SetCommState(port, dcb); };
    calls.setCommTimeouts = [](HANDLE port, COMMTIMEOUTS* timeouts) {
        return SetCommTimeouts(port, timeouts);
    };
    calls.setCommMask = [](HANDLE port, DWORD mask) { return SetCommMask(port, mask); };
    return calls;
}

std::optional<CommSetupFailure> SetUpCommPort(HANDLE port, const CommCalls& calls)
{
    if (!calls.setupComm(port, kCommQueueBytes, kCommQueueBytes))
        return failed(ComPortErrorCode::Buffers);
    // Stale bytes from before this opening must not pass for an answer.
    if (!calls.purgeComm(port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR))
        return failed(ComPortErrorCode::Purge);
    // DCBlength must hold the structure's size before GetCommState. Starting from the port's
    // current state keeps every field that applyLineSettings does not set.
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!calls.getCommState(port, &dcb))
        return failed(ComPortErrorCode::LineSettings);
    applyLineSettings(dcb);
    if (!calls.setCommState(port, &dcb))
        return failed(ComPortErrorCode::LineSettings);
    COMMTIMEOUTS timeouts{};
    // MAXDWORD as the interval, with the read multiplier and constant left at zero, makes a read
    // return at once with whatever bytes are already buffered. Writes get 100 ms a byte plus 1000
    // ms, so a 10-byte write may take 2000 ms.
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.WriteTotalTimeoutMultiplier = kWriteTimeoutPerByteMs;
    timeouts.WriteTotalTimeoutConstant = kWriteTimeoutExtraMs;
    if (!calls.setCommTimeouts(port, &timeouts))
        return failed(ComPortErrorCode::Timeouts);
    if (!calls.setCommMask(port, EV_RXCHAR))
        return failed(ComPortErrorCode::EventMask);
    return std::nullopt;
}
