// The task sheet in the real frame under Xvfb: the imported sample plan scrolled, collapsed and
// switched to the Gantt view with real input, a grouped plan with header columns changed from
// the ribbon, and what reaches the screen read back from the X server.
#include "FrameDocumentFixture.h"

#include "chartviews/CalloutCommands.h"
#include "document/ProjectDocument.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "frame/QuenmarkApp.h"
#include "frame/RibbonLayout.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/ui/ChartHostWindow.h"
#include "platform/ui/GridHostWindow.h"
#include "shell/ui/NotesPane.h"
#include "shell/ui/TaskNavigatorPane.h"
#include "shell/ui/ViewTree.h"
#include "support/TestSupport.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "values/DateType.h"
#include "values/FieldIds.h"
#include "values/ValueTypes.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using framegui::ClickAt;
using framegui::ClickButton;
using framegui::Pump;
using framegui::ScreenPixel;
using framegui::ScreenRun;

CMainFrame& Frame() { return *TheApp()->GetMainFrame(); }

void CloseDocuments()
{
    for (CChildFrame* child : Frame().GetChildFrames())
        Frame().CloseDocumentFrame(child, false);
    Pump();
}

// One wheel step (positive rotation: away from the user) at the centre of a window's client
// area. The simulator has no wheel: the toolkit's wheel event goes to the window.
void WheelStep(wxWindow& window, int rotation)
{
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetPosition(wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
    wheel.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(wheel);
}

class TaskSheetFrameTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (Frame().IsMaximized() == false)
            Frame().Maximize(true);
        CloseDocuments();
        TheApp()->NewDocument();
        Pump();
    }
    CChildFrame* Child() { return Frame().GetActiveChildFrame(); }
    CProjectTaskSheetView& Sheet() { return Child()->GetSheetView()->GetSheetView(); }
    CMyGridCtrl& Grid() { return *Sheet().GetGrid(); }
    tvplatform::GridHostWindow& Host() { return *Child()->GetSheetView()->GetGridHost(); }
    CProjectRecords& Records() { return Child()->GetDocument().GetRecords(); }
    CTaskSheetViewStyle& Style() { return *Sheet().GetTaskSheetViewStyle(); }

    tvtest::TempDir m_temp;

    // Opens the corpus's sample plan; false (the test skips) without the corpus.
    bool OpenSample()
    {
        const fs::path sample = tvtest::CorpusDir() / "mspdi" / "sample.xml";
        if (tvtest::CorpusDir().empty() || !fs::exists(sample))
            return false;
        CloseDocuments();
        EXPECT_NE(TheApp()->OpenDocumentFile(sample.string(), true), nullptr);
        Pump();
        return true;
    }
    // Opens a copy of the repository's grouped plan: five tasks grouped by Text1 ("A", "B" and
    // one empty) in the task sheet's own grouping, medium extended headers. True when its task
    // sheet shows.
    bool OpenGroupedPlan()
    {
        const fs::path copy = m_temp / "plan.tvs";
        CloseDocuments();
        fs::copy_file(fs::path(TORVANEL_TEST_FIXTURES) / "plan.tvs", copy, fs::copy_options::overwrite_existing);
        if (!TheApp()->OpenDocumentFile(copy.string(), true))
            return false;
        Pump();
        return Child() && Child()->GetSheetView();
    }
    // Clicks a client point of the grid; a mouse press and release sent to its host when the
    // simulated click does not arrive.
    void ClickGrid(wxPoint client, const std::function<bool()>& arrived) { framegui::ClickWindow(Host(), client, arrived); }
    int NameColumn()
    {
        for (int j = 0; j < Style().GetColumnCount(); ++j)
            if (Style().GetColumnField(j) == FID_NAME)
                return Sheet().StyleColumnToGridColumn(j);
        return -1;
    }
    // The client rectangle of the outline button in a grid row's Name cell.
    wxRect ButtonRect(int gridRow)
    {
        tvplatform::RectI cell;
        EXPECT_TRUE(Grid().GetCellRect(gridRow, NameColumn(), cell));
        const ChartRect button = Style().GetOutlineButtonRect(Child()->GetDocument(), ChartRect{cell.left, cell.top, cell.right, cell.bottom},
                                                              Sheet().GridRowToRow(gridRow));
        return wxRect(button.left, button.top, button.right - button.left, button.bottom - button.top);
    }
    // Whether the screen shows the collapsed outline image at a grid row's button: the image's
    // centre (the crossing of its plus), two pixels along each arm and its frame corner, found
    // within a few pixels of the button rectangle's centre.
    bool ShowsCollapsedImage(int gridRow)
    {
        tvplatform::Bitmap strip(CProjectTaskSheetView::kImageSize, CProjectTaskSheetView::kImageSize);
        strip.Fill(0xFFFFFF);
        {
            tvplatform::DeviceContext dc(strip);
            Sheet().m_ImageList.Draw(dc, CProjectTaskSheetView::kImageCollapsed, 0, 0);
        }
        const std::uint32_t centre = strip.PixelAt(5, 5) & 0xFFFFFF;
        const std::uint32_t frameCorner = strip.PixelAt(1, 1) & 0xFFFFFF;
        const wxRect button = ButtonRect(gridRow);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const wxPoint at =
                    Host().ClientToScreen(wxPoint(button.x + button.width / 2 + dx, button.y + button.height / 2 + dy));
                if (ScreenPixel(at) == centre && ScreenPixel(at + wxPoint(-4, -4)) == frameCorner &&
                    ScreenPixel(at + wxPoint(0, -2)) == centre && ScreenPixel(at + wxPoint(-2, 0)) == centre)
                    return true;
            }
        return false;
    }
    std::vector<int> ShownIds()
    {
        std::vector<int> ids;
        for (int row : Sheet().m_RowID)
            ids.push_back(row >= 0 ? std::stoi(Records().GetRowFieldText(row, FID_ID, 0)) : ~row);
        return ids;
    }
    int VisibleRows()
    {
        const GridCellRange range = Grid().GetVisibleNonFixedCellRange();
        return range.maxRow - range.minRow + 1;
    }
    // Sizes the frame so that the grid shows about `rows` rows.
    void ShowAboutRows(int rows)
    {
        Frame().Maximize(false);
        Pump();
        for (int round = 0; round < 6 && std::abs(VisibleRows() - rows) > 1; ++round) {
            const int rowHeight = std::max(1, Grid().GetRowHeight(1));
            wxSize size = Frame().GetSize();
            size.y -= (VisibleRows() - rows) * rowHeight;
            Frame().SetSize(size);
            Pump(20);
            Host().SyncFromChild();
        }
    }
};

} // namespace

TEST_F(TaskSheetFrameTest, TheSamplePlanScrollsAndThePanesFollowTheFocus)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ClickButton(Frame().GetStatusBar()->FindWindow(ID_STATUS_SHEET), [this] { return Child()->GetSheetView() != nullptr; });
    ASSERT_NE(Child()->GetSheetView(), nullptr);
    EXPECT_EQ(Frame().QueryCommand(ID_EDIT_UNDO).m_text, "Undo Switch to view 'Task Sheet View'");
    std::vector<int> ids;
    for (int id = 1; id <= 19; ++id)
        ids.push_back(id);
    EXPECT_EQ(ShownIds(), ids);
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_STATUS), "Ready");
    EXPECT_EQ(Frame().GetZoomSlider()->GetValue(), 100);

    ShowAboutRows(10);
    EXPECT_LE(std::abs(VisibleRows() - 10), 2) << VisibleRows();
    // Page Down from the first row moves the top row and the focus; the panes follow the focus.
    Sheet().SetFocusRow(1);
    Host().SyncFromChild();
    Host().SetFocus();
    Pump();
    const int top = Grid().GetTopleftNonFixedCell().row;
    wxUIActionSimulator keys;
    keys.Char(WXK_PAGEDOWN);
    Pump(20);
    if (Grid().GetTopleftNonFixedCell().row == top) {
        GTEST_LOG_(INFO) << "the simulated Page Down did not reach the grid; sending it to the host";
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = WXK_PAGEDOWN;
        event.SetEventObject(&Host());
        Host().GetEventHandler()->ProcessEvent(event);
        Pump();
    }
    EXPECT_GT(Grid().GetTopleftNonFixedCell().row, top);
    const int focusRow = Grid().GetFocusCell().row;
    EXPECT_GT(focusRow, 1);
    const int entry = Sheet().GridRowToRow(focusRow);
    ASSERT_GE(entry, 0);
    const TaskKey key = Records().GetRowTaskKey(entry);
    CTaskNavigatorPane* tasks = Frame().GetTasksPane();
    EXPECT_EQ(tasks->GetTree()->GetSelection(), tasks->FindItem(key));
    EXPECT_EQ(Frame().GetNotesPane()->GetShownRow(), Records().FindRowOfTaskKey(key));

    // The wheel over the grid moves the top row back up.
    const int scrolled = Grid().GetTopleftNonFixedCell().row;
    const wxRect area = Host().GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(wxPoint(area.x + area.width / 2, area.y + area.height / 2));
    Pump();
    WheelStep(Host(), 120);
    Pump();
    EXPECT_LT(Grid().GetTopleftNonFixedCell().row, scrolled);
}

TEST_F(TaskSheetFrameTest, TheOutlineButtonCollapsesAndTheGanttSelectorKeepsTheView)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ASSERT_TRUE(Frame().Execute(ID_STATUS_SHEET));
    Pump(40);
    ASSERT_NE(Child()->GetSheetView(), nullptr);
    const std::string undo = Frame().QueryCommand(ID_EDIT_UNDO).m_text;
    ASSERT_EQ(Records().GetRowFieldText(Sheet().GridRowToRow(7), FID_NAME, 0), "Task Relationships");
    const TaskKey key = Records().GetRowTaskKey(Sheet().GridRowToRow(7));
    CTaskNavigatorPane* tasks = Frame().GetTasksPane();

    // The button lies from the Name cell's left + 4 to left + 16 (indent 1), centred.
    tvplatform::RectI cell;
    ASSERT_TRUE(Grid().GetCellRect(7, NameColumn(), cell));
    const wxRect button = ButtonRect(7);
    EXPECT_EQ(button.x, cell.left + 4);
    EXPECT_EQ(button.width, 12);
    const wxPoint centre(button.x + button.width / 2, button.y + button.height / 2);
    ClickGrid(centre, [this] { return Sheet().m_RowID.size() == 7u; });
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Sheet().GridRowToRow(8), -1);
    EXPECT_FALSE(tasks->GetTree()->IsExpanded(tasks->FindItem(key)));
    Host().Update();
    Pump();
    EXPECT_TRUE(ShowsCollapsedImage(7)) << "no collapsed outline image at the Name cell's button";
    // Past the double-click time, so that the second click is a click of its own.
    wxMilliSleep(800);
    Pump();
    ClickGrid(centre, [this] { return Sheet().m_RowID.size() == 19u; });
    EXPECT_EQ(Sheet().m_RowID.size(), 19u);
    EXPECT_TRUE(tasks->GetTree()->IsExpanded(tasks->FindItem(key)));
    // A view-only change: Undo still names the view switch.
    EXPECT_EQ(Frame().QueryCommand(ID_EDIT_UNDO).m_text, undo);

    // Gantt: the same view object with the chart column last and the chart pane over it.
    CProjectTaskSheetView* view = &Sheet();
    const int columns = Grid().GetColumnCount();
    ClickButton(Frame().GetStatusBar()->FindWindow(ID_STATUS_GANTT),
                [this] { return Child()->GetDocument().GetViewManager().GetCurrentViewName() != "Task Sheet View"; });
    EXPECT_EQ(&Sheet(), view);
    EXPECT_EQ(Grid().GetColumnCount(), columns + 1);
    EXPECT_GT(Grid().GetColumnWidth(Grid().GetColumnCount() - 1), 1);
    EXPECT_NE(Sheet().m_pGanttPane, nullptr);
    // Ctrl+Z goes back to the task sheet.
    Host().SetFocus();
    Pump();
    wxUIActionSimulator keys;
    keys.Char('z', wxMOD_CONTROL);
    Pump(20);
    if (Child()->GetDocument().GetViewManager().GetCurrentViewName() != "Task Sheet View") {
        GTEST_LOG_(INFO) << "the simulated Ctrl+Z did not reach the frame; running Undo";
        Frame().Execute(ID_EDIT_UNDO);
        Pump();
    }
    EXPECT_EQ(Child()->GetDocument().GetViewManager().GetCurrentViewName(), "Task Sheet View");
    EXPECT_EQ(&Sheet(), view);
    EXPECT_EQ(Grid().GetColumnCount(), columns);
}

// The Gantt pane of the active sheet on screen.
static tvplatform::ChartHostWindow& PaneHost()
{
    CGanttVandrel* pane = Frame().GetActiveChildFrame()->GetSheetView()->GetSheetView().m_pGanttPane;
    return *dynamic_cast<tvplatform::ChartHostWindow*>(tvplatform::HostWindow::ForWindow(pane->GetSafeHwnd()));
}

// A chart point as a client point of the pane.
static wxPoint ChartToClient(const CGanttVandrel& pane, int x, int y)
{
    ChartPoint point{x, y};
    pane.Send(CCM_CHARTTOCLIENT, 0, &point);
    return wxPoint(point.x, point.y);
}

// The x of each pixel of a colour in a run read from a screen row, offset by the run's left x.
static std::vector<int> PixelsOfColour(const std::vector<std::uint32_t>& run, std::uint32_t colour, int left)
{
    std::vector<int> xs;
    for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i] == colour)
            xs.push_back(left + static_cast<int>(i));
    return xs;
}

// The non-working shading of the sample's calendar (RGB 239, 242, 247).
constexpr std::uint32_t kShade = 0xF7F2EF;

TEST_F(TaskSheetFrameTest, TheGanttViewDrawsTheSamplePlansBars)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ASSERT_TRUE(Frame().Execute(ID_STATUS_GANTT));
    Pump(40);
    ASSERT_NE(Child()->GetSheetView(), nullptr);
    CProjectTaskSheetView& sheet = Sheet();
    ASSERT_NE(sheet.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *sheet.m_pGanttPane;
    tvplatform::ChartHostWindow& host = PaneHost();
    ASSERT_TRUE(host.IsShown());
    const std::uint32_t white = 0xFFFFFF;

    // Each bar lies in its task's grid row, where the pane over the chart column shows it.
    for (const char* name : {"Related Task 1b", "Second Task", "Third task"}) {
        int row = -1;
        for (int r = 0; r < Records().Rows().GetRowCount() && row < 0; ++r)
            if (Records().GetRowFieldText(r, FID_NAME, 0) == name)
                row = r;
        ASSERT_GE(row, 0) << name;
        const DateValue start = Records().GetRowDateField(row, FID_START);
        const DateValue finish = Records().GetRowDateField(row, FID_FINISH);
        const int x1 = sheet.DateToChartX(start), x2 = sheet.DateToChartX(finish);
        ChartBarHitRecord bar;
        bar.rowId = row;
        bar.index = 0;
        ASSERT_EQ(pane.Send(CCM_GETBARRECT, 0, &bar), row) << name;
        // The task's row in view (the pane follows the grid down), its Start at the pane's left.
        Grid().EnsureVisible(sheet.RowToGridRow(row), 0);
        Host().SyncFromChild();
        Pump();
        sheet.ScrollChartToX(x1);
        host.SyncFromChart();
        host.Refresh();
        host.Update();
        Pump();
        const int y = (bar.rect.top + bar.rect.bottom) / 2;
        const wxPoint left = ChartToClient(pane, x1, y), right = ChartToClient(pane, x2, y);
        // Along the bar's middle line the bar's colour lies between the client x of its Start and
        // Finish (the part in the pane); a milestone's marker is centred on its date.
        const int width = host.GetClientSize().x;
        ASSERT_GE(left.y, 0) << name;
        ASSERT_LT(left.y, host.GetClientSize().y) << name << ": the row is below the pane";
        const std::vector<std::uint32_t> line = ScreenRun(host.ClientToScreen(wxPoint(0, left.y)), width);
        if (start.m_dt < finish.m_dt) {
            const int shownLeft = std::max(left.x, 0), shownRight = std::min(right.x, width - 1);
            ASSERT_LT(shownLeft + 2, shownRight) << name << ": the bar is not in the pane";
            const std::uint32_t colour = line[static_cast<std::size_t>((shownLeft + shownRight) / 2)];
            EXPECT_NE(colour, white) << name;
            EXPECT_NE(colour, kShade) << name;
            const std::vector<int> coloured = PixelsOfColour(line, colour, 0);
            ASSERT_FALSE(coloured.empty()) << name;
            EXPECT_GE(coloured.front(), left.x - 1) << name;
            EXPECT_LE(coloured.back(), right.x + 1) << name;
            EXPECT_LE(coloured.front(), shownLeft + 2) << name;
            EXPECT_GE(coloured.back(), shownRight - 2) << name;
        } else {
            std::vector<int> marker;
            for (int x = std::max(0, left.x - 20); x < std::min(width, left.x + 21); ++x)
                if (line[static_cast<std::size_t>(x)] != white && line[static_cast<std::size_t>(x)] != kShade)
                    marker.push_back(x);
            ASSERT_FALSE(marker.empty()) << name << ": no milestone marker";
            EXPECT_NEAR(marker.front() + marker.back(), 2 * left.x, 2) << name << ": milestone off its date";
        }
        tvplatform::RectI cell;
        ASSERT_TRUE(Grid().GetCellRect(sheet.RowToGridRow(row), 0, cell)) << name;
        const int gridY = left.y + host.GetPosition().y;
        EXPECT_GE(gridY, cell.top) << name;
        EXPECT_LT(gridY, cell.bottom) << name;
        // The header's lower tier labels the Start day over the first bar: some text in the day's
        // column between the tier's top and its ticks.
        if (std::string(name) == "Related Task 1b") {
            Host().Refresh();
            Host().Update();
            Pump();
            DateParts parts;
            ASSERT_TRUE(SplitDateValue(start, parts));
            const DateValue day = MakeDateValue(parts.year, parts.month, parts.day);
            const int dayLeft = host.GetPosition().x + ChartToClient(pane, sheet.DateToChartX(day), 0).x;
            const int dayRight =
                host.GetPosition().x + ChartToClient(pane, sheet.DateToChartX({day.m_dt + 1, DATE_VALID}), 0).x;
            ASSERT_GT(dayRight - dayLeft, 8) << name;
            tvplatform::RectI header;
            ASSERT_TRUE(Grid().GetCellRect(0, Grid().GetColumnCount() - 1, header));
            bool label = false;
            for (int ly = (header.top + header.bottom) / 2 + 2; ly < header.bottom - 2 && !label; ++ly) {
                const std::vector<std::uint32_t> run =
                    ScreenRun(Host().ClientToScreen(wxPoint(dayLeft + 2, ly)), dayRight - dayLeft - 3);
                label = std::any_of(run.begin(), run.end(), [&](std::uint32_t c) { return c != run.front(); });
            }
            EXPECT_TRUE(label) << "no tier-0 label over the Start day of " << name;
        }
    }

    // Saturday 2003-01-11 is shaded down the pane, below the rows' bars.
    const int saturday = sheet.DateToChartX(MakeDateValue(2003, 1, 11, 12));
    sheet.ScrollChartToX(saturday - 200);
    host.SyncFromChart();
    host.Refresh();
    host.Update();
    Pump();
    const wxPoint noon = ChartToClient(pane, saturday, 0);
    ASSERT_GE(noon.x, 0);
    ASSERT_LT(noon.x, host.GetClientSize().x);
    int shaded = 0, samples = 0;
    for (int sy = 2; sy < host.GetClientSize().y; sy += 9, ++samples)
        shaded += ScreenPixel(host.ClientToScreen(wxPoint(noon.x, sy))) == kShade ? 1 : 0;
    EXPECT_GT(2 * shaded, samples) << "Saturday 2003-01-11 is not shaded on the screen";

    // The wheel over the pane scrolls the chart sideways; the grid takes the focus.
    ChartPoint before;
    ASSERT_NE(pane.Send(CCM_GETSCROLLPOS, 0, &before), 0);
    WheelStep(host, -120);
    Pump(20);
    Host().Update();
    Pump();
    ChartPoint after;
    ASSERT_NE(pane.Send(CCM_GETSCROLLPOS, 0, &after), 0);
    EXPECT_GT(after.x, before.x);
    EXPECT_EQ(tvplatform::FocusWindow(), Grid().GetSafeHwnd());

    // Page Down in the grid moves every bar up by the heights of the rows scrolled past.
    ShowAboutRows(10);
    Sheet().SetFocusRow(1);
    Host().SyncFromChild();
    const int topBefore = Grid().GetTopleftNonFixedCell().row;
    ChartBarHitRecord last;
    last.rowId = Sheet().m_RowID.back();
    last.index = -2;
    ASSERT_EQ(pane.Send(CCM_GETBARRECT, 0, &last), last.rowId);
    const int yBefore = ChartToClient(pane, last.rect.left, last.rect.top).y;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_PAGEDOWN;
    key.SetEventObject(&Host());
    Host().GetEventHandler()->ProcessEvent(key);
    Pump();
    const int topAfter = Grid().GetTopleftNonFixedCell().row;
    ASSERT_GT(topAfter, topBefore);
    int scrolled = 0;
    for (int r = topBefore; r < topAfter; ++r)
        scrolled += Grid().GetRowHeight(r);
    EXPECT_NEAR(ChartToClient(pane, last.rect.left, last.rect.top).y, yBefore - scrolled, 1);

    // Collapsing "Task Relationships" removes the bars of IDs 8 to 19; expanding brings them
    // back.
    const int summary = Sheet().GridRowToRow(7);
    ASSERT_EQ(Records().GetRowFieldText(summary, FID_NAME, 0), "Task Relationships");
    const int child = Sheet().GridRowToRow(8);
    Sheet().SelectTaskAtRow(summary);
    Sheet().OnCommand(ID_TOGGLE_SUMMARY);
    Pump();
    ChartBarHitRecord gone;
    gone.rowId = child;
    gone.index = 0;
    EXPECT_EQ(Sheet().m_pGanttPane->Send(CCM_GETBARRECT, 0, &gone), -1);
    Sheet().SelectTaskAtRow(summary);
    Sheet().OnCommand(ID_TOGGLE_SUMMARY);
    Pump();
    ChartBarHitRecord back;
    back.rowId = child;
    back.index = -2;
    EXPECT_EQ(Sheet().m_pGanttPane->Send(CCM_GETBARRECT, 0, &back), child);
}

TEST_F(TaskSheetFrameTest, AGroupedPlanShowsGroupRowsUnderHeaderColumns)
{
    ASSERT_TRUE(OpenGroupedPlan());
    CProjectTaskSheetView& sheet = Sheet();
    // Group rows above their tasks, no blank rows: A (Survey, Permits), B (Design, Build), the
    // group of empty values (Budget).
    std::vector<std::string> names;
    int groups = 0;
    for (int row : sheet.m_RowID) {
        ASSERT_GE(row, 0);
        const TaskKey key = Records().GetRowTaskKey(row);
        groups += key >= kFirstDummyTaskKey ? 1 : 0;
        names.push_back(key >= kFirstDummyTaskKey ? "group" : Records().GetRowFieldText(row, FID_NAME, 0));
    }
    EXPECT_EQ(groups, 3);
    EXPECT_EQ(names.front(), "group");
    EXPECT_EQ(Style().m_exhdr, 2);
    ASSERT_GE(sheet.m_nHeaderColumns, 1);
    const int header = Grid().GetFixedColumnCount();
    EXPECT_EQ(Grid().GetColumnWidth(header), 20);
    // Each group's header cell heads a span over its tasks.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != "group")
            continue;
        std::uintptr_t tasksBelow = 0;
        for (std::size_t j = i + 1; j < names.size() && names[j] != "group"; ++j)
            ++tasksBelow;
        GridItem head;
        head.row = static_cast<int>(i) + 1;
        head.col = header;
        sheet.FillCellInfo(head);
        EXPECT_EQ(head.state & 0x800u, 0x800u) << i;
        EXPECT_EQ(head.data, tasksBelow) << i;
    }
    auto* list = dynamic_cast<wxChoice*>(Frame().GetRibbonControl(ID_EXTEND_HEADERS));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelection(), 2);

    // Put the focus on Design's Name cell, then choose "none" in the ribbon.
    int designRow = -1;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == "Design")
            designRow = static_cast<int>(i) + 1;
    ASSERT_GT(designRow, 0);
    sheet.SelectTaskAtRow(sheet.GridRowToRow(designRow));
    const int styleColumn = sheet.GridColumnToStyleColumn(Grid().GetFocusCell().col);
    Frame().UpdateCommandStates();
    Pump();
    list->SetFocus();
    Pump();
    wxUIActionSimulator keys;
    const bool chosen = keys.Select(list->GetString(0));
    Pump(20);
    if (!chosen || sheet.m_nHeaderColumns != 0) {
        GTEST_LOG_(INFO) << "the simulator could not choose in the ribbon's list; sending the choice";
        keys.Char(WXK_ESCAPE); // a list left open by the simulator closes
        Pump();
        list->SetSelection(0);
        wxCommandEvent event(wxEVT_CHOICE, list->GetId());
        event.SetInt(0);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    Pump();
    EXPECT_EQ(Style().m_exhdr, 0);
    EXPECT_EQ(sheet.m_nHeaderColumns, 0);
    const GridCellId focus = Grid().GetFocusCell();
    EXPECT_EQ(Records().GetRowFieldText(sheet.GridRowToRow(focus.row), FID_NAME, 0), "Design");
    EXPECT_EQ(sheet.GridColumnToStyleColumn(focus.col), styleColumn);
}

TEST_F(TaskSheetFrameTest, TheScreenShowsSpanFillsAndGridLines)
{
    ASSERT_TRUE(OpenGroupedPlan());
    Host().Refresh();
    Host().Update();
    Pump(20);

    // A span head's fill, inside its cell, is its cell style's fill.
    const int header = Grid().GetFixedColumnCount();
    GridItem head;
    head.row = 1;
    head.col = header;
    Sheet().FillCellInfo(head);
    tvplatform::RectI cell;
    ASSERT_TRUE(Grid().GetCellRect(1, header, cell));
    EXPECT_EQ(ScreenPixel(Host().ClientToScreen(wxPoint(cell.left + 3, cell.top + 3))), head.backColor & 0xFFFFFF);

    // Grid lines between rows: the last pixel row of a data cell has the line colour.
    ASSERT_TRUE(Grid().GetCellRect(2, NameColumn(), cell));
    const std::uint32_t line = Grid().options.gridLineColor & 0xFFFFFF;
    EXPECT_EQ(ScreenPixel(Host().ClientToScreen(wxPoint(cell.right - 3, cell.bottom))), line);
    EXPECT_NE(ScreenPixel(Host().ClientToScreen(wxPoint(cell.right - 3, (cell.top + cell.bottom) / 2))), line);
}


// Whether some value lies within one of x.
static bool HasNear(const std::vector<int>& values, int x)
{
    return std::any_of(values.begin(), values.end(), [x](int v) { return std::abs(v - x) <= 1; });
}

TEST_F(TaskSheetFrameTest, TheTimescaleHeaderFollowsTheChartSideways)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ASSERT_TRUE(Frame().Execute(ID_STATUS_GANTT));
    Pump(40);
    CProjectTaskSheetView& sheet = Sheet();
    ASSERT_NE(sheet.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *sheet.m_pGanttPane;
    tvplatform::ChartHostWindow& host = PaneHost();
    ASSERT_TRUE(host.IsShown());
    // The sample's lower tier: one day a column, labels centred, ticks between the columns.
    const CGanttTimescale::STier& days = Style().m_timescale.m_tiers[0];
    ASSERT_EQ(days.units, TSU_DAY);
    ASSERT_EQ(days.count, 1);
    ASSERT_EQ(days.align, 1);
    ASSERT_TRUE(days.ticks);
    tvplatform::RectI header;
    ASSERT_TRUE(Grid().GetCellRect(0, Grid().GetColumnCount() - 1, header));
    // The part of the header strip over the pane, in the grid's client x, less a few pixels at
    // both ends where a column line may be cut.
    const int left = host.GetPosition().x, width = host.GetClientSize().x;
    ASSERT_GT(width, 200);
    const int tickY = header.bottom - 2;
    const int tierTop = (header.top + header.bottom) / 2 + 2;
    // What the screen shows of the header, checked against the chart's own day boundaries on
    // the screen; the header strip's tick row is handed back.
    auto checkHeader = [&](const char* when, std::vector<std::uint32_t>& tickRow) {
        Host().Update();
        host.Update();
        Pump();
        tickRow = ScreenRun(Host().ClientToScreen(wxPoint(left, tickY)), width);
        const std::vector<int> ticks = PixelsOfColour(tickRow, 0, left);
        // The chart's day boundaries over the pane, in the grid's client x.
        std::vector<int> boundaries;
        ChartPoint first{0, 0};
        pane.Send(CCM_CLIENTTOCHART, 0, &first);
        DateValue day;
        EXPECT_TRUE(sheet.ChartXToDate(first.x, day)) << when;
        DateParts parts;
        EXPECT_TRUE(SplitDateValue(day, parts)) << when;
        for (int d = 0; d < 30; ++d) {
            const DateValue midnight = MakeDateValue(parts.year, parts.month, parts.day);
            const int x = left + ChartToClient(pane, sheet.DateToChartX({midnight.m_dt + d, DATE_VALID}), 0).x;
            if (x >= left + 3 && x < left + width - 3)
                boundaries.push_back(x);
        }
        ASSERT_GE(boundaries.size(), 3u) << when;
        // A tick one pixel right of every day's right edge, and none elsewhere (the header and
        // the chart round their own pixels: one more pixel either way).
        for (int x : boundaries)
            EXPECT_TRUE(HasNear(ticks, x + 1)) << when << ": no header tick at the day boundary x " << x;
        for (int x : ticks) {
            if (x >= left + 3 && x < left + width - 3) {
                EXPECT_TRUE(HasNear(boundaries, x - 1)) << when << ": a header tick at x " << x << " off the chart's days";
            }
        }
        // Each day's label lies in its column, centred within a few pixels.
        std::vector<int> labelLeft(boundaries.size(), INT_MAX), labelRight(boundaries.size(), INT_MIN);
        for (int y = tierTop; y < tickY; ++y) {
            const std::vector<std::uint32_t> row = ScreenRun(Host().ClientToScreen(wxPoint(left, y)), width);
            for (int i = 0; i < width; ++i) {
                if (row[i] == tickRow[i])
                    continue;
                const int x = left + i;
                for (std::size_t k = 0; k + 1 < boundaries.size(); ++k)
                    if (x > boundaries[k] && x < boundaries[k + 1]) {
                        labelLeft[k] = std::min(labelLeft[k], x);
                        labelRight[k] = std::max(labelRight[k], x);
                    }
            }
        }
        for (std::size_t k = 0; k + 1 < boundaries.size(); ++k) {
            ASSERT_LE(labelLeft[k], labelRight[k]) << when << ": no label between x " << boundaries[k] << " and " << boundaries[k + 1];
            EXPECT_GT(labelLeft[k], boundaries[k] + 1) << when;
            EXPECT_LT(labelRight[k], boundaries[k + 1] - 1) << when;
            EXPECT_NEAR(labelLeft[k] + labelRight[k], boundaries[k] + boundaries[k + 1], 6) << when << ": label off centre";
        }
    };

    // A wheel step over the pane scrolls the chart sideways by less than a day: the header's
    // days move with the chart's.
    std::vector<std::uint32_t> before, after;
    checkHeader("before the wheel", before);
    ChartPoint scrollBefore;
    ASSERT_NE(pane.Send(CCM_GETSCROLLPOS, 0, &scrollBefore), 0);
    WheelStep(host, -120);
    Pump(20);
    ChartPoint scrollAfter;
    ASSERT_NE(pane.Send(CCM_GETSCROLLPOS, 0, &scrollAfter), 0);
    ASSERT_GT(scrollAfter.x, scrollBefore.x);
    checkHeader("after the wheel", after);
    EXPECT_NE(after, before) << "the header strip did not change with the chart's scroll";
}

TEST_F(TaskSheetFrameTest, ASelectedCalloutIsFramedRedOnTheScreen)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ASSERT_TRUE(Frame().Execute(ID_STATUS_GANTT));
    Pump(40);
    CProjectTaskSheetView& sheet = Sheet();
    ASSERT_NE(sheet.m_pGanttPane, nullptr);
    tvplatform::ChartHostWindow& host = PaneHost();
    ASSERT_TRUE(host.IsShown());
    // The sample has no callout: one is added where Add Callout puts it, a little inside the
    // pane's top-left corner, as one undo step.
    if (Style().GetCallouts().empty()) {
        ChartPoint at{60, 60};
        sheet.m_pGanttPane->Send(CCM_CLIENTTOCHART, 0, &at);
        ASSERT_TRUE(AddCallout(Style(), Child()->GetDocument(), at.x, at.y, 0, 0, 50, 50, {}, true, false));
        Pump(20);
    }
    CGanttVandrel& pane = *sheet.m_pGanttPane;
    const ChartItemHandle callout = Style().GetCalloutItem(0);
    ASSERT_NE(callout, 0u);
    ChartRect box;
    ASSERT_TRUE(pane.GetItemRect(-5, callout, box));
    ASSERT_GT(box.left, 10);
    ASSERT_GT(box.top, 10);
    ASSERT_LT(box.right + 10, host.GetClientSize().x);
    ASSERT_LT(box.bottom + 10, host.GetClientSize().y);

    // A real click in the callout's upper half selects it; the pane frames it in red.
    const wxPoint inside((box.left + box.right) / 2, box.top + (box.bottom - box.top) / 4);
    framegui::ClickWindow(host, inside, [&] { return pane.m_currentItem == callout; });
    ASSERT_EQ(pane.m_currentItem, callout);
    host.Refresh();
    host.Update();
    Pump(20);
    ChartRect text;
    ASSERT_TRUE(pane.GetItemRect(-10, callout, text));
    const int midX = (text.left + text.right) / 2, midY = (text.top + text.bottom) / 2;
    auto pixel = [&](int x, int y) { return ScreenPixel(host.ClientToScreen(wxPoint(x, y))) & 0xFFFFFF; };
    constexpr std::uint32_t red = 0x0000FF;
    EXPECT_EQ(pixel(text.left - 4, midY), red);
    EXPECT_EQ(pixel(text.right + 4, midY), red);
    EXPECT_EQ(pixel(midX, text.top - 4), red);
    EXPECT_EQ(pixel(midX, text.bottom + 4), red);
    EXPECT_NE(pixel(text.left - 6, midY), red);
    EXPECT_NE(pixel(text.left - 2, midY), red);
}
