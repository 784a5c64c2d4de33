// Go To, Scroll To, the extent of rows in the chart and the chart's keys, over the real grid and
// chart headless (96 dpi: a day column of 144 chart units at zoom 100).
#include "GanttViewFixture.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/MyGridCtrl.h"
#include "platform/UiServices.h"
#include "platform/Window.h"
#include "records/TaskData.h"
#include "styles/Annotation.h"
#include "styles/GridStyle.h"
#include "tasksheet/TaskSheetEditDialogs.h"
#include "values/DateType.h"
#include "values/FieldIds.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

// The Go To dialog answered from a list (Cancel when it is empty); the label it was asked for.
struct ScriptedGoto : ITaskSheetEditDialogs
{
    bool RunGotoDialog(bool activityLabel, std::string& text) override
    {
        ++shown;
        activity = activityLabel;
        if (answers.empty())
            return false;
        text = answers.front();
        answers.pop_front();
        return true;
    }
    std::deque<std::string> answers;
    int shown = 0;
    bool activity = false;
};

DateValue Day(int offset, int hour = 8)
{
    DateValue date = MakeDateValue(2024, 1, 8, hour, 0, 0);
    date.m_dt += offset;
    return date;
}

int ScrollX(const CGanttVandrel& pane)
{
    ChartPoint position;
    EXPECT_NE(pane.Send(CCM_GETSCROLLPOS, 0, &position), 0);
    return position.x;
}

class NavigationTest : public GanttViewTest
{
protected:
    explicit NavigationTest(int kind = 3) : GanttViewTest(kind) {}
    void SetUp() override
    {
        GanttViewTest::SetUp();
        DayTier();
        Style().SetShowProjectSummary(false);
    }
    // Tasks at the levels with the IDs (keys from 1), named "T" and the key; task k starts 3k
    // days after the project start and lasts a day. IDs no task has show as blank rows.
    void MakePlan(const std::vector<int>& levels, const std::vector<int>& ids)
    {
        CProjectRecords& records = Records();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            CTaskData* task = records.GetTaskDataAt(records.CreateTaskData(n, static_cast<TaskKey>(n), levels[i], -1));
            task->SetText(FID_NAME, "T" + std::to_string(n));
            task->SetId(ids[i]);
            task->SetDate(FID_START, Day(3 * n));
            task->SetDate(FID_FINISH, Day(3 * n, 17));
        }
        records.RecomputeSummaryFlags();
    }
    CTaskData& Task(TaskKey key) { return *Records().GetTaskDataAt(Records().FindTaskIndexByUid(key)); }
    int RowOf(TaskKey key) { return Records().FindRowOfTaskKey(key); }
    CProjectTaskSheetView& OpenWithDialogs()
    {
        CProjectTaskSheetView& view = Open();
        view.SetEditDialogs(&m_goto);
        return view;
    }
    // Go To answered with the text; the beeps it gave.
    int GoTo(const std::string& text)
    {
        const int before = m_ui.beeps;
        m_goto.answers = {text};
        EXPECT_TRUE(m_sheet->OnCommand(ID_EDIT_GOTO));
        return m_ui.beeps - before;
    }
    // The chart's left edge of a row's box (chart units).
    int ItemLeft(int row)
    {
        ChartRect rect;
        EXPECT_TRUE(m_sheet->m_pGanttPane->GetItemRect(-11, Records().GetRowData(row), rect)) << "row " << row;
        return rect.left;
    }
    bool InView(int gridRow)
    {
        const GridCellRange visible = m_sheet->GetGrid()->GetVisibleNonFixedCellRange();
        return gridRow >= visible.minRow && gridRow <= visible.maxRow;
    }
    // Three timescale columns in chart units (432 at zoom 100 for a 96-pixel day column; the
    // headless text engine measures the sample label its own way, so the build's columns).
    int ThreeColumns() const { return 3 * m_sheet->m_ganttGeometry.ChartUnitsPerColumn(); }
    DateValue Today() const
    {
        return m_document->GetRecords().ResolveRangeDate(DateValue::Empty(), DateValue::Empty(), 4, true);
    }

    ScriptedGoto m_goto;
};

// 40 tasks: key 1 a summary over keys 2-4, the rest at level 1; IDs 1-11, then 13 on (no 12:
// a blank row); the last task dated after today, so that the chart reaches today.
class GoToTest : public NavigationTest
{
protected:
    void MakeSheetPlan()
    {
        std::vector<int> levels, ids;
        for (int n = 1; n <= 40; ++n) {
            levels.push_back(n >= 2 && n <= 4 ? 2 : 1);
            ids.push_back(n < 12 ? n : n + 1);
        }
        MakePlan(levels, ids);
        Task(20).SetText(FID_WBS, "1.2.3");
        Task(25).SetText(FID_WBS, "Ab.7");
        DateValue late = Today();
        late.m_dt = static_cast<double>(static_cast<long long>(late.m_dt)) + 40 + 8.0 / 24;
        Task(40).SetDate(FID_START, late);
        late.m_dt += 0.375;
        Task(40).SetDate(FID_FINISH, late);
    }
};

TEST_F(GoToTest, FindsByIdBlankRowOrWbsAndBeepsOtherwise)
{
    MakeSheetPlan();
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    // Key 3 (ID 3) hidden under its collapsed summary.
    view.SetExpandState(RowOf(1), 1);
    view.RebuildSheet(nullptr, false);
    ASSERT_LT(view.m_RowToGrid[static_cast<std::size_t>(RowOf(3))], 0);
    const int blankGridRow = [&] {
        for (std::size_t i = 0; i < view.m_RowID.size(); ++i)
            if (view.m_RowID[i] == ~12)
                return static_cast<int>(i) + 1;
        return 0;
    }();
    ASSERT_GT(blankGridRow, 0) << "the sheet shows no blank row for ID 12";

    struct Case {
        const char* name;
        std::string text;
        TaskKey key;       // the task found (0: none)
        bool blank;        // the blank row of ID 12 gets the focus
        int beeps;
    } cases[] = {
        {"ID 13", "13", 12, false, 0},
        {"ID with blanks around", "  31\t", 30, false, 0},
        {"no task 12 but a blank row", "12", 0, true, 0},
        {"ID in a collapsed branch", "3", 0, false, 1},
        {"WBS code", "1.2.3", 20, false, 0},
        {"WBS code, case ignored", "aB.7", 25, false, 0},
        {"ID 0: the hidden project row, no blank row", "0", 0, false, 1},
        {"no such WBS code", "1.2", 0, false, 1},
        {"empty text", "", 0, false, 0},
        {"blanks only", "   ", 0, false, 0},
        {"negative number", "-5", 0, false, 1},
        {"number past every ID", "99999999999", 0, false, 1},
        {"10,000 characters", std::string(10000, '7'), 0, false, 1},
        {"ID past the last", "500", 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetFocusRow(1);
        const int before = view.m_nCurrentRow;
        EXPECT_EQ(GoTo(c.text), c.beeps);
        EXPECT_FALSE(m_goto.activity) << "the task project's label";
        const int focus = view.GetGrid()->GetFocusCell().row;
        if (c.key) {
            const int row = RowOf(c.key);
            const int gridRow = view.RowToGridRow(row);
            EXPECT_EQ(view.m_nCurrentRow, row);
            EXPECT_EQ(focus, gridRow);
            EXPECT_EQ(view.m_pGanttPane->m_currentItem, Records().GetRowData(row));
            EXPECT_TRUE(InView(gridRow));
            // Its box's left edge three day columns inside the pane.
            EXPECT_EQ(ScrollX(*view.m_pGanttPane), ItemLeft(row) - ThreeColumns());
        } else if (c.blank) {
            EXPECT_EQ(focus, blankGridRow);
            EXPECT_EQ(view.m_nCurrentRow, ~12);
            EXPECT_TRUE(InView(blankGridRow));
            EXPECT_EQ(view.m_pGanttPane->m_currentItem, 0u);
            EXPECT_NEAR(ScrollX(*view.m_pGanttPane), view.DateToChartX(Today()) - ThreeColumns(), 2) << "today three columns in";
        } else {
            EXPECT_EQ(view.m_nCurrentRow, before) << "nothing selected";
            EXPECT_EQ(focus, 1);
        }
    }
    // Cancel: nothing, no beep.
    m_goto.answers.clear();
    const int beeps = m_ui.beeps;
    view.OnCommand(ID_EDIT_GOTO);
    EXPECT_EQ(m_ui.beeps, beeps);
}

TEST_F(GoToTest, ScrollToOnABlankRowShowsToday)
{
    MakeSheetPlan();
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    int blankGridRow = 0;
    ASSERT_EQ(view.FindGotoRow("12", blankGridRow), -1);
    ASSERT_GT(blankGridRow, 0);
    // The focus on the blank row (a click would put it there), then Scroll To.
    view.SetFocusRow(blankGridRow);
    ASSERT_EQ(view.m_nCurrentRow, ~12);
    ChartPoint origin{0, 0};
    view.m_pGanttPane->Send(CCM_SETSCROLLPOS, 0, &origin);
    EXPECT_TRUE(view.OnCommand(ID_EDIT_SCROLLTO));
    EXPECT_NEAR(ScrollX(*view.m_pGanttPane), view.DateToChartX(Today()) - ThreeColumns(), 2);
    EXPECT_EQ(view.GetGrid()->GetFocusCell().row, blankGridRow);
    // On a task row: its box.
    view.SetFocusRow(view.RowToGridRow(RowOf(15)));
    EXPECT_TRUE(view.OnCommand(ID_EDIT_SCROLLTO));
    EXPECT_EQ(ScrollX(*view.m_pGanttPane), ItemLeft(RowOf(15)) - ThreeColumns());
}

TEST_F(GoToTest, ActivityProjectsCompareTheActivityIdAsText)
{
    MakeSheetPlan();
    Task(7).SetText(FID_TEXT30, "a100");
    Task(9).SetText(FID_TEXT30, "12");
    Records().Settings().SetProjectKind(1);
    CProjectTaskSheetView& view = OpenWithDialogs();
    struct Case {
        const char* name;
        const char* text;
        TaskKey key;
        int beeps;
    } cases[] = {
        {"activity ID, case ignored", "A100", 7, 0},
        {"a number is text: the activity ID 12, not ID 12's task", "12", 9, 0},
        {"ID 13 is no activity ID", "13", 0, 1},
        {"WBS codes are not searched", "1.2.3", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetFocusRow(1);
        EXPECT_EQ(GoTo(c.text), c.beeps);
        EXPECT_TRUE(m_goto.activity) << "the label \"&Activity ID:\"";
        if (c.key)
            EXPECT_EQ(view.m_nCurrentRow, RowOf(c.key));
    }
}

TEST_F(GoToTest, KeysAndCommandsWithoutGridOrPaneDoNothing)
{
    MakeSheetPlan();
    // The task sheet (kind 2): no pane. Go To still finds; the chart's parts do nothing.
    CViewManager& views = Doc().GetViewManager();
    views.SetCurrentViewName(views.GetLastViewName(2));
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_EQ(view.m_pGanttPane, nullptr);
    EXPECT_EQ(GoTo("13"), 0);
    EXPECT_EQ(view.GetGrid()->GetFocusCell().row, view.RowToGridRow(RowOf(12)));
    int left = 7, right = 9;
    EXPECT_FALSE(view.GetRowsChartExtent(left, right, 1, 40));
    EXPECT_EQ(left, 7);
    for (const unsigned key : {unsigned(tvplatform::kVkLeft), unsigned(tvplatform::kVkTab), unsigned(tvplatform::kVkF2),
                               unsigned(tvplatform::kVkReturn)}) {
        view.OnKeyDown(key);
        view.MoveChartFocus(2);
        EXPECT_FALSE(view.OnChar(key));
    }
    EXPECT_FALSE(view.OnChar('x'));
    // A view whose grid was never made: nothing at all.
    CProjectTaskSheetView bare(Doc());
    bare.SetEditDialogs(&m_goto);
    m_goto.answers = {"13"};
    bare.OnEditGoto();
    EXPECT_EQ(m_goto.shown, 1) << "no dialog without a grid";
    bare.OnEditScrollTo();
    bare.OnKeyDown(tvplatform::kVkDelete);
    EXPECT_FALSE(bare.GetRowsChartExtent(left, right, 1, 2));
}

// Go To's search is one pass over the rows: over a generated sheet of 3,000 tasks it finds every
// 25th ID, code and outline number as the plain walk over the shown rows does.
TEST_F(GoToTest, FindMatchesTheWalkOverShownRows)
{
    std::vector<int> levels, ids;
    for (int n = 1; n <= 3000; ++n) {
        levels.push_back(n % 50 == 1 ? 1 : 2);
        ids.push_back(n + n / 7); // gaps: blank rows
    }
    MakePlan(levels, ids);
    for (int n = 1; n <= 3000; n += 3)
        Task(static_cast<TaskKey>(n)).SetText(FID_WBS, "W." + std::to_string(n % 400)); // repeated codes
    CProjectTaskSheetView& view = OpenWithDialogs();
    view.SetExpandState(RowOf(51), 1);
    view.RebuildSheet(nullptr, false);
    auto walk = [&](const std::string& text, bool byId, int id) {
        for (int row = 0; row < Records().Rows().GetRowCount(); ++row) {
            if (view.m_RowToGrid[static_cast<std::size_t>(row)] < 0)
                continue;
            if (byId ? Records().RowToTaskIndex(row) >= 0 && Doc().GetRowTaskId(row) == id
                     : Records().GetRowFieldText(row, FID_WBS, 0) == text)
                return row;
        }
        return -1;
    };
    for (int probe = 0; probe < 3600; probe += 25) {
        int blank = 0;
        ASSERT_EQ(view.FindGotoRow(std::to_string(probe), blank), walk("", true, probe)) << "ID " << probe;
        const std::string code = "W." + std::to_string(probe % 420);
        ASSERT_EQ(view.FindGotoRow(code, blank), walk(code, false, 0)) << code;
        EXPECT_EQ(blank, 0);
        // A task without a code of its own shows its outline number (one without a dot is an ID).
        const std::string number = Records().GetOutlineNumber(probe % 3000 + 1);
        if (number.find('.') != std::string::npos)
            ASSERT_EQ(view.FindGotoRow(number, blank), walk(number, false, 0)) << number;
    }
}

// A far Go To or Scroll To jumps the grid near its row in one step and leaves the line steps
// the last screen: over a generated sheet of 3,000 tasks with collapsed branches and blank rows,
// every target (near and far, above and below) ends as the line steps alone end: the grid's
// positions and top row, the focus cell, the current row and box, the chart pane's scroll
// position and the painted sheet with its timescale header.
TEST_F(GoToTest, FarJumpsEndWhereTheLineStepsEnd)
{
    std::vector<int> levels, ids;
    for (int n = 1; n <= 3000; ++n) {
        levels.push_back(n % 10 == 1 ? 1 : 2);
        ids.push_back(n + n / 1200); // IDs 1200 and 2401 are blank rows
    }
    MakePlan(levels, ids);
    Task(2800).SetText(FID_WBS, "far.code");
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    for (int n = 31; n <= 3000; n += 70)
        view.SetExpandState(RowOf(static_cast<TaskKey>(n)), 1);
    view.RebuildSheet(nullptr, false);
    ASSERT_LT(view.m_RowToGrid[static_cast<std::size_t>(RowOf(2835))], 0) << "key 2835 under a collapsed summary";
    CMyGridCtrl& grid = *view.GetGrid();
    const tvplatform::WindowHandle gridWindow = grid.GetSafeHwnd();
    const int lastGridRow = grid.GetRowCount() - 1;
    auto id = [&](TaskKey key) { return std::to_string(Task(key).Id()); };

    struct State {
        int vertical = 0, horizontal = 0;
        GridCellId top, focus;
        int current = 0;
        ChartItemHandle item = 0;
        ChartPoint chart;
        tvplatform::Bitmap picture{1, 1};
    };
    auto state = [&] {
        State now;
        now.vertical = grid.GetScrollPos32(tvplatform::ScrollBarKind::Vertical);
        now.horizontal = grid.GetScrollPos32(tvplatform::ScrollBarKind::Horizontal);
        now.top = grid.GetTopleftNonFixedCell();
        now.focus = grid.GetFocusCell();
        now.current = view.m_nCurrentRow;
        now.item = view.m_pGanttPane->m_currentItem;
        view.m_pGanttPane->Send(CCM_GETSCROLLPOS, 0, &now.chart);
        int width = 0, height = 0;
        tvplatform::ClientSize(gridWindow, width, height);
        now.picture = tvplatform::Bitmap(width, height);
        now.picture.Fill(0x00FF00);
        tvplatform::DeviceContext dc(now.picture);
        tvplatform::SendWindowMessage(gridWindow, tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
        return now;
    };

    enum class Start { Top, Bottom, Key };
    enum class Action { GoTo, ScrollTo };
    struct Case {
        const char* name;
        Start start;
        TaskKey startKey;   // with Start::Key: Go To it first
        Action action;
        std::string text;   // Go To's text; Scroll To: the current row is the start key's, the grid at the top
    } cases[] = {
        {"ID far below", Start::Top, 0, Action::GoTo, id(2955)},
        {"ID far above", Start::Bottom, 0, Action::GoTo, id(15)},
        {"ID near below", Start::Top, 0, Action::GoTo, id(8)},
        {"ID near above", Start::Key, 1500, Action::GoTo, id(1490)},
        {"ID a little over two screens below", Start::Key, 1500, Action::GoTo, id(1545)},
        {"ID below many collapsed branches", Start::Key, 12, Action::GoTo, id(2500)},
        {"ID of the last task", Start::Top, 0, Action::GoTo, id(3000)},
        {"ID of the first task from the last rows", Start::Bottom, 0, Action::GoTo, id(1)},
        {"WBS code far below", Start::Key, 42, Action::GoTo, "far.code"},
        {"blank row far below", Start::Top, 0, Action::GoTo, "2401"},
        {"blank row far above", Start::Bottom, 0, Action::GoTo, "1200"},
        {"Scroll To a far row below", Start::Key, 2650, Action::ScrollTo, ""},
        {"Scroll To a row above from the bottom", Start::Key, 100, Action::ScrollTo, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&](bool jumps) {
            // From the top, whatever the case before left.
            grid.options.farRowJumps = true;
            tvplatform::SendWindowMessage(gridWindow, tvplatform::kMsgVScroll, tvplatform::kScrollTop, 0);
            view.SetFocusRow(1);
            switch (c.start) {
            case Start::Top: break;
            case Start::Bottom: view.SetFocusRow(lastGridRow); break;
            case Start::Key: EXPECT_EQ(GoTo(id(c.startKey)), 0); break;
            }
            if (c.action == Action::ScrollTo)
                tvplatform::SendWindowMessage(gridWindow, tvplatform::kMsgVScroll,
                                              c.startKey < 1000 ? tvplatform::kScrollBottom : tvplatform::kScrollTop, 0);
            ChartPoint origin{0, 0};
            view.m_pGanttPane->Send(CCM_GETSCROLLPOS, 0, &origin);
            origin.x = 0;
            view.m_pGanttPane->Send(CCM_SETSCROLLPOS, 0, &origin);
            const int from = grid.GetScrollPos32(tvplatform::ScrollBarKind::Vertical);
            grid.options.farRowJumps = jumps;
            if (c.action == Action::GoTo)
                EXPECT_EQ(GoTo(c.text), 0);
            else
                EXPECT_TRUE(view.OnCommand(ID_EDIT_SCROLLTO));
            grid.options.farRowJumps = true;
            return std::make_pair(from, state());
        };
        const auto [linesFrom, lines] = run(false);
        const auto [jumpFrom, jumped] = run(true);
        ASSERT_EQ(jumpFrom, linesFrom) << "both from the same place";
        EXPECT_EQ(jumped.vertical, lines.vertical);
        EXPECT_EQ(jumped.horizontal, lines.horizontal);
        EXPECT_EQ(jumped.top, lines.top);
        EXPECT_EQ(jumped.focus, lines.focus);
        EXPECT_EQ(jumped.current, lines.current);
        EXPECT_EQ(jumped.item, lines.item);
        EXPECT_EQ(jumped.chart.x, lines.chart.x);
        EXPECT_EQ(jumped.chart.y, lines.chart.y);
        EXPECT_EQ(jumped.chart.y, view.GetRowTop(std::max(0, jumped.top.row)) + 1) << "the pane follows the top row";
        ASSERT_EQ(jumped.picture.Width(), lines.picture.Width());
        ASSERT_EQ(jumped.picture.Height(), lines.picture.Height());
        int differing = 0;
        for (int y = 0; y < lines.picture.Height(); ++y)
            for (int x = 0; x < lines.picture.Width(); ++x)
                differing += jumped.picture.PixelAt(x, y) != lines.picture.PixelAt(x, y);
        EXPECT_EQ(differing, 0) << "pixels of the painted sheet";
    }
}

// ---- Extent of rows ------------------------------------------------------------------------------

TEST_F(GoToTest, RowsChartExtentIsTheUnionOfTheRowsBarsAndBoxes)
{
    MakeSheetPlan();
    Task(6).SetDate(FID_START, DateValue::Invalid()); // a box without a bar
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    int blankGridRow = 0;
    view.FindGotoRow("12", blankGridRow);
    ASSERT_GT(blankGridRow, 0);
    const int lastGridRow = static_cast<int>(view.m_RowID.size());
    // One row's extent: its bars' union and its box.
    auto single = [&](int gridRow, int& left, int& right) {
        const int row = view.GridRowToRow(gridRow);
        ChartBarHitRecord bars;
        bars.rowId = row;
        bars.index = -2;
        ChartRect box;
        const bool hasBars = view.m_pGanttPane->Send(CCM_GETBARRECT, 0, &bars) == row;
        const bool hasBox = view.m_pGanttPane->GetItemRect(-11, Records().GetRowData(row), box);
        if (!hasBars && !hasBox)
            return false;
        left = hasBars && hasBox ? std::min(bars.rect.left, box.left) : hasBars ? bars.rect.left : box.left;
        right = hasBars && hasBox ? std::max(bars.rect.right, box.right) : hasBars ? bars.rect.right : box.right;
        return true;
    };
    struct Case {
        const char* name;
        int first, last;
        bool found;
    } cases[] = {
        {"rows without bars: the blank row", blankGridRow, blankGridRow, false},
        {"rows without bars: the empty rows below the last task", lastGridRow + 1, lastGridRow + 50, false},
        {"first after last", 9, 3, false},
        {"a box without a bar", view.RowToGridRow(RowOf(6)), view.RowToGridRow(RowOf(6)), true},
        {"a few task rows", 2, 8, true},
        {"across the blank row", blankGridRow - 2, blankGridRow + 2, true},
        {"from the heading row to the end", 0, lastGridRow + 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int left = -77, right = -99;
        ASSERT_EQ(view.GetRowsChartExtent(left, right, c.first, c.last), c.found);
        if (!c.found) {
            EXPECT_EQ(left, -77) << "untouched";
            EXPECT_EQ(right, -99);
            continue;
        }
        int least = INT_MAX, most = INT_MIN;
        for (int g = std::max(c.first, 1); g <= std::min(c.last, lastGridRow); ++g) {
            int l = 0, r = 0;
            if (view.GridRowToRow(g) >= 0 && single(g, l, r)) {
                least = std::min(least, l);
                most = std::max(most, r);
            }
        }
        EXPECT_EQ(left, least);
        EXPECT_EQ(right, most);
    }
}

// ---- Keys of the Gantt pane ----------------------------------------------------------------------

TEST_F(GoToTest, TypedKeysReachThePaneWhileTheChartHasTheSelection)
{
    MakeSheetPlan();
    auto callout = std::make_unique<CAnnotation>(&Style(), true);
    callout->m_rect = ChartRect{300, 40, 500, 140};
    Style().GetCallouts().push_back(std::move(callout));
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    const tvplatform::WindowHandle grid = view.GetGrid()->GetSafeHwnd();
    const ChartItemHandle item = Style().GetCalloutItem(0);
    ASSERT_NE(item, 0u);

    // A callout selected: the grid hands its keys and characters to the view.
    view.SelectChartItem(item);
    EXPECT_TRUE(view.GetGrid()->options.keysToOwner);
    EXPECT_TRUE(view.IsCalloutCurrent());
    for (const unsigned key : {unsigned('x'), unsigned(tvplatform::kVkTab), unsigned(tvplatform::kVkSpace)})
        EXPECT_TRUE(view.OnChar(key)) << key << ": the callout takes every key";
    EXPECT_EQ(pane.m_editItem, 0u) << "no bar text edited";

    // A row current while the flag holds: a typed key opens the row's bar text (cell 0 when none
    // is current); with Ctrl, or Tab, Enter, Escape or Space, nothing opens.
    view.SelectChartRow(RowOf(5));
    const ChartItemHandle rowItem = Records().GetRowData(RowOf(5));
    struct Case {
        const char* name;
        unsigned key;
        bool ctrl;
        bool opens;
    } cases[] = {
        {"Tab", tvplatform::kVkTab, false, false},
        {"Enter", tvplatform::kVkReturn, false, false},
        {"Escape", tvplatform::kVkEscape, false, false},
        {"Space", tvplatform::kVkSpace, false, false},
        {"Ctrl+a", 'a', true, false},
        {"a", 'a', false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane.m_editItem = 0;
        tvplatform::SetKeyDown(tvplatform::kVkControl, c.ctrl);
        tvplatform::SendWindowMessage(grid, tvplatform::kMsgChar, c.key, 0);
        EXPECT_EQ(view.OnChar(c.key), c.opens) << "the others get the default processing";
        tvplatform::SetKeyDown(tvplatform::kVkControl, false);
        EXPECT_EQ(pane.m_editItem, c.opens ? rowItem : 0u);
    }

    // F2 and Delete on the callout: Delete removes it as one undo step.
    view.SelectChartItem(item);
    const int history = Doc().GetActionManager().GetCount();
    view.OnKeyDown(tvplatform::kVkF2);
    EXPECT_EQ(Doc().GetActionManager().GetCount(), history) << "F2 only opens the editor";
    tvplatform::SendWindowMessage(grid, tvplatform::kMsgKeyDown, tvplatform::kVkDelete, 0);
    tvplatform::DispatchPostedMessages();
    EXPECT_EQ(Style().GetCallouts().size(), 0u);
    EXPECT_EQ(Doc().GetActionManager().GetCount(), history + 1);
}

// ---- Swim lanes --------------------------------------------------------------------------------

// A swim-lane view (kind 4): two lanes of three tasks each, one line each, the boxes left to
// right by date.
class SwimlaneKeysTest : public NavigationTest
{
protected:
    SwimlaneKeysTest() : NavigationTest(4) {}
    void MakeLanes()
    {
        MakePlan({1, 2, 2, 2, 1, 2, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8});
        // The second lane's tasks a day after the first's: its last box is the rightmost of
        // all. Each summary spans its lane.
        for (TaskKey key = 6; key <= 8; ++key) {
            Task(key).SetDate(FID_START, Day(3 * (key - 4) + 1));
            Task(key).SetDate(FID_FINISH, Day(3 * (key - 4) + 1, 17));
        }
        Task(1).SetDate(FID_START, Day(6));
        Task(1).SetDate(FID_FINISH, Day(12, 17));
        Task(5).SetDate(FID_START, Day(7));
        Task(5).SetDate(FID_FINISH, Day(13, 17));
        // A task box shows Start and Finish besides its Name.
        CGridStyle& cells = Style().GetFieldGrid(1);
        const int name = cells.FindCellByField(FID_NAME);
        const int second = cells.NextVisibleCell(name);
        cells.CellAt(second).m_field = FID_START;
        cells.CellAt(cells.NextVisibleCell(second)).m_field = FID_FINISH;
    }
    std::vector<int> m_commands;
};

TEST_F(SwimlaneKeysTest, ArrowsTabEnterDeleteAndF2MoveBetweenAndEditTheBoxes)
{
    MakeLanes();
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_TRUE(Style().m_swimlanechart);
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    STaskSheetFrameHooks hooks;
    hooks.runCommand = [this](int id) { m_commands.push_back(id); };
    view.SetFrameHooks(hooks);
    const tvplatform::WindowHandle grid = view.GetGrid()->GetSafeHwnd();
    auto press = [&](unsigned key, bool shift = false) {
        tvplatform::SetKeyDown(tvplatform::kVkShift, shift);
        tvplatform::SendWindowMessage(grid, tvplatform::kMsgKeyDown, key, 0);
        tvplatform::SetKeyDown(tvplatform::kVkShift, false);
    };
    auto selectKey = [&](TaskKey key) {
        view.SelectChartRow(RowOf(key));
        ASSERT_EQ(pane.m_currentItem, Records().GetRowData(RowOf(key)));
    };

    // Arrows through the grid (which hands a swim-lane chart's keys to the view).
    struct Move {
        const char* name;
        TaskKey from;
        unsigned key;
        TaskKey to; // the same key: unchanged
    } moves[] = {
        {"Right to the next box of the line", 2, tvplatform::kVkRight, 0},
        {"Left back", 3, tvplatform::kVkLeft, 0},
        {"Right from the rightmost box: unchanged", 8, tvplatform::kVkRight, 8},
        {"Down to the other lane", 3, tvplatform::kVkDown, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        selectKey(m.from);
        const ChartItemHandle before = pane.m_currentItem;
        press(m.key);
        if (m.to) {
            EXPECT_EQ(pane.m_currentItem, before);
            EXPECT_EQ(view.m_nCurrentRow, RowOf(m.to));
            continue;
        }
        EXPECT_NE(pane.m_currentItem, before);
        ASSERT_NE(pane.m_currentItem, 0u);
        EXPECT_EQ(view.m_nCurrentRow, pane.GetItemData(pane.m_currentItem));
        ChartRect a, b;
        ASSERT_TRUE(pane.GetItemRect(-6, before, a));
        ASSERT_TRUE(pane.GetItemRect(-6, pane.m_currentItem, b));
        if (m.key == tvplatform::kVkRight)
            EXPECT_GT(b.left, a.left);
        else if (m.key == tvplatform::kVkLeft)
            EXPECT_LT(b.left, a.left);
        else
            EXPECT_GT(b.top, a.top);
        // The text cell stays one that shows a field.
        CGridStyle cells;
        ASSERT_TRUE(view.BarTextGridOfRow(view.m_nCurrentRow, cells));
        ASSERT_GE(pane.m_currentTextCell, 0);
        EXPECT_NE(cells.CellAt(pane.m_currentTextCell).m_field, FID_BLANK);
    }

    // Tab cycles the box's field cells and comes back; Shift+Tab goes the same way back.
    selectKey(3);
    CGridStyle cells;
    ASSERT_TRUE(view.BarTextGridOfRow(RowOf(3), cells));
    const int start = pane.m_currentTextCell;
    ASSERT_GE(start, 0) << "a swim-lane box starts on its Name cell";
    std::vector<int> forward{start};
    for (int step = 0; step < 40; ++step) {
        press(tvplatform::kVkTab);
        EXPECT_EQ(pane.m_editItem, pane.m_currentItem);
        if (pane.m_currentTextCell == start)
            break;
        EXPECT_NE(cells.CellAt(pane.m_currentTextCell).m_field, FID_BLANK) << "cell " << pane.m_currentTextCell;
        forward.push_back(pane.m_currentTextCell);
    }
    EXPECT_EQ(pane.m_currentTextCell, start) << "Tab came back";
    EXPECT_GE(forward.size(), 3u) << "Name, Start and Finish";
    EXPECT_EQ(std::set<int>(forward.begin(), forward.end()).size(), forward.size()) << "each cell once";
    std::vector<int> backward{start};
    for (std::size_t step = 1; step < forward.size(); ++step) {
        press(tvplatform::kVkTab, true);
        backward.push_back(pane.m_currentTextCell);
    }
    ASSERT_EQ(backward.size(), forward.size());
    for (std::size_t i = 1; i < forward.size(); ++i)
        EXPECT_EQ(backward[i], forward[forward.size() - i]);

    // Enter: Task Information; F2: the bar text's editor on the current box; other keys: nothing.
    press(tvplatform::kVkReturn);
    EXPECT_EQ(m_commands, (std::vector<int>{ID_EDIT_TASKINFO}));
    pane.m_editItem = 0;
    press(tvplatform::kVkF2);
    EXPECT_EQ(pane.m_editItem, pane.m_currentItem);
    const ChartItemHandle current = pane.m_currentItem;
    press('Q');
    press(tvplatform::kVkHome);
    EXPECT_EQ(pane.m_currentItem, current);

    // Delete: the current box's task, one undo step.
    const int history = Doc().GetActionManager().GetCount();
    const int tasks = Records().TaskList().GetTaskCount();
    selectKey(7);
    press(tvplatform::kVkDelete);
    tvplatform::DispatchPostedMessages();
    EXPECT_EQ(Records().TaskList().GetTaskCount(), tasks - 1);
    EXPECT_EQ(Records().FindTaskIndexByUid(7), -1);
    EXPECT_EQ(Doc().GetActionManager().GetCount(), history + 1);
}

TEST_F(SwimlaneKeysTest, NextAndPreviousTaskFollowTheWorkingSetRows)
{
    MakeLanes();
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    struct Case {
        const char* name;
        TaskKey from;
        int hint;
        TaskKey to;
    } cases[] = {
        {"next", 2, HINT_NEXT_TASK, 3},
        {"next into the other lane's summary", 4, HINT_NEXT_TASK, 5},
        {"previous", 7, HINT_PREVIOUS_TASK, 6},
        {"previous from the first row: none", 1, HINT_PREVIOUS_TASK, 1},
        {"next from the last row: none", 8, HINT_NEXT_TASK, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.SelectChartRow(RowOf(c.from));
        CProjectUpdateHint hint(c.hint, -1, -1);
        view.OnUpdate(nullptr, c.hint, &hint);
        EXPECT_EQ(view.m_nCurrentRow, RowOf(c.to));
        EXPECT_EQ(pane.m_currentItem, Records().GetRowData(RowOf(c.to)));
    }
}

TEST_F(SwimlaneKeysTest, MovingWithoutACurrentBoxStartsFromTheFirstOne)
{
    MakeLanes();
    CProjectTaskSheetView& view = OpenWithDialogs();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    view.m_nCurrentRow = -1;
    pane.m_currentItem = 0;
    pane.m_editItem = 0;
    const ChartItemHandle first = pane.GetNextItem(5, 0);
    ASSERT_NE(first, 0u);
    view.MoveChartFocus(2);
    EXPECT_NE(pane.m_currentItem, 0u);
    EXPECT_NE(pane.m_currentItem, first);
    EXPECT_EQ(view.m_nCurrentRow, pane.GetItemData(pane.m_currentItem));
    // Directions outside 1-4 do nothing.
    const ChartItemHandle now = pane.m_currentItem;
    view.MoveChartFocus(0);
    view.MoveChartFocus(5);
    EXPECT_EQ(pane.m_currentItem, now);
}

} // namespace
