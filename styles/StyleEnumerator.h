#pragma once

#include "styles/StyleFilter.h"

#include <unordered_set>

// Lists the task ids that have override entries, each once, in the order first met.
class CStyleEnumerator : public CXMLObject
{
public:
    // Ids already in the list are not added again.
    CStyleEnumerator(std::string_view container, std::string_view entry, std::string_view idAttribute,
                     std::vector<TaskKey>& ids);
    ~CStyleEnumerator() override;

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

private:
    std::string m_container;
    std::string m_entry;
    std::string m_idAttribute;
    std::vector<TaskKey>& m_ids;
    std::unordered_set<TaskKey> m_listed;
};
