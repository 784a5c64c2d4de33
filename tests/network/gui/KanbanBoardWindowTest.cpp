// The Kanban board's window on a real display: the "Not Started" header shows the warning
// colour when the band holds exactly its WIP limit of cards and the alarm colour above it.
#include "document/DocumentFixture.h"
#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "support/WxTestApp.h"
#include "viewstyles/NetworkViewStyle.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace {

const auto* g_environment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_network_gui"));

void Pump(int rounds = 10) { tvtest::PumpEvents(rounds); }

class KanbanBoardWindowTest : public DocumentTest
{
protected:
    // A board of `cards` tasks, all at 0 %, in a window on screen.
    void ShowBoard(int cards)
    {
        VandrelEntry();
        tvplatform::ReadToolkitSystemSettings();
        MakeOutline(std::vector<int>(static_cast<std::size_t>(cards), 1));
        CViewManager& views = Doc().GetViewManager();
        views.EnsureViewOfEachKind(0);
        views.SetCurrentViewName(views.GetViewAt(views.FindFirstViewOfKind(5))->m_name);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Kanban", wxPoint(20, 20), wxSize(1000, 700));
        m_window = new CNetworkViewWindow(m_frame, Doc(), SChartViewFrameHooks{});
        m_frame->Show();
        m_frame->Raise();
        Pump();
        m_window->View().OnInitialUpdate();
        Pump();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        Pump(3);
    }
    wxImage ReadBack() { return tvtest::ReadWindowBack(m_window); }
    // Of the points sampled every 2 pixels inside grid cell (0, 0) (the first band's top
    // header; the grid item's rectangle split by the grid's sizes), those of the colour
    // (0x00BBGGRR) and all of them.
    std::pair<int, int> HeaderPixels(const wxImage& image, std::uint32_t colour)
    {
        const CZEZadoCtrl& chart = m_window->View().Chart();
        const SNetworkGeometry& geometry = Style().m_geometry;
        std::vector<std::int32_t> widths(static_cast<std::size_t>(geometry.gridColumnCount));
        std::vector<std::int32_t> heights(static_cast<std::size_t>(geometry.gridRowCount));
        chart.GetGridSizes(widths, heights);
        ChartRect grid;
        if (!chart.GetItemRect(-1, chart.GetNextItem(22, 0), grid))
            return {0, 0};
        long long totalWidth = 0, totalHeight = 0;
        for (int width : widths)
            totalWidth += width;
        for (int height : heights)
            totalHeight += height;
        if (totalWidth <= 0 || totalHeight <= 0)
            return {0, 0};
        const int right = grid.left + static_cast<int>((grid.right - grid.left) * widths[0] / totalWidth);
        const int bottom = grid.top + static_cast<int>((grid.bottom - grid.top) * heights[0] / totalHeight);
        int matching = 0;
        int sampled = 0;
        for (int y = grid.top + 2; y < bottom - 1 && y < image.GetHeight(); y += 2) {
            for (int x = grid.left + 2; x < right - 1 && x < image.GetWidth(); x += 2) {
                ++sampled;
                if (image.GetRed(x, y) == (colour & 0xFF) && image.GetGreen(x, y) == ((colour >> 8) & 0xFF) &&
                    image.GetBlue(x, y) == ((colour >> 16) & 0xFF))
                    ++matching;
            }
        }
        return {matching, sampled};
    }
    CNetworkViewStyle& Style() { return *m_window->View().GetNetworkStyle(); }
    // The board of that many cards at 0 %: most of the first band's header in one colour
    // (0x00BBGGRR), none of it in the other.
    void CheckNotStartedHeader(int cards, std::uint32_t shown, std::uint32_t absent)
    {
        ShowBoard(cards);
        ASSERT_TRUE(Style().m_kanban);
        ASSERT_FALSE(Style().m_bandStyle.ProgressCardCounts().empty());
        ASSERT_EQ(Style().m_bandStyle.ProgressCardCounts()[0], cards);
        std::vector<std::int32_t> widths(3), heights(3);
        m_window->View().Chart().GetGridSizes(widths, heights);
        const wxImage image = ReadBack();
        ASSERT_TRUE(image.IsOk());
        const auto [matching, sampled] = HeaderPixels(image, shown);
        ASSERT_GT(sampled, 20) << "the header cell has no size";
        EXPECT_GT(matching * 4, sampled) << "the title covers part of the cell, its fill the rest";
        EXPECT_EQ(HeaderPixels(image, absent).first, 0);
    }

    wxFrame* m_frame = nullptr;
    CNetworkViewWindow* m_window = nullptr;
};

TEST_F(KanbanBoardWindowTest, NotStartedHeaderOverItsWipLimitShowsTheAlarmColour)
{
    CheckNotStartedHeader(11, 0x5555FF, 0x00A5FF);
}

TEST_F(KanbanBoardWindowTest, NotStartedHeaderAtItsWipLimitShowsTheWarningColour)
{
    CheckNotStartedHeader(10, 0x00A5FF, 0x5555FF);
}

} // namespace
