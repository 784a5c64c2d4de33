/*
 * Duplicates listed entries under new ids by writing the copies to a side buffer during the parse
 * and emptying it into the output at the container's end. The copying flag is raised at a matching
 * entry's start and lowered after its end, so the children and text in between follow the entry.
 * Pass-through writing runs independently beside it.
 */
#include "styles/StyleReplicator.h"

CStyleReplicator::CStyleReplicator(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds,
                                   CXMLOutputStream& output, std::string_view container, std::string_view entry,
                                   std::string_view idAttribute, bool passThrough)
    : CStyleFilter(output, container, entry, idAttribute), m_ids(oldIds, newIds), m_passThrough(passThrough),
      m_copyStream(std::make_unique<CXMLOutputStream>(m_copies))
{
    // The copies use the output's indent because they are later inserted there as finished text.
    m_copyStream->SetIndent(output.GetIndent());
}

CStyleReplicator::~CStyleReplicator() = default;

int CStyleReplicator::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (IsEntry(name)) {
        TaskKey id = 0;
        const TaskKey* newId = ReadEntryId(input, id) ? m_ids.Find(id) : nullptr;
        // With 7 mapped to 20, entry 7 is copied as 20; in pass-through mode the original 7 also
        // goes to the output.
        if (newId) {
            m_copying = true;
            m_newId = *newId;
        }
    }
    if (m_passThrough)
        CopyStart(input, name, m_output);
    if (m_copying)
        CopyStart(input, name, *m_copyStream, IsEntry(name) ? &m_newId : nullptr);
    return 0;
}

void CStyleReplicator::OnCharacterData(CXMLInputStream&, std::string_view text)
{
    if (m_passThrough)
        CopyText(text, m_output);
    if (m_copying)
        CopyText(text, *m_copyStream);
}

void CStyleReplicator::OnEndElement(CXMLInputStream&, std::string_view name)
{
    if (IsContainer(name)) {
        // The copies go out before the container's end tag, which places them inside it. The line
        // feed is written even when no entry matched.
        m_copies += '\n';
        m_output.Write(m_copies);
        m_copies.clear();
        // A new stream over the emptied buffer lets a further container start its copies afresh.
        m_copyStream = std::make_unique<CXMLOutputStream>(m_copies);
        m_copyStream->SetIndent(m_output.GetIndent());
        m_copying = false;
        if (m_passThrough)
            m_output.EndElement(name);
        return;
    }
    if (m_passThrough)
        m_output.EndElement(name);
    if (m_copying)
        m_copyStream->EndElement(name);
    // Lowered only after the end tag was written above; earlier, the copy would lack its closing
    // tag.
    if (IsEntry(name))
        m_copying = false;
}
