#include "GanttViewFixture.h"

#include "grid/MyGridCtrl.h"
#include "platform/core/SystemMetrics.h"
#include "platform/core/Window.h"
#include "records/values/DateType.h"
#include "tasksheet/view/ProjectTaskSheetView.h"
#include "styles/Annotation.h"
#include "views/TaskSheetViewStyle.h"
#include "views/ZEZadoCtrl.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

namespace {

DateValue D(int y, int m, int d, int h = 0, int mi = 0) { return MakeDateValue(y, m, d, h, mi, 0); }

// A Gantt view (kind 3).
class GanttChartTest : public GanttViewTest
{
protected:
    GanttChartTest() : GanttViewTest(3) {}
    // Tasks at level 1 with the given Start and Finish, keys and IDs from 1.
    void MakeTasks(const std::vector<std::pair<DateValue, DateValue>>& dates)
    {
        CProjectRecords& records = Records();
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            CTaskData* task = records.GetTaskDataAt(records.CreateTaskData(n, static_cast<TaskKey>(n), 1, -1));
            task->SetText(FID_NAME, "T" + std::to_string(n));
            task->SetDate(FID_START, dates[i].first);
            task->SetDate(FID_FINISH, dates[i].second);
        }
        records.RecomputeSummaryFlags();
    }
};

TEST_F(GanttChartTest, TimescaleScaleAndOrigin)
{
    Records().m_defaultStartTime = MakeDateValue(1899, 12, 30, 8, 0, 0);
    Records().m_defaultEndTime = MakeDateValue(1899, 12, 30, 17, 0, 0);
    MakeTasks({{D(2003, 1, 7, 8), D(2003, 1, 7, 17)}, {D(2003, 1, 6, 8), D(2003, 1, 10, 17)}});
    DayTier();
    CProjectTaskSheetView& view = Open();
    view.PrepareTimescaleFrom(84, 20, 96);
    EXPECT_EQ(view.m_nColumnWidth, 96);
    EXPECT_EQ(view.m_ganttGeometry.ChartUnitsPerColumn(), 144);
    // Absolute labels: the earliest shown Start, rounded to its day.
    EXPECT_TRUE(DateValuesEqual(view.m_ganttGeometry.GetOrigin(), D(2003, 1, 6)));
    EXPECT_TRUE(DateValuesEqual(view.m_EarliestStart, D(2003, 1, 6, 8)));
    EXPECT_TRUE(DateValuesEqual(view.m_LatestStart, D(2003, 1, 7, 8)));
    EXPECT_EQ(view.DateToChartX(D(2003, 1, 7, 8)), 144);
    EXPECT_EQ(view.DateToChartX(D(2003, 1, 7, 17)), 288);

    // Zoom 150: 144-pixel columns of 216 units; zoom outside its bounds is held to them.
    struct Case { int zoom, width, units; } cases[] = {{150, 144, 216}, {5, 10, 15}, {5000, 959, 1439}};
    for (const Case& c : cases) {
        Style().m_zoom = c.zoom;
        view.PrepareTimescaleFrom(84, 20, 96);
        EXPECT_EQ(view.m_nColumnWidth, c.width) << c.zoom;
        EXPECT_EQ(view.m_ganttGeometry.ChartUnitsPerColumn(), c.units) << c.zoom;
    }
    Style().m_zoom = 100;

    // Relative labels in weeks counted from the finish: forward to the next week start.
    Records().m_projectFinish = D(2003, 1, 15, 17); // a Wednesday
    DayTier(TSU_WEEK, 1, 1, 1);
    view.PrepareTimescaleFrom(84, 20, 96);
    EXPECT_GT(view.m_ganttGeometry.GetOrigin().m_dt, D(2003, 1, 15).m_dt);
    EXPECT_LE(view.m_ganttGeometry.GetOrigin().m_dt, D(2003, 1, 22).m_dt);

    // Origin "today": the column holding now is column 0.
    DayTier(TSU_DAY, 1, 1, 4);
    view.PrepareTimescaleFrom(84, 20, 96);
    const DateValue now = Records().ResolveRangeDate(DateValue::Empty(), DateValue::Empty(), 4, true);
    EXPECT_EQ(view.UnitIndexOfDate(now, TSU_DAY), 0);
}

TEST_F(GanttChartTest, TimescaleOfAnEmptyProjectUsesTheProjectDates)
{
    DayTier();
    CProjectTaskSheetView& view = Open();
    view.PrepareTimescaleFrom(84, 20, 96);
    EXPECT_FALSE(view.m_EarliestStart.IsValid());
    DateValue start = Records().m_projectStart;
    view.RoundDateForBars(start);
    EXPECT_TRUE(DateValuesEqual(view.m_ganttGeometry.GetOrigin(), start));
    DateValue date;
    EXPECT_TRUE(view.ChartXToDate(0, date));
    EXPECT_TRUE(date.IsValid());
}

// The main (0) or progress (1) bar of a row as the chart has it; false when there is none.
bool BarRect(CProjectTaskSheetView& view, int row, int index, ChartRect& rect)
{
    ChartBarHitRecord hit;
    hit.rowId = row;
    hit.index = index;
    if (view.m_pGanttPane->Send(CCM_GETBARRECT, 0, &hit) != row)
        return false;
    rect = hit.rect;
    return true;
}

TEST_F(GanttChartTest, NoChartWithoutGanttFlag)
{
    MakeTasks({{D(2003, 1, 7, 8), D(2003, 1, 9, 17)}});
    Style().m_ganttchart = 0;
    CProjectTaskSheetView& view = Open();
    EXPECT_EQ(view.CreateGanttTree(false), 0);
    EXPECT_EQ(view.m_pGanttPane, nullptr);
}

TEST_F(GanttChartTest, BuildPlacesBarsInTheirRows)
{
    Records().m_defaultStartTime = MakeDateValue(1899, 12, 30, 8, 0, 0);
    Records().m_defaultEndTime = MakeDateValue(1899, 12, 30, 17, 0, 0);
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)},  // 1: four days, half done
               {D(2003, 1, 10, 8), D(2003, 1, 10, 8)}, // 2: a milestone
               {D(2003, 1, 9, 8), D(2003, 1, 7, 17)},  // 3: finish before start
               {DateValue::Invalid(), D(2003, 1, 8)}}); // 4: no start
    Records().GetTaskDataAt(1)->SetPercent(FID_PERCENT_COMPLETE, 50);
    Records().GetTaskDataAt(2)->SetFlag(FID_MILESTONE, 1);
    Records().AddLink(1, 2, 1, 0);
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    ASSERT_TRUE(view.m_pGanttPane->IsWindow());
    EXPECT_EQ(Records().GetRowData(0), 0u); // summary hidden: no item, data word cleared

    // The row table follows the grid's rows from 0 on.
    ASSERT_EQ(view.m_RowPositions.size(), static_cast<std::size_t>(view.GetGrid()->GetRowCount()));
    EXPECT_EQ(view.GetRowTop(0), 0);
    for (std::size_t k = 1; k < view.m_RowPositions.size(); ++k)
        EXPECT_GE(view.m_RowPositions[k], view.m_RowPositions[k - 1]);

    ChartRect bar;
    ASSERT_TRUE(BarRect(view, 1, 0, bar));
    EXPECT_EQ(bar.left, view.DateToChartX(D(2003, 1, 6, 8)));
    EXPECT_EQ(bar.right, view.DateToChartX(D(2003, 1, 9, 17)));
    const int line = view.m_RowToGrid[1];
    EXPECT_GE(bar.top, view.GetRowTop(line + 1));
    EXPECT_LE(bar.bottom, view.GetRowTop(line + 2));
    // Half done: the progress bar ends where half the bar's width maps back to a date.
    ChartRect progress;
    ASSERT_TRUE(BarRect(view, 1, 1, progress));
    EXPECT_EQ(progress.left, bar.left);
    EXPECT_NEAR(progress.right, bar.left + (bar.right - bar.left) / 2, 1);
    EXPECT_EQ(progress.bottom - progress.top, 3);
    // The milestone: a bar of no width; the finish before its start and the missing start: none.
    ASSERT_TRUE(BarRect(view, 2, 0, bar));
    EXPECT_EQ(bar.left, bar.right);
    EXPECT_FALSE(BarRect(view, 2, 1, bar));
    EXPECT_FALSE(BarRect(view, 3, 0, bar));
    EXPECT_FALSE(BarRect(view, 4, 0, bar));
    ChartRect box;
    ASSERT_TRUE(view.m_pGanttPane->GetItemRect(-6, Records().GetRowData(3), box));
    EXPECT_EQ(box.left, view.DateToChartX(D(2003, 1, 9, 8)));
    EXPECT_LE(box.right - box.left, 1);

    // One dependency line between the two rows.
    ASSERT_EQ(view.m_GanttLinks.size(), 1u);
    EXPECT_EQ(view.m_GanttLinks[0].fromKey, 1u);
    EXPECT_EQ(view.m_GanttLinks[0].toKey, 2u);
    std::vector<ChartPoint> route;
    EXPECT_EQ(view.RouteDependencyLine(view.m_GanttLinks[0], false, route), 1);
    EXPECT_GE(route.size(), 2u);

    // The row at a chart y: binary search in the row table.
    EXPECT_EQ(view.RowAtChartY(view.GetRowTop(line + 1)), line + 1);
    EXPECT_EQ(view.RowAtChartY(view.GetRowTop(line + 2) - 1), line + 1);
    EXPECT_EQ(view.RowAtChartY(-5), -1);
}

TEST_F(GanttChartTest, AlignedBarsByHeightCodeAndAlignment)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    struct Case { int code, align, reference, top, bottom; } cases[] = {
        {0, 1, 0, 91, 109}, {1, 0, 30, 85, 105}, {2, 2, 30, 100, 115}, {5, 1, 0, 100, 100},
    };
    int row = 1000;
    for (const Case& c : cases) {
        CGanttBarStyle style;
        style.m_width = c.code;
        style.m_align = c.align;
        view.AddAlignedBar(style, c.reference, 100, ++row, 0, D(2003, 1, 6), D(2003, 1, 7), 0);
        ChartRect bar;
        ASSERT_TRUE(BarRect(view, row, 0, bar)) << c.code;
        EXPECT_EQ(bar.top, c.top) << c.code << " " << c.align;
        EXPECT_EQ(bar.bottom, c.bottom) << c.code << " " << c.align;
    }
    CGanttBarStyle style;
    EXPECT_EQ(view.AddBar(-1, D(2003, 1, 7), style, 2000, 0, D(2003, 1, 6), 0, 0), 0);
    EXPECT_EQ(view.AddBar(3, D(2003, 1, 5), style, 2000, 0, D(2003, 1, 6), 0, 0), 0);
    EXPECT_EQ(view.AddBar(3, D(2003, 1, 7), style, 2000, 0, DateValue::Invalid(), 0, 0), 0);
}

// A window that keeps the background lines and regions sent to it, standing in for the pane.
std::vector<ChartBackgroundLineRecord> g_lines;
std::vector<ChartBackgroundRegionRecord> g_regions;
tvplatform::LResult RecordingProcedure(tvplatform::WindowHandle, unsigned message, tvplatform::WParam,
                                       tvplatform::LParam lParam)
{
    if (message == CCM_ADDBKLINE)
        g_lines.push_back(*reinterpret_cast<const ChartBackgroundLineRecord*>(lParam));
    else if (message == CCM_CLEARBKLINES)
        g_lines.clear();
    else if (message == CCM_ADDBKREGION)
        g_regions.push_back(*reinterpret_cast<const ChartBackgroundRegionRecord*>(lParam));
    else if (message == CCM_CLEARBKREGIONS)
        g_regions.clear();
    return 1;
}

std::vector<int> Positions(int kind)
{
    std::vector<int> out;
    for (const ChartBackgroundLineRecord& line : g_lines)
        if (line.flags == kind)
            out.push_back(line.position);
    return out;
}

TEST_F(GanttChartTest, GridlinesSentForTheChart)
{
    MakeTasks({{D(2003, 1, 7, 8), D(2003, 1, 9, 17)}, {D(2003, 1, 8, 8), D(2003, 1, 8, 17)}});
    Records().m_projectStart = D(2003, 1, 6, 8);
    Records().m_projectFinish = D(2003, 1, 9, 17);
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    tvplatform::RegisterWindowClass({"GanttRecordingChart", 0, RecordingProcedure});
    const tvplatform::WindowHandle recorder = tvplatform::CreateWindowOfClass("GanttRecordingChart", 0, 0);
    const tvplatform::WindowHandle chart = view.m_pGanttPane->GetSafeHwnd();
    view.m_pGanttPane->Attach(recorder);

    // Rows of 30 units, a line under every third sheet line.
    view.m_RowPositions.clear();
    for (int k = 0; k <= 20; ++k)
        view.m_RowPositions.push_back(30 * k);
    CLineStyle& row = Style().m_gridlines[CTaskSheetViewStyle::kLineRow];
    row.m_style = 0;
    Style().m_rowLineFrequency = 3;
    view.SetGanttGridlines(false);
    EXPECT_EQ(Positions(0), (std::vector<int>{119, 209, 299, 389, 479, 569}));
    row.m_style = 5;
    view.SetGanttGridlines(false);
    EXPECT_TRUE(Positions(0).empty());

    // Two-day columns (144 units) from the earliest shown Start, a day after the project
    // start: the timescale lines fall on the header's column boundaries, not a day off them.
    DayTier(TSU_DAY, 2);
    view.PrepareTimescaleFrom(84, 20, 96);
    Style().m_gridlines[CTaskSheetViewStyle::kLineTimescale].m_style = 0;
    view.SetGanttGridlines(false);
    const std::vector<int> columns = Positions(1);
    ASSERT_FALSE(columns.empty());
    for (const int x : columns)
        EXPECT_EQ(((x % 144) + 144) % 144, 0) << x;
    // The date marks lie over the bars (kind 3).
    Style().m_gridlines[CTaskSheetViewStyle::kLineStart].m_style = 0;
    view.SetGanttGridlines(false);
    EXPECT_EQ(Positions(3).size(), 1u + (Style().m_gridlines[CTaskSheetViewStyle::kLineFinish].m_style != 5) +
                                       (Style().m_gridlines[CTaskSheetViewStyle::kLineStatus].m_style != 5) +
                                       (Style().m_gridlines[CTaskSheetViewStyle::kLineCurrent].m_style != 5));

    // Ten years at minute scale: a tier stops at a million lines.
    DayTier(TSU_MINUTE, 1);
    Records().m_projectFinish = D(2013, 1, 9, 17);
    view.PrepareTimescaleFrom(84, 20, 96);
    Style().m_timescale.m_twotiers = 0;
    view.SetGanttGridlines(false);
    EXPECT_EQ(Positions(1).size(), 1000000u);

    // Shading off: the old regions are removed and none sent.
    g_regions.push_back({});
    Style().m_timescale.m_shownonworking = 0;
    view.SetNonWorkingTime();
    EXPECT_TRUE(g_regions.empty());

    view.m_pGanttPane->Attach(chart);
    tvplatform::DestroyWindowHandle(recorder);
}

// What a chart window was told while the style set it up.
struct SSetup
{
    std::vector<int> boxStyleCounts;
    std::vector<ChartOptionsRecord> options;
    int showRoot = -1;
};
SSetup g_setup;
tvplatform::LResult SetupProcedure(tvplatform::WindowHandle, unsigned message, tvplatform::WParam wParam,
                                   tvplatform::LParam lParam)
{
    if (message == CCM_SELECTBOXSTYLE)
        g_setup.boxStyleCounts.push_back(static_cast<int>(wParam));
    else if (message == CCM_SETOPTIONS)
        g_setup.options.push_back(*reinterpret_cast<const ChartOptionsRecord*>(lParam));
    else if (message == CCM_SETSHOWROOT)
        g_setup.showRoot = static_cast<int>(wParam);
    else if (message == CCM_GETUNITSPERINCH)
        return 144;
    return 1;
}

TEST_F(GanttChartTest, StyleSetsUpTheChart)
{
    tvplatform::RegisterWindowClass({"GanttSetupChart", 0, SetupProcedure});
    const tvplatform::WindowHandle window = tvplatform::CreateWindowOfClass("GanttSetupChart", 0, 0);
    const CZEZadoCtrl chart(window);
    Style().GetCallouts().push_back(std::make_unique<CAnnotation>(&Style(), false));
    Style().GetCallouts().push_back(std::make_unique<CAnnotation>(&Style(), false));
    g_setup = SSetup{};
    EXPECT_EQ(Style().ApplyToChart(chart, &Doc(), false), 1);
    EXPECT_EQ(g_setup.boxStyleCounts, std::vector<int>{5});
    EXPECT_EQ(Style().m_calloutBoxStyleBase, 3);
    ASSERT_EQ(g_setup.options.size(), 2u);
    EXPECT_EQ(g_setup.options[0].mask, 31u);
    EXPECT_EQ(g_setup.options[0].marginX, 14);
    EXPECT_EQ(g_setup.options[0].marginY, 14);
    EXPECT_EQ(g_setup.options[0].backColor, 0xFFFFFFu);
    EXPECT_EQ(g_setup.options[1].mask, 16u);
    EXPECT_EQ(g_setup.options[1].layoutMode, 2);
    EXPECT_EQ(g_setup.showRoot, 0);
    // A style without a Gantt chart sends nothing.
    g_setup = SSetup{};
    Style().m_ganttchart = 0;
    EXPECT_EQ(Style().ApplyToChart(chart, &Doc(), false), 1);
    EXPECT_TRUE(g_setup.boxStyleCounts.empty());
    tvplatform::DestroyWindowHandle(window);
}

} // namespace
