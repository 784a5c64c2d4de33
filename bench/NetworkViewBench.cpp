// The network view over the generated plan of 10,000 tasks and 15,000 links in 20 outline lanes
// with weekly bands: the view's whole rebuild (items, measuring, layout, background grid,
// geometry with the routing of the lines, lane state, selection) on a 1600 × 900 chart, and one
// full paint of that chart at 100 % with the view's drawing over it.
#include "GeneratedNetworkPlan.h"

#include "chartviews/ChartViewWindow.h"
#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "graphics/GraphicsDrawingServices.h"
#include "network/ProjectNetworkView.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ViewManager.h"

#include "vandrel/ChartProtocol.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class CBenchWindow : public IChartViewWindow
{
public:
    int GetClientWidth() const override { return 1600; }
    int GetClientHeight() const override { return 900; }
};

struct SNetworkView
{
    SNetworkView()
    {
        VandrelEntry();
        chart = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, 1600, 900);
        benchnet::FillNetworkPlan(document.GetRecords(), true);
        CViewManager& views = document.GetViewManager();
        views.EnsureViewOfEachKind(0);
        CBaseViewStyle* style = views.GetViewAt(views.FindFirstViewOfKind(1));
        views.SetCurrentViewName(style->m_name);
        auto& network = static_cast<CNetworkViewStyle&>(*style);
        network.m_groupStyle.m_show = true;
        network.m_bandStyle.m_show = true;
        network.m_bandStyle.m_field = FID_START;
        network.m_bandStyle.m_units = 3;
        network.m_bandStyle.m_count = 1;
        network.m_zoomType = 0;
        network.m_zoomLevel = 100;
        view = std::make_unique<CProjectNetworkView>(document, chart, window);
    }
    ~SNetworkView()
    {
        view.reset();
        tvplatform::DestroyWindowHandle(chart);
    }

    tvplatform::GraphicsDrawingServices drawing; // measures the line labels
    CProjectDocument document{
        CProjectServices(nullptr, tvplatform::SilentUiServices(), tvplatform::NoAppServices(), drawing)};
    CBenchWindow window;
    tvplatform::WindowHandle chart = 0;
    std::unique_ptr<CProjectNetworkView> view;
};

void BM_NetworkViewRebuild(benchmark::State& state)
{
    SNetworkView bench;
    for (auto _ : state)
        bench.view->RebuildChart(nullptr);
    state.counters["boxes"] = bench.view->Chart().GetBoxCount();
}
BENCHMARK(BM_NetworkViewRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NetworkViewPaint(benchmark::State& state)
{
    SNetworkView bench;
    bench.view->RebuildChart(nullptr);
    tvplatform::Bitmap frame(1600, 900);
    for (auto _ : state) {
        frame.Fill(0xFFFFFF);
        tvplatform::DeviceContext dc(frame);
        tvplatform::SendWindowMessage(bench.chart, tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
        bench.view->PaintOverChart(dc, ChartRect{0, 0, 1600, 900});
    }
}
BENCHMARK(BM_NetworkViewPaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
