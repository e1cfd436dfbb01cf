/*
 * Keeps the program-wide message texts and the active language name in function-local statics.
 * Both are shared by every caller and are created on first use. The table's std::less<> comparator
 * lets find take a string_view without building a std::string.
 */
#include "i18n/MessageTexts.h"

#include <map>
#include <utility>

namespace
{

std::map<std::string, std::string, std::less<>>& texts()
{
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

std::string& activeLanguage()
{
    static std::string name;
    return name;
}

} // namespace

namespace MessageTexts
{

std::string text(std::string_view id)
{
    const auto it = texts().find(id);
    // A missing id returns the same empty string as a stored empty text.
    return it == texts().end() ? std::string() : it->second;
}

std::string textOr(std::string_view id, std::string_view english)
{
    std::string found = text(id);
    // A stored empty text also falls back to english.
    return found.empty() ? std::string(english) : found;
}

void setText(std::string_view id, std::string utf8)
{
    // Replaces any text already stored for id.
    texts()[std::string(id)] = std::move(utf8);
}

void clear()
{
    texts().clear();
    activeLanguage().clear();
}

std::string language()
{
    return activeLanguage();
}

void setLanguage(std::string name)
{
    activeLanguage() = std::move(name);
}

} // namespace MessageTexts
