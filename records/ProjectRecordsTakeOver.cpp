#include "records/ProjectRecords.h"

#include "structure/ValueList.h"

#include <utility>

// An import reads into a records object of its own and hands the project over only when it
// succeeded, so a failed import leaves the open project as it was. The object the document and
// its views hold stays the same; only what it holds changes.

void CProjectRecords::CopyKeptState(const CProjectRecords& other)
{
    if (&other == this)
        return;
    // Settings, schedule status and field titles: the parts copy as a whole.
    CopyPartsFrom(other);
    ValueLists().CopyValueListsFrom(other.ValueLists());
}

void CProjectRecords::TakeOverProject(CProjectRecords& other)
{
    if (&other == this)
        return;
    ClearWorkingTaskSet();
    other.ClearWorkingTaskSet();

    CopyPartsFrom(other);

    // The task list and the outline.
    std::swap(m_nextUniqueId, other.m_nextUniqueId);
    m_taskPool.swap(other.m_taskPool);
    m_tasks.swap(other.m_tasks);
    ForgetKeyIndex();
    other.ForgetKeyIndex();

    // The saved outline state.
    std::swap(m_savedCurrentKey, other.m_savedCurrentKey);
    std::swap(m_savedTopKey, other.m_savedTopKey);
    m_collapsedKeys.swap(other.m_collapsedKeys);
    m_hiddenKeys.swap(other.m_hiddenKeys);
    std::swap(m_subsetActive, other.m_subsetActive);
    std::swap(m_chartCurrentKey, other.m_chartCurrentKey);

    // Calendars.
    std::swap(m_calendars, other.m_calendars);
    std::swap(m_projectCalendarName, other.m_projectCalendarName);
    std::swap(m_projectCalendarUid, other.m_projectCalendarUid);
    std::swap(m_linkedBaseCalendarName, other.m_linkedBaseCalendarName);
    m_calendarNameCache.clear();
    other.m_calendarNameCache.clear();
    std::swap(m_calendarDialogName, other.m_calendarDialogName);

    // The task-line file and what the import headings set.
    std::swap(m_taskLines, other.m_taskLines);
    std::swap(m_currentLineTask, other.m_currentLineTask);
    m_importGroupFields.swap(other.m_importGroupFields);
    std::swap(m_importGrouped, other.m_importGrouped);
    std::swap(m_importHasHeadings, other.m_importHasHeadings);
    std::swap(m_importAsterisk, other.m_importAsterisk);

    m_subprojects.swap(other.m_subprojects);

    // What the records join the layers with.
    Links().SwapLinks(other.Links());
    Resources().Swap(other.Resources());
    ValueLists().SwapValueLists(other.ValueLists());
    m_fetchedFieldIds.swap(other.m_fetchedFieldIds);
    std::swap(m_allFetched, other.m_allFetched);
    std::swap(m_linkTextsFetched, other.m_linkTextsFetched);
    m_externalTaskKeys.swap(other.m_externalTaskKeys);
    m_externalTaskIds.swap(other.m_externalTaskIds);
    m_externalTaskCritical.swap(other.m_externalTaskCritical);
    m_externalTaskFieldTexts.swap(other.m_externalTaskFieldTexts);
    m_externalTaskNames.swap(other.m_externalTaskNames);
    m_externalTaskCodes.swap(other.m_externalTaskCodes);
    std::swap(m_externalFetchState, other.m_externalFetchState);
    std::swap(m_linkedPlanTaskCount, other.m_linkedPlanTaskCount);
    WorkingSet().SwapRowsMovedByHand(other.WorkingSet());
    std::swap(m_wbsCodesVerified, other.m_wbsCodesVerified);
    std::swap(m_taskCountChanged, other.m_taskCountChanged);
    std::swap(m_edited, other.m_edited);
    std::swap(m_groupRowsSaved, other.m_groupRowsSaved);
}

void CProjectRecords::SetOutlineOrder(std::vector<CTaskData*> outline)
{
    ClearWorkingTaskSet();
    m_tasks = std::move(outline);
    ForgetKeyIndex();
    m_currentLineTask = -1;
}
