// Indenting 1,000 scattered tasks of a generated project of 100,000 tasks as one undo step,
// then Undo and Redo: 10,000 summaries at level 1 with nine subtasks each of 1 to 5 days, a
// finish-to-start link between consecutive subtasks of a group, generated WBS codes, on the
// standard calendar, scheduled once. The selected tasks are subtasks that have a previous
// sibling, spread evenly over the plan; each goes under that sibling. The steps run through the
// document (the action, the records' edit with its WBS codes and roll-ups, the reschedule and
// the hint) with no views.
//
//   IndentOutdentBench [TASKS] [SELECTED] [ROUNDS]   (defaults 100000 1000 3)
//
// Prints wall and processor seconds of each step of each round.
#include "BenchProject.h"
#include "BenchTimes.h"
#include "document/ProjectDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using benchtimes::Measure;
using benchtimes::STimes;

void Generate(CProjectDocument& document, int taskCount)
{
    CProjectRecords& records = document.GetRecords();
    benchnet::SetUpProject(records);
    int id = 1;
    for (int g = 0; g < taskCount / 10; ++g) {
        const int summary = records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
        records.GetTaskDataAt(summary)->SetText(FID_NAME, "Group " + std::to_string(g + 1));
        records.GetTaskDataAt(summary)->SetText(FID_WBS, std::to_string(g + 1));
        ++id;
        for (int s = 0; s < 9; ++s, ++id) {
            CTaskData* task = records.GetTaskDataAt(records.CreateTaskData(id, static_cast<TaskKey>(id), 2, -1));
            task->SetText(FID_NAME, "Task " + std::to_string(id));
            task->SetText(FID_WBS, std::to_string(g + 1) + "." + std::to_string(s + 1));
            task->SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + (id % 5)), DU_DAYS));
            if (s > 0)
                records.AddLink(static_cast<TaskKey>(id - 1), static_cast<TaskKey>(id), 1, 0);
        }
    }
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(id));
    records.RecomputeSummaryFlags();
    document.CalculateIfNotLinked();
}

void Print(const char* step, const STimes& times)
{
    std::printf("  %-8s %.3f s wall, %.3f s processor\n", step, times.wall, times.processor);
}

} // namespace

int main(int argc, char** argv)
{
    const int taskCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int selected = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    CProjectDocument document(benchnet::ScheduledServices());
    Generate(document, taskCount);
    // Rows of subtasks 2 to 9 of their groups, evenly spread: a group's summary stands at row
    // 10g + 1 and its first subtask, which cannot go deeper, at 10g + 2.
    std::vector<int> rows;
    const int step = std::max(1, taskCount / selected);
    for (int row = 3; row < document.GetRecords().TaskList().GetTaskCount() && static_cast<int>(rows.size()) < selected;
         row += step)
        rows.push_back(row % 10 == 1 ? row + 2 : row % 10 == 2 ? row + 1 : row);
    std::printf("%d tasks, %zu selected\n", document.GetRecords().TaskList().GetTaskCount() - 1, rows.size());
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d\n", round);
        Print("indent", Measure([&] { document.IndentOutdentTasks(rows, true, nullptr); }));
        Print("undo", Measure([&] { document.OnEditUndo(); }));
        Print("redo", Measure([&] { document.OnEditRedo(); }));
        Print("undo", Measure([&] { document.OnEditUndo(); }));
    }
    return 0;
}
