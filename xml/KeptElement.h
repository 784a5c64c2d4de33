#pragma once

#include "xml/XMLInput.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CXMLOutputStream;

// An element of a document that its owner keeps as it was read and writes back unchanged:
// the owner calls Begin when the element starts; the text is complete once the element has
// ended. Write copies a kept text (or any element text) into a stream at the stream's own
// depth, through the same copier as reading, so a text read and written again stays the same.
class CKeptElement
{
public:
    // Called for each direct child's start tag while the element is read, with the child's
    // attributes readable from the reader.
    using ChildObserver = std::function<void(CXMLInputStream& input, std::string_view name)>;

    CKeptElement();
    ~CKeptElement();
    CKeptElement(const CKeptElement&) = delete;
    CKeptElement& operator=(const CKeptElement&) = delete;

    // The element's start tag is being dispatched; name is its name.
    void Begin(CXMLInputStream& input, std::string_view name, ChildObserver observer = {});
    // The element's text; empty before an element was read completely and after Clear.
    const std::string& GetText() const { return m_text; }
    void Clear() { m_text.clear(); }

    // Copies an element text into the stream; false when the text is not well formed.
    static bool Write(CXMLOutputStream& stream, std::string_view text);

private:
    class CReader;
    std::string m_text;
    std::string m_reading;
    std::unique_ptr<CXMLOutputStream> m_stream;
    std::unique_ptr<CReader> m_reader;
};
