/*
 * Converts text between UTF-8 and Windows code pages with iconv, replacing what cannot be
 * converted instead of failing. Pass-through pages and pure ASCII return early; other text takes a
 * cached descriptor from Converter and runs through Convert, with a callback that chooses the
 * replacement. Descriptors are kept per thread, so threads share no conversion state. If iconv
 * offers no converter, ASCII is kept and the rest is replaced.
 */
#include "values/CodePages.h"

#include "values/Utf8.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>
#include <utility>

namespace {

// Unlisted pages fall back to CP1252. Callers therefore compare this name, not the page number, to
// decide whether the 1252 rules apply.
const char* IconvName(int codePage)
{
    switch (codePage) {
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1255: return "CP1255";
    default: return "CP1252";
    }
}

bool IsPassThrough(int codePage) { return codePage == 0 || codePage == 65001; }

// One conversion descriptor per direction and code page and thread, opened on first use: opening
// one per line would cost more than converting it.
struct SConverter {
    // This is the value iconv_open returns on failure, so it must not reach iconv_close.
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    ~SConverter()
    {
        if (handle != reinterpret_cast<iconv_t>(-1))
            iconv_close(handle);
    }
};

iconv_t Converter(int codePage, bool toUtf8)
{
    thread_local std::map<std::pair<int, bool>, std::unique_ptr<SConverter>> converters;
    // A failed open stays in the slot too, so it is not tried again on this thread and callers get
    // the invalid handle each time.
    std::unique_ptr<SConverter>& slot = converters[{codePage, toUtf8}];
    if (!slot) {
        slot = std::make_unique<SConverter>();
        slot->handle = toUtf8 ? iconv_open("UTF-8", IconvName(codePage)) : iconv_open(IconvName(codePage), "UTF-8");
    }
    // An earlier text may have ended in the middle of a sequence or in a shifted state.
    if (slot->handle != reinterpret_cast<iconv_t>(-1))
        iconv(slot->handle, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    return slot->handle;
}

// Bytes without a character in 1252. Decoding maps them to the code point of the same number and
// encoding maps them back, so 0x81 becomes U+0081 and then 0x81 again.
bool IsUndefined1252Byte(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Runs iconv over the input; at a sequence it cannot convert, `onBad` appends a replacement and
// answers how many input bytes to skip.
template <typename OnBad>
std::string Convert(iconv_t handle, std::string_view input, OnBad onBad)
{
    std::string out;
    out.reserve(input.size() + input.size() / 2 + 8);
    char buffer[1024];
    std::size_t pos = 0;
    while (pos < input.size()) {
        char* in = const_cast<char*>(input.data() + pos);
        std::size_t inLeft = input.size() - pos;
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        // Saved at once, since the append below may allocate and change errno.
        const int error = errno;
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        pos = input.size() - inLeft;
        if (result != static_cast<std::size_t>(-1))
            continue;
        // The output buffer is full: what was converted is already appended and pos has moved, so
        // the next round carries on from there.
        if (error == E2BIG)
            continue;
        // EILSEQ or EINVAL (a sequence cut off at the end): replace and go on.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        // The callback must answer at least 1, or the loop would stay at the same bad sequence.
        pos += onBad(out, input.substr(pos));
    }
    return out;
}

} // namespace

int CodePageOfLanguage(int language)
{
    switch (language) {
    case 5:
    case 21: return 1250;
    case 25: return 1251;
    case 13: return 1255;
    case 17: return 932;
    case 4: return 936;
    case 18: return 949;
    case 31748: return 950;
    default: return 1252;
    }
}

// For pass-through pages the bytes come back unchanged even when they are not valid UTF-8;
// allDefined is then the sole sign of it.
std::string DecodeCodePage(std::string_view bytes, int codePage, bool* allDefined)
{
    bool ignored = true;
    bool& defined = allDefined ? *allDefined : ignored;
    defined = true;
    if (IsPassThrough(codePage)) {
        defined = IsValidUtf8Text(bytes);
        return std::string(bytes);
    }
    bool ascii = true;
    for (unsigned char c : bytes)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return std::string(bytes);
    const iconv_t handle = Converter(codePage, true);
    const bool is1252 = std::string_view(IconvName(codePage)) == "CP1252";
    auto onBad = [is1252, &defined](std::string& out, std::string_view rest) -> std::size_t {
        const auto byte = static_cast<unsigned char>(rest.front());
        const bool kept = is1252 && IsUndefined1252Byte(byte);
        Utf8Append(out, kept ? static_cast<char32_t>(byte) : U'\uFFFD');
        defined = defined && kept;
        // Skipping one byte lets the byte after a broken lead byte be tried as a new start.
        return 1;
    };
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        std::string out;
        for (unsigned char c : bytes)
            Utf8Append(out, c < 0x80 ? static_cast<char32_t>(c) : U'\uFFFD');
        // Reached with at least one byte from 0x80 up, so something was replaced.
        defined = false;
        return out;
    }
    return Convert(handle, bytes, onBad);
}

std::string EncodeCodePage(std::string_view text, int codePage)
{
    if (IsPassThrough(codePage))
        return std::string(text);
    bool ascii = true;
    for (unsigned char c : text)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return std::string(text);
    const iconv_t handle = Converter(codePage, false);
    const bool is1252 = std::string_view(IconvName(codePage)) == "CP1252";
    // Skips the whole character, so a three-byte character gives one question mark, not three.
    auto onBad = [is1252](std::string& out, std::string_view rest) -> std::size_t {
        std::size_t next = 0;
        const char32_t ch = Utf8Decode(rest, next);
        if (is1252 && ch < 0x100 && IsUndefined1252Byte(static_cast<unsigned char>(ch)))
            out.push_back(static_cast<char>(ch));
        else
            out.push_back('?');
        return next == 0 ? 1 : next;
    };
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        std::string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const char32_t ch = Utf8Decode(text, pos);
            out.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
        }
        return out;
    }
    return Convert(handle, text, onBad);
}
