/*
 * Divides an override text between two streams: listed entries go to the second under their new
 * ids, the rest to the main output. A flag set at a matching entry's start sends its children,
 * text and end tag the same way. The container's tags stay with the main output, so the second
 * stream receives bare entries.
 */
#include "styles/StyleSplitter.h"

#include "xml/XMLOutput.h"

CStyleSplitter::CStyleSplitter(CXMLOutputStream& second, const std::vector<TaskKey>& oldIds, CXMLOutputStream& output,
                               std::string_view container, std::string_view entry, std::string_view idAttribute,
                               const std::vector<TaskKey>& newIds)
    : CStyleFilter(output, container, entry, idAttribute), m_second(second), m_ids(oldIds, newIds)
{
}

CStyleSplitter::~CStyleSplitter() = default;

int CStyleSplitter::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (IsEntry(name)) {
        TaskKey id = 0;
        if (const TaskKey* newId = ReadEntryId(input, id) ? m_ids.Find(id) : nullptr) {
            m_splitting = true;
            m_newId = *newId;
        }
    }
    // The new id is passed for the entry itself; its children are copied with their attributes as
    // read.
    if (m_splitting)
        CopyStart(input, name, m_second, IsEntry(name) ? &m_newId : nullptr);
    else
        CopyStart(input, name, m_output);
    return 0;
}

void CStyleSplitter::OnCharacterData(CXMLInputStream&, std::string_view text)
{
    CopyText(text, m_splitting ? m_second : m_output);
}

void CStyleSplitter::OnEndElement(CXMLInputStream&, std::string_view name)
{
    // Cleared before the stream is chosen, so the container's end tag follows its start tag to the
    // main output.
    if (IsContainer(name))
        m_splitting = false;
    (m_splitting ? m_second : m_output).EndElement(name);
    // Cleared after the end tag is written, so that a moved entry is closed in the second stream.
    if (IsEntry(name))
        m_splitting = false;
}
