/*
 * Connects the project's value lists to its settings and task fields; the lists themselves are
 * stored and changed by the list set it wraps.
 */
#include "records/ProjectValueLists.h"

#include "records/ProjectSettings.h"
#include "records/TaskData.h"
#include "platform/LogTarget.h"
#include "structure/ValueList.h"

void CProjectValueLists::ReplaceValueList(std::unique_ptr<CValueList> list) { m_lists.Replace(std::move(list)); }

void CProjectValueLists::EnsureCodeValueLists() { m_lists.EnsureCodeLists(m_settings.GetGenerateWbsCodes()); }

void CProjectValueLists::ApplyValueListDefaults(CTaskData* task) const
{
    if (!TV_CHECK(task != nullptr))
        return;
    for (const CValueList& list : m_lists) {
        if (!list.GetDefaultValue().empty() && task->GetText(list.GetFieldId()).empty())
            task->SetText(list.GetFieldId(), list.GetDefaultValue());
    }
}

bool CProjectValueLists::UsesGeneratedWbsCodes() const
{
    // The flag alone does not decide it, since CProjectWbsCodes::VerifyGeneratedWBSCodes also
    // turns it on for linked projects.
    return m_settings.GetGenerateWbsCodes() && !m_settings.IsLinkedToMsProject() && m_settings.GetProjectKind() != 1;
}

void CProjectValueLists::CopyValueListsFrom(const CProjectValueLists& other)
{
    // Copying from itself would delete the source lists below before they are read.
    if (&other == this)
        return;
    m_lists.DeleteLists(true);
    for (const CValueList& list : other.m_lists)
        m_lists.GetOrCreate(list.GetFieldId())->CopyFrom(&list);
}
