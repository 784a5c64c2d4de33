/*
 * Applies a named filter by setting hit values on non-summary tasks: 0 for a task that passes, 1
 * for one filtered out. The dialog method offers the manager's filter names along with the last
 * one used, then clears the hits or hands the choice to ApplyFilter. Any other outcome, an unknown
 * name or a failed preparation gives false.
 */
#include "filters/FilterApplication.h"

#include "filters/FilterSpecificationManager.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"

// One string shared by all project records; callers write through the returned reference.
std::string& LastAppliedFilterName()
{
    static std::string name;
    return name;
}

bool ApplyFilter(CProjectRecords& records, CFilterSpecificationManager& manager, const std::string& name, int mode)
{
    const int index = manager.FindFilterByName(name);
    if (index < 0)
        return false;
    CFilterSpecification& filter = *manager.GetFilter(index);
    // Stored before preparation, so a filter that fails to prepare is still the dialog's next
    // selected name.
    LastAppliedFilterName() = name;
    if (!CFilterSpecification::PrepareExpression(filter, records))
        return false;
    if (!TV_CHECK(mode >= FAM_REPLACE && mode <= FAM_NARROW))
        return true;

    if (mode == FAM_REPLACE)
        records.ClearFilterHits();
    else if (mode == FAM_ADD)
        records.SetFilterActive(false);
    const int count = records.TaskList().GetTaskCount();
    for (int i = 0; i < count; ++i) {
        CTaskData& task = *records.GetTaskDataAt(i);
        if (task.GetFlag(FID_SUMMARY))
            continue;
        switch (mode) {
        case FAM_REPLACE:
            task.SetFilterHits(CFilterSpecification::Evaluate(filter, records, task) ? 0 : 1);
            if (task.FilterHits())
                records.SetFilterActive(true);
            break;
        // The active flag was dropped before the loop and rises again only if some task stays
        // filtered out.
        case FAM_ADD:
            if (task.FilterHits()) {
                if (CFilterSpecification::Evaluate(filter, records, task))
                    task.SetFilterHits(0);
                else
                    records.SetFilterActive(true);
            }
            break;
        default: // FAM_NARROW
            // Tasks already filtered out are not evaluated: hits 0, 1, 0 with results fail, pass,
            // pass become 1, 1, 0.
            if (!task.FilterHits() && !CFilterSpecification::Evaluate(filter, records, task))
                task.SetFilterHits(1);
            break;
        }
    }
    return true;
}

bool CProjectRecords::RunMoreFiltersDialog(CFilterSpecificationManager& manager)
{
    tvplatform::FilterChoiceRequest request;
    manager.GetFilterNames(request.names);
    request.filterActive = m_filterActive != 0;
    request.selectedName = LastAppliedFilterName();
    request.manager = &manager;
    const tvplatform::FilterChoice choice = Services().Ui().ChooseFilter(request);
    switch (choice.outcome) {
    case tvplatform::FilterChoice::ClearFilter: ClearFilterHits(); return true;
    case tvplatform::FilterChoice::Apply: return ApplyFilter(*this, manager, choice.selectedName, choice.mode);
    default: return false;
    }
}
