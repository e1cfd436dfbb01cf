#pragma once

#include <system_error>

// The error of the system call that failed last on this thread: errno on Linux, GetLastError() on Windows.
std::error_code LastSystemError();
