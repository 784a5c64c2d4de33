#include "ChartFixture.h"
#include "TreeGenerator.h"

#include "graphics/Bitmap.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>

using tvplatform::LResult;
using tvplatform::PointI;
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

    // Each layer of the window's index finds, for areas over the chart, what an index built
    // afresh from the window finds.
    void CompareWithFreshIndex(std::mt19937& rng)
    {
        vandrel::CTreeChartPaintIndex fresh;
        fresh.Refresh(Window(), 0);
        const vandrel::CTreeChartPaintIndex& kept = Window().PaintIndex();
        EXPECT_EQ(kept.Callouts(), fresh.Callouts());
        const RectI e = Window().m_extent;
        std::uniform_int_distribution<int> x(e.left - 100, e.right), y(e.top - 100, e.bottom), w(1, 600);
        std::vector<RectI> areas{e};
        for (int i = 0; i < 6; ++i) {
            const int left = x(rng), top = y(rng);
            areas.push_back({left, top, left + w(rng), top + w(rng)});
        }
        for (const RectI& area : areas) {
            SCOPED_TRACE(testing::Message() << "area " << area.left << "," << area.top << " " << area.Width() << "x"
                                            << area.Height());
            // What one layer of an index finds for the area.
            auto expectSame = [&](const char* layer, auto find) {
                EXPECT_EQ(find(kept), find(fresh)) << layer;
            };
            using Index = const vandrel::CTreeChartPaintIndex&;
            expectSame("boxes", [&](Index index) {
                std::vector<CTreeItem*> found;
                index.BoxesNear(area, 50, found);
                return found;
            });
            expectSame("connectors", [&](Index index) {
                std::vector<CTreeItem*> found;
                index.ConnectorsNear(area, found);
                return found;
            });
            expectSame("bars", [&](Index index) {
                std::vector<int> found;
                index.BarsNear(area, 10, found);
                return found;
            });
            expectSame("links", [&](Index index) {
                std::vector<int> found;
                index.LinksNear(area, found);
                return found;
            });
        }
    }

    // Links routed through their boxes' centres, as a Gantt chart sends its dependency lines,
    // every third with a label.
    void AddRoutedLinks(std::mt19937& rng, int count)
    {
        std::uniform_int_distribution<size_t> pick(0, m_items.size() - 1);
        for (int i = 0; i < count; ++i) {
            const CTreeItem* first = Window().ItemFromHandle(m_items[pick(rng)]);
            const CTreeItem* second = Window().ItemFromHandle(m_items[pick(rng)]);
            if (!first || !second || first == second)
                continue;
            const RectI a = first->m_boxRect, b = second->m_boxRect;
            const ChartPoint points[] = {{a.right, (a.top + a.bottom) / 2},
                                         {a.right + 20, (a.top + a.bottom) / 2},
                                         {a.right + 20, (b.top + b.bottom) / 2},
                                         {b.left, (b.top + b.bottom) / 2}};
            ChartLinkRecord link;
            link.first = first->m_handle;
            link.second = second->m_handle;
            link.routeKind = 1;
            link.points = points;
            link.pointCount = 4;
            if (i % 3 == 0) {
                link.label = "2d";
                link.labelX = points[1].x;
                link.labelY = points[1].y;
            }
            Send(CCM_ADDLINK, 0, &link);
        }
    }

    // The extent as a walk over everything gives it: the displayed boxes (not callouts) with
    // their outlines and branches, the texts of links without two end boxes, the bars with
    // their markers' reach.
    RectI WalkedExtent()
    {
        RectI extent;
        for (CTreeItem* item : Window().DisplayedItems())
            if (item->m_poscategory <= 0)
                extent = tvplatform::UnionRects(
                    tvplatform::UnionRects(extent, item->BoundsWithOutline(Window().m_styles)), item->m_branchRect);
        for (const auto& link : Window().m_links)
            if ((!link->m_first || !link->m_second) && link->m_boxText)
                extent = tvplatform::UnionRects(extent, link->m_boxRect);
        for (const auto& bar : Window().m_bars)
            extent = tvplatform::UnionRects(extent, bar->m_rect.Inflated(70, 0));
        return extent;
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

// The bar hit test tries only what the paint index finds near the point; at points on and
// around every bar, box and callout it answers as the walk over every bar does, also after
// boxes were collapsed or hidden and bars added.
TEST_F(PaintIndexTest, BarHitTestAnswersAsTheWalkOverEveryBar)
{
    std::mt19937 rng(11);
    Build(rng, 150);
    auto hit = [&](PointI client, bool indexed) {
        Window().m_paintIndexOn = indexed;
        ChartBarHitRecord record;
        record.x = client.x;
        record.y = client.y;
        const LResult answer = Send(CCM_HITTESTBAR, 0, &record);
        return std::make_tuple(answer, record.part, record.rowId, record.index, record.cell, record.rect.left,
                               record.rect.top, record.rect.right, record.rect.bottom, record.item, record.target);
    };
    auto compare = [&](const char* stage) {
        std::vector<PointI> points;
        std::uniform_int_distribution<int> near(-9, 9);
        for (const auto& bar : Window().m_bars)
            for (int k = 0; k < 3; ++k)
                points.push_back({bar->m_rect.left + near(rng), bar->m_rect.top + near(rng)});
        for (CTreeItem* item : Window().DisplayedItems())
            points.push_back({item->m_boundsRect.left + near(rng), item->m_boundsRect.top + near(rng)});
        const RectI e = Window().m_extent;
        std::uniform_int_distribution<int> x(e.left - 50, e.right + 50), y(e.top - 50, e.bottom + 50);
        for (int i = 0; i < 300; ++i)
            points.push_back({x(rng), y(rng)});
        int hits = 0;
        for (const PointI& chart : points) {
            const PointI client = Window().ChartToClient(chart);
            const auto indexed = hit(client, true);
            EXPECT_EQ(indexed, hit(client, false)) << stage << ": point " << chart.x << "," << chart.y;
            hits += std::get<0>(indexed) >= 0 ? 1 : 0;
        }
        EXPECT_GT(hits, 0) << stage;
        Window().m_paintIndexOn = true;
    };
    compare("built");
    int collapsed = 0;
    for (size_t i = m_items.size() / 3; i < m_items.size() && collapsed < 5; ++i)
        if (CTreeItem* item = Window().ItemFromHandle(m_items[i]); item->FirstVisibleChild()) {
            Window().CollapseItem(item);
            ++collapsed;
        }
    Window().Relayout();
    compare("collapsed");
    std::uniform_int_distribution<size_t> pick(0, m_items.size() - 1);
    for (int i = 0; i < 30; ++i)
        AddBar(rng, m_items[pick(rng)], 2000 + i);
    compare("bars added");
}

// Bars cleared and sent again, or replaced row by row, as many as before (the Gantt chart
// replaces a row's bars so):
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
    // Each row's bar replaced in one message: as many bars again, at other places.
    std::vector<std::int32_t> rows;
    std::vector<ChartBarRecord> replaced;
    for (const auto& bar : Window().m_bars) {
        ChartBarRecord record;
        record.rowId = bar->m_rowId;
        record.index = bar->m_index;
        record.item = bar->m_item ? bar->m_item->m_handle : 0;
        record.color = bar->m_color;
        record.fillStyle = bar->m_fillStyle;
        record.rect = {bar->m_rect.left + 37, bar->m_rect.top + 53, bar->m_rect.right + 37, bar->m_rect.bottom + 53};
        rows.push_back(record.rowId);
        replaced.push_back(record);
    }
    ChartRowBarsRecord replace;
    replace.rowCount = static_cast<std::int32_t>(rows.size());
    replace.rows = rows.data();
    replace.barCount = static_cast<std::int32_t>(replaced.size());
    replace.bars = replaced.data();
    ASSERT_EQ(Send(CCM_REPLACEROWBARS, 0, &replace), 1);
    ASSERT_EQ(Window().m_bars.size(), bars);
    ComparePaints(rng, "replaced row by row");
}

} // namespace

// Messages that change only what a box shows (its text and formats, its border, the marks, the
// selection) keep the paint index; before, every message but a few reads dropped it, so the
// repaint after an edit of a few boxes' texts indexed every box of a large chart again. A kept
// index finds what a fresh one finds, and a message that hides boxes, turns a box into a
// callout or lays the chart out again still has it built anew.
TEST_F(PaintIndexTest, ContentOnlyMessagesKeepTheIndex)
{
    std::mt19937 rng(23);
    Build(rng, 120);
    auto setItem = [&](ChartItemHandle item, std::uint32_t mask) {
        ChartItemRecord record;
        record.mask = mask;
        record.item = item;
        record.text = "A text much longer than the box's own,\nover two lines";
        record.image = 0;
        record.lParam = 4711;
        record.progress1 = 1;
        record.progress2 = 1;
        record.poscategory = 1;
        Send(CCM_SETITEM, 0, &record);
    };
    struct Case
    {
        const char* name;
        std::function<void(ChartItemHandle)> send;
        bool keeps;
    };
    const Case cases[] = {
        {"text and progress formats",
         [&](ChartItemHandle item) { setItem(item, CCIF_TEXT | CCIF_PROGRESS1 | CCIF_PROGRESS2); }, true},
        {"picture and value", [&](ChartItemHandle item) { setItem(item, CCIF_IMAGE | CCIF_PARAM); }, true},
        {"border",
         [&](ChartItemHandle item) {
             ChartBorderRecord border;
             border.mask = CCEF_WIDTH | CCEF_COLOR | CCEF_DEPTH;
             border.width = 40;
             border.color = 0x0000C0;
             border.shadowDepth = 3;
             Send(CCM_SETITEMBORDER, item, &border);
         },
         true},
        {"mark and selection",
         [&](ChartItemHandle item) {
             Send(CCM_SETMARK, 1, item);
             Send(CCM_SELECTITEM, 0, item);
         },
         true},
        {"a box made a callout", [&](ChartItemHandle item) { setItem(item, CCIF_TEXT | CCIF_POSCATEGORY); }, false},
        {"a branch collapsed", [&](ChartItemHandle item) { Send(CCM_EXPAND, 1, item); }, false},
        {"measured and laid out again",
         [&](ChartItemHandle) { Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A displayed box with shown children, so that a collapse hides some.
        ChartItemHandle item = 0;
        for (CTreeItem* shown : Window().DisplayedItems())
            if (shown->m_poscategory <= 0 && shown->FirstVisibleChild() && shown != Window().m_root) {
                item = shown->m_handle;
                break;
            }
        ASSERT_NE(item, 0u);
        ComparePaints(rng, "before");
        const unsigned builds = Window().PaintIndex().BuildCount();
        c.send(item);
        ComparePaints(rng, "after");
        EXPECT_EQ(Window().PaintIndex().BuildCount() == builds, c.keeps);
        CompareWithFreshIndex(rng);
    }
}

// Rows opened or closed above boxes, boxes placed anew, deleted or inserted and links removed
// and sent again keep the paint index, brought up to date: it finds what an index built afresh
// finds and the paint is the same pixels. A link whose route moved down as one piece with its
// two boxes keeps its rectangle instead of being measured again.
TEST_F(PaintIndexTest, KeptIndexFollowsMovedRowsAndChangedBoxes)
{
    std::mt19937 rng(31);
    Build(rng, 160);
    Window().RemoveLinks(nullptr);
    AddRoutedLinks(rng, 80);
    ComparePaints(rng, "built");
    const RectI e = Window().m_extent;
    const int mid = e.top + e.Height() / 2, low = e.top + 3 * e.Height() / 4;
    auto shift = [&](std::vector<std::int32_t> tops, std::vector<std::int32_t> newTops) {
        ChartShiftRecord record;
        record.count = static_cast<std::int32_t>(tops.size());
        record.tops = tops.data();
        record.newTops = newTops.data();
        record.row = INT_MAX;
        EXPECT_EQ(Send(CCM_SHIFTROWS, 0, &record), 1);
    };
    // A displayed box (not a callout) from the generated ones, with no children when asked.
    auto box = [&](bool leaf) {
        for (ChartItemHandle handle : m_items)
            if (const CTreeItem* item = Window().ItemFromHandle(handle);
                item && item->m_poscategory <= 0 && item != Window().m_root && (!leaf || !item->m_firstChild))
                return handle;
        return ChartItemHandle{0};
    };
    struct Case
    {
        const char* name;
        std::function<void()> change;
        bool measuresNoLink;
    };
    const Case cases[] = {
        {"everything moved down alike", [&] { shift({e.top - 10}, {e.top + 90}); }, true},
        {"rows opened in the middle", [&] { shift({mid}, {mid + 250}); }, false},
        {"rows closed, the bands moving unlike", [&] { shift({mid, low}, {mid - 40, low - 37}); }, false},
        {"a box placed anew",
         [&] {
             const ChartItemHandle item = box(false);
             const RectI r = Window().ItemFromHandle(item)->m_boxRect;
             const ChartRect placed{r.left + 50, r.top + 30, r.right + 50, r.bottom + 30};
             EXPECT_EQ(Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&placed),
                            static_cast<tvplatform::LParam>(item)),
                       1);
         },
         false},
        {"the links of boxes removed and sent again",
         [&] {
             std::vector<ChartItemHandle> items{m_items[3], m_items[40], m_items[90]};
             Send(CCM_REMOVEITEMLINKS, items.size(), items.data());
             AddRoutedLinks(rng, 12);
         },
         false},
        {"a box deleted",
         [&] {
             const ChartItemHandle item = box(true);
             std::erase(m_items, item);
             EXPECT_EQ(Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(item)), 1);
         },
         false},
        {"a box inserted and measured",
         [&] {
             const ChartItemHandle item = Insert(box(false), "Inserted");
             Send(CCM_UPDATE, CCU_MEASUREITEM, static_cast<tvplatform::LParam>(item));
             m_items.push_back(item);
             AddRoutedLinks(rng, 3);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned builds = Window().PaintIndex().BuildCount();
        const unsigned whole = Window().PaintIndex().WholeBuildCount();
        c.change();
        ComparePaints(rng, c.name);
        EXPECT_EQ(Window().PaintIndex().BuildCount(), builds + 1);
        // Brought up to date from what the messages changed, not built afresh.
        EXPECT_EQ(Window().PaintIndex().WholeBuildCount(), whole);
        if (c.measuresNoLink) {
            EXPECT_EQ(Window().PaintIndex().LinksMeasured(), 0u);
        }
        CompareWithFreshIndex(rng);
    }
}

// A caller's question for the boxes near an area (the WBS view's outline symbols and indicator
// icons ask it) is answered from the paint index: every displayed box whose bounds meet the area
// is in the answer, in display order, and no callout; a short table gets the count and as many
// boxes as it holds. Generated trees, before and after edits that keep part of the index.
// A chart emptied and filled again, twice between two paints (a zoom step after another, as a
// Gantt chart is rebuilt whole): the index lets go of the emptied chart at once, is built afresh
// once at the next paint and finds what an index built afresh finds.
TEST_F(PaintIndexTest, AChartEmptiedAndFilledAgainIsIndexedAfresh)
{
    std::mt19937 rng(53);
    Build(rng, 120);
    ComparePaints(rng, "built");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "filled again " << round + 1);
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        EXPECT_TRUE(Window().PaintIndex().Callouts().empty()) << "no callout of the emptied chart is kept";
        Build(rng, 120);
    }
    const unsigned builds = Window().PaintIndex().WholeBuildCount();
    ComparePaints(rng, "filled again");
    EXPECT_EQ(Window().PaintIndex().WholeBuildCount(), builds + 1);
    CompareWithFreshIndex(rng);
}

TEST_F(PaintIndexTest, BoxesNearAnAreaAreEveryBoxWhoseBoundsMeetIt)
{
    std::mt19937 rng(321);
    Build(rng, 300);
    auto meets = [](const RectI& a, const RectI& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const RectI extent = Window().m_extent;
    std::uniform_int_distribution<int> x(extent.left - 200, extent.right), y(extent.top - 200, extent.bottom),
        size(1, 3000);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int n = 0; n < 40; ++n) {
            const int left = x(rng), top = y(rng);
            const RectI area{left, top, left + size(rng), top + size(rng)};
            std::vector<ChartItemHandle> walked;
            for (CTreeItem* item = Window().FirstDisplayed(); item; item = Window().NextDisplayed(item))
                if (item->m_poscategory == 0 && meets(item->m_boundsRect, area))
                    walked.push_back(item->m_handle);
            std::vector<ChartItemHandle> answered(400);
            ChartItemsNearRecord near;
            near.area = {area.left, area.top, area.right, area.bottom};
            near.capacity = static_cast<std::int32_t>(answered.size());
            near.items = answered.data();
            ASSERT_EQ(Send(CCM_GETITEMSNEAR, 0, &near), 1);
            ASSERT_LE(near.count, near.capacity);
            answered.resize(static_cast<std::size_t>(near.count));
            std::vector<ChartItemHandle> meeting;
            for (const ChartItemHandle handle : answered) {
                const CTreeItem* item = Window().ItemFromHandle(handle);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->m_poscategory, 0) << "a callout among the boxes";
                if (meets(item->m_boundsRect, area))
                    meeting.push_back(handle);
            }
            EXPECT_EQ(meeting, walked);
            if (near.count > 1) {
                ChartItemHandle first = 0;
                ChartItemsNearRecord shorter = near;
                shorter.capacity = 1;
                shorter.items = &first;
                ASSERT_EQ(Send(CCM_GETITEMSNEAR, 0, &shorter), 1);
                EXPECT_EQ(shorter.count, near.count);
                EXPECT_EQ(first, answered.front());
            }
        }
        // Edits between the rounds: a text measured again, a branch collapsed, a box inserted.
        const ChartItemHandle measured = m_items[static_cast<std::size_t>(rng() % m_items.size())];
        ChartItemRecord text;
        text.item = measured;
        text.mask = CCIF_TEXT;
        text.text = "A longer text than before";
        Send(CCM_SETITEM, 0, &text);
        Send(CCM_MEASUREITEMS, 1, &measured);
        Send(CCM_EXPAND, 1, static_cast<tvplatform::LParam>(m_items[static_cast<std::size_t>(rng() % m_items.size())]));
        Insert(m_items[static_cast<std::size_t>(rng() % m_items.size())], "Inserted");
        ASSERT_NE(Send(CCM_RELAYOUTCHANGED, 1), 0);
    }
}

// Runs of the messages whose changes the chart records (boxes inserted, measured, placed and
// deleted, rows opened and closed, borders, links removed and sent, bars added and replaced),
// several between two refreshes: the index brought up to date finds what an index built afresh
// finds, the extent is what a walk over everything gives, and the index is never built afresh.
TEST_F(PaintIndexTest, RecordedChangesKeepTheIndexAsAFreshOne)
{
    for (const unsigned seed : {41u, 42u, 43u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        // With and without the root's box: its first child follows it, or comes first.
        Send(CCM_SETSHOWROOT, seed % 2);
        Build(rng, 140);
        AddRoutedLinks(rng, 60);
        // With a branch closed, some boxes are not displayed: a row shift then visits every item.
        if (seed == 43)
            for (CTreeItem* item : Window().DisplayedItems())
                if (item != Window().m_root && item->FirstVisibleChild()) {
                    Send(CCM_EXPAND, 1, static_cast<tvplatform::LParam>(item->m_handle));
                    break;
                }
        ComparePaints(rng, "built");
        // A displayed box that is not a callout or the root.
        auto displayedBox = [&](bool leaf) {
            std::vector<CTreeItem*> shown;
            for (CTreeItem* item : Window().DisplayedItems())
                if (item != Window().m_root && item->m_poscategory <= 0 && (!leaf || !item->m_firstChild))
                    shown.push_back(item);
            return shown.empty() ? nullptr : shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(rng)];
        };
        std::uniform_int_distribution<int> coin(0, 99);
        struct SChange
        {
            const char* name;
            std::function<void()> apply;
        };
        const SChange changes[] = {
            {"a box inserted, measured and placed",
             [&] {
                 CTreeItem* after = displayedBox(false);
                 if (!after || !after->m_parent)
                     return;
                 const ChartItemHandle item = Insert(after->m_parent->m_handle, "Inserted\tnew", after->m_handle);
                 Send(CCM_UPDATE, CCU_MEASUREITEM, static_cast<tvplatform::LParam>(item));
                 const RectI r = after->m_boxRect;
                 const ChartRect placed{r.left + 30, r.bottom + 5, r.left + 230, r.bottom + 65};
                 Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&placed), static_cast<tvplatform::LParam>(item));
                 m_items.push_back(item);
             }},
            {"a box placed anew",
             [&] {
                 if (CTreeItem* item = displayedBox(false)) {
                     const RectI r = item->m_boxRect;
                     const int dx = coin(rng) - 50, dy = coin(rng) * 3 - 150;
                     const ChartRect placed{r.left + dx, r.top + dy, r.right + dx + 10, r.bottom + dy};
                     Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&placed),
                          static_cast<tvplatform::LParam>(item->m_handle));
                 }
             }},
            {"a branch deleted",
             [&] {
                 if (CTreeItem* item = displayedBox(coin(rng) < 70)) {
                     std::vector<ChartItemHandle> gone;
                     for (CTreeItem* i = item; i && (i == item || i->IsBelow(item)); i = i->NextPreOrder())
                         gone.push_back(i->m_handle);
                     std::erase_if(m_items, [&](ChartItemHandle h) { return std::find(gone.begin(), gone.end(), h) != gone.end(); });
                     Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(item->m_handle));
                 }
             }},
            {"rows opened and closed in bands",
             [&] {
                 const RectI e = Window().m_extent;
                 std::vector<std::int32_t> tops, newTops;
                 int top = e.top + coin(rng) * std::max(e.Height(), 1) / 200;
                 // Now and then the first band starts exactly at a box's top, a bar's or a
                 // route's highest point.
                 if (coin(rng) < 40) {
                     if (CTreeItem* item = displayedBox(false))
                         top = item->m_boxRect.top;
                     if (coin(rng) < 30 && !Window().m_bars.empty())
                         top = Window().m_bars[static_cast<std::size_t>(coin(rng)) % Window().m_bars.size()]->m_rect.top;
                     if (coin(rng) < 30 && !Window().m_links.empty()) {
                         const std::size_t link = static_cast<std::size_t>(coin(rng)) % Window().m_links.size();
                         const auto& points = Window().m_links[link]->m_routePoints;
                         if (!points.empty()) {
                             top = points.front().y;
                             for (const tvplatform::PointI& p : points)
                                 top = std::min(top, p.y);
                         }
                     }
                 }
                 for (int band = coin(rng) % 5; band >= 0 && top < e.bottom; --band) {
                     tops.push_back(top);
                     newTops.push_back(top + (coin(rng) % 7) * 25 - 60);
                     top += 1 + coin(rng) * std::max(e.Height(), 1) / 300;
                 }
                 // What every box, bar and route point must come to: the move of the band its
                 // top (a route: all its points) lies in, none above the first band.
                 auto moveOf = [&](int y) {
                     const auto band = std::upper_bound(tops.begin(), tops.end(), y);
                     return band == tops.begin() ? 0 : newTops[static_cast<std::size_t>(band - tops.begin()) - 1] -
                                                          *(band - 1);
                 };
                 std::vector<int> boxTops, barTops;
                 std::vector<std::vector<int>> routes;
                 for (CTreeItem* item = Window().m_root; item; item = item->NextPreOrder())
                     boxTops.push_back(item->m_boxRect.top + moveOf(item->m_boxRect.top));
                 for (const auto& bar : Window().m_bars)
                     barTops.push_back(bar->m_rect.top + moveOf(bar->m_rect.top));
                 for (const auto& link : Window().m_links) {
                     const auto& points = link->m_routePoints;
                     const auto below = [&](const tvplatform::PointI& p) { return p.y >= tops.front(); };
                     const bool moves = !tops.empty() && !points.empty() && std::all_of(points.begin(), points.end(), below);
                     routes.emplace_back();
                     for (const auto& p : points)
                         routes.back().push_back(p.y + (moves ? moveOf(p.y) : 0));
                 }
                 ChartShiftRecord record;
                 record.count = static_cast<std::int32_t>(tops.size());
                 record.tops = tops.data();
                 record.newTops = newTops.data();
                 record.row = INT_MAX;
                 Send(CCM_SHIFTROWS, 0, &record);
                 std::vector<int> boxTopsNow, barTopsNow;
                 std::vector<std::vector<int>> routesNow;
                 for (CTreeItem* item = Window().m_root; item; item = item->NextPreOrder())
                     boxTopsNow.push_back(item->m_boxRect.top);
                 for (const auto& bar : Window().m_bars)
                     barTopsNow.push_back(bar->m_rect.top);
                 for (const auto& link : Window().m_links) {
                     routesNow.emplace_back();
                     for (const auto& p : link->m_routePoints)
                         routesNow.back().push_back(p.y);
                 }
                 EXPECT_EQ(boxTopsNow, boxTops);
                 EXPECT_EQ(barTopsNow, barTops);
                 EXPECT_EQ(routesNow, routes);
             }},
            {"the border of the lowest box widened, with a shadow",
             [&] {
                 CTreeItem* farthest = nullptr;
                 for (CTreeItem* item : Window().DisplayedItems())
                     if (item->m_poscategory <= 0 && (!farthest || item->m_boxRect.bottom > farthest->m_boxRect.bottom))
                         farthest = item;
                 if (!farthest)
                     return;
                 ChartBorderRecord border;
                 border.mask = CCBF_WIDTH | CCBF_SHADOWDEPTH | CCBF_SHADOWDIR;
                 border.width = 20 + coin(rng);
                 border.shadowDepth = 40 + coin(rng);
                 border.shadowDirection = 2;
                 Send(CCM_SETITEMBORDER, farthest->m_handle, &border);
             }},
            {"links of boxes removed and sent again",
             [&] {
                 std::vector<ChartItemHandle> items;
                 for (int i = 0; i < 3; ++i)
                     if (CTreeItem* item = displayedBox(false))
                         items.push_back(item->m_handle);
                 Send(CCM_REMOVEITEMLINKS, items.size(), items.data());
                 AddRoutedLinks(rng, 4);
             }},
            {"bars added",
             [&] {
                 for (int i = 0; i < 3; ++i)
                     if (CTreeItem* item = displayedBox(false))
                         AddBar(rng, item->m_handle, 2000 + coin(rng));
             }},
            {"the bars of some rows replaced",
             [&] {
                 if (Window().m_bars.empty())
                     return;
                 std::set<std::int32_t> rows;
                 for (int i = 0; i < 1 + coin(rng) % 4; ++i)
                     rows.insert(Window().m_bars[static_cast<std::size_t>(coin(rng)) % Window().m_bars.size()]->m_rowId);
                 std::vector<ChartBarRecord> given;
                 for (const std::int32_t row : rows)
                     for (int n = coin(rng) % 3; n > 0; --n)
                         if (CTreeItem* item = displayedBox(false)) {
                             ChartBarRecord bar;
                             bar.rowId = row;
                             bar.index = coin(rng) % 3 - 1;
                             bar.item = item->m_handle;
                             const RectI b = item->m_boxRect;
                             bar.rect = {b.left + coin(rng), b.top + 3, b.left + 100 + coin(rng), b.top + 15};
                             given.push_back(bar);
                         }
                 const std::vector<std::int32_t> named(rows.begin(), rows.end());
                 ChartRowBarsRecord record;
                 record.rowCount = static_cast<std::int32_t>(named.size());
                 record.rows = named.data();
                 record.barCount = static_cast<std::int32_t>(given.size());
                 record.bars = given.data();
                 Send(CCM_REPLACEROWBARS, 0, &record);
             }},
        };
        const unsigned whole = Window().PaintIndex().WholeBuildCount();
        for (int round = 0; round < 30; ++round) {
            std::string names;
            for (int n = 1 + coin(rng) % 3; n > 0; --n) {
                const SChange& change = changes[static_cast<std::size_t>(coin(rng)) % std::size(changes)];
                names += std::string(change.name) + "; ";
                change.apply();
            }
            SCOPED_TRACE(testing::Message() << "round " << round << ": " << names);
            Window().ComputeExtent(false);
            EXPECT_EQ(Window().m_extent, WalkedExtent());
            if (round % 6 == 5)
                ComparePaints(rng, "after the changes");
            CompareWithFreshIndex(rng);
        }
        EXPECT_EQ(Window().PaintIndex().WholeBuildCount(), whole);
    }
}
