// The Gantt pane's gestures on the sample plan in the real frame under Xvfb: a bar moved and
// stretched by one timescale column and a line drawn from one bar to another, each written to
// the task, shown by grid and chart and taken back by Ctrl+Z. The row is selected by a real
// click in the grid; the gesture's end, the view operation a drag in the pane finishes with, is
// called from the test (the pane's own press and tracking are tested where they are built).
#include "SheetFrameFixture.h"

#include "platform/ui/ChartHostWindow.h"
#include "calendars/Calendar.h"
#include "records/ProjectRecords.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using framegui::MainFrame;
using framegui::Pump;

class GanttGestureFrameTest : public framegui::SheetFrameTest
{
protected:
    void SetUp() override
    {
        framegui::SheetFrameTest::SetUp();
        if (!OpenSample())
            GTEST_SKIP() << "the corpus folder is absent: no imported plan to drag bars in";
        SwitchBySelector(ID_STATUS_GANTT, [this] { return Child()->GetSheetView() && Sheet().m_pGanttPane; });
        if (!Child()->GetSheetView() || !Sheet().m_pGanttPane) {
            MainFrame().Execute(ID_STATUS_GANTT);
            Pump(40);
        }
        ASSERT_NE(Child()->GetSheetView(), nullptr);
        ASSERT_NE(Sheet().m_pGanttPane, nullptr);
    }
    CGanttVandrel& Pane() { return *Sheet().m_pGanttPane; }
    tvplatform::ChartHostWindow& PaneHost()
    {
        return *dynamic_cast<tvplatform::ChartHostWindow*>(tvplatform::HostWindow::ForWindow(Pane().GetSafeHwnd()));
    }
    int RowOfId(int id)
    {
        for (int row = 0; row < Records().Rows().GetRowCount(); ++row)
            if (Records().GetRowFieldText(row, FID_ID, 0) == std::to_string(id))
                return row;
        return -1;
    }
    std::string Text(int row, int field) { return Records().GetRowFieldText(row, field, 0); }
    // A real click on the row's Name cell, until the sheet's current row is that row.
    void SelectRowByClick(int row)
    {
        const int gridRow = Sheet().RowToGridRow(row);
        const int column = GridColumnOf(FID_NAME);
        ASSERT_GT(gridRow, 0);
        ASSERT_GE(column, 0);
        Grid().EnsureVisible(gridRow, column);
        Host().SyncFromChild();
        Pump();
        tvplatform::RectI cell;
        ASSERT_TRUE(Grid().GetCellRect(gridRow, column, cell));
        wxMilliSleep(600); // past the double-click time of any click before
        framegui::ClickWindow(Host(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2),
                              [&] { return Grid().GetFocusCell().row == gridRow; });
        ASSERT_EQ(Grid().GetFocusCell().row, gridRow);
        EXPECT_EQ(Sheet().m_nCurrentRow, row);
    }
    ChartRect MainBar(int row)
    {
        ChartBarHitRecord hit;
        hit.rowId = row;
        hit.index = 0;
        EXPECT_EQ(Pane().Send(CCM_GETBARRECT, 0, &hit), row);
        return hit.rect;
    }
    wxPoint ChartToClient(int x, int y)
    {
        ChartPoint point{x, y};
        Pane().Send(CCM_CHARTTOCLIENT, 0, &point);
        return wxPoint(point.x, point.y);
    }
    // Ctrl+Z at the grid; the frame's Undo when the simulated key does not arrive.
    void PressUndo(const std::function<bool()>& arrived)
    {
        Host().SetFocus();
        Pump();
        wxUIActionSimulator().Char('z', wxMOD_CONTROL);
        for (int wait = 0; wait < 40 && !arrived(); ++wait)
            Pump(2);
        if (arrived())
            return;
        GTEST_LOG_(INFO) << "the simulated Ctrl+Z did not arrive; running Undo";
        MainFrame().Execute(ID_EDIT_UNDO);
        Pump(20);
    }
    // The bar of a row on screen: scrolled into the pane, its middle line read back, the pixels
    // of the bar's colour lie between the client x of the row's Start and Finish.
    void ExpectBarOnScreenOverItsDates(int row)
    {
        const int x1 = Sheet().DateToChartX(Records().GetRowDateField(row, FID_START));
        const int x2 = Sheet().DateToChartX(Records().GetRowDateField(row, FID_FINISH));
        Grid().EnsureVisible(Sheet().RowToGridRow(row), 0);
        Host().SyncFromChild();
        Sheet().ScrollChartToX(x1);
        tvplatform::ChartHostWindow& host = PaneHost();
        host.SyncFromChart();
        host.Refresh();
        host.Update();
        Pump();
        const ChartRect bar = MainBar(row);
        const wxPoint left = ChartToClient(x1, (bar.top + bar.bottom) / 2), right = ChartToClient(x2, left.y);
        const int width = host.GetClientSize().x;
        ASSERT_GT(right.x, left.x + 2);
        ASSERT_LT(right.x, width) << "the bar is wider than the pane";
        const std::vector<std::uint32_t> line = framegui::ScreenRun(host.ClientToScreen(wxPoint(0, left.y)), width);
        const std::uint32_t colour = line[static_cast<std::size_t>((left.x + right.x) / 2)];
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (line[static_cast<std::size_t>(x)] == colour) {
                first = first < 0 ? x : first;
                last = x;
            }
        // The bar's own edge may take a pixel or two inside its dates.
        EXPECT_GE(first, left.x - 1);
        EXPECT_LE(first, left.x + 2);
        EXPECT_LE(last, right.x + 1);
        EXPECT_GE(last, right.x - 2);
    }
};

} // namespace

TEST_F(GanttGestureFrameTest, BarMovedOneColumnTakesTheNextDayAsItsConstraint)
{
    const int row = RowNamed("Related Task 1b");
    ASSERT_GE(row, 0);
    SelectRowByClick(row);
    const std::string constraint = Text(row, FID_CONSTRAINT_DATE), start = Text(row, FID_START);
    const ChartRect bar = MainBar(row);
    const int column = Sheet().m_ganttGeometry.ChartUnitsPerColumn();
    Sheet().SetBarStartFromX(bar.left + column, row, bar.right + column);
    Pump(20);
    EXPECT_TRUE(DateValuesEqual(Records().GetRowDateField(row, FID_CONSTRAINT_DATE), MakeDateValue(2003, 1, 9, 8)))
        << Text(row, FID_CONSTRAINT_DATE);
    const int gridRow = Sheet().RowToGridRow(row);
    for (const int field : {FID_START, FID_FINISH})
        if (GridColumnOf(field) >= 0)
            EXPECT_EQ(Grid().GetItemText(gridRow, GridColumnOf(field)), Text(row, field)) << field;
    ExpectBarOnScreenOverItsDates(row);

    PressUndo([&] { return Text(row, FID_CONSTRAINT_DATE) == constraint; });
    EXPECT_EQ(Text(row, FID_CONSTRAINT_DATE), constraint);
    EXPECT_EQ(Text(row, FID_START), start);
}

TEST_F(GanttGestureFrameTest, BarStretchedOneColumnLastsADayLonger)
{
    const int row = RowNamed("Related Task 1b");
    ASSERT_GE(row, 0);
    SelectRowByClick(row);
    const std::string duration = Text(row, FID_DURATION);
    const PackedDuration before = Records().GetRowDuration(row);
    Sheet().SetBarFinishFromX(MainBar(row).right + Sheet().m_ganttGeometry.ChartUnitsPerColumn(), row);
    Pump(20);
    // One working day (the working minutes of Thursday 2003-01-09) more than the task had.
    const CCalendar* calendar = Records().GetProjectCalendar();
    ASSERT_NE(calendar, nullptr);
    const int day =
        DurationAmount(calendar->WorkingMinutesBetween(MakeDateValue(2003, 1, 9), MakeDateValue(2003, 1, 10), DU_MINUTES));
    EXPECT_GT(day, 0);
    EXPECT_EQ(DurationAmount(Records().GetRowDuration(row)), DurationAmount(before) + day) << Text(row, FID_DURATION);
    ExpectBarOnScreenOverItsDates(row);

    PressUndo([&] { return Text(row, FID_DURATION) == duration; });
    EXPECT_EQ(Text(row, FID_DURATION), duration);
}

TEST_F(GanttGestureFrameTest, LineFromOneBarToAnotherAddsARoutedDependency)
{
    const int from = RowOfId(10), to = RowOfId(12);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    SelectRowByClick(from);
    const std::string predecessors = Text(to, FID_PREDECESSORS);
    const TaskKey fromKey = Records().GetRowTaskKey(from), toKey = Records().GetRowTaskKey(to);
    ASSERT_FALSE(Records().LinkExists(fromKey, toKey));
    Sheet().LinkRowsFromGesture(from, to);
    Pump(20);
    const std::string added = Text(to, FID_PREDECESSORS);
    EXPECT_EQ(added, predecessors.empty() ? "10" : predecessors + ",10");
    ASSERT_TRUE(Records().LinkExists(fromKey, toKey));

    // The chart routes the new line; a point on its route hits it.
    const CProjectTaskSheetView::SGanttLink* line = nullptr;
    for (const CProjectTaskSheetView::SGanttLink& link : Sheet().m_GanttLinks)
        if (link.fromKey == fromKey && link.toKey == toKey)
            line = &link;
    ASSERT_NE(line, nullptr) << "no line for the new dependency";
    std::vector<ChartPoint> route;
    ASSERT_EQ(Sheet().RouteDependencyLine(*line, false, route), 1);
    ASSERT_GE(route.size(), 2u);
    Grid().EnsureVisible(Sheet().RowToGridRow(from), 0);
    Host().SyncFromChild();
    // Where other lines run beside it a segment's middle may hit them first: some segment's
    // middle hits this line.
    bool hit = false;
    for (std::size_t i = 1; i < route.size() && !hit; ++i) {
        const ChartPoint& a = route[i - 1];
        const ChartPoint& b = route[i];
        Sheet().ScrollChartToX((a.x + b.x) / 2);
        PaneHost().SyncFromChart();
        Pump();
        const wxPoint middle = ChartToClient((a.x + b.x) / 2, (a.y + b.y) / 2);
        TaskKey hitFrom = 0, hitTo = 0;
        hit = Sheet().HitTestDependencyLine({middle.x, middle.y}, hitFrom, hitTo) && hitFrom == fromKey &&
              hitTo == toKey;
    }
    EXPECT_TRUE(hit) << "no point of the route hits the new line";

    PressUndo([&] { return Text(to, FID_PREDECESSORS) == predecessors; });
    EXPECT_EQ(Text(to, FID_PREDECESSORS), predecessors);
    EXPECT_FALSE(Records().LinkExists(fromKey, toKey));
}
