/*
 * Converts between UTF-8 bytes and code points and builds length, prefix, case and comparison
 * functions on that. Nearly everything walks a text through Utf8Decode, which moves a byte
 * position forward and turns malformed input into U+FFFD instead of failing; Utf8Append is the way
 * back. Case mapping handles ASCII directly and asks a locale table, loaded once, for the rest.
 * IsValidUtf8Text applies the same rules on its own, but rejects the text at the first malformed
 * sequence.
 */
#include "values/Utf8.h"

#include <locale>
#include <optional>
#include <stdexcept>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The case tables of the C library's UTF-8 locale follow the simple mappings of the Unicode
// character database; they do not depend on the locale the process runs in. ASCII is
// handled directly so that texts of plain letters never touch the table.
std::optional<std::locale> UnicodeLocale()
{
    // The std::locale constructor throws when the system lacks the named locale, so the names are
    // tried in turn and a failure just leads to the next.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        try {
            return std::locale(name);
        } catch (const std::runtime_error&) {
        }
    }
    return std::nullopt;
}

// Null when none of the locales exists; letters outside ASCII then keep their case and compare
// case-sensitively.
const std::ctype<wchar_t>* UnicodeCaseTable()
{
    // Loaded once, on first use. The static also keeps the locale alive, which the returned facet
    // pointer depends on.
    static const std::optional<std::locale> locale = UnicodeLocale();
    return locale ? &std::use_facet<std::ctype<wchar_t>>(*locale) : nullptr;
}

} // namespace

// Reads one code point at pos and moves pos past it. Before the end it always advances by at least
// one byte, so loops over a text terminate. At the end it returns 0 and leaves pos alone; a NUL
// byte also gives 0, so loops test pos, not the result.
char32_t Utf8Decode(std::string_view text, std::size_t& pos)
{
    if (pos >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t ch = 0;
    // The smallest code point that needs this length; anything lower is an overlong form.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2; ch = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3; ch = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4; ch = lead & 0x07; minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            // Only the lead byte is consumed, so the byte that broke the sequence is read afresh:
            // E2 41 gives U+FFFD and then "A".
            ++pos;
            return kReplacement;
        }
        ch = (ch << 6) | (byte & 0x3F);
    }
    // C0 80 would decode to 0, below the minimum 0x80, and is refused; surrogates and values above
    // 0x10FFFF are too.
    if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return ch;
}

void Utf8Append(std::string& out, char32_t ch)
{
    // Surrogates and out-of-range values are written as U+FFFD, so the output stays well-formed.
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        ch = kReplacement;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::string Utf8Encode(char32_t ch)
{
    std::string out;
    Utf8Append(out, ch);
    return out;
}

std::u32string Utf8ToUtf32(std::string_view text)
{
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        out += Utf8Decode(text, pos);
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t ch : text)
        Utf8Append(out, ch);
    return out;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        Utf8Decode(text, pos);
    return count;
}

// Counts code points, not bytes, so a sequence is never cut in half; a count beyond the end gives
// the whole text.
std::string Utf8Left(std::string_view text, std::size_t count)
{
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n)
        Utf8Decode(text, pos);
    return std::string(text.substr(0, pos));
}

char32_t Utf8FirstChar(std::string_view text)
{
    std::size_t pos = 0;
    return Utf8Decode(text, pos);
}

char32_t SimpleLowerCase(char32_t ch)
{
    if (ch < 0x80)
        return (ch >= 'A' && ch <= 'Z') ? ch + ('a' - 'A') : ch;
    const auto* table = UnicodeCaseTable();
    return table ? static_cast<char32_t>(table->tolower(static_cast<wchar_t>(ch))) : ch;
}

// Maps one code point to one, so "ß" cannot become "SS".
char32_t SimpleUpperCase(char32_t ch)
{
    if (ch < 0x80)
        return (ch >= 'a' && ch <= 'z') ? ch - ('a' - 'A') : ch;
    const auto* table = UnicodeCaseTable();
    return table ? static_cast<char32_t>(table->toupper(static_cast<wchar_t>(ch))) : ch;
}

namespace {
template <class Map>
std::string MapCase(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t ch = Utf8Decode(text, pos);
        // A genuine U+FFFD takes three bytes, so a length of 1 marks a malformed byte.
        if (ch == kReplacement && pos - start == 1)
            out += text[start]; // a malformed byte stays as it was
        else
            Utf8Append(out, map(ch));
    }
    return out;
}
} // namespace

std::string Utf8LowerCase(std::string_view text) { return MapCase(text, SimpleLowerCase); }
std::string Utf8UpperCase(std::string_view text) { return MapCase(text, SimpleUpperCase); }

// Orders by lower-cased code point, not by a language's alphabet. When one text runs out first it
// sorts first: "ab" against "ABC" gives -1.
int CompareNoCase(std::string_view left, std::string_view right)
{
    std::size_t l = 0, r = 0;
    while (l < left.size() && r < right.size()) {
        const char32_t a = SimpleLowerCase(Utf8Decode(left, l));
        const char32_t b = SimpleLowerCase(Utf8Decode(right, r));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (l < left.size())
        return 1;
    if (r < right.size())
        return -1;
    return 0;
}

// On success matched receives the number of bytes used in text, which can differ from the prefix
// size because the two cases of a letter may differ in length. It is left untouched on failure,
// and an empty prefix matches with 0.
bool StartsWithNoCase(std::string_view text, std::string_view prefix, std::size_t* matched)
{
    std::size_t i = 0, k = 0;
    while (k < prefix.size()) {
        if (i >= text.size())
            return false;
        if (SimpleLowerCase(Utf8Decode(text, i)) != SimpleLowerCase(Utf8Decode(prefix, k)))
            return false;
    }
    if (matched)
        *matched = i;
    return true;
}

// An empty text is valid, and NUL bytes are accepted like other ASCII.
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
        // E0 80 AF yields 0x2F, below 0x800, and is refused as overlong.
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                              (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
