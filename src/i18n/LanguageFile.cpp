/*
 * Turns the bytes of a language file into sections of entries, both keyed by lower-cased names.
 * Every lookup lowers its query the same way, so section and key case never matter. load reads at
 * most kMaxFileBytes and turns each read failure into a TavimoroError that carries a reason. parse
 * itself never fails.
 */
#include "i18n/LanguageFile.h"

#include "base/Error.h"
#include "base/RegularFile.h"
#include "i18n/TextCase.h"
#include "i18n/TextLines.h"

#include <system_error>

namespace
{

std::string openError(const std::string& path, const std::string& reason)
{
    return "Cannot open file \"" + path + "\". " + reason;
}

} // namespace

LanguageFile LanguageFile::parse(std::string_view bytes)
{
    // Everything from the first NUL byte on is dropped before the text is split into lines.
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);
    LanguageFile file;
    Section* current = nullptr;
    for (const std::string_view line : i18n::SplitLines(bytes)) {
        // Nothing is trimmed, so " ;x" or " [A]" is treated as a key line, not as a comment or a
        // header.
        if (line.empty() || line.front() == ';')
            continue;
        // "[Strings]" is stored as "strings". "[]" opens a section with an empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const auto [it, inserted] =
                file.m_sections.try_emplace(i18n::AsciiLower(line.substr(1, line.size() - 2)));
            // For a repeated section, try_emplace inserts nothing and current becomes null. Its
            // lines are then skipped until the next header, so the first occurrence counts.
            current = inserted ? &it->second : nullptr;
            continue;
        }
        // Lines before the first header, or inside a repeated section, are ignored.
        if (!current)
            continue;
        // The line is split at the first '='. "a=b=c" gives key "a" and value "b=c". A line
        // without '=' becomes a key with an empty value. A later line with the same lower-cased
        // key overwrites the earlier one and keeps its own spelling.
        const std::size_t eq = line.find('=');
        const std::string_view key = line.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
        (*current)[i18n::AsciiLower(key)] = Entry(std::string(key), std::string(value));
    }
    return file;
}

LanguageFile LanguageFile::load(const std::string& path)
{
    std::error_code error;
    const std::optional<std::string> bytes = ReadRegularFile(path, kMaxFileBytes, error);
    if (!bytes) {
        // For example, a file larger than the limit gives "Larger than 4194304 bytes". Errors
        // other than the two named ones use the system's message.
        const std::string reason = error == std::errc::invalid_argument ? "Not a regular file"
                                   : error == std::errc::file_too_large
                                       ? "Larger than " + std::to_string(kMaxFileBytes) + " bytes"
                                       : error.message();
        throw TavimoroError(openError(path, reason));
    }
    return parse(*bytes);
}

bool LanguageFile::hasSection(std::string_view section) const
{
    return m_sections.contains(i18n::AsciiLower(section));
}

std::vector<LanguageFile::Entry> LanguageFile::entries(std::string_view section) const
{
    std::vector<Entry> out;
    const auto it = m_sections.find(i18n::AsciiLower(section));
    if (it == m_sections.end())
        return out;
    // Sorted by lower-cased key, because the section is a std::map keyed that way.
    for (const auto& [folded, entry] : it->second)
        out.push_back(entry);
    return out;
}

std::optional<std::string> LanguageFile::value(std::string_view section, std::string_view key) const
{
    const auto it = m_sections.find(i18n::AsciiLower(section));
    if (it == m_sections.end())
        return std::nullopt;
    const auto entry = it->second.find(i18n::AsciiLower(key));
    if (entry == it->second.end())
        return std::nullopt;
    // An empty stored value is returned as an empty string, which is distinct from nullopt for a
    // missing key.
    return entry->second.second;
}

std::string LanguageFile::valueOr(std::string_view section, std::string_view key, std::string_view def) const
{
    // def is used only when the section or key is missing, not when the stored value is empty.
    return value(section, key).value_or(std::string(def));
}
