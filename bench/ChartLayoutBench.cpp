// Lays out large trees through the chart protocol: a 10-ary tree four levels deep and a root
// with 2,000 children, both in orientation 0.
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

void Grow(Chart& chart, ChartItemHandle parent, int depth, int fanout)
{
    if (depth == 0)
        return;
    for (int i = 0; i < fanout; ++i)
        Grow(chart, chart.Insert(parent, "Task " + std::to_string(i)), depth - 1, fanout);
}

void BM_LayoutTenAryTree(benchmark::State& state)
{
    VandrelEntry();
    Chart chart;
    chart.ShowText();
    Grow(chart, chart.Insert(CCI_ROOT, "Project"), 4, 10);  // 11,111 items
    tvplatform::SendWindowMessage(chart.hwnd, CCM_UPDATE, CCU_MEASUREALL, 0);
    for (auto _ : state)
        tvplatform::SendWindowMessage(chart.hwnd, CCM_UPDATE, CCU_RELAYOUT, 0);
}
BENCHMARK(BM_LayoutTenAryTree)->Unit(benchmark::kMillisecond);

void BM_LayoutWideRoot(benchmark::State& state)
{
    VandrelEntry();
    Chart chart;
    chart.ShowText();
    Grow(chart, chart.Insert(CCI_ROOT, "Project"), 1, static_cast<int>(state.range(0)));
    tvplatform::SendWindowMessage(chart.hwnd, CCM_UPDATE, CCU_MEASUREALL, 0);
    for (auto _ : state)
        tvplatform::SendWindowMessage(chart.hwnd, CCM_UPDATE, CCU_RELAYOUT, 0);
}
BENCHMARK(BM_LayoutWideRoot)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
