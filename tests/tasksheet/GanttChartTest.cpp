#include "GanttViewFixture.h"

#include "grid/MyGridCtrl.h"
#include "platform/SystemMetrics.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/Window.h"
#include "values/DateType.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "styles/Annotation.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

namespace {

DateValue D(int y, int m, int d, int h = 0, int mi = 0) { return MakeDateValue(y, m, d, h, mi, 0); }

// A Gantt view (kind 3).
class GanttChartTest : public GanttViewTest
{
protected:
    GanttChartTest() : GanttViewTest(3) {}
};

TEST_F(GanttChartTest, TimescaleScaleAndOrigin)
{
    Records().Settings().SetDefaultStartTime(MakeDateValue(1899, 12, 30, 8, 0, 0));
    Records().Settings().SetDefaultEndTime(MakeDateValue(1899, 12, 30, 17, 0, 0));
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
    Records().Status().SetProjectFinish(D(2003, 1, 15, 17)); // a Wednesday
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
    DateValue start = Records().Status().GetProjectStart();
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
    Records().Settings().SetDefaultStartTime(MakeDateValue(1899, 12, 30, 8, 0, 0));
    Records().Settings().SetDefaultEndTime(MakeDateValue(1899, 12, 30, 17, 0, 0));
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
}

TEST_F(GanttChartTest, RowAtChartYAnswersAsTheRowWalk)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    CProjectTaskSheetView& view = Open();
    // The walk over the rows from 1: the first row whose band ends below y.
    auto walk = [&view](int y) {
        for (int i = 1; i < static_cast<int>(view.m_RowPositions.size()) - 1; ++i)
            if (y < view.GetRowTop(i + 1))
                return i;
        return -1;
    };
    std::uint32_t seed = 7;
    for (int round = 0; round < 50; ++round) {
        view.m_RowPositions.clear();
        int top = 0;
        const int rows = static_cast<int>(seed % 12);
        for (int k = 0; k < rows; ++k) {
            view.m_RowPositions.push_back(top);
            seed = seed * 1103515245u + 12345u;
            top += static_cast<int>((seed >> 9) % 40); // rows of no height too
        }
        for (int y = -50; y <= top + 50; ++y)
            ASSERT_EQ(view.RowAtChartY(y), walk(y)) << "round " << round << ", y " << y;
    }
    // Above the first data row: row 1; past the last row: none.
    view.m_RowPositions = {0, 30, 60, 90};
    EXPECT_EQ(view.RowAtChartY(-5), 1);
    EXPECT_EQ(view.RowAtChartY(59), 1);
    EXPECT_EQ(view.RowAtChartY(60), 2);
    EXPECT_EQ(view.RowAtChartY(90), -1);
}

// The chart's horizontal scroll position.
int ScrollX(const CGanttVandrel& pane)
{
    ChartPoint position;
    EXPECT_NE(pane.Send(CCM_GETSCROLLPOS, 0, &position), 0);
    return position.x;
}

TEST_F(GanttChartTest, PaneHandsScrollFocusAndKeysToTheSheet)
{
    std::vector<std::pair<DateValue, DateValue>> dates;
    for (int i = 0; i < 6; ++i)
        dates.push_back({D(2003, 1, 6 + 20 * i, 8), D(2003, 1, 9 + 20 * i, 17)});
    MakeTasks(dates);
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    const tvplatform::WindowHandle grid = view.GetGrid()->GetSafeHwnd();
    const tvplatform::WindowHandle chart = pane.GetSafeHwnd();
    int width = 0, height = 0;
    tvplatform::ClientSize(chart, width, height);
    ASSERT_GT(width, 0);
    ChartPoint start{0, 0};
    pane.Send(CCM_SETSCROLLPOS, 0, &start);
    const int x0 = ScrollX(pane);

    // The scroll bar moves the chart; the grid takes the focus and redraws the header cell.
    struct Case {
        const char* name;
        unsigned message;
        tvplatform::WParam wParam;
        bool scrolls, coupled;
        tvplatform::LResult answer;
    } cases[] = {
        {"line right", tvplatform::kMsgHScroll, tvplatform::kScrollLineDown, true, true, 0},
        {"wheel", tvplatform::kMsgMouseWheel, static_cast<tvplatform::WParam>(static_cast<std::uint16_t>(-120)) << 16,
         true, true, 1},
        {"right arrow", tvplatform::kMsgKeyDown, tvplatform::kVkRight, false, false, 0},
    };
    for (const Case& c : cases) {
        tvplatform::SetFocusWindow(0);
        tvplatform::TakeInvalidated(grid);
        const int before = ScrollX(pane);
        const tvplatform::LResult answer = tvplatform::SendWindowMessage(chart, c.message, c.wParam, 0);
        if (c.message != tvplatform::kMsgHScroll)
            EXPECT_EQ(answer, c.answer) << c.name;
        if (c.scrolls)
            EXPECT_GT(ScrollX(pane), before) << c.name;
        else if (c.message == tvplatform::kMsgKeyDown)
            EXPECT_EQ(ScrollX(pane), before) << c.name;
        EXPECT_EQ(tvplatform::FocusWindow() == grid, c.coupled) << c.name;
        EXPECT_EQ(tvplatform::TakeInvalidated(grid), c.coupled) << c.name;
    }
    EXPECT_GT(ScrollX(pane), x0);
    // With Ctrl the wheel zooms instead (a step out toward the user) and scrolls nothing.
    const int zoom = Style().m_zoom;
    const int scrolled = ScrollX(pane);
    EXPECT_EQ(tvplatform::SendWindowMessage(
                  chart, tvplatform::kMsgMouseWheel,
                  (static_cast<tvplatform::WParam>(static_cast<std::uint16_t>(-120)) << 16) | tvplatform::kMouseControl, 0),
              1);
    EXPECT_LT(Style().m_zoom, zoom);
    EXPECT_EQ(ScrollX(pane), scrolled);

    // The pane never keeps the focus.
    tvplatform::SetFocusWindow(chart);
    EXPECT_EQ(tvplatform::FocusWindow(), grid);
    // Without a pane the chart window answers as a plain chart again.
    Style().m_ganttchart = 0;
    view.RebuildSheet(nullptr, false);
    EXPECT_EQ(view.m_pGanttPane, nullptr);
    EXPECT_FALSE(tvplatform::IsWindowHandle(chart));
}

TEST_F(GanttChartTest, HintsAnsweredFromThePane)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}, {D(2003, 1, 7, 8), D(2003, 1, 7, 8)}, {D(2003, 1, 8, 8), D(2003, 1, 9, 17)}});
    Records().GetTaskDataAt(2)->SetFlag(FID_MILESTONE, 1);
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);

    CProjectUpdateHint count(HINT_QUERY_ITEM_COUNT, -1, -1);
    view.OnUpdate(nullptr, HINT_QUERY_ITEM_COUNT, &count);
    EXPECT_EQ(count.m_count, view.m_pGanttPane->GetBoxCount());
    EXPECT_EQ(count.m_result, 0);

    CProjectUpdateHint order(HINT_QUERY_DISPLAY_ORDER, -1, -1);
    view.OnUpdate(nullptr, HINT_QUERY_DISPLAY_ORDER, &order);
    EXPECT_EQ(order.m_ids, (std::vector<std::uint64_t>{1, 2, 3}));

    // Box styles by bar kind: task 1, milestone 2; a row without an item -1.
    const struct { int row, style; } boxes[] = {{1, 1}, {2, 2}, {0, -1}, {99, -1}};
    for (const auto& b : boxes) {
        CProjectUpdateHint query(HINT_QUERY_TASK_BOX_STYLE, b.row, -1);
        view.OnUpdate(nullptr, HINT_QUERY_TASK_BOX_STYLE, &query);
        EXPECT_EQ(query.m_result, b.style) << b.row;
    }
}

TEST_F(GanttChartTest, SelectionFollowsRowsAndCallouts)
{
    std::vector<std::pair<DateValue, DateValue>> dates;
    for (int i = 0; i < 80; ++i) {
        DateValue start = D(2003, 1, 6, 8), finish = D(2003, 1, 7, 17);
        start.m_dt += i;
        finish.m_dt += i;
        dates.push_back({start, finish});
    }
    MakeTasks(dates);
    // A callout far to the right and far down, placed where the user put it.
    auto callout = std::make_unique<CAnnotation>(&Style(), true);
    callout->m_rect = ChartRect{20000, 5000, 20080, 5060};
    Style().GetCallouts().push_back(std::move(callout));
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    const ChartItemHandle item = Style().GetCalloutItem(0);
    ASSERT_NE(item, 0u);
    EXPECT_EQ(pane.GetItemCategory(item), 2);
    ChartRect box;
    ASSERT_TRUE(pane.GetItemRect(-6, item, box));
    // The build knows the lowest row a callout reaches.
    EXPECT_EQ(view.m_nCalloutMaxRow, view.RowAtChartY(box.bottom));

    // A row: its item becomes the pane's current item.
    view.SelectChartRow(3);
    EXPECT_EQ(view.m_nCurrentRow, 3);
    EXPECT_EQ(pane.m_currentItem, Records().GetRowData(3));
    EXPECT_EQ(pane.m_currentTextCell, -1);
    view.SelectChartRow(-1);
    EXPECT_EQ(view.m_nCurrentRow, 3);

    // A callout: marked, current, the sheet without a current row; the item before is
    // remembered.
    const ChartItemHandle rowItem = pane.m_currentItem;
    view.SelectChartItem(item);
    EXPECT_EQ(view.m_nCurrentRow, -1);
    EXPECT_EQ(pane.m_currentItem, item);
    EXPECT_EQ(pane.m_rememberedHitItem, rowItem);
    EXPECT_TRUE(pane.IsItemMarked(item));
    view.SelectChartRow(2);
    view.SelectChartItem(Records().GetRowData(2));
    EXPECT_FALSE(pane.IsItemMarked(item));

    // Scrolled into view: the grid down to the callout's rows, the chart right to its left
    // edge one column inside the pane.
    view.SetFocusRow(1);
    const GridCellRange before = view.GetGrid()->GetVisibleNonFixedCellRange();
    ASSERT_LT(before.maxRow, view.RowAtChartY(box.bottom));
    view.EnsureCalloutVisible(item);
    const GridCellRange after = view.GetGrid()->GetVisibleNonFixedCellRange();
    EXPECT_GE(after.maxRow, view.RowAtChartY(box.bottom));
    int width = 0, height = 0;
    tvplatform::ClientSize(pane.GetSafeHwnd(), width, height);
    ChartPoint left{0, 0}, right{width, 0};
    pane.Send(CCM_CLIENTTOCHART, 0, &left);
    pane.Send(CCM_CLIENTTOCHART, 0, &right);
    EXPECT_LE(left.x, box.left);
    EXPECT_GE(right.x, box.right);
    // A row item is no callout: nothing scrolls.
    const int x = ScrollX(pane);
    view.EnsureCalloutVisible(Records().GetRowData(1));
    EXPECT_EQ(ScrollX(pane), x);
}

TEST_F(GanttChartTest, CalloutHintsUpdateOnlyTheCallouts)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}, {D(2003, 1, 7, 8), D(2003, 1, 8, 17)}});
    for (int i = 0; i < 2; ++i) {
        auto callout = std::make_unique<CAnnotation>(&Style(), true);
        callout->m_rect = ChartRect{300 + 600 * i, 40, 500 + 600 * i, 140};
        Style().GetCallouts().push_back(std::move(callout));
    }
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    const ChartItemHandle firstRow = Records().GetRowData(1);

    // Not a callout code, or no hint: the sheet rebuilds as ever.
    CProjectUpdateHint plain(HINT_BOX_FORMAT_CHANGED, 1, -1);
    EXPECT_EQ(view.UpdateCalloutsForHint(&plain), 0);
    EXPECT_EQ(view.UpdateCalloutsForHint(nullptr), 0);

    // One callout changed: the rows keep their items, the callout is selected.
    CProjectUpdateHint changed(HINT_BOX_FORMAT_CHANGED, -2, -1);
    changed.m_result = 1;
    view.RebuildSheet(&changed, false);
    EXPECT_EQ(Records().GetRowData(1), firstRow);
    EXPECT_EQ(pane.m_currentItem, Style().GetCalloutItem(1));
    EXPECT_EQ(view.m_nCurrentRow, -1);

    // Callout 1 deleted (the action removed it from the list): its neighbour, callout 0, is
    // made again and selected.
    const ChartItemHandle removed = Style().GetCalloutItem(1);
    Style().GetCallouts().pop_back();
    CProjectUpdateHint deleted(HINT_BOX_FORMAT_CHANGED, -5, -1);
    deleted.m_count = static_cast<int>(removed);
    deleted.m_result = 1;
    EXPECT_EQ(view.UpdateCalloutsForHint(&deleted), 1);
    EXPECT_EQ(deleted.m_count, 0);
    EXPECT_EQ(pane.GetItemCategory(removed), -1);
    const ChartItemHandle kept = Style().GetCalloutItem(0);
    ASSERT_NE(kept, 0u);
    EXPECT_EQ(pane.m_currentItem, kept);
    EXPECT_EQ(Records().GetRowData(1), firstRow);
}

TEST_F(GanttChartTest, PictureOfTwelveTasksBySampledPixels)
{
    // Twelve tasks of two working days each, a day apart, each linked to the next; task 3 half
    // done.
    Records().Settings().SetDefaultStartTime(MakeDateValue(1899, 12, 30, 8, 0, 0));
    Records().Settings().SetDefaultEndTime(MakeDateValue(1899, 12, 30, 17, 0, 0));
    std::vector<std::pair<DateValue, DateValue>> dates;
    for (int i = 0; i < 12; ++i) {
        DateValue start = D(2003, 1, 6, 8), finish = D(2003, 1, 7, 17);
        start.m_dt += 3 * i;
        finish.m_dt += 3 * i;
        dates.push_back({start, finish});
    }
    MakeTasks(dates);
    for (int i = 1; i < 12; ++i)
        Records().AddLink(static_cast<TaskKey>(i), static_cast<TaskKey>(i + 1), 1, 0);
    Records().GetTaskDataAt(3)->SetPercent(FID_PERCENT_COMPLETE, 50);
    Records().Status().SetProjectStart(D(2003, 1, 6, 8));
    Records().Status().SetProjectFinish(D(2003, 2, 11, 17));
    for (CGanttBarStyle& bar : Style().m_barStyles)
        bar.m_style = 0; // solid: the colour is the same all over the bar
    constexpr std::uint32_t kLineColour = 0xC00000;
    constexpr std::uint32_t kRowLineColour = 0x00A000;
    Style().m_dependencies.m_colorrule = 0;
    for (CLineStyle* line : {&Style().m_dependencies.m_critical, &Style().m_dependencies.m_noncritical}) {
        line->m_color = kLineColour;
        line->m_style = 0;
        line->m_width = 0;
    }
    CLineStyle& rowLine = Style().m_gridlines[CTaskSheetViewStyle::kLineRow];
    rowLine.m_style = 0;
    rowLine.m_width = 0;
    rowLine.m_color = kRowLineColour;
    Style().m_rowLineFrequency = 1;
    Style().SetShowProjectSummary(false);
    DayTier();
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;

    // The chart drawn one unit to a pixel, from the first bar's left to past the last one.
    const ChartRect area{view.DateToChartX(D(2003, 1, 4)), 0, view.DateToChartX(D(2003, 2, 14)), view.GetRowTop(20)};
    tvplatform::Bitmap picture(area.right - area.left, area.bottom - area.top);
    picture.Fill(0xFFFFFF); // the window's background
    {
        tvplatform::DeviceContext dc(picture);
        dc.SetWindowOrg(area.left, area.top);
        ChartDrawRecord record;
        record.dc = &dc;
        record.rect = area;
        ASSERT_NE(pane.Send(CCM_DRAWCHART, 0, &record), 0);
    }
    auto pixel = [&](int x, int y) { return picture.PixelAt(x - area.left, y - area.top) & 0xFFFFFFu; };
    const std::uint32_t background = pixel(area.right - 2, view.GetRowTop(18) + 5);
    EXPECT_EQ(background, 0xFFFFFFu);

    for (int row = 1; row <= 12; ++row) {
        ChartRect bar;
        ASSERT_TRUE(BarRect(view, row, 0, bar)) << row;
        const CTaskData* task = Records().Rows().GetRowTask(row);
        const std::uint32_t colour = Style().GetBarStyle(task->GetStyleCategory(Style().m_barpolicy)).m_color & 0xFFFFFFu;
        const int y = (bar.top + bar.bottom) / 2;
        const int x = (bar.left + bar.right) / 2;
        if (row != 3)
            EXPECT_EQ(pixel(x, y), colour) << "centre of bar " << row;
        // Beyond its ends the row shows what an empty row shows there (the links leave from
        // the right end of every bar but the last).
        const int emptyY = (view.GetRowTop(17) + view.GetRowTop(18)) / 2;
        EXPECT_EQ(pixel(bar.left - 3, y), pixel(bar.left - 3, emptyY)) << "left of bar " << row;
        if (row == 12)
            EXPECT_EQ(pixel(bar.right + 3, y), pixel(bar.right + 3, emptyY)) << "right of bar " << row;
        if (row == 3) {
            // Half done: black progress in the first quarter, the bar's colour in the last.
            EXPECT_EQ(pixel(bar.left + (bar.right - bar.left) / 8, y), 0u);
            EXPECT_EQ(pixel(bar.right - (bar.right - bar.left) / 8, y + 3), colour);
        }
    }
    // A Saturday column of an empty row is shaded.
    const int emptyRow = 16;
    const int saturday = view.DateToChartX(D(2003, 1, 11, 12));
    EXPECT_EQ(pixel(saturday, (view.GetRowTop(emptyRow) + view.GetRowTop(emptyRow + 1)) / 2), 0xF7F2EFu);
    // Row lines just above every row top.
    for (int k = 2; k <= 14; ++k)
        EXPECT_EQ(pixel(area.right - 2, view.GetRowTop(k) - 1), kRowLineColour) << k;
    // A dependency line midway along a horizontal segment of its route.
    ASSERT_FALSE(view.m_GanttLinks.empty());
    std::vector<ChartPoint> route;
    ASSERT_EQ(view.RouteDependencyLine(view.m_GanttLinks.front(), false, route), 1);
    bool sampled = false;
    for (std::size_t i = 1; i < route.size(); ++i)
        if (route[i].y == route[i - 1].y && std::abs(route[i].x - route[i - 1].x) > 8) {
            EXPECT_EQ(pixel((route[i].x + route[i - 1].x) / 2, route[i].y), kLineColour);
            sampled = true;
            break;
        }
    EXPECT_TRUE(sampled);
}

TEST_F(GanttChartTest, ZoomSliderShowsTheChartZoom)
{
    MakeTasks({{D(2003, 1, 6, 8), D(2003, 1, 9, 17)}});
    std::vector<std::pair<int, int>> shown;
    Style().m_zoom = 150;
    Style().m_zoomType = 2;
    CProjectTaskSheetView& view = *(m_sheet = std::make_unique<CProjectTaskSheetView>(Doc()));
    view.SetFrameHooks({nullptr, nullptr, nullptr, [&shown](int step, int position) { shown.push_back({step, position}); }});
    ASSERT_TRUE(view.CreateGrid(800, 400));
    view.OnInitialUpdate();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(10, 150));
    EXPECT_EQ(Style().m_zoomType, 0);
    // The timescale alone sets the slider too.
    shown.clear();
    Style().m_zoom = 80;
    view.PrepareTimescale();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back(), std::make_pair(10, 80));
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
    Records().Status().SetProjectStart(D(2003, 1, 6, 8));
    Records().Status().SetProjectFinish(D(2003, 1, 9, 17));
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
    Records().Status().SetProjectFinish(D(2013, 1, 9, 17));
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
