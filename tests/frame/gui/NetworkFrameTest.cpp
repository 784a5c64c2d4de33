// The network chart and the Kanban board in the real frame under Xvfb: the imported sample
// plan switched to both views by the status-bar selectors, the timescale, lock, auto layout,
// trace and Format Timescale commands with undo, and what reaches the screen read back from
// the X server at sampled pixels.
#include "NetworkDocumentFixture.h"

#include "document/ActionManager.h"
#include "document/ProjectDocument.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "frame/QuenmarkApp.h"
#include "frame/RibbonLayout.h"
#include "network/NetworkGroupButtons.h"
#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "platform/CommandIds.h"
#include "shell/ui/TaskNavigatorPane.h"
#include "shell/ui/ViewTree.h"
#include "support/TestSupport.h"
#include "values/FieldIds.h"
#include "viewstyles/NetworkLayoutRecords.h"
#include "viewstyles/NetworkViewStyle.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using framegui::ClickButton;
using framegui::Pump;
using framegui::ScreenPixel;

enum : int {
    kTimebandDialogId = 1021,
    kCountId = 431,
};

CMainFrame& Frame() { return *TheApp()->GetMainFrame(); }

bool IsRed(std::uint32_t colour) { return colour == 0x0000FF; }
bool IsDark(std::uint32_t colour)
{
    return (colour & 0xFF) < 128 && ((colour >> 8) & 0xFF) < 128 && ((colour >> 16) & 0xFF) < 128;
}

// Answers the Format Timescale dialog once it shows: Count 2 typed into its edit (set when the
// simulated key does not arrive), then OK.
void AnswerTimebandDialog()
{
    wxWindow* dialog = wxWindow::FindWindowById(kTimebandDialogId);
    if (!dialog || !dialog->IsShown()) {
        wxTheApp->CallAfter(&AnswerTimebandDialog);
        return;
    }
    if (auto* count = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(kCountId, dialog))) {
        count->SetFocus();
        count->SelectAll();
        Pump();
        wxUIActionSimulator keys;
        keys.Char('2');
        Pump(20);
        if (count->GetValue() != "2") {
            GTEST_LOG_(INFO) << "the simulated key did not reach the count; setting it";
            count->SetValue("2");
        }
    }
    wxWindow* ok = wxWindow::FindWindowById(wxID_OK, dialog);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
}

class NetworkFrameTest : public framegui::NetworkDocumentTest
{
protected:
    std::string Indicator(int id)
    {
        Frame().UpdateCommandStates();
        return Frame().GetStatusElementText(id);
    }
    TaskKey KeyNamed(const std::string& name)
    {
        CProjectRecords& records = Doc().GetRecords();
        for (int row = 0; row < records.Rows().GetRowCount(); ++row)
            if (records.GetRowFieldText(row, FID_NAME, 0) == name)
                return records.GetRowTaskKey(row);
        return kNoTaskKey;
    }
    std::vector<std::pair<int, int>> Cells()
    {
        std::vector<std::pair<int, int>> cells;
        for (const auto& record : Style().m_positions)
            cells.emplace_back(record->row, record->column);
        return cells;
    }
    std::vector<TaskKey> PlacedKeys()
    {
        std::vector<TaskKey> keys;
        CProjectRecords& records = Doc().GetRecords();
        for (int row = 1; row < records.Rows().GetRowCount(); ++row)
            if (IsTaskPlaced(Doc(), records.GetRowTaskKey(row), Style()))
                keys.push_back(records.GetRowTaskKey(row));
        return keys;
    }
    void PressCtrlZ(const std::function<bool()>& arrived)
    {
        Window().SetFocus();
        Pump();
        wxUIActionSimulator keys;
        keys.Char('z', wxMOD_CONTROL);
        Pump(20);
        if (arrived())
            return;
        GTEST_LOG_(INFO) << "the simulated Ctrl+Z did not reach the frame; running Undo";
        Frame().Execute(ID_EDIT_UNDO);
        Pump();
    }
    // The window's paint on the screen, for the pixel checks.
    void ShowPainted()
    {
        Frame().Raise();
        Frame().Refresh();
        Frame().Update();
        Window().Refresh();
        Window().Update();
        Pump(40);
    }
    std::uint32_t Pixel(int x, int y) { return ScreenPixel(Window().ClientToScreen(wxPoint(x, y))); }
};

TEST_F(NetworkFrameTest, TheSamplePlanAsANetworkChartAndABoardWithTheirCommands)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    SwitchBySelector(ID_STATUS_ND, false);
    ASSERT_NE(Child()->GetNetworkView(), nullptr);
    EXPECT_EQ(Frame().QueryCommand(ID_EDIT_UNDO).m_text, "Undo Switch to view 'Network Chart View'");
    EXPECT_GT(Style().m_dependencyStyle.m_labelHeight, 0)
        << "the imported plan measures its line labels with the program's drawing layer";

    // Timescale on; Lock shows LOCKED and Ctrl+Z takes it away.
    EXPECT_TRUE(Frame().Execute(ID_ND_TIMEBAND));
    Pump();
    EXPECT_TRUE(Style().m_bandStyle.m_show);
    EXPECT_TRUE(Frame().Execute(ID_ND_LOCK));
    Pump();
    EXPECT_EQ(Indicator(ID_INDICATOR_LOCKED), "LOCKED");
    PressCtrlZ([this] { return !Style().m_locked; });
    EXPECT_EQ(Indicator(ID_INDICATOR_LOCKED), "");

    // Lock, Auto Layout, Ctrl+Z: locked again with every cell as before.
    EXPECT_TRUE(Frame().Execute(ID_ND_LOCK));
    Pump();
    const auto cells = Cells();
    EXPECT_TRUE(Frame().Execute(ID_LAYOUT_NOW));
    Pump();
    EXPECT_FALSE(Style().m_locked);
    PressCtrlZ([this] { return Style().m_locked; });
    EXPECT_TRUE(Style().m_locked);
    EXPECT_EQ(Cells(), cells);

    // The screen: the current box's red frame 4 pixels outside it, a lane header's fill and the
    // grey minus of its button, and a dark band separator at a column boundary.
    ShowPainted();
    ChartRect box;
    ASSERT_TRUE(View().Chart().GetItemRect(-5, View().GetCurrentItem(), box));
    bool frame = false;
    for (int d = -1; d <= 1 && !frame; ++d)
        frame = IsRed(Pixel(box.left - 4 + d, (box.top + box.bottom) / 2));
    EXPECT_TRUE(frame) << "no red frame left of the current box";
    const std::vector<int> headers = GroupHeaderRows(Style());
    int lane = -1;
    for (std::size_t i = 0; i < headers.size() && lane < 0; ++i)
        if (headers[i] >= 0)
            lane = static_cast<int>(i);
    ASSERT_GE(lane, 0) << "the sample's lanes show no header";
    ChartRect cell, button;
    ASSERT_TRUE(GroupButtonRect(cell, lane, Style(), View().Chart(), false));
    ASSERT_TRUE(GroupButtonRect(button, lane, Style(), View().Chart(), true));
    EXPECT_EQ(Pixel(button.right + 6, (cell.top + cell.bottom) / 2 - 5), 0xE0FFFFu) << "the lane header's fill";
    EXPECT_EQ(Pixel((button.left + button.right) / 2, (button.top + button.bottom) / 2), 0x7F7F7Fu)
        << "the button's minus line";
    std::vector<std::int32_t> widths(static_cast<std::size_t>(Style().m_geometry.gridColumnCount));
    std::vector<std::int32_t> heights(static_cast<std::size_t>(Style().m_geometry.gridRowCount));
    View().Chart().GetGridSizes(widths, heights);
    ASSERT_GE(widths.size(), 2u) << "weekly bands give several columns";
    // The lane row under that header: its first cell ends on the first band's separator.
    ChartRect firstBand;
    const ChartItemHandle grid = View().Chart().GetNextItem(22, 0);
    const int laneRow = headers[static_cast<std::size_t>(lane)] + 1;
    ASSERT_TRUE(View().Chart().GetItemRect(laneRow * Style().m_geometry.gridColumnCount, grid, firstBand));
    const int top = std::max(firstBand.top + 2, 0);
    const int bottom = std::min(firstBand.bottom - 2, Window().GetClientSize().y);
    bool separator = false;
    for (int y = top; y < bottom && !separator; y += 3)
        for (int d = -1; d <= 1 && !separator; ++d)
            separator = IsDark(Pixel(firstBand.right + d, y));
    EXPECT_TRUE(separator) << "no dark separator at the first band's right edge";

    // Trace from Related Task 1a, chosen in the Tasks pane: only it and Related Task 1b stay.
    const TaskKey first = KeyNamed("Related Task 1a");
    const TaskKey second = KeyNamed("Related Task 1b");
    ASSERT_NE(first, kNoTaskKey);
    CTaskNavigatorPane* tasks = Frame().GetTasksPane();
    tasks->GetTree()->SelectItem(tasks->FindItem(first));
    Pump();
    EXPECT_TRUE(Frame().Execute(ID_ND_TRACE));
    Pump();
    EXPECT_EQ(Style().m_tracemode, 2);
    EXPECT_EQ(PlacedKeys(), (std::vector<TaskKey>{first, second}));
    EXPECT_EQ(Indicator(ID_INDICATOR_TRACE), "TRACE");

    // Format Timescale: Count 2 typed, OK; Undo puts 1 back.
    wxTheApp->CallAfter(&AnswerTimebandDialog);
    EXPECT_TRUE(Frame().Execute(ID_FORMAT_TIMEBANDS));
    Pump();
    EXPECT_EQ(Style().m_bandStyle.m_count, 2);
    EXPECT_EQ(Frame().QueryCommand(ID_EDIT_UNDO).m_text, "Undo Format Timescale");
    EXPECT_TRUE(Frame().Execute(ID_EDIT_UNDO));
    Pump();
    EXPECT_EQ(Style().m_bandStyle.m_count, 1);

    // The board: every card (all at 0 %) in the first band, "Not Started (n/10)" over it, in the
    // alarm colour above ten cards.
    SwitchBySelector(ID_STATUS_KANBAN, true);
    ASSERT_NE(Child()->GetNetworkView(), nullptr);
    ASSERT_TRUE(View().IsKanban());
    ASSERT_FALSE(Style().m_bands.empty());
    const CBand& band = *Style().m_bands.front();
    int cards = 0;
    for (const auto& record : Style().m_positions) {
        EXPECT_EQ(record->band, band.id) << record->uid;
        cards += record->band == band.id ? 1 : 0;
    }
    EXPECT_EQ(Style().m_bandStyle.GetBandHeaderText(band, Doc()),
              "Not Started (" + std::to_string(cards) + "/10)");
    ShowPainted();
    ChartRect header;
    ASSERT_TRUE(View().Chart().GetItemRect(0, View().Chart().GetNextItem(22, 0), header));
    if (cards > 10) {
        EXPECT_EQ(Pixel(header.right - 3, header.top + 3), 0x5555FFu) << "the alarm colour";
    }
}

} // namespace
