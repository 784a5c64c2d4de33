/*
 * Keeps one element of an XML input as text and can copy such text into an output stream later.
 * Begin starts a reader that copies the element into m_reading while the input is parsed, and
 * m_text receives the copy only once the element has ended. The object must outlive that reading,
 * because the reader refers back to it.
 */
#include "xml/KeptElement.h"

#include "xml/XMLOutput.h"

namespace {

// Copies the first element of a parsed text into a stream.
struct SCopyRoot : CXMLObject {
    explicit SCopyRoot(CXMLOutputStream& target) : extractor(target) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        // The root has already received this start tag, so it is passed on by hand once the
        // extractor has begun.
        extractor.OnBegin(input);
        return extractor.OnStartElement(input, name);
    }
    CXMLExtractorObject extractor;
};

} // namespace

class CKeptElement::CReader : public CXMLExtractorObject
{
public:
    CReader(CXMLOutputStream& target, CKeptElement& owner, int depth, ChildObserver observer)
        : CXMLExtractorObject(target), m_owner(owner), m_depth(depth), m_observer(std::move(observer))
    {
    }
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        // Only direct children are reported: with a starting depth of 2, an element at depth 3 is
        // and one at 4 is not.
        if (m_observer && input.GetDepth() == m_depth + 1)
            m_observer(input, name);
        return CXMLExtractorObject::OnStartElement(input, name);
    }
    void OnEndElement(CXMLInputStream& input, std::string_view name) override
    {
        CXMLExtractorObject::OnEndElement(input, name);
        // Tested after the base call, which gives up the handler's place at the element's own end;
        // ends of nested elements leave this reader on top.
        if (input.GetTopHandler() != this)
            m_owner.m_text = m_owner.m_reading; // the element has ended
    }

private:
    CKeptElement& m_owner;
    int m_depth;
    ChildObserver m_observer;
};

CKeptElement::CKeptElement() = default;
CKeptElement::~CKeptElement() = default;

void CKeptElement::Begin(CXMLInputStream& input, std::string_view name, ChildObserver observer)
{
    m_text.clear();
    m_reading.clear();
    // The old reader goes first, as it refers to the stream replaced on the next line.
    m_reader.reset();
    m_stream = std::make_unique<CXMLOutputStream>(m_reading);
    m_stream->SetIndent(false);
    m_reader = std::make_unique<CReader>(*m_stream, *this, input.GetDepth(), std::move(observer));
    m_reader->OnBegin(input);
    m_reader->OnStartElement(input, name);
}

bool CKeptElement::Write(CXMLOutputStream& stream, std::string_view text)
{
    SCopyRoot root(stream);
    CXMLInputStream input;
    return input.ParseBuffer(text, root);
}
