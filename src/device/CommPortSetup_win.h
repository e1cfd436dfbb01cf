#pragma once

#include "device/ComPortError.h"

#include <functional>
#include <optional>

#include <windows.h>

// The communications calls that set up an open port, replaceable so tests can make any of them fail.
// Each returns what the Win32 call returns and leaves its error for GetLastError.
struct CommCalls {
    std::function<BOOL(HANDLE, DWORD inQueue, DWORD outQueue)> setupComm;
    std::function<BOOL(HANDLE, DWORD flags)> purgeComm;
    std::function<BOOL(HANDLE, DCB*)> getCommState;
    std::function<BOOL(HANDLE, DCB*)> setCommState;
    std::function<BOOL(HANDLE, COMMTIMEOUTS*)> setCommTimeouts;
    std::function<BOOL(HANDLE, DWORD mask)> setCommMask;

    // The real calls.
    static CommCalls System();
};

// The step that failed and its system error.
struct CommSetupFailure {
    ComPortErrorCode step;
    DWORD error;
};

inline constexpr DWORD kCommQueueBytes = 1024;
inline constexpr int kWriteTimeoutPerByteMs = 100;
inline constexpr int kWriteTimeoutExtraMs = 1000;

// Sets up a freshly opened port, in this order: the driver's buffers (1024 bytes each way), a purge of what
// was queued before, the line settings (600 baud 8N1, DTR on, RTS off, no flow control), the timeouts
// (reads return at once; a write may take 100 ms a byte plus one second) and the received-characters event.
// Stops at the first step that fails and names it.
std::optional<CommSetupFailure> SetUpCommPort(HANDLE port, const CommCalls& calls);
