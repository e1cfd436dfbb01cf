#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform
{

// Qt reads the configuration through the same library; one that is loaded already is not read again.
FontWarmUp::FontWarmUp() : m_loader([] { FcInit(); }) {}

} // namespace platform
