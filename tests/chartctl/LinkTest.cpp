#include "ChartFixture.h"

#include "chartctl/Link.h"

#include <utility>
#include <vector>

using namespace vandrel;
using tvplatform::PointI;
using tvplatform::RectI;

namespace {

void Place(CTreeItem& item, RectI box)
{
    item.m_boxRect = box;
    item.m_innerRect = box;
    item.m_boundsRect = box;
}

} // namespace

TEST(LinkGeometryTest, EndPointsFollowTheItemsAndTheRoute)
{
    CTreeItem a, b;
    Place(a, RectI{0, 0, 100, 40});
    Place(b, RectI{300, 200, 400, 240});
    struct Case
    {
        const char* name;
        bool first, second;
        int routeKind;
        std::vector<PointI> route;
        std::vector<PointI> points;  // empty: nothing to draw
    };
    const Case cases[] = {
        {"straight between centres", true, true, 0, {}, {{50, 20}, {350, 220}}},
        {"route leaves vertically above the box", true, true, 1, {{60, -50}, {350, -50}},
         {{60, 20}, {60, -50}, {350, -50}, {350, 220}}},
        {"route leaves horizontally beside the box", true, true, 1, {{150, 20}, {150, 220}},
         {{50, 20}, {150, 20}, {150, 220}, {350, 220}}},
        {"no first item starts at the first point", false, true, 0, {{10, 300}}, {{10, 300}, {350, 220}}},
        {"no second item ends at the first point", true, false, 0, {{10, 300}}, {{50, 20}, {10, 300}}},
        {"no items uses two points", false, false, 0, {{1, 2}, {3, 4}}, {{1, 2}, {3, 4}}},
        {"missing point draws nothing", false, true, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLink link;
        link.m_first = c.first ? &a : nullptr;
        link.m_second = c.second ? &b : nullptr;
        link.m_routeKind = c.routeKind;
        link.m_routePoints = c.route;
        std::vector<PointI> points;
        RectI startBox, endBox;
        bool routed = false;
        bool drawable = link.Geometry(0, 0, ChartOrientation::TopDown, points, startBox, endBox, routed);
        EXPECT_EQ(drawable, !c.points.empty());
        if (drawable) {
            EXPECT_EQ(points, c.points);
        }
        EXPECT_EQ(startBox.IsEmpty(), !c.first);
    }
}

TEST_F(ChartFixture, RemoveLinksOfAnItemKeepsTheOthers)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle a = Insert(root, "A");
    ChartItemHandle b = Insert(root, "B");
    ChartItemHandle c = Insert(root, "C");
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) {
        ChartLinkRecord link;
        link.first = from;
        link.second = to;
        EXPECT_EQ(Send(CCM_ADDLINK, 0, &link), 1);
    }
    EXPECT_EQ(Send(CCM_REMOVELINKS, 0, b), 1);
    ASSERT_EQ(Window().m_links.size(), 1u);
    EXPECT_EQ(Window().m_links[0]->m_first->m_handle, a);
    EXPECT_EQ(Window().m_links[0]->m_second->m_handle, c);
    Send(CCM_REMOVELINKS, 0, 0);
    EXPECT_TRUE(Window().m_links.empty());
}

TEST_F(ChartFixture, RemoveLinksOfASetOfItemsKeepsTheOthers)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle a = Insert(root, "A");
    ChartItemHandle b = Insert(root, "B");
    ChartItemHandle c = Insert(root, "C");
    ChartItemHandle d = Insert(root, "D");
    ChartItemHandle gone = Insert(root, "Gone");
    Send(CCM_DELETEITEM, 0, gone);
    const std::pair<ChartItemHandle, ChartItemHandle> links[] = {{a, b}, {b, c}, {a, c}, {c, d}, {d, a}};
    using Pairs = std::vector<std::pair<ChartItemHandle, ChartItemHandle>>;
    // The links left, as pairs of item handles.
    auto linksLeft = [&] {
        Pairs left;
        for (const auto& link : Window().m_links)
            left.emplace_back(link->m_first->m_handle, link->m_second->m_handle);
        return left;
    };
    const std::vector<ChartItemHandle> bAndD{b, d}, twiceB{b, b}, cAndGone{c, gone}, aAndNone{a, 0};
    struct Case
    {
        const char* name;
        tvplatform::WParam count;
        const std::vector<ChartItemHandle>* items;
        tvplatform::LResult answer;
        Pairs left;
    };
    const Pairs all(std::begin(links), std::end(links));
    const Case cases[] = {
        {"two items: every link at either end goes", 2, &bAndD, 1, {{a, c}}},
        {"an item named twice", 2, &twiceB, 1, {{a, c}, {c, d}, {d, a}}},
        {"no items", 0, nullptr, 1, all},
        {"only the first of two counted", 1, &bAndD, 1, {{a, c}, {c, d}, {d, a}}},
        {"a deleted item refuses the whole set", 2, &cAndGone, 0, all},
        {"no item in the set is refused", 2, &aAndNone, 0, all},
        {"a count without an array is refused", 3, nullptr, 0, all},
        {"a negative count is refused", static_cast<tvplatform::WParam>(-1), &bAndD, 0, all},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Send(CCM_REMOVELINKS, 0, 0);
        for (auto [from, to] : links) {
            ChartLinkRecord link;
            link.first = from;
            link.second = to;
            ASSERT_EQ(Send(CCM_ADDLINK, 0, &link), 1);
        }
        EXPECT_EQ(Send(CCM_REMOVEITEMLINKS, test.count, test.items ? test.items->data() : nullptr), test.answer);
        EXPECT_EQ(linksLeft(), test.left);
    }
}

// Lines whose labels only some carry (a lag shown only where there is one): the labels keep the
// font the labelled lines named, whichever line came last.
TEST_F(ChartFixture, ALineWithoutALabelKeepsTheLabelFont)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle a = Insert(root, "A");
    ChartItemHandle b = Insert(root, "B");
    ChartLinkRecord labelled;
    labelled.first = a;
    labelled.second = b;
    labelled.label = "FS";
    labelled.fontIndex = 1;
    ChartLinkRecord plain;
    plain.first = b;
    plain.second = a;
    ASSERT_EQ(Send(CCM_ADDLINK, 0, &labelled), 1);
    ASSERT_EQ(Send(CCM_ADDLINK, 0, &plain), 1);
    EXPECT_EQ(Window().m_linkFont, 1);
}

TEST_F(ChartFixture, MessagesNamingDeletedItemsDoNothing)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle a = Insert(root, "A");
    ChartItemHandle gone = Insert(root, "Gone");
    ChartBarRecord bar;
    bar.rowId = 1;
    bar.index = 0;
    bar.rect = {0, 0, 50, 10};
    bar.item = gone;
    EXPECT_EQ(Send(CCM_ADDBAR, 0, &bar), 1);
    Send(CCM_DELETEITEM, 0, gone);
    // A bar whose item was deleted belongs to no item.
    EXPECT_EQ(Window().m_bars[0]->m_item, nullptr);
    ChartLinkRecord link;
    link.first = a;
    link.second = gone;
    EXPECT_EQ(Send(CCM_ADDLINK, 0, &link), 0);
    EXPECT_TRUE(Window().m_links.empty());
    EXPECT_EQ(Send(CCM_ADDBAR, 0, &bar), 0);
    EXPECT_EQ(Window().m_bars.size(), 1u);
    EXPECT_EQ(Send(CCM_GETNEXTITEM, 3, gone), 0);
    EXPECT_EQ(Send(CCM_EXPAND, 5, gone), 0);
    EXPECT_EQ(Send(CCM_REMOVELINKS, 0, gone), 0);
    ChartItemHandle only[] = {a, gone};
    EXPECT_EQ(Send(CCM_SHOWONLY, 2, only), 0);
    EXPECT_FALSE(Window().ItemFromHandle(a)->IsHidden());
    // 0 keeps its meaning: no item for the parent query, the root for marking.
    EXPECT_EQ(Send(CCM_GETNEXTITEM, 0, 0), root);
    EXPECT_EQ(Send(CCM_SETMARK, 1, 0), 1);
    EXPECT_TRUE(Window().ItemFromHandle(a)->IsMarked());
}

TEST(LinkGeometryTest, PaintBoundsHoldEverythingTheLinkDraws)
{
    CTreeItem a, b;
    Place(a, RectI{0, 0, 100, 40});
    Place(b, RectI{3000, 2000, 3100, 2040});
    CLink link;
    link.m_first = &a;
    link.m_second = &b;
    link.m_routeKind = 1;
    link.m_routePoints = {{150, 20}, {150, -500}, {3050, -500}};
    link.m_label = "a label of some length";
    link.m_labelX = 1600;
    link.m_labelY = 4000;
    const RectI bounds = link.PaintBounds(144);
    std::vector<PointI> points;
    RectI startBox, endBox;
    bool routed = false;
    ASSERT_TRUE(link.Geometry(0, 0, ChartOrientation::TopDown, points, startBox, endBox, routed));
    for (const PointI& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // An inch around every point of the line: arrow heads and hops stay inside.
        EXPECT_TRUE(bounds.left <= p.x - 144 && bounds.right >= p.x + 144);
        EXPECT_TRUE(bounds.top <= p.y - 144 && bounds.bottom >= p.y + 144);
    }
    EXPECT_GE(bounds.bottom, 4000 + 144) << "the label";
    EXPECT_LE(bounds.left, 1600 - 24 * 22);
    EXPECT_FALSE(tvplatform::RectsMeet(bounds, RectI{5000, 5000, 6000, 6000})) << "an area far away misses it";
}

TEST_F(ChartFixture, LinesStandInLayerOrderWhateverTheOrderSent)
{
    // Each line is named by its colour; the chart's list is the order lines are painted in.
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::uint32_t, int>> sent;  // colour, layer
        std::vector<std::uint32_t> painted;
    };
    const Case cases[] = {
        {"one layer keeps the order sent", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
        {"sent in layer order", {{1, 0}, {2, 0}, {3, 1}, {4, 1}}, {1, 2, 3, 4}},
        {"a lower line sent last goes below the upper ones", {{1, 0}, {2, 1}, {3, 1}, {4, 0}}, {1, 4, 2, 3}},
        {"below everything", {{1, 1}, {2, 1}, {3, 0}}, {3, 1, 2}},
        {"between two layers", {{1, 0}, {2, 2}, {3, 1}, {4, 0}, {5, 2}}, {1, 4, 3, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(CCM_REMOVELINKS, 0, 0);
        for (const auto& [colour, layer] : c.sent) {
            ChartLinkRecord link;
            const ChartPoint route[] = {{0, 0}, {100, 100}};
            link.routeKind = 1;
            link.points = route;
            link.pointCount = 2;
            link.line.color = colour;
            link.layer = layer;
            ASSERT_EQ(Send(CCM_ADDLINK, 0, &link), 1);
        }
        std::vector<std::uint32_t> painted;
        for (const auto& link : Window().m_links)
            painted.push_back(link->m_line.m_color);
        EXPECT_EQ(painted, c.painted);
    }
}
