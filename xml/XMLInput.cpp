/*
 * Parses XML from a file, an open stream or a buffer and passes the events to the handler on top
 * of a stack. The program's own tokenizer goes first, and expat takes over when the tokenizer
 * reports Unsupported; both end in StartElement, EndElement and CharacterData, so handlers see the
 * same calls from either. The attribute getters work only while a start tag is being dispatched,
 * and attribute values and text both have their Windows-1252 control codes decoded.
 * CXMLExtractorObject is a handler that copies an element into an output stream.
 */
#include "xml/XMLInput.h"

#include "platform/LockedFile.h"
#include "platform/LogTarget.h"
#include "values/Utf8.h"
#include "xml/LibraryParser.h"
#include "xml/XMLOutput.h"
#include "xml/XMLTokenizer.h"

#include <expat.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <istream>

namespace {

// Blocks the reader hands to the library's parser; a shorter block is the last one. A stop
// ends the reading at the end of such a block whichever parser reads.
constexpr std::size_t kBlockSize = 512;
// What the fast reader reads at once at first; a token longer than half of it doubles it.
constexpr std::size_t kFirstReadSize = 256 * 1024;
// The longest piece the library's parser takes in one call (its lengths are int).
constexpr std::size_t kMaxLibraryPiece = 1u << 30;

// The Windows-1252 characters of the bytes 0x80-0x9F; 0 where Windows-1252 defines none.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// A two-byte UTF-8 sequence of U+0080-U+009F that Windows-1252 gives a character.
bool IsMappedC1(std::string_view text, std::size_t i)
{
    // The lead byte 0xC2 covers U+0080 to U+00BF, so the second byte has to be checked too: C2 80
    // maps to U+20AC, while C2 81 has no entry and C2 A9 is outside the range, so both stay as
    // they are.
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
           kWindows1252High[static_cast<unsigned char>(text[i + 1]) - 0x80] != 0;
}

// Decodes into out when needed; returns the text to use.
std::string_view DecodeC1(std::string_view text, std::string& out)
{
    // The lead byte 0xC2 is rare; look for it first.
    std::size_t i = text.find('\xC2');
    while (i != std::string_view::npos && !IsMappedC1(text, i))
        i = text.find('\xC2', i + 1);
    // With nothing to replace, the caller's own view comes back and out stays untouched;
    // FindAttribute compares data pointers to tell the two cases apart.
    if (i == std::string_view::npos)
        return text;
    out.assign(text.data(), i);
    // The result can be longer than the input: the two bytes C2 80 become the three bytes E2 82
    // AC.
    while (i < text.size()) {
        if (IsMappedC1(text, i)) {
            Utf8Append(out, kWindows1252High[static_cast<unsigned char>(text[i + 1]) - 0x80]);
            i += 2;
        } else {
            out += text[i++];
        }
    }
    // This view points into out, so it is good only until out is next written.
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpaces(std::string_view text, std::size_t i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

// Blanks, an optional "%" and blanks up to the end of the text.
bool OnlyPercentSignFollows(std::string_view text, std::size_t i)
{
    // For "50 % " with i at 2 this gives true, and also for a plain "50", as the sign is optional;
    // "50pt" gives false.
    i = SkipSpaces(text, i);
    if (i < text.size() && text[i] == '%')
        i = SkipSpaces(text, i + 1);
    return i == text.size();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CXMLObject

CXMLObject::~CXMLObject() = default;
int CXMLObject::OnStartElement(CXMLInputStream&, std::string_view) { return 0; }
void CXMLObject::OnBegin(CXMLInputStream&) {}
void CXMLObject::OnCharacterData(CXMLInputStream&, std::string_view) {}
void CXMLObject::OnEndElement(CXMLInputStream&, std::string_view) {}

// ---------------------------------------------------------------------------------------------
// Parsing

// Where the blocks of a parse come from: Read fills up to size bytes and gives the count, 0 at
// the end of the data, -1 on a read error.
struct CXMLInputStream::SBlockSource {
    virtual ~SBlockSource() = default;
    virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
};

// Bridges expat's C callbacks to the stream; user is the pointer that CreateParser registers.
// Expat's text has no terminating zero, so its length has to go along.
struct CXMLInputStream::SCallbacks {
    static void XMLCALL Start(void* user, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<CXMLInputStream*>(user)->StartElement(name, attributes);
    }
    static void XMLCALL End(void* user, const XML_Char* name)
    {
        static_cast<CXMLInputStream*>(user)->EndElement(name);
    }
    static void XMLCALL Text(void* user, const XML_Char* text, int length)
    {
        static_cast<CXMLInputStream*>(user)->CharacterData(text, static_cast<std::size_t>(length));
    }
};

struct CXMLInputStream::STokenSink final : IXMLTokenSink {
    CXMLInputStream& input;
    explicit STokenSink(CXMLInputStream& in) : input(in) {}
    void OnStartTag(const char* name, const char** attributes) override { input.StartElement(name, attributes); }
    void OnEndTag(const char* name) override { input.EndElement(name); }
    void OnText(const char* text, std::size_t length) override { input.CharacterData(text, length); }
};

namespace {


// A parser with no encoding given (it detects the document's own) and no external entity or
// DTD loading: no external entity handler is set, so nothing outside the data is read, and
// the parser's protection against entity amplification stays on.
template <typename Callbacks>
LibraryParserPtr CreateParser(void* user)
{
    LibraryParserPtr parser(XML_ParserCreate(nullptr));
    // Null means that expat could not create the parser; the callers check for it and report it as
    // out of memory.
    if (!parser)
        return parser;
    XML_SetUserData(parser.get(), user);
    XML_SetElementHandler(parser.get(), &Callbacks::Start, &Callbacks::End);
    XML_SetCharacterDataHandler(parser.get(), &Callbacks::Text);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    return parser;
}

// Hands data to the library's parser in pieces it can take; false on malformed XML.
bool FeedLibrary(XML_Parser parser, std::string_view data, bool final)
{
    // The body runs once even for empty data, so that expat is still told of the end and can
    // refuse a document without a root element. Of 1.5 GiB, the first call takes 1 GiB and the
    // second the rest, and only the second may carry the final flag.
    do {
        const std::size_t piece = std::min(data.size(), kMaxLibraryPiece);
        const bool last = piece == data.size();
        if (XML_Parse(parser, data.data(), static_cast<int>(piece), final && last ? XML_TRUE : XML_FALSE) ==
            XML_STATUS_ERROR)
            return false;
        data.remove_prefix(piece);
    } while (!data.empty());
    return true;
}

std::string ParserErrorText(XML_Parser parser)
{
    return "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
           std::to_string(XML_GetCurrentColumnNumber(parser)) + ": " +
           XML_ErrorString(XML_GetErrorCode(parser));
}

} // namespace

CXMLInputStream::CXMLInputStream() { m_handlers.reserve(10); }

CXMLInputStream::~CXMLInputStream() = default;

void CXMLInputStream::BeginParse(CXMLObject& root)
{
    m_error.clear();
    m_depth = 0;
    PushHandler(root);
}

// Each pass reads behind the bytes still held, feeds all of them to the tokenizer and moves what
// it did not use to the front, so a token cut by the end of one read is seen whole in a later
// pass.
bool CXMLInputStream::ParseBlocks(CXMLObject& root, SBlockSource& source)
{
    BeginParse(root);
    STokenSink sink(*this);
    CXMLTokenizer tokenizer(sink);
    tokenizer.SetStopFlag(&m_stop, kBlockSize);
    std::vector<char> buffer(kFirstReadSize);
    std::size_t held = 0; // bytes read and not yet used
    for (;;) {
        const std::size_t wanted = buffer.size() - held;
        const std::ptrdiff_t count = source.Read(buffer.data() + held, wanted);
        if (count < 0) {
            m_error = "the file could not be read";
            return false;
        }
        held += static_cast<std::size_t>(count);
        // A short read is taken as the end of the data, so a source must fill the whole request
        // unless its data has run out.
        const bool final = static_cast<std::size_t>(count) < wanted;
        std::size_t used = 0;
        switch (tokenizer.Feed(buffer.data(), held, final, used)) {
        case CXMLTokenizer::EResult::Done:
        case CXMLTokenizer::EResult::Stopped:
            return true;
        case CXMLTokenizer::EResult::Error:
            m_error = tokenizer.GetErrorText();
            return false;
        case CXMLTokenizer::EResult::Unsupported:
            // The library starts at the first held byte. This relies on the tokenizer reporting
            // Unsupported before it has sent events or used up earlier bytes; otherwise handlers
            // would get events twice or the library would miss the start.
            return ParseBlocksWithLibrary({buffer.data(), held}, final, source);
        case CXMLTokenizer::EResult::More:
            break;
        }
        // A request for more cannot be met after the last block, so it ends the parse as an error
        // instead of reading an exhausted source again.
        if (!TV_CHECK(!final)) {
            m_error = "the data ended early";
            return false;
        }
        std::memmove(buffer.data(), buffer.data() + used, held - used);
        held -= used;
        // Growing here keeps at least half of the buffer free, so wanted is never 0; a read of 0
        // bytes into no room would not count as final, and the loop would not end. With 150 KiB
        // left over in 256 KiB, the buffer grows to 512 KiB.
        if (held * 2 > buffer.size())
            buffer.resize(buffer.size() * 2);
    }
}

// Takes over a parse that the tokenizer declined: first the bytes already read, then the rest of
// the source. BeginParse is not repeated, so the root handler is not pushed twice. With
// prefixIsAll the source has already run out and is not read again.
bool CXMLInputStream::ParseBlocksWithLibrary(std::string_view prefix, bool prefixIsAll, SBlockSource& source)
{
    LibraryParserPtr parser = CreateParser<SCallbacks>(this);
    if (!parser) {
        m_error = "out of memory";
        return false;
    }
    if (prefix.size() > 3 && std::memcmp(prefix.data(), "\xEF\xBB\xBF", 3) == 0)
        prefix.remove_prefix(3);
    if (!FeedLibrary(parser.get(), prefix, prefixIsAll)) {
        m_error = ParserErrorText(parser.get());
        return false;
    }
    if (prefixIsAll || m_stop)
        return true;
    char block[kBlockSize];
    for (;;) {
        const std::ptrdiff_t count = source.Read(block, sizeof block);
        if (count < 0) {
            m_error = "the file could not be read";
            return false;
        }
        const std::size_t size = static_cast<std::size_t>(count);
        // When the rest is an exact multiple of the block size, say 1024 bytes, the reads give
        // 512, 512 and 0; the last, empty call tells expat that the document is over.
        const bool final = size < sizeof block;
        if (XML_Parse(parser.get(), block, static_cast<int>(size), final ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) {
            m_error = ParserErrorText(parser.get());
            return false;
        }
        // The stop flag is looked at between blocks, so handlers can still get events from the
        // rest of the block in which it was set.
        if (final || m_stop)
            return true;
    }
}

bool CXMLInputStream::ParseFile(const std::filesystem::path& path, CXMLObject& root)
{
    m_error.clear();
    // Others may read while we read, nobody may write: a read lock on the whole file, which
    // a writer's lock (such as an open document's) refuses.
    tvplatform::LockedFile file;
    switch (file.Open(path, tvplatform::LockedFile::Access::Read)) {
    case tvplatform::LockedFile::Result::CannotOpen:
        m_error = "the file could not be opened";
        return false;
    case tvplatform::LockedFile::Result::InUse:
        m_error = "the file is in use";
        return false;
    case tvplatform::LockedFile::Result::Opened:
        break;
    }
    // Reads the file in large pieces and hands them out in blocks, which saves a system call
    // per block.
    struct SLockedFileSource : SBlockSource {
        tvplatform::LockedFile& file;
        std::vector<char> buffer = std::vector<char>(64 * 1024);
        // The bytes not yet handed out lie between begin and end; equal values mean that the
        // buffer is used up.
        std::size_t begin = 0, end = 0;
        bool atEnd = false;
        explicit SLockedFileSource(tvplatform::LockedFile& f) : file(f) {}
        std::ptrdiff_t Read(char* out, std::size_t size) override
        {
            std::size_t total = 0;
            // Loops until the request is full, because ParseBlocks takes a short count for the end
            // of the file: a request for 256 KiB needs at least four fills of this 64 KiB buffer.
            while (total < size) {
                if (begin == end) {
                    if (atEnd)
                        break;
                    const std::ptrdiff_t n = file.Read(buffer.data(), buffer.size());
                    if (n < 0)
                        return -1;
                    if (n == 0) {
                        // Remembered so that later calls give 0 without asking the file again.
                        atEnd = true;
                        break;
                    }
                    begin = 0;
                    end = static_cast<std::size_t>(n);
                }
                const std::size_t piece = std::min(size - total, end - begin);
                std::memcpy(out + total, buffer.data() + begin, piece);
                begin += piece;
                total += piece;
            }
            return static_cast<std::ptrdiff_t>(total);
        }
    } source(file);
    return ParseBlocks(root, source);
}

// Parsing begins at the stream's current position, which need not be its start.
bool CXMLInputStream::ParseOpenFile(CXMLObject& root, std::istream& file)
{
    struct SStreamSource : SBlockSource {
        std::istream& file;
        explicit SStreamSource(std::istream& f) : file(f) {}
        std::ptrdiff_t Read(char* buffer, std::size_t size) override
        {
            if (file.eof())
                return 0;
            file.read(buffer, static_cast<std::streamsize>(size));
            // A short last read sets the fail bit together with the end bit, so only the bad bit
            // counts as an error; gcount gives the bytes that did arrive.
            if (file.bad())
                return -1;
            return static_cast<std::ptrdiff_t>(file.gcount());
        }
    } source(file);
    return ParseBlocks(root, source);
}

bool CXMLInputStream::ParseBuffer(std::string_view text, CXMLObject& root)
{
    BeginParse(root);
    STokenSink sink(*this);
    CXMLTokenizer tokenizer(sink);
    std::size_t used = 0;
    switch (tokenizer.Feed(text.data(), text.size(), true, used)) {
    case CXMLTokenizer::EResult::Done:
    case CXMLTokenizer::EResult::Stopped:
        return true;
    case CXMLTokenizer::EResult::Error:
    // The whole text was passed as final, so a request for more means that it ended too early.
    case CXMLTokenizer::EResult::More:
        m_error = tokenizer.GetErrorText();
        return false;
    case CXMLTokenizer::EResult::Unsupported:
        break;
    }
    // The library starts over at the first byte, which again relies on the tokenizer having sent
    // no events before it declined.
    LibraryParserPtr parser = CreateParser<SCallbacks>(this);
    if (!parser) {
        m_error = "out of memory";
        return false;
    }
    if (!FeedLibrary(parser.get(), text, true)) {
        m_error = ParserErrorText(parser.get());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Event routing

void CXMLInputStream::PushHandler(CXMLObject& handler) { m_handlers.push_back(&handler); }

void CXMLInputStream::PopHandler()
{
    if (TV_CHECK(!m_handlers.empty()))
        m_handlers.pop_back();
}

CXMLObject* CXMLInputStream::GetTopHandler() const { return m_handlers.empty() ? nullptr : m_handlers.back(); }

// The depth rises after the handler's call, and EndElement lowers it after its own, so the root
// element's start tag is seen at depth 0 and its end tag at depth 1. A handler pushed during the
// start call gets the children and this element's end tag, but not its start tag.
void CXMLInputStream::StartElement(const char* name, const char** attributes)
{
    if (m_handlers.empty())
        return;
    m_attributes = attributes;
    m_handlers.back()->OnStartElement(*this, name);
    ++m_depth;
    // The array belongs to the parser and lasts only for this call; with null here, a getter
    // called later finds no attribute instead of reading stale memory.
    m_attributes = nullptr;
}

void CXMLInputStream::EndElement(const char* name)
{
    if (m_handlers.empty())
        return;
    m_handlers.back()->OnEndElement(*this, name);
    --m_depth;
}

void CXMLInputStream::CharacterData(const char* text, std::size_t length)
{
    if (m_handlers.empty())
        return;
    // Text has a scratch buffer of its own, so a handler may call DecodeUtf8, which writes
    // m_scratch, while it still uses the text passed to it.
    m_handlers.back()->OnCharacterData(*this, DecodeC1({text, length}, m_textScratch));
}

// ---------------------------------------------------------------------------------------------
// Attribute getters

std::string_view CXMLInputStream::DecodeUtf8(std::string_view text) { return DecodeC1(text, m_scratch); }

const char* CXMLInputStream::FindAttribute(std::string_view name)
{
    if (!TV_CHECK(m_attributes != nullptr))
        return nullptr;
    // Names and values alternate up to a null name, so steps of 2 land on the names.
    for (const char* const* pair = m_attributes; pair[0] != nullptr; pair += 2) {
        if (name == pair[0]) {
            const std::string_view decoded = DecodeUtf8(pair[1]);
            // Both results end with a zero, as the getters need. A decoded value lives in
            // m_scratch and is overwritten by the next decoding, so it must be used or copied
            // before another attribute is looked up.
            return decoded.data() == pair[1] ? pair[1] : m_scratch.c_str();
        }
    }
    return nullptr;
}

bool CXMLInputStream::GetStringAttribute(std::string_view name, std::string& value)
{
    const char* text = FindAttribute(name);
    if (!text)
        return false;
    value = text;
    return true;
}

bool CXMLInputStream::GetIntAttribute(std::string_view name, int& value)
{
    const char* text = FindAttribute(name);
    if (!text)
        return false;
    const char* p = text;
    // Reads leniently: white space and a sign may come first, and whatever follows the digits is
    // ignored, so "12px" gives 12, and a text without digits gives 0 and true.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long magnitude = 0;
    for (; IsDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        // Checked at each digit so that a long number cannot overflow magnitude. The limit is one
        // above INT_MAX to let "-2147483648" through; the same digits without the minus are
        // refused below.
        if (magnitude > 2147483648LL)
            return false; // beyond 32 bits
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX)
        return false;
    value = static_cast<int>(result);
    return true;
}

bool CXMLInputStream::GetBoolAttribute(std::string_view name, bool& value)
{
    const char* text = FindAttribute(name);
    if (!text)
        return false;
    // The result true only says that the attribute was present; value takes whatever ParseBoolean
    // makes of the text.
    value = m_numbers.ParseBoolean(text);
    return true;
}

bool CXMLInputStream::GetBoundedNumberAttribute(std::string_view name, int& value)
{
    const char* text = FindAttribute(name);
    return text && m_numbers.ParsePercent(text, value, 100, true);
}

// Returns two kinds of value in one int: a percentage is stored as a negative number, anything
// else is left to ParseLength. A plain number up to 100 counts as a percentage too, so "50%" and
// "50" both give -50, while "50pt" is read as a length.
bool CXMLInputStream::GetLengthOrPercentAttribute(std::string_view name, int& value)
{
    const char* found = FindAttribute(name);
    if (!found)
        return false;
    const std::string_view text(found);
    const std::size_t start = SkipSpaces(text, 0);
    if (start == text.size() || text[start] != '%') {
        std::size_t end = 0;
        const double number = m_numbers.ParseNumber(text, end);
        if (number >= 0 && OnlyPercentSignFollows(text, end)) {
            const double rounded = std::floor(number + 0.5);
            // The limit applies after rounding to the nearest whole number: 33.5 becomes 34 and is
            // stored as -34, and 100.4 still passes as 100, but 150 goes on to ParseLength.
            if (rounded <= 100) {
                value = -static_cast<int>(rounded);
                return true;
            }
        }
    }
    return m_numbers.ParseLength(text, value);
}

bool CXMLInputStream::GetLengthAttribute(std::string_view name, int& value)
{
    const char* text = FindAttribute(name);
    // The length parser reads a missing number as 0 ("" or "pt"); a length needs a digit.
    return text && std::strpbrk(text, "0123456789") != nullptr && m_numbers.ParseLength(text, value);
}

bool CXMLInputStream::GetDateAttribute(std::string_view name, DateValue& value, const DateValue& defaultTime)
{
    // Unlike the other getters, this one overwrites value at once, so a missing attribute leaves
    // the empty date and not the caller's earlier one.
    value = DateValue::Empty();
    const char* found = FindAttribute(name);
    if (!found)
        return false;
    const std::string_view text(found);
    // The ISO forms first; a well-formed one naming a date that does not exist reads as the
    // invalid date.
    DateValue iso;
    if (ParseIsoDateTime(text, iso) || iso.m_status == DATE_INVALID) {
        value = iso;
        return true;
    }
    // Only this fallback gets defaultTime; a text in an ISO form was settled above without it.
    return m_dates.ParseDateValue(text, value, defaultTime);
}

bool CXMLInputStream::GetColorAttribute(std::string_view name, COLORREF& value)
{
    const char* text = FindAttribute(name);
    return text && TextToColor(text, value);
}

bool CXMLInputStream::GetEnumAttribute(std::string_view name, std::span<const char* const> words, int& value)
{
    const char* text = FindAttribute(name);
    if (!text)
        return false;
    // The comparison is exact, including case. With the words "png" and "jpg", the text "jpg"
    // gives 1, while "JPG" gives false and leaves value as it was.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (std::strcmp(words[i], text) == 0) {
            value = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// CXMLExtractorObject

namespace {
// The position in this list is the number stored in m_listModes, and the search in OnStartElement
// counts to 4, so a change here has to be made there as well.
constexpr const char* kListModes[] = {"none", "stemleft", "stemright", "stemcenter"};
}

CXMLExtractorObject::CXMLExtractorObject(CXMLOutputStream& target) : m_target(target) {}

CXMLExtractorObject::~CXMLExtractorObject() = default;

// Meant to run while the element's start tag is being dispatched, when the depth does not yet
// include it. At depth 2, m_depth becomes 3, the depth at which the element's end tag will be
// seen. That end tag arrives here and is written, so the start tag must be passed to
// OnStartElement for the output to balance.
void CXMLExtractorObject::OnBegin(CXMLInputStream& input)
{
    input.PushHandler(*this);
    m_depth = input.GetDepth() + 1;
}

int CXMLExtractorObject::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    m_target.BeginElement(name);
    // The id waits in m_treeDiffId for the next item that has a known list mode; this lookup comes
    // before the loop because it shares the scratch buffer with the decoded values there.
    if (m_collectListModes && name == "treediff")
        input.GetIntAttribute("id", m_treeDiffId);
    const bool listModeItem = m_collectListModes && name == "item";
    const char* const* attributes = input.GetAttributes();
    for (const char* const* pair = attributes; pair && pair[0]; pair += 2) {
        const std::string_view value = input.DecodeUtf8(pair[1]);
        if (listModeItem && m_treeDiffId >= 0 && std::strcmp(pair[0], "listmode") == 0) {
            int mode = -1;
            for (int i = 0; i < 4; ++i)
                if (value == kListModes[i])
                    mode = i;
            // A known mode is moved out of the copy into m_ids and m_listModes, which grow
            // together so that equal positions belong together. An unknown word leaves mode at -1
            // and is copied like any other attribute.
            if (mode >= 0) {
                m_ids.push_back(static_cast<std::uint32_t>(m_treeDiffId));
                m_listModes.push_back(static_cast<std::uint16_t>(mode));
                // Uses up the id, so later items keep their listmode attribute in the copy until
                // another treediff supplies an id.
                m_treeDiffId = -1;
                continue;
            }
        }
        m_target.WriteAttribute(pair[0], value);
    }
    m_target.CloseStartTag();
    return 0;
}

void CXMLExtractorObject::OnCharacterData(CXMLInputStream& input, std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    // Tabs and line feeds go wherever they stand, not just at the ends: "a", a tab and "b" become
    // "ab". Spaces stay, so indentation made of spaces is still written.
    for (const char c : text)
        if (c != '\t' && c != '\n')
            kept += c;
    if (kept.empty())
        return;
    m_target.WriteText(input.DecodeUtf8(kept));
}

void CXMLExtractorObject::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    m_target.EndElement(name);
    // The stream lowers the depth after this call, so the outermost element still counts here and
    // matches m_depth, while its children end at greater depths. After the pop, events go to the
    // handler that was active before OnBegin.
    if (input.GetDepth() == m_depth)
        input.PopHandler();
}
