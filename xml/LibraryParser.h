#pragma once

#include <memory>

struct XML_ParserStruct;

// Owns a parser of the XML library; frees it when it goes.
struct SLibraryParserFree {
    void operator()(XML_ParserStruct* parser) const;
};
using LibraryParserPtr = std::unique_ptr<XML_ParserStruct, SLibraryParserFree>;
