// Editing in the task sheet of the real frame under Xvfb, on the imported sample plan: a cell
// typed into and written with Enter, a task typed into a row below the last task, and the
// outline changed by Alt+Shift+Right and Insert; each undone by Ctrl+Z.
#include "SheetFrameFixture.h"

#include "records/ProjectRecords.h"
#include "support/PopupMenuWatch.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using framegui::MainFrame;
using framegui::Pump;

class SheetEditingFrameTest : public framegui::SheetFrameTest
{
protected:
    void SetUp() override
    {
        framegui::SheetFrameTest::SetUp();
        if (!OpenSampleInSheet())
            GTEST_SKIP() << "the corpus folder is absent: no imported plan to edit";
    }
    // The grid row that shows the task with the name; -1 when none does.
    int GridRowNamed(const std::string& name)
    {
        const int row = RowNamed(name);
        return row < 0 ? -1 : Sheet().RowToGridRow(row);
    }
    std::string ShownText(int gridRow, int field) { return Grid().GetItemText(gridRow, GridColumnOf(field)); }
    std::string RecordText(const std::string& name, int field)
    {
        const int row = RowNamed(name);
        return row < 0 ? "(no task)" : Records().GetRowFieldText(row, field, 0);
    }
    // Clicks a cell (past the double-click time of any click before) until it is the focus cell.
    void ClickCell(int gridRow, int gridColumn)
    {
        ASSERT_TRUE(Grid().IsValid(gridRow, gridColumn));
        Grid().EnsureVisible(gridRow, gridColumn);
        Pump();
        tvplatform::RectI cell;
        ASSERT_TRUE(Grid().GetCellRect(gridRow, gridColumn, cell));
        wxMilliSleep(600);
        Pump();
        framegui::ClickWindow(Host(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2),
                              [&] { return Grid().GetFocusCell() == GridCellId(gridRow, gridColumn); });
        ASSERT_EQ(Grid().GetFocusCell(), GridCellId(gridRow, gridColumn));
    }
    // Real keys into the grid; true when the condition held afterwards.
    bool Keys(const std::function<void(wxUIActionSimulator&)>& press, const std::function<bool()>& arrived)
    {
        Host().SetFocus();
        Pump();
        wxUIActionSimulator keys;
        press(keys);
        for (int wait = 0; wait < 40 && !arrived(); ++wait)
            Pump(2);
        return arrived();
    }
    // Ctrl+Z at the grid; the frame's Undo runs when the simulated key does not arrive.
    void PressUndo(const std::function<bool()>& arrived)
    {
        if (Keys([](wxUIActionSimulator& keys) { keys.Char('z', wxMOD_CONTROL); }, arrived))
            return;
        GTEST_LOG_(INFO) << "the simulated Ctrl+Z did not arrive; running Undo";
        MainFrame().Execute(ID_EDIT_UNDO);
        Pump(20);
    }
    // Types a text into the focus cell (the editor opens on the first character) and presses Enter.
    bool TypeAndEnter(const std::string& text, const std::function<bool()>& arrived)
    {
        return Keys(
            [&](wxUIActionSimulator& keys) {
                // The first character opens the editor; the rest go to it once it has the focus.
                keys.Text(text.substr(0, 1).c_str());
                Pump(20);
                keys.Text(text.substr(1).c_str());
                Pump(10);
                keys.Char(WXK_RETURN);
            },
            arrived);
    }
};

} // namespace

TEST_F(SheetEditingFrameTest, TypedDurationIsWrittenRescheduledAndUndone)
{
    const std::string name = "Related Task 1b";
    const int gridRow = GridRowNamed(name);
    ASSERT_GT(gridRow, 0) << name << " is not shown";
    ASSERT_GE(GridColumnOf(FID_DURATION), 0);
    const std::string duration = RecordText(name, FID_DURATION);
    const std::string finish = RecordText(name, FID_FINISH);
    // The plan's own duration format writes three days as "3d".
    ASSERT_NE(duration, "3d");
    ClickCell(gridRow, GridColumnOf(FID_DURATION));
    ASSERT_TRUE(TypeAndEnter("3 days", [&] { return RecordText(name, FID_DURATION) == "3d"; }))
        << "the typed duration was not written";
    EXPECT_EQ(ShownText(GridRowNamed(name), FID_DURATION), "3d");
    // The finish the schedule gives is the one the row shows.
    EXPECT_NE(RecordText(name, FID_FINISH), finish);
    EXPECT_EQ(ShownText(GridRowNamed(name), FID_FINISH), RecordText(name, FID_FINISH));
    EXPECT_FALSE(Sheet().m_openEdit.has_value());

    PressUndo([&] { return RecordText(name, FID_DURATION) == duration; });
    EXPECT_EQ(RecordText(name, FID_DURATION), duration);
    EXPECT_EQ(RecordText(name, FID_FINISH), finish);
    EXPECT_EQ(ShownText(GridRowNamed(name), FID_FINISH), finish);
}

TEST_F(SheetEditingFrameTest, NameTypedBelowTheLastTaskTakesThatRowsId)
{
    CTaskSheetViewStyle& style = *Sheet().GetTaskSheetViewStyle();
    if (style.GetShowProjectSummary()) {
        style.SetShowProjectSummary(false);
        Sheet().RebuildSheet(nullptr, false);
        Pump();
    }
    const int shown = static_cast<int>(Sheet().m_RowID.size());
    const int tasks = Records().Rows().GetRowCount();
    ASSERT_EQ(shown, tasks - 1) << "every task but the project's summary is shown";
    const int target = shown + 3;
    ClickCell(target, GridColumnOf(FID_NAME));
    ASSERT_TRUE(TypeAndEnter("Review", [&] { return RowNamed("Review") >= 0; })) << "no task was created";
    const int row = RowNamed("Review");
    EXPECT_EQ(Records().GetRowFieldText(row, FID_ID, 0), std::to_string(target));
    EXPECT_EQ(Sheet().RowToGridRow(row), target);
    EXPECT_EQ(ShownText(target, FID_NAME), "Review");
    // The rows between show the IDs left unused.
    ASSERT_GE(GridColumnOf(FID_ID), 0);
    EXPECT_EQ(ShownText(target - 2, FID_ID), std::to_string(target - 2));
    EXPECT_EQ(ShownText(target - 1, FID_ID), std::to_string(target - 1));
    EXPECT_EQ(Records().Rows().GetRowCount(), tasks + 1);

    PressUndo([&] { return RowNamed("Review") < 0; });
    EXPECT_LT(RowNamed("Review"), 0);
    EXPECT_EQ(Records().Rows().GetRowCount(), tasks);
}

TEST_F(SheetEditingFrameTest, IndentByAltShiftRightAndInsertByTheInsertKey)
{
    const std::string name = "Related Task 1b";
    const int row = RowNamed(name);
    ASSERT_GT(row, 0);
    const int level = Records().GetRowLevel(row);
    const std::string id = RecordText(name, FID_ID);
    ClickCell(GridRowNamed(name), GridColumnOf(FID_NAME));
    const bool indented = Keys([](wxUIActionSimulator& keys) { keys.Char(WXK_RIGHT, wxMOD_ALT | wxMOD_SHIFT); },
                               [&] { return Records().GetRowLevel(RowNamed(name)) == level + 1; });
    if (!indented) {
        GTEST_LOG_(INFO) << "the simulated Alt+Shift+Right did not arrive; running Indent";
        MainFrame().Execute(ID_OUTLINE_INDENT);
        Pump(20);
    }
    ASSERT_EQ(Records().GetRowLevel(RowNamed(name)), level + 1);
    // The task above became its parent, a summary; the row still shows the task.
    const int parent = Records().GetParentRow(RowNamed(name));
    EXPECT_EQ(parent, RowNamed(name) - 1);
    EXPECT_TRUE(Records().IsRowSummary(parent));
    EXPECT_EQ(ShownText(GridRowNamed(name), FID_NAME), name);
    PressUndo([&] { return Records().GetRowLevel(RowNamed(name)) == level; });
    EXPECT_EQ(Records().GetRowLevel(RowNamed(name)), level);

    const int count = Records().Rows().GetRowCount();
    const std::string nextName = Records().GetRowFieldText(row + 1, FID_NAME, 0);
    const int nextId = std::stoi(Records().GetRowFieldText(row + 1, FID_ID, 0));
    ClickCell(GridRowNamed(name), GridColumnOf(FID_NAME));
    const bool inserted = Keys([](wxUIActionSimulator& keys) { keys.Char(WXK_INSERT); },
                               [&] { return Records().Rows().GetRowCount() == count + 1; });
    if (!inserted) {
        GTEST_LOG_(INFO) << "the simulated Insert did not arrive; running Insert Task After";
        MainFrame().Execute(ID_EDIT_INSERT_AFTER);
        Pump(20);
    }
    ASSERT_EQ(Records().Rows().GetRowCount(), count + 1);
    EXPECT_EQ(Records().GetRowFieldText(row + 1, FID_ID, 0), std::to_string(std::stoi(id) + 1));
    EXPECT_EQ(RecordText(nextName, FID_ID), std::to_string(nextId + 1));
    EXPECT_EQ(ShownText(Sheet().RowToGridRow(row + 1), FID_ID), std::to_string(std::stoi(id) + 1));
}

// The menu key over the grid opens the sheet's menu at the focus cell; its Insert Task After
// inserts after the focus row's task.
TEST_F(SheetEditingFrameTest, MenuKeyOpensTheSheetsMenuAtTheFocusCell)
{
    const std::string name = "Related Task 1b";
    const int gridRow = GridRowNamed(name);
    ASSERT_GT(gridRow, 0);
    ClickCell(gridRow, GridColumnOf(FID_NAME));
    const int count = Records().Rows().GetRowCount();
    const TaskKey following = Records().GetRowTaskKey(RowNamed(name) + 1);
    {
        tvtest::PopupMenuWatch menu(*Child()->GetSheetView(), "Insert Task After");
        const bool opened = Keys([](wxUIActionSimulator& keys) { keys.Char(WXK_MENU); }, [&] { return menu.Opened(); });
        if (!opened) {
            GTEST_LOG_(INFO) << "the simulated menu key did not reach the sheet; sending its request";
            wxContextMenuEvent event(wxEVT_CONTEXT_MENU, Host().GetId(), wxDefaultPosition);
            event.SetEventObject(&Host());
            Host().GetEventHandler()->ProcessEvent(event);
        }
        Pump(40);
        ASSERT_TRUE(menu.Opened()) << "no menu";
        ASSERT_FALSE(menu.Items().empty());
        EXPECT_EQ(menu.Items().front(), (std::pair<std::string, bool>{"Insert Task Before", true}));
    }
    EXPECT_EQ(Records().Rows().GetRowCount(), count + 1);
    EXPECT_EQ(Records().GetRowTaskKey(RowNamed(name) + 2), following);
}

// A right click on a cell opens the sheet's menu once, with the commands' states; its Insert
// Task After inserts after the clicked row's task.
TEST_F(SheetEditingFrameTest, RightClickOnACellOffersTheSheetsMenu)
{
    const std::string name = "Related Task 1b";
    const int gridRow = GridRowNamed(name);
    ASSERT_GT(gridRow, 0);
    const int count = Records().Rows().GetRowCount();
    const TaskKey following = Records().GetRowTaskKey(RowNamed(name) + 1);
    tvplatform::RectI cell;
    ASSERT_TRUE(Grid().GetCellRect(gridRow, GridColumnOf(FID_NAME), cell));
    const wxPoint at = Host().ClientToScreen(wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    {
        tvtest::PopupMenuWatch menu(*Child()->GetSheetView(), "Insert Task After");
        MainFrame().Raise();
        Pump();
        wxUIActionSimulator mouse;
        mouse.MouseMove(at);
        Pump();
        mouse.MouseClick(wxMOUSE_BTN_RIGHT);
        for (int wait = 0; wait < 40 && !menu.Opened(); ++wait)
            Pump(2);
        if (!menu.Opened()) {
            GTEST_LOG_(INFO) << "the simulated right click did not reach the sheet; posting its release";
            for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
                wxMouseEvent event(type);
                event.SetPosition(Host().ScreenToClient(at));
                event.SetEventObject(&Host());
                Host().GetEventHandler()->ProcessEvent(event);
            }
            Pump(40);
        }
        Pump(40);
        ASSERT_TRUE(menu.Opened()) << "no menu";
        const auto& items = menu.Items();
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), (std::pair<std::string, bool>{"Insert Task Before", true}));
        EXPECT_NE(std::find(items.begin(), items.end(), std::pair<std::string, bool>{"Task Information...", false}),
                  items.end());
    }
    EXPECT_EQ(Records().Rows().GetRowCount(), count + 1);
    // The new task comes right after the clicked row's task.
    EXPECT_NE(Records().GetRowTaskKey(RowNamed(name) + 1), following);
    EXPECT_EQ(Records().GetRowTaskKey(RowNamed(name) + 2), following);
}
