/*
 * Drives a live grid in a real window for GUI tests and records what the grid tells its owner.
 * Open has to come before Fill and the point helpers, because they work through the grid and host
 * pointers it sets. The recorders run while events are handled, so a test sends input, pumps, and
 * then reads the notices and messages.
 */
#include "GridGuiFixture.h"

#include "grid/MyGridCtrl.h"
#include "support/WxTestApp.h"

#include <wx/app.h>
#include <wx/utils.h>

using namespace tvplatform;

namespace gridgui {

namespace {
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_grid_gui"));
}

void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

void GridGuiFixture::SetUp()
{
    CGridCtrl::RegisterWindowClass();
    CMyGridCtrl::RegisterWindowClass();
}

void GridGuiFixture::TearDown()
{
    // A top-level frame is deleted later, from the event loop, so pumping here lets it go before
    // the next test starts.
    if (frame) {
        frame->Destroy();
        Pump();
    }
}

void GridGuiFixture::Open(const std::string& className)
{
    frame = new wxFrame(nullptr, wxID_ANY, "Grid", wxPoint(40, 40), wxSize(520, 320));  // deleted by Destroy
    host = new GridHostWindow(frame, wxID_ANY, kGridControlId, className);  // owned by the frame
    frame->Show();
    frame->Raise();
    Pump();
    grid = CGridCtrl::FromHandle(host->Grid());
    ASSERT_NE(grid, nullptr);
    grid->SetInPlaceEditors(editors);
    host->SetOwnerNotifyHandler([this](const NotifyHeader& header, LParam record) {
        const auto* notify = reinterpret_cast<const GridNotify*>(record);
        Notice notice{header.code, notify->row, notify->col, {}};
        // The text is read while the notification is handled. A cell outside the grid leaves it
        // empty.
        if (grid && grid->IsValid(notify->row, notify->col))
            notice.cellText = grid->GetItemText(notify->row, notify->col);
        notices.push_back(notice);
        return LResult(0);
    });
    host->SetMessageHandler([this](unsigned message, WParam wParam, LParam, LResult& answer) {
        messages.emplace_back(message, wParam);
        answer = 0;
        return true;
    });
}

void GridGuiFixture::Fill(int rows, int cols)
{
    grid->SetRowCount(rows);
    grid->SetColumnCount(cols);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    for (int r = 0; r < rows; ++r) {
        grid->SetRowHeight(r, 24, false);
        for (int c = 0; c < cols; ++c)
            grid->SetItemText(r, c, std::to_string(r) + "," + std::to_string(c));
    }
    for (int c = 0; c < cols; ++c)
        grid->SetColumnWidth(c, 60, false);
    grid->ResetScrollBars();
    host->SyncFromChild();
    host->SetFocus();
    Pump();
    // Clearing comes last, after the pump, so that records made by the filling do not mix with
    // those of the test.
    notices.clear();
    messages.clear();
}

wxPoint GridGuiFixture::Screen(PointI client) const
{
    return host->ClientToScreen(wxPoint(client.x, client.y));
}

PointI GridGuiFixture::Centre(int row, int col)
{
    RectI rect;
    EXPECT_TRUE(grid->GetCellRect(row, col, rect));
    // Cell (3, 2) of an unscrolled filled grid starts at x 120 and y 72, so its centre is about
    // (150, 84).
    return PointI{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::vector<int> GridGuiFixture::Codes() const
{
    std::vector<int> codes;
    for (const Notice& n : notices)
        codes.push_back(n.code);
    return codes;
}

void GridGuiFixture::MoveTo(PointI client)
{
    input.MouseMove(Screen(client));
    Pump(3);
}

} // namespace gridgui
