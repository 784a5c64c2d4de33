#include "exchange/TextFileDecoding.h"

#include "records/values/NumberType.h"
#include "records/values/Utf8.h"

#include <iconv.h>

#include <cerrno>

namespace {

// The Windows-1252 characters of the bytes 0x80-0x9F; 0 where the code page defines none.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

bool IsValidUtf8Text(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = code << 6 | (d & 0x3F);
        }
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                              (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            out.push_back(byte);
            continue;
        }
        char32_t code = c;
        if (c < 0xA0 && kHigh1252[c - 0x80] != 0)
            code = kHigh1252[c - 0x80];
        out += Utf8Encode(code);
    }
    return out;
}

int CodePageOfLanguage(int language)
{
    switch (language) {
    case LANG_CZECH: case LANG_POLISH: return 1250;
    case LANG_RUSSIAN: return 1251;
    case LANG_HEBREW: return 1255;
    case LANG_JAPANESE: return 932;
    case LANG_SIMPLIFIED_CHINESE: return 936;
    case LANG_KOREAN: return 949;
    case LANG_TRADITIONAL_CHINESE: return 950;
    default: return 1252;
    }
}

std::string DecodeCodePage(std::string_view bytes, int codePage)
{
    if (codePage == 1252)
        return Windows1252ToUtf8(bytes);
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return Windows1252ToUtf8(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte sequence the code page lacks (or one cut off at the end): one replacement
            // character for its first byte, then reading goes on.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
    return out;
}

bool DecodeTextFileBytes(std::string_view bytes, std::string& text, int (*languageOf)(std::string_view, void*),
                         void* context)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (marked)
        bytes.remove_prefix(kByteOrderMark.size());
    if (IsValidUtf8Text(bytes)) {
        if (!marked)
            return false;
        text.assign(bytes);
        return true;
    }
    const int language = languageOf ? languageOf(bytes, context) : 0;
    text = DecodeCodePage(bytes, CodePageOfLanguage(language));
    return true;
}
