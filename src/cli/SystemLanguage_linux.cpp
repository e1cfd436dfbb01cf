/*
 * Always returns an empty name, so the environment alone chooses.
 */
#include "cli/SystemLanguage.h"

namespace SystemLanguage
{

std::string LocaleName()
{
    return {};
}

} // namespace SystemLanguage
