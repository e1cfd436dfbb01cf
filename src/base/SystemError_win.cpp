/*
 * Reports the calling thread's last Windows error as a std::error_code.
 */
#include "base/SystemError.h"

#include <windows.h>

std::error_code LastSystemError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}
