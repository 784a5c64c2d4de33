#include "records/ProjectRecords.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "records/StructureEdits.h"
#include "records/WbsCodeGenerator.h"
#include "structure/ValueList.h"

#include <algorithm>

namespace {

// What a placed task takes over from the block task it stands for.
struct SBlockTask {
    CTaskData* record = nullptr;
    TaskKey key = 0;
    int level = 0;
    StyleKey styleKey = 0;
    std::int32_t lineOffset = -1;
    std::uint32_t rowData = 0;
};

} // namespace

TaskKey CProjectRecords::MoveTasks(TaskKey newKey, int position, int sourceIndex, int targetIndex, bool copy,
                                   std::vector<TaskKey>& keys, std::vector<TaskKey>& newKeys,
                                   std::vector<TaskKey>& codeKeys, std::vector<std::string>& codeTexts)
{
    if (!TV_CHECK(sourceIndex > 0 && sourceIndex < TaskList().GetTaskCount()))
        return 0;
    if (!TV_CHECK(position != IP_ABOVE))
        position = IP_BEFORE;
    // Parents by key: their indexes change with the move.
    const TaskKey sourceParentKey = GetTaskUidAt(FindParentTask(sourceIndex));
    const TaskKey targetParentKey =
        GetTaskUidAt(position == IP_FIRST_CHILD ? targetIndex : FindParentTask(targetIndex));

    std::vector<std::int32_t> offsets;
    GetSubtreeKeys(sourceIndex, keys, offsets);
    newKeys.assign(offsets.begin(), offsets.end());
    const int n = static_cast<int>(keys.size());
    // A block cannot go beside or below one of its own tasks (it would be placed inside itself,
    // which leaves its tasks at levels no outline has); a copy can.
    if (!copy && targetIndex >= sourceIndex && targetIndex < sourceIndex + n) {
        keys.clear();
        newKeys.clear();
        return 0;
    }

    // Codes typed by hand (not the generated ones) are kept through the move.
    std::vector<std::string> handCodes(static_cast<std::size_t>(n));
    const bool generating = Settings().IsGeneratingWBSCodes();
    if (generating) {
        CWbsCodeGenerator generator(Settings(), TaskList(), ValueLists(), nullptr);
        for (int k = 0; k < n; ++k) {
            const std::string& code = TaskList().Tasks()[sourceIndex + k]->GetText(FID_WBS);
            if (code != generator.Generate(sourceIndex + k, nullptr))
                handCodes[static_cast<std::size_t>(k)] = code;
        }
    }

    TaskKey nextKey = newKey != 0 && FindTaskIndexByUid(newKey) < 0 ? newKey : TaskList().GetNextUniqueId();

    int insertIndex = 0;
    int newLevel = 1;
    int rollParent = -1;
    GetInsertPlace(targetIndex, position, insertIndex, newLevel, rollParent);
    const int levelDelta = newLevel - GetTaskLevelAt(sourceIndex);
    if (position == IP_FIRST_CHILD)
        ExpandTaskState(GetTaskUidAt(targetIndex));

    // The block as it stood, read below even when the insertion index lies inside it.
    std::vector<SBlockTask> block(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const CTaskData* task = TaskList().Tasks()[sourceIndex + k];
        block[k] = {TaskList().Tasks()[sourceIndex + k], task->UniqueId(), task->OutlineLevel(), task->GetStyleKey(),
                    task->LineOffset(), task->RowData()};
    }

    CopyTaskBlock(sourceIndex, insertIndex, n, copy);
    if (sourceIndex >= insertIndex)
        sourceIndex += n;
    const TaskKey firstPlacedKey = copy ? nextKey : keys.front();
    const int after = insertIndex + n;
    const std::int32_t firstId = after < TaskList().GetTaskCount()
                                     ? TaskList().Tasks()[after]->Id()
                                     : (insertIndex > 0 ? TaskList().Tasks()[insertIndex - 1]->Id() + 1 : 1);
    for (int k = 0; k < n; ++k) {
        CTaskData* placed = TaskList().Tasks()[insertIndex + k];
        const SBlockTask& source = block[static_cast<std::size_t>(k)];
        placed->SetStyleKey(source.styleKey);
        placed->SetLineOffset(source.lineOffset);
        placed->SetRowData(source.rowData);
        placed->SetId(firstId + k);
        placed->SetOutlineLevel(source.level + levelDelta);
        if (copy) {
            placed->SetUniqueId(nextKey);
            newKeys[static_cast<std::size_t>(k)] = nextKey;
            ++nextKey;
        }
    }

    if (copy) {
        TaskList().SetNextUniqueId(std::max(TaskList().GetNextUniqueId(), nextKey));
        for (int k = after; k < TaskList().GetTaskCount(); ++k)
            TaskList().Tasks()[k]->SetId(TaskList().Tasks()[k]->Id() + n);
        AddRemappedTaskKeys(keys, newKeys);
        CopyLinksAmongTasks(newKeys, keys);
    } else {
        TaskList().EraseFromOutline(sourceIndex, n);
        const int placedEnd = sourceIndex < insertIndex ? after - n : after;
        for (int k = placedEnd; k < TaskList().GetTaskCount(); ++k)
            TaskList().Tasks()[k]->SetId(TaskList().Tasks()[k]->Id() + n);
        for (int k = sourceIndex; k < TaskList().GetTaskCount(); ++k)
            TaskList().Tasks()[k]->SetId(TaskList().Tasks()[k]->Id() - n);
    }
    TaskLines().SetCurrentLineTask(-1);

    if (generating) {
        const CValueList* mask = FindValueList(FID_WBS);
        CWbsCodeGenerator generator(Settings(), TaskList(), ValueLists(), nullptr);
        for (int k = 0; k < n; ++k) {
            const TaskKey key = copy ? newKeys[static_cast<std::size_t>(k)] : keys[static_cast<std::size_t>(k)];
            const int index = FindTaskIndexByUid(key);
            if (index < 0)
                continue;
            const std::string generated = generator.Generate(index, nullptr);
            const std::string& hand = handCodes[static_cast<std::size_t>(k)];
            std::string code = generated;
            if (!hand.empty() && mask) {
                if (!copy) {
                    codeKeys.push_back(key);
                    codeTexts.push_back(hand);
                }
                std::vector<std::string> generatedParts;
                std::vector<std::string> handParts;
                mask->SplitCode(generated, generatedParts);
                mask->SplitCode(hand, handParts);
                if (!generatedParts.empty() && !handParts.empty())
                    generatedParts.back() = handParts.back();
                code = mask->ConformCode(mask->JoinCode(generatedParts, -1), generated);
                code = m_wbsCodes.MakeWBSCodeUniqueAmongSiblings(index, code);
            }
            if (code != TaskList().Tasks()[index]->GetText(FID_WBS)) {
                SetTextField(TaskList().Tasks()[index], FID_WBS, code);
                generator.CodeChanged(index);
            }
        }
    }

    if (!copy) {
        keys.clear();
        newKeys.clear();
    }
    RecomputeSummaryFlags();
    RollUpFromParent(*this, sourceParentKey);
    if (targetParentKey != sourceParentKey)
        RollUpFromParent(*this, targetParentKey);
    TaskList().MarkEdited();
    return firstPlacedKey;
}

bool CProjectRecords::MoveTaskBlocks(const std::vector<TaskKey>& roots, TaskKey targetKey, int position,
                                     std::vector<TaskKey>& parentKeys)
{
    const int count = TaskList().GetTaskCount();
    const int targetIndex = FindTaskIndexByUid(targetKey);
    if (roots.empty() || targetIndex < 0 || position == IP_ABOVE)
        return false;

    // Each task's block (-1 outside every block), each block's place and size.
    std::vector<int> owner(static_cast<std::size_t>(count), -1);
    std::vector<int> starts(roots.size()), sizes(roots.size());
    for (std::size_t b = 0; b < roots.size(); ++b) {
        const int start = FindTaskIndexByUid(roots[b]);
        if (start <= 0)
            return false;
        const int level = GetTaskLevelAt(start);
        int end = start + 1;
        while (end < count && GetTaskLevelAt(end) > level)
            ++end;
        for (int i = start; i < end; ++i) {
            if (owner[static_cast<std::size_t>(i)] >= 0)
                return false; // the same task twice, or one inside another's subtree
            owner[static_cast<std::size_t>(i)] = static_cast<int>(b);
        }
        starts[b] = start;
        sizes[b] = end - start;
    }
    if (owner[static_cast<std::size_t>(targetIndex)] >= 0)
        return false;
    int insertIndex = 0;
    int newLevel = 1;
    int rollParent = -1;
    GetInsertPlace(targetIndex, position, insertIndex, newLevel, rollParent);
    // The moved tasks are numbered from the ID of the task after the place (of the one before it
    // at the end), which must stay where it is.
    const int neighbour = insertIndex < count ? insertIndex : insertIndex - 1;
    if (neighbour < 0 || owner[static_cast<std::size_t>(neighbour)] >= 0)
        return false;

    // A typed code keeps its last part at the new place, made unique among the siblings there as
    // they stand when its task arrives, and the codes given to tasks without one depend on those
    // siblings too: such tasks are moved one at a time.
    if (Settings().IsGeneratingWBSCodes()) {
        CWbsCodeGenerator generator(Settings(), TaskList(), ValueLists(), nullptr);
        for (std::size_t b = 0; b < roots.size(); ++b)
            for (int i = starts[b]; i < starts[b] + sizes[b]; ++i) {
                const std::string& code = TaskList().Tasks()[static_cast<std::size_t>(i)]->GetText(FID_WBS);
                if (code != generator.Generate(i, nullptr))
                    return false;
            }
    }

    // Parents from one pass over the outline: a task's parent is the last task before it at a
    // lower level.
    std::vector<int> parentOf(static_cast<std::size_t>(count), -1);
    {
        std::vector<int> line; // the last task seen at each level up to the current one
        for (int i = 0; i < count; ++i) {
            const int level = std::max(0, GetTaskLevelAt(i));
            if (i > 0) {
                int parent = 0;
                for (int l = std::min(level, static_cast<int>(line.size())) - 1; l >= 0; --l)
                    if (line[static_cast<std::size_t>(l)] >= 0) {
                        parent = line[static_cast<std::size_t>(l)];
                        break;
                    }
                parentOf[static_cast<std::size_t>(i)] = parent;
            }
            line.resize(static_cast<std::size_t>(level) + 1, -1);
            line[static_cast<std::size_t>(level)] = i;
        }
    }
    std::vector<TaskKey> rollKeys;
    for (const int start : starts)
        rollKeys.push_back(GetTaskUidAt(parentOf[static_cast<std::size_t>(start)]));
    const TaskKey targetParentKey =
        GetTaskUidAt(position == IP_FIRST_CHILD ? targetIndex : parentOf[static_cast<std::size_t>(targetIndex)]);

    std::vector<CTaskData*> run; // the moved tasks in their new order, with their new levels
    std::vector<int> runLevels;
    for (std::size_t b = 0; b < roots.size(); ++b) {
        const int levelDelta = newLevel - GetTaskLevelAt(starts[b]);
        for (int i = starts[b]; i < starts[b] + sizes[b]; ++i) {
            run.push_back(TaskList().Tasks()[static_cast<std::size_t>(i)]);
            runLevels.push_back(GetTaskLevelAt(i) + levelDelta);
        }
    }

    // IDs: a task that a block passes over shifts by the block's size (down for a block that
    // went from before it to after it, up the other way); the moved tasks take the IDs right
    // before the task after their place (right after the one before it at the end).
    const auto total = static_cast<std::int32_t>(run.size());
    std::vector<std::int32_t> newIds(static_cast<std::size_t>(count), 0);
    std::int32_t movedBefore = 0;
    for (int i = 0; i < count; ++i) {
        if (owner[static_cast<std::size_t>(i)] >= 0) {
            ++movedBefore;
            continue;
        }
        const std::int32_t id = TaskList().Tasks()[static_cast<std::size_t>(i)]->Id();
        newIds[static_cast<std::size_t>(i)] = i >= insertIndex ? id + (total - movedBefore) : id - movedBefore;
    }
    const std::int32_t firstId = insertIndex < count ? newIds[static_cast<std::size_t>(insertIndex)] - total
                                                     : newIds[static_cast<std::size_t>(insertIndex - 1)] + 1;

    std::vector<CTaskData*> outline;
    outline.reserve(static_cast<std::size_t>(count));
    int placedAt = 0;
    for (int i = 0; i <= count; ++i) {
        if (i == insertIndex) {
            placedAt = static_cast<int>(outline.size());
            outline.insert(outline.end(), run.begin(), run.end());
        }
        if (i == count)
            break;
        if (owner[static_cast<std::size_t>(i)] >= 0)
            continue;
        CTaskData* task = TaskList().Tasks()[static_cast<std::size_t>(i)];
        task->SetId(newIds[static_cast<std::size_t>(i)]);
        outline.push_back(task);
    }
    for (std::size_t r = 0; r < run.size(); ++r) {
        run[r]->SetId(firstId + static_cast<std::int32_t>(r));
        run[r]->SetOutlineLevel(runLevels[r]);
    }
    TaskList().SetOutline(std::move(outline));
    if (position == IP_FIRST_CHILD)
        ExpandTaskState(targetKey);
    TaskLines().SetCurrentLineTask(-1);

    if (Settings().IsGeneratingWBSCodes()) {
        CWbsCodeGenerator generator(Settings(), TaskList(), ValueLists(), nullptr);
        for (std::size_t r = 0; r < run.size(); ++r) {
            const int index = placedAt + static_cast<int>(r);
            const std::string code = generator.Generate(index, nullptr);
            if (code != run[r]->GetText(FID_WBS)) {
                SetTextField(run[r], FID_WBS, code);
                generator.CodeChanged(index);
            }
        }
    }

    RecomputeSummaryFlags();
    std::sort(rollKeys.begin(), rollKeys.end());
    rollKeys.erase(std::unique(rollKeys.begin(), rollKeys.end()), rollKeys.end());
    for (const TaskKey key : rollKeys)
        RollUpFromParent(*this, key);
    if (!std::binary_search(rollKeys.begin(), rollKeys.end(), targetParentKey))
        RollUpFromParent(*this, targetParentKey);
    TaskList().MarkEdited();
    parentKeys = std::move(rollKeys);
    parentKeys.push_back(targetParentKey);
    return true;
}
