#include "records/StructureEdits.h"

#include "records/ProjectLocale.h"

void AddStructureLink(CProjectRecords&, TaskKey, TaskKey, PackedDuration) {}

void CopyStructureLinks(CProjectRecords&, const std::vector<TaskKey>&, const std::vector<TaskKey>&) {}

void RollUpAboveTask(CProjectRecords& records, int index)
{
    for (int field = 0; field < kRollupFieldCount; ++field) {
        if (records.m_rollupRules[static_cast<std::size_t>(field)] != 0)
            records.RollUpFieldToAncestors(index, field);
    }
}

void RollUpFromParent(CProjectRecords& records, TaskKey parentKey)
{
    const int parent = records.FindTaskIndexByUid(parentKey);
    if (parent < 0)
        return;
    // A task still under the parent carries the roll-up; without one the parent itself changed.
    const int child = records.FindFirstChildTask(parent);
    RollUpAboveTask(records, child >= 0 ? child : parent);
}
