/*
 * Splits UTF-8 XML into start tags, text and end tags for a sink, using expat only to judge
 * non-ASCII names and to word errors. Feed passes the start of the data through PrologDeclaration,
 * then Run picks Text or Markup for each token. A token cut off by the end of a block sends
 * nothing to the sink and is read again whole from the next block. The stack of open element names
 * decides what may stand at a position and which end tag fits. Unsupported is returned only before
 * the first event, so another parser can still begin at the first byte.
 */
#include "xml/XMLTokenizer.h"

#include "values/Utf8.h"

#include <expat.h>

#include <array>
#include <cstring>
#include <string_view>

namespace {

// What a byte is to the scanners.
enum EByte : unsigned char {
    kPlain = 0,   // a character that needs nothing
    kAmpersand,   // a reference starts
    kReturn,      // a line end to turn into a line feed
    kBracket,     // ']': "]]>" may not stand in text
    kInvalid,     // a control character XML does not allow
    kHigh,        // the lead byte of a UTF-8 sequence (or a stray byte)
    kLess,        // '<'
    kSpaceLike,   // tab or line feed: a blank in an attribute value
    kQuote,       // either quote
};

// Builds the lookup table of one scanner. Text has no entry for '<' because it is only given the
// bytes before the next one, and none for quotes because they mean nothing there. DEL (0x7F) stays
// plain in both tables.
constexpr std::array<unsigned char, 256> MakeTable(bool attribute)
{
    std::array<unsigned char, 256> table{};
    // The whole control range is marked first; the lines below then take tab, line feed and
    // carriage return out of it again, so this order matters.
    for (int c = 0; c < 0x20; ++c)
        table[c] = kInvalid;
    table['\t'] = attribute ? kSpaceLike : kPlain;
    table['\n'] = attribute ? kSpaceLike : kPlain;
    table['\r'] = kReturn;
    table['&'] = kAmpersand;
    if (attribute) {
        table['<'] = kLess;
        table['"'] = kQuote;
        table['\''] = kQuote;
    } else {
        table[']'] = kBracket;
    }
    for (int c = 0x80; c < 0x100; ++c)
        table[c] = kHigh;
    return table;
}

constexpr std::array<unsigned char, 256> kTextBytes = MakeTable(false);
constexpr std::array<unsigned char, 256> kAttributeBytes = MakeTable(true);

// 1 a letter that may start a name, 2 a character that may follow; bytes from 0x80 are taken
// as name characters and the name is then checked as a whole.
constexpr std::array<unsigned char, 256> MakeNameTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = 1;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = 1;
    table['_'] = 1;
    table[':'] = 1;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = 2;
    table['-'] = 2;
    table['.'] = 2;
    for (int c = 0x80; c < 0x100; ++c)
        table[c] = 3;
    return table;
}

constexpr std::array<unsigned char, 256> kNameBytes = MakeNameTable();

unsigned char Byte(const char* p) { return static_cast<unsigned char>(*p); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length of the UTF-8 sequence of one XML character at p: 0 when it is malformed or no
// XML character (surrogates, U+FFFE, U+FFFF), -1 when the data ends inside it.
int CharacterLength(const char* p, const char* end)
{
    const unsigned c = Byte(p);
    const auto follows = [&](int i, unsigned low, unsigned high) {
        return p + i < end && Byte(p + i) >= low && Byte(p + i) <= high;
    };
    const auto ended = [&](int count) { return end - p < count; };
    int length = 0;
    bool good = false;
    // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
    // character. They fall through with length 0 and are refused, as is a continuation byte
    // without a lead byte.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        good = follows(1, 0x80, 0xBF);
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // The narrower second-byte ranges shut out overlong forms (after 0xE0) and surrogates
        // (after 0xED). The last test refuses EF BF BE and EF BF BF, which are U+FFFE and U+FFFF;
        // it reads both bytes only after they were found present.
        good = follows(1, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF) && follows(2, 0x80, 0xBF) &&
               !(c == 0xEF && Byte(p + 1) == 0xBF && Byte(p + 2) >= 0xBE);
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        // After 0xF0 the second byte starts at 0x90 to shut out overlong forms; after 0xF4 it ends
        // at 0x8F, which keeps the character at or below U+10FFFF.
        good = follows(1, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF) && follows(2, 0x80, 0xBF) &&
               follows(3, 0x80, 0xBF);
    }
    if (good)
        return length;
    // With E2 82 at the end of the data the result is -1, as a third byte may follow; with E2 41
    // it is 0 at once. The narrower second-byte ranges are not tested here: E0 80 gives -1 now and
    // 0 when its third byte is there.
    if (length > 0 && ended(length)) {
        // Only the missing bytes can still make it whole: check those present.
        for (int i = 1; p + i < end; ++i)
            if (Byte(p + i) < 0x80 || Byte(p + i) > 0xBF)
                return 0;
        return -1;
    }
    return 0;
}

// Needed for numeric references, whose value does not pass through CharacterLength.
bool IsXmlCharacter(unsigned long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool StartsWith(const char* p, const char* end, std::string_view word)
{
    return static_cast<std::size_t>(end - p) >= word.size() && std::memcmp(p, word.data(), word.size()) == 0;
}

// Whether the data so far could still begin with word.
bool CouldStartWith(const char* p, const char* end, std::string_view word)
{
    // A complete word gives false here, so callers test StartsWith as well. No data at all counts
    // as a possible start.
    const std::size_t size = static_cast<std::size_t>(end - p);
    return size < word.size() && std::memcmp(p, word.data(), size) == 0;
}

bool EqualsNoCase(const char* p, const char* end, std::string_view word)
{
    if (static_cast<std::size_t>(end - p) != word.size())
        return false;
    // The word has to be given in lower case, since setting bit 0x20 turns 'U' (0x55) into 'u'
    // (0x75). The '-' of "utf-8" has that bit already.
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((p[i] | 0x20) != word[i])
            return false;
    return true;
}

// Bounds the memory for a document with very many different names; names past the limit are still
// judged, but each time they occur.
constexpr std::size_t kMaxAcceptedNames = 4096;

} // namespace

CXMLTokenizer::CXMLTokenizer(IXMLTokenSink& sink) : m_sink(sink)
{
    m_names.reserve(1024);
    m_nameStarts.reserve(64);
}

CXMLTokenizer::~CXMLTokenizer() = default;

// The flag is read through the pointer before each token, so it has to stay valid during the
// parse. A null pointer or a block size of 0 turns stopping off.
void CXMLTokenizer::SetStopFlag(const bool* stopFlag, std::size_t blockSize)
{
    m_stopFlag = stopFlag;
    m_blockSize = blockSize;
}

void CXMLTokenizer::CountLines(const char* begin, const char* end)
{
    for (const char* p = begin; p < end;) {
        const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!found)
            break;
        p = static_cast<const char*>(found) + 1;
        ++m_lines;
        // The offset in the whole input, not in the block, of the byte after the line feed. It
        // relies on m_offset being the offset of m_data, so callers count lines before they move
        // m_offset on.
        m_lineStart = m_offset + static_cast<std::size_t>(p - m_data);
    }
}

CXMLTokenizer::EStep CXMLTokenizer::Refuse(const char* at, int code)
{
    Fail(at, code);
    return EStep::Error;
}

void CXMLTokenizer::Fail(const char* at, int code)
{
    // The failure ends the parse: the line count may run on to the error.
    CountLines(m_data, at);
    const std::size_t column = m_offset + static_cast<std::size_t>(at - m_data) - m_lineStart;
    m_errorText = "line " + std::to_string(m_lines + 1) + ", column " + std::to_string(column) + ": " +
                  XML_ErrorString(static_cast<XML_Error>(code));
}

// The used bytes are finished with; the next call has to start with the first byte not used,
// followed by new data. Before the root element starts, used stays 0 and the caller gives
// everything again from the first byte, with more behind it. With final set, no data can follow,
// so a token that is cut off becomes an error instead of More.
CXMLTokenizer::EResult CXMLTokenizer::Feed(const char* data, std::size_t size, bool final, std::size_t& used)
{
    m_data = data;
    m_end = data + size;
    m_final = final;
    used = 0;
    // Until the root element starts everything is read again from the first byte.
    const std::size_t before = m_rootStarted ? m_offset : 0;
    if (!m_rootStarted) {
        const EStep step = PrologDeclaration();
        if (step == EStep::More)
            return EResult::More;
        if (step != EStep::Ok)
            return EResult::Unsupported;
    }
    const EResult result = Run();
    // When the root started in this very call, before is 0 and the count takes in the prolog too.
    if (m_rootStarted)
        used = m_offset - before;
    return result;
}

// The byte-order mark, the encoding and the XML declaration: what this reader takes in, or
// Unsupported for the library. Sets m_data past what it read.
CXMLTokenizer::EStep CXMLTokenizer::PrologDeclaration()
{
    const char* p = m_data;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Fewer than three bytes may still turn out to be the mark, so the decision waits unless the
    // data is final.
    if (!m_final && (p == m_end || CouldStartWith(p, m_end, kByteOrderMark)))
        return EStep::More;
    if (StartsWith(p, m_end, kByteOrderMark))
        p += kByteOrderMark.size();
    // Another encoding (UTF-16 starts with a zero byte or its own mark) or anything that
    // starts in an unexpected way is for the library.
    if (p < m_end && *p != '<' && !IsSpace(*p))
        return EStep::Unsupported;
    constexpr std::string_view kDeclaration = "<?xml";
    if (!m_final && CouldStartWith(p, m_end, "<?xml "))
        return EStep::More;
    // The byte after "<?xml" has to be a blank or '?', so that an instruction such as
    // "<?xml-stylesheet" is not taken for the declaration.
    if (StartsWith(p, m_end, kDeclaration) && m_end - p > 5 && (IsSpace(p[5]) || p[5] == '?')) {
        const char* close = nullptr;
        for (const char* q = p + 5; q + 1 < m_end; ++q) {
            if (q[0] == '?' && q[1] == '>') {
                close = q;
                break;
            }
        }
        // A declaration without an end in final data is a fault, which is left to the library to
        // report.
        if (!close)
            return m_final ? EStep::Unsupported : EStep::More;
        // The plain form: version 1.0, then optionally UTF-8 and standalone yes or no.
        const char* q = p + 5;
        const auto spaces = [&] {
            const char* start = q;
            while (q < close && IsSpace(*q))
                ++q;
            return q != start;
        };
        // 1 read, 0 absent (nothing moved), -1 malformed.
        const auto pseudoAttribute = [&](std::string_view name, std::string_view& value) {
            // The position is kept so that an absent attribute also gives back the blanks before
            // it. In a declaration with version and standalone only, the test for encoding fails
            // and the one for standalone still finds its blank.
            const char* start = q;
            if (!spaces() || !StartsWith(q, close, name)) {
                q = start;
                return 0;
            }
            q += name.size();
            spaces();
            if (q == close || *q != '=')
                return -1;
            ++q;
            spaces();
            if (q == close || (*q != '"' && *q != '\''))
                return -1;
            const char quote = *q++;
            const char* valueStart = q;
            while (q < close && *q != quote)
                ++q;
            if (q == close)
                return -1;
            value = std::string_view(valueStart, static_cast<std::size_t>(q - valueStart));
            ++q;
            return 1;
        };
        std::string_view version, encoding, standalone;
        // The three attributes are tried in their one permitted order. One out of order, or one
        // not known here, leaves q short of close and ends as Unsupported below.
        if (pseudoAttribute("version", version) != 1 || version != "1.0")
            return EStep::Unsupported;
        const int hasEncoding = pseudoAttribute("encoding", encoding);
        if (hasEncoding < 0 ||
            (hasEncoding > 0 && !EqualsNoCase(encoding.data(), encoding.data() + encoding.size(), "utf-8")))
            return EStep::Unsupported;
        const int hasStandalone = pseudoAttribute("standalone", standalone);
        if (hasStandalone < 0 || (hasStandalone > 0 && standalone != "yes" && standalone != "no"))
            return EStep::Unsupported;
        spaces();
        if (q != close)
            return EStep::Unsupported;
        p = close + 2;
    }
    // Nothing has been used yet: the offsets of what follows count from the first byte.
    m_offset = static_cast<std::size_t>(p - m_data);
    m_lineStart = 0;
    m_lines = 0;
    CountLines(m_data, p);
    m_data = p;
    return EStep::Ok;
}

CXMLTokenizer::EResult CXMLTokenizer::Run()
{
    // Ends a call that may be followed by another: the lines up to at are counted first, because
    // CountLines needs the old m_offset, and then the offset moves on. Results that end the parse
    // with an error, or hand it to the library, do not pass through here.
    const auto finish = [&](const char* at, EResult result) {
        if (!m_rootStarted) {
            // Read again from the start next time: report nothing used and forget the offsets.
            m_offset = 0;
            m_lines = 0;
            m_lineStart = 0;
            return result;
        }
        CountLines(m_data, at);
        m_offset += static_cast<std::size_t>(at - m_data);
        return result;
    };
    const char* p = m_data;
    while (p < m_end) {
        if (m_stopFlag && *m_stopFlag && m_blockSize > 0) {
            const std::size_t at = m_offset + static_cast<std::size_t>(p - m_data);
            // Fixed once, at the first token after the flag is set: the offset is rounded up to a
            // multiple of the block size. With blocks of 1000 bytes and a token at 2300 the limit
            // is 3000, so tokens that start before 3000 are still delivered. A token at exactly
            // 3000 stops at once.
            if (m_stopLimit == 0)
                m_stopLimit = (at + m_blockSize - 1) / m_blockSize * m_blockSize;
            if (at >= m_stopLimit)
                return finish(p, EResult::Stopped);
        }
        const char* const token = p;
        EStep step;
        // An open element means content, where text is allowed. With none open, only blanks and
        // markup may stand.
        if (!m_nameStarts.empty()) {
            if (*p == '<') {
                step = Markup(p, true);
            } else {
                const void* less = std::memchr(p, '<', static_cast<std::size_t>(m_end - p));
                // Text is passed on only when its ending '<' is in the data. Otherwise pieces sent
                // now would be sent a second time when the block is read again.
                step = less ? Text(p, static_cast<const char*>(less)) : EStep::More;
                // Final data with no further '<' cannot close the open element.
                if (!less && m_final) {
                    Fail(m_end, XML_ERROR_NO_ELEMENTS);
                    return EResult::Error;
                }
            }
        } else if (IsSpace(*p)) {
            ++p; // blanks outside the root element are no text
            continue;
        } else if (*p != '<') {
            Fail(p, m_rootEnded ? XML_ERROR_JUNK_AFTER_DOC_ELEMENT : XML_ERROR_SYNTAX);
            return EResult::Error;
        } else {
            step = Markup(p, false);
        }
        switch (step) {
        case EStep::Ok:
            break;
        case EStep::More:
            if (m_final) {
                Fail(token, XML_ERROR_UNCLOSED_TOKEN);
                return EResult::Error;
            }
            // Nothing of the unfinished token counts as used, so the next block begins with its
            // first byte.
            return finish(token, EResult::More);
        case EStep::Error:
            return EResult::Error;
        case EStep::Unsupported:
            return EResult::Unsupported;
        }
    }
    if (!m_final)
        return finish(p, EResult::More);
    // Reached when the final data has no root element, or when it ends right behind a tag with
    // elements still open.
    if (!m_rootEnded) {
        Fail(p, XML_ERROR_NO_ELEMENTS);
        return EResult::Error;
    }
    return finish(p, EResult::Done);
}

CXMLTokenizer::EStep CXMLTokenizer::Markup(const char*& p, bool inContent)
{
    // The second byte chooses the kind of markup, and for "<!" two more are needed to tell a
    // comment from the rest.
    if (m_end - p < 2)
        return EStep::More;
    switch (p[1]) {
    case '/':
        if (!inContent)
            return Refuse(p, m_rootEnded ? XML_ERROR_JUNK_AFTER_DOC_ELEMENT : XML_ERROR_SYNTAX);
        return EndTag(p);
    case '?':
        return ProcessingInstruction(p);
    case '!':
        if (m_end - p < 4)
            return EStep::More;
        if (p[2] == '-') {
            if (p[3] == '-')
                return Comment(p);
            return Refuse(p, XML_ERROR_INVALID_TOKEN);
        }
        if (!inContent) {
            // A document type declaration, or a fault the library names.
            if (!m_rootStarted)
                return EStep::Unsupported;
            return Refuse(p, XML_ERROR_JUNK_AFTER_DOC_ELEMENT);
        }
        // The data ends inside the opening word, for example after "<![CD"; refusing it now would
        // reject a good section.
        if (CouldStartWith(p, m_end, "<![CDATA["))
            return EStep::More;
        if (StartsWith(p, m_end, "<![CDATA["))
            return CData(p);
        return Refuse(p, XML_ERROR_INVALID_TOKEN);
    default:
        // Only one root element is allowed: a second start tag at the outer level is refused.
        if (!inContent && m_rootEnded)
            return Refuse(p, XML_ERROR_JUNK_AFTER_DOC_ELEMENT);
        return StartTag(p);
    }
}

// On Ok, p still points at the name's first byte and nameEnd at the byte after its last. That byte
// is within the data, so callers may read it without a test of their own.
CXMLTokenizer::EStep CXMLTokenizer::Name(const char*& p, const char*& nameEnd)
{
    const char* q = p;
    if (q == m_end)
        return EStep::More;
    const unsigned char first = kNameBytes[Byte(q)];
    if (first != 1 && first != 3)
        return Refuse(q, XML_ERROR_INVALID_TOKEN);
    bool wide = false;
    for (; q < m_end && kNameBytes[Byte(q)] != 0; ++q)
        wide |= kNameBytes[Byte(q)] == 3;
    // A name that touches the end of the data may go on in the next block, so it is not accepted
    // yet.
    if (q == m_end)
        return EStep::More;
    if (wide && !LibraryAcceptsName(p, q))
        return Refuse(p, XML_ERROR_INVALID_TOKEN);
    nameEnd = q;
    return EStep::Ok;
}

// Names beyond ASCII follow Unicode's character classes: the library's own parser judges them,
// once per name.
bool CXMLTokenizer::LibraryAcceptsName(const char* begin, const char* end)
{
    std::string name(begin, end);
    if (m_acceptedNames.count(name) != 0)
        return true;
    // One parser serves all such names and is reset between them. If the reset fails a new one is
    // made, and if that fails too the name counts as refused.
    if (!m_nameParser)
        m_nameParser.reset(XML_ParserCreate("UTF-8"));
    else if (!XML_ParserReset(m_nameParser.get(), "UTF-8"))
        m_nameParser.reset(XML_ParserCreate("UTF-8"));
    XML_Parser parser = m_nameParser.get();
    if (!parser)
        return false;
    // The name holds only bytes from the name table, so no '<', '>' or blank in it can change this
    // one-element document. Whether expat accepts the document therefore depends on the name
    // alone.
    const std::string element = "<" + name + "/>";
    const bool accepted =
        XML_Parse(parser, element.data(), static_cast<int>(element.size()), XML_TRUE) == XML_STATUS_OK;
    // Refused names are not kept, since the first one ends the parse.
    if (accepted && m_acceptedNames.size() < kMaxAcceptedNames)
        m_acceptedNames.insert(std::move(name));
    return accepted;
}

CXMLTokenizer::EStep CXMLTokenizer::StartTag(const char*& p)
{
    const char* q = p + 1;
    const char* nameEnd = nullptr;
    EStep step = Name(q, nameEnd);
    if (step != EStep::Ok)
        return step;
    const char* const name = q;
    q = nameEnd;
    // An earlier try at the same tag may have left part of its attributes here.
    m_attributeText.clear();
    m_attributeStarts.clear();
    bool empty = false;
    for (;;) {
        const char* const blanks = q;
        while (q < m_end && IsSpace(*q))
            ++q;
        if (q == m_end)
            return EStep::More;
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 == m_end)
                return EStep::More;
            if (q[1] != '>')
                return Refuse(q, XML_ERROR_INVALID_TOKEN);
            q += 2;
            empty = true;
            break;
        }
        // Blanks are required before each attribute: a="1"b="2" is refused at the b.
        if (q == blanks)
            return Refuse(q, XML_ERROR_INVALID_TOKEN);
        const char* const attribute = q;
        const char* attributeEnd = nullptr;
        step = Name(q, attributeEnd);
        if (step != EStep::Ok)
            return step;
        // Names and values are stored one after the other, each ended by a null, and remembered by
        // offset because the string may move as it grows. For x="1" y="2" the offsets are 0, 2, 4
        // and 6.
        m_attributeStarts.push_back(m_attributeText.size());
        m_attributeText.append(attribute, attributeEnd);
        m_attributeText.push_back('\0');
        q = attributeEnd;
        while (q < m_end && IsSpace(*q))
            ++q;
        if (q == m_end)
            return EStep::More;
        if (*q != '=')
            return Refuse(q, XML_ERROR_INVALID_TOKEN);
        ++q;
        while (q < m_end && IsSpace(*q))
            ++q;
        if (q == m_end)
            return EStep::More;
        if (*q != '"' && *q != '\'')
            return Refuse(q, XML_ERROR_INVALID_TOKEN);
        const char quote = *q++;
        m_attributeStarts.push_back(m_attributeText.size());
        step = AttributeValue(q, quote);
        if (step != EStep::Ok)
            return step;
        m_attributeText.push_back('\0');
    }
    if (DuplicateAttribute())
        return Refuse(p, XML_ERROR_DUPLICATE_ATTRIBUTE);
    m_attributePointers.clear();
    // The text is complete now and no longer moves, so the offsets can become pointers. They hold
    // for this tag only, as the next start tag overwrites the text.
    for (const std::size_t start : m_attributeStarts)
        m_attributePointers.push_back(m_attributeText.data() + start);
    m_attributePointers.push_back(nullptr);
    // The open names lie end to end in m_names, with the start of each in m_nameStarts: inside
    // <a><bc> the text is "a", null, "bc", null and the starts are 0 and 2.
    m_nameStarts.push_back(m_names.size());
    m_names.append(name, nameEnd);
    m_names.push_back('\0');
    // From here on Feed no longer reads from the first byte, and Unsupported can no longer occur.
    // It is set before the sink gets its first event.
    m_rootStarted = true;
    p = q;
    m_sink.OnStartTag(m_names.data() + m_nameStarts.back(), m_attributePointers.data());
    // An element such as <a/> gives both events at once and leaves the stack as it was. As the
    // root element, it also ends the document.
    if (empty) {
        m_sink.OnEndTag(m_names.data() + m_nameStarts.back());
        m_names.resize(m_nameStarts.back());
        m_nameStarts.pop_back();
        m_rootEnded = m_nameStarts.empty();
    }
    return EStep::Ok;
}

bool CXMLTokenizer::DuplicateAttribute() const
{
    const std::size_t count = m_attributeStarts.size() / 2;
    // A name runs from its start to the null before its value.
    const auto nameAt = [&](std::size_t i) {
        return std::string_view(m_attributeText.data() + m_attributeStarts[2 * i],
                                m_attributeStarts[2 * i + 1] - m_attributeStarts[2 * i] - 1);
    };
    // Up to 16 attributes need at most 120 comparisons and no memory. Above that, the set keeps a
    // tag with very many attributes from taking time that grows with the square of their number.
    if (count <= 16) {
        for (std::size_t i = 1; i < count; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (nameAt(i) == nameAt(j))
                    return true;
        return false;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!seen.insert(nameAt(i)).second)
            return true;
    return false;
}

// Appends the value to m_attributeText, starting behind the opening quote, and on Ok leaves p
// behind the closing one. The bytes from piece up to q are accepted but not copied yet, so each
// case that changes something copies them first.
CXMLTokenizer::EStep CXMLTokenizer::AttributeValue(const char*& p, char quote)
{
    const char* q = p;
    const char* piece = q;
    for (;;) {
        while (q < m_end && kAttributeBytes[Byte(q)] == kPlain)
            ++q;
        if (q == m_end)
            return EStep::More;
        switch (kAttributeBytes[Byte(q)]) {
        case kPlain:
            ++q;
            continue;
        case kQuote:
            // The other kind of quote is an ordinary character: "it's" is one value.
            if (*q != quote) {
                ++q;
                continue;
            }
            m_attributeText.append(piece, q);
            p = q + 1;
            return EStep::Ok;
        // The character goes straight to the text without being looked at again. So "&#10;" stays
        // a line feed, while a line feed written as such becomes a blank in the next case.
        case kAmpersand: {
            m_attributeText.append(piece, q);
            const EStep step = Reference(q, m_end, m_attributeText);
            if (step != EStep::Ok)
                return step;
            piece = q;
            continue;
        }
        case kSpaceLike:
            m_attributeText.append(piece, q);
            m_attributeText.push_back(' ');
            piece = ++q;
            continue;
        case kReturn:
            m_attributeText.append(piece, q);
            m_attributeText.push_back(' ');
            ++q;
            // A line feed in the next block would belong to this line end; going on now would turn
            // one line end into two blanks.
            if (q == m_end)
                return EStep::More;
            if (*q == '\n')
                ++q;
            piece = q;
            continue;
        case kHigh: {
            const int length = CharacterLength(q, m_end);
            if (length < 0)
                return EStep::More;
            if (length == 0)
                return Refuse(q, XML_ERROR_INVALID_TOKEN);
            q += length;
            continue;
        }
        default: // '<' or a control character
            return Refuse(q, XML_ERROR_INVALID_TOKEN);
        }
    }
}

// A reference at p ('&'), ended within [p, end): its character goes to out. The data may end
// inside it only where end is the end of the data.
CXMLTokenizer::EStep CXMLTokenizer::Reference(const char*& p, const char* end, std::string& out)
{
    const char* q = p + 1;
    // The scan stops at the first byte that cannot belong to a reference, so a bare '&' in "a & b"
    // is refused at once and does not search on for a ';'.
    while (q < end && *q != ';' && (kNameBytes[Byte(q)] != 0 || *q == '#'))
        ++q;
    if (q == end) {
        if (end == m_end && !m_final)
            return EStep::More;
        return Refuse(p, XML_ERROR_INVALID_TOKEN);
    }
    if (*q != ';' || q == p + 1)
        return Refuse(p, XML_ERROR_INVALID_TOKEN);
    const std::string_view name(p + 1, static_cast<std::size_t>(q - p - 1));
    if (name[0] == '#') {
        // Only a small x marks a hexadecimal number, while its digits may be of either case:
        // "&#x20AC;" and "&#8364;" both give the euro sign.
        const bool hex = name.size() > 1 && name[1] == 'x';
        std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned long value = 0;
        bool good = !digits.empty();
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0) {
                good = false;
                break;
            }
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
            // Tested after each digit, so the value is at most 0x10FFFF before the next
            // multiplication and cannot overflow, however many digits follow.
            if (value > 0x10FFFF) {
                good = false;
                break;
            }
        }
        // The number may be well formed and still name no XML character, as in "&#0;", which has
        // an error code of its own.
        if (!good || !IsXmlCharacter(value))
            return Refuse(p, good ? XML_ERROR_BAD_CHAR_REF : XML_ERROR_INVALID_TOKEN);
        Utf8Append(out, static_cast<char32_t>(value));
    } else {
        char character = 0;
        if (name == "amp")
            character = '&';
        else if (name == "lt")
            character = '<';
        else if (name == "gt")
            character = '>';
        else if (name == "quot")
            character = '"';
        else if (name == "apos")
            character = '\'';
        // Only the five predefined entities are known. A document that could declare others has a
        // document type and never gets this far.
        if (character == 0) {
            const bool isName = kNameBytes[Byte(name.data())] == 1 || kNameBytes[Byte(name.data())] == 3;
            return Refuse(p, isName ? XML_ERROR_UNDEFINED_ENTITY : XML_ERROR_INVALID_TOKEN);
        }
        out.push_back(character);
    }
    p = q + 1;
    return EStep::Ok;
}

// Text from p up to end (the next '<'), delivered in pieces: runs of plain characters as they
// stand, each reference's character and each line end (as a line feed) on their own.
CXMLTokenizer::EStep CXMLTokenizer::Text(const char*& p, const char* end)
{
    const char* q = p;
    const char* piece = q;
    // Sends the bytes from piece up to the given point and nothing when there are none, so two
    // references in a row give no empty text between them. The pieces point into the caller's
    // block and are not copied.
    const auto deliver = [&](const char* upTo) {
        if (upTo > piece)
            m_sink.OnText(piece, static_cast<std::size_t>(upTo - piece));
    };
    for (;;) {
        while (q < end && kTextBytes[Byte(q)] == kPlain)
            ++q;
        if (q == end)
            break;
        switch (kTextBytes[Byte(q)]) {
        case kPlain:
            ++q;
            continue;
        case kAmpersand: {
            deliver(q);
            m_pieceText.clear();
            // Here end is a '<' inside the data, so a reference that runs into it is an error and
            // never More.
            const EStep step = Reference(q, end, m_pieceText);
            if (step != EStep::Ok)
                return step;
            m_sink.OnText(m_pieceText.data(), m_pieceText.size());
            piece = q;
            continue;
        }
        case kReturn:
            deliver(q);
            m_sink.OnText("\n", 1);
            ++q;
            // No check for the end of the data is needed: a '<' follows the text, so a carriage
            // return and its line feed cannot be split between blocks.
            if (q < end && *q == '\n')
                ++q;
            piece = q;
            continue;
        case kBracket:
            if (end - q >= 3 && q[1] == ']' && q[2] == '>')
                return Refuse(q, XML_ERROR_INVALID_TOKEN);
            ++q;
            continue;
        case kHigh: {
            const int length = CharacterLength(q, end);
            // A sequence cut short by the '<' gives -1, and it is just as wrong as a malformed
            // one, because no later data can complete it.
            if (length <= 0)
                return Refuse(q, XML_ERROR_INVALID_TOKEN);
            q += length;
            continue;
        }
        default:
            return Refuse(q, XML_ERROR_INVALID_TOKEN);
        }
    }
    deliver(end);
    p = end;
    return EStep::Ok;
}

// Moves q over XML characters up to the byte stop.
CXMLTokenizer::EStep CXMLTokenizer::Characters(const char*& q, char stop)
{
    for (;;) {
        if (q == m_end)
            return EStep::More;
        const unsigned char c = Byte(q);
        if (c == static_cast<unsigned char>(stop))
            return EStep::Ok;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return Refuse(q, XML_ERROR_INVALID_TOKEN);
            ++q;
            continue;
        }
        const int length = CharacterLength(q, m_end);
        if (length < 0)
            return EStep::More;
        if (length == 0)
            return Refuse(q, XML_ERROR_INVALID_TOKEN);
        q += length;
    }
}

CXMLTokenizer::EStep CXMLTokenizer::Comment(const char*& p)
{
    // The search begins behind "<!--", so those two dashes cannot serve as part of the end:
    // "<!-->" is still open. The comment's text is checked but not sent to the sink.
    const char* q = p + 4;
    for (;;) {
        const EStep step = Characters(q, '-');
        if (step != EStep::Ok)
            return step;
        if (m_end - q < 2)
            return EStep::More;
        if (q[1] != '-') {
            ++q;
            continue;
        }
        // "--" only ends a comment.
        if (m_end - q < 3)
            return EStep::More;
        if (q[2] != '>')
            return Refuse(q, XML_ERROR_INVALID_TOKEN);
        p = q + 3;
        return EStep::Ok;
    }
}

CXMLTokenizer::EStep CXMLTokenizer::ProcessingInstruction(const char*& p)
{
    const char* q = p + 2;
    const char* targetEnd = nullptr;
    const EStep step = Name(q, targetEnd);
    if (step != EStep::Ok)
        return step;
    // The declaration may stand only at the very start, where PrologDeclaration has already taken
    // it. One found here, in whatever case, is misplaced.
    if (EqualsNoCase(q, targetEnd, "xml"))
        return Refuse(p, XML_ERROR_MISPLACED_XML_PI);
    q = targetEnd;
    // The target is followed by blanks or by the end itself.
    if (*q == '?') {
        if (m_end - q < 2)
            return EStep::More;
        if (q[1] == '>') {
            p = q + 2;
            return EStep::Ok;
        }
    }
    // Also refuses a '?' right after the target that is not followed by '>'.
    if (!IsSpace(*q))
        return Refuse(q, XML_ERROR_INVALID_TOKEN);
    for (;;) {
        const EStep found = Characters(q, '?');
        if (found != EStep::Ok)
            return found;
        if (m_end - q < 2)
            return EStep::More;
        if (q[1] == '>') {
            p = q + 2;
            return EStep::Ok;
        }
        // A '?' by itself is part of the instruction's content.
        ++q;
    }
}

// A CDATA section is text without markup; its line ends are turned into line feeds.
CXMLTokenizer::EStep CXMLTokenizer::CData(const char*& p)
{
    const char* const start = p + 9;
    const char* q = start;
    // The end is looked for before anything is sent, so a section cut off by the end of the block
    // can be read again without sending its text twice.
    for (;;) {
        const EStep step = Characters(q, ']');
        if (step != EStep::Ok)
            return step;
        if (m_end - q < 3)
            return EStep::More;
        if (q[1] == ']' && q[2] == '>')
            break;
        // Moves by one byte only, because the end may overlap: in "]]]>" the first bracket is
        // content and the other two belong to the end.
        ++q;
    }
    const char* const close = q;
    const char* piece = start;
    // No references are resolved here, so "&amp;" stays five characters. Only carriage returns
    // split the text: "a", CR, LF, "b" is sent as "a", a line feed and "b".
    for (const char* r = start; r < close; ++r) {
        if (*r != '\r')
            continue;
        if (r > piece)
            m_sink.OnText(piece, static_cast<std::size_t>(r - piece));
        m_sink.OnText("\n", 1);
        if (r + 1 < close && r[1] == '\n')
            ++r;
        piece = r + 1;
    }
    if (close > piece)
        m_sink.OnText(piece, static_cast<std::size_t>(close - piece));
    p = close + 3;
    return EStep::Ok;
}

CXMLTokenizer::EStep CXMLTokenizer::EndTag(const char*& p)
{
    const char* q = p + 2;
    const char* nameEnd = nullptr;
    const EStep step = Name(q, nameEnd);
    if (step != EStep::Ok)
        return step;
    const char* const name = q;
    q = nameEnd;
    while (q < m_end && IsSpace(*q))
        ++q;
    if (q == m_end)
        return EStep::More;
    if (*q != '>')
        return Refuse(q, XML_ERROR_INVALID_TOKEN);
    // There is an open name here, because Markup takes an end tag only inside content.
    const std::size_t start = m_nameStarts.back();
    // The name's length without its ending null: with "a", null, "bc", null the size is 5 and the
    // start 2, which gives 2.
    const std::size_t length = m_names.size() - start - 1;
    if (static_cast<std::size_t>(nameEnd - name) != length || std::memcmp(name, m_names.data() + start, length) != 0)
        return Refuse(name, XML_ERROR_TAG_MISMATCH);
    p = q + 1;
    // Sent before the name is removed, because the pointer leads into m_names.
    m_sink.OnEndTag(m_names.data() + start);
    m_names.resize(start);
    m_nameStarts.pop_back();
    m_rootEnded = m_nameStarts.empty();
    return EStep::Ok;
}
