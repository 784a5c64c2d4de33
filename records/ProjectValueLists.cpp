#include "records/ProjectValueLists.h"

#include "platform/LogTarget.h"
#include "structure/ValueList.h"

void CProjectValueLists::ReplaceValueList(std::unique_ptr<CValueList> list) { m_valueLists.Replace(std::move(list)); }

void CProjectValueLists::ApplyValueListDefaults(CTaskData* task)
{
    if (!TV_CHECK(task != nullptr))
        return;
    for (const CValueList& list : m_valueLists) {
        if (!list.m_defaultValue.empty() && task->GetText(list.m_fieldId).empty())
            task->SetText(list.m_fieldId, list.m_defaultValue);
    }
}

bool CProjectValueLists::UsesGeneratedWbsCodes() const
{
    return Settings().GetGenerateWbsCodes() && !IsLinkedToMsProject() && Settings().GetProjectKind() != 1;
}
