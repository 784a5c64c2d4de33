/*
 * Moves and copies rows in a grouped working set, and works out which task fields must change when
 * a row lands in another group. A move reorders the rows, stores the new sequence in the style's
 * group specification and becomes one undo action, with the field edits nested inside it. A copy
 * creates new tasks in the outline first, then inserts their rows and writes the group's values to
 * them; it clears the undo history instead of adding to it. The field changes are collected while
 * the rows still stand in their old groups, because the old group is read from each row's parent.
 */
#include "document/ProjectDocument.h"

#include "document/EditMultipleTaskFieldAction.h"
#include "document/WorkingTaskSequenceAction.h"
#include "fielddefs/GroupSpec.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "viewstyles/ChartViewStyle.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

// Moving and copying rows of a grouped working set: a row that changes group takes the field
// values of its new group, so that the next build of the rows shows it where it was dropped.

namespace {

// The field changes (task key, field, current and new storage texts) that moving the rows into
// the group of groupRow implies: each group value the task would accept, with the changes it
// brings along; in a grouping by a resource field, the task's assignments rewritten from its
// old group's resource to the new one's.
struct SGroupMoveChanges
{
    // The four lists run in parallel: position i in each describes the same change. Add extends
    // all of them together, and readers rely on their equal length.
    std::vector<TaskKey> keys;
    std::vector<std::uint16_t> fields;
    std::vector<std::string> oldTexts;
    std::vector<std::string> newTexts;

    void Add(TaskKey key, int field, const std::string& oldText, const std::string& newText)
    {
        keys.push_back(key);
        fields.push_back(static_cast<std::uint16_t>(field));
        oldTexts.push_back(oldText);
        newTexts.push_back(newText);
    }
};

// The resource an assignment entry names: the entry without its units ("3[50%]" names "3").
std::string AssignedResource(const std::string& entry) { return entry.substr(0, entry.find('[')); }

// The assignment entries (separated by 0x07) without the old group's resource (whatever its
// units) and with the new group's, each resource once.
std::string ReassignedResources(const std::string& current, const std::string& oldGroup, const std::string& newGroup)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    bool assigned = false; // the new group's resource is among the entries already
    // With current "3[50%]", 0x07, "5", old group "3" and new group "7", the first entry is
    // dropped, "5" is kept and "7" is appended, giving "5", 0x07, "7". An empty text skips the
    // loop.
    while (start <= current.size() && !current.empty()) {
        const std::size_t end = std::min(current.find('\x07', start), current.size());
        std::string entry = current.substr(start, end - start);
        const std::string resource = AssignedResource(entry);
        // An entry that already names the new group's resource is kept whole, units included:
        // "7[50%]" stays so when moving to "7", and no second "7" is added.
        if (!entry.empty() && resource != oldGroup) {
            assigned = assigned || resource == newGroup;
            entries.push_back(std::move(entry));
        }
        // After the last entry, end equals the text's size, so this step passes it and ends the
        // loop.
        start = end + 1;
    }
    // An empty new group only takes the old resource away.
    if (!newGroup.empty() && !assigned)
        entries.push_back(newGroup);
    std::string text;
    for (const std::string& entry : entries)
        text += (text.empty() ? "" : "\x07") + entry;
    return text;
}

void CollectGroupMoveFieldChanges(CProjectDocument& document, const std::vector<int>& rows, int groupRow,
                                  SGroupMoveChanges& changes)
{
    CProjectRecords& records = document.GetRecords();
    std::vector<std::uint16_t> groupFields;
    std::vector<std::string> groupTexts;
    records.GetRowGroupValues(groupRow, groupFields, groupTexts, false);
    // The resource assignment of the group is kept apart.
    std::string groupResources;
    bool resourceGroup = false;
    // The field and its text are erased at the same position to keep the two lists aligned. The
    // loop stops at once, since the erasure shifts the later positions.
    for (std::size_t i = 0; i < groupFields.size(); ++i)
        if (groupFields[i] == FID_TASK_RESOURCES) {
            groupResources = groupTexts[i];
            resourceGroup = true;
            groupFields.erase(groupFields.begin() + static_cast<std::ptrdiff_t>(i));
            groupTexts.erase(groupTexts.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    std::vector<std::uint16_t> propagatedFields;
    std::vector<std::string> propagatedTexts;
    for (const int row : rows) {
        const int index = records.RowToTaskIndex(row);
        // Group rows have no task index, and index 0 is the project summary task; neither takes
        // group values.
        if (index <= 0)
            continue;
        const TaskKey key = records.GetTaskUidAt(index);
        for (std::size_t g = 0; g < groupFields.size(); ++g) {
            const int field = groupFields[g];
            const std::string current = document.GetRowFieldStorageText(row, field);
            // Called with false, this only tests the value, whereas CopyWorkingTasks passes true
            // to write it. A value that the task refuses or already has adds no change.
            if (records.SetTaskFieldFromText(index, field, groupTexts[g], false) != FTR_CHANGED)
                continue;
            propagatedFields.clear();
            propagatedTexts.clear();
            records.PropagateRowFieldEdit(row, field, groupTexts[g], propagatedFields, propagatedTexts);
            // Fields that the edit brings along are listed ahead of the group field itself, and
            // only where their text really differs.
            for (std::size_t p = 0; p < propagatedFields.size(); ++p) {
                const std::string before = document.GetRowFieldStorageText(row, propagatedFields[p]);
                if (before != propagatedTexts[p])
                    changes.Add(key, propagatedFields[p], before, propagatedTexts[p]);
            }
            changes.Add(key, field, current, groupTexts[g]);
        }
        if (resourceGroup && records.IsGroupedByResourceField()) {
            std::vector<std::uint16_t> oldFields;
            std::vector<std::string> oldTexts;
            // The old group comes from this row's own parent. A task shown under several resources
            // therefore loses only the one it was dragged out of and keeps the others.
            records.GetRowGroupValues(records.GetParentRow(row), oldFields, oldTexts, false);
            std::string oldGroup;
            for (std::size_t i = 0; i < oldFields.size(); ++i)
                if (oldFields[i] == FID_TASK_RESOURCES)
                    oldGroup = oldTexts[i];
            const std::string current = records.GetTaskAssignments(index);
            const std::string reassigned = ReassignedResources(current, oldGroup, groupResources);
            if (reassigned != current)
                changes.Add(key, FID_TASK_RESOURCES, current, reassigned);
        }
    }
}

// The rows of the selection with the rows of their blocks, group and summary rows left out.
std::vector<int> MovingRows(const CProjectRecords& records, const std::vector<int>& rows)
{
    // Summary rows are collected only to separate them from the rest; the list is then discarded.
    std::vector<int> other, summaries;
    records.CollectSubtreeRows(rows, other, summaries);
    return other;
}

} // namespace

// Returns true on every path, so the result doesn't tell a caller whether anything moved.
bool CProjectDocument::MoveWorkingTasks(int mode, const std::vector<int>& rows, int targetRow)
{
    CProjectRecords& records = GetRecords();
    if (!TV_CHECK(records.Rows().HasWorkingSetRows()))
        return true;
    auto* style = dynamic_cast<CChartViewStyle*>(GetCurrentViewStyle());
    if (!TV_CHECK(style != nullptr) || rows.empty())
        return true;
    // As a first child, the rows enter the target row itself; in the other modes they become its
    // siblings, under its parent.
    const int group = mode == IP_FIRST_CHILD ? targetRow : records.GetParentRow(targetRow);
    // If every row already has this parent, the move is a pure reordering: no fields change and
    // the rows are moved as given.
    const bool sameGroup =
        std::all_of(rows.begin(), rows.end(), [&](int row) { return records.GetParentRow(row) == group; });

    UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    CGroupSpec& spec = style->GetEffectiveGroupSpec(this);
    // The action receives the sequence as it stands before the move, so it must be built before
    // SetSequence below.
    auto action = std::make_unique<CWorkingTaskSequenceAction>(style, spec.GetSequence());
    std::vector<int> moving = rows;
    if (!sameGroup) {
        moving = MovingRows(records, rows);
        SGroupMoveChanges changes;
        // Must precede MoveRowsInWorkingSet: the row numbers and parents used here are those of
        // the present arrangement.
        CollectGroupMoveFieldChanges(*this, moving, group, changes);
        auto fields = std::make_unique<CEditMultipleTaskFieldAction>("Move Tasks", 0);
        for (std::size_t i = 0; i < changes.keys.size(); ++i)
            fields->AddChange(changes.keys[i], changes.fields[i], changes.oldTexts[i], changes.newTexts[i]);
        // A move that changes no field leaves m_nested unset.
        if (!fields->IsEmpty())
            action->m_nested = std::move(fields);
    }
    // The rows are moved first so that the resulting order can be read back from them as task
    // keys. That order goes both to the group specification and to the action.
    records.MoveRowsInWorkingSet(moving, mode, targetRow);
    std::vector<TaskKey> sequence;
    records.GetRowTaskKeys(sequence);
    spec.SetSequence(sequence);
    action->m_after = std::move(sequence);
    m_actionManager.AddAndDo(std::move(action));
    return true;
}

bool CProjectDocument::CollectGroupMoveChanges(const std::vector<int>& rows, int targetRow, std::vector<TaskKey>& taskKeys,
                                               std::vector<std::uint16_t>& fieldIds, std::vector<std::string>& oldTexts,
                                               std::vector<std::string>& newTexts)
{
    CProjectRecords& records = GetRecords();
    // Without a working set grouped by a resource field, the caller's lists are left untouched.
    if (!records.Rows().HasWorkingSetRows() || !records.IsGroupedByResourceField())
        return false;
    SGroupMoveChanges changes;
    // Unlike MoveWorkingTasks, this takes targetRow as the group row itself and never goes to its
    // parent.
    CollectGroupMoveFieldChanges(*this, MovingRows(records, rows), targetRow, changes);
    // Results are appended, so whatever the caller's lists already held stays in front.
    taskKeys.insert(taskKeys.end(), changes.keys.begin(), changes.keys.end());
    fieldIds.insert(fieldIds.end(), changes.fields.begin(), changes.fields.end());
    oldTexts.insert(oldTexts.end(), changes.oldTexts.begin(), changes.oldTexts.end());
    newTexts.insert(newTexts.end(), changes.newTexts.begin(), changes.newTexts.end());
    return true;
}

bool CProjectDocument::CopyWorkingTasks(int targetRow, int mode, const std::vector<int>& rows)
{
    CProjectRecords& records = GetRecords();
    if (!TV_CHECK(records.Rows().HasWorkingSetRows()))
        return false;
    // Every check comes first: the history is emptied only for a copy that can be made.
    std::vector<std::uint16_t> groupFields;
    std::vector<std::string> groupTexts;
    // The group's values are read now, while targetRow still has its number; they are written to
    // the copies after the rows have been inserted.
    records.GetRowGroupValues(mode == IP_FIRST_CHILD ? targetRow : records.GetParentRow(targetRow), groupFields,
                              groupTexts, false);
    int referenceRow = targetRow;
    int referenceMode = mode;
    if (mode == IP_FIRST_CHILD) {
        // Copying as first child is turned into copying before the present first child, which
        // therefore has to exist.
        referenceRow = records.GetFirstChildRow(targetRow);
        if (referenceRow < 0) {
            Services().Ui().MessageBox("Copy operation below empty summary task not yet supported", "",
                                       tvplatform::MB_OK);
            return false;
        }
        referenceMode = IP_BEFORE;
    }
    const int referenceIndex = records.RowToTaskIndex(referenceRow);
    if (!TV_CHECK(referenceIndex >= 0))
        return false; // a group row
    std::vector<int> indexes, extra;
    records.SplitRowsIntoGroupAndTaskRows(MovingRows(records, rows), indexes, extra);
    std::vector<TaskKey> tasks;
    std::unordered_set<TaskKey> listed;
    for (const int index : indexes) {
        if (index < 0)
            continue; // a group row
        // Unlike a group row, which is just passed over, the project summary task or an index out
        // of range refuses the whole copy.
        if (index == 0 || index >= records.TaskList().GetTaskCount())
            return false;
        const TaskKey key = records.GetTaskUidAt(index);
        // A task shown in several groups is copied once, at the place of its first appearance.
        if (listed.insert(key).second)
            tasks.push_back(key);
    }
    if (tasks.empty())
        return false;

    // No undo action is made for a copy, so the earlier steps are dropped before the records
    // change.
    m_actionManager.Clear();
    UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = ScheduleFollowsEdits();
    std::vector<TaskKey> copies, oldKeys, newKeys;
    TaskKey reference = records.GetTaskUidAt(referenceIndex);
    bool copiedAll = true;
    for (const TaskKey task : tasks) {
        std::vector<TaskKey> blockOld, blockNew, codeKeys;
        std::vector<std::string> codeTexts;
        // Both indexes are looked up by key on every pass, because each copy inserted can shift
        // the outline indexes of other tasks.
        const int source = records.FindTaskIndexByUid(task);
        const int target = records.FindTaskIndexByUid(reference);
        const TaskKey copy = source > 0 && target >= 0 ? records.MoveTasks(0, referenceMode, source, target, true,
                                                                           blockOld, blockNew, codeKeys, codeTexts)
                                                       : 0;
        if (copy == 0) {
            copiedAll = false;
            break;
        }
        copies.push_back(copy);
        oldKeys.insert(oldKeys.end(), blockOld.begin(), blockOld.end());
        newKeys.insert(newKeys.end(), blockNew.begin(), blockNew.end());
        // Each copy becomes the reference for the next, which keeps the order. Copying A and B
        // before X puts A's copy before X, then B's copy after the subtree of A's copy: A, B, X.
        reference = copy;
        referenceMode = IP_AFTER_SUBTREE;
    }
    // The copies made stay, in their group, and are announced even when one copy failed.
    if (!copies.empty()) {
        // The rows use the original mode and target row; the adjusted reference served only for
        // the outline.
        records.InsertRowsInWorkingSet(mode, targetRow, copies);
        UpdateAllViews(nullptr, HINT_KEEP_GROUP_ROWS);
        for (const TaskKey copy : copies) {
            const int index = records.FindTaskIndexByUid(copy);
            for (std::size_t g = 0; g < groupFields.size() && index > 0; ++g)
                records.SetTaskFieldFromText(index, groupFields[g], groupTexts[g], true);
        }
        // The old and new keys pair up by position, so overrides are replicated only when the
        // lists are equally long.
        if (TV_CHECK(oldKeys.size() == newKeys.size()) && !oldKeys.empty())
            m_viewManager.ReplicateOverrides(oldKeys, newKeys);
        RescheduleAfterEdit(newKeys, followed, false);
        CProjectUpdateHint hint(HINT_TASKS_COPIED, static_cast<int>(copies.back()), -1);
        UpdateAllViews(nullptr, HINT_TASKS_COPIED, &hint);
    }
    Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    // False after a failed copy doesn't mean that nothing changed: the copies made before it
    // remain.
    return copiedAll;
}
