#include "platform/SysfsAttribute.h"

#include "base/RegularFile.h"

namespace platform
{

std::optional<std::string> ReadSysfsAttribute(const std::string& path)
{
    // A FIFO or device node planted in a tree is refused instead of hanging or flooding the reader.
    std::optional<std::string> content = ReadRegularFile(path, kSysfsAttributeCap, OverLimit::Truncate);
    if (content && !content->empty() && content->back() == '\n')
        content->pop_back();
    return content;
}

} // namespace platform
