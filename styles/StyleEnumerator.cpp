/*
 * Collects task ids from the entry elements of a parse into a list owned by the caller, which has
 * to outlive this object because it is held by reference.
 */
#include "styles/StyleEnumerator.h"

// The set starts with the ids already in the list, so a second run over another text with the same
// list adds just the new ones.
CStyleEnumerator::CStyleEnumerator(std::string_view container, std::string_view entry, std::string_view idAttribute,
                                   std::vector<TaskKey>& ids)
    : m_container(container), m_entry(entry), m_idAttribute(idAttribute), m_ids(ids), m_listed(ids.begin(), ids.end())
{
}

CStyleEnumerator::~CStyleEnumerator() = default;

int CStyleEnumerator::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name != m_entry)
        return 0;
    TaskKey id = 0;
    const char* text = input.FindAttribute(m_idAttribute);
    // The insertion comes last, so text that is no number never enters the set.
    if (text && ParseOverrideId(text, id) && m_listed.insert(id).second)
        m_ids.push_back(id);
    return 0;
}
