/*
 * Gives the user's interface language as a locale name in UTF-8, or an empty one when Windows
 * gives none.
 */
#include "cli/SystemLanguage.h"

#include "base/WideText.h"

#include <windows.h>

namespace SystemLanguage
{

std::string LocaleName()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const int length =
        LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0);
    // length counts the closing null, which is dropped; a length of 0 or 1 gives an empty name.
    return length > 1 ? widetext::toUtf8(std::wstring_view(name, static_cast<std::size_t>(length - 1)))
                      : std::string();
}

} // namespace SystemLanguage
