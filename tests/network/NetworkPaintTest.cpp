// The network chart's picture drawn only near the painted area (the background grid's lane rows
// and the group buttons) must be the picture drawn by walking everything.
#include "NetworkViewFixture.h"
#include "network/NetworkGroupButtons.h"

#include "chartctl/VandrelWnd.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"

#include <algorithm>
#include <vector>

namespace {

using tvplatform::RectI;

class NetworkPaintTest : public NetworkViewTest
{
protected:
    vandrel::CVandrelWnd& Window() { return *vandrel::CVandrelWnd::FromHandle(m_chartWindow); }

    // Twelve summaries of four tasks, every third summary with a nested one: many lanes of the
    // background grid, headers on several levels, and chains across the groups.
    void MakeGroupedPlan()
    {
        std::vector<int> levels;
        for (int group = 0; group < 12; ++group) {
            levels.push_back(1);
            for (int task = 0; task < 4; ++task)
                levels.push_back(2);
            if (group % 3 == 0) {
                levels.push_back(2);
                levels.push_back(3);
                levels.push_back(3);
            }
        }
        MakeOutline(levels);
        const int count = Records().Rows().GetRowCount();
        for (int row = 2; row + 3 < count; row += 3)
            if (!Doc().IsSummaryRow(row) && !Doc().IsSummaryRow(row + 3))
                Link(Records().GetRowTaskKey(row), Records().GetRowTaskKey(row + 3));
        SelectView(1, true);
        CreateView();
    }

    // The pixels of an area (chart units) as the chart draws it with the chart shifted as a
    // scrolled window shows it, drawn near the area only or walking everything.
    std::vector<tvplatform::ColorValue> Paint(const RectI& area, int dx, int dy, bool nearOnly)
    {
        const RectI rect = area.Offsetted(dx, dy);
        Window().m_paintIndexOn = nearOnly;
        tvplatform::Bitmap picture(rect.Width(), rect.Height());
        picture.Fill(0x123456);
        {
            tvplatform::DeviceContext dc(picture);
            dc.SetWindowOrg(rect.left, rect.top);
            Window().DrawIntoContext(dc, rect, dx, dy, true);
        }
        Window().m_paintIndexOn = true;
        return Pixels(picture);
    }

    static std::vector<tvplatform::ColorValue> Pixels(const tvplatform::Bitmap& picture)
    {
        std::vector<tvplatform::ColorValue> pixels;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                pixels.push_back(picture.PixelAt(x, y));
        return pixels;
    }

    // The view's marks over the chart for a clip (client pixels), on white.
    tvplatform::Bitmap PaintOver(const ChartRect& clip, int width, int height)
    {
        tvplatform::Bitmap picture(width, height);
        picture.Fill(0xFFFFFF);
        {
            tvplatform::DeviceContext dc(picture);
            View().PaintOverChart(dc, clip);
        }
        return picture;
    }

    // The pixels inside the clip where a paint of the clip differs from a paint of the whole.
    static int DifferingInClip(const tvplatform::Bitmap& part, const tvplatform::Bitmap& whole, const ChartRect& clip)
    {
        int differing = 0;
        for (int y = clip.top; y < clip.bottom; ++y)
            for (int x = clip.left; x < clip.right; ++x)
                differing += part.PixelAt(x, y) != whole.PixelAt(x, y);
        return differing;
    }

    static void ExpectSame(const std::vector<tvplatform::ColorValue>& a, const std::vector<tvplatform::ColorValue>& b,
                           int width)
    {
        ASSERT_EQ(a.size(), b.size());
        const auto differs = std::mismatch(a.begin(), a.end(), b.begin());
        EXPECT_TRUE(differs.first == a.end()) << "first differing pixel " << (differs.first - a.begin()) % width
                                              << "," << (differs.first - a.begin()) / width;
    }
};

} // namespace

// Before, the background grid drew every lane's fill and text at each paint, whatever the area.
TEST_F(NetworkPaintTest, TheGridsLanesNearTheAreaGiveTheWholePicture)
{
    MakeGroupedPlan();
    ASSERT_TRUE(Chart().GetNextItem(22, 0)) << "the grouped chart has its background grid";
    const RectI e = Window().m_extent;
    ASSERT_GT(e.Height(), 2000);
    struct Case
    {
        const char* name;
        int top;     // where the area starts, in eighths of the extent's height
        int height;  // chart units
        int dx, dy;  // the scroll
    };
    const Case cases[] = {
        {"top, unscrolled", 0, 900, 0, 0},
        {"middle, scrolled", 3, 700, -40, -1200},
        {"a thin strip", 5, 3, -7, 31},
        {"the bottom edge and below", 8, 600, 13, -2500},
        {"above the chart", -1, 400, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int top = e.top + e.Height() * c.top / 8;
        const RectI area{e.left - 50, top, e.right + 50, top + c.height};
        ExpectSame(Paint(area, c.dx, c.dy, true), Paint(area, c.dx, c.dy, false), area.Width());
    }
}

// The group buttons drawn over the chart for a clip are those a paint of the whole client draws
// there; before, every button of the chart was drawn at each paint.
TEST_F(NetworkPaintTest, GroupButtonsOfTheClipAreThoseOfTheWholePaint)
{
    MakeGroupedPlan();
    Style().m_outlineSymbols = true;
    const int width = 600, height = 700;
    const tvplatform::Bitmap whole = PaintOver({0, 0, width, height}, width, height);
    // Clips above, across and below the buttons of the first lanes (at the chart's own zoom).
    const ChartRect clips[] = {{0, 0, width, 150}, {0, 150, width, 360}, {0, 212, width, 218}, {0, 360, width, height}};
    for (const ChartRect& clip : clips) {
        SCOPED_TRACE(testing::Message() << "clip " << clip.top << "-" << clip.bottom);
        EXPECT_EQ(DifferingInClip(PaintOver(clip, width, height), whole, clip), 0);
    }
    // Every button the chart places inside the picture shows its grey minus in the whole paint.
    int buttons = 0;
    for (int group = 0; group < static_cast<int>(Style().m_groups.size()); ++group) {
        ChartRect b;
        if (!GroupButtonRect(b, group, Style(), Chart(), true) || b.top < 0 || b.bottom >= height)
            continue;
        ++buttons;
        EXPECT_EQ(whole.PixelAt(b.left + 4, (b.top + b.bottom) / 2), 0x7F7F7Fu) << "group " << group;
    }
    EXPECT_GT(buttons, 2);
}

// A chart scrolled down: the paint of a clip starts at the headers near it and draws there the
// buttons a paint of the whole window draws. Before, the first header was looked for by halving
// in client pixels, where the chart answers only for the cells inside the window: every header
// above the window looked as if it lay below the clip, and each paint walked the headers from
// the chart's first (each asking the chart to sum the rows above it).
TEST_F(NetworkPaintTest, GroupButtonsOfAScrolledChart)
{
    MakeGroupedPlan();
    Style().m_outlineSymbols = true;
    const RectI e = Window().m_extent;
    const ChartPoint scroll{e.left, e.top + e.Height() / 2};
    Chart().Send(CCM_SETSCROLLPOS, 0, &scroll);
    const int width = 800, height = 600;
    // The groups with a header, in order, and whether the window shows each header's cell.
    std::vector<int> headed;
    for (int group = 0; group < static_cast<int>(Style().m_groups.size()); ++group)
        if (GroupHeaderRows(Style())[static_cast<std::size_t>(group)] >= 0)
            headed.push_back(group);
    auto cellOf = [&](int group, ChartRect& cell) { return GroupButtonRect(cell, group, Style(), Chart(), false); };
    int aboveWindow = 0, inWindow = 0;
    for (int group : headed) {
        ChartRect cell;
        if (cellOf(group, cell))
            ++inWindow;
        else if (inWindow == 0)
            ++aboveWindow;
    }
    ASSERT_GT(aboveWindow, 2) << "the window is scrolled past several headers";
    ASSERT_GT(inWindow, 1);

    const tvplatform::Bitmap whole = PaintOver({0, 0, width, height}, width, height);
    const ChartRect clips[] = {{0, 0, width, 150}, {0, 150, width, 360}, {0, 360, width, height}, {0, 590, width, 600}};
    for (const ChartRect& clip : clips) {
        SCOPED_TRACE(testing::Message() << "clip " << clip.top << "-" << clip.bottom);
        EXPECT_EQ(DifferingInClip(PaintOver(clip, width, height), whole, clip), 0);
        // The first header that is not wholly above the clip, and the one the paint starts at:
        // never after it, and at most one header before it.
        std::size_t reaching = 0;
        bool seen = false;
        for (; reaching < headed.size(); ++reaching) {
            ChartRect cell;
            const bool shown = cellOf(headed[reaching], cell);
            if ((shown && cell.bottom > clip.top) || (!shown && seen))
                break;
            seen = seen || shown;
        }
        const std::size_t start = FirstHeaderNearClip(Style(), Chart(), clip);
        const auto startAt = std::find(headed.begin(), headed.end(), static_cast<int>(start)) - headed.begin();
        ASSERT_LT(static_cast<std::size_t>(startAt), headed.size());
        EXPECT_LE(static_cast<std::size_t>(startAt), reaching);
        EXPECT_LE(reaching - static_cast<std::size_t>(startAt), 1u);
    }
}
