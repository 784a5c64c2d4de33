// The network chart of 10,000 tasks with 15,000 links (durations 1-10 days, predecessors among
// the 200 tasks before, 80 % finish-to-start, a quarter with lags; dates and Critical from a
// forward and backward pass) in 20 outline groups with weekly bands: the layout pass under
// each arrangement, the geometry with the routing and sending of the lines, the same plan
// without links, and a 10,000-card Kanban board with stacked cards.
#include "platform/graphics/DeviceContext.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "records/values/ProjectLocale.h"
#include "views/ChartDocument.h"
#include "views/NetworkGeometry.h"
#include "views/NetworkLayout.h"
#include "views/NetworkViewStyle.h"
#include "views/ZEZadoCtrl.h"

#include "vandrel/ChartProtocol.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kGroups = 20;
constexpr int kTasks = 10000;
constexpr int kLinks = 15000;

struct SProject
{
    std::unique_ptr<CProjectRecords> records;
    std::unique_ptr<CChartDocument> document;
};

SProject MakeProject(bool withLinks)
{
    SProject project;
    project.records = std::make_unique<CProjectRecords>();
    CProjectRecords& records = *project.records;
    std::mt19937 random(28);
    std::vector<int> leaves;
    const int perGroup = kTasks / kGroups - 1;
    int id = 0;
    for (int group = 0; group < kGroups; ++group) {
        ++id;
        records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
        for (int i = 0; i < perGroup; ++i) {
            ++id;
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), 2, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "Task " + std::to_string(id));
            leaves.push_back(index);
        }
    }
    records.RecomputeSummaryFlags();
    const std::size_t n = leaves.size();
    std::vector<int> duration(n), early(n, 0), late(n);
    for (std::size_t i = 0; i < n; ++i)
        duration[i] = 1 + static_cast<int>(random() % 10);
    struct SLink
    {
        std::size_t from, to;
        int type, lag;
    };
    std::vector<SLink> links;
    if (withLinks) {
        for (int k = 0; k < kLinks; ++k) {
            const std::size_t to = 1 + random() % (n - 1);
            const std::size_t back = 1 + random() % std::min<std::size_t>(200, to);
            const int roll = static_cast<int>(random() % 100);
            const int type = roll < 80 ? 1 : roll < 87 ? 3 : roll < 94 ? 0 : 2;
            const int lag = random() % 4 == 0 ? static_cast<int>(random() % 3) : 0;
            links.push_back({to - back, to, type, lag});
        }
        std::sort(links.begin(), links.end(), [](const SLink& a, const SLink& b) { return a.to < b.to; });
    }
    // Forward pass in days (predecessors always come first), then the backward pass.
    for (const SLink& link : links) {
        const int predStart = early[link.from], predFinish = early[link.from] + duration[link.from];
        int start = 0;
        switch (link.type) {
        case 1: start = predFinish + link.lag; break;
        case 3: start = predStart + link.lag; break;
        case 0: start = predFinish + link.lag - duration[link.to]; break;
        default: start = predStart + link.lag - duration[link.to]; break;
        }
        early[link.to] = std::max(early[link.to], start);
    }
    int end = 0;
    for (std::size_t i = 0; i < n; ++i)
        end = std::max(end, early[i] + duration[i]);
    for (std::size_t i = 0; i < n; ++i)
        late[i] = end - duration[i];
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        if (it->type == 1)
            late[it->from] = std::min(late[it->from], late[it->to] - it->lag - duration[it->from]);
    const double origin = MakeDateValue(2026, 1, 5).m_dt;
    for (std::size_t i = 0; i < n; ++i) {
        CTaskData* task = records.GetTaskDataAt(leaves[i]);
        task->SetDate(FID_START, {origin + early[i], DATE_VALID});
        task->SetDate(FID_FINISH, {origin + early[i] + duration[i], DATE_VALID});
        task->SetFlag(FID_CRITICAL, late[i] <= early[i] ? 1 : 0);
        task->SetPercent(FID_PERCENT_COMPLETE, static_cast<int>(random() % 101));
    }
    for (const SLink& link : links)
        records.AddLink(records.GetTaskUidAt(leaves[link.from]), records.GetTaskUidAt(leaves[link.to]),
                        static_cast<std::int16_t>(link.type), MakePackedDuration(link.lag * 4800, DU_DAYS));
    project.document = std::make_unique<CChartDocument>(records);
    return project;
}

void NetworkStyle(CNetworkViewStyle& style, int arrangement)
{
    style.InitNewView(0, 0);
    style.m_groupStyle.m_show = true;
    style.m_bandStyle.m_show = true;
    style.m_bandStyle.m_field = FID_START;
    style.m_bandStyle.m_units = 3;
    style.m_bandStyle.m_count = 1;
    style.m_arrangement = arrangement;
}

CZEZadoCtrl MakeChart()
{
    VandrelEntry();
    return CZEZadoCtrl(tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, 1600, 1000));
}

void BM_PositionBoxes(benchmark::State& state)
{
    SProject project = MakeProject(state.range(1) != 0);
    CNetworkViewStyle style;
    NetworkStyle(style, static_cast<int>(state.range(0)));
    const SNetworkLayoutContext context{*project.document, nullptr};
    for (auto _ : state)
        PositionBoxes(style, context);
    state.counters["records"] = static_cast<double>(style.m_positions.size());
    state.counters["bands"] = static_cast<double>(style.m_bands.size());
}
BENCHMARK(BM_PositionBoxes)
    ->ArgsProduct({{0, 1, 2}, {1}})
    ->Args({0, 0})
    ->ArgNames({"arrangement", "links"})
    ->Unit(benchmark::kMillisecond);

void BM_ComputeChartGeometry(benchmark::State& state)
{
    SProject project = MakeProject(true);
    CNetworkViewStyle style;
    NetworkStyle(style, 0);
    const CZEZadoCtrl chart = MakeChart();
    const SNetworkLayoutContext context{*project.document, &chart};
    style.ApplyToChart(chart, project.document.get(), false);
    style.BuildChartItems(*project.document, chart);
    PositionBoxes(style, context);
    BuildBackgroundGrid(*project.document, style, chart);
    chart.Update(CCU_MEASUREALL);
    const auto dc = tvplatform::DeviceContext::CreateMemory(144);
    for (auto _ : state)
        ComputeChartGeometry(*dc, style, context);
    state.counters["lines"] = static_cast<double>(style.m_linkLines.size());
    state.counters["rows"] = style.m_geometry.RowCount();
    state.counters["columns"] = style.m_geometry.ColumnCount();
    // The track ranking compares the segments of one channel with each other.
    std::map<std::pair<int, int>, int> channels;
    int largest = 0;
    for (const CLinkLine& link : style.m_linkLines)
        for (const SLinkSegment& segment : link.segments)
            if (segment.channel != 0)
                largest = std::max(largest, ++channels[{segment.channel, segment.index}]);
    state.counters["largest channel"] = largest;
    tvplatform::DestroyWindowHandle(chart.GetSafeHwnd());
}
BENCHMARK(BM_ComputeChartGeometry)->Unit(benchmark::kMillisecond);

void BM_KanbanBoard(benchmark::State& state)
{
    SProject project = MakeProject(false);
    CNetworkViewStyle style;
    style.m_kanban = true;
    style.InitNewView(0, 0);
    style.m_groupStyle.m_show = false;
    style.m_bandStyle.m_range = true;
    const SNetworkLayoutContext context{*project.document, nullptr};
    for (auto _ : state)
        PositionBoxes(style, context);
    state.counters["cards"] = static_cast<double>(style.m_positions.size());
}
BENCHMARK(BM_KanbanBoard)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
