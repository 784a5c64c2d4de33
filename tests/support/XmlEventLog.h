#pragma once

// The events of one reading of some bytes as text, from the XML parser library and from the
// program's fast tokenizer, so that the two can be compared on the same input.

#include "xml/LibraryParser.h"
#include "xml/XMLTokenizer.h"

#include <expat.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace tvtest {

struct SXmlEventLog
{
    bool accepted = false;
    bool unsupported = false; // the tokenizer left the input to the library
    std::string events;       // "S name", "A name=value", "T text", "E name", one per line
};

// Builds the log; adjacent pieces of text become one "T" line.
class CXmlEventLogger final : public IXMLTokenSink
{
public:
    explicit CXmlEventLogger(SXmlEventLog& log) : m_log(log) {}
    void OnStartTag(const char* name, const char** attributes) override
    {
        FlushText();
        m_log.events += "S " + std::string(name) + "\n";
        for (const char** pair = attributes; pair && pair[0]; pair += 2)
            m_log.events += "A " + std::string(pair[0]) + "=" + pair[1] + "\n";
    }
    void OnEndTag(const char* name) override
    {
        FlushText();
        m_log.events += "E " + std::string(name) + "\n";
    }
    void OnText(const char* text, std::size_t length) override { m_text.append(text, length); }
    void FlushText()
    {
        if (!m_text.empty())
            m_log.events += "T " + m_text + "\n";
        m_text.clear();
    }

private:
    SXmlEventLog& m_log;
    std::string m_text;
};

// The library's reading of data in one call, set up as the program's reader sets it up.
inline SXmlEventLog ReadWithLibrary(std::string_view data)
{
    SXmlEventLog log;
    CXmlEventLogger logger(log);
    const LibraryParserPtr owner(XML_ParserCreate(nullptr));
    XML_Parser parser = owner.get();
    XML_SetUserData(parser, &logger);
    XML_SetElementHandler(
        parser,
        [](void* user, const XML_Char* name, const XML_Char** attributes) {
            static_cast<CXmlEventLogger*>(user)->OnStartTag(name, attributes);
        },
        [](void* user, const XML_Char* name) { static_cast<CXmlEventLogger*>(user)->OnEndTag(name); });
    XML_SetCharacterDataHandler(parser, [](void* user, const XML_Char* text, int length) {
        static_cast<CXmlEventLogger*>(user)->OnText(text, static_cast<std::size_t>(length));
    });
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    log.accepted = XML_Parse(parser, data.data(), static_cast<int>(data.size()), XML_TRUE) == XML_STATUS_OK;
    logger.FlushText();
    return log;
}

// The tokenizer's reading of data handed over `chunk` bytes at a time, the unused bytes given
// again with the next ones as the program's file reader does.
inline SXmlEventLog ReadWithTokenizer(std::string_view data, std::size_t chunk)
{
    SXmlEventLog log;
    CXmlEventLogger logger(log);
    CXMLTokenizer tokenizer(logger);
    std::string held;
    std::size_t given = 0;
    for (;;) {
        const std::size_t piece = std::min(chunk, data.size() - given);
        held.append(data.substr(given, piece));
        given += piece;
        const bool final = given == data.size();
        std::size_t used = 0;
        const CXMLTokenizer::EResult result = tokenizer.Feed(held.data(), held.size(), final, used);
        if (result == CXMLTokenizer::EResult::More && !final) {
            held.erase(0, used);
            continue;
        }
        log.accepted = result == CXMLTokenizer::EResult::Done;
        log.unsupported = result == CXMLTokenizer::EResult::Unsupported;
        break;
    }
    logger.FlushText();
    return log;
}

} // namespace tvtest
