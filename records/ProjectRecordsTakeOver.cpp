#include "records/ProjectRecords.h"

#include "structure/ValueList.h"

#include <utility>

// An import reads into a records object of its own and hands the project over only when it
// succeeded, so a failed import leaves the open project as it was. The object the document and
// its views hold stays the same; only what it holds changes.

void CProjectRecords::CopyPartsFrom(const CProjectRecords& other)
{
    m_settings = other.m_settings;
    m_status = other.m_status;
    m_fieldTitles = other.m_fieldTitles;
}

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
    TaskList().SwapContents(other.TaskList());

    // The saved outline state.
    OutlineState().SwapContents(other.OutlineState());

    // Calendars.
    Calendars().SwapContents(other.Calendars());

    // The task-line file and what the import headings set.
    TaskLines().SwapContents(other.TaskLines());

    Subprojects().SwapContents(other.Subprojects());

    // What the records join the layers with.
    Links().SwapLinks(other.Links());
    Resources().Swap(other.Resources());
    ValueLists().SwapValueLists(other.ValueLists());
    FieldTexts().TextState().SwapLinkedPlanState(other.FieldTexts().TextState());
    Rows().WorkingSet().SwapRowsMovedByHand(other.Rows().WorkingSet());
    m_wbsCodes.SwapWbsCodesVerified(other.m_wbsCodes);
    std::swap(m_taskCountChanged, other.m_taskCountChanged);
    std::swap(m_groupRowsSaved, other.m_groupRowsSaved);
}

void CProjectRecords::SetOutlineOrder(std::vector<CTaskData*> outline)
{
    ClearWorkingTaskSet();
    TaskList().SetOutline(std::move(outline));
    TaskLines().SetCurrentLineTask(-1);
}
