/*
 * Collects text helpers for lists, hyperlinks, locale separators, dialog controls and number, page
 * and file name formats. Splitting and rewriting walk UTF-8 text one decoded character at a time
 * but copy the original bytes, so multibyte characters are not cut. The splitting functions append
 * to the caller's array without clearing it. Number styles are built from the ordinal, Roman and
 * alphabetic helpers, and the style numbers are positions in the lists that the List functions at
 * the end append, so both must change together.
 */
#include "values/TextHelpers.h"

#include "platform/Locale.h"
#include "platform/LogTarget.h"
#include "platform/TempFiles.h"
#include "values/Utf8.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>

namespace {

// The C library's classification in its neutral locale: ASCII only.
bool IsAsciiPunctuation(char32_t ch) { return ch < 0x80 && std::ispunct(static_cast<int>(ch)); }
// The range test must come first: std::isspace is undefined for values that don't fit an unsigned
// char. It also means that a no-break space doesn't count as white space.
bool IsAsciiSpace(char32_t ch) { return ch < 0x80 && std::isspace(static_cast<int>(ch)); }

std::string AsciiUpper(std::string text)
{
    // Bytes of multibyte UTF-8 characters lie outside a to z and pass through unchanged.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Cuts the text into pieces at every character for which `isDelimiter` holds (it may keep
// state: it sees every character in order). Follows the splitting rules of the header.
template <class IsDelimiter>
void SplitWhere(const std::string& text, std::vector<std::string>& array, IsDelimiter isDelimiter)
{
    std::size_t pieceStart = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // Utf8Decode moves `pos` past the character, so `at` keeps where the delimiter starts and
        // `pos` is where the next piece begins.
        const std::size_t at = pos;
        if (isDelimiter(Utf8Decode(text, pos))) {
            array.push_back(text.substr(pieceStart, at - pieceStart));
            pieceStart = pos;
        }
    }
    // The last piece is added only if bytes remain. Splitting "a;;b;" at ";" gives "a", "" and
    // "b", with no empty piece at the end, and an empty text gives nothing.
    if (pieceStart < text.size())
        array.push_back(text.substr(pieceStart));
}

// Rewrites a text character by character; `map` returns the replacement bytes of a character
// or null to keep its bytes as they are.
template <class Map>
void RewriteChars(std::string& text, Map map)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t ch = Utf8Decode(text, pos);
        // An empty replacement is not null, so it deletes the character.
        if (const char* replacement = map(ch))
            out += replacement;
        else
            out.append(text, at, pos - at);
    }
    text = std::move(out);
}

// A leading base-10 integer as the C library reads one: white space, a sign, digits, clamped
// to the 32-bit range. `end` is where the number ends, 0 when the text holds none.
struct LeadingInteger {
    int value = 0;
    std::size_t end = 0;
};

LeadingInteger ReadLeadingInteger(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsAsciiSpace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t digitsStart = pos;
    std::int64_t magnitude = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Clamping at each digit keeps a long run of digits from overflowing 64 bits. The limit is
        // one above INT_MAX so that "-2147483648" can be represented; the positive "2147483648" is
        // brought down to 2147483647 below.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[pos] - '0'), std::int64_t(INT_MAX) + 1);
        ++pos;
    }
    // White space or a sign without digits counts as no number, so `end` goes back to 0.
    if (pos == digitsStart)
        return {};
    const std::int64_t signedValue = negative ? -magnitude : std::min<std::int64_t>(magnitude, INT_MAX);
    return {static_cast<int>(signedValue), pos};
}

} // namespace

int FindStringIndex(const std::string& text, const std::vector<std::string>& array)
{
    auto it = std::find(array.begin(), array.end(), text);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}

int FindWordFrom(int start, const std::vector<std::uint16_t>& array, std::uint16_t value)
{
    // A negative start searches from the beginning; a start past the end finds nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < array.size(); ++i)
        if (array[i] == value)
            return static_cast<int>(i);
    return -1;
}

void AddUniqueWord(std::vector<std::uint16_t>& array, std::uint16_t value)
{
    if (std::find(array.begin(), array.end(), value) == array.end())
        array.push_back(value);
}

int CompareTextNoCase(const std::string* left, const std::string* right)
{
    // A null on either side writes the assertion line and compares as equal.
    if (!TV_CHECK(left && right))
        return 0;
    return CompareNoCase(*left, *right);
}

int CompareTextNoCaseDescending(const std::string* left, const std::string* right)
{
    // Swapping the arguments reverses the order while equal texts still give 0.
    return CompareTextNoCase(right, left);
}

void ReplaceCharBySpace(std::string& text, char32_t ch)
{
    RewriteChars(text, [ch](char32_t c) -> const char* { return c == ch ? " " : nullptr; });
}

// In Windows control texts a single "&" marks the access key and "&&" shows one ampersand. Apply
// it once per text: "R&D" becomes "R&&D", and a second pass would give four.
void DoubleAmpersands(std::string& text)
{
    RewriteChars(text, [](char32_t c) -> const char* { return c == '&' ? "&&" : nullptr; });
}

// Punctuation and white space outside ASCII stay in the text.
void RemovePunctuationAndSpaces(std::string& text)
{
    RewriteChars(text, [](char32_t c) -> const char* {
        return (IsAsciiPunctuation(c) || IsAsciiSpace(c)) ? "" : nullptr;
    });
}

void SplitString(char32_t delimiter, const std::string& text, std::vector<std::string>& array)
{
    SplitWhere(text, array, [delimiter](char32_t c) { return c == delimiter; });
}

void SplitBySeparators(const std::string& text, std::vector<std::string>& array, const std::string& separators,
                       char32_t defaultSeparator)
{
    const std::u32string list = Utf8ToUtf32(separators);
    std::size_t next = 0;
    std::size_t pieceStart = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        // Each separator is good for one split, in list order, and the default takes over when the
        // list is used up. With "-." and default "/", "a-b.c/d" gives a, b, c, d, while "a.b-c"
        // gives "a.b" and "c", because "." is not awaited until "-" has been found.
        const char32_t separator = next < list.size() ? list[next] : defaultSeparator;
        if (Utf8Decode(text, pos) == separator) {
            array.push_back(text.substr(pieceStart, at - pieceStart));
            pieceStart = pos;
            ++next;
        }
    }
    if (pieceStart < text.size())
        array.push_back(text.substr(pieceStart));
}

void SplitStringOutsideBrackets(const std::string& text, std::vector<std::string>& array, char32_t delimiter)
{
    bool inBrackets = false;
    // The flag lives outside the lambda and follows the characters in order. Brackets don't nest,
    // so the first "]" closes them, and they stay in the pieces: "a,[b,c],d" gives "a", "[b,c]"
    // and "d". After an unclosed "[" nothing more is split off.
    SplitWhere(text, array, [&inBrackets, delimiter](char32_t c) {
        if (c == '[')
            inBrackets = true;
        else if (c == ']')
            inBrackets = false;
        return !inBrackets && c == delimiter;
    });
}

void SplitAtPunctuation(const std::string& text, std::vector<std::string>& array)
{
    // The asterisk stays inside its piece, and blanks don't split.
    SplitWhere(text, array, [](char32_t c) { return c != '*' && IsAsciiPunctuation(c); });
}

std::string JoinStrings(const std::vector<std::string>& array, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < array.size(); ++i) {
        // Splitting the result need not restore the array: "a" and "" join to "a;", which
        // SplitString reads as "a" alone.
        if (i > 0)
            out += separator;
        out += array[i];
    }
    return out;
}

std::string JoinStringsWithChar(const std::vector<std::string>& array, char32_t separator)
{
    return JoinStrings(array, Utf8Encode(separator));
}

void SplitHyperlink(const std::string& text, std::string& address, std::string& subaddress)
{
    const std::size_t hash = text.find('#');
    // The first "#" divides, so "a.htm#b#c" gives "a.htm" and "b#c". A text that begins with "#"
    // stays whole in the address.
    if (hash != std::string::npos && hash > 0) {
        // `address` is overwritten before the subaddress is cut from `text`, so the two must not
        // be the same string.
        address = text.substr(0, hash);
        subaddress = text.substr(hash + 1);
    } else {
        address = text;
        subaddress.clear();
    }
}

std::string JoinHyperlink(const std::string& address, const std::string& subaddress)
{
    return subaddress.empty() ? address : address + "#" + subaddress;
}

std::string GetLocaleText(const char* defaultText, const tvplatform::LocaleInfo& locale, LocaleItem item)
{
    const std::string* text = nullptr;
    switch (item) {
    case LocaleItem::DecimalSeparator: text = &locale.decimalSeparator; break;
    case LocaleItem::ThousandSeparator: text = &locale.thousandSeparator; break;
    case LocaleItem::ListSeparator: text = &locale.listSeparator; break;
    case LocaleItem::DateSeparator: text = &locale.dateSeparator; break;
    case LocaleItem::TimeSeparator: text = &locale.timeSeparator; break;
    case LocaleItem::CurrencySymbol: text = &locale.currencySymbol; break;
    case LocaleItem::IntlCurrencySymbol: text = &locale.intlCurrencySymbol; break;
    case LocaleItem::AmDesignator: text = &locale.am; break;
    case LocaleItem::PmDesignator: text = &locale.pm; break;
    }
    // The default serves only an item value that none of the cases names; a locale text that is
    // empty does not bring it in.
    if (!text)
        return defaultText ? defaultText : "";
    return Utf8Left(*text, 255);
}

char32_t GetListSeparator()
{
    const std::string& separator = tvplatform::CurrentLocale().listSeparator;
    std::size_t pos = 0;
    const char32_t ch = Utf8Decode(separator, pos);
    // A replacement character after one byte means the byte could not be decoded, since a real
    // U+FFFD takes three bytes in UTF-8. The comma then stands in.
    if (ch == 0xFFFD && pos == 1)
        return ',';
    return ch;
}

std::string GetTempFilePath(bool unique)
{
    std::error_code error;
    const std::filesystem::path path =
        unique ? tvplatform::CreateUserTempFile("WBS", ".tmp", error)
               : tvplatform::CreateUserTempFile("Morrowfield-", ".txt", error);
    return path.string();
}

// Moves the state between box and variable, from the box when `saveAndValidate` is true. Saving
// logs a state outside 0 to 2 but still stores it; loading turns such a value into 0, in the
// caller's variable too.
void DDX_TriStateCheck(bool saveAndValidate, ICheckBoxControl& box, int& value, int mode)
{
    if (saveAndValidate) {
        value = box.GetCheck();
        TV_CHECK(value >= 0 && value <= 2);
        return;
    }
    if (value < 0 || value > 2)
        value = 0;
    // The three-state setting goes before the check value, so the box already has its third state
    // when it is given 2.
    box.SetThreeState(mode == 2);
    box.SetCheck(value);
}

void SpinIntegerText(int minimum, IEditControl& edit, int delta, int maximum)
{
    // The sum is formed in 64 bits so that a large delta can't overflow. Text without a leading
    // number counts as 0, and anything after the number is lost: "5 days" with delta 1 becomes
    // "6".
    std::int64_t result = std::int64_t(ReadLeadingInteger(Utf8Left(edit.GetText(), 63)).value) + delta;
    result = std::max<std::int64_t>(result, minimum);
    // Applied last, so the maximum wins if the two limits cross.
    result = std::min<std::int64_t>(result, maximum);
    edit.SetText(std::to_string(result));
}

bool ParseInteger(const std::string& text, int& value)
{
    const LeadingInteger number = ReadLeadingInteger(text);
    // Stored even when the result is false: "12x" returns false with 12. An empty text, or one of
    // spaces and tabs, returns true with 0.
    value = number.value;
    std::size_t pos = number.end;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    return pos == text.size();
}

const char* OrdinalSuffix(int number)
{
    if (number >= 1000)
        number %= 1000;
    if (number >= 100)
        number %= 100;
    // Numbers up to 20 are left whole so that 11, 12 and 13 get "th": 112 is cut to 12 and gives
    // "th", while 121 is cut to 21, then 1, and gives "st".
    if (number > 20)
        number %= 10;
    switch (number) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

std::string RomanNumeral(int number)
{
    struct Pair { int value; const char* letters; };
    static const Pair kPairs[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"},
    };
    std::string out;
    // Takes the largest value that still fits, which needs the pairs in descending order: 1994
    // gives m, cm, xc, iv. Zero and negative numbers give an empty text, and 4000 gives "mmmm".
    for (const Pair& pair : kPairs)
        for (; number >= pair.value; number -= pair.value)
            out += pair.letters;
    return out;
}

std::string AlphabeticNumeral(int number)
{
    std::string out;
    // There is no zero digit, hence the subtraction of 1 before dividing. For 28, 27 % 26 = 1
    // gives "b" and 27 / 26 = 1 then gives "a" in front, so "ab"; 26 gives "z".
    for (; number > 0; number = (number - 1) / 26)
        out.insert(out.begin(), static_cast<char>('a' + (number - 1) % 26));
    return out;
}

std::string FormatNumberStyle(int number, int style)
{
    const std::string decimal = std::to_string(number);
    // Zero has no Roman or alphabetic form, and it gets no ordinal suffix either. Negative numbers
    // fall back to decimal in styles 3 to 6.
    if (number == 0)
        return decimal;
    switch (style) {
    case 1: return decimal + OrdinalSuffix(number);
    case 2: return AsciiUpper(decimal + OrdinalSuffix(number));
    case 3: return number > 0 ? AlphabeticNumeral(number) : decimal;
    case 4: return number > 0 ? AsciiUpper(AlphabeticNumeral(number)) : decimal;
    case 5: return number > 0 ? RomanNumeral(number) : decimal;
    case 6: return number > 0 ? AsciiUpper(RomanNumeral(number)) : decimal;
    default: return decimal;
    }
}

std::string FormatPageNumber(int page, int pageCount, int firstPageNumber, int style)
{
    // With a first page number of 5, page 3 is shown as 7. Styles 1 to 5 and the default use this
    // number; styles 6 to 16 use the plain page and count.
    const int n = page + firstPageNumber - 1;
    const std::string p = std::to_string(page);
    const std::string c = std::to_string(pageCount);
    const std::string pLower = RomanNumeral(page), cLower = RomanNumeral(pageCount);
    const std::string pUpper = AsciiUpper(pLower), cUpper = AsciiUpper(cLower);
    switch (style) {
    case 1: return RomanNumeral(n);
    case 2: return AsciiUpper(RomanNumeral(n));
    case 3: return "Page " + std::to_string(n);
    case 4: return "Page " + RomanNumeral(n);
    case 5: return "Page " + AsciiUpper(RomanNumeral(n));
    case 6: return p + OrdinalSuffix(page) + " Page";
    case 7: return p + " of " + c;
    case 8: return pLower + " of " + cLower;
    case 9: return pUpper + " of " + cUpper;
    case 10: return p + "/" + c;
    case 11: return pLower + "/" + cLower;
    case 12: return pUpper + "/" + cUpper;
    case 13: return "Page " + p + " of " + c;
    case 14: return "Page " + pLower + " of " + cLower;
    case 15: return "Page " + pUpper + " of " + cUpper;
    case 16: return p + OrdinalSuffix(page) + " Page of " + c;
    default: return std::to_string(n);
    }
}

std::string FormatFileName(const std::string& path, int style)
{
    const std::filesystem::path file(path);
    switch (style) {
    case 1: return file.filename().string();
    // replace_extension changes the path it is called on, so it works on a copy of the const one.
    // It removes just the last extension, as stem does: "plan.v2.txt" leaves "plan.v2".
    case 2: return std::filesystem::path(file).replace_extension().string();
    case 3: return path;
    default: return file.stem().string();
    }
}

void ListNumberingStyles(std::vector<std::string>& array)
{
    // The position of each sample is the style number for FormatNumberStyle, starting with 0 for
    // plain decimals.
    array.insert(array.end(), {"1, 2, 3...", "1st, 2nd, 3rd...", "1ST, 2ND, 3RD...", "a, b, c...", "A, B, C...",
                               "i, ii, iii...", "I, II, III..."});
}

void ListPageNumberStyles(std::vector<std::string>& array)
{
    // Seventeen samples for styles 0 to 16 of FormatPageNumber, in that order.
    array.insert(array.end(), {"1, 2, 3...", "i, ii, iii...", "I, II, III...", "Page 1, Page 2...",
                               "Page i, Page ii..", "Page I, Page II...", "1st Page, 2nd Page...", "1 of 5...",
                               "i of v...", "II of V...", "1/5, 2/5...", "i/v, ii/v...", "II/V, II/V...",
                               "Page 1 of 5...", "Page i of v...", "Page I of V...", "1st Page of 5..."});
}

void ListFileNameStyles(std::vector<std::string>& array)
{
    // In the order of FormatFileName's styles 0 to 3.
    array.insert(array.end(), {"name", "name.ext", "C:\\path\\name", "C:\\path\\name.ext"});
}
