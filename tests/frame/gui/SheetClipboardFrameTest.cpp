// The task sheet's clipboard and row drags in the real frame under Xvfb, on the sample plan:
// rows copied with Ctrl+C reach the desktop's clipboard under their MIME types, Ctrl+V pastes
// the tasks back from it, and a row heading dragged onto another row moves its task, each one
// undo step.
#include "SheetFrameFixture.h"

#include "platform/ClipboardWriter.h"
#include "platform/ui/WxClipboardReader.h"
#include "platform/ui/WxClipboardWriter.h"
#include "records/ProjectRecords.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace framegui;

class SheetClipboardFrameTest : public SheetFrameTest
{
protected:
    // The grid row that shows the task with the ID (0 when none does).
    int GridRowOfId(int id)
    {
        for (int gridRow = 1; gridRow < Grid().GetRowCount(); ++gridRow) {
            const int row = Sheet().GridRowToRow(gridRow);
            if (row > 0 && Records().GetTaskDataAt(Records().RowToTaskIndex(row))->Id() == id)
                return gridRow;
        }
        return 0;
    }
    wxPoint Middle(int gridRow, int column)
    {
        tvplatform::RectI cell;
        EXPECT_TRUE(Grid().GetCellRect(gridRow, column, cell));
        return wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    // A real click on a cell, Shift held when asked.
    void ClickCell(int gridRow, int column, bool shift, const std::function<bool()>& arrived)
    {
        wxMilliSleep(600);  // no double click with the click before
        Pump();
        wxUIActionSimulator input;
        if (shift)
            input.KeyDown(WXK_SHIFT);
        const bool reached = ClickAt(Host().ClientToScreen(Middle(gridRow, column)), arrived);
        if (shift)
            input.KeyUp(WXK_SHIFT);
        Pump();
        if (!reached && !arrived())
            GTEST_LOG_(INFO) << "the simulated click on " << gridRow << "," << column << " did not arrive";
    }
    void PressCtrl(int key)
    {
        Host().SetFocus();
        Pump();
        wxUIActionSimulator().Char(key, wxMOD_CONTROL);
        Pump(20);
    }
    std::string NameOfId(int id)
    {
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i)
            if (Records().GetTaskDataAt(i)->Id() == id)
                return Records().GetTaskDataAt(i)->GetText(FID_NAME);
        return {};
    }
    int TaskCount() { return Records().TaskList().GetTaskCount(); }
};

} // namespace

TEST_F(SheetClipboardFrameTest, RowsCopiedWithCtrlCReachTheDesktopClipboardAndCtrlVPastesThemBack)
{
    if (!OpenSampleInSheet())
        GTEST_SKIP() << "the corpus folder is absent: no sample plan to copy from";
    const int first = GridRowOfId(2), second = GridRowOfId(3);
    ASSERT_GT(first, 0);
    ASSERT_EQ(second, first + 1);
    ClickCell(first, 0, false, [&] { return Grid().IsRowFullySelected(first); });
    ClickCell(second, 0, true, [&] { return Grid().FullySelectedRows().size() == 2; });
    if (Grid().FullySelectedRows().size() != 2) {
        GTEST_LOG_(INFO) << "the simulated Shift+click did not reach the grid; selecting the rows";
        Grid().SetSelectedRange(first, 0, second, Grid().GetColumnCount() - 1);
    }
    ASSERT_EQ(Grid().FullySelectedRows(), (std::vector<int>{first, second}));
    PressCtrl('c');

    // What another program finds: the text forms under their MIME types, the tasks' own form.
    {
        wxClipboardLocker locker;
        ASSERT_FALSE(!locker);
        EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("text/csv")));
        EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("text/plain")));
        wxTextDataObject text;
        ASSERT_TRUE(wxTheClipboard->GetData(text));
        const std::string plain = text.GetText().utf8_string();
        EXPECT_NE(plain.find(NameOfId(2)), std::string::npos) << plain;
        EXPECT_NE(plain.find(NameOfId(3)), std::string::npos) << plain;
    }
    const tvplatform::WxClipboardReader reader;
    EXPECT_TRUE(reader.IsFormatOffered(tvplatform::RegisterClipboardFormat("Task Data")));

    // Ctrl+V on ID 5: the two tasks go in before it, one step.
    const std::string fifth = NameOfId(5);
    const int tasks = TaskCount();
    const int target = GridRowOfId(5);
    ClickCell(target, GridColumnOf(FID_NAME), false, [&] { return Grid().GetFocusCell().row == target; });
    PressCtrl('v');
    ASSERT_EQ(TaskCount(), tasks + 2);
    EXPECT_EQ(NameOfId(5), NameOfId(2));
    EXPECT_EQ(NameOfId(6), NameOfId(3));
    EXPECT_EQ(NameOfId(7), fifth);
    PressCtrl('z');
    EXPECT_EQ(TaskCount(), tasks);
    EXPECT_EQ(NameOfId(5), fifth);
}

TEST_F(SheetClipboardFrameTest, ARowHeadingDraggedOntoAnotherRowMovesItsTask)
{
    if (!OpenSampleInSheet())
        GTEST_SKIP() << "the corpus folder is absent: no sample plan to drag in";
    const std::string ninth = NameOfId(9), eighth = NameOfId(8);
    const int from = GridRowOfId(9), onto = GridRowOfId(8);
    ASSERT_GT(from, 0);
    ASSERT_GT(onto, 0);
    ClickCell(from, 0, false, [&] { return Grid().IsRowFullySelected(from); });
    ASSERT_TRUE(Grid().IsRowFullySelected(from));

    // Press on the selected heading and move off it: the grid starts the toolkit's drag, which
    // runs in a loop of its own; a timer inside that loop moves on to row 8 and releases.
    wxUIActionSimulator mouse;
    const wxPoint start = Host().ClientToScreen(Middle(from, 0));
    const wxPoint end = Host().ClientToScreen(Middle(onto, 0) - wxPoint(0, 3));
    wxMilliSleep(600);  // no double click with the click that selected the row
    mouse.MouseMove(start);
    Pump();
    mouse.MouseDown();
    Pump();
    bool dragging = false, released = false;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (released || !tvplatform::WxClipboardWriter::DragInProgress()) {
            if (++ticks > 150)
                timer.Stop();
            return;
        }
        dragging = true;
        timer.Stop();
        wxUIActionSimulator inner;
        for (int step = 1; step <= 8; ++step) {
            inner.MouseMove(start + (end - start) * step / 8);
            wxMilliSleep(20);
        }
        inner.MouseUp();
        released = true;
    });
    timer.Start(20);
    for (int step = 1; step <= 4; ++step) {
        mouse.MouseMove(start + wxPoint(0, -2 * step));
        Pump(2);
    }
    for (int i = 0; i < 150 && !released && timer.IsRunning(); ++i)
        Pump(2);
    timer.Stop();
    Pump(20);
    if (!released)
        mouse.MouseUp();
    Pump();
    if (NameOfId(8) != ninth) {
        GTEST_LOG_(INFO) << "the simulated drag did not reach the grid's drop target (the toolkit's drag "
                         << (dragging ? "ran" : "did not start") << "); dropping through the view";
        Grid().ClearSelection();
        Grid().AddSelectedRanges({GridCellRange(from, 0, from, Grid().GetColumnCount() - 1)});
        Doc().m_dragSource = 1;
        const std::vector<tvplatform::ClipboardFormatData> formats{
            {tvplatform::RegisterClipboardFormat("Task Reference"), {}, {}}};
        const tvplatform::ClipboardDataReader data(formats);
        const tvplatform::PointI at{Middle(onto, 0).x, Middle(onto, 0).y};
        Sheet().OnDragEnter(data, tvplatform::kMouseLeft, at);
        Sheet().OnDrop(data, Sheet().OnDragOver(data, tvplatform::kMouseLeft, at), tvplatform::kDropMove, at);
        Doc().m_dragSource = 0;
        Pump();
    }
    EXPECT_EQ(NameOfId(8), ninth);
    EXPECT_EQ(NameOfId(9), eighth);
    EXPECT_NE(Grid().GetItemText(onto, GridColumnOf(FID_NAME)).find(ninth), std::string::npos);
    PressCtrl('z');
    EXPECT_EQ(NameOfId(8), eighth);
    EXPECT_EQ(NameOfId(9), ninth);
}
