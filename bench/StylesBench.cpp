// Speed of the style system: box grids written and read back with every attribute forced, the
// per-task override filters over a text of 10,000 entries, and that text applied to a chart
// of 10,000 items.
#include "styles/BaseViewStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/StyleDifference.h"
#include "styles/StyleEnumerator.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include "vandrel/ChartProtocol.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Measures writing and parsing box grids, running the override filters over a text, and applying
// such a text to a chart window. The two grid benchmarks share MakeGrids and WriteGrids, so the
// reader parses just what the writer produces. MakeOverrides supplies the text for the filters and
// the chart, and RunOnStyle loads it into a new style for each iteration of a filter. A parse or
// filter that reports failure marks its benchmark as failed through SkipWithError.
constexpr int kGrids = 1000;
// The base text holds ids 1 to 10000. The filters that need ids without an entry start their
// ranges at 20001 or higher.
constexpr int kEntries = 10000;

std::string WriteGrids(const std::vector<CGridStyle>& grids)
{
    std::string text;
    CXMLOutputStream stream(text);
    // The grids need a common parent because an XML document has a single root element.
    stream.BeginElement("grids");
    stream.CloseStartTag();
    for (const CGridStyle& grid : grids)
        grid.WriteXml(stream, "task", true);
    stream.EndElement("grids");
    return text;
}

std::vector<CGridStyle> MakeGrids()
{
    std::vector<CGridStyle> grids(kGrids);
    for (int i = 0; i < kGrids; ++i) {
        // Cycles through layouts 3 to 8: grid 0 gets 3, grid 5 gets 8 and grid 6 gets 3 again.
        grids[static_cast<std::size_t>(i)].SetPredefinedLayout(3 + i % 6);
        grids[static_cast<std::size_t>(i)].CellAt(0, 2).m_label = "Label " + std::to_string(i);
    }
    return grids;
}

// Hands each "grid" element to the next grid.
class CGridsReader : public CXMLObject
{
public:
    // Keeps a reference, so the vector must outlive the reader.
    explicit CGridsReader(std::vector<CGridStyle>& grids) : m_grids(grids) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        // Grids are matched by document order alone. The whole name is compared, so the root
        // "grids" does not use up a slot, and elements beyond the vector's size are ignored.
        if (name == "grid" && m_next < m_grids.size())
            m_grids[m_next++].OnBegin(input);
        return 0;
    }

private:
    std::vector<CGridStyle>& m_grids;
    // Not reset anywhere, so a reader serves one parse; BM_ReadGrids makes a new one each round.
    std::size_t m_next = 0;
};

void BM_WriteGrids(benchmark::State& state)
{
    const std::vector<CGridStyle> grids = MakeGrids();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteGrids(grids);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Every round writes the same grids, so the last size times the iterations gives the total.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteGrids)->Unit(benchmark::kMillisecond);

void BM_ReadGrids(benchmark::State& state)
{
    const std::string text = WriteGrids(MakeGrids());
    for (auto _ : state) {
        // Built inside the loop, so constructing the 1,000 empty grids counts towards the time.
        std::vector<CGridStyle> grids(kGrids);
        CGridsReader reader(grids);
        CXMLInputStream input;
        if (!input.ParseBuffer(text, reader))
            state.SkipWithError(input.GetErrorText().c_str());
        benchmark::DoNotOptimize(grids.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadGrids)->Unit(benchmark::kMillisecond);

// ---- Overrides -------------------------------------------------------------------------------

class CBenchViewStyle : public CBaseViewStyle
{
public:
    // These two names must match the root and entry elements that MakeOverrides writes.
    std::string_view GetOverrideContainerName() const override { return "wbs_diff"; }
    std::string_view GetOverrideItemName() const override { return "treediff"; }
    int GetViewKindId() const override { return 0; }
    bool GetShowProjectSummary() const override { return false; }
    void SetShowProjectSummary(bool) override {}
    void InitNewView(int, int) override {}
    void RebuildFontsAndFieldSets() override {}
    void CollectUsedFieldIds(std::vector<int>&) override {}
    void WriteXml(CXMLOutputStream&, const char*, bool, bool) override {}
    // Both getters return references to members, valid as long as the style lives.
    const CConnectorStyle& GetCalloutConnectorStyle() const override { return m_connector; }
    const CItemStyle& GetCalloutItemStyle() const override { return m_item; }

    CConnectorStyle m_connector;
    CItemStyle m_item;
};

// Entries for the ids first..first+count-1: an item, a border with one edge, a connector
// with one line each.
std::string MakeOverrides(TaskKey first, int count)
{
    std::string text;
    CXMLOutputStream stream(text);
    stream.BeginElement("wbs_diff");
    stream.CloseStartTag();
    for (int i = 0; i < count; ++i) {
        stream.BeginElement("treediff");
        stream.WriteIntAttribute("id", static_cast<int>(first) + i);
        // Attributes must be written before the start tag is closed, and children after it.
        // Elements without children end with EndEmptyElement instead.
        stream.CloseStartTag();
        stream.BeginElement("item");
        stream.WriteAttribute("listmode", "stemright");
        stream.WriteLengthAttribute("drop", 400 + i % 10);
        stream.EndEmptyElement();
        stream.BeginElement("border");
        // The remainder keeps red within one byte: entry 255 gets 255 and entry 256 starts again
        // at 0.
        stream.WriteColorAttribute("color", RGB(i % 256, 0, 0));
        stream.CloseStartTag();
        stream.BeginElement("border_edge");
        stream.WriteAttribute("id", "left");
        stream.WriteAttribute("shape", "curve");
        stream.EndEmptyElement();
        stream.EndElement("border");
        stream.BeginElement("connector");
        stream.WriteAttribute("path", "diagonal");
        stream.CloseStartTag();
        stream.BeginElement("line");
        stream.WriteAttribute("id", "out");
        stream.WriteAttribute("style", "dash");
        stream.EndEmptyElement();
        stream.EndElement("connector");
        stream.EndElement("treediff");
    }
    stream.EndElement("wbs_diff");
    stream.Write("\n");
    return text;
}

std::vector<TaskKey> Range(TaskKey first, int count)
{
    std::vector<TaskKey> ids(static_cast<std::size_t>(count));
    // Fills consecutive ids: Range(5000, 100) yields 5000 to 5099.
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

template <typename Operation>
void RunOnStyle(benchmark::State& state, Operation operation)
{
    const std::string blob = MakeOverrides(1, kEntries);
    for (auto _ : state) {
        // Building the style and handing it the text stay off the clock. The style is destroyed at
        // the end of the loop body, after timing has resumed, so that cost is included.
        state.PauseTiming();
        CBenchViewStyle style;
        style.SetOverrides(blob);
        state.ResumeTiming();
        if (!operation(style))
            state.SkipWithError("the filter's parse failed");
    }
}

void BM_ReplicateHundred(benchmark::State& state)
{
    // The first list names entries in the text; 20001 to 20100 lie beyond its last id, 10000.
    RunOnStyle(state, [](CBaseViewStyle& s) { return s.ReplicateOverrides(Range(1, 100), Range(20001, 100)); });
}
BENCHMARK(BM_ReplicateHundred)->Unit(benchmark::kMillisecond);

void BM_RenumberAll(benchmark::State& state)
{
    // The lists are equally long and do not overlap: 1 to 10000 against 30001 to 40000.
    RunOnStyle(state, [](CBaseViewStyle& s) { return s.RenumberOverrides(Range(1, kEntries), Range(30001, kEntries)); });
}
BENCHMARK(BM_RenumberAll)->Unit(benchmark::kMillisecond);

void BM_SplitHundred(benchmark::State& state)
{
    RunOnStyle(state, [](CBaseViewStyle& s) { return s.SaveOverrideSnapshot(Range(5000, 100), 7, Range(5000, 100)); });
}
BENCHMARK(BM_SplitHundred)->Unit(benchmark::kMillisecond);

void BM_Enumerate(benchmark::State& state)
{
    RunOnStyle(state, [](CBaseViewStyle& s) {
        std::vector<TaskKey> ids;
        // A wrong number of ids also counts as failure, though it is reported with the same parse
        // message.
        return s.CollectOverrideTaskIds(ids) && ids.size() == kEntries;
    });
}
BENCHMARK(BM_Enumerate)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State& state)
{
    // Ids 40001 to 50000 share nothing with the style's own entries. The text is built once,
    // outside the timed loop.
    const std::string more = MakeOverrides(40001, kEntries);
    RunOnStyle(state, [&](CBaseViewStyle& s) { return s.MergeOverrides(more.data(), more.size(), 0); });
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

void BM_ApplyToChart(benchmark::State& state)
{
    VandrelEntry();
    const tvplatform::WindowHandle chart = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 1, 800, 600);
    ChartInsertRecord insert;
    insert.parent = CCI_ROOT;
    const auto root = static_cast<ChartItemHandle>(
        tvplatform::SendWindowMessage(chart, CCM_INSERTITEM, 0, reinterpret_cast<tvplatform::LParam>(&insert)));
    std::vector<ChartItemHandle> items;
    for (int i = 0; i < kEntries; ++i) {
        ChartInsertRecord child;
        // The entries hang under one root item, whose handle is left out of the list.
        child.parent = root;
        items.push_back(static_cast<ChartItemHandle>(
            tvplatform::SendWindowMessage(chart, CCM_INSERTITEM, 0, reinterpret_cast<tvplatform::LParam>(&child))));
    }
    // The base reads an entry's id as the item itself: the handles must run without gaps.
    if (items.back() - items.front() != kEntries - 1)
        state.SkipWithError("the chart's handles are not consecutive");
    // Entry ids start at the first child's handle, so with handles 2 to 10001 the last entry's id
    // would be 10001, the last child.
    const std::string blob = MakeOverrides(items.front(), kEntries);
    for (auto _ : state) {
        // The difference is new each round but the chart is not, so later rounds apply the same
        // values to items that have already received them.
        CStyleDifference difference(chart, "wbs_diff", "treediff", "id");
        CXMLInputStream input;
        if (!input.ParseBuffer(blob, difference))
            state.SkipWithError(input.GetErrorText().c_str());
    }
    tvplatform::DestroyWindowHandle(chart);
}
BENCHMARK(BM_ApplyToChart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
