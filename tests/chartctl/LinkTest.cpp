/*
 * Checks the link lines of a chart: where they run, the order they are kept in, what removes them
 * and which requests are refused. The geometry tests use bare items and links without a window.
 * The others send messages to the fixture's chart and then read its m_links list, since most
 * answers say no more than done or refused. The batch test at the end builds one set of lines in
 * two ways, turns the chart's whole link state into text each time, and compares the texts.
 * Several tests keep the handle of a deleted item, to see that it is not taken for a live item or
 * for 0.
 */
#include "ChartFixture.h"

#include "chartctl/Link.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace vandrel;
using tvplatform::PointI;
using tvplatform::RectI;

namespace {

// Gives the item its rectangles by hand, so a link can be worked out with no text measured and no
// layout run. With all three equal, the expected points do not depend on which rectangle the
// geometry reads.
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
    // The centres are the numbers the cases build on: (0 + 100) / 2 and (0 + 40) / 2 give (50, 20)
    // for the first box, and (350, 220) for the second.
    Place(a, RectI{0, 0, 100, 40});
    Place(b, RectI{300, 200, 400, 240});
    struct Case
    {
        const char* name;
        bool first, second;
        int routeKind;
        // Corners between the two ends when the kind is 1. In the cases of kind 0 these points
        // stand in for an end that has no item.
        std::vector<PointI> route;
        std::vector<PointI> points;  // empty: nothing to draw
    };
    // A routed line meets its box in line with the nearest corner. The corner (60, -50) lies above
    // the first box and within its width, so the line starts at x 60 and not at the centre's 50,
    // while y stays at the centre's 20. The corner (150, 20) lies beside the box at the height of
    // its centre, so there the start is (50, 20).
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
        // A null end means the link has no item there, and Geometry then needs a route point in
        // its place. With one item missing it takes the first point, with both missing it takes
        // two.
        link.m_first = c.first ? &a : nullptr;
        link.m_second = c.second ? &b : nullptr;
        link.m_routeKind = c.routeKind;
        link.m_routePoints = c.route;
        std::vector<PointI> points;
        RectI startBox, endBox;
        bool routed = false;
        bool drawable = link.Geometry(0, 0, ChartOrientation::TopDown, points, startBox, endBox, routed);
        // An empty expected list stands for a false answer. The points are compared only after a
        // true one, so nothing is required of their content when there is nothing to draw.
        EXPECT_EQ(drawable, !c.points.empty());
        if (drawable) {
            EXPECT_EQ(points, c.points);
        }
        // Checked for undrawable links too: the start box is empty exactly when there is no first
        // item, whatever the route holds.
        EXPECT_EQ(startBox.IsEmpty(), !c.first);
    }
}

TEST_F(ChartFixture, RemoveLinksOfAnItemKeepsTheOthers)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle a = Insert(root, "A");
    ChartItemHandle b = Insert(root, "B");
    ChartItemHandle c = Insert(root, "C");
    // Three links among three items, so that B is the second end of one and the first end of
    // another, and one link does not touch it at all.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) {
        ChartLinkRecord link;
        link.first = from;
        link.second = to;
        EXPECT_EQ(Send(CCM_ADDLINK, 0, &link), 1);
    }
    // Links go whichever end the item is at: A to B and B to C are removed, and A to C is the one
    // left.
    EXPECT_EQ(Send(CCM_REMOVELINKS, 0, b), 1);
    ASSERT_EQ(Window().m_links.size(), 1u);
    EXPECT_EQ(Window().m_links[0]->m_first->m_handle, a);
    EXPECT_EQ(Window().m_links[0]->m_second->m_handle, c);
    // Handle 0 means every link here, not a missing item. Other tests rely on this to empty the
    // chart between their cases.
    Send(CCM_REMOVELINKS, 0, 0);
    EXPECT_TRUE(Window().m_links.empty());
}

// The message takes an array of handles with its count and works on the whole set or not at all.
// One bad handle or a bad count must leave all five links in place.
TEST_F(ChartFixture, RemoveLinksOfASetOfItemsKeepsTheOthers)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle a = Insert(root, "A");
    ChartItemHandle b = Insert(root, "B");
    ChartItemHandle c = Insert(root, "C");
    ChartItemHandle d = Insert(root, "D");
    ChartItemHandle gone = Insert(root, "Gone");
    // The variable keeps its value after the deletion, which gives the cases a handle that was
    // once valid and now names nothing.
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
    // The mixed sets put the good handle first. Code that removed links while still checking the
    // set would already have taken C's or A's links before it met the bad one, and the comparison
    // with the full list would show it.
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
    // With B and D named, four of the five links have one of them at an end and only A to C
    // survives. Naming B twice must remove the same links as naming it once, although the second
    // pass finds them already gone.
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
        // Each case starts from the same five links, because the case before may have removed
        // some. They are added again in the same order, which the comparison of the pairs depends
        // on.
        Send(CCM_REMOVELINKS, 0, 0);
        for (auto [from, to] : links) {
            ChartLinkRecord link;
            link.first = from;
            link.second = to;
            ASSERT_EQ(Send(CCM_ADDLINK, 0, &link), 1);
        }
        // The count travels apart from the array, so it can disagree with it: a count of 1 with B
        // and D in the array removes B's links alone.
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
    // Label and font index are left at the record's defaults. This line is sent last, so a chart
    // that took its font from each new line would lose the 1 set by the labelled one.
    ChartLinkRecord plain;
    plain.first = b;
    plain.second = a;
    ASSERT_EQ(Send(CCM_ADDLINK, 0, &labelled), 1);
    ASSERT_EQ(Send(CCM_ADDLINK, 0, &plain), 1);
    EXPECT_EQ(Window().m_linkFont, 1);
}

// A handle that no longer names an item must be refused by each message, and must not be read as
// 0, which has a meaning of its own in several of them.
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
    // The bar has to be added while its item still exists. The same record is refused further
    // down, once the item is deleted.
    EXPECT_EQ(Send(CCM_ADDBAR, 0, &bar), 1);
    Send(CCM_DELETEITEM, 0, gone);
    // A bar whose item was deleted belongs to no item.
    EXPECT_EQ(Window().m_bars[0]->m_item, nullptr);
    ChartLinkRecord link;
    link.first = a;
    link.second = gone;
    EXPECT_EQ(Send(CCM_ADDLINK, 0, &link), 0);
    EXPECT_TRUE(Window().m_links.empty());
    // A bar may outlive its item but cannot be added for a deleted one. The count stays at 1, the
    // bar that was there before.
    EXPECT_EQ(Send(CCM_ADDBAR, 0, &bar), 0);
    EXPECT_EQ(Window().m_bars.size(), 1u);
    EXPECT_EQ(Send(CCM_GETNEXTITEM, 3, gone), 0);
    EXPECT_EQ(Send(CCM_EXPAND, 5, gone), 0);
    // If the deleted item's handle were treated as 0, this message would clear every link in place
    // of answering 0.
    EXPECT_EQ(Send(CCM_REMOVELINKS, 0, gone), 0);
    // One live and one deleted item: the set is refused as a whole, and A stays shown.
    ChartItemHandle only[] = {a, gone};
    EXPECT_EQ(Send(CCM_SHOWONLY, 2, only), 0);
    EXPECT_FALSE(Window().ItemFromHandle(a)->IsHidden());
    // 0 keeps its meaning: no item for the parent query, the root for marking.
    EXPECT_EQ(Send(CCM_GETNEXTITEM, 0, 0), root);
    // Marking through handle 0 starts at the root and reaches its children, which is why A is the
    // item checked.
    EXPECT_EQ(Send(CCM_SETMARK, 1, 0), 1);
    EXPECT_TRUE(Window().ItemFromHandle(a)->IsMarked());
}

// The painted area of a link must hold the line with its margin and the label, yet not grow so far
// that distant areas count as touched.
TEST(LinkGeometryTest, PaintBoundsHoldEverythingTheLinkDraws)
{
    CTreeItem a, b;
    Place(a, RectI{0, 0, 100, 40});
    Place(b, RectI{3000, 2000, 3100, 2040});
    CLink link;
    link.m_first = &a;
    link.m_second = &b;
    link.m_routeKind = 1;
    // The route climbs to y -500, well above both boxes, so bounds made from the two boxes alone
    // would be too small.
    link.m_routePoints = {{150, 20}, {150, -500}, {3050, -500}};
    link.m_label = "a label of some length";
    link.m_labelX = 1600;
    // The label is placed far below the second box, which ends at 2040, so the lower edge of the
    // bounds has to come from the label.
    link.m_labelY = 4000;
    const RectI bounds = link.PaintBounds(144);
    std::vector<PointI> points;
    RectI startBox, endBox;
    bool routed = false;
    // The bounds are compared with the points Geometry yields, not with the stored route, so the
    // two ends inside the boxes, (50, 20) and (3050, 2020), are covered too.
    ASSERT_TRUE(link.Geometry(0, 0, ChartOrientation::TopDown, points, startBox, endBox, routed));
    for (const PointI& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // An inch around every point of the line: arrow heads and hops stay inside.
        EXPECT_TRUE(bounds.left <= p.x - 144 && bounds.right >= p.x + 144);
        EXPECT_TRUE(bounds.top <= p.y - 144 && bounds.bottom >= p.y + 144);
    }
    EXPECT_GE(bounds.bottom, 4000 + 144) << "the label";
    // The label has 22 characters, counted here at 24 units each: 1600 - 528 = 1072.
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
    // A line goes behind the last one of its own or a lower layer. In the last case 3 (layer 1) is
    // put before 2 (layer 2), 4 (layer 0) goes between 1 and 3, and 5 joins 2 at the end, giving
    // 1, 4, 3, 2, 5.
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
            // These lines have no end items, so the two points alone say where they run. They are
            // the same for each line, as only the order matters.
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

namespace {

// One line as a caller sends it: its ends by item name (0 none, 'x' an item deleted), a colour
// that names it, and what it may carry.
struct SentLine
{
    char first, second;
    std::uint32_t colour;
    std::vector<ChartPoint> route;
    const char* label = nullptr;
    const char* boxText = nullptr;
    int layer = 0;
    // Owners use the same letters as the ends. They tie a line to an item without making that item
    // one of its ends.
    char firstOwner = 0, secondOwner = 0;
    // Sent only together with a label, so a font given without one has no effect.
    int font = -1;
};

// Everything the chart keeps of its lines: each line's fields in list order, the lines each
// item is kept with, and the label font.
std::string DescribeLinks(const vandrel::CVandrelWnd& window, const std::vector<ChartItemHandle>& items)
{
    std::string text;
    // Items appear by handle, and a missing one as a dash, so a difference between two texts can
    // be read directly.
    const auto name = [&](const vandrel::CTreeItem* item) {
        return item ? std::to_string(item->m_handle) : std::string("-");
    };
    // Links are built anew on each run, so their addresses cannot be compared between two states.
    // Their position in the list stands in for them.
    std::vector<const vandrel::CLink*> order;
    for (const auto& link : window.m_links) {
        const vandrel::CLink& l = *link;
        order.push_back(&l);
        text += name(l.m_first) + ">" + name(l.m_second) + " own " + name(l.m_firstOwner) + "," +
                name(l.m_secondOwner) + " colour " + std::to_string(l.m_line.m_color) + " style " +
                std::to_string(l.m_line.m_style) + " width " + std::to_string(l.m_line.m_width) + " arrows " +
                std::to_string(l.m_line.m_startArrow.m_kind) + "," + std::to_string(l.m_line.m_endArrow.m_kind) +
                " route " + std::to_string(l.m_routeKind) + ":";
        for (const PointI& p : l.m_routePoints)
            text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        text += " crossing " + std::to_string(l.m_crossingStyle) + "/" + std::to_string(l.m_crossingSize);
        text += " label " + (l.m_label ? *l.m_label : std::string("none")) + " at " + std::to_string(l.m_labelX) +
                "," + std::to_string(l.m_labelY) + " align " + std::to_string(l.m_labelAlign) + " colour " +
                std::to_string(l.m_labelColor);
        text += " box " + (l.m_boxText ? *l.m_boxText : std::string("none")) + " " + std::to_string(l.m_boxRect.left) +
                "," + std::to_string(l.m_boxRect.top) + "," + std::to_string(l.m_boxRect.right) + "," +
                std::to_string(l.m_boxRect.bottom) + " colours " + std::to_string(l.m_boxFillColor) + "," +
                std::to_string(l.m_boxFrameColor) + "," + std::to_string(l.m_boxTextColor) + " layer " +
                std::to_string(l.m_layer) + "\n";
    }
    for (const ChartItemHandle handle : items) {
        const vandrel::CTreeItem* item = window.ItemFromHandle(handle);
        if (!item)
            continue;
        // A link that an item still holds but the list no longer has gets the list's size as its
        // number, for example 3 with three lines. Such a leftover therefore shows up as a
        // difference, and the pointer itself is never followed.
        std::vector<std::size_t> kept;
        for (const vandrel::CLink* link : item->m_itemLinks)
            kept.push_back(static_cast<std::size_t>(std::find(order.begin(), order.end(), link) - order.begin()));
        // The order in which an item holds its links is not part of the comparison. A link held
        // twice still is, as its number would appear twice.
        std::sort(kept.begin(), kept.end());
        text += "item " + std::to_string(handle) + " keeps";
        for (const std::size_t index : kept)
            text += " " + std::to_string(index);
        text += "\n";
    }
    return text + "font " + std::to_string(window.m_linkFont) + "\n";
}

} // namespace

// The lines sent again in one message leave the chart as taking them all away and adding each
// in turn does: every field of every line in list order (the paint order), the lines each item
// is kept with, the label font; lines that keep their places, that move, come, go or take other
// ends, labels and capsules gained and lost, layers, a deleted item.
TEST_F(ChartFixture, LinesSentInOneMessageStandAsLinesAddedOneByOne)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    const ChartItemHandle a = Insert(root, "A"), b = Insert(root, "B"), c = Insert(root, "C"), d = Insert(root, "D");
    const ChartItemHandle gone = Insert(root, "Gone");
    Send(CCM_DELETEITEM, 0, gone);
    const std::vector<ChartItemHandle> items{root, a, b, c, d};
    // The letter x gives the deleted item's handle, while 0 and unknown letters give 0, which
    // means no item. The chart treats the two differently.
    const auto handle = [&](char name) -> ChartItemHandle {
        switch (name) {
        case 'a': return a;
        case 'b': return b;
        case 'c': return c;
        case 'd': return d;
        case 'x': return gone;
        default: return 0;
        }
    };
    using Lines = std::vector<SentLine>;
    // One line with a route and a label, one with neither, and one with a box text. Changing their
    // order or number makes a place in the list take over a line with different parts.
    const Lines three = {{'a', 'b', 1, {{0, 0}, {50, 0}}, "FS"}, {'b', 'c', 2, {}}, {'c', 'd', 3, {{5, 5}}, nullptr, "3"}};
    struct Case
    {
        const char* name;
        Lines before, after;
    };
    // The cases are chosen so that a line reusing an old one's place would show what it failed to
    // reset. With layers 2, 0, 1, 0 for colours 1 to 4, the list must come out as 2, 4, 3, 1.
    const Case cases[] = {
        {"the same lines again", three, three},
        {"from none", {}, three},
        {"to none", three, {}},
        {"a line more in the middle", three,
         {three[0], {'a', 'c', 9, {{1, 1}, {2, 2}, {3, 3}}, "SS", nullptr, 0, 0, 0, 4}, three[1], three[2]}},
        {"a line fewer", three, {three[0], three[2]}},
        {"a line more at the start", three, {{'d', 'b', 8, {{4, 4}}}, three[0], three[1], three[2]}},
        {"the first line gone", three, {three[1], three[2]}},
        {"the lines in reverse order", three, {three[2], three[1], three[0]}},
        {"two lines with the same ends", three, {three[0], {'a', 'b', 7, {{9, 9}}, "SF"}, three[2]}},
        {"other ends and owners at every place", three,
         {{'b', 'a', 1, {{0, 0}}}, {0, 'd', 2, {{7, 7}}, nullptr, "9", 0, 'c', 0}, {'d', 0, 3, {{1, 2}}, nullptr, nullptr, 0, 0, 'a'}}},
        {"labels and capsules lost and gained", three,
         {{'a', 'b', 1, {{0, 0}, {50, 0}}, nullptr, "box"}, {'b', 'c', 2, {}, "FF", nullptr, 0, 0, 0, 2}, {'c', 'd', 3, {{5, 5}}}}},
        {"layers out of the order sent", three,
         {{'a', 'b', 1, {}, nullptr, nullptr, 2}, {'b', 'c', 2, {}, nullptr, nullptr, 0}, {'c', 'd', 3, {}, nullptr, nullptr, 1},
          {'d', 'a', 4, {}, nullptr, nullptr, 0}}},
        {"a line to a deleted item is dropped", three, {three[0], {'a', 'x', 5, {}}, three[1], {'x', 0, 6, {}}, three[2]}},
        {"an item at both ends and owning the line", three, {{'a', 'a', 1, {{3, 3}}, nullptr, nullptr, 0, 'a', 'a'}}},
    };
    // Records of lines: their routes and texts live in the lines.
    const auto records = [&](const Lines& lines) {
        std::vector<ChartLinkRecord> out;
        for (const SentLine& line : lines) {
            ChartLinkRecord r;
            r.first = handle(line.first);
            r.second = handle(line.second);
            r.firstOwner = handle(line.firstOwner);
            r.secondOwner = handle(line.secondOwner);
            r.line.color = line.colour;
            // Style, arrow and crossing follow from the colour, so lines of different colours tend
            // to differ in several fields: colour 8 gives style 2, arrow 0 and crossing 0, colour
            // 9 gives 0, 1 and 1.
            r.line.style = static_cast<std::int32_t>(line.colour % 3);
            r.line.endArrow.kind = static_cast<std::int32_t>(line.colour % 4);
            r.routeKind = line.route.empty() ? 0 : 1;
            r.pointCount = static_cast<std::int32_t>(line.route.size());
            // The record points into the line's own vector, so the lines passed in must outlive
            // the records made from them.
            r.points = line.route.empty() ? nullptr : line.route.data();
            r.crossingStyle = static_cast<std::int32_t>(line.colour % 2);
            if (line.label) {
                r.label = line.label;
                r.labelX = 10 * static_cast<std::int32_t>(line.colour);
                r.labelY = 20;
                r.labelAlign = 8;
                r.fontIndex = line.font;
            }
            r.labelColor = line.colour + 100;
            if (line.boxText) {
                r.boxText = line.boxText;
                r.boxRect = {1, 2, 30, 40};
                r.boxFillColor = 7;
                r.boxFrameColor = 8;
                r.boxTextColor = 9;
            }
            r.layer = line.layer;
            out.push_back(r);
        }
        return out;
    };
    // The reference way: empty the chart, then one message for each line. The answers are not
    // checked, because a line to a deleted item is meant to be refused here.
    const auto addEach = [&](const Lines& lines) {
        Send(CCM_REMOVELINKS, 0, 0);
        for (const ChartLinkRecord& r : records(lines))
            Send(CCM_ADDLINK, 0, &r);
    };
    // The lines kept with an item go with it: C's lines taken away after either.
    const ChartItemHandle onlyC[] = {c};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // From the same lines before, as the font stays with the chart when its lines go.
        addEach(test.before);
        addEach(test.after);
        const std::string expected = DescribeLinks(Window(), items);
        Send(CCM_REMOVEITEMLINKS, 1, onlyC);
        const std::string expectedWithoutC = DescribeLinks(Window(), items);
        // Back to the same starting lines, so that the single message has old lines to replace and
        // the label font has the same past as in the reference run.
        addEach(test.before);
        const std::vector<ChartLinkRecord> after = records(test.after);
        // The answer is 1 even when lines to a deleted item are dropped from the set. A count of 0
        // without an array is valid and leaves no lines.
        EXPECT_EQ(Send(CCM_SETLINKS, after.size(), after.empty() ? nullptr : after.data()), 1);
        EXPECT_EQ(DescribeLinks(Window(), items), expected);
        // Removing C's links uses what the chart keeps for the item, so this shows that those
        // links still work after the batch and do not merely look right.
        Send(CCM_REMOVEITEMLINKS, 1, onlyC);
        EXPECT_EQ(DescribeLinks(Window(), items), expectedWithoutC);
    }
    // A count without an array and a negative count are refused and change nothing.
    addEach(three);
    const std::string kept = DescribeLinks(Window(), items);
    const std::vector<ChartLinkRecord> some = records(three);
    EXPECT_EQ(Send(CCM_SETLINKS, 2, 0), 0);
    EXPECT_EQ(Send(CCM_SETLINKS, static_cast<tvplatform::WParam>(-1), some.data()), 0);
    EXPECT_EQ(DescribeLinks(Window(), items), kept);
}
