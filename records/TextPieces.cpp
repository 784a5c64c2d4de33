/*
 * Cuts delimited text into pieces and steps, compares and shortens code values, with no state kept
 * between calls. Quoting is understood in ReplaceCharOutsideQuotes alone: it turns a raw line into
 * one where each remaining tab parts two fields. GetTabField and the other piece functions search
 * for the bare separator, so a quoted line has to go through that rewriting first. Piece and line
 * numbers start at 0.
 */
#include "records/TextPieces.h"

#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>

namespace {

// Whether the text holds the separator's bytes at pos.
bool SeparatorAt(const std::string& text, std::size_t pos, const std::string& separator)
{
    // A pos equal to the text's length is allowed, as after a closing quote at the very end: the
    // rest is empty and does not match. A larger pos would make compare throw.
    return !separator.empty() && text.compare(pos, separator.size(), separator) == 0;
}

} // namespace

// Walks over n separators from the start at each call, so reading all pieces this way rescans the
// text; SplitPieces does it in one pass. An empty result can mean an empty piece or a missing one:
// "a,,b" gives it for 1 and for 3.
std::string NthPiece(const std::string& text, int n, char separator)
{
    if (n < 0)
        return {};
    std::size_t start = 0;
    for (int k = 0; k < n; ++k) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos)
            return {};
        start = at + 1;
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The pieces are views into the text, which must outlive them. Empty text gives one empty piece,
// and a separator at the end adds an empty last one.
std::vector<std::string_view> SplitPieces(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string TrimWhiteSpace(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string GetTabField(int n, const std::string& line) { return NthPiece(line, n, '\t'); }

int FindWordIndex(const std::vector<std::uint16_t>& array, std::uint16_t value)
{
    const auto it = std::find(array.begin(), array.end(), value);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}

// Quotes: outside a quoted stretch a quoting character opens one; inside, a doubled quoting
// character is one literal quoting character and a single one closes the stretch. So an empty
// quoted field is empty, and four quoting characters in a row give one.
int ReplaceCharOutsideQuotes(std::string& text, char32_t separator, char32_t quote)
{
    // Empty text has 0 fields; other text starts at 1, since n separators part n + 1 fields.
    if (text.empty())
        return 0;
    const std::string separatorText = Utf8Encode(separator);
    const std::string quoteText = Utf8Encode(quote);
    std::string out;
    out.reserve(text.size());
    int fields = 1;
    bool inQuotes = false;
    std::size_t pos = 0;
    if (separatorText.size() == 1 && quoteText.size() == 1) {
        // The usual single-byte separator and quote, compared byte by byte into a buffer of the
        // text's size (the output is never longer): the same rules as the general loop below,
        // which would otherwise run over every record of an imported file.
        const char sep = separatorText[0];
        const char q = quoteText[0];
        const std::size_t size = text.size();
        out.resize(size);
        char* to = out.data();
        const char* from = text.data();
        // With a comma and double quotes, a,"b,""c""" becomes a, a tab, then b,"c" and counts 2
        // fields: the second comma is inside the quotes and stays.
        while (pos < size) {
            const char c = from[pos];
            // Carriage returns are dropped even inside quotes, while line feeds are kept.
            if (c == '\r') {
                ++pos;
            } else if (c == q) {
                ++pos;
                if (!inQuotes) {
                    inQuotes = true;
                } else if (pos < size && from[pos] == q) {
                    ++pos;
                    *to++ = q;
                } else {
                    inQuotes = false;
                }
            } else if (!inQuotes && c == sep) {
                ++pos;
                *to++ = '\t';
                ++fields;
            } else {
                *to++ = c == '\t' ? ' ' : c;
                ++pos;
            }
        }
        // Dropped quotes and carriage returns leave unused bytes at the end of the buffer, which
        // are cut off here.
        out.resize(static_cast<std::size_t>(to - out.data()));
        text = std::move(out);
        return fields;
    }
    // Stepping by single bytes is enough for longer separators, because in valid UTF-8 an encoded
    // character never matches from the middle of another.
    while (pos < text.size()) {
        if (text[pos] == '\r') {
            ++pos;
            continue;
        }
        if (SeparatorAt(text, pos, quoteText)) {
            pos += quoteText.size();
            if (!inQuotes) {
                inQuotes = true;
            } else if (SeparatorAt(text, pos, quoteText)) {
                pos += quoteText.size();
                out += quoteText;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (!inQuotes && SeparatorAt(text, pos, separatorText)) {
            pos += separatorText.size();
            out.push_back('\t');
            ++fields;
            continue;
        }
        // A tab that does not separate fields is data and becomes a blank.
        out.push_back(text[pos] == '\t' ? ' ' : text[pos]);
        ++pos;
    }
    text = std::move(out);
    return fields;
}

// A line feed that ends the text starts no further line: "a\nb\n" counts 2, and empty text counts
// 1.
int CountTextLines(const std::string& text)
{
    int count = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && i + 1 < text.size())
            ++count;
    }
    return count;
}

std::string GetTextLine(int index, const std::string& text) { return NthPiece(text, index, '\n'); }

// Counts up from the last character, each keeping its kind: "Az" becomes "Ba" and "a9" becomes
// "b0". An empty code starts at 1, padded with zeros to the width, so width 3 gives "001".
void NextCodeValue(std::string& code, int width)
{
    if (code.empty()) {
        code.assign(static_cast<std::size_t>(std::max(0, width - 1)), '0');
        code += '1';
        return;
    }
    for (std::size_t i = code.size(); i-- > 0;) {
        char& c = code[i];
        if ((c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y') || (c >= '0' && c <= '8')) {
            ++c;
            return;
        }
        // A wrapped character carries to the one on its left; characters that are neither ASCII
        // letters nor digits are passed over unchanged, so "A-9" gives "B-0".
        if (c == 'Z')
            c = 'A';
        else if (c == 'z')
            c = 'a';
        else if (c == '9')
            c = '0';
    }
    // Reached when the carry runs off the front; the code then grows by one character of the last
    // one's kind: "zz" gives "aaa", "99" gives "000".
    const char last = code.back();
    code += (last >= '0' && last <= '9') ? '0' : 'a';
}

// Length in characters decides first, so "10" is greater than "9"; only equal lengths are compared
// as text, ignoring case.
bool CodePartGreater(const std::string& x, const std::string& y)
{
    const std::size_t lx = Utf8Length(x);
    const std::size_t ly = Utf8Length(y);
    return lx != ly ? lx > ly : CompareNoCase(x, y) > 0;
}

// "1.2.3" gives "1.2"; a code without a dot has no parent and gives an empty string.
std::string GetParentCode(std::string_view code)
{
    const std::size_t dot = code.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(code.substr(0, dot));
}

int FindStringNoCase(std::string_view text, const std::vector<std::string>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (EqualNoCase(text, list[i]))
            return static_cast<int>(i);
    }
    return -1;
}
