// Saving and opening a generated project through the native document: 10,000 summaries at
// level 1 with nine subtasks each of 1 to 5 days, a finish-to-start link between consecutive
// subtasks of a group, Name and Text1 on every task and Notes on every tenth, on the standard
// calendar, scheduled once. The project is saved with WriteProjectFile and opened with
// ReadProjectFile into a new document; the open is then checked once, untimed, against the
// saved project. The steps that end a load (schedule, WBS check, roll-ups, ID repair,
// calendars) are timed apart on the opened project. Last the file is opened as the program's
// Open does it (OnOpenDocument: the format decided from the first bytes, the native reader, the
// library folders and views).
//
//   DocumentFileBench [TASKS]     (default 100000; a multiple of 10)
//
// Prints the times and the process's peak resident memory. Run each size in its own process.
#include "BenchTimes.h"
#include "calendars/Calendar.h"
#include "document/ProjectDocument.h"
#include "records/ProjectServices.h"
#include "schedule/CriticalPathScheduler.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using benchtimes::Measure;
using benchtimes::STimes;

long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void Generate(CProjectDocument& document, int taskCount)
{
    CProjectRecords& records = document.GetRecords();
    records.Calendars().DeleteCalendars();
    records.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    records.Calendars().SetProjectCalendarUid(1);
    records.Calendars().StoreProjectCalendarName("Standard");
    records.Status().SetProjectStart(MakeDateValue(2024, 1, 8, 8));
    const int groups = taskCount / 10;
    int id = 1;
    for (int g = 0; g < groups; ++g) {
        const int summary = records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
        records.GetTaskDataAt(summary)->SetText(FID_NAME, "Group " + std::to_string(g + 1));
        ++id;
        for (int s = 0; s < 9; ++s, ++id) {
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), 2, -1);
            CTaskData* task = records.GetTaskDataAt(index);
            task->SetText(FID_NAME, "Task " + std::to_string(id));
            task->SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + (id % 5)), DU_DAYS));
            if (s > 0)
                records.AddLink(static_cast<TaskKey>(id - 1), static_cast<TaskKey>(id), 1, 0);
        }
    }
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
        CTaskData* task = records.GetTaskDataAt(i);
        task->SetText(FID_TEXT1, "Text " + std::to_string(i));
        if (i % 10 == 0)
            task->SetText(FID_NOTES, "Notes of task " + std::to_string(i) + "\nsecond line");
    }
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(id));
    records.RecomputeSummaryFlags();
    records.CalculateSchedule(0);
}

// The opened project against the saved one: IDs, keys, levels, names, durations, dates, links.
int Compare(CProjectRecords& saved, CProjectRecords& opened)
{
    int faults = 0;
    const auto fault = [&faults](const char* what, int index) {
        if (faults++ < 10)
            std::fprintf(stderr, "mismatch: %s at task %d\n", what, index);
    };
    if (saved.TaskList().GetTaskCount() != opened.TaskList().GetTaskCount()) {
        std::fprintf(stderr, "task counts %d and %d\n", saved.TaskList().GetTaskCount(), opened.TaskList().GetTaskCount());
        return 1;
    }
    for (int i = 0; i < saved.TaskList().GetTaskCount(); ++i) {
        const CTaskData* a = saved.GetTaskDataAt(i);
        const CTaskData* b = opened.GetTaskDataAt(i);
        if (a->Id() != b->Id())
            fault("ID", i);
        if (a->UniqueId() != b->UniqueId())
            fault("key", i);
        if (a->OutlineLevel() != b->OutlineLevel())
            fault("level", i);
        if (i > 0 && a->GetText(FID_NAME) != b->GetText(FID_NAME))
            fault("name", i);
        if (a->GetDuration(FID_DURATION) != b->GetDuration(FID_DURATION))
            fault("duration", i);
        if (DateValuesDiffer(a->GetDate(FID_START), b->GetDate(FID_START)) ||
            DateValuesDiffer(a->GetDate(FID_FINISH), b->GetDate(FID_FINISH)))
            fault("dates", i);
    }
    if (saved.Links().Count() != opened.Links().Count())
        fault("link count", -1);
    for (int i = 0; i < saved.Links().Count(); ++i) {
        TaskKey p1 = 0, s1 = 0, p2 = 0, s2 = 0;
        int t1 = 0, t2 = 0;
        PackedDuration l1 = 0, l2 = 0;
        saved.GetLink(i, p1, s1, t1, l1);
        if (!opened.LinkExists(p1, s1))
            fault("link", i);
        (void)p2, (void)s2, (void)t2, (void)l2;
    }
    return faults;
}

} // namespace

int main(int argc, char** argv)
{
    const int taskCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (taskCount < 10 || taskCount % 10 != 0) {
        std::fprintf(stderr, "usage: DocumentFileBench [TASKS, a multiple of 10]\n");
        return 2;
    }
    CCriticalPathScheduler scheduler;
    const CProjectServices services(&scheduler, tvplatform::SilentUiServices(), tvplatform::NoAppServices());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tv-docbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Bench.tvs").string();

    CProjectDocument saved(services);
    saved.SetTitle("Bench");
    saved.OnNewDocument();
    const double generate = Seconds([&] { Generate(saved, taskCount); });
    bool savedOk = false;
    const STimes save = Measure([&] { savedOk = saved.WriteProjectFile(path, false, true); });
    const auto bytes = std::filesystem::file_size(path);

    CProjectDocument opened(services);
    bool openedOk = false;
    const STimes open = Measure([&] {
        opened.GetRecords().InitNewProject();
        openedOk = opened.ReadProjectFile(path);
    });
    const long peak = PeakMegabytes();
    const int faults = savedOk && openedOk ? Compare(saved.GetRecords(), opened.GetRecords()) : 1;

    CProjectRecords& records = opened.GetRecords();
    const double schedule = Seconds([&] { records.CalculateSchedule(0); });
    const double wbs = Seconds([&] { records.VerifyGeneratedWBSCodes(); });
    const double rollups = Seconds([&] { records.Rollups().RecalculateRollups(); });
    const double ids = Seconds([&] { records.RepairTaskIds(); });
    const double calendars = Seconds([&] { records.ResetCalendars(); });

    std::printf("tasks %d, links %d, file %.1f MB (generated and scheduled in %.2f s)\n", taskCount,
                saved.GetRecords().Links().Count(), static_cast<double>(bytes) / 1e6, generate);
    std::printf("save (WriteProjectFile)  %8.3f s wall, %.3f s processor\n", save.wall, save.processor);
    std::printf("open (ReadProjectFile)   %8.3f s wall, %.3f s processor, of which the end-of-load steps, timed "
                "apart:\n",
                open.wall, open.processor);
    std::printf("  schedule %.3f s, WBS check %.3f s, roll-ups %.3f s, ID repair %.3f s, calendars %.3f s\n",
                schedule, wbs, rollups, ids, calendars);
    CProjectDocument program(services);
    bool programOpened = false;
    const STimes programOpen = Measure([&] { programOpened = program.OnOpenDocument(path); });
    const int programTasks = program.GetRecords().TaskList().GetTaskCount();
    program.OnCloseDocument();
    std::printf("program's Open (OnOpenDocument) %8.3f s wall, %.3f s processor%s\n", programOpen.wall,
                programOpen.processor,
                programOpened && programTasks == saved.GetRecords().TaskList().GetTaskCount() ? "" : " FAILED");
    std::printf("peak resident memory     %8ld MB\n", peak);
    std::printf("check: %s\n", faults == 0 ? "opened project equals the saved one" : "MISMATCH");
    opened.OnCloseDocument();
    saved.OnCloseDocument();
    std::filesystem::remove_all(folder);
    return faults == 0 && programOpened ? 0 : 1;
}
