#include "records/ProjectRecords.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "structure/DependencyLink.h"
#include "records/StructureEdits.h"
#include "records/WbsCodeJournal.h"

#include <algorithm>
#include <stdexcept>


std::string CProjectRecords::GetNewTaskName() const { return Settings().GetProjectKind() == 1 ? "New Activity" : "New Task"; }

std::int32_t CProjectRecords::GetHighestTaskID() const
{
    std::int32_t highest = -1;
    if (!FieldTexts().TextState().AllFetched())
        return highest;
    for (const CTaskData* task : TaskList().Tasks())
        highest = std::max(highest, task->Id());
    return highest;
}

void CProjectRecords::ShiftTaskIDs(std::int32_t fromId, std::int32_t delta)
{
    if (!TV_CHECK(fromId > 0))
        return;
    for (CTaskData* task : TaskList().Tasks()) {
        if (task->Id() >= fromId)
            task->SetId(task->Id() + delta);
    }
}

void CProjectRecords::SetFieldsOfTasksFromUid(const std::vector<std::uint16_t>& fieldIds, TaskKey minUid,
                                              const std::vector<std::string>& fieldTexts)
{
    if (!TV_CHECK(fieldIds.size() == fieldTexts.size()))
        return;
    for (int i = 0; i < TaskList().GetTaskCount(); ++i) {
        if (TaskList().Tasks()[i]->UniqueId() < minUid)
            continue;
        for (std::size_t f = 0; f < fieldIds.size(); ++f)
            SetTaskFieldFromText(i, fieldIds[f], fieldTexts[f], true);
    }
}

CTaskData* CProjectRecords::AddNewTask(TaskKey uniqueId, int index, std::int32_t id, int level)
{
    // Every task of the outline is in the pool, so the pool's key index answers for both.
    TV_CHECK(FindTaskDataByUid(uniqueId) == nullptr);
    // The record gets its key before the pool takes it: the key of a held record changing
    // would make the pool's key index be built again at the next task of a paste.
    auto record = std::make_unique<CTaskData>(Settings().GetDefaultDurationUnit(), Settings().GetDefaultWorkUnit());
    record->SetUniqueId(uniqueId);
    record->SetId(id);
    record->SetOutlineLevel(level);
    CTaskData* task = TaskList().AdoptTaskData(std::move(record));
    index = std::clamp(index, 0, TaskList().GetTaskCount());
    TaskList().InsertIntoOutline(index, task);
    return task;
}

void CProjectRecords::CopyTaskBlock(int sourceIndex, int targetIndex, int count, bool copy)
{
    if (count <= 0)
        return;
    if (targetIndex < 0 || targetIndex > TaskList().GetTaskCount() || sourceIndex < 0 ||
        sourceIndex + count > TaskList().GetTaskCount())
        throw std::invalid_argument("task block outside the outline");
    TaskList().OpenOutlineGap(targetIndex, count);
    if (sourceIndex >= targetIndex)
        sourceIndex += count;
    for (int i = 0; i < count; ++i) {
        CTaskData* source = TaskList().Tasks()[sourceIndex + i];
        if (copy) {
            TaskList().SetTaskAt(targetIndex + i, TaskList().AdoptTaskData(std::make_unique<CTaskData>(*source)));
        } else {
            TaskList().SetTaskAt(targetIndex + i, source);
        }
    }
}

void CProjectRecords::GetInsertPlace(int referenceIndex, int position, int& insertIndex, int& level,
                                     int& parentIndex) const
{
    const int count = TaskList().GetTaskCount();
    if (referenceIndex < 0 || referenceIndex >= count) {
        // No reference task: after the last task, at the level of the task before.
        insertIndex = count;
        level = count > 1 ? std::max(1, GetTaskLevelAt(count - 1)) : 1;
        parentIndex = FindParentTask(count - 1);
        if (count > 1 && GetTaskLevelAt(count - 1) < level)
            parentIndex = count - 1;
        if (parentIndex < 0)
            parentIndex = count > 0 ? 0 : -1;
        return;
    }
    const int referenceLevel = GetTaskLevelAt(referenceIndex);
    // In a batch, the task inserted last names its parent without a walk back to it.
    const auto parentOfReference = [&] {
        const int known = m_insertionCodes.ParentOfLastCoded(referenceIndex);
        return known >= 0 ? known : FindParentTask(referenceIndex);
    };
    switch (position) {
    case IP_BEFORE:
        insertIndex = referenceIndex;
        level = referenceLevel;
        parentIndex = parentOfReference();
        break;
    case IP_AFTER_SUBTREE: {
        int end = referenceIndex + 1;
        while (end < count && GetTaskLevelAt(end) > referenceLevel)
            ++end;
        insertIndex = end;
        level = referenceLevel;
        parentIndex = parentOfReference();
        break;
    }
    case IP_ABOVE:
        insertIndex = referenceIndex;
        level = referenceLevel;
        parentIndex = referenceIndex;
        break;
    case IP_FIRST_CHILD:
        insertIndex = referenceIndex + 1;
        level = referenceLevel + 1;
        parentIndex = referenceIndex;
        break;
    default:
        insertIndex = referenceIndex;
        level = std::max(referenceLevel, referenceIndex > 0 ? GetTaskLevelAt(referenceIndex - 1) : 0);
        parentIndex = parentOfReference();
        break;
    }
}

void CProjectRecords::InitNewTaskFields(CTaskData* task, int index, const std::vector<std::uint16_t>& fieldIds,
                                        const std::vector<std::string>& fieldTexts)
{
    if (!TV_CHECK(task != nullptr))
        return;
    const auto minutes = static_cast<std::int32_t>(Settings().DisplayNumbers().hoursPerDay * 60.0f);
    const PackedDuration oneDay = MakePackedDuration(minutes, Settings().GetDefaultDurationUnit());
    task->SetDuration(FID_DURATION, oneDay);
    task->SetDuration(FID_REMAINING_DURATION, oneDay);
    task->SetFlag(FID_EFFORT_DRIVEN, 1);
    if (!Settings().GetScheduleFromStart())
        task->SetEnum(FID_CONSTRAINT_TYPE, CT_AS_LATE_AS_POSSIBLE);
    task->SetEnum(FID_FIXED_COST_ACCRUAL, 2);
    if (TV_CHECK(fieldIds.size() == fieldTexts.size())) {
        for (std::size_t i = 0; i < fieldIds.size(); ++i)
            SetTaskFieldFromText(index, fieldIds[i], fieldTexts[i], true);
    }
    // Value-list defaults come last so that texts given with the task win over them.
    ApplyValueListDefaults(task);
}

void CProjectRecords::GetNewTaskFieldDefaults(int row, int field, std::vector<std::uint16_t>& fieldIds,
                                              std::vector<std::string>& texts)
{
    fieldIds.clear();
    texts.clear();
    CTaskData fresh(Settings().GetDefaultDurationUnit(), Settings().GetDefaultWorkUnit());
    InitNewTaskFields(&fresh, -1, {}, {});
    std::string text;
    TaskFieldText(text, &fresh, field, 0, row);
    // The further changes are those the edit would bring to the task shown in the row.
    if (row >= 0)
        PropagateRowFieldEdit(row, field, text, fieldIds, texts);
    if (fieldIds.empty()) {
        fieldIds.push_back(static_cast<std::uint16_t>(field));
        texts.push_back(text);
    }
}

TaskKey CProjectRecords::InsertTask(int referenceIndex, TaskKey uniqueId, int position, int idOffset, int idShift,
                                    TaskKey predecessorKey, const std::vector<std::uint16_t>& fieldIds,
                                    const std::vector<std::string>& fieldTexts, std::vector<TaskKey>& changedKeys)
{
    TaskKey key = uniqueId != 0 && FindTaskIndexByUid(uniqueId) < 0 ? uniqueId : 0;
    std::int32_t newId = -1;
    TaskList().MarkEdited();

    int insertIndex = 0;
    int level = 1;
    int parentIndex = -1;
    GetInsertPlace(referenceIndex, position, insertIndex, level, parentIndex);
    const bool hasReference = referenceIndex >= 0 && referenceIndex < TaskList().GetTaskCount();
    int firstSibling = -1;
    if (hasReference) {
        switch (position) {
        case IP_AFTER_SUBTREE: firstSibling = FindNextSiblingTask(referenceIndex); break;
        case IP_FIRST_CHILD:
            firstSibling = FindFirstChildTask(referenceIndex);
            ExpandTaskState(GetTaskUidAt(referenceIndex));
            break;
        case IP_ABOVE: break;
        default: firstSibling = referenceIndex; break;
        }
    }
    TaskKey demotedKey = 0;
    int demotedLevel = 0;
    const bool above = position == IP_ABOVE && hasReference;
    if (above) {
        demotedKey = GetTaskUidAt(referenceIndex);
        demotedLevel = GetTaskLevelAt(referenceIndex);
    } else {
        TV_CHECK(position != IP_ABOVE);
    }

    if (key == 0)
        key = TaskList().TakeNextUniqueId();

    // IDs are counted among the tasks of the new task's own project or subproject.
    const TaskKey prefix = key & kSubprojectMask;
    const auto inPlan = [prefix](const CTaskData* task) { return (task->UniqueId() & kSubprojectMask) == prefix; };
    if (insertIndex == 0) {
        if (prefix == 0)
            newId = idOffset + 1;
    } else if (inPlan(TaskList().Tasks()[insertIndex - 1])) {
        newId = TaskList().Tasks()[insertIndex - 1]->Id() + idOffset + 1;
    }
    // Only the tasks from just before the insertion index on are read, unless the new task
    // must count on from the plan's highest ID.
    bool follows = false;
    std::int32_t firstFollowingId = -1;
    for (int i = std::max(0, insertIndex - 1); i < TaskList().GetTaskCount(); ++i) {
        CTaskData* task = TaskList().Tasks()[i];
        if (!inPlan(task))
            continue;
        follows = true;
        if (i >= insertIndex && firstFollowingId < 0)
            firstFollowingId = task->Id();
        if (i >= insertIndex && idShift > 0)
            task->SetId(task->Id() + idShift);
        else if (firstFollowingId >= 0 && idShift <= 0)
            break; // nothing further to read or shift
    }
    if (newId < 0) {
        std::int32_t highest = 0;
        for (const CTaskData* task : TaskList().Tasks())
            if (inPlan(task))
                highest = std::max(highest, task->Id());
        if (!follows)
            newId = highest + 1 + idOffset;
        else
            // The task before belongs to another plan while tasks of this one follow: the new
            // task takes the ID that the first following one had before it moved on.
            newId = (firstFollowingId >= 0 ? firstFollowingId : highest + 1) + idOffset;
    }

    std::vector<TaskKey> collected;
    if (firstSibling >= 0 && Settings().IsGeneratingWBSCodes())
        m_wbsCodes.RenumberSiblingWBSCodes(firstSibling, collected);

    CTaskData* task = AddNewTask(key, insertIndex, newId, level);
    if (above) {
        for (int k = insertIndex + 1; k < TaskList().GetTaskCount(); ++k) {
            if (k > insertIndex + 1 && GetTaskLevelAt(k) <= demotedLevel)
                break;
            TaskList().Tasks()[k]->SetOutlineLevel(TaskList().Tasks()[k]->OutlineLevel() + 1);
        }
    }
    if (!TV_CHECK(GetTaskDataAt(insertIndex) == task)) {
        m_insertionCodes.Forget();
        return key;
    }
    // The cached line belonged to the task that stood at this index before.
    TaskLines().SetCurrentLineTask(-1);
    LoadTaskLine(insertIndex);

    m_wbsCodes.RenumberWBSCodesAt(collected, FindIndexesOfKeys(TaskList(), collected, insertIndex), 0);
    changedKeys = collected;

    // In a batch, the new code comes from the kept state unless other tasks were recoded.
    const bool generating = Settings().IsGeneratingWBSCodes();
    const bool kept = m_insertionCodes.Active() && generating && !above && collected.empty();
    if (generating && !kept)
        m_insertionCodes.Forget();
    std::string code;
    if (generating && above) {
        code = insertIndex + 1 < TaskList().GetTaskCount() ? TaskList().Tasks()[insertIndex + 1]->GetText(FID_WBS)
                                                           : std::string();
    } else if (kept) {
        code = m_insertionCodes.Generate(insertIndex);
    } else if (generating) {
        code = GenerateWBSCode(insertIndex, nullptr);
    } else {
        // In a batch, the task just after the one numbered last counts on from its number.
        if (!m_insertionCodes.NextOutlineNumber(insertIndex, code))
            code = GetOutlineNumber(insertIndex);
        m_insertionCodes.Numbered(insertIndex, code);
    }
    if (code != task->GetText(FID_WBS))
        SetTextField(task, FID_WBS, code);
    if (generating && above)
        m_wbsCodes.RewriteSubtreeWBSCodes(demotedKey, demotedLevel);

    task->SetText(FID_NAME, GetNewTaskName());
    InitNewTaskFields(task, insertIndex, fieldIds, fieldTexts);
    // A code that the initial fields changed may have recoded more than the new task.
    if (kept && task->GetText(FID_WBS) == code)
        m_insertionCodes.Coded(insertIndex);
    else if (generating)
        m_insertionCodes.Forget();
    if (predecessorKey != 0)
        AddLink(predecessorKey, key, LT_FINISH_START, MakePackedDuration(0, Settings().GetDefaultDurationUnit()));

    RecomputeSummaryFlagsAround(*this, insertIndex - 1, insertIndex + 1);
    const int rollUpParent = above ? insertIndex : parentIndex;
    if (rollUpParent >= 0)
        Rollups().RollUpAllFieldsToAncestors(rollUpParent);
    return key;
}

void CProjectRecords::RestoreWbsCodes(const CWbsCodeJournal& journal)
{
    // The tasks the step made are gone with their records; every other one takes its code back.
    for (const auto& [key, code] : journal.Codes()) {
        CTaskData* task = FindTaskDataByUid(key);
        if (task && task->GetText(FID_WBS) != code)
            SetTextField(task, FID_WBS, code);
    }
}
