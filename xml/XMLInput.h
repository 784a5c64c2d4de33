#pragma once

#include "values/DateType.h"
#include "values/NumberType.h"
#include "values/ValueTypes.h"
#include "values/ColorText.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CXMLInputStream;
class CXMLOutputStream;

// The reading interface of every persistent class. The protocol:
// - OnBegin is called by the parent when the object's own element starts: it reads the
//   element's attributes through the reader's getters and pushes the object on the reader's
//   handler stack (remembering the reader's depth plus one where it needs it).
// - OnStartElement is called for every start tag while the object is on top of the stack; for
//   a child it knows it creates or picks the child and calls the child's OnBegin.
// - OnCharacterData receives the text of the elements while the object is on top.
// - OnEndElement is called for every end tag while the object is on top; at the end of its
//   own element the object pops itself.
// Names and text arrive as UTF-8; text and attribute values have U+0080-U+009F turned into
// the Windows-1252 characters of those byte values.
class CXMLObject
{
public:
    virtual ~CXMLObject();
    // The result is ignored by the reader.
    virtual int OnStartElement(CXMLInputStream& input, std::string_view name);
    virtual void OnBegin(CXMLInputStream& input);
    // One piece of text; the parser may split one text into several pieces.
    virtual void OnCharacterData(CXMLInputStream& input, std::string_view text);
    virtual void OnEndElement(CXMLInputStream& input, std::string_view name);
};

// Runs the XML parser over a file or a buffer and routes its events to the handler on top of
// a stack of CXMLObject handlers. One reader serves one parse.
//
// A parse that fails (unreadable file, read error, malformed XML) returns false; the handlers
// may then hold part of the data. Callers that must not keep half-read data read into a
// scratch object and take it over only when the parse returned true.
class CXMLInputStream
{
public:
    CXMLInputStream();
    virtual ~CXMLInputStream();
    CXMLInputStream(const CXMLInputStream&) = delete;
    CXMLInputStream& operator=(const CXMLInputStream&) = delete;

    // Opens the file for reading with others denied writing (a file another program holds
    // with a write lock cannot be opened) and parses it into root. False when the file cannot
    // be opened or read or the XML is malformed.
    bool ParseFile(const std::filesystem::path& path, CXMLObject& root);
    // Parses an open stream from its current position; the caller keeps the stream.
    bool ParseOpenFile(CXMLObject& root, std::istream& file);
    // Parses an in-memory text in one final call (no byte-order-mark test).
    bool ParseBuffer(std::string_view text, CXMLObject& root);

    // What made the last parse fail ("line 3, column 7: mismatched tag"); empty after success.
    const std::string& GetErrorText() const { return m_error; }

    // The handler stack; the reader never owns or deletes a handler.
    void PushHandler(CXMLObject& handler);
    void PopHandler();
    CXMLObject* GetTopHandler() const;
    // Start tags dispatched and not yet ended.
    int GetDepth() const { return m_depth; }
    // Ends the parse after the current block with the result so far (true when well formed).
    void SetStopFlag() { m_stop = true; }
    bool GetStopFlag() const { return m_stop; }

    // Attribute getters, usable while a start tag is dispatched (in OnStartElement and the
    // OnBegin calls it makes). Names match exactly. A missing attribute gives false and leaves
    // the output unchanged (the date getter sets its output to the empty date first).

    // The decoded value, valid until the next value is decoded; null when missing.
    const char* FindAttribute(std::string_view name);
    bool GetStringAttribute(std::string_view name, std::string& value);
    // Read like atoi: blanks, an optional sign, the digits up to the first other character
    // ("12ab" gives 12, "ab" 0). A value outside 32 bits gives false, value unchanged.
    bool GetIntAttribute(std::string_view name, int& value);
    // True for "1" and any text beginning with y, Y, t or T; false for anything else.
    bool GetBoolAttribute(std::string_view name, bool& value);
    // A number with an optional "%" after it, rounded half away from zero, at most 100,
    // negative values accepted. False (value unchanged) for other text.
    bool GetBoundedNumberAttribute(std::string_view name, int& value);
    // A percentage n (a bare number up to 100 counts as one) stored as -n, or a length stored
    // in twips ("12pt"; a bare number above 100 in the locale's inches or millimetres).
    bool GetLengthOrPercentAttribute(std::string_view name, int& value);
    // A length in any unit the length parser takes ("12pt", "0.5in", "1cm", "3mm", a bare
    // number), in twips; false (value unchanged) for other text or beyond 32 bits.
    bool GetLengthAttribute(std::string_view name, int& value);
    // "%Y-%m-%dT%H:%M" and the other ISO 8601 forms; an empty text or "NA" (any case) gives
    // the empty date. defaultTime is the time of day for texts without a time. On a malformed
    // text the date is left empty and the result is false.
    bool GetDateAttribute(std::string_view name, DateValue& value, const DateValue& defaultTime = DateValue::Empty());
    // "none", "default", a colour name or "#RRGGBB".
    bool GetColorAttribute(std::string_view name, COLORREF& value);
    // The index of the first word equal to the value (case-sensitive).
    bool GetEnumAttribute(std::string_view name, std::span<const char* const> words, int& value);

    // The formatters of the typed getters: '.' as decimal point, no grouping, English words,
    // month-day-year order and "NA" for no date, whatever the user's locale.
    const CNumberType& GetNumberType() const { return m_numbers; }
    const CDateType& GetDateType() const { return m_dates; }

    // The attributes of the start tag being dispatched, as the parser gives them: pairs of
    // name and raw value, ended by a null name; null outside a start tag.
    const char* const* GetAttributes() const { return m_attributes; }

    // Turns the characters U+0080-U+009F of a UTF-8 text into the Windows-1252 characters of
    // those byte values (the five values Windows-1252 leaves undefined stay). Gives the text
    // itself when nothing changes, else the scratch text (valid until the next decoding).
    std::string_view DecodeUtf8(std::string_view text);

private:
    struct SBlockSource;
    struct SCallbacks;
    struct STokenSink;
    friend struct SCallbacks;
    friend struct STokenSink;
    // Resets the depth and the error and puts root on top of the handler stack.
    void BeginParse(CXMLObject& root);
    bool ParseBlocks(CXMLObject& root, SBlockSource& source);
    // The library's parser over what the fast reader left to it: prefix, then the source.
    bool ParseBlocksWithLibrary(std::string_view prefix, bool prefixIsAll, SBlockSource& source);
    void StartElement(const char* name, const char** attributes);
    void EndElement(const char* name);
    void CharacterData(const char* text, std::size_t length);

    int m_depth = 0;
    std::vector<CXMLObject*> m_handlers; // back() is the top
    CNumberType m_numbers;
    CDateType m_dates;
    const char* const* m_attributes = nullptr;
    std::string m_scratch;
    std::string m_textScratch;
    std::string m_error;
    bool m_stop = false;
};

// Copies a whole sub-tree unchanged into a writer so that its owner can keep it as text.
// The owner creates it at the sub-tree's root, calls OnBegin and then OnStartElement with the
// root's name, lets the parse go on and afterwards takes the text from the writer's buffer.
// With list modes collected, "listmode" attributes of "item" elements inside a "treediff"
// are recorded instead of copied.
class CXMLExtractorObject : public CXMLObject
{
public:
    explicit CXMLExtractorObject(CXMLOutputStream& target);
    ~CXMLExtractorObject() override;

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnBegin(CXMLInputStream& input) override;
    void OnCharacterData(CXMLInputStream& input, std::string_view text) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    bool m_collectListModes = false;
    // Tree-diff ids whose list mode was collected, with the list mode (0 none, 1 stemleft,
    // 2 stemright, 3 stemcenter) at the same index.
    std::vector<std::uint32_t> m_ids;
    std::vector<std::uint16_t> m_listModes;

private:
    CXMLOutputStream& m_target;
    int m_treeDiffId = -1;
    int m_depth = 0;
};
