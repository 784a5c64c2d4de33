#pragma once

// Generated projects of the benchmarks, built on the network of IntegerPass.h: the records'
// setup (standard calendar, start, default unit), the links, the grouped project of the exchange
// benchmarks, the services of projects that schedule and the main of a benchmark program.

#include "IntegerPass.h"

#include "calendars/Calendar.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "records/TaskData.h"
#include "schedule/CriticalPathScheduler.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace benchnet {

// A view of each kind made, the last of a kind current (2 the task sheet, 3 the Gantt chart).
inline void ShowViewKind(CViewManager& views, int kind)
{
    views.EnsureViewOfEachKind(0);
    views.SetCurrentViewName(views.GetLastViewName(kind));
}

// What the benchmarks' projects that schedule are given: the critical-path scheduler, no user
// interface, no profile.
inline const CProjectServices& ScheduledServices()
{
    static CCriticalPathScheduler scheduler;
    static const CProjectServices services(&scheduler, tvplatform::SilentUiServices(), tvplatform::NoAppServices());
    return services;
}

// The project calendar "Standard" (UID 1), a start on Monday 2024-01-08 08:00 and days as the
// default duration unit.
inline void SetUpProject(CProjectRecords& p)
{
    p.Calendars().DeleteCalendars();
    p.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    p.Calendars().SetProjectCalendarUid(1);
    p.Calendars().StoreProjectCalendarName("Standard");
    p.Status().SetProjectStart(MakeDateValue(2024, 1, 8, 8));
    p.Settings().SetDefaultDurationUnit(DU_DAYS);
}

// The network's links between the tasks keyed by their numbers.
inline void AddNetworkLinks(CProjectRecords& p, const SNetwork& net)
{
    for (const SNetworkLink& link : net.links)
        p.AddLink(static_cast<TaskKey>(link.predecessor), static_cast<TaskKey>(link.successor),
                  static_cast<std::int16_t>(link.type), MakePackedDuration(link.lag, DU_DAYS));
}

// The exchange benchmarks' project: the plain network's tasks 1..n ("Task i", key i) at level 2,
// each run of ten below a summary of its own at level 1 ("Group k", keys above n), linked and
// scheduled once.
inline void BuildGroupedProject(CProjectRecords& p, const SNetwork& net)
{
    SetUpProject(p);
    const int tasks = static_cast<int>(net.durations.size()) - 1;
    int id = 1;
    TaskKey summaryKey = static_cast<TaskKey>(tasks);
    for (int i = 1; i <= tasks; ++i) {
        if ((i - 1) % 10 == 0) {
            const int index = p.CreateTaskData(id++, ++summaryKey, 1, -1);
            p.GetTaskDataAt(index)->SetText(FID_NAME, "Group " + std::to_string((i - 1) / 10 + 1));
        }
        const int index = p.CreateTaskData(id++, static_cast<TaskKey>(i), 2, -1);
        CTaskData* task = p.GetTaskDataAt(index);
        task->SetText(FID_NAME, "Task " + std::to_string(i));
        task->SetDuration(FID_DURATION, MakePackedDuration(net.durations[static_cast<std::size_t>(i)], DU_DAYS));
    }
    p.TaskList().SetNextUniqueId(summaryKey + 1);
    AddNetworkLinks(p, net);
    p.RecomputeSummaryFlags();
    p.CalculateSchedule(0);
}

// Runs the registered benchmarks (their projects are given ScheduledServices()).
inline int RunScheduledBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Summaries ("Group k", level 1) of nine tasks each ("Task i", level 2), keys equal to the IDs,
// for a project of taskCount tasks; each(task, id) runs for every task of a group. Answers the
// next free ID.
template <class Each>
int AddGroupsOfNine(CProjectRecords& p, int taskCount, Each each)
{
    int id = 1;
    for (int g = 0; g < taskCount / 10; ++g) {
        const int summary = p.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
        p.GetTaskDataAt(summary)->SetText(FID_NAME, "Group " + std::to_string(g + 1));
        ++id;
        for (int s = 0; s < 9; ++s, ++id) {
            CTaskData* task = p.GetTaskDataAt(p.CreateTaskData(id, static_cast<TaskKey>(id), 2, -1));
            task->SetText(FID_NAME, "Task " + std::to_string(id));
            each(*task, id);
        }
    }
    return id;
}

// The project of the chart benchmarks: SetUpProject, then AddGroupsOfNine with durations of one
// to five days (each(task, id) for more), summary flags and one schedule calculation.
template <class Each>
void BuildScheduledGroupsOfNine(CProjectRecords& p, int taskCount, Each each)
{
    SetUpProject(p);
    const int next = AddGroupsOfNine(p, taskCount, [&](CTaskData& task, int id) {
        task.SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + (id % 5)), DU_DAYS));
        each(task, id);
    });
    p.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(next));
    p.RecomputeSummaryFlags();
    p.CalculateSchedule(0);
}

} // namespace benchnet
