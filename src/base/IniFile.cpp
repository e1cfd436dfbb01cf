/*
 * Reads and writes INI profile files through a parsed IniDocument, converting section names, keys
 * and values between UTF-8 and Windows-1252 on each call. Every read goes through document(),
 * which reads the file's bytes again and reuses a parse with the same bytes: first the one this
 * IniFile holds, then the last parse of the same path by any IniFile, kept in one process-wide
 * slot under a mutex. A write converts and checks all values first, then starts from
 * documentForWrite, replaces the file with ReplaceFileAtomically and keeps the written bytes and
 * document as the newest parse. A failed write ends in failWrite, which throws TavimoroError.
 */
#include "base/IniFile.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/Error.h"
#include "base/MessageFormat.h"
#include "base/NativePath.h"
#include "base/RegularFile.h"
#include "base/Utf8.h"

#include <climits>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace
{

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // (c | 0x20) lowers an ASCII letter, so both 'B' and 'b' give 11; callers pass only characters
    // that isHexDigit accepted.
    return (c | 0x20) - 'a' + 10;
}

// The first count characters of UTF-8 text.
std::string firstCharacters(std::string text, std::size_t count)
{
    // Each utf8::next steps over one character; the text is then cut at that position, and a
    // shorter text comes back whole.
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken)
        utf8::next(text, pos);
    text.resize(pos);
    return text;
}

} // namespace

// The last version parsed or written by any IniFile, with the path it belongs to.
struct IniFile::LastParsed {
    // Guards path and parsed, which every IniFile shares.
    std::mutex lock;
    std::string path;
    std::shared_ptr<Parsed> parsed;
};

IniFile::LastParsed& IniFile::lastParsed()
{
    // One slot for the whole process, created on first use; it holds a single path, so a parse of
    // another file replaces it.
    static LastParsed last;
    return last;
}

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::optional<int> IniFile::parseInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long magnitude = 0;
    // The sign is taken before the prefix, so "-$10" gives -16.
    if (!text.empty() && (text.front() == '$' || text.starts_with("0x") || text.starts_with("0X"))) {
        text.remove_prefix(text.front() == '$' ? 1 : 2);
        if (text.empty())
            return std::nullopt;
        unsigned long long bits = 0;
        for (const char c : text) {
            if (!isHexDigit(c))
                return std::nullopt;
            bits = bits * 16 + static_cast<unsigned long long>(hexValue(c));
            // The check after each digit allows at most 32 bits, so "$100000000" fails, while
            // leading zeros as in "$000000001" pass.
            if (bits > 0xFFFFFFFFull)
                return std::nullopt;
        }
        // magnitude can be negative here; a leading '-' then negates it, so "$80000000" gives
        // INT_MIN and "-$FFFFFFFF" gives 1.
        magnitude = static_cast<int>(static_cast<unsigned int>(bits));
    } else {
        if (text.empty())
            return std::nullopt;
        for (const char c : text) {
            if (c < '0' || c > '9')
                return std::nullopt;
            magnitude = magnitude * 10 + (c - '0');
            // INT_MAX + 1 gets through so that "-2147483648" reaches INT_MIN; without the sign it
            // is refused by the range check below. Stopping early also keeps the long long from
            // overflowing.
            if (magnitude > static_cast<long long>(INT_MAX) + 1)
                return std::nullopt;
        }
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result < INT_MIN || result > INT_MAX)
        return std::nullopt;
    return static_cast<int>(result);
}

std::shared_ptr<IniFile::Parsed> IniFile::cachedFor(const std::string& bytes) const
{
    // This IniFile's own parse is checked first, without the lock; the shared slot counts only for
    // the same path and the very same bytes.
    if (m_parsed && m_parsed->bytes == bytes)
        return m_parsed;
    LastParsed& last = lastParsed();
    const std::lock_guard guard(last.lock);
    if (!last.parsed || last.path != m_path || last.parsed->bytes != bytes)
        return nullptr;
    return last.parsed;
}

const IniDocument& IniFile::document() const
{
    std::error_code error;
    // Each call reads the whole file again, and m_readable and m_tooLarge record this read for
    // isReadable and isTooLarge.
    std::optional<std::string> bytes = ReadRegularFile(m_path, kMaxFileBytes, error);
    m_readable = bytes.has_value();
    m_tooLarge = error == std::errc::file_too_large;
    if (!bytes) {
        // Not shared: a file that cannot be read now must not pass for an empty one when it is written.
        m_parsed = std::make_shared<Parsed>();
        return m_parsed->document;
    }
    if (std::shared_ptr<Parsed> cached = cachedFor(*bytes)) {
        m_parsed = std::move(cached);
        return m_parsed->document;
    }
    // A fresh parse becomes both this IniFile's copy and the shared last parse.
    IniDocument parsed(*bytes);
    keep(std::move(*bytes), std::move(parsed));
    return m_parsed->document;
}

IniDocument IniFile::documentForWrite() const
{
    std::error_code error;
    const std::optional<std::string> bytes = ReadRegularFile(m_path, kMaxFileBytes, error);
    if (error == std::errc::file_too_large)
        failWrite("Datei größer als 64 MB");
    if (!bytes) {
        // An existing file that cannot be read, or something that is no file, must not be replaced by one
        // that lacks its keys.
        std::error_code ec;
        if (std::filesystem::exists(NativePath(m_path), ec))
            failWrite();
        return IniDocument();
    }
    std::shared_ptr<Parsed> cached = cachedFor(*bytes);
    // Bytes not parsed before are parsed here and are cached only after the write succeeds.
    if (!cached)
        return IniDocument(*bytes);
    m_parsed = std::move(cached);
    // Moving the document out empties the cached entry, so it is taken only when no other IniFile
    // can still read it; otherwise it is copied.
    if (std::optional<IniDocument> sole = takeSoleDocument())
        return std::move(*sole);
    return m_parsed->document;
}

std::optional<IniDocument> IniFile::takeSoleDocument() const
{
    LastParsed& last = lastParsed();
    const std::lock_guard guard(last.lock);
    const bool shared = last.parsed == m_parsed;
    // The expected owners are m_parsed itself plus the shared slot when it holds the same Parsed;
    // any further owner is another IniFile.
    if (m_parsed.use_count() != (shared ? 2 : 1))
        return std::nullopt;
    if (shared)
        last.parsed.reset();
    IniDocument document = std::move(m_parsed->document);
    m_parsed.reset();
    return document;
}

void IniFile::keep(std::string bytes, IniDocument document) const
{
    m_parsed = std::make_shared<Parsed>(Parsed{std::move(bytes), std::move(document)});
    LastParsed& last = lastParsed();
    const std::lock_guard guard(last.lock);
    // Path and parse are set together under the lock, so cachedFor never matches one path with
    // another file's parse.
    last.path = m_path;
    last.parsed = m_parsed;
}

int IniFile::readInteger(const std::string& section, const std::string& key, int def) const
{
    const auto value = document().value(cp1252::fromUtf8(section), cp1252::fromUtf8(key));
    if (!value)
        return def;
    // Integers are ASCII, so a cut of kMaxValueLength bytes is enough; a value that does not parse
    // gives def.
    return parseInteger(value->substr(0, kMaxValueLength)).value_or(def);
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const
{
    const auto value = document().value(cp1252::fromUtf8(section), cp1252::fromUtf8(key));
    if (!value)
        return def;
    // A character takes at most four bytes, plus the mark of a UTF-8 value; a cut inside a character would
    // make the whole value invalid UTF-8.
    const std::size_t cut = utf8::characterStartAtOrBefore(*value, kMaxValueLength * 4 + 3);
    // With 2047 characters, the byte cut keeps up to 8191 bytes, which is room for 2047 four-byte
    // characters behind the three-byte mark; firstCharacters then trims the decoded text to 2047
    // characters.
    return firstCharacters(cp1252::toUtf8Value(value->substr(0, cut)), kMaxValueLength);
}

bool IniFile::isReadable() const
{
    // Called only so that m_readable reflects the file as it is now.
    document();
    return m_readable;
}

bool IniFile::isTooLarge() const
{
    document();
    return m_tooLarge;
}

bool IniFile::sectionExists(const std::string& section) const
{
    return document().hasSection(cp1252::fromUtf8(section));
}

bool IniFile::valueExists(const std::string& section, const std::string& key) const
{
    return document().value(cp1252::fromUtf8(section), cp1252::fromUtf8(key)).has_value();
}

std::vector<std::string> IniFile::readSections() const
{
    std::vector<std::string> names = document().sections();
    for (std::string& name : names)
        name = cp1252::toUtf8(name);
    return names;
}

std::vector<std::string> IniFile::readSection(const std::string& section) const
{
    std::vector<std::string> names = document().keys(cp1252::fromUtf8(section));
    for (std::string& name : names)
        name = cp1252::toUtf8(name);
    return names;
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    writeStrings({{section, key, value}});
}

void IniFile::writeStrings(const std::vector<Value>& values)
{
    std::vector<Value> stored;
    stored.reserve(values.size());
    for (const Value& value : values) {
        // Names use the plain fromUtf8, so a character outside the code page becomes '?' in them;
        // only the value may be stored as marked UTF-8.
        Value bytes{cp1252::fromUtf8(value.section), cp1252::fromUtf8(value.key),
                    cp1252::fromUtf8Value(value.text)};
        if (!IniDocument::isStorableSectionName(bytes.section))
            failWrite("ungültiger Abschnittsname");
        if (!IniDocument::isStorableKeyName(bytes.key))
            failWrite("ungültiger Schlüsselname");
        // The value is checked as UTF-8 text, before conversion.
        if (!IniDocument::isStorableValue(value.text))
            failWrite("Zeilenumbruch im Wert");
        stored.push_back(std::move(bytes));
    }

    // Starts from the file as it is now, so that keys written by others since the last read are kept.
    IniDocument updated = documentForWrite();
    for (const Value& value : stored)
        updated.setValue(value.section, value.key, value.text);
    std::string bytes = updated.bytes();
    // A truthy result from ReplaceFileAtomically counts as failure.
    if (ReplaceFileAtomically(m_path, bytes))
        failWrite();
    // After the replacement the written bytes become the cached parse, so the next read that finds
    // them unchanged does not parse again.
    m_readable = true;
    m_tooLarge = false;
    keep(std::move(bytes), std::move(updated));
}

void IniFile::failWrite(std::string_view reason) const
{
    // The path is inserted into the message, and a given reason is added in parentheses.
    std::string message = FormatMessage("In %s kann nicht geschrieben werden", {m_path});
    if (!reason.empty())
        message += " (" + std::string(reason) + ")";
    throw TavimoroError(message);
}
