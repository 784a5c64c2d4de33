/*
 * Adds tasks to the outline, at a plain position or relative to a row of a grouped working set.
 * For grouped rows the code first works out three things: an outline reference, a position, and
 * the field values of the group the task has to appear in. These go into an insert action, which
 * AddInsertAction hands to the action manager to run and keep in the history. Making a new group,
 * or turning a task into one, changes the records directly instead, so those paths empty the
 * history when they finish.
 */
#include "document/ProjectDocument.h"

#include "document/InsertInitialisedTaskAction.h"
#include "document/InsertNetworkTaskAction.h"
#include "document/InsertTaskAction.h"
#include "fielddefs/GroupSpec.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "structure/ValueList.h"
#include "values/Utf8.h"

#include <memory>

namespace {

// The one code field a working set grouped by a code field is grouped by.
int CodeGroupingField(const CProjectRecords& records) { return records.GetGroupFieldOfLevel(1); }

// The key of the last task of the outline (the project summary task's, 0, when it is alone).
TaskKey LastTaskKey(const CProjectRecords& records)
{
    // The project summary task counts as index 0, so with a count of 5 the last task is at index
    // 4.
    return records.GetTaskUidAt(records.TaskList().GetTaskCount() - 1);
}

} // namespace

// Success is judged by comparing the task count before and after, so an action that ran without
// changing the count gives false. The count has to be read before AddAndDo, which already carries
// the action out.
bool CProjectDocument::AddInsertAction(std::unique_ptr<CAction> action)
{
    CProjectRecords& records = GetRecords();
    const int count = records.TaskList().GetTaskCount();
    m_actionManager.AddAndDo(std::move(action));
    // In a project linked to Microsoft Project an insert can't stay in the history, so the step
    // just added goes, along with the earlier ones.
    if (records.IsLinkedToMsProject())
        m_actionManager.Clear();
    return records.TaskList().GetTaskCount() != count;
}

// With grouped rows on show, the place is worked out from the row of the reference. A reference
// that has no row falls through to the plain insert.
bool CProjectDocument::InsertTask(TaskKey referenceKey, int mode, TaskKey predecessorKey)
{
    CProjectRecords& records = GetRecords();
    if (records.Rows().HasWorkingSetRows()) {
        const int row = records.FindRowOfTaskKey(referenceKey);
        if (row >= 0)
            return InsertTaskIntoGroup(row, mode);
    }
    const TaskKey reference = records.GetRealTaskKey(referenceKey);
    // Index 0 passes, so the project summary task may serve as the reference; an unknown key
    // inserts nothing.
    if (records.FindTaskIndexByUid(reference) < 0)
        return false;
    return AddInsertAction(std::make_unique<CInsertTaskAction>(reference, mode, predecessorKey));
}

// Two places are worked out separately: the reference and mode say where the task goes in the
// outline, while groupRow says whose group values it takes. The result is true only when a task
// was added.
bool CProjectDocument::InsertTaskIntoGroup(int row, int mode)
{
    CProjectRecords& records = GetRecords();
    tvplatform::IUiServices& ui = Services().Ui();
    if (row == 0) {
        ui.Beep();
        return false;
    }
    TaskKey reference = records.GetRowTaskKey(row);
    int groupRow = row;
    const bool codeGrouping = records.IsGroupedByCodeField();
    if (!records.IsRowSummary(row)) {
        if (mode == IP_FIRST_CHILD) {
            // A subtask of a plain task: in a code outline the task takes the code of a first
            // child of its row; nothing is inserted.
            if (!codeGrouping) {
                ui.Beep();
                return false;
            }
            records.StoreRowCodeText(row, CodeGroupingField(records), IP_FIRST_CHILD);
            UpdateAllViews(nullptr, HINT_RECALCULATE);
            // No task was added, hence false, even though the row's code has been stored.
            return false;
        }
        // Beside a plain task the new one joins the same group, so the values come from the parent
        // row.
        groupRow = records.GetParentRow(row);
    } else if (codeGrouping) {
        if (mode == IP_ABOVE) {
            ui.Beep();
            return false;
        }
        // A task beside a code group belongs to the group's parent. As a first child it keeps the
        // row's own values and goes before the present first child; without a child, the group row
        // itself stays the reference.
        if (mode != IP_FIRST_CHILD) {
            groupRow = records.GetParentRow(row);
        } else if (const int child = records.GetFirstChildRow(row); child >= 0) {
            reference = records.GetRowTaskKey(child);
            mode = IP_BEFORE;
        }
    } else {
        // Only an empty group takes a task directly.
        if (mode != IP_FIRST_CHILD || records.GetFirstChildRow(row) >= 0) {
            ui.Beep();
            return false;
        }
        const int levels = static_cast<int>(records.Rows().WorkingSet().Rows().GroupFields().size());
        reference = LastTaskKey(records);
        if (records.GetRowLevel(row) != levels)
            mode = reference != 0 ? IP_AFTER_SUBTREE : IP_FIRST_CHILD;
    }
    // Without these values the new task would sit at the right place in the outline but not under
    // the intended group.
    std::vector<std::uint16_t> fields;
    std::vector<std::string> texts;
    records.GetRowGroupValues(groupRow, fields, texts, false);
    return InsertInitialisedTask(reference, mode, 0, 0, 1, std::move(fields), std::move(texts), false);
}

// Fields and values are pairs matched by index, so lists of unequal length are refused. Both are
// taken by value because the filtering below rewrites them in place.
bool CProjectDocument::InsertInitialisedTask(TaskKey referenceKey, int mode, TaskKey predecessorKey, int idOffset,
                                             int idShift, std::vector<std::uint16_t> fields,
                                             std::vector<std::string> values, bool noCommit)
{
    CProjectRecords& records = GetRecords();
    if (!TV_CHECK(fields.size() == values.size()))
        return false;
    // Generated WBS codes win over a given one.
    if (records.Settings().IsGeneratingWBSCodes() && !IsLinked()) {
        // Pairs are moved down over the dropped ones. With three pairs and FID_WBS in the middle,
        // the third moves from slot 2 to slot 1 and both lists shrink to 2. The kept != i test
        // keeps a string from being moved onto itself.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i] == FID_WBS)
                continue;
            if (kept != i) {
                fields[kept] = fields[i];
                values[kept] = std::move(values[i]);
            }
            ++kept;
        }
        fields.resize(kept);
        values.resize(kept);
    }
    // The constructor takes the predecessor fifth, while this method takes it third. Both are
    // plain numbers, so a mix-up would still compile.
    auto action =
        std::make_unique<CInsertInitialisedTaskAction>(referenceKey, mode, idOffset, idShift, predecessorKey, noCommit);
    // The values have to be in the action before AddInsertAction, since that runs it at once.
    action->m_fields = std::move(fields);
    action->m_values = std::move(values);
    return AddInsertAction(std::move(action));
}

// The views are asked for their current row through the query hint, and its task becomes the
// reference. The values are passed on as given, so a FID_WBS entry stays in even when codes are
// generated.
bool CProjectDocument::InsertInitialisedTaskAtCurrentRow(int mode, TaskKey predecessorKey,
                                                         const std::vector<std::uint16_t>& fields,
                                                         const std::vector<std::string>& values)
{
    if (!TV_CHECK(fields.size() == values.size()))
        return false;
    CProjectUpdateHint query(HINT_QUERY_CURRENT_TASK, -1, -1);
    BroadcastUpdate(HINT_QUERY_CURRENT_TASK, &query);
    CProjectRecords& records = GetRecords();
    // A result outside the row range means there is no usable current row, and nothing is
    // inserted.
    if (query.m_result < 0 || query.m_result >= records.Rows().GetRowCount())
        return false;
    auto action = std::make_unique<CInsertInitialisedTaskAction>(records.GetRowTaskKey(query.m_result), mode, 0, 1,
                                                                 predecessorKey, false);
    action->m_fields = fields;
    action->m_values = values;
    return AddInsertAction(std::move(action));
}

// The place carries the reference, position and predecessor, so only the paired values need
// checking here.
bool CProjectDocument::InsertNetworkTask(const SNetworkTaskPlace& place, const std::vector<std::uint16_t>& fields,
                                         const std::vector<std::string>& values)
{
    if (!TV_CHECK(fields.size() == values.size()))
        return false;
    return AddInsertAction(std::make_unique<CInsertNetworkTaskAction>(place, fields, values));
}

// ---- Inserting relative to a row ------------------------------------------------------------------

bool CProjectDocument::InsertBesideRow(const SNetworkTaskPlace* network, TaskKey reference, int mode,
                                       TaskKey predecessor, int idOffset, std::vector<std::uint16_t> fields,
                                       std::vector<std::string> values, bool noCommit)
{
    // Without a network place this is an ordinary insert whose ID shift is one more than the
    // offset: offset 2 gives shift 3.
    if (!network)
        return InsertInitialisedTask(reference, mode, predecessor, idOffset, idOffset + 1, std::move(fields),
                                     std::move(values), noCommit);
    // The caller's place is copied, and the reference, position and predecessor worked out for the
    // grouped rows replace its own. Its other members stay as they were.
    SNetworkTaskPlace place = *network;
    place.reference = reference;
    place.position = mode;
    place.predecessor = predecessor;
    return InsertNetworkTask(place, fields, values);
}

// A plain row, or a group that can take the task, leads to one insert with the group's values
// followed by the caller's. Other summary positions first create a new group, a first child of a
// coded plain task replaces that task by a group, and the rest beep and change nothing.
void CProjectDocument::InsertTaskRelative(TaskKey referenceKey, int mode, int idOffset, CGroupSpec& groupSpec,
                                          const std::vector<std::uint16_t>& fields,
                                          const std::vector<std::string>& values, TaskKey predecessorKey,
                                          const SNetworkTaskPlace* network)
{
    CProjectRecords& records = GetRecords();
    // A row of -1 stands both for no grouped rows and for a reference that isn't on show; either
    // way the plain insert is used.
    const int row = records.Rows().HasWorkingSetRows() ? records.FindRowOfTaskKey(referenceKey) : -1;
    if (row < 0) {
        // No grouped rows in the way: the caller's values as given, a WBS code included.
        if (network) {
            InsertBesideRow(network, referenceKey, mode, predecessorKey, idOffset, fields, values, false);
            return;
        }
        if (!TV_CHECK(fields.size() == values.size()))
            return;
        // The action is built here because InsertInitialisedTask would drop FID_WBS while codes
        // are being generated.
        auto action =
            std::make_unique<CInsertInitialisedTaskAction>(referenceKey, mode, idOffset, 1, predecessorKey, false);
        action->m_fields = fields;
        action->m_values = values;
        AddInsertAction(std::move(action));
        return;
    }

    tvplatform::IUiServices& ui = Services().Ui();
    TaskKey reference = referenceKey;
    int groupRow = -1;
    const bool summary = records.IsRowSummary(row);
    const bool codeGrouping = records.IsGroupedByCodeField();
    if (summary && codeGrouping) {
        if (mode == IP_ABOVE) {
            ui.Beep();
            return;
        }
        const int parent = records.GetParentRow(row);
        // The task joins an existing group if it goes inside a row other than row 0, or beside a
        // row whose parent is below row 0. Beside row 5 with parent row 3, the group is row 3;
        // with parent row 0, a new top-level group is made.
        if ((mode == IP_FIRST_CHILD && row != 0) || (mode != IP_FIRST_CHILD && parent > 0)) {
            groupRow = mode == IP_FIRST_CHILD ? row : parent;
        } else {
            // A new top-level code group with the new task as its first member.
            UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
            const int field = CodeGroupingField(records);
            const TaskKey header = records.InsertCodeGroupRow(row, mode, groupSpec);
            // A key of 0 means no header was made; the task is then not inserted either.
            const int headerRow = header != 0 ? records.FindRowOfTaskKey(header) : -1;
            if (headerRow < 0)
                return;
            // The code is read back from the new header row, so the task gets exactly the value
            // that puts it under that header.
            InsertBesideRow(network, header, IP_FIRST_CHILD, 0, idOffset, {static_cast<std::uint16_t>(field)},
                            {records.GetRowFieldText(headerRow, field, 0)}, true);
            // The header went into the records without an action, so the history could not take
            // back the whole change.
            m_actionManager.Clear();
            return;
        }
    } else if (summary) {
        const int levels = static_cast<int>(records.Rows().WorkingSet().Rows().GroupFields().size());
        // Only the innermost groups hold tasks directly: with two group fields, those are the rows
        // at level 2.
        if (mode == IP_FIRST_CHILD && records.GetRowLevel(row) == levels) {
            const int child = records.GetFirstChildRow(row);
            if (child < 0) {
                // An empty group has no member to stand beside, so the task goes to the end of the
                // outline and only its values place it in the group.
                reference = LastTaskKey(records);
                mode = IP_AFTER_SUBTREE;
            } else {
                TV_CHECK(!records.IsRowSummary(child));
                reference = records.GetRowTaskKey(child);
                mode = IP_BEFORE;
            }
            groupRow = row;
        } else {
            // A new group beside the row (or below it, as the first group of the next level).
            const int field = mode == IP_FIRST_CHILD ? records.GetGroupFieldOfLevel(records.GetRowLevel(row) + 1)
                                                     : records.GetRowGroupField(row);
            // From here on mode describes the task's place in the outline, while the group calls
            // below still need the position relative to the row.
            const int initialMode = mode;
            reference = LastTaskKey(records);
            mode = reference != 0 ? IP_AFTER_SUBTREE : IP_FIRST_CHILD;
            UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
            std::vector<std::uint16_t> groupFields;
            std::vector<std::string> groupTexts;
            // These are the values of the enclosing groups: the row's own when the new group goes
            // inside it, otherwise its parent's.
            records.GetRowGroupValues(initialMode == IP_FIRST_CHILD ? row : records.GetParentRow(row), groupFields,
                                      groupTexts, false);
            std::string value = records.GetNextUnusedCodeValue(row, field, initialMode);
            // The check has to come before the header is inserted, so that a refused value leaves
            // no empty group behind.
            if (!records.ValidateWBSCodeEdit(field, value, -1))
                return;
            records.InsertGroupHeaderRow(row, initialMode, groupSpec, field, value);
            // The new group's own value joins those of the enclosing groups, so the task matches
            // every level down to the new header.
            groupFields.push_back(static_cast<std::uint16_t>(field));
            groupTexts.push_back(value);
            InsertBesideRow(network, reference, mode, 0, idOffset, std::move(groupFields), std::move(groupTexts), true);
            m_actionManager.Clear();
            return;
        }
    } else if (mode == IP_FIRST_CHILD) {
        // A subtask of a plain task: in a code outline the task becomes a code group.
        const int field = CodeGroupingField(records);
        // Without a code there is nothing to build a group from, so the task stays as it is.
        if (!codeGrouping || records.GetRowFieldText(row, field, 0).empty()) {
            ui.Beep();
            return;
        }
        ReplaceTaskByCodeGroup(row, field, idOffset, groupSpec);
        return;
    } else {
        groupRow = records.GetParentRow(row);
    }

    std::vector<std::uint16_t> allFields;
    std::vector<std::string> allValues;
    records.GetRowGroupValues(groupRow, allFields, allValues, false);
    TV_CHECK(fields.size() == values.size());
    // The check above doesn't stop the insert, so the shorter length decides: 3 fields with 2
    // values give 2 pairs, and the joined lists stay equal in length.
    const std::size_t given = std::min(fields.size(), values.size());
    allFields.insert(allFields.end(), fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(given));
    allValues.insert(allValues.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(given));
    InsertBesideRow(network, reference, mode, predecessorKey, idOffset, std::move(allFields), std::move(allValues),
                    false);
}

// Adds a group header above the row, inserts a new task with a code from that group, then deletes
// the old task. It works on the records directly, so it does its own recalculation and view
// update.
void CProjectDocument::ReplaceTaskByCodeGroup(int row, int field, int idOffset, CGroupSpec& groupSpec)
{
    CProjectRecords& records = GetRecords();
    UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    // The key is kept because inserting the header and the new task shifts rows and indexes; the
    // old task is looked up again by key each time.
    const TaskKey oldKey = records.GetRowTaskKey(row);
    const CTaskData* oldTask = records.GetRowTaskRecord(row);
    std::string name = oldTask ? oldTask->GetText(FID_NAME) : std::string();
    // A task still called by the default new-task name has no name worth keeping.
    if (EqualNoCase(name, records.GetNewTaskName()))
        name.clear();

    const TaskKey header = records.InsertCodeGroupRow(row, IP_ABOVE, groupSpec);
    const int headerRow = header != 0 ? records.FindRowOfTaskKey(header) : -1;
    if (!TV_CHECK(headerRow >= 0))
        return;
    const std::string code = records.GetRowCodeText(headerRow, field, IP_FIRST_CHILD);
    std::vector<TaskKey> changed;
    // The old task is the reference for this insert, so it can't be deleted any earlier.
    records.InsertTask(records.FindTaskIndexByUid(oldKey), 0, IP_DEFAULT, idOffset, idOffset + 1, 0,
                       {static_cast<std::uint16_t>(field)}, {code}, changed);
    // The old task's name lives on in the field's value list, entered with the new code. A field
    // without a value list loses it.
    if (!name.empty()) {
        if (CValueList* list = records.FindValueList(field))
            list->AddValue(code, name, false, true);
    }
    // The replaced task leaves with its links (none may point at a task no longer in the
    // outline), and the IDs after it close up again.
    const int oldIndex = records.FindTaskIndexByUid(oldKey);
    // An index above 0 rules out both a missing task and the project summary. The links go first,
    // while the index still names the old task.
    if (oldIndex > 0) {
        records.DeleteTaskLinks(oldIndex);
        records.DeleteTaskRows(oldIndex, DTO_TASK_ONLY | DTO_RENUMBER_IDS);
    }
    // The caller's group spec gets the row order as it is now, with the header added and the old
    // task gone.
    std::vector<TaskKey> sequence;
    records.GetRowTaskKeys(sequence);
    groupSpec.SetSequence(std::move(sequence));
    if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged())
        ReloadLinkedProject();
    CalculateIfNotLinked();
    UpdateAllViews(nullptr, HINT_RECALCULATE);
    // None of these changes went through an action, so earlier steps would no longer fit the
    // outline.
    m_actionManager.Clear();
}
