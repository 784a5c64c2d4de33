// Lays out large trees through the chart protocol, in orientation 0: a 10-ary tree four levels
// deep (11,111 boxes) and a root with 1,000, 4,000 and 16,000 children. The counter "per box"
// is the relayout time divided by the boxes, so that the growth with the row's length shows.
#include "chartctl/VandrelWnd.h"
#include "vandrel/ChartProtocol.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Chart
{
    tvplatform::WindowHandle hwnd = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 0, 800, 600);
    ~Chart() { tvplatform::DestroyWindowHandle(hwnd); }

    ChartItemHandle Insert(ChartItemHandle parent, const std::string& text)
    {
        ChartInsertRecord record;
        record.parent = parent;
        record.item.mask = CCIF_TEXT;
        record.item.text = text.c_str();
        return static_cast<ChartItemHandle>(
            tvplatform::SendWindowMessage(hwnd, CCM_INSERTITEM, 0, reinterpret_cast<tvplatform::LParam>(&record)));
    }
    void ShowText()
    {
        ChartCellRecord cell;
        cell.partNumber = 0;
        tvplatform::SendWindowMessage(hwnd, CCM_SETCELLFORMAT, 0, reinterpret_cast<tvplatform::LParam>(&cell));
    }
};

// Adds `fanout` children to `parent`, `depth` levels deep; answers the boxes added.
int Grow(Chart& chart, ChartItemHandle parent, int depth, int fanout)
{
    if (depth == 0)
        return 0;
    int added = 0;
    for (int i = 0; i < fanout; ++i)
        added += 1 + Grow(chart, chart.Insert(parent, "Task " + std::to_string(i)), depth - 1, fanout);
    return added;
}

void Relayout(benchmark::State& state, Chart& chart, int boxes)
{
    tvplatform::SendWindowMessage(chart.hwnd, CCM_UPDATE, CCU_MEASUREALL, 0);
    for (auto _ : state)
        tvplatform::SendWindowMessage(chart.hwnd, CCM_UPDATE, CCU_RELAYOUT, 0);
    state.counters["per box"] = benchmark::Counter(boxes, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

void BM_LayoutTenAryTree(benchmark::State& state)
{
    VandrelEntry();
    Chart chart;
    chart.ShowText();
    int boxes = 1 + Grow(chart, chart.Insert(CCI_ROOT, "Project"), 4, 10);  // 11,111 boxes
    Relayout(state, chart, boxes);
}
BENCHMARK(BM_LayoutTenAryTree)->Unit(benchmark::kMillisecond);

void BM_LayoutWideRoot(benchmark::State& state)
{
    VandrelEntry();
    Chart chart;
    chart.ShowText();
    int boxes = 1 + Grow(chart, chart.Insert(CCI_ROOT, "Project"), 1, static_cast<int>(state.range(0)));
    Relayout(state, chart, boxes);
}
BENCHMARK(BM_LayoutWideRoot)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
