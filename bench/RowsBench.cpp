// A working task set of 100,000 task rows under 1,000 group rows, 10,000 tasks shown in two
// groups: row keys and key lookups, group values and group roll-ups; and renumbering 100,000
// tasks in one family and in 100 families.
#include "values/ProjectLocale.h"
#include "records/ProjectRecords.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kTopGroups = 10;
constexpr int kSubgroupsPerTop = 99;        // 10 + 990 = 1,000 group rows
constexpr int kShownOnce = 80000;
constexpr int kShownTwice = 10000;          // 80,000 + 2 x 10,000 = 100,000 task rows
constexpr int kTaskCount = kShownOnce + kShownTwice;

void FillTask(CTaskData& task, int i)
{
    const DateValue start = MakeDateValue(2024, 1 + i % 12, 1 + i % 28, 8);
    const DateValue finish = MakeDateValue(2024, 1 + i % 12, 1 + i % 28, 17);
    for (int field : {37, 39})
        task.SetDate(field, start);
    for (int field : {38, 40})
        task.SetDate(field, finish);
    task.SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + i % 9), DU_DAYS));
    task.SetWork(FID_WORK, MakePackedDuration(60 * (1 + i % 40), DU_HOURS));
    task.SetCost(FID_REMAINING_COST, CostValue{10000LL * (i % 100), COST_VALID});
}

std::unique_ptr<CProjectRecords> BuildGroupedProject()
{
    auto records = std::make_unique<CProjectRecords>(CProjectServices());
    for (int i = 1; i <= kTaskCount; ++i) {
        const int index = records->CreateTaskData(i, static_cast<TaskKey>(i), 1, -1);
        FillTask(*records->GetTaskDataAt(index), i);
    }
    TaskKey nextDummy = kFirstDummyTaskKey + 1;
    auto groupRow = [&](int level) {
        CTaskData* group = records->Rows().WorkingSet().Rows().AdoptGroupRecord(std::make_unique<CTaskData>(DU_DAYS, DU_HOURS));
        group->SetUniqueId(nextDummy++);
        group->SetFlag(FID_SUMMARY, 1);
        records->Rows().WorkingSet().Rows().AppendRow(group, level);
    };
    auto taskRow = [&](int task, bool duplicate) {
        const int row = records->Rows().WorkingSet().Rows().AppendRow(records->GetTaskDataAt(task), 3);
        if (duplicate)
            records->Rows().WorkingSet().Rows().AppendEntry(row, nextDummy++);
    };
    records->Rows().WorkingSet().Rows().SetGroupFields({113, 49});
    records->Rows().WorkingSet().Rows().AppendRow(records->GetTaskDataAt(0), 0);
    // Every subgroup shows its share of the tasks shown once, then its share of the
    // appearances of the tasks shown twice: first appearances in the first half of the
    // subgroups, second appearances in the second half.
    const int subgroups = kTopGroups * kSubgroupsPerTop;
    int subgroup = 0;
    for (int top = 0; top < kTopGroups; ++top) {
        groupRow(1);
        for (int sub = 0; sub < kSubgroupsPerTop; ++sub, ++subgroup) {
            groupRow(2);
            for (int task = 1 + subgroup; task <= kShownOnce; task += subgroups)
                taskRow(task, false);
            const int half = subgroups / 2;
            const int slot = subgroup % half;
            for (int k = slot; k < kShownTwice; k += half)
                taskRow(kShownOnce + 1 + k, true);
        }
    }
    return records;
}

void BM_RowKeysAndKeyLookups(benchmark::State& state)
{
    const auto records = BuildGroupedProject();
    const int rows = records->Rows().GetRowCount();
    for (auto _ : state) {
        records->Rows().WorkingSetRowsChanged();
        long long found = 0;
        for (int row = 0; row < rows; ++row)
            found += records->FindRowOfTaskKey(records->GetRowTaskKey(row)) == row;
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = rows;
    state.counters["entries"] = static_cast<double>(records->Rows().WorkingSet().Rows().EntryCount());
}
BENCHMARK(BM_RowKeysAndKeyLookups)->Unit(benchmark::kMillisecond);

void BM_CalculateGroupRowValues(benchmark::State& state)
{
    const auto records = BuildGroupedProject();
    for (auto _ : state)
        records->Rollups().CalculateGroupRowValues();
}
BENCHMARK(BM_CalculateGroupRowValues)->Unit(benchmark::kMillisecond);

void BM_RollUpAllGroupRowsSum(benchmark::State& state)
{
    const auto records = BuildGroupedProject();
    records->Settings().RollupRules().fill(0);
    records->Settings().RollupRules()[0] = 1;   // Work: sum
    records->Settings().RollupRules()[10] = 1;  // Remaining Cost: sum
    for (auto _ : state)
        records->Rollups().RollUpAllGroupRows();
}
BENCHMARK(BM_RollUpAllGroupRowsSum)->Unit(benchmark::kMillisecond);

// 100,000 tasks in families of equal size under summary tasks at level 1 (one family: all
// tasks at level 1 under the project summary task); starts shuffled, a few of them equal.
void BM_RenumberTasks(benchmark::State& state)
{
    const int families = static_cast<int>(state.range(0));
    constexpr int kTasks = 100000;
    CProjectRecords records{CProjectServices()};
    const int perFamily = families == 1 ? kTasks : kTasks / families - 1;
    std::mt19937 random(7);
    int id = 1;
    for (int family = 0; family < families; ++family) {
        if (families > 1) {
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
            records.GetTaskDataAt(index)->SetDate(FID_START, MakeDateValue(2024, 1 + family % 12, 1 + family % 28));
            ++id;
        }
        for (int k = 0; k < perFamily; ++k, ++id) {
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), families == 1 ? 1 : 2, -1);
            const int day = static_cast<int>(random() % 3000);
            records.GetTaskDataAt(index)->SetDate(FID_START, MakeDateValue(2020, 1, 1 + day % 28, 8 + day % 9));
        }
    }
    const std::vector<CTaskData*> original = records.TaskList().Tasks();
    for (auto _ : state) {
        state.PauseTiming();
        records.TaskList().SetOutline(original);
        state.ResumeTiming();
        records.RenumberTasks();
    }
    state.counters["tasks"] = records.TaskList().GetTaskCount();
}
BENCHMARK(BM_RenumberTasks)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
