#pragma once

#include "xml/LibraryParser.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

// What the tokenizer reports, in document order: the same events, with the same names,
// attribute values and text, as the XML parser library gives a handler without a document
// type declaration. Text may come in several pieces.
class IXMLTokenSink
{
public:
    // attributes: pairs of name and value, ended by a null name.
    virtual void OnStartTag(const char* name, const char** attributes) = 0;
    virtual void OnEndTag(const char* name) = 0;
    virtual void OnText(const char* text, std::size_t length) = 0;

protected:
    ~IXMLTokenSink() = default;
};

// A fast reader of the documents the program meets: UTF-8 without a document type declaration.
// It checks what the library checks for such documents (well-formed tags, names, references,
// characters, one root element) and refuses what the library refuses. A document it does not
// take in (another encoding, a document type declaration, an XML declaration beyond the plain
// form) is answered Unsupported before any event, so the caller can hand it to the library.
//
// Data comes in pieces: Feed reads the complete tokens of what it is given and says how many
// bytes it used; the caller gives the rest again with the next data after it. Until the root
// element has started nothing is used, so an Unsupported answer finds every byte still there.
class CXMLTokenizer
{
public:
    enum class EResult {
        Done,        // the document ended well
        More,        // the data ends inside a token: give the unused bytes again with more
        Stopped,     // the stop flag was set and the block it was set in is read
        Error,       // not well-formed: ErrorText says where and why
        Unsupported, // for the library to read; no event was given
    };

    explicit CXMLTokenizer(IXMLTokenSink& sink);
    ~CXMLTokenizer();
    CXMLTokenizer(const CXMLTokenizer&) = delete;
    CXMLTokenizer& operator=(const CXMLTokenizer&) = delete;

    // After the stop flag is set, reading goes on to the end of the `blockSize`-byte block the
    // flag was set in (counted from the first byte given), as a reader fed in blocks would.
    void SetStopFlag(const bool* stopFlag, std::size_t blockSize);

    // Reads data[0, size); final when no data follows.
    EResult Feed(const char* data, std::size_t size, bool final, std::size_t& used);

    // "line L, column C: reason" of the error.
    const std::string& GetErrorText() const { return m_errorText; }

private:
    enum class EStep { Ok, More, Error, Unsupported };

    EResult Run();
    EStep PrologDeclaration();
    EStep Characters(const char*& q, char stop);
    EStep Markup(const char*& p, bool inContent);
    EStep StartTag(const char*& p);
    EStep EndTag(const char*& p);
    EStep Comment(const char*& p);
    EStep ProcessingInstruction(const char*& p);
    EStep CData(const char*& p);
    EStep Text(const char*& p, const char* end);
    EStep AttributeValue(const char*& p, char quote);
    EStep Reference(const char*& p, const char* end, std::string& out);
    EStep Name(const char*& p, const char*& nameEnd);
    bool LibraryAcceptsName(const char* begin, const char* end);
    bool DuplicateAttribute() const;
    void Fail(const char* at, int code);
    EStep Refuse(const char* at, int code); // Fail, then Error
    void CountLines(const char* begin, const char* end);

    IXMLTokenSink& m_sink;
    const bool* m_stopFlag = nullptr;
    std::size_t m_blockSize = 0;
    std::size_t m_stopLimit = 0; // 0 until the stop flag is seen

    // The data of the current Feed.
    const char* m_data = nullptr;
    const char* m_end = nullptr;
    bool m_final = false;

    std::size_t m_offset = 0;    // of m_data[0] in the whole document
    std::size_t m_lines = 0;     // line feeds before m_data
    std::size_t m_lineStart = 0; // offset where the current line began
    bool m_rootStarted = false;
    bool m_rootEnded = false;

    std::string m_names;                  // the open elements' names, each ended by a null
    std::vector<std::size_t> m_nameStarts; // where each open name begins in m_names
    std::string m_attributeText;          // name, null, value, null of each attribute
    std::vector<std::size_t> m_attributeStarts;
    std::vector<const char*> m_attributePointers;
    std::string m_pieceText;              // decoded references and line ends
    std::unordered_set<std::string> m_acceptedNames; // names with other than ASCII letters
    LibraryParserPtr m_nameParser; // judges those names
    std::string m_errorText;
};
