#include "base/RegularFile.h"

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, OverLimit overLimit)
{
    std::error_code ignored;
    return ReadRegularFile(path, limit, ignored, overLimit);
}
