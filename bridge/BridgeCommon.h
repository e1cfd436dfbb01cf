#pragma once

#include <cstdint>
#include <string>

// The status codes of the six entry points, on every system.
enum Status : std::int32_t {
    kSuccess = 0,
    kInvalidParameter = 1,
    kDeviceNotFound = 2,
    kInvalidHandle = 3,
    kReadFailed = 4,
};

// The serial number as the bridge library hands it out: 8-bit text (toAscii) or UTF-16LE, cut to the
// 64-byte buffer, NUL-terminated when shorter; length receives the bytes used.
void FillSerialBuffer(const std::string& serial, bool toAscii, char* buffer, std::uint8_t* length);
