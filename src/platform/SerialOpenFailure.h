#pragma once

#include "device/SerialOpenFacts.h"

#include <string>

namespace platform
{

// What a failed opening of a serial device node means: error is the OS error code of the failure. Looks at
// the node, the user's groups, the programs holding the node and the plugged-in USB bridges, so call it only
// once an opening has failed. The words for the user are chosen above, by SerialOpenAdvice.
SerialOpenFacts ExamineSerialOpenFailure(int error, const std::string& devicePath);

} // namespace platform
