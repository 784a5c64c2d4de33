/*
 * Checks that real key presses reach the grid through its host window and that the host's scroll
 * bars follow the grid. The test builds its own frame, fills 200 rows by 10 columns, and then
 * walks the focus with simulated keys. Each step pumps events before it checks, because the keys
 * arrive through the toolkit's event queue.
 */
#include "grid/GridCtrl.h"
#include "platform/ui/GridHostWindow.h"

#include "support/WxTestApp.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <vector>

using namespace tvplatform;

namespace {

const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_grid_gui"));

void Pump()
{
    for (int i = 0; i < 10; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

} // namespace

TEST(GridHostTest, RealKeysMoveTheFocusAndScrollTheGridAndItsBars)
{
    CGridCtrl::RegisterWindowClass();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid", wxDefaultPosition, wxSize(520, 320));  // deleted by Destroy
    auto* host = new GridHostWindow(frame, wxID_ANY);  // owned by the frame
    frame->Show();
    frame->Raise();
    Pump();
    CGridCtrl* grid = CGridCtrl::FromHandle(host->Grid());
    ASSERT_NE(grid, nullptr);

    std::vector<int> codes;
    host->SetOwnerNotifyHandler([&](const NotifyHeader& header, LParam) {
        codes.push_back(header.code);
        return LResult(0);
    });
    grid->SetRowCount(200);
    grid->SetColumnCount(10);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 10; ++c)
            grid->SetItemText(r, c, std::to_string(r) + "," + std::to_string(c));
    grid->SetFocusCell(1, 1);
    host->SyncFromChild();
    host->SetFocus();
    Pump();
    ASSERT_TRUE(host->HasFocus());
    // Drops the codes recorded while filling and focusing, so the later search finds just what the
    // keys caused.
    codes.clear();

    wxUIActionSimulator keys;
    for (int i = 0; i < 3; ++i) {
        keys.Char(WXK_DOWN);
        Pump();
    }
    // The focus started at row 1, and three Down keys bring it to row 4.
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(4, 1));
    EXPECT_NE(std::find(codes.begin(), codes.end(), GRN_FOCUSCHANGED), codes.end());

    keys.Char(WXK_TAB);
    Pump();
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(4, 2));

    codes.clear();
    keys.Char(WXK_PAGEDOWN);
    Pump();
    EXPECT_GT(grid->GetFocusCell().row, 4);
    EXPECT_NE(std::find(codes.begin(), codes.end(), GRN_SCROLLED), codes.end());
    // Kept for comparison: Ctrl+End has to scroll the host's bar further than Page Down did.
    int position = grid->GetScrollPos32(ScrollBarKind::Vertical);
    EXPECT_GT(position, 0);
    EXPECT_EQ(host->GetScrollPos(wxVERTICAL), position);

    keys.Char(WXK_END, wxMOD_CONTROL);
    Pump();
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(199, 9));
    EXPECT_TRUE(grid->IsCellVisible(199, 9));
    EXPECT_GT(host->GetScrollPos(wxVERTICAL), position);
    // The grid gives its highest position, while the bar takes a count that starts at position 0,
    // hence one more.
    EXPECT_EQ(host->GetScrollRange(wxVERTICAL), grid->GetScrollMax(ScrollBarKind::Vertical) + 1);
    EXPECT_GT(host->GetScrollPos(wxHORIZONTAL), 0);

    frame->Destroy();
    Pump();
}
