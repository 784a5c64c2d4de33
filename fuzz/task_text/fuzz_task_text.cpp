// Task text pasted into a project through the document, over any bytes (the "Task Data" of the
// clipboard or of a drop): beside or under any row, in the neutral or the user's formats. A text
// the document refuses adds no step and changes nothing; one it takes is one step, whose undo
// puts back every task with its place, ID, level and WBS code and every link, and whose redo
// pastes as many tasks again.
#include "FuzzSupport.h"

#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "schedule/CriticalPathScheduler.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kLevels[] = {1, 2, 2, 1, 2, 1};
constexpr int kModes[] = {IP_BEFORE, IP_AFTER_SUBTREE, IP_FIRST_CHILD};

const CProjectServices& Services()
{
    static CCriticalPathScheduler scheduler;
    static const CProjectServices services(&scheduler, tvplatform::SilentUiServices(), tvplatform::NoAppServices());
    return services;
}

// Every task's key, ID, level and WBS code in outline order, then every link.
std::string Outline(const CProjectRecords& records)
{
    std::string text;
    for (const CTaskData* task : records.TaskList().Tasks())
        text += std::to_string(task->UniqueId()) + ":" + std::to_string(task->Id()) + "/" +
                std::to_string(task->OutlineLevel()) + "/" + task->GetText(FID_WBS) + " ";
    for (int link = 0; link < records.Links().Count(); ++link) {
        TaskKey predecessor = 0, successor = 0;
        int type = 0;
        PackedDuration lag = 0;
        records.GetLink(link, predecessor, successor, type, lag);
        text += std::to_string(predecessor) + ">" + std::to_string(successor) + " ";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The paste's assertion lines name outside input: headings no field has, texts a field refuses.
    tvfuzz::QuietLogStopAtInternalErrors("ProjectRecordsPaste.cpp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int mode = input.PickValueInArray(kModes);
    const int row = input.ConsumeIntegralInRange(-1, static_cast<int>(std::size(kLevels)) + 1);
    const bool neutral = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();

    CProjectDocument document(Services());
    CProjectRecords& records = document.GetRecords();
    int n = 0;
    for (int level : kLevels) {
        ++n;
        records.CreateTaskData(n, static_cast<TaskKey>(n), level, -1);
        records.GetTaskDataAt(n)->SetText(FID_NAME, "T" + std::to_string(n));
    }
    records.TaskList().SetNextUniqueId(static_cast<TaskKey>(n) + 1);
    records.RecomputeSummaryFlags();
    for (int i = 1; i <= n; ++i)
        records.GetTaskDataAt(i)->SetText(FID_WBS, records.GenerateWBSCode(i, nullptr));
    records.AddLink(2, 3, 1, 0);
    records.AddLink(3, 5, 1, 0);
    records.CalculateSchedule(0);
    const std::string before = Outline(records);
    const int tasks = records.TaskList().GetTaskCount();

    if (!document.PasteTasks(text, mode, row, 0, neutral ? 1 : 0)) {
        TV_FUZZ_EXPECT(document.GetActionManager().GetDoneCount() == 0, "a refused paste added a step");
        TV_FUZZ_EXPECT(Outline(records) == before, "a refused paste changed the outline");
        return 0;
    }
    TV_FUZZ_EXPECT(document.GetActionManager().GetDoneCount() == 1, "a paste is one step");
    const int pasted = records.TaskList().GetTaskCount() - tasks;
    document.OnEditUndo();
    TV_FUZZ_EXPECT(Outline(records) == before, "the undo of a paste left " + Outline(records));
    document.OnEditRedo();
    TV_FUZZ_EXPECT(records.TaskList().GetTaskCount() - tasks == pasted, "the redo pasted another number of tasks");
    document.OnEditUndo();
    TV_FUZZ_EXPECT(Outline(records) == before, "the second undo left " + Outline(records));
    return 0;
}
