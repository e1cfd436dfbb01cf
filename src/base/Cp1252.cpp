/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes below 0x80 and from 0xA0 up map to the code
 * point of the same number, while 0x80..0x9F go through a 32-entry table. toUtf8 and fromUtf8
 * convert each byte or character, giving U+FFFD or '?' where the other side has no match.
 * fromUtf8Value and toUtf8Value form a pair for stored values: a text the code page cannot hold
 * keeps its UTF-8 bytes behind a leading mark, and reading removes the mark only when valid UTF-8
 * follows it.
 */
#include "base/Cp1252.h"

#include "base/Utf8.h"

#include <array>
#include <cstdint>

namespace
{

// 0x80..0x9F differ from Latin-1; 0 marks the undefined positions.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char32_t cp = kHighControls[byte - 0x80];
        // For example, 0x81 finds entry 1, which is 0, and so becomes U+FFFD.
        return cp ? cp : 0xFFFD;
    }
    return byte;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isValidUtf8(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        utf8::append(decoded, utf8::next(text, pos));
    // True only when decoding each character with utf8::next and encoding it again with
    // utf8::append gives back exactly the same bytes.
    return decoded == text;
}

char encodeCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    // A linear search over the 32 entries gives the byte 0x80 plus the index of the match; a
    // character in neither range nor the table becomes '?'.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp && cp != 0)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

bool isInCodePage(char32_t cp)
{
    // '?' is tested by itself because encodeCodePoint also returns '?' for every character it
    // cannot map.
    return cp == '?' || encodeCodePoint(cp) != '?';
}

} // namespace

namespace cp1252
{

std::string toUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        utf8::append(out, decodeByte(static_cast<unsigned char>(c)));
    return out;
}

std::string fromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        out += encodeCodePoint(utf8::next(text, pos));
    return out;
}

std::string fromUtf8Value(std::string_view text)
{
    std::string bytes = fromUtf8(text);
    if (!isValidUtf8(text))
        return bytes;
    std::size_t pos = 0;
    bool representable = true;
    while (representable && pos < text.size())
        representable = isInCodePage(utf8::next(text, pos));
    // A held text that starts like the mark is marked too, so that it is not taken for UTF-8.
    if (representable && !bytes.starts_with(kUtf8Mark))
        return bytes;
    return std::string(kUtf8Mark) + std::string(text);
}

std::string toUtf8Value(std::string_view bytes)
{
    // A mark followed by invalid UTF-8 is read entirely as Windows-1252, with the mark's own bytes
    // included.
    if (bytes.starts_with(kUtf8Mark) && isValidUtf8(bytes.substr(kUtf8Mark.size())))
        return std::string(bytes.substr(kUtf8Mark.size()));
    return toUtf8(bytes);
}

} // namespace cp1252
