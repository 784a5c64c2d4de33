#pragma once

#include "values/TaskKey.h"
#include "xml/XMLInput.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CXMLOutputStream;

// Maps old task ids to new ones for the override filters: old id i becomes new id i, the
// first match winning; a look-up costs the same however long the lists are.
class COverrideIdMap
{
public:
    // The lists have equal length (a longer list's extra entries are ignored).
    COverrideIdMap(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds);
    // The new id of an old one, or null.
    const TaskKey* Find(TaskKey oldId) const;

private:
    std::unordered_map<TaskKey, TaskKey> m_map;
};

// The common part of the XML-to-XML filters over a per-task override text: each is the only
// handler of one parse and copies what it reads to its outputs, element by element. Copying
// rules: a start tag with its attributes in the order read (values decoded and escaped again)
// closed with ">", so an empty element becomes a start and an end tag; text without its tabs
// and line feeds, on a line of its own when anything is left; end tags as end tags. The id
// attribute counts only on entry elements.
class CStyleFilter : public CXMLObject
{
public:
    ~CStyleFilter() override;

protected:
    CStyleFilter(CXMLOutputStream& output, std::string_view container, std::string_view entry,
                 std::string_view idAttribute);

    bool IsContainer(std::string_view name) const { return name == m_container; }
    bool IsEntry(std::string_view name) const { return name == m_entry; }
    // The entry's id attribute as a task key; false when it is missing or no number.
    bool ReadEntryId(CXMLInputStream& input, TaskKey& id) const;
    // Copies the start tag being read to `out`; with newId, the id attribute is written as it.
    void CopyStart(CXMLInputStream& input, std::string_view name, CXMLOutputStream& out,
                   const TaskKey* newId = nullptr) const;
    static void CopyText(std::string_view text, CXMLOutputStream& out);

    CXMLOutputStream& m_output;
    std::string m_container;
    std::string m_entry;
    std::string m_idAttribute;
};

// A task id as override texts write it: decimal, read like atoi (a leading minus wraps to the
// 32-bit value); false for text without digits or beyond 32 bits.
bool ParseOverrideId(std::string_view text, TaskKey& id);
