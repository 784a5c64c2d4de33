#pragma once

#include "records/ProjectFieldTexts.h"
#include "values/TaskKey.h"

#include <utility>
#include <vector>

class CTaskData;

// Roll-ups: the values of summary tasks and group rows computed from the rows beneath them by
// the per-field rules, and the fixed schedule, cost and progress values of group rows. A layer
// of the records (see CProjectSettings).
class CProjectRollups : public CProjectFieldTexts
{
public:
    // ---- Roll-ups (ProjectRollups.cpp) ------------------------------------------------------
    // One field of a summary row from its direct children by a rule; true when it changed.
    bool RollUpField(int row, bool inWorkingSet, int field, int rule);
    void RecalculateRollup(int field);
    void RollUpFieldToAncestors(int index, int field);
    void RecalculateRollups();
    void RollUpAllFieldsToAncestors(int index);
    void RollUpGroupRows(int field);
    void RollUpAllGroupRows();
    // The fixed schedule, cost and progress values of every group row.
    void CalculateGroupRowValues();
    // The records that a group counts more than once through its child groups.
    void CollectGroupDuplicates(TaskKey groupKey, const std::vector<TaskKey>& childKeys,
                                std::vector<CTaskData*>& duplicates);
    void SubtractDuplicates(const std::vector<CTaskData*>& duplicates, int field, CTaskData* groupRecord, int rule);

protected:
    explicit CProjectRollups(const CProjectServices& services) : CProjectFieldTexts(services) {}
    ~CProjectRollups() = default;

private:
    void RollUpGroupRowsByRules(const std::vector<std::pair<int, int>>& fieldRules);
};
