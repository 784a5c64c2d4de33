#pragma once

#include "records/ProjectResources.h"
#include "records/ProjectValueLists.h"
#include "structure/ValueList.h"

#include <memory>

class CTaskData;

// The parts that hold the project's lists beside its tasks: the value lists. The layers above
// and the records reach them through ValueLists(); the operations the records are known by stay
// callable on the records as one-line forwards.
class CProjectListParts : public CProjectResources
{
public:
    const CProjectValueLists& ValueLists() const { return m_valueLists; }
    CProjectValueLists& ValueLists() { return m_valueLists; }

    // ---- The value lists (CProjectValueLists) ------------------------------------------------
    CValueList* FindValueList(int field) const { return m_valueLists.FindValueList(field); }
    void ReplaceValueList(std::unique_ptr<CValueList> list) { m_valueLists.ReplaceValueList(std::move(list)); }
    CValueList* GetOrCreateValueList(int field) { return m_valueLists.GetOrCreateValueList(field); }
    void RemoveValueList(int field) { m_valueLists.RemoveValueList(field); }
    void DeleteValueLists(bool all) { m_valueLists.DeleteValueLists(all); }
    void ApplyValueListDefaults(CTaskData* task) const { m_valueLists.ApplyValueListDefaults(task); }
    bool UsesGeneratedWbsCodes() const { return m_valueLists.UsesGeneratedWbsCodes(); }

protected:
    CProjectListParts() = default;
    ~CProjectListParts() = default;

private:
    CProjectValueLists m_valueLists{Settings()};
};
