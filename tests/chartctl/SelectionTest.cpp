/*
 * Drives a chart control through window messages and checks selection, navigation, collapsing,
 * focus, filtering, hit tests and the shift wheel on a tree of six items. Each test starts from
 * the tree built in SetUp, sends messages with Send, then reads the result back through item
 * queries, item records or the notifications gathered in s_notes. Queries that depend on layout or
 * view need the measured layout that SetUp leaves, and a test that adds items lays out again
 * before it asks for rectangles.
 */
#include "ChartFixture.h"

using namespace vandrel;
using tvplatform::PointI;
using tvplatform::RectI;

namespace {

// A root with three children; the first child has two children of its own.
class SelectionFixture : public ChartFixture
{
protected:
    // Parents go in before their children because each insert needs the parent's handle. The notes
    // are cleared last, so a test counts only what its own messages raise.
    void SetUp() override
    {
        ChartFixture::SetUp();
        m_root = Insert(CCI_ROOT, "Root");
        m_a = Insert(m_root, "Alpha");
        m_b = Insert(m_root, "Beta");
        m_c = Insert(m_root, "Gamma");
        m_a1 = Insert(m_a, "A one");
        m_a2 = Insert(m_a, "A two");
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        s_notes.clear();
    }

    // Handle 0 stands for no item, both as a result and as the argument of codes that need no
    // starting item.
    ChartItemHandle Next(int code, ChartItemHandle item) { return static_cast<ChartItemHandle>(Send(CCM_GETNEXTITEM, code, item)); }
    ChartItemHandle Selected() { return Next(9, 0); }

    ChartItemHandle m_root = 0, m_a = 0, m_b = 0, m_c = 0, m_a1 = 0, m_a2 = 0;
};

} // namespace

TEST_F(SelectionFixture, ReselectingTheSelectedItemStillNotifies)
{
    Send(CCM_SELECTITEM, 0, m_b);
    Send(CCM_SELECTITEM, 0, m_b);
    ASSERT_EQ(s_notes.size(), 2u);
    const ChartNotifyRecord& note = s_notes.back();
    EXPECT_EQ(note.hdr.code, CCN_SELCHANGED);
    EXPECT_EQ(note.itemOld.item, m_b);
    EXPECT_EQ(note.itemNew.item, m_b);
    EXPECT_EQ(note.itemNew.mask, 0x14u);
}

TEST_F(SelectionFixture, RelatedItemsFollowTheTreeAndTheLayout)
{
    EXPECT_EQ(Next(0, 0), m_root);
    EXPECT_EQ(Next(1, m_a), m_b);
    EXPECT_EQ(Next(2, m_b), m_a);
    EXPECT_EQ(Next(3, m_a1), m_a);
    EXPECT_EQ(Next(4, m_a), m_a1);
    EXPECT_EQ(Next(5, 0), m_root);
    EXPECT_EQ(Next(11, m_a), m_a1);
    // Codes 16 and 17 walk the displayed items depth first: Root, Alpha, A one, A two, Beta,
    // Gamma. The item after A two is therefore Beta, its parent's sibling.
    EXPECT_EQ(Next(16, m_a2), m_b);
    EXPECT_EQ(Next(17, m_b), m_a2);
    EXPECT_EQ(Next(22, 0), Window().m_gridItem.m_handle);
    EXPECT_EQ(Next(8, m_a), 0u);
    // The leftmost box has nothing to its left; its right neighbour is its sibling.
    EXPECT_EQ(Next(12, m_a1), 0u);
    EXPECT_EQ(Next(13, m_a1), m_a2);
    // Moving down from the root lands on Beta, the middle of the three children, not on the first
    // child.
    EXPECT_EQ(Next(14, m_b), m_root);
    EXPECT_EQ(Next(15, m_root), m_b);
}

TEST_F(SelectionFixture, CollapsingAboveTheSelectionSelectsTheCollapsedItem)
{
    Send(CCM_SELECTITEM, 0, m_a2);
    // Drops the note of the selection just made, so the single note expected below can only come
    // from the collapse.
    s_notes.clear();
    EXPECT_EQ(Send(CCM_EXPAND, 1, m_a), 1);
    EXPECT_EQ(Selected(), m_a);
    ASSERT_EQ(s_notes.size(), 1u);
    EXPECT_EQ(s_notes[0].itemOld.item, m_a2);
    EXPECT_EQ(s_notes[0].itemNew.item, m_a);
    ChartItemRecord state;
    state.mask = CCIF_STATE;
    state.item = m_a;
    Send(CCM_GETITEM, 0, &state);
    EXPECT_EQ(state.state & CCIS_EXPANDED, 0);
    Send(CCM_EXPAND, 2, m_a);
    Send(CCM_GETITEM, 0, &state);
    EXPECT_NE(state.state & CCIS_EXPANDED, 0);
}

TEST_F(SelectionFixture, FocusKeepsASelectionBelowAndSelectsOtherwise)
{
    Send(CCM_SELECTITEM, 0, m_a1);
    // Action 4 focuses an item: the display then starts at it, and items outside its branch drop
    // out of the walk.
    Send(CCM_EXPAND, 4, m_a);
    EXPECT_EQ(Selected(), m_a1);  // below the focus: kept
    EXPECT_EQ(Next(10, 0), m_a);
    EXPECT_EQ(Next(5, 0), m_a);
    EXPECT_EQ(Next(16, m_a2), 0u);  // the siblings are hidden
    Send(CCM_SELECTITEM, 0, m_a);
    Send(CCM_EXPAND, 4, m_a1);
    EXPECT_EQ(Selected(), m_a1);  // the selection was above: the focus item is selected
    // Handle 0 ends the focus, so Beta follows A two again.
    Send(CCM_EXPAND, 4, 0);
    EXPECT_EQ(Next(10, 0), 0u);
    EXPECT_EQ(Next(16, m_a2), m_b);
}

TEST_F(SelectionFixture, ShowOnlyShowsTheItemsAndTheirParentsAndCollapsesTheRest)
{
    // Alpha is not listed but must still show, as the parent of A one.
    ChartItemHandle only[] = {m_a1, m_c};
    Send(CCM_SHOWONLY, 2, only);
    auto state = [&](ChartItemHandle h) {
        ChartItemRecord r;
        r.mask = CCIF_STATE;
        r.item = h;
        Send(CCM_GETITEM, 0, &r);
        return r.state;
    };
    for (ChartItemHandle h : {m_root, m_a, m_a1, m_c})
        EXPECT_EQ(state(h) & CCIS_HIDDEN, 0) << h;
    for (ChartItemHandle h : {m_b, m_a2})
        EXPECT_NE(state(h) & CCIS_HIDDEN, 0) << h;
    EXPECT_EQ(state(m_a1) & CCIS_EXPANDED, 0);
    EXPECT_NE(state(m_a) & CCIS_EXPANDED, 0);
    // A count of zero with no list lifts the filter, and Beta is visible again.
    Send(CCM_SHOWONLY, 0, 0);
    EXPECT_EQ(state(m_b) & CCIS_HIDDEN, 0);
}

TEST_F(SelectionFixture, ShowRootOffStartsTheDisplayAtTheFirstChild)
{
    EXPECT_EQ(Send(CCM_SETSHOWROOT, 0), 0);
    EXPECT_EQ(Next(5, 0), m_a);
    EXPECT_EQ(Selected(), m_a);  // the root was selected
    Send(CCM_SETSHOWROOT, 1);
    Send(CCM_EXPAND, 5, m_root);
    EXPECT_EQ(Next(5, 0), 0u);
}

TEST_F(SelectionFixture, HitTestFindsTheBoxAndCellAtEveryZoom)
{
    for (int zoom : {50, 100, 170, 300}) {
        SCOPED_TRACE(zoom);
        Send(CCM_SETZOOM, 0, zoom);
        for (ChartItemHandle item : {m_root, m_b, m_a2}) {
            // The rectangle is asked for only after scrolling the item into view, since the view
            // at one zoom need not hold it at the next.
            Send(CCM_ENSUREVISIBLE, 1, item);
            ChartRect cell;
            // The record's left field carries the item handle in; the call then overwrites it with
            // the rectangle.
            cell.left = static_cast<std::int32_t>(item);
            ASSERT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-4), &cell), 1);
            ChartPoint p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            Send(CCM_CHARTTOCLIENT, 0, &p);
            ChartHitTestRecord hit;
            hit.x = p.x;
            hit.y = p.y;
            EXPECT_EQ(static_cast<ChartItemHandle>(Send(CCM_HITTEST, 0, &hit)), item);
            EXPECT_EQ(hit.item, item);
            EXPECT_EQ(hit.flags, CCHT_ONITEM | CCHT_CELL);
            EXPECT_EQ(hit.cell, 0);
        }
        ChartHitTestRecord miss;
        miss.x = 1;
        miss.y = 299;
        miss.cell = 77;
        EXPECT_EQ(Send(CCM_HITTEST, 0, &miss), 0);
        EXPECT_EQ(miss.cell, 77);  // kept when nothing is found
    }
}

TEST_F(SelectionFixture, ItemRectanglesInPixelsOnlyWhenInView)
{
    ChartRect far;
    far.left = static_cast<std::int32_t>(m_c);
    // At this zoom, bringing A one into view leaves Gamma outside it, which the failing pixel
    // query below depends on.
    Send(CCM_SETZOOM, 0, 400);
    Send(CCM_ENSUREVISIBLE, 1, m_a1);
    ASSERT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-1), &far), 0);
    RectI bounds = Window().ItemFromHandle(m_c)->m_boundsRect;
    EXPECT_EQ(far.left, bounds.left);  // the chart-unit bounds are left in the record
    ChartRect units;
    units.left = static_cast<std::int32_t>(m_c);
    EXPECT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-3), &units), 1);
    ChartRect none;
    none.left = static_cast<std::int32_t>(m_c);
    EXPECT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-13), &none), 0);
    ChartRect grid;
    EXPECT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-3), &grid), 0);  // no active grid item
}

TEST_F(SelectionFixture, ShiftWheelOpensAndClosesTheDeepestLevelUnderTheCursor)
{
    // Gives A one a child, so there is a level below it for the wheel to open.
    ChartItemHandle deep = Insert(m_a1, "Deep");
    (void)deep;
    // Action 1 collapses A one, so the first wheel step has something to open.
    Send(CCM_EXPAND, 1, m_a1);
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    Send(CCM_ENSUREVISIBLE, 1, m_a);
    ChartRect box;
    box.left = static_cast<std::int32_t>(m_a);
    ASSERT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-5), &box), 1);
    // The position packs x in the low 16 bits and y above them: x 100 and y 50 give 3276900. The x
    // must lie between 0 and 65535, or it would spill into y.
    tvplatform::LParam at = ((box.left + box.right) / 2) | (((box.top + box.bottom) / 2) << 16);
    auto wheel = [&](int delta) {
        // Narrowing to 16 bits first keeps a negative delta inside its word: -120 becomes 65416
        // before the shift.
        Send(tvplatform::kMsgMouseWheel, tvplatform::kMouseShift | (static_cast<tvplatform::WParam>(static_cast<std::uint16_t>(delta)) << 16), at);
    };
    auto expanded = [&](ChartItemHandle h) { return Window().ItemFromHandle(h)->IsExpanded(); };
    wheel(120);  // away from the user: one more level opens
    EXPECT_TRUE(expanded(m_a1));
    wheel(-120);
    EXPECT_FALSE(expanded(m_a1));
    EXPECT_TRUE(expanded(m_a));
}
