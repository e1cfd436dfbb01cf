#pragma once

#include <string>
#include <string_view>

// Windows-1252 is the code page of every 8-bit file the tool reads or writes, on every OS.
namespace cp1252
{

// Bytes as stored in a file -> UTF-8. The five bytes that the code page leaves undefined map to U+FFFD.
std::string toUtf8(std::string_view bytes);

// UTF-8 -> bytes for a file. Characters outside the code page (and invalid UTF-8) become '?'.
std::string fromUtf8(std::string_view utf8);

// Text values of INI files: a text that the code page holds is stored as its bytes, exactly as fromUtf8
// gives them; any other text as a UTF-8 byte-order mark followed by its UTF-8 bytes, which no plain
// Windows-1252 value starts with ("ï»¿"). Reading takes such a value back as UTF-8 and every other value
// as Windows-1252, so files written by earlier versions, on either platform, read as before.
std::string fromUtf8Value(std::string_view utf8);
std::string toUtf8Value(std::string_view bytes);

} // namespace cp1252
