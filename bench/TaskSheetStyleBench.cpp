// Speed of the task-sheet view style: a "views" element of 20 "ts_view" styles (all three
// kinds, 30 columns, 20 extra bars and 10,000 per-task entries each) written and read, the
// sheet's cell filling over 100,000 rows × 6 columns, and the outline state of a summary with
// 10,000 children.
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/SheetCellItem.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStyles = 20;
constexpr int kColumns = 30;
constexpr int kFlexBars = 20;
constexpr int kEntries = 10000;
constexpr int kRows = 100000;

// The write and read benchmarks share this input, and both build it before their timed loops
// start.
std::vector<std::unique_ptr<CTaskSheetViewStyle>> MakeStyles()
{
    std::vector<std::unique_ptr<CTaskSheetViewStyle>> styles;
    // The override text is built once, with ids 1 to 10,000, and every style merges the same
    // string.
    std::string entries = "<ts_diff>";
    for (int i = 0; i < kEntries; ++i)
        entries += "<tsdiff id=\"" + std::to_string(i + 1) + "\"><bar color=\"red\"/></tsdiff>";
    entries += "</ts_diff>\n";
    for (int s = 0; s < kStyles; ++s) {
        auto style = std::make_unique<CTaskSheetViewStyle>();
        // The two flags give three combinations: s = 0 sets neither, s = 1 sets only m_ganttchart,
        // s = 2 sets both. Twenty styles therefore split 7, 7 and 6. The flags are set before
        // InitNewView, as in BM_FillCellItem.
        style->m_ganttchart = s % 3 != 0;
        style->m_swimlanechart = s % 3 == 2;
        style->InitNewView(0, 0);
        // Tops up whatever columns InitNewView left, so the total is 30 however many it creates.
        // The first argument follows the table size, so a table of 10 columns appends 50, then 51,
        // and no two added columns share a value. The loop ends only because each append enlarges
        // the table.
        while (style->GetColumnTableSize() < kColumns)
            style->AppendColumn(style->GetColumnTableSize() + 40, "Column", 0, 1, 2, 80, 0);
        for (int b = 0; b < kFlexBars; ++b) {
            auto bar = std::make_unique<CGanttFlexBarStyle>();
            bar->m_name = "Bar " + std::to_string(b);
            bar->m_startField = 35;
            bar->m_endField = 36;
            // Cycles through -1, 0 and 1, so bars 0, 1 and 2 land on three different rows.
            bar->m_row = b % 3 - 1;
            style->m_flexBars.push_back(std::move(bar));
        }
        style->MergeOverrides(entries.data(), entries.size(), 0);
        styles.push_back(std::move(style));
    }
    return styles;
}

std::string WriteViews(std::vector<std::unique_ptr<CTaskSheetViewStyle>>& styles)
{
    // Declared ahead of the stream that writes into it, so the string outlives the stream.
    std::string text;
    CXMLOutputStream stream(text);
    stream.BeginElement("views");
    // The start tag has to be complete before the child elements follow it.
    stream.CloseStartTag();
    for (std::size_t i = 0; i < styles.size(); ++i)
        styles[i]->WriteXml(stream, ("View " + std::to_string(i)).c_str(), true, false);
    stream.EndElement("views");
    return text;
}

// Creates a style for every "ts_view" of a "views" element, as the view manager does.
class CViewsReader : public CXMLObject
{
public:
    // Other names, such as the enclosing "views", just return 0. A matching element gets a style
    // that is stored first and then told to begin. Because the vector holds pointers, a style
    // keeps its address when later ones make the vector grow.
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "ts_view") {
            styles.push_back(std::make_unique<CTaskSheetViewStyle>());
            styles.back()->OnBegin(input);
        }
        return 0;
    }
    std::vector<std::unique_ptr<CTaskSheetViewStyle>> styles;
};

void BM_WriteViews(benchmark::State& state)
{
    auto styles = MakeStyles();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteViews(styles);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteViews)->Unit(benchmark::kMillisecond);

void BM_ReadViews(benchmark::State& state)
{
    auto styles = MakeStyles();
    const std::string text = WriteViews(styles);
    for (auto _ : state) {
        // A fresh reader for each pass keeps the count at one document's styles; it is declared
        // before the input, so it is destroyed after it.
        CViewsReader reader;
        CXMLInputStream input;
        // The count is checked as well as the parse result, since a parse can succeed and still
        // yield too few styles.
        if (!input.ParseBuffer(text, reader) || reader.styles.size() != kStyles)
            state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadViews)->Unit(benchmark::kMillisecond);

// 100,000 tasks: a summary over every ten.
std::unique_ptr<CProjectRecords> MakeProject()
{
    auto records = std::make_unique<CProjectRecords>(CProjectServices());
    for (int i = 1; i <= kRows; ++i) {
        // Tasks 1, 11, 21 and so on are at level 1 and the nine after each at level 2, which makes
        // 10,000 summaries.
        const int index = records->CreateTaskData(i, static_cast<TaskKey>(i), i % 10 == 1 ? 1 : 2, -1);
        CTaskData* task = records->GetTaskDataAt(index);
        task->SetText(FID_NAME, "Task " + std::to_string(i));
        // The month stays within 1 to 12 and the day within 1 to 28, so the date exists in every
        // month, February included.
        task->SetDate(FID_START, MakeDateValue(2024, 1 + i % 12, 1 + i % 28, 8));
        task->SetDate(FID_FINISH, MakeDateValue(2024, 1 + i % 12, 1 + i % 28, 17));
        task->SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + i % 9), DU_DAYS));
    }
    records->RecomputeSummaryFlags();
    return records;
}

void BM_FillCellItem(benchmark::State& state)
{
    auto records = MakeProject();
    CChartDocument document(*records);
    CTaskSheetViewStyle style;
    style.m_ganttchart = 1;
    style.InitNewView(0, 0);
    style.AppendColumn(FID_NOTES, {}, 0, 1, 0, 100, 1);
    const int rows = records->Rows().GetRowCount();
    // Done for every row ahead of the timed loop, so the measurement covers only the filling of
    // cells.
    for (int row = 0; row < rows; ++row)
        records->UpdateRowStyleKey(row);
    // One item serves all cells. Only column and state are reset before a call; the other members
    // still hold what the previous cell left.
    SSheetCellItem item;
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row) {
            // Columns 0 to 5 are read, so the table must have at least six, counting the notes
            // column appended above.
            for (int column = 0; column < 6; ++column) {
                item.column = column;
                item.state = 0;
                style.FillCellItem(row, item, document, false, row % 2 != 0);
                benchmark::DoNotOptimize(item.text.data());
            }
        }
    }
    // The rate is scaled by the iterations and then inverted, which gives seconds per cell:
    // 600,000 cells in 0.06 s come out as 100 n, that is 100 ns.
    state.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(rows) * 6, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillCellItem)->Unit(benchmark::kMillisecond);

void BM_OutlineStateOfALargeSummary(benchmark::State& state)
{
    auto records = std::make_unique<CProjectRecords>(CProjectServices());
    records->CreateTaskData(1, 1, 1, -1);
    for (int i = 2; i <= 10001; ++i)
        records->CreateTaskData(i, static_cast<TaskKey>(i), 2, -1);
    records->RecomputeSummaryFlags();
    CChartDocument document(*records);
    // Key 10001 is the last child, so a scan in row order passes 9,999 visible children before it
    // meets a hidden one.
    document.GetGroupSpec().SetHiddenKeys({10001});
    CTaskSheetViewStyle style;
    for (auto _ : state)
        benchmark::DoNotOptimize(style.GetOutlineState(1, document));
}
BENCHMARK(BM_OutlineStateOfALargeSummary)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
