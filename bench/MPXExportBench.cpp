// The MPX export of generated projects of 10,000 and 100,000 tasks with 1.5 links per task (the
// scheduler benchmarks' plain network, IntegerPass.h), a summary task above every ten tasks,
// written with the default field set into memory.
#include "IntegerPass.h"

#include "exchange/MPXExport.h"
#include "filters/definitions/FieldSet.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "schedule/CriticalPathScheduler.h"
#include "schedule/calendars/Calendar.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace {

using benchnet::MakeNetwork;
using benchnet::SNetwork;
using benchnet::SNetworkLink;

// Task numbers 1..n of the network become tasks at level 2, each run of ten below a summary of
// its own at level 1; the summaries take unique IDs above the network's.
void BuildProject(CProjectRecords& p, const SNetwork& net)
{
    p.m_calendars.push_back(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    p.m_projectCalendarUid = 1;
    p.m_projectStart = MakeDateValue(2024, 1, 8, 8);
    p.m_defaultDurationUnit = DU_DAYS;
    const int tasks = static_cast<int>(net.durations.size()) - 1;
    int id = 0;
    for (int i = 1; i <= tasks; ++i) {
        if (i % 10 == 1) {
            const int summary = p.CreateTaskData(++id, static_cast<TaskKey>(tasks + 1 + i / 10), 1, -1);
            p.GetTaskDataAt(summary)->SetText(FID_NAME, "Phase " + std::to_string(i / 10 + 1));
        }
        const int index = p.CreateTaskData(++id, static_cast<TaskKey>(i), 2, -1);
        CTaskData* task = p.GetTaskDataAt(index);
        task->SetText(FID_NAME, "Task " + std::to_string(i));
        task->SetDuration(FID_DURATION, MakePackedDuration(net.durations[static_cast<std::size_t>(i)], DU_DAYS));
    }
    p.RecomputeSummaryFlags();
    for (const SNetworkLink& link : net.links)
        p.AddLink(static_cast<TaskKey>(link.predecessor), static_cast<TaskKey>(link.successor),
                  static_cast<std::int16_t>(link.type), MakePackedDuration(link.lag, DU_DAYS));
    p.CalculateSchedule(0);
}

void BM_ExportMPX(benchmark::State& state)
{
    const SNetwork net = MakeNetwork(static_cast<int>(state.range(0)), false);
    CProjectRecords project;
    BuildProject(project, net);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        CFieldSet fields;
        ExportMPX(project, out, fields, 4, 9, false);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

} // namespace

BENCHMARK(BM_ExportMPX)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    CCriticalPathScheduler scheduler;
    SetScheduleCalculator(&scheduler);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetScheduleCalculator(nullptr);
    return 0;
}
