#pragma once

#include "structure/PointeeIterator.h"

#include <cstddef>
#include <memory>
#include <vector>

class CValueList;

// The value lists of a project, at most one per field, in the order they were added. The lists
// of the code fields (WBS and Outline Code1-10) stay when lists are removed one by one.
class CValueListSet
{
public:
    CValueListSet();
    ~CValueListSet();
    CValueListSet(const CValueListSet&) = delete;
    CValueListSet& operator=(const CValueListSet&) = delete;

    // The field's list; null when it has none.
    CValueList* Find(int field) const;
    // Deletes the list of the same field, if any, and takes this one.
    void Replace(std::unique_ptr<CValueList> list);
    // The field's list emptied to its defaults, or a new one.
    CValueList* GetOrCreate(int field);
    // Deletes the field's list; the lists of WBS and the outline codes always stay.
    void Remove(int field);
    // Exchanges the lists with another set (an import taken over whole).
    void Swap(CValueListSet& other) noexcept { m_lists.swap(other.m_lists); }
    // Deletes every list, or (without all) every list but the code fields'; the code fields'
    // lists are made again when none is left.
    void DeleteLists(bool all);
    // Creates the lists of WBS and Outline Code1-10 when none of them exists; a new WBS list
    // gets the automatic suffix given.
    void EnsureCodeLists(int wbsAutoSuffix);

    std::size_t size() const { return m_lists.size(); }
    bool empty() const { return m_lists.empty(); }

    // Walks the lists in the order they were added.
    using const_iterator =
        CPointeeIterator<CValueList, std::vector<std::unique_ptr<CValueList>>::const_iterator>;
    const_iterator begin() const { return const_iterator(m_lists.begin()); }
    const_iterator end() const { return const_iterator(m_lists.end()); }

private:
    std::vector<std::unique_ptr<CValueList>> m_lists;
};
