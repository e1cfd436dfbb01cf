#include "platform/FontWarmUp.h"

namespace platform
{

// Windows keeps its fonts loaded for every program: there is nothing to prepare.
FontWarmUp::FontWarmUp() = default;

} // namespace platform
