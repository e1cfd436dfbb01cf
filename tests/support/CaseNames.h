#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Rows of parameterised tables named after what they hold, so that test lists and CTest show the case instead
// of a dump of its bytes. A table gives its case a PrintTo and is instantiated with PrintedCaseName();
// GoogleTest refuses a table in which two rows come out with the same name.
namespace case_names
{

// A text as a test name: letters and digits stay, the signs that tell inputs apart become words, and every
// other run of characters becomes one underscore.
inline std::string identifier(std::string_view text)
{
    std::string name;
    const auto separate = [&name] {
        if (!name.empty() && name.back() != '_')
            name += '_';
    };
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            name += c;
            continue;
        }
        const char* word = c == '-'   ? "minus"
                           : c == '+' ? "plus"
                           : c == '.' ? "dot"
                           : c == ',' ? "comma"
                           : c == '$' ? "dollar"
                           : c == '%' ? "percent"
                                      : nullptr;
        separate();
        if (word) {
            name += word;
            separate();
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "empty" : name;
}

// Bytes as readable text: line ends, tabs and NULs by name, other control bytes and bytes above ASCII in hex.
inline std::string spelled(std::string_view bytes)
{
    if (bytes.empty())
        return "<empty>";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            text += "<CR>";
        else if (c == '\n')
            text += "<LF>";
        else if (c == '\t')
            text += "<TAB>";
        else if (c == '\0')
            text += "<NUL>";
        else if (byte < 0x20 || byte >= 0x7F) {
            constexpr char kHexDigits[] = "0123456789ABCDEF";
            text += "<x";
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0x0F];
            text += '>';
        } else {
            text += c;
        }
    }
    return text;
}

// The name generator: a row is named after its PrintTo.
struct PrintedCaseName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& row) const
    {
        return identifier(::testing::PrintToString(row.param));
    }
};

} // namespace case_names
