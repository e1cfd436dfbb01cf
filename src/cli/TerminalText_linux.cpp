#include "cli/TerminalText.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <ostream>
#include <strings.h>

namespace
{

// The character set of the locale when it is not UTF-8; empty for UTF-8.
std::string& localeCharset()
{
    static std::string charset;
    return charset;
}

} // namespace

namespace TerminalText
{

void UseCharsetOfSystem()
{
    // A locale that is not installed, and the plain C one, keep UTF-8, as the terminals of today expect.
    if (std::setlocale(LC_CTYPE, "")) {
        const std::string codeset = nl_langinfo(CODESET);
        const bool keepUtf8 = strcasecmp(codeset.c_str(), "UTF-8") == 0 || codeset == "ANSI_X3.4-1968";
        if (!keepUtf8)
            localeCharset() = codeset;
    }
}

void Write(std::ostream& out, std::string_view utf8)
{
    const std::string& charset = localeCharset();
    if (charset.empty()) {
        out << utf8;
        return;
    }
    // What the locale's character set cannot hold becomes a close letter or a question mark.
    const iconv_t converter = iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        out << utf8;
        return;
    }
    std::string converted(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = converted.data();
    std::size_t outLeft = converted.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ || outLeft == 0)
            break;
        // A character with no form there at all: skip it, mark it.
        *outPtr++ = '?';
        --outLeft;
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    iconv_close(converter);
    converted.resize(converted.size() - outLeft);
    out << converted;
}

} // namespace TerminalText
