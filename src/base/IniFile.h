#pragma once

#include "base/IniDocument.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An INI profile file: [section] lines followed by key=value lines, 8-bit Windows-1252 on disk, UTF-8 here;
// a text value that Windows-1252 cannot hold is stored as marked UTF-8 (cp1252::fromUtf8Value).
// Sections and keys compare without regard to case. Reading never creates anything; every write re-reads
// the file, changes one key, keeps every other section and key, and replaces the file atomically.
// The file is parsed once and kept while its bytes stay the same.
class IniFile
{
public:
    // The longest text value that is read, in characters.
    static constexpr std::size_t kMaxValueLength = 2047;
    // A longer file reads as missing and is never replaced; the tool's own files stay far below it.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

    explicit IniFile(std::string path);

    const std::string& path() const { return m_path; }

    // Decimal, "$hex" or "0xhex"; anything else (or a missing file, section or key) gives def.
    int readInteger(const std::string& section, const std::string& key, int def) const;
    // The value, at most 2047 characters; def when the file, section or key is missing.
    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    bool sectionExists(const std::string& section) const;
    // Whether the file is there and could be read (a regular file, readable, within kMaxFileBytes).
    bool isReadable() const;
    // Whether the file is there but longer than kMaxFileBytes, so that it reads as missing and is never
    // replaced.
    bool isTooLarge() const;
    bool valueExists(const std::string& section, const std::string& key) const;
    // Section names in file order; a repeated section is listed once.
    std::vector<std::string> readSections() const;
    // Key names of a section in file order; a repeated key is listed once; empty when the section is missing.
    std::vector<std::string> readSection(const std::string& section) const;

    // Both raise TavimoroError "In <file> kann nicht geschrieben werden" when the file cannot be written,
    // and when a name or value could not be read back as written (line breaks, NUL, '=' in a key).
    void writeInteger(const std::string& section, const std::string& key, int value);
    void writeString(const std::string& section, const std::string& key, const std::string& value);

    struct Value {
        std::string section;
        std::string key;
        std::string text;
        bool operator==(const Value&) const = default;
    };
    // Writes the values in their order with one replacement of the file, so that nobody ever sees some of
    // them written and others not; nothing is written when one of them cannot be stored.
    void writeStrings(const std::vector<Value>& values);

    // An optional sign, then decimal digits, or "$" / "0x" and at most 32 bits of hex digits (taken as a
    // 32-bit two's complement number, so $FFFFFFFF is -1); nothing else, and no value outside int.
    static std::optional<int> parseInteger(std::string_view text);

private:
    // A parsed version of the file with the bytes it was parsed from, which identify it.
    struct Parsed {
        std::string bytes;
        IniDocument document;
    };
    struct LastParsed;
    static LastParsed& lastParsed();

    // The file as it is on disk now, parsed again only when its bytes differ from the last parse of this path
    // by any IniFile: the tool opens its configuration many times in a row, and it may be large. Times,
    // sizes and inodes cannot tell apart two versions written within one timestamp tick.
    const IniDocument& document() const;
    // The parse of bytes, from this IniFile or the last parse of the path; nothing when neither matches.
    std::shared_ptr<Parsed> cachedFor(const std::string& bytes) const;
    // The file as it is now, to be changed; raises the write error when an existing file cannot be read.
    IniDocument documentForWrite() const;
    // The cached document itself when no other IniFile holds it, which spares copying it for a write.
    std::optional<IniDocument> takeSoleDocument() const;
    void keep(std::string bytes, IniDocument document) const;
    [[noreturn]] void failWrite(std::string_view reason = {}) const;

    std::string m_path;
    mutable std::shared_ptr<Parsed> m_parsed;
    // What the last look at the file found.
    mutable bool m_readable = false;
    mutable bool m_tooLarge = false;
};
