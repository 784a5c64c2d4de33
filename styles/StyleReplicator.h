#pragma once

#include "styles/StyleFilter.h"
#include "xml/XMLOutput.h"

#include <memory>

// Copies the override entries of some tasks under new ids. With pass-through the output is
// the whole text with the copies appended at the end of the container; without it the output
// receives only the copies.
class CStyleReplicator : public CStyleFilter
{
public:
    CStyleReplicator(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds, CXMLOutputStream& output,
                     std::string_view container, std::string_view entry, std::string_view idAttribute,
                     bool passThrough);
    ~CStyleReplicator() override;

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnCharacterData(CXMLInputStream& input, std::string_view text) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

private:
    COverrideIdMap m_ids;
    bool m_passThrough;
    bool m_copying = false;
    TaskKey m_newId = 0;
    // The copies, written into the output at the container's end.
    std::string m_copies;
    std::unique_ptr<CXMLOutputStream> m_copyStream;
};
