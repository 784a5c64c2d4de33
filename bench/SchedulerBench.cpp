// The critical-path calculation of generated projects of 10,000 and 100,000 tasks against a
// plain forward and backward pass over integer working minutes on the same network.
//
// Network: durations of 1-10 days, 1.5 links per task whose predecessor lies among the 200
// tasks before, 80 % finish-to-start, a quarter with a lag of -1 to 3 days; standard calendar.
// The mixed variant adds summary tasks with links of their own, as-late-as-possible tasks,
// dated constraints and actual starts.
#include "records/values/ProjectLocale.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "schedule/CriticalPathScheduler.h"
#include "schedule/calendars/Calendar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kDay = 480;

struct SNetworkLink {
    int predecessor;   // task number, 1-based
    int successor;
    int type;          // 0 FF, 1 FS, 2 SF, 3 SS
    int lag;           // working minutes
};

struct SNetwork {
    std::vector<int> durations;      // index 0 unused
    std::vector<SNetworkLink> links; // by successor, in list order
    std::vector<int> summaries;      // task numbers that are summaries (mixed variant)
};

SNetwork MakeNetwork(int tasks, bool mixed)
{
    std::mt19937 random(12345);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    SNetwork net;
    net.durations.assign(static_cast<std::size_t>(tasks) + 1, 0);
    for (int i = 1; i <= tasks; ++i) {
        const bool summary = mixed && i % 20 == 1 && i + 10 <= tasks;
        net.durations[static_cast<std::size_t>(i)] = summary ? 0 : kDay * (1 + pick(10));
        if (summary)
            net.summaries.push_back(i);
    }
    const int links = tasks * 3 / 2;
    for (int l = 0; l < links; ++l) {
        const int successor = 2 + static_cast<int>(static_cast<long long>(l) * (tasks - 1) / links);
        const int predecessor = std::max(1, successor - 1 - pick(200));
        const int type = pick(100) < 80 ? 1 : (pick(3) == 0 ? 0 : (pick(2) == 0 ? 2 : 3));
        const int lag = pick(4) == 0 ? pick(5 * kDay) - kDay : 0;
        net.links.push_back({predecessor, successor, type, lag});
    }
    return net;
}

// The plain passes: tasks in number order are in link order, all arithmetic on integer working
// minutes from the project start.
struct SPlainPass {
    explicit SPlainPass(const SNetwork& net) : m_net(net)
    {
        const std::size_t n = net.durations.size();
        m_inFirst.assign(n + 1, 0);
        m_outFirst.assign(n + 1, 0);
        for (const SNetworkLink& link : net.links) {
            ++m_inFirst[static_cast<std::size_t>(link.successor) + 1];
            ++m_outFirst[static_cast<std::size_t>(link.predecessor) + 1];
        }
        for (std::size_t i = 0; i < n; ++i) {
            m_inFirst[i + 1] += m_inFirst[i];
            m_outFirst[i + 1] += m_outFirst[i];
        }
        m_in.resize(net.links.size());
        m_out.resize(net.links.size());
        std::vector<int> in(m_inFirst.begin(), m_inFirst.end() - 1), out(m_outFirst.begin(), m_outFirst.end() - 1);
        for (int l = 0; l < static_cast<int>(net.links.size()); ++l) {
            m_in[static_cast<std::size_t>(in[static_cast<std::size_t>(net.links[l].successor)]++)] = l;
            m_out[static_cast<std::size_t>(out[static_cast<std::size_t>(net.links[l].predecessor)]++)] = l;
        }
        m_es.assign(n, 0);
        m_lf.assign(n, 0);
    }

    long long Run()
    {
        const int n = static_cast<int>(m_net.durations.size());
        const auto& d = m_net.durations;
        long long finish = 0;
        for (int i = 1; i < n; ++i) {
            long long es = 0;
            for (int k = m_inFirst[static_cast<std::size_t>(i)]; k < m_inFirst[static_cast<std::size_t>(i) + 1]; ++k) {
                const SNetworkLink& link = m_net.links[static_cast<std::size_t>(m_in[static_cast<std::size_t>(k)])];
                const long long ps = m_es[static_cast<std::size_t>(link.predecessor)];
                const long long pf = ps + d[static_cast<std::size_t>(link.predecessor)];
                long long candidate = 0;
                switch (link.type) {
                case 1: candidate = pf + link.lag; break;
                case 3: candidate = ps + link.lag; break;
                case 0: candidate = pf + link.lag - d[static_cast<std::size_t>(i)]; break;
                default: candidate = ps + link.lag - d[static_cast<std::size_t>(i)]; break;
                }
                es = std::max(es, candidate);
            }
            m_es[static_cast<std::size_t>(i)] = es;
            finish = std::max(finish, es + d[static_cast<std::size_t>(i)]);
        }
        for (int i = n - 1; i >= 1; --i) {
            long long lf = finish;
            for (int k = m_outFirst[static_cast<std::size_t>(i)]; k < m_outFirst[static_cast<std::size_t>(i) + 1];
                 ++k) {
                const SNetworkLink& link = m_net.links[static_cast<std::size_t>(m_out[static_cast<std::size_t>(k)])];
                const long long sf = m_lf[static_cast<std::size_t>(link.successor)];
                const long long ss = sf - d[static_cast<std::size_t>(link.successor)];
                long long candidate = 0;
                switch (link.type) {
                case 1: candidate = ss - link.lag; break;
                case 0: candidate = sf - link.lag; break;
                case 3: candidate = ss - link.lag + d[static_cast<std::size_t>(i)]; break;
                default: candidate = sf - link.lag + d[static_cast<std::size_t>(i)]; break;
                }
                lf = std::min(lf, candidate);
            }
            m_lf[static_cast<std::size_t>(i)] = lf;
        }
        return finish;
    }

    const SNetwork& m_net;
    std::vector<int> m_inFirst, m_outFirst, m_in, m_out;
    std::vector<long long> m_es, m_lf;
};

void BuildProject(CProjectRecords& p, const SNetwork& net, bool mixed)
{
    p.m_calendars.push_back(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
    p.m_projectCalendarUid = 1;
    p.m_projectStart = MakeDateValue(2024, 1, 8, 8);
    p.m_defaultDurationUnit = DU_DAYS;
    std::size_t nextSummary = 0;
    int summaryEnd = 0;
    for (int i = 1; i < static_cast<int>(net.durations.size()); ++i) {
        int level = i <= summaryEnd ? 2 : 1;
        if (nextSummary < net.summaries.size() && net.summaries[nextSummary] == i) {
            level = 1;
            summaryEnd = i + 10;
            ++nextSummary;
        }
        const int index = p.CreateTaskData(i, static_cast<TaskKey>(i), level, -1);
        p.GetTaskDataAt(index)->SetDuration(FID_DURATION,
                                            MakePackedDuration(net.durations[static_cast<std::size_t>(i)], DU_DAYS));
    }
    p.RecomputeSummaryFlags();
    if (mixed) {
        for (int i = 1; i < p.GetTaskCount(); ++i) {
            CTaskData* task = p.GetTaskDataAt(i);
            if (task->GetFlag(FID_SUMMARY))
                continue;
            if (i % 25 == 3)
                task->SetEnum(FID_CONSTRAINT_TYPE, CT_AS_LATE_AS_POSSIBLE);
            if (i % 25 == 7) {
                task->SetEnum(FID_CONSTRAINT_TYPE, static_cast<unsigned>(2 + i % 6));
                task->SetDate(FID_CONSTRAINT_DATE, MakeDateValue(2024, 1 + i % 12, 1 + i % 28, 10, 30));
            }
            if (i % 50 == 11)
                task->SetDate(FID_ACTUAL_START, MakeDateValue(2024, 1, 8 + i % 20, 9));
        }
    }
    for (const SNetworkLink& link : net.links)
        p.AddLink(static_cast<TaskKey>(link.predecessor), static_cast<TaskKey>(link.successor),
                  static_cast<std::int16_t>(link.type), MakePackedDuration(link.lag, DU_DAYS));
    // Links of summary tasks: every tenth summary follows the task before it.
    for (std::size_t s = 0; s < net.summaries.size(); s += 10)
        if (net.summaries[s] > 1)
            p.AddLink(static_cast<TaskKey>(net.summaries[s] - 1), static_cast<TaskKey>(net.summaries[s]), 1, 0);
}

void BM_PlainPasses(benchmark::State& state)
{
    const SNetwork net = MakeNetwork(static_cast<int>(state.range(0)), false);
    SPlainPass pass(net);
    for (auto _ : state)
        benchmark::DoNotOptimize(pass.Run());
}

// A first calculation of a fresh project: every result is written.
void CalculateFresh(benchmark::State& state, bool mixed)
{
    const SNetwork net = MakeNetwork(static_cast<int>(state.range(0)), mixed);
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<CProjectRecords>();
        BuildProject(*project, net, mixed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(project->CalculateSchedule(0));
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}

void BM_CalculateSchedule(benchmark::State& state) { CalculateFresh(state, false); }
void BM_CalculateScheduleMixed(benchmark::State& state) { CalculateFresh(state, true); }

// A calculation after one that already wrote the same results: nothing is written again.
void BM_RecalculateSchedule(benchmark::State& state)
{
    const SNetwork net = MakeNetwork(static_cast<int>(state.range(0)), false);
    CProjectRecords project;
    BuildProject(project, net, false);
    project.CalculateSchedule(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(project.CalculateSchedule(0));
}

BENCHMARK(BM_PlainPasses)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateSchedule)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateSchedule)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateScheduleMixed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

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
