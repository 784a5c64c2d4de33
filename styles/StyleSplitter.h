#pragma once

#include "styles/StyleFilter.h"

// Moves the override entries of some tasks out of a text: the output receives the text
// without them, the second output the moved entries under their new ids.
class CStyleSplitter : public CStyleFilter
{
public:
    CStyleSplitter(CXMLOutputStream& second, const std::vector<TaskKey>& oldIds, CXMLOutputStream& output,
                   std::string_view container, std::string_view entry, std::string_view idAttribute,
                   const std::vector<TaskKey>& newIds);
    ~CStyleSplitter() override;

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnCharacterData(CXMLInputStream& input, std::string_view text) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

private:
    CXMLOutputStream& m_second;
    COverrideIdMap m_ids;
    bool m_splitting = false;
    TaskKey m_newId = 0;
};
