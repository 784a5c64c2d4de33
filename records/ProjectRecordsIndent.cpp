#include "records/ProjectRecords.h"

#include "platform/LogTarget.h"
#include "records/WbsCodeGenerator.h"
#include "structure/ValueList.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <unordered_set>

namespace {

std::vector<std::string> CodeParts(const CValueList& mask, const std::string& code)
{
    std::vector<std::string> parts;
    mask.SplitCode(code, parts);
    return parts;
}

// Switches the WBS list's automatic suffix on for the codes of one task's move, so that every
// task of the move gets a code of its own, and back to what it was afterwards.
class CAutoSuffixOn
{
public:
    explicit CAutoSuffixOn(CValueList& list) : m_list(list), m_saved(list.GetAutoSuffix()) { m_list.SetAutoSuffix(1); }
    ~CAutoSuffixOn() { m_list.SetAutoSuffix(m_saved); }
    CAutoSuffixOn(const CAutoSuffixOn&) = delete;
    CAutoSuffixOn& operator=(const CAutoSuffixOn&) = delete;

private:
    CValueList& m_list;
    int m_saved;
};

} // namespace

void CProjectRecords::IndentOutdentTasks(const std::vector<TaskKey>& keys, bool indent,
                                         const std::vector<std::uint32_t>& counts)
{
    std::vector<TaskKey> changed;
    if (!IndentOutdentTasksInOutline(keys, indent, counts, changed))
        return;
    // A project that follows a linked plan gets its dates from the plan.
    if (!IsLinkedToMsProject())
        CalculateSchedule(0);
}

bool CProjectRecords::IndentOutdentTasksInOutline(const std::vector<TaskKey>& keys, bool indent,
                                                  const std::vector<std::uint32_t>& counts,
                                                  std::vector<TaskKey>& changed)
{
    if (!TV_CHECK(keys.size() == counts.size()))
        return false;
    // A project linked to a plan would make the edit in the plan; while no plan can be linked,
    // the edit is made here as for a plan that cannot be reached.
    std::vector<TaskKey> collected; // tasks whose codes follow their positions
    bool moved = false;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const int index = FindTaskIndexByUid(keys[k]);
        // A key that names no task of the outline, or the project summary task, stays put.
        if (index <= 0)
            continue;
        if (IndentOutdentTask(index, indent, counts[k], collected, changed))
            moved = true;
    }
    if (!moved)
        return false;
    if (!collected.empty() && Settings().IsGeneratingWBSCodes() && ValueLists().FindValueList(FID_WBS)) {
        m_wbsCodes.RenumberWBSCodesByPosition(collected, 0);
        // The renumbering recodes each collected task with its subtree.
        for (const TaskKey key : collected) {
            const int index = FindTaskIndexByUid(key);
            if (index < 0)
                continue;
            const int level = GetTaskLevelAt(index);
            changed.push_back(key);
            for (int sub = index + 1; sub < TaskList().GetTaskCount() && GetTaskLevelAt(sub) > level; ++sub)
                changed.push_back(GetTaskUidAt(sub));
        }
    }
    TaskList().MarkEdited();
    Rollups().RecalculateRollups();
    return true;
}

bool CProjectRecords::IndentOutdentTask(int index, bool indent, std::uint32_t count, std::vector<TaskKey>& collected,
                                        std::vector<TaskKey>& changed)
{
    const std::vector<CTaskData*>& tasks = TaskList().Tasks();
    const int taskCount = TaskList().GetTaskCount();
    const int oldLevel = GetTaskLevelAt(index);
    // An indent needs a previous sibling to go under; an outdent a level to leave.
    if (indent ? GetTaskLevelAt(index - 1) < oldLevel : oldLevel <= 1)
        return false;

    // The old parent may stop being a summary task.
    changed.push_back(GetTaskUidAt(FindParentTask(index)));

    // The task and the siblings after it whose codes follow their positions are recoded once
    // every task has moved; after an outdent also the siblings after its old parent.
    m_wbsCodes.RenumberSiblingWBSCodes(index, collected);
    if (!indent) {
        const int nextOfParent = FindNextSiblingTask(FindParentTask(index));
        if (nextOfParent >= 0)
            m_wbsCodes.RenumberSiblingWBSCodes(nextOfParent, collected);
    }

    // Level pass: the task and its subtree move by one level, up to the first direct child
    // beyond the count, which stays where it is with the rest of the subtree.
    const int delta = indent ? 1 : -1;
    std::uint32_t used = 0;
    int end = index + 1;
    int leftBehind = -1;
    tasks[static_cast<std::size_t>(index)]->SetOutlineLevel(oldLevel + delta);
    for (; end < taskCount && GetTaskLevelAt(end) > oldLevel; ++end) {
        const int level = GetTaskLevelAt(end);
        if (level == oldLevel + 1) {
            if (used >= count) {
                leftBehind = end;
                break;
            }
            ++used;
        }
        tasks[static_cast<std::size_t>(end)]->SetOutlineLevel(level + delta);
    }
    for (int k = index; k < end; ++k)
        changed.push_back(GetTaskUidAt(k));
    // The new parent may become one.
    changed.push_back(GetTaskUidAt(FindParentTask(index)));

    CValueList* list = ValueLists().FindValueList(FID_WBS);
    if (!list)
        return true;
    {
        // Each task of the pass gets the code of its new place, fitted to the mask and unique
        // among its siblings. The outline keeps its shape while the codes are written, so one
        // generator serves the whole pass.
        // The old codes of the moved tasks, and after an outdent those of its new children,
        // hold no place among their new siblings: they are all given new ones.
        std::vector<TaskKey> recoded;
        const int newLevel = GetTaskLevelAt(index);
        for (int k = index; k < taskCount && (k < end || (!indent && GetTaskLevelAt(k) > newLevel)); ++k)
            recoded.push_back(GetTaskUidAt(k));
        CAutoSuffixOn suffix(*list);
        CWbsCodeGenerator generator(Settings(), TaskList(), ValueLists(), &recoded);
        for (int k = index; k < end; ++k) {
            const std::string generated = generator.Generate(k, nullptr);
            std::string code = list->ConformCode(generated, generated);
            // The generator's code clashes with no sibling that keeps its code; one the mask
            // cut may, and the old codes of the tasks still to be recoded do not count.
            if (code != generated)
                code = m_wbsCodes.MakeWBSCodeUniqueAmongSiblings(k, code);
            if (code != tasks[static_cast<std::size_t>(k)]->GetText(FID_WBS)) {
                Fields().SetTextField(tasks[static_cast<std::size_t>(k)], FID_WBS, code);
                generator.CodeChanged(k);
            }
        }
    }

    // Prefix pass: the tasks under the reference task (the new parent after an indent, the task
    // itself after an outdent) take its code as the leading parts of theirs, from the first
    // child left behind, or after an outdent that left none, from the task's first child.
    const int reference = indent ? FindParentTask(index) : index;
    int start = leftBehind;
    if (start < 0 && !indent && index + 1 < taskCount && GetTaskLevelAt(index + 1) > GetTaskLevelAt(index))
        start = index + 1;
    if (start < 0 || reference < 0)
        return true;
    if (leftBehind >= 0 && Settings().IsGeneratingWBSCodes()) {
        // The children left behind are now the task's siblings: they take their places among
        // them once every task has moved, as the siblings after the task do.
        std::unordered_set<TaskKey> listed(collected.begin(), collected.end());
        const int siblingLevel = GetTaskLevelAt(leftBehind);
        for (int k = leftBehind; k < taskCount && GetTaskLevelAt(k) >= siblingLevel; ++k) {
            if (GetTaskLevelAt(k) == siblingLevel && listed.insert(GetTaskUidAt(k)).second)
                collected.push_back(GetTaskUidAt(k));
        }
    }
    const std::vector<std::string> head = CodeParts(*list, tasks[static_cast<std::size_t>(reference)]->GetText(FID_WBS));
    const int referenceLevel = GetTaskLevelAt(reference);
    for (int k = start; k < taskCount && GetTaskLevelAt(k) > referenceLevel; ++k) {
        CTaskData* task = tasks[static_cast<std::size_t>(k)];
        std::vector<std::string> parts = CodeParts(*list, task->GetText(FID_WBS));
        if (parts.size() < head.size())
            continue;
        std::copy(head.begin(), head.end(), parts.begin());
        const std::string code = list->JoinCode(parts, -1);
        if (code != task->GetText(FID_WBS)) {
            Fields().SetTextField(task, FID_WBS, code);
            changed.push_back(task->UniqueId());
        }
    }
    return true;
}
