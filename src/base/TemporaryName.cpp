/*
 * Builds and recognises the names of temporary save files: the mark, the base name, ".tmp" and a
 * number, padded to six digits when built but accepted with one to six.
 */
#include "base/TemporaryName.h"

#include <cstdio>

namespace
{

constexpr std::string_view kInfix = ".tmp";
constexpr std::size_t kDigits = 6;

} // namespace

std::string TemporaryNameOf(std::string_view base, char mark, unsigned number)
{
    char digits[kDigits + 1];
    // The modulo keeps six digits: 1234567 gives "234567", and 42 gives "000042".
    std::snprintf(digits, sizeof digits, "%06u", number % 1000000u);
    return mark + std::string(base) + std::string(kInfix) + digits;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view base, char mark)
{
    if (name.empty() || name.front() != mark)
        return false;
    name.remove_prefix(1);
    if (!name.starts_with(base))
        return false;
    name.remove_prefix(base.size());
    if (!name.starts_with(kInfix))
        return false;
    name.remove_prefix(kInfix.size());
    if (name.empty() || name.size() > kDigits)
        return false;
    for (const char c : name)
        if (c < '0' || c > '9')
            return false;
    return true;
}
