#pragma once

#include <string>
#include <string_view>

// What the first bytes of a file say about its XML root element, without parsing the rest:
// the Open command uses it to send a file to the reader of its format before any full parse.
enum class XmlHead {
    NotXml,    // the first character after an optional UTF-8 byte-order mark and blanks is no '<'
    Root,      // the root element's name was found
    Undecided, // the head ends before the root element, or the text is not UTF-8
};

// Looks at head (the file's first bytes, or all of it): skips the XML declaration, processing
// instructions, comments and the document type declaration before the root element and gives
// its name. A text in UTF-16 or UTF-32 is Undecided.
XmlHead FindXmlRootElement(std::string_view head, std::string& name);
