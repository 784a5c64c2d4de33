// The network chart of 10,000 tasks with 15,000 links (durations 1-10 days, predecessors among
// the 200 tasks before, 80 % finish-to-start, a quarter with lags; dates and Critical from a
// forward and backward pass) in 20 outline groups with weekly bands: the layout pass under
// each arrangement, the geometry with the routing and sending of the lines, the same plan
// without links, and a 10,000-card Kanban board with stacked cards.
#include "GeneratedNetworkPlan.h"

#include "graphics/DeviceContext.h"
#include "graphics/GraphicsDrawingServices.h"
#include "netlayout/NetworkGeometry.h"
#include "netlayout/NetworkLayout.h"
#include "netlayout/NetworkRouting.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include "vandrel/ChartProtocol.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

// Times the stages of the network layout one at a time, calling the layout functions directly on a
// style. Each benchmark builds its own project and style and joins the project to an optional
// chart in an SNetworkLayoutContext. The style carries results between stages: PositionBoxes
// leaves positions and bands in it, ComputeChartGeometry the link lines that AssignTracks then
// works on as a copy. Setup runs before the timed loop, and counters are read after it.
struct SProject
{
    // Declared before the document, so the document built on these records is destroyed first.
    std::unique_ptr<CProjectRecords> records;
    std::unique_ptr<CChartDocument> document;
};

// What the projects measure their line labels with.
tvplatform::IDrawingServices& Drawing()
{
    // Made on the first call and kept until the program ends, so the reference given to each
    // project's services outlives the project.
    static tvplatform::GraphicsDrawingServices drawing;
    return drawing;
}

// Returning the struct moves the two pointers, not the objects, so the records keep the address
// the document was built with.
SProject MakeProject(bool withLinks)
{
    SProject project;
    project.records = std::make_unique<CProjectRecords>(
        CProjectServices(nullptr, tvplatform::SilentUiServices(), tvplatform::NoAppServices(), Drawing()));
    CProjectRecords& records = *project.records;
    benchnet::FillNetworkPlan(records, withLinks);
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

// Each call makes a new window, which the calling benchmark destroys at its end.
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
    // The same style is reused, so every pass after the first starts from one that already holds
    // positions and bands.
    for (auto _ : state)
        PositionBoxes(style, context);
    state.counters["records"] = static_cast<double>(style.m_positions.size());
    state.counters["bands"] = static_cast<double>(style.m_bands.size());
}
// The product gives the three arrangements with links and the extra pair adds arrangement 0
// without them: (0,1), (1,1), (2,1) and (0,0).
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
    // The chart has its style and items before the boxes are placed; the grid and the measuring
    // follow the placement. ComputeChartGeometry needs all of it done and is alone in the timed
    // loop.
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
    // A pair not yet in the map starts at 0, so the increment returns the running count: three
    // segments with channel 1 and index 4 give 1, 2, 3 and raise the largest to 3. Segments with
    // channel 0 are left out.
    int largest = 0;
    for (const CLinkLine& link : style.m_linkLines)
        for (const SLinkSegment& segment : link.segments)
            if (segment.channel != 0)
                largest = std::max(largest, ++channels[{segment.channel, segment.index}]);
    state.counters["largest channel"] = largest;
    tvplatform::DestroyWindowHandle(chart.GetSafeHwnd());
}
BENCHMARK(BM_ComputeChartGeometry)->Unit(benchmark::kMillisecond);

// The track step alone over the lines the geometry planned: every channel's segments ranked
// and given tracks.
void BM_AssignTracks(benchmark::State& state)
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
    ComputeChartGeometry(*dc, style, context);
    // Copied once, not per iteration: every call after the first gets the lines as the call before
    // left them.
    LinkLineList links = style.m_linkLines;
    for (auto _ : state) {
        AssignTracks(links);
        benchmark::DoNotOptimize(links.data());
    }
    state.counters["lines"] = static_cast<double>(links.size());
    tvplatform::DestroyWindowHandle(chart.GetSafeHwnd());
}
BENCHMARK(BM_AssignTracks)->Unit(benchmark::kMillisecond);

void BM_KanbanBoard(benchmark::State& state)
{
    SProject project = MakeProject(false);
    CNetworkViewStyle style;
    // Set before InitNewView, unlike the group and band settings, so the style is already a Kanban
    // one while it is initialised.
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
