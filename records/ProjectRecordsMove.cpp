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
