/*
 * Wraps errno in the generic category as the last system error.
 */
#include "base/SystemError.h"

#include <cerrno>

std::error_code LastSystemError()
{
    return {errno, std::generic_category()};
}
