#include "ChartFixture.h"
#include "TreeGenerator.h"

#include "graphics/Bitmap.h"

#include <algorithm>
#include <random>

using tvplatform::RectI;
using vandrel::CTreeItem;

namespace {

class PaintIndexTest : public ChartFixture
{
protected:
    // A generated tree with callouts, bars (milestones with markers among them) and links.
    void Build(std::mt19937& rng, int count)
    {
        TreeGenerator generator(m_chart);
        generator.DefineBoxStyles();
        TreeOptions options;
        options.varied = true;
        options.rootShare = 8;  // items under the root, callouts among them
        m_items = generator.Build(rng, count, options);
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        std::uniform_int_distribution<size_t> pick(0, m_items.size() - 1);
        for (int i = 0; i < count / 2; ++i) {
            ChartLinkRecord link;
            link.first = m_items[pick(rng)];
            link.second = m_items[pick(rng)];
            if (link.first != link.second)
                Send(CCM_ADDLINK, 0, &link);
        }
        for (int i = 0; i < count; ++i)
            AddBar(rng, m_items[pick(rng)], i);
    }
    void AddBar(std::mt19937& rng, ChartItemHandle item, int row)
    {
        const RectI box = Window().ItemFromHandle(item)->m_boxRect;
        std::uniform_int_distribution<int> kind(0, 10), span(-40, 200), index(-1, 2);
        ChartBarRecord bar;
        bar.rowId = row;
        bar.index = index(rng);
        bar.item = item;
        bar.color = 0x3060C0u + static_cast<unsigned>(row);
        bar.fillStyle = kind(rng) % 7;
        const int left = box.left + span(rng), width = kind(rng) < 3 ? 0 : span(rng);  // zero width: a milestone
        bar.rect = {left, box.top + 2, left + width, box.top + 12};
        bar.startMarker = kind(rng);
        bar.endMarker = kind(rng);
        Send(CCM_ADDBAR, 0, &bar);
    }

    // The pixels of an area (chart units) painted with or without the paint index, the chart
    // shifted by an offset as a scrolled window paints it.
    std::vector<tvplatform::ColorValue> Paint(const RectI& area, bool indexed, bool screen)
    {
        const int dx = -37, dy = 23;
        const RectI rect = area.Offsetted(dx, dy);
        Window().m_paintIndexOn = indexed;
        tvplatform::Bitmap picture(rect.Width(), rect.Height());
        picture.Fill(0x123456);
        {
            tvplatform::DeviceContext dc(picture);
            dc.SetWindowOrg(rect.left, rect.top);
            Window().DrawIntoContext(dc, rect, dx, dy, screen);
        }
        std::vector<tvplatform::ColorValue> pixels;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                pixels.push_back(picture.PixelAt(x, y));
        return pixels;
    }

    // Areas of several sizes over the chart's extent, its edges and beyond; each painted both
    // ways gives the same pixels.
    void ComparePaints(std::mt19937& rng, const char* stage)
    {
        const RectI e = Window().m_extent;
        std::uniform_int_distribution<int> x(e.left - 100, e.right), y(e.top - 100, e.bottom), w(1, 400);
        for (int i = 0; i < 8; ++i) {
            const int left = x(rng), top = y(rng);
            const RectI area{left, top, left + w(rng), top + w(rng)};
            const bool screen = i % 2 == 0;
            SCOPED_TRACE(testing::Message() << stage << ": area " << area.left << "," << area.top << " "
                                            << area.Width() << "x" << area.Height() << (screen ? " screen" : ""));
            const auto indexed = Paint(area, true, screen);
            const auto plain = Paint(area, false, screen);
            const auto differs = std::mismatch(indexed.begin(), indexed.end(), plain.begin());
            EXPECT_TRUE(differs.first == indexed.end())
                << "first differing pixel " << (differs.first - indexed.begin()) % area.Width() << ","
                << (differs.first - indexed.begin()) / area.Width();
        }
    }

    std::vector<ChartItemHandle> m_items;
};

// The index is kept from one paint to the next and follows the chart when items are collapsed,
// hidden, laid out anew and bars are added.
TEST_F(PaintIndexTest, PaintsTheSamePixelsAsWalkingEverything)
{
    std::mt19937 rng(7);
    Build(rng, 120);
    ComparePaints(rng, "built");
    ComparePaints(rng, "painted before");
    std::uniform_int_distribution<size_t> pick(0, m_items.size() - 1);
    int collapsed = 0;
    for (size_t i = m_items.size() / 3; i < m_items.size() && collapsed < 5; ++i)
        if (CTreeItem* item = Window().ItemFromHandle(m_items[i]); item->FirstVisibleChild()) {
            Window().CollapseItem(item);
            ++collapsed;
        }
    ASSERT_GT(collapsed, 0);
    Window().Relayout();
    ComparePaints(rng, "collapsed");
    std::vector<ChartItemHandle> shown;
    for (size_t i = 0; i < m_items.size(); i += 2)
        shown.push_back(m_items[i]);
    Send(CCM_SHOWONLY, shown.size(), shown.data());
    Send(CCM_UPDATE, CCU_RELAYOUT, 0);
    ComparePaints(rng, "shown only");
    for (int i = 0; i < 20; ++i)
        AddBar(rng, shown[pick(rng) % shown.size()], 1000 + i);
    ComparePaints(rng, "bars added");
}

// Bars cleared and sent again, as many as before (the Gantt chart replaces one row's bars so):
// the index must not keep the old bars' places, though the number of bars is the same.
TEST_F(PaintIndexTest, BarsSentAgainAfterAClearArePainted)
{
    std::mt19937 rng(11);
    Build(rng, 120);
    ComparePaints(rng, "built");
    const std::size_t bars = Window().m_bars.size();
    Send(CCM_CLEARBARS, 0, 0);
    std::uniform_int_distribution<size_t> pick(0, m_items.size() - 1);
    for (std::size_t i = 0; i < bars; ++i)
        AddBar(rng, m_items[pick(rng)], static_cast<int>(i));
    ASSERT_EQ(Window().m_bars.size(), bars);
    ComparePaints(rng, "sent again");
}

} // namespace
