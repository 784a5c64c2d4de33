// Paints a 10-ary tree four levels deep (11,111 boxes) with 10,000 links: the whole chart into
// an image through CCM_DRAWCHART, and one screen of it through the window's own painting. The
// measuring and layout are timed apart.
#include "chartctl/VandrelWnd.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "vandrel/ChartProtocol.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using tvplatform::LParam;

// Each benchmark builds its own Chart, fills it with Build before the timed loop starts and drives
// it through window messages. Build sends no CCM_UPDATE, so the two painting benchmarks call
// Layout once after it, before they ask for the extent or scroll to a box. Chart owns its window
// and destroys it at the end of the benchmark, so a copy would destroy the same handle twice.
struct Chart
{
    tvplatform::WindowHandle hwnd = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 0, 1600, 1000);
    std::vector<ChartItemHandle> leaves;
    ~Chart() { tvplatform::DestroyWindowHandle(hwnd); }

    tvplatform::LResult Send(unsigned message, tvplatform::WParam w, LParam l)
    {
        return tvplatform::SendWindowMessage(hwnd, message, w, l);
    }
    ChartItemHandle Insert(ChartItemHandle parent, const std::string& text)
    {
        // The record borrows the caller's characters. Grow passes a temporary string that lives
        // until its whole statement ends, so the pointer holds during the send.
        ChartInsertRecord record;
        record.parent = parent;
        record.item.mask = CCIF_TEXT;
        record.item.text = text.c_str();
        return static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, reinterpret_cast<LParam>(&record)));
    }
    void Grow(ChartItemHandle parent, int depth)
    {
        if (depth == 0) {
            leaves.push_back(parent);
            return;
        }
        for (int i = 0; i < 10; ++i)
            Grow(Insert(parent, "Task " + std::to_string(i)), depth - 1);
    }
    void Build()
    {
        VandrelEntry();
        ChartCellRecord cell;
        cell.partNumber = 0;
        cell.marginLeft = cell.marginRight = 60;
        Send(CCM_SETCELLFORMAT, 0, reinterpret_cast<LParam>(&cell));
        Grow(Insert(CCI_ROOT, "Project"), 4);  // 11,111 boxes, 10,000 leaves
        // Grow finishes one branch before the next, so these links join neighbours in tree order,
        // and the modulo closes the ring from leaf 9,999 to leaf 0. The count is fixed: a smaller
        // tree would make leaves[i] run past the end.
        for (size_t i = 0; i < 10000; ++i) {
            ChartLinkRecord link;
            link.first = leaves[i];
            link.second = leaves[(i + 1) % leaves.size()];
            link.line.color = 0x0000C0;
            Send(CCM_ADDLINK, 0, reinterpret_cast<LParam>(&link));
        }
    }
    void Layout() { Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0); }
};

void BM_MeasureAndLayout(benchmark::State& state)
{
    Chart chart;
    chart.Build();
    for (auto _ : state)
        chart.Layout();
}
BENCHMARK(BM_MeasureAndLayout)->Unit(benchmark::kMillisecond);

// The whole chart scaled into a 4000 × 1000 image.
void BM_PaintWholeChartIntoImage(benchmark::State& state)
{
    Chart chart;
    chart.Build();
    chart.Layout();
    ChartRect extent;
    chart.Send(CCM_GETEXTENT, 0, reinterpret_cast<LParam>(&extent));
    tvplatform::Bitmap image(4000, 1000);
    for (auto _ : state) {
        image.Fill(0xFFFFFF);
        tvplatform::DeviceContext dc(image);
        // Each axis gets its own scale, so the whole extent fills the image: 40,000 units across
        // and 2,000 down would become 0.1 and 0.5 pixels per unit.
        dc.SetMapMode(tvplatform::MapMode::Anisotropic);
        dc.SetWindowOrg(extent.left, extent.top);
        dc.SetWindowExt(extent.right - extent.left, extent.bottom - extent.top);
        dc.SetViewportExt(image.Width(), image.Height());
        ChartDrawRecord draw;
        draw.dc = &dc;
        draw.rect = extent;
        chart.Send(CCM_DRAWCHART, 0, reinterpret_cast<LParam>(&draw));
    }
    state.counters["width_units"] = extent.right - extent.left;
}
BENCHMARK(BM_PaintWholeChartIntoImage)->Unit(benchmark::kMillisecond);

// One 1600 × 1000 screen of the chart at 100 %, through the memory bitmap.
void BM_PaintOneScreen(benchmark::State& state)
{
    Chart chart;
    chart.Build();
    chart.Layout();
    // Every branch below the root holds 1,000 leaves, so this is the first leaf of the sixth
    // branch.
    chart.Send(CCM_ENSUREVISIBLE, 1, static_cast<LParam>(chart.leaves[5000]));
    tvplatform::Bitmap screen(1600, 1000);
    for (auto _ : state) {
        tvplatform::DeviceContext dc(screen);
        chart.Send(tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
    }
}
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
