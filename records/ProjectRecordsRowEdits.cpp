/*
 * Inserts, moves, sorts out and removes rows in the working set, treating a row's subtree as the
 * run of deeper rows right after it. Both insert paths and the move turn a position relative to a
 * row into an index and a level through one helper, and then mark the sequence as manual. A new
 * group header also gets a record held by the set and is written back to the group spec. Removals
 * first mark rows in a flag vector and then delete them in one call, so row numbers hold during
 * the scan. Rows refer to task records by pointer, so rows go before their records are dropped.
 */
#include "records/ProjectRecords.h"

#include "fielddefs/GroupSpec.h"

#include "platform/LogTarget.h"

#include <algorithm>
#include <unordered_set>

// Row edits of the working task set: an insert, paste, copy or move in a grouped or filtered
// view brings the rows in step with the records without a rebuild of the set.

namespace {

// Past the rows after `index` that lie deeper than `level`.
int SkipDeeperRows(const CWorkingSetRows& set, int index, int level)
{
    while (index < set.Count() && set.Level(index) > level)
        ++index;
    return index;
}

} // namespace

// Turns a position relative to `row` into the index to insert at and the level the new rows get.
// `row` must be a valid row, as its level is read unchecked; callers test the range first.
void CProjectRecords::GetRowInsertPlace(int row, int position, bool groupHeader, int& index, int& level) const
{
    const int rowLevel = Rows().WorkingSet().Rows().Level(row);
    switch (position) {
    case IP_FIRST_CHILD:
        level = rowLevel + 1;
        // Rows more than one level below `row` are passed, so the new child never splits them from
        // what they follow. With row 4 at level 1 and row 5 at level 2, the walk stops at once and
        // gives index 5, level 2.
        index = SkipDeeperRows(Rows().WorkingSet().Rows(), row + 1, rowLevel + 1);
        return;
    case IP_AFTER_SUBTREE:
        level = rowLevel;
        // The first row at the same or a higher outline level ends the subtree. With row 4 at
        // level 1, rows 5 and 6 at levels 2 and 3 and row 7 at level 1, the index is 7.
        index = SkipDeeperRows(Rows().WorkingSet().Rows(), row + 1, rowLevel);
        return;
    case IP_ABOVE:
        if (groupHeader) {
            level = rowLevel;
            index = row;
            return;
        }
        [[fallthrough]];
    default:
        level = rowLevel;
        index = row;
        return;
    }
}

// Shows existing records as rows, in the order of `keys`. A key without a record is skipped, so
// fewer rows than keys may appear.
void CProjectRecords::InsertRowsInWorkingSet(int position, int row, const std::vector<TaskKey>& keys)
{
    if (!TV_CHECK(row >= 0 && row < Rows().WorkingSet().Rows().Count()))
        return;
    std::vector<CTaskData*> records;
    records.reserve(keys.size());
    for (const TaskKey key : keys) {
        if (CTaskData* task = FindTaskDataByUid(key))
            records.push_back(task);
    }
    int index = 0, level = 0;
    GetRowInsertPlace(row, position, false, index, level);
    Rows().WorkingSet().Rows().InsertRows(index, records, level);
    Rows().WorkingSet().Rows().SetManualSequence(true);
}

void CProjectRecords::InsertTasksFromUid(TaskKey minKey, int row, int position)
{
    std::vector<TaskKey> keys;
    for (const CTaskData* task : TaskList().Tasks()) {
        // The bits under the mask must match too, since a plain comparison would also take larger
        // keys that differ from `minKey` in those bits. The rows follow task list order, not key
        // order.
        if (task && (task->UniqueId() & kSubprojectMask) == (minKey & kSubprojectMask) && task->UniqueId() >= minKey)
            keys.push_back(task->UniqueId());
    }
    InsertRowsInWorkingSet(position, row, keys);
}

// The header's text comes from the row it is placed at. Without grouping by a code field the check
// reports it, but a header with blank text is still inserted.
TaskKey CProjectRecords::InsertCodeGroupRow(int row, int position, CGroupSpec& groupSpec)
{
    int field = FID_BLANK;
    if (IsGroupedByCodeField())
        field = Rows().WorkingSet().Rows().GroupFields()[0];
    else
        TV_CHECK(false);
    const std::string text = field == FID_BLANK ? std::string() : GetRowCodeText(row, field, position);
    return InsertGroupHeaderRow(row, position, groupSpec, field, text);
}

// Creates a summary record under a dummy key, inserts it as a header and stores the new state in
// the group spec. Returns the key, or 0 if `row` is out of range.
TaskKey CProjectRecords::InsertGroupHeaderRow(int row, int position, CGroupSpec& groupSpec, int field,
                                              const std::string& text)
{
    if (!TV_CHECK(row >= 0 && row < Rows().WorkingSet().Rows().Count()))
        return 0;
    std::uint32_t counter = groupSpec.GetNextDummyKey();
    // The next key may come with or without the base. Taking it off here lets it be added exactly
    // once below: base + 7 and plain 7 both end as base + 7.
    if (counter >= kFirstDummyTaskKey)
        counter -= kFirstDummyTaskKey;
    auto record = std::make_unique<CTaskData>(Settings().GetDefaultDurationUnit(), Settings().GetDefaultWorkUnit());
    record->SetText(FID_NAME, text);
    record->SetFlag(FID_SUMMARY, 1);
    record->SetOutlineLevel(Rows().WorkingSet().Rows().Level(row));
    record->SetUniqueId(kFirstDummyTaskKey + counter);
    // Ownership passes to the set here; `group` is only a plain pointer to the record from now on.
    CTaskData* group = Rows().WorkingSet().Rows().AdoptGroupRecord(std::move(record));
    if (field != FID_BLANK)
        SetGroupRowField(field, group, text);

    int index = 0, level = 0;
    GetRowInsertPlace(row, position, true, index, level);
    // The row below the new header becomes its child. This must come before the insert, while
    // `row` still names the old row: row 3 at level 1 goes to level 2, then the header takes index
    // 3 at level 1.
    if (position == IP_ABOVE)
        Rows().WorkingSet().Rows().SetLevel(row, level + 1);
    Rows().WorkingSet().Rows().InsertRows(index, {group}, level);
    Rows().WorkingSet().Rows().SetManualSequence(true);
    SaveGroupRowsToGroupSpec(groupSpec);
    // The keys are read after the insert, so the stored sequence includes the new header.
    std::vector<TaskKey> sequence;
    GetRowTaskKeys(sequence);
    groupSpec.SetSequence(std::move(sequence));
    return group->UniqueId();
}

void CProjectRecords::MoveRowsInWorkingSet(const std::vector<int>& rows, int position, int targetRow)
{
    Rows().WorkingSet().SetRowsMovedByHand(true);
    const int count = Rows().WorkingSet().Rows().Count();
    if (targetRow < 0 || targetRow >= count)
        return;
    int target = 0, level = 0;
    GetRowInsertPlace(targetRow, position == IP_ABOVE ? IP_DEFAULT : position, false, target, level);
    // The blocks go to the target in the order of the list: each next block right after the one
    // moved before it, wherever the blocks lay.
    std::vector<int> list = rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int k = list[i];
        // Entries are checked one by one, so a bad row is skipped and the other blocks still move.
        if (k == target || k < 0 || k >= Rows().WorkingSet().Rows().Count())
            continue;
        int end = k + 1;
        while (end < Rows().WorkingSet().Rows().Count() &&
               Rows().WorkingSet().Rows().Level(end) > Rows().WorkingSet().Rows().Level(k))
            ++end;
        const int length = end - k;
        if (target > k && target < end)
            continue; // a block cannot move into itself
        // `target` counts rows as they lie before the move. A block of 2 at row 2 with target 6
        // lands at 4, as its own length drops out; one at row 6 with target 2 lands at 2.
        Rows().WorkingSet().Rows().MoveRows(k, length, target);
        // Where the rows still to move went: the block's rows follow it, the rows between old
        // and new place shift by its length.
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            int& other = list[j];
            if (other >= k && other < end)
                other = (target < k ? target : target - length) + (other - k);
            else if (target < k && other >= target && other < k)
                other += length;
            else if (target > k && other >= end && other < target)
                other -= length;
        }
        // A block from below pushes the insert point down, from 2 to 4 for two rows. A block from
        // above ends just before `target`, which therefore stays.
        if (target < k)
            target += length;
    }
    Rows().WorkingSet().Rows().SetManualSequence(true);
}

void CProjectRecords::SplitRowsIntoGroupAndTaskRows(const std::vector<int>& rows, std::vector<int>& taskIndexes,
                                                   std::vector<int>& extraRows) const
{
    // Seeding from the output lists lets repeated calls add to them without duplicates.
    std::unordered_set<int> seenIndexes(taskIndexes.begin(), taskIndexes.end());
    std::unordered_set<int> seenExtra(extraRows.begin(), extraRows.end());
    for (const int row : rows) {
        if (Rows().WorkingSet().Rows().EntryOfRow(row) && seenExtra.insert(row).second)
            extraRows.push_back(row);
        int index = row;
        if (Rows().HasWorkingSetRows()) {
            const CTaskData* task = Rows().WorkingSet().Rows().TaskAt(row);
            // Empty rows and dummy keys have no place in the full task list and give -1. The
            // duplicate test applies to -1 too, so several group rows add it once.
            index = !task || IsDummyTaskKey(task->UniqueId()) ? -1 : FindTaskIndexByUid(task->UniqueId());
        }
        if (seenIndexes.insert(index).second)
            taskIndexes.push_back(index);
    }
}

// Appends each given row and its subtree, split by the summary flag; a row without a task counts
// as not summary. Overlaps are not merged: if row 3 lies under row 2, passing both lists row 3
// twice.
void CProjectRecords::CollectSubtreeRows(const std::vector<int>& rows, std::vector<int>& otherRows,
                                         std::vector<int>& summaryRows) const
{
    if (!Rows().HasWorkingSetRows())
        return;
    for (const int row : rows) {
        if (row < 0 || row >= Rows().WorkingSet().Rows().Count())
            continue;
        const int level = Rows().WorkingSet().Rows().Level(row);
        for (int r = row;
             r < Rows().WorkingSet().Rows().Count() && (r == row || Rows().WorkingSet().Rows().Level(r) > level); ++r) {
            const CTaskData* task = Rows().WorkingSet().Rows().TaskAt(r);
            (task && task->GetFlag(FID_SUMMARY) ? summaryRows : otherRows).push_back(r);
        }
    }
}

void CProjectRecords::RemoveEmptyGroupRows()
{
    // Rows are full-list indices while the set is empty: there are no group rows to drop.
    if (!Rows().HasWorkingSetRows())
        return;
    const std::unordered_set<TaskKey> hidden(OutlineState().HiddenKeys().begin(), OutlineState().HiddenKeys().end());
    const int count = Rows().WorkingSet().Rows().Count();
    std::vector<char> removed(static_cast<std::size_t>(count), 0);
    // Walking upwards with the level of the next kept row lets a group row whose rows were all
    // removed be removed in turn.
    int nextLevel = -1;
    // Row 0 is never examined, so it always stays.
    for (int row = count - 1; row >= 1; --row) {
        const CTaskData* task = Rows().WorkingSet().Rows().TaskAt(row);
        const int level = Rows().WorkingSet().Rows().Level(row);
        if (!TV_CHECK(task != nullptr)) {
            nextLevel = level;
            continue;
        }
        // A summary row stays only if the next kept row is exactly one level deeper; its own key
        // is not looked up among the hidden ones. If a level 3 task is hidden and nothing follows,
        // its level 2 group goes, then the level 1 group above.
        const bool drop =
            task->GetFlag(FID_SUMMARY) ? nextLevel != level + 1 : hidden.count(task->UniqueId()) != 0;
        if (drop)
            removed[row] = 1;
        else
            nextLevel = level;
    }
    Rows().WorkingSet().Rows().RemoveRows(removed);
}

// Does nothing while the key is still in the task list. The rows go first, because they are
// matched by the record's pointer, which is looked up here by key.
void CProjectRecords::DropOrphanTaskData(TaskKey uid)
{
    if (TaskList().FindTaskIndexByUid(uid) >= 0)
        return;
    if (const CTaskData* record = TaskList().FindTaskDataByUid(uid))
        RemoveRowsOfRecords({record});
    TaskList().DropOrphanTaskData(uid);
}

void CProjectRecords::DropTaskRecords(const std::unordered_set<const CTaskData*>& records)
{
    RemoveRowsOfRecords(records);
    TaskList().DropTaskData(records);
}

void CProjectRecords::RemoveRowsOfRecords(const std::unordered_set<const CTaskData*>& records)
{
    if (!records.empty() && Rows().HasWorkingSetRows()) {
        CWorkingSetRows& rows = Rows().WorkingSet().Rows();
        std::vector<char> removed(static_cast<std::size_t>(rows.Count()), 0);
        bool any = false;
        for (int row = 0; row < rows.Count(); ++row) {
            // Rows match by record pointer, not key, so every row showing one of the records is
            // marked.
            if (records.count(rows.TaskAt(row)) != 0) {
                removed[static_cast<std::size_t>(row)] = 1;
                any = true;
            }
        }
        if (any)
            rows.RemoveRows(removed);
    }
}
