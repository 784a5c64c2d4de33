/*
 * Streams an override text straight to the output while renumbering listed entries. Each callback
 * writes at once and leaves no state for the next one.
 */
#include "styles/StyleModifier.h"

#include "xml/XMLOutput.h"

CStyleModifier::CStyleModifier(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds,
                               CXMLOutputStream& output, std::string_view container, std::string_view entry,
                               std::string_view idAttribute)
    : CStyleFilter(output, container, entry, idAttribute), m_ids(oldIds, newIds)
{
}

CStyleModifier::~CStyleModifier() = default;

int CStyleModifier::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    const TaskKey* newId = nullptr;
    TaskKey id = 0;
    // An entry with no usable id, or one not in the list, leaves newId null, and CopyStart then
    // writes its attributes as they were.
    if (IsEntry(name) && ReadEntryId(input, id))
        newId = m_ids.Find(id);
    CopyStart(input, name, m_output, newId);
    return 0;
}

void CStyleModifier::OnCharacterData(CXMLInputStream&, std::string_view text) { CopyText(text, m_output); }

void CStyleModifier::OnEndElement(CXMLInputStream&, std::string_view name) { m_output.EndElement(name); }
