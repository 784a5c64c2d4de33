#pragma once

#include "structure/ValueListSet.h"

#include <cstddef>
#include <memory>

class CProjectSettings;
class CTaskData;
class CValueList;

// The project's value lists (CValueListSet): the lists of values and codes that fields offer,
// check against and take their defaults from. A part of the records; it reads the settings for
// the WBS code options. The choices an editor offers come with the field texts (CProjectRecords).
class CProjectValueLists
{
public:
    explicit CProjectValueLists(const CProjectSettings& settings) : m_settings(settings) {}
    CProjectValueLists(const CProjectValueLists&) = delete;
    CProjectValueLists& operator=(const CProjectValueLists&) = delete;

    CValueList* FindValueList(int field) const { return m_lists.Find(field); }
    void ReplaceValueList(std::unique_ptr<CValueList> list);
    CValueList* GetOrCreateValueList(int field) { return m_lists.GetOrCreate(field); }
    void RemoveValueList(int field) { m_lists.Remove(field); }
    void DeleteValueLists(bool all) { m_lists.DeleteLists(all); }
    // Creates the value lists of WBS and Outline Code1..10 when none of them exists.
    void EnsureCodeValueLists();
    // Gives each empty field of the task that has a list with a default value that default.
    void ApplyValueListDefaults(CTaskData* task) const;
    bool UsesGeneratedWbsCodes() const;
    // Makes the lists copies of another project's.
    void CopyValueListsFrom(const CProjectValueLists& other);
    // Exchanges the lists with another project's (an import taken over whole).
    void SwapValueLists(CProjectValueLists& other) noexcept { m_lists.Swap(other.m_lists); }

    // Walks the lists in the order they were added.
    std::size_t size() const { return m_lists.size(); }
    bool empty() const { return m_lists.empty(); }
    CValueListSet::const_iterator begin() const { return m_lists.begin(); }
    CValueListSet::const_iterator end() const { return m_lists.end(); }

private:
    const CProjectSettings& m_settings;
    CValueListSet m_lists;
};
