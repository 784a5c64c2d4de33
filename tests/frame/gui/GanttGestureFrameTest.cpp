// The Gantt pane's gestures on the sample plan in the real frame under Xvfb: a bar moved with
// Ctrl and stretched by one timescale column and a line drawn from one bar to another, each
// played by the simulator on the pane (the press, the pointer's steps while the tracker's loop
// runs, the release), written to the task, shown by grid and chart and taken back by Ctrl+Z.
#include "SheetFrameFixture.h"

#include "platform/ModalInputLoop.h"
#include "platform/Window.h"
#include "platform/ui/ChartHostWindow.h"
#include "records/ProjectRecords.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using framegui::MainFrame;
using framegui::Pump;

// The rest of a drag while the pane's tracker loop runs: each tick of the timer (the loop
// dispatches timers) moves the pointer one step toward the end, then the button comes up. The
// input is the simulator's, or, when the simulator's press never reached the pane, handed to
// the loop as the host would hand it.
class CDragSteps : public wxTimer
{
public:
    CDragSteps(tvplatform::ChartHostWindow& host, wxPoint from, wxPoint to, unsigned keys, bool posted)
        : m_host(host), m_from(from), m_to(to), m_keys(keys), m_posted(posted)
    {
    }
    bool Finished() const { return m_finished; }
    void Notify() override
    {
        if (m_step < kSteps) {
            ++m_step;
            const wxPoint at(m_from.x + (m_to.x - m_from.x) * m_step / kSteps, m_from.y + (m_to.y - m_from.y) * m_step / kSteps);
            if (m_posted)
                Deliver(tvplatform::kMsgMouseMove, at);
            else
                m_input.MouseMove(m_host.ClientToScreen(at));
            return;
        }
        Stop();
        if (m_posted)
            Deliver(tvplatform::kMsgLButtonUp, m_to);
        else
            m_input.MouseUp();
        m_finished = true;
    }

private:
    static constexpr int kSteps = 8;
    void Deliver(unsigned message, wxPoint at)
    {
        tvplatform::DeliverModalInput(m_host.Chart(), {message, m_keys, tvplatform::MakePointParam(at.x, at.y)});
    }
    tvplatform::ChartHostWindow& m_host;
    wxUIActionSimulator m_input;
    wxPoint m_from, m_to;
    unsigned m_keys;
    bool m_posted;
    int m_step = 0;
    bool m_finished = false;
};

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
    wxPoint ClientOf(const ChartRect& chart, bool right)
    {
        return ChartToClient(right ? chart.right : chart.left, (chart.top + chart.bottom) / 2);
    }
    // One timescale column in the pane's pixels from a bar's left edge, by the view's geometry:
    // the least pixel distance whose chart distance is a whole column (a column is a fraction
    // of pixels wide; a pixel short of it the bar's start stays in its column).
    int ColumnPixels(const ChartRect& bar)
    {
        const int units = Sheet().m_ganttGeometry.ChartUnitsPerColumn();
        const wxPoint left = ClientOf(bar, false);
        const int x0 = ClientToChartX(left);
        int dx = 1;
        while (dx < 4 * units && ClientToChartX(left + wxPoint(dx, 0)) - x0 < units)
            ++dx;
        return dx;
    }
    int ClientToChartX(wxPoint client)
    {
        ChartPoint point{client.x, client.y};
        Pane().Send(CCM_CLIENTTOCHART, 0, &point);
        return point.x;
    }
    // The row's bar scrolled into the pane (its row into the grid, its start into the chart).
    void ShowBar(int row)
    {
        Grid().EnsureVisible(Sheet().RowToGridRow(row), 0);
        Host().SyncFromChild();
        Sheet().ScrollChartToX(std::max(0, MainBar(row).left - 2 * Sheet().m_ganttGeometry.ChartUnitsPerColumn()));
        PaneHost().SyncFromChart();
        PaneHost().Update();
        Pump();
    }
    // A drag on the pane from one client point to another, with Ctrl held when asked: the
    // simulator's press, then its steps and release while the tracker's loop runs, until the
    // condition holds. When the press never starts a loop on the pane, the press goes to the
    // pane's window and the rest to the loop as the host hands them, and the test says so.
    void Drag(wxPoint from, wxPoint to, bool ctrl, const std::function<bool()>& arrived)
    {
        tvplatform::ChartHostWindow& host = PaneHost();
        wxUIActionSimulator input;
        wxMilliSleep(600); // past the double-click time of any click before
        input.MouseMove(host.ClientToScreen(from));
        Pump();
        if (ctrl)
            input.KeyDown(WXK_CONTROL);
        Pump(2);
        bool started = false;
        {
            CDragSteps steps(host, from, to, ctrl ? tvplatform::kMouseControl : 0u, false);
            input.MouseDown();
            steps.Start(30);
            for (int wait = 0; wait < 300 && !(steps.Finished() && tvplatform::ModalInputWindow() == 0); ++wait) {
                started = started || tvplatform::ModalInputWindow() == host.Chart();
                Pump(1);
            }
            steps.Stop();
            if (!steps.Finished())
                input.MouseUp();
        }
        if (ctrl)
            input.KeyUp(WXK_CONTROL);
        Pump(20);
        if (started || arrived())
            return;
        GTEST_LOG_(INFO) << "the simulated press started no drag on the pane; posting the gesture";
        const unsigned keys = ctrl ? tvplatform::kMouseLeft | tvplatform::kMouseControl : tvplatform::kMouseLeft;
        CDragSteps steps(host, from, to, keys, true);
        steps.Start(30);
        tvplatform::SendWindowMessage(host.Chart(), tvplatform::kMsgLButtonDown, keys,
                                      tvplatform::MakePointParam(from.x, from.y));
        for (int wait = 0; wait < 300 && !steps.Finished(); ++wait)
            Pump(1);
        Pump(20);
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

// Ctrl and a drag of the bar's middle one column right: the task is constrained to start on the
// next day at the day's start, grid and bar show the dates the records hold, Ctrl+Z takes it back.
TEST_F(GanttGestureFrameTest, BarMovedOneColumnTakesTheNextDayAsItsConstraint)
{
    const int row = RowNamed("Related Task 1b");
    ASSERT_GE(row, 0);
    const std::string constraint = Text(row, FID_CONSTRAINT_DATE), start = Text(row, FID_START);
    ShowBar(row);
    const ChartRect bar = MainBar(row);
    const wxPoint left = ClientOf(bar, false), right = ClientOf(bar, true);
    const wxPoint middle((left.x + right.x) / 2, left.y);
    const int column = ColumnPixels(bar);
    ASSERT_GT(column, 4);
    Drag(middle, middle + wxPoint(column, 0), true, [&] { return Text(row, FID_CONSTRAINT_DATE) != constraint; });
    EXPECT_EQ(Pane().m_lastGesture.kind, CGanttVandrel::SGesture::kMove);
    EXPECT_TRUE(Pane().m_lastGesture.completed);
    EXPECT_TRUE(DateValuesEqual(Records().GetRowDateField(row, FID_CONSTRAINT_DATE), MakeDateValue(2003, 1, 9, 8)))
        << Text(row, FID_CONSTRAINT_DATE);
    const int gridRow = Sheet().RowToGridRow(row);
    for (const int field : {FID_START, FID_FINISH})
        if (GridColumnOf(field) >= 0) {
            EXPECT_EQ(Grid().GetItemText(gridRow, GridColumnOf(field)), Text(row, field)) << field;
        }
    ExpectBarOnScreenOverItsDates(row);

    PressUndo([&] { return Text(row, FID_CONSTRAINT_DATE) == constraint; });
    EXPECT_EQ(Text(row, FID_CONSTRAINT_DATE), constraint);
    EXPECT_EQ(Text(row, FID_START), start);
}

// The bar's right end dragged one column right: the one-day task lasts two days.
TEST_F(GanttGestureFrameTest, BarStretchedOneColumnLastsADayLonger)
{
    const int row = RowNamed("Related Task 1b");
    ASSERT_GE(row, 0);
    const std::string duration = Text(row, FID_DURATION);
    ASSERT_EQ(duration, "1d");
    ShowBar(row);
    const ChartRect bar = MainBar(row);
    // The end the pane stretches from: the rightmost point of the bar's middle line, a few
    // pixels past the bar, that hits its end.
    wxPoint end = ClientOf(bar, true) + wxPoint(4, 0);
    CGanttVandrel::SBarHit hit;
    while (end.x > ClientOf(bar, false).x && !(Pane().HitTestBarAt({end.x, end.y}, hit) == row && hit.part == 2))
        --end.x;
    ASSERT_EQ(hit.part, 2) << "no end to take on the bar";
    Drag(end, end + wxPoint(ColumnPixels(bar), 0), false, [&] { return Text(row, FID_DURATION) != duration; });
    EXPECT_EQ(Pane().m_lastGesture.kind, CGanttVandrel::SGesture::kEnd);
    EXPECT_EQ(Text(row, FID_DURATION), "2d");
    const int gridRow = Sheet().RowToGridRow(row);
    if (GridColumnOf(FID_DURATION) >= 0) {
        EXPECT_EQ(Grid().GetItemText(gridRow, GridColumnOf(FID_DURATION)), "2d");
    }
    ExpectBarOnScreenOverItsDates(row);

    PressUndo([&] { return Text(row, FID_DURATION) == duration; });
    EXPECT_EQ(Text(row, FID_DURATION), duration);
}

// A plain drag from one bar onto another: the second task follows the first, the chart routes
// the new line, Ctrl+Z removes it.
TEST_F(GanttGestureFrameTest, LineFromOneBarToAnotherAddsARoutedDependency)
{
    const int from = RowOfId(10), to = RowOfId(12);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    const std::string predecessors = Text(to, FID_PREDECESSORS);
    const TaskKey fromKey = Records().GetRowTaskKey(from), toKey = Records().GetRowTaskKey(to);
    ASSERT_FALSE(Records().LinkExists(fromKey, toKey));
    ShowBar(to);
    const ChartRect a = MainBar(from), b = MainBar(to);
    const wxPoint start((ClientOf(a, false).x + ClientOf(a, true).x) / 2, ClientOf(a, false).y);
    const wxPoint end((ClientOf(b, false).x + ClientOf(b, true).x) / 2, ClientOf(b, false).y);
    ASSERT_GT(start.y, 0) << "the first bar lies above the pane";
    ASSERT_GT(end.x, 0);
    ASSERT_LT(end.x, PaneHost().GetClientSize().x) << "the second bar lies outside the pane";
    ASSERT_LT(end.y, PaneHost().GetClientSize().y) << "the second bar lies below the pane";
    Drag(start, end, false, [&] { return Text(to, FID_PREDECESSORS) != predecessors; });
    EXPECT_EQ(Pane().m_lastGesture.kind, CGanttVandrel::SGesture::kLink);
    const std::string added = Text(to, FID_PREDECESSORS);
    EXPECT_EQ(added, predecessors.empty() ? "10" : predecessors + ",10");
    ASSERT_TRUE(Records().LinkExists(fromKey, toKey));
    if (GridColumnOf(FID_PREDECESSORS) >= 0) {
        EXPECT_EQ(Grid().GetItemText(Sheet().RowToGridRow(to), GridColumnOf(FID_PREDECESSORS)), added);
    }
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
