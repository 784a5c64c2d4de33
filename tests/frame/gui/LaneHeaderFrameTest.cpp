// The lane headers of the network chart and the Kanban board in the real frame under Xvfb, read
// back from the X server: the current lane's red frame runs around its header's text, never
// through it, and the headers of closed lanes, stacked one on the other, keep their texts apart.
#include "NetworkDocumentFixture.h"

#include "frame/RibbonLayout.h"
#include "network/NetworkGroupButtons.h"
#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkViewStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using framegui::Pump;
using framegui::ScreenRun;

bool IsRed(std::uint32_t colour) { return colour == 0x0000FF; }
bool IsDark(std::uint32_t colour)
{
    return (colour & 0xFF) < 128 && ((colour >> 8) & 0xFF) < 128 && ((colour >> 16) & 0xFF) < 128;
}

// What the screen shows of a header: the rows of its text's dark pixels and of a red frame
// line across it (client y; INT_MAX and INT_MIN when none).
struct SHeaderPicture
{
    int textTop = INT_MAX, textBottom = INT_MIN;
    std::vector<int> redRows;
    bool redInText = false; // a red pixel between the text's first and last column
};

class LaneHeaderFrameTest : public framegui::NetworkDocumentTest
{
protected:
    int LaneOf(const char* name)
    {
        for (int row = 0; row < Records().Rows().GetRowCount(); ++row)
            if (Records().GetRowFieldText(row, FID_NAME, 0) == name)
                return FindGroupIndex(Style().m_groups, static_cast<int>(Records().GetRowTaskKey(row)));
        return -1;
    }
    ChartRect HeaderCell(int lane)
    {
        ChartRect cell;
        EXPECT_TRUE(GroupButtonRect(cell, lane, Style(), View().Chart(), false)) << lane;
        return cell;
    }
    void Click(wxPoint client, const std::function<bool()>& arrived) { framegui::ClickWindow(Window(), client, arrived); }
    void ShowPainted()
    {
        framegui::MainFrame().Raise();
        Window().Refresh();
        Window().Update();
        Pump(40);
    }
    // Reads a header's rows, from a few pixels above its cell to a few below, right of its button.
    SHeaderPicture ReadHeader(const ChartRect& cell, int lane)
    {
        const ChartRect button = GroupButtonOfCell(cell, std::max(Style().m_groups[static_cast<std::size_t>(lane)]->level, 0));
        const int left = button.right + 2, width = 300;
        SHeaderPicture picture;
        int textLeft = INT_MAX, textRight = INT_MIN;
        std::vector<std::vector<std::uint32_t>> rows;
        for (int y = cell.top - 3; y <= cell.bottom + 3; ++y)
            rows.push_back(ScreenRun(Window().ClientToScreen(wxPoint(left, y)), width));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int y = cell.top - 3 + static_cast<int>(i);
            const auto& run = rows[i];
            const auto reds = std::count_if(run.begin(), run.end(), IsRed);
            if (reds > width / 2)
                picture.redRows.push_back(y);
            else
                for (int x = 0; x < width; ++x)
                    if (IsDark(run[static_cast<std::size_t>(x)]) && y > cell.top && y < cell.bottom) {
                        picture.textTop = std::min(picture.textTop, y);
                        picture.textBottom = std::max(picture.textBottom, y);
                        textLeft = std::min(textLeft, x);
                        textRight = std::max(textRight, x);
                    }
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int y = cell.top - 3 + static_cast<int>(i);
            if (y < picture.textTop || y > picture.textBottom)
                continue;
            for (int x = textLeft; x <= textRight && x >= 0; ++x)
                picture.redInText = picture.redInText || IsRed(rows[i][static_cast<std::size_t>(x)]);
        }
        return picture;
    }
    // The first lane's header made current by a click right of its text: the red frame lies
    // around the text, a line above and a line below it.
    void ExpectFrameAroundFirstHeader()
    {
        const int lane = LaneOf("First Task");
        ASSERT_GE(lane, 0);
        const ChartRect cell = HeaderCell(lane);
        EXPECT_GE(cell.top, 0) << "the first header starts above the window";
        const TaskKey key = static_cast<TaskKey>(Style().m_groups[static_cast<std::size_t>(lane)]->id);
        const ChartItemHandle item = View().ItemOfRow(Records().FindRowOfTaskKey(key));
        Click(wxPoint(cell.left + 400, (cell.top + cell.bottom) / 2), [&] { return View().GetCurrentItem() == item; });
        ASSERT_EQ(View().GetCurrentItem(), item);
        ShowPainted();
        const SHeaderPicture picture = ReadHeader(HeaderCell(lane), lane);
        ASSERT_LE(picture.textTop, picture.textBottom) << "no header text on the screen";
        EXPECT_GE(picture.textBottom - picture.textTop, 5) << "the header's text is cut";
        ASSERT_EQ(picture.redRows.size(), 2u) << "the current lane's frame is not one line above and one below";
        EXPECT_LT(picture.redRows.front(), picture.textTop) << "the frame's top line crosses the text";
        EXPECT_GT(picture.redRows.back(), picture.textBottom) << "the frame's bottom line crosses the text";
        EXPECT_FALSE(picture.redInText) << "red pixels among the header's text";
    }
};

} // namespace

// Before, a lane header was only as tall as its font and the current lane's frame, drawn two
// pixels inside it, ran through the first header's text on both views.
TEST_F(LaneHeaderFrameTest, TheCurrentLanesFrameRunsAroundItsHeadersText)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    {
        SCOPED_TRACE("network chart");
        SwitchBySelector(ID_STATUS_ND, false);
        ASSERT_NE(Child()->GetNetworkView(), nullptr);
        ExpectFrameAroundFirstHeader();
    }
    {
        SCOPED_TRACE("Kanban board");
        SwitchBySelector(ID_STATUS_KANBAN, true);
        ASSERT_NE(Child()->GetNetworkView(), nullptr);
        ExpectFrameAroundFirstHeader();
    }
}

// Before, the headers of closed lanes stood 11 pixels apart, their texts touching each other.
TEST_F(LaneHeaderFrameTest, ClosedLanesOfTheKanbanBoardKeepTheirHeadersApart)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    SwitchBySelector(ID_STATUS_KANBAN, true);
    ASSERT_NE(Child()->GetNetworkView(), nullptr);
    const char* const names[] = {"Task Relationships", "Recurring Task", "First Task"};
    // Each lane closed by its header's button, from the last one up.
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const int lane = LaneOf(name);
        ASSERT_GE(lane, 0);
        ChartRect button;
        ASSERT_TRUE(GroupButtonRect(button, lane, Style(), View().Chart(), true));
        wxMilliSleep(600);
        Pump();
        Click(wxPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2),
              [&] { return IsGroupCollapsed(*Style().m_groups[static_cast<std::size_t>(lane)]); });
        ASSERT_TRUE(IsGroupCollapsed(*Style().m_groups[static_cast<std::size_t>(lane)])) << "the button did not close the lane";
    }
    ShowPainted();
    std::vector<ChartRect> cells;
    std::vector<SHeaderPicture> pictures;
    for (const char* name : {"First Task", "Recurring Task", "Task Relationships"}) {
        const int lane = LaneOf(name);
        cells.push_back(HeaderCell(lane));
        pictures.push_back(ReadHeader(cells.back(), lane));
        ASSERT_LE(pictures.back().textTop, pictures.back().textBottom) << name << ": no header text on the screen";
    }
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        SCOPED_TRACE(i);
        const int textHeight = pictures[i].textBottom - pictures[i].textTop + 1;
        EXPECT_GE(cells[i + 1].top - cells[i].top, textHeight + 6) << "closed lanes' headers stand too close";
        EXPECT_LT(pictures[i].textBottom + 2, pictures[i + 1].textTop) << "the texts of two headers touch";
        EXPECT_LE(cells[i].bottom, cells[i + 1].top);
    }
}
