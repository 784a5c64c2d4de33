#pragma once

#include "records/ProjectResources.h"
#include "structure/ValueListSet.h"

#include <memory>

class CTaskData;
class CValueList;

// The project's value lists (CValueListSet): the lists of values and codes that fields offer,
// check against and take their defaults from. A layer of the records (see CProjectSettings);
// the choices an editor offers come with the field texts (CProjectRecords).
class CProjectValueLists : public CProjectResources
{
public:
    CValueList* FindValueList(int field) const { return m_valueLists.Find(field); }
    void ReplaceValueList(std::unique_ptr<CValueList> list);
    CValueList* GetOrCreateValueList(int field) { return m_valueLists.GetOrCreate(field); }
    void RemoveValueList(int field) { m_valueLists.Remove(field); }
    void DeleteValueLists(bool all) { m_valueLists.DeleteLists(all); }
    // Creates the value lists of WBS and Outline Code1..10 when none of them exists.
    void EnsureCodeValueLists() { m_valueLists.EnsureCodeLists(Settings().GetGenerateWbsCodes()); }
    // Gives each empty field of the task that has a list with a default value that default.
    void ApplyValueListDefaults(CTaskData* task);
    bool UsesGeneratedWbsCodes() const;

    CValueListSet m_valueLists;

protected:
    explicit CProjectValueLists(const CProjectServices& services) : CProjectResources(services) {}
    ~CProjectValueLists() = default;
};
