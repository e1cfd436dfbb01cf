/*
 * Copies a serial into the 64-byte bridge buffer, either as given or with a zero byte after each
 * char for UTF-16LE.
 */
#include "BridgeCommon.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr std::size_t kSerialBufferSize = 64;
}

void FillSerialBuffer(const std::string& serial, bool toAscii, char* buffer, std::uint8_t* length)
{
    std::string bytes;
    if (toAscii) {
        bytes = serial;
    } else {
        for (const char c : serial) {
            bytes += c;
            bytes += '\0';
        }
    }
    // A 40-char serial widens to 80 bytes, so 64 are copied, with no terminator and a length of
    // 64.
    const std::size_t used = std::min(bytes.size(), kSerialBufferSize);
    std::memcpy(buffer, bytes.data(), used);
    if (used < kSerialBufferSize)
        buffer[used] = '\0';
    *length = static_cast<std::uint8_t>(used);
}
