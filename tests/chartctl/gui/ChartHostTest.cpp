/*
 * Runs the chart inside a real wxWidgets window and checks input and painting end to end. Events
 * are handed straight to the host's event handler, and their effect is read back through chart
 * messages, the notify handler or the window's pixels. Pump has to run after showing, refreshing
 * or destroying a window, because wxWidgets does part of that work from its event queue.
 */
#include "platform/ui/ChartHostWindow.h"
#include "vandrel/ChartProtocol.h"

#include "support/WxTestApp.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <vector>

using tvplatform::ChartHostWindow;
using tvplatform::HostInput;
using tvplatform::LParam;
using tvplatform::WParam;

namespace {

// GoogleTest takes ownership of the environment and sets it up before the first test, so wxWidgets
// is running when the frames are created.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_chartctl_gui"));

void Pump()
{
    // Handling one event can queue others, so several rounds are run.
    for (int i = 0; i < 5; ++i)
        wxYield();
}

template <typename T>
LParam Record(T* record)
{
    // Passes the address only; the record has to live until the message has been answered.
    return reinterpret_cast<LParam>(record);
}

} // namespace

TEST(ChartHostTest, ScrollsZoomsAndSelectsTheClickedBoxLikeAView)
{
    VandrelEntry();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Chart", wxDefaultPosition, wxSize(520, 380));  // deleted by Destroy
    auto* host = new ChartHostWindow(frame, wxID_ANY);  // owned by the frame
    frame->Show();
    Pump();
    ASSERT_NE(host->Chart(), 0u);

    // Selections reach the owner; a left click does what a view does: hit test, then select.
    std::vector<ChartItemHandle> selected;
    host->SetNotifyHandler([&](const tvplatform::NotifyHeader& header, LParam record) {
        // The record is read as a ChartNotifyRecord only for this code.
        if (header.code == CCN_SELCHANGED)
            selected.push_back(reinterpret_cast<const ChartNotifyRecord*>(record)->itemNew.item);
    });
    host->SetInputHandler([&](const HostInput& input) {
        if (input.kind != HostInput::Kind::LeftDown)
            return false;
        ChartHitTestRecord hit;
        hit.x = input.x;
        hit.y = input.y;
        auto item = static_cast<ChartItemHandle>(host->Send(CCM_HITTEST, 0, Record(&hit)));
        host->Send(CCM_SELECTITEM, 0, static_cast<LParam>(item));
        return true;
    });

    ChartCellRecord cell;
    cell.partNumber = 0;
    cell.marginLeft = cell.marginRight = 60;
    cell.marginTop = cell.marginBottom = 30;
    host->Send(CCM_SETCELLFORMAT, 0, Record(&cell));
    ChartInsertRecord insert;
    insert.parent = CCI_ROOT;
    insert.item.mask = CCIF_TEXT;
    insert.item.text = "Project";
    auto root = static_cast<ChartItemHandle>(host->Send(CCM_INSERTITEM, 0, Record(&insert)));
    std::vector<ChartItemHandle> boxes;
    // Thirty boxes under one parent make the chart wider than the 520-wide frame, which gives the
    // scroll bar a range.
    for (int i = 0; i < 30; ++i) {
        ChartInsertRecord child;
        child.parent = root;
        child.item.mask = CCIF_TEXT;
        std::string text = "Work package " + std::to_string(i);
        child.item.text = text.c_str();
        boxes.push_back(static_cast<ChartItemHandle>(host->Send(CCM_INSERTITEM, 0, Record(&child))));
    }
    host->Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    host->Refresh();
    Pump();

    auto origin = [&] {
        ChartPoint p;
        host->Send(CCM_GETSCROLLPOS, 0, Record(&p));
        return p;
    };
    // Scroll right with the scroll bar.
    ChartPoint before = origin();
    wxScrollWinEvent lineDown(wxEVT_SCROLLWIN_LINEDOWN, 0, wxHORIZONTAL);
    lineDown.SetEventObject(host);
    host->GetEventHandler()->ProcessEvent(lineDown);
    EXPECT_GT(origin().x, before.x);
    EXPECT_GT(host->GetScrollRange(wxHORIZONTAL), 0);

    // Zoom in with Ctrl and the wheel.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // A rotation equal to the delta is one notch, and one notch brings the zoom to 110.
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.SetControlDown(true);
    wheel.SetEventObject(host);
    host->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(host->Send(CCM_GETZOOM), 110);
    Pump();

    // Click the fifth box.
    ChartItemHandle target = boxes[4];
    // The box may be scrolled out of view, so it is brought in before its rectangle is read for
    // the click.
    host->Send(CCM_ENSUREVISIBLE, 1, static_cast<LParam>(target));
    ChartRect box;
    // The record carries the item handle in its left field on the way in and the rectangle on the
    // way out.
    box.left = static_cast<std::int32_t>(target);
    ASSERT_EQ(host->Send(CCM_GETITEMRECT, static_cast<WParam>(-5), Record(&box)), 1);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = (box.left + box.right) / 2;
    click.m_y = (box.top + box.bottom) / 2;
    click.SetEventObject(host);
    host->GetEventHandler()->ProcessEvent(click);
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), target);
    host->Refresh();
    Pump();
    // Destroy defers the deletion. Pumping here lets it happen while the locals captured by the
    // handlers still exist.
    frame->Destroy();
    Pump();
}

TEST(ChartHostTest, TheWindowShowsThePixelsTheChartPainted)
{
    VandrelEntry();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Chart", wxDefaultPosition, wxSize(400, 300));  // deleted by Destroy
    auto* host = new ChartHostWindow(frame, wxID_ANY);  // owned by the frame
    frame->Show();
    Pump();
    ChartOptionsRecord options;
    options.mask = CCOF_BKCOLOR;
    options.backColor = 0x30A040;  // green background, so that the chart's own pixels are told apart
    host->Send(CCM_SETOPTIONS, 0, Record(&options));
    host->Refresh();
    // Refresh only marks the window for repainting; Update makes it paint now.
    host->Update();
    Pump();
    // Read back what the window shows.
    wxClientDC client(host);
    wxSize size = host->GetClientSize();
    wxBitmap shot(size.x, size.y);
    {
        // The block ends the memory DC's hold on the bitmap before it is converted.
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    }
    wxImage image = shot.ConvertToImage();
    // The option colour has blue in its high byte, so 0x30A040 reads back as red 0x40, green 0xA0
    // and blue 0x30.
    EXPECT_EQ(image.GetRed(size.x / 2, size.y / 2), 0x40);
    EXPECT_EQ(image.GetGreen(size.x / 2, size.y / 2), 0xA0);
    EXPECT_EQ(image.GetBlue(size.x / 2, size.y / 2), 0x30);
    frame->Destroy();
    Pump();
}
