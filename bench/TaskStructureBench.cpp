// The task-sequence edits of a document of about 110,000 tasks (the grouped project of the
// exchange benchmarks over 100,000 linked tasks, scheduled): deleting 1,000 scattered tasks and
// undoing it, the order snapshot those edits take (with its memory), moving one task from the
// top to the bottom and undoing it, and pasting 10,000 rows of task data copied from the same
// project after the last task and undoing it. Each step runs three times; the program prints
// the least and the median wall and processor seconds.
#include "BenchProject.h"
#include "BenchTimes.h"

#include "document/ProjectDocument.h"
#include "document/TaskSequenceAction.h"
#include "fielddefs/FieldSet.h"
#include "records/FieldChoices.h"
#include "records/ProjectRecords.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kTasks = 100000;
constexpr int kRuns = 3;

// Takes the order snapshot of a project, as every sequence edit does first.
class CSnapshotProbe : public CTaskSequenceAction
{
public:
    void Do(CProjectDocument* document) override { TakeSnapshot(document->GetRecords()); }
    const char* GetName() override { return "Snapshot"; }
};

struct SFigures {
    std::vector<benchtimes::STimes> runs;

    void Print(const char* name) const
    {
        std::vector<double> wall, processor;
        for (const auto& run : runs) {
            wall.push_back(run.wall);
            processor.push_back(run.processor);
        }
        std::sort(wall.begin(), wall.end());
        std::sort(processor.begin(), processor.end());
        std::printf("%-34s wall min %.4f s median %.4f s   processor min %.4f s median %.4f s\n", name, wall.front(),
                    wall[wall.size() / 2], processor.front(), processor[processor.size() / 2]);
    }
};

} // namespace

int main()
{
    CProjectDocument document(benchnet::ScheduledServices());
    CProjectRecords& records = document.GetRecords();
    benchnet::BuildGroupedProject(records, benchnet::MakeNetwork(kTasks, false));
    const int count = records.TaskList().GetTaskCount();
    std::printf("tasks: %d\n", count - 1);

    SFigures deletion, deletionUndo, snapshot, move, moveUndo, paste, pasteUndo;
    std::size_t snapshotBytes = 0;

    // 1,000 detail tasks spread over the whole outline.
    std::vector<int> scattered;
    for (int index = 2; index < count && scattered.size() < 1000; index += count / 1000)
        scattered.push_back(records.GetTaskLevelAt(index) == 2 ? index : index + 1);

    // Ten thousand rows of task data: the first thousand groups with their tasks.
    std::vector<int> groups;
    for (int index = 1; index < count && groups.size() < 1000; ++index)
        if (records.GetTaskLevelAt(index) == 1)
            groups.push_back(index);
    CFieldSet fields;
    FillTaskFieldList(fields);
    std::vector<std::int32_t> offsets;
    std::vector<TaskKey> keys;
    records.CollectSubtreeKeys(offsets, groups, keys);
    std::vector<std::int32_t> numbers;
    for (const std::int32_t offset : offsets)
        numbers.push_back(offset + 1);
    std::ostringstream text;
    records.WriteTasksText(fields, text, groups, U'\t', true, true, true, &keys, &numbers);
    const std::string taskData = text.str();
    std::printf("pasted rows: %zu, text: %zu bytes\n", keys.size(), taskData.size());

    for (int run = 0; run < kRuns; ++run) {
        deletion.runs.push_back(
            benchtimes::Measure([&] { document.DeleteTasks(scattered, true, 0, nullptr, nullptr); }));
        deletionUndo.runs.push_back(benchtimes::Measure([&] { document.OnEditUndo(); }));

        CSnapshotProbe probe;
        snapshot.runs.push_back(benchtimes::Measure([&] { probe.Do(&document); }));
        snapshotBytes = probe.SnapshotBytes();

        const int last = records.TaskList().GetTaskCount() - 1;
        move.runs.push_back(benchtimes::Measure([&] { document.MoveTasks(last, IP_AFTER_SUBTREE, {2}, false); }));
        moveUndo.runs.push_back(benchtimes::Measure([&] { document.OnEditUndo(); }));

        const int end = records.TaskList().GetTaskCount() - 1;
        paste.runs.push_back(benchtimes::Measure([&] { document.PasteTasks(taskData, IP_AFTER_SUBTREE, end, 0, 1); }));
        pasteUndo.runs.push_back(benchtimes::Measure([&] { document.OnEditUndo(); }));
    }
    deletion.Print("delete 1,000 scattered tasks");
    deletionUndo.Print("undo of that delete");
    snapshot.Print("order snapshot");
    std::printf("%-34s %zu bytes\n", "order snapshot memory", snapshotBytes);
    move.Print("move one task top to bottom");
    moveUndo.Print("undo of that move");
    paste.Print("paste 10,000 rows after the last");
    pasteUndo.Print("undo of that paste");
    return 0;
}
