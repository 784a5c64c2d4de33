#include "records/ProjectRecords.h"

#include "records/ProjectDefaults.h"

#include "platform/UiServices.h"

#include <array>
#include <unordered_set>

// Whole-project conversions: the outline made to follow a grouped view, and the switch between
// task and activity projects.

namespace {

constexpr const char* kOutlineQuestion = "Would you like to set the project outline to match the current grouping?";

// The fields an activity project shows under titles of its own.
constexpr std::array<int, 20> kActivityFields = {
    FID_NAME, FID_RESOURCE_NAMES, FID_RESOURCE_INITIALS, 5, 10, 9, 21, 22, 29, 43, 44, 6, 198, 197, 196, 195, 194,
    217, 15, 218};

} // namespace

void CProjectRecords::SetOutlineFromGrouping(std::vector<TaskKey>& oldKeys, std::vector<TaskKey>& newKeys, bool ask)
{
    if (!Rows().HasWorkingSetRows())
        return;
    if (ask && m_services.Ui().MessageBox(kOutlineQuestion, "Torvanel",
                                          tvplatform::MB_YESNO | tvplatform::MB_ICONINFORMATION) != tvplatform::IDYES)
        return;

    // Every row becomes a task of the outline. A row is a duplicate when it has an entry and an
    // earlier row already showed its record: the first appearance keeps the record.
    const int count = Rows().WorkingSet().Rows().Count();
    std::vector<CTaskData*> outline(static_cast<std::size_t>(count), nullptr);
    std::unordered_set<const CTaskData*> shown;
    bool duplicatesMade = false;
    oldKeys.reserve(oldKeys.size() + count);
    newKeys.reserve(newKeys.size() + count);
    for (int row = 0; row < count; ++row) {
        CTaskData* task = Rows().WorkingSet().Rows().TaskAt(row);
        const TaskKey rowKey = GetRowTaskKey(row);
        const int level = Rows().WorkingSet().Rows().Level(row);
        const bool firstShowing = shown.insert(task).second;
        CTaskData* record = task;
        if (Rows().WorkingSet().Rows().EntryOfRow(row) && !firstShowing) {
            auto copy = std::make_unique<CTaskData>(*task);
            copy->SetUniqueId(TaskList().TakeNextUniqueId());
            DuplicateTaskLinks(task->UniqueId(), copy->UniqueId());
            record = TaskList().AdoptTaskData(std::move(copy));
            duplicatesMade = true;
        } else if (IsDummyTaskKey(task->UniqueId()) && task->GetFlag(FID_SUMMARY)) {
            std::string name;
            TaskFieldText(name, task, FID_NAME, 0, row);
            auto copy = std::make_unique<CTaskData>(*task);
            copy->SetUniqueId(TaskList().TakeNextUniqueId());
            copy->SetText(FID_NAME, name);
            record = TaskList().AdoptTaskData(std::move(copy));
        }
        record->SetOutlineLevel(level);
        record->SetId(row);
        outline[row] = record;
        oldKeys.push_back(rowKey);
        newKeys.push_back(record->UniqueId());
    }

    // Summary tasks left without tasks beneath them go, walking upwards so that a summary whose
    // tasks all went goes too; the IDs close up and records no task of the list keeps are deleted.
    std::vector<char> removed(outline.size(), 0);
    int nextLevel = -1;
    for (int index = count - 1; index >= 1; --index) {
        const CTaskData* task = outline[index];
        if (task->GetFlag(FID_SUMMARY) && nextLevel != task->OutlineLevel() + 1)
            removed[index] = 1;
        else
            nextLevel = task->OutlineLevel();
    }
    TaskList().ClearOutline();
    std::vector<const CTaskData*> dropped;
    for (int index = 0; index < count; ++index) {
        if (removed[index]) {
            dropped.push_back(outline[index]);
            continue;
        }
        outline[index]->SetId(static_cast<std::int32_t>(TaskList().Tasks().size()));
        TaskList().AppendToOutline(outline[index]);
    }
    TaskList().ForgetKeyIndex();
    if (!dropped.empty()) {
        std::unordered_set<TaskKey> listed;
        for (const CTaskData* task : TaskList().Tasks())
            listed.insert(task->UniqueId());
        std::unordered_set<const CTaskData*> orphans;
        for (const CTaskData* task : dropped) {
            if (!listed.count(task->UniqueId()))
                orphans.insert(task);
        }
        TaskList().DropTaskData(orphans);
    }

    Rows().WorkingSet().Rows().ClearEntries();
    Rows().WorkingSet().Rows().SetManualSequence(false);
    if (duplicatesMade) {
        Rollups().RecalculateRollups();
        CalculateSchedule(0);
    }
}

void CProjectRecords::InheritParentWBSCodes()
{
    // The summary task on the path to each task, in one pass: the last task met at each level.
    std::vector<int> path;
    for (int index = 0; index < TaskList().GetTaskCount(); ++index) {
        CTaskData* task = TaskList().Tasks()[index];
        const int level = task->OutlineLevel();
        while (!path.empty() && TaskList().Tasks()[path.back()]->OutlineLevel() >= level)
            path.pop_back();
        if (index >= 1 && !task->GetFlag(FID_SUMMARY)) {
            const int parent = path.empty() ? -1 : path.back();
            task->SetText(FID_WBS, parent > 0 ? TaskList().Tasks()[parent]->GetText(FID_WBS) : std::string());
        }
        path.push_back(index);
    }
}

void CProjectRecords::SetProjectKind(int kind)
{
    if (kind == 1) {
        if (Settings().GetGenerateWbsCodes() && !IsLinkedToMsProject()) {
            std::vector<TaskKey> uids;
            std::vector<int> positions;
            CollectWbsSummaryCodes(uids, positions);
            InheritParentWBSCodes();
        }
        Resources().SetActivity(true);
    } else {
        Resources().SetActivity(false);
        Links().RemoveDuplicatePairs();
        for (const int field : kActivityFields) {
            if (GetFieldAlias(field).empty())
                SetFieldAlias(GetDefaultFieldTitle(field), field);
        }
        for (CTaskData* task : TaskList().Tasks())
            task->SetEnum(FID_TYPE, 1);
    }
    Settings().SetProjectKind(kind);
}
