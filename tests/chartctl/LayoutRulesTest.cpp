// The tree layout's rules checked over many generated trees, built and laid out through messages.
#include "ChartFixture.h"
#include "TreeGenerator.h"

#include "chartctl/TreeLayout.h"

#include <random>
#include <string>

using namespace vandrel;

namespace {

bool Overlap(const RectI& a, const RectI& b)
{
    return !tvplatform::IntersectRects(a, b).IsEmpty();
}

// Callouts (category 2) and everything under them keep the places their caller gives them.
bool PlacedByLayout(const CTreeItem* item)
{
    for (; item; item = item->m_parent)
        if (item->m_poscategory > 1)
            return false;
    return true;
}

class LayoutRulesTest : public ChartFixture
{
protected:
    void DefineBoxStyles() { TreeGenerator(m_chart).DefineBoxStyles(); }
    std::vector<ChartItemHandle> BuildTree(std::mt19937& rng, int count, const TreeOptions& options)
    {
        return TreeGenerator(m_chart).Build(rng, count, options);
    }

    // Children stand on the side the orientation names; no two placed boxes overlap; among
    // siblings each later slot's smallest gap is its spacing before it.
    void CheckRules(int orientation)
    {
        CTreeChartWnd& wnd = Window();
        std::vector<const CTreeItem*> placed;
        for (const CTreeItem* item = wnd.FirstDisplayed(); item; item = item->NextDisplayed())
            if (PlacedByLayout(item))
                placed.push_back(item);
        for (const CTreeItem* item : placed) {
            for (const CTreeItem* c = item->FirstVisibleChild(); c; c = c->NextNonHiddenSibling()) {
                if (c->m_poscategory > 1)
                    continue;
                const RectI& p = item->m_boxRect;
                const RectI& b = c->m_boxRect;
                switch (orientation) {
                case 0: EXPECT_GT(b.top, p.bottom); break;
                case 1: EXPECT_LT(b.bottom, p.top); break;
                case 2: EXPECT_GT(b.left, p.right); break;
                default: EXPECT_LT(b.right, p.left); break;
                }
            }
        }
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(Overlap(placed[i]->m_boxRect, placed[j]->m_boxRect))
                    << placed[i]->m_handle << " " << placed[j]->m_handle;
        CTreeLayout layout(wnd.m_styles);
        for (const CTreeItem* item : placed)
            CheckSiblingGaps(layout, *item, static_cast<ChartOrientation>(orientation));
    }

    void CheckSiblingGaps(const CTreeLayout& layout, const CTreeItem& parent, ChartOrientation orientation)
    {
        std::vector<CTreeItem*> children;  // category 0 first, then 1
        for (int category = 0; category <= 1; ++category)
            for (CTreeItem* c = parent.FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
                if (c->m_poscategory == category)
                    children.push_back(c);
        bool anyList = false;
        for (const CTreeItem* c : children)
            anyList = anyList || c->m_listmode != ChartListMode::None;
        // A row of plain children: each child is a slot of the parent's row.
        if (!anyList) {
            ExpectSpacings(layout, children, orientation, false);
            return;
        }
        // A row holding list runs: the runs stood in it as temporary group items, which are
        // gone now, so the row itself cannot be measured again. Each run, though, was arranged
        // as a row of its own (a column beside its stem in a vertical tree, a row under or over
        // it in a horizontal tree); a stemcenter run was arranged as two halves.
        bool horizontalTree = !SiblingsAlongX(orientation);
        for (size_t a = 0; a < children.size();) {
            ChartListMode mode = children[a]->m_listmode;
            size_t b = a + 1;
            while (b < children.size() && children[b]->m_listmode == mode)
                ++b;
            if (mode != ChartListMode::None) {
                std::vector<CTreeItem*> run(children.begin() + static_cast<long>(a), children.begin() + static_cast<long>(b));
                bool stemRight = mode == ChartListMode::StemRight;
                ChartOrientation kind = horizontalTree ? (stemRight ? ChartOrientation::BottomUp : ChartOrientation::TopDown)
                                                       : (stemRight ? ChartOrientation::RightToLeft : ChartOrientation::LeftToRight);
                if (mode == ChartListMode::StemCenter && run.size() > 1) {
                    std::vector<CTreeItem*> second(run.begin() + static_cast<long>(run.size() / 2), run.end());
                    run.resize(run.size() / 2);
                    ExpectSpacings(layout, second, kind, horizontalTree);
                }
                ExpectSpacings(layout, run, kind, horizontalTree);
            }
            a = b;
        }
    }

    // Every later slot keeps at least its spacing before it, and the last exactly that.
    // In a horizontal tree a list child's band reaches back over the spacing before it, so that
    // the stem bar meets it; that reach is taken back while the spacing is measured.
    void ExpectSpacings(const CTreeLayout& layout, std::vector<CTreeItem*>& slots, ChartOrientation kind, bool bandReachesBack)
    {
        for (size_t i = 1; i < slots.size(); ++i) {
            int before = layout.Units(slots[i]->m_before);
            RectI& band = slots[i]->m_bandRect;
            if (bandReachesBack)
                band.left += before;
            BranchGap gap = layout.MeasureBranchGap(slots, static_cast<int>(i), kind);
            if (bandReachesBack)
                band.left -= before;
            if (gap.gap == INT_MAX)
                continue;
            if (i + 1 == slots.size())
                EXPECT_EQ(gap.gap, before) << "slot " << i << " kind " << static_cast<int>(kind);
            else
                EXPECT_GE(gap.gap, before) << "slot " << i << " kind " << static_cast<int>(kind);
        }
    }
};

} // namespace

// Row A, B, C, D: the last branch D reaches back under B at depth and meets A's deep child
// first, so D is pulled back against A and B and C are spread into the room left. B's child
// reaches almost as far as A's, so B must not be spread into D.
TEST(TreeLayoutTest, SpreadingNeverPushesASlotIntoTheLaterBranch)
{
    CStyleSet styles;
    CTreeItem parent;
    parent.m_boxRect = parent.m_innerRect = parent.m_boundsRect = RectI{0, -100, 40, -90};
    parent.SetExpanded(true);
    CTreeItem* a = PlaceItem(&parent, RectI{0, 0, 40, 10});
    PlaceItem(a, RectI{0, 70, 400, 80});
    CTreeItem* b = PlaceItem(&parent, RectI{0, 0, 40, 10});
    CTreeItem* b1 = PlaceItem(b, RectI{0, 40, 340, 50});
    CTreeItem* c = PlaceItem(&parent, RectI{0, 0, 40, 10});
    CTreeItem* d = PlaceItem(&parent, RectI{0, 0, 40, 10});
    CTreeItem* d1 = PlaceItem(d, RectI{-100, 40, 40, 80});

    CTreeLayout layout(styles);
    layout.LayoutBranch(parent);

    EXPECT_FALSE(Overlap(b1->m_boxRect, d1->m_boxRect));
    std::vector<CTreeItem*> slots{a, b, c, d};
    EXPECT_EQ(layout.MeasureBranchGap(slots, 3, ChartOrientation::TopDown).gap, 10);
    // The spreading still moves C on into the room D left.
    EXPECT_GT(layout.MeasureBranchGap(slots, 2, ChartOrientation::TopDown).gap, 10);
    EXPECT_GT(layout.MeasureBranchGap(slots, 1, ChartOrientation::TopDown).gap, 0);
}

TEST_F(LayoutRulesTest, LayoutRulesHoldOverGeneratedTrees)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 48; ++round) {
        int orientation = round % 4;
        TreeOptions options{round % 8 >= 4 ? 4 : 0, false};
        SCOPED_TRACE(::testing::Message() << "round " << round << " orientation " << orientation);
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(orientation));
        auto items = BuildTree(rng, 12 + round % 24, options);
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        size_t displayed = 0;
        for (const CTreeItem* item = Window().FirstDisplayed(); item; item = item->NextDisplayed())
            ++displayed;
        ASSERT_EQ(displayed, items.size());
        CheckRules(orientation);
    }
}

TEST_F(LayoutRulesTest, RulesHoldWithVariedStylesAndCategoriesInEveryOrientationAndListMode)
{
    DefineBoxStyles();
    std::mt19937 rng(2024);
    for (int listModes = 0; listModes <= 4; ++listModes) {
        for (int orientation = 0; orientation < 4; ++orientation) {
            for (int repeat = 0; repeat < 4; ++repeat) {
                SCOPED_TRACE(::testing::Message() << "list modes " << listModes << " orientation " << orientation
                                                  << " repeat " << repeat);
                Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
                Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(orientation));
                BuildTree(rng, 10 + static_cast<int>(rng() % 30), TreeOptions{listModes, true});
                Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
                CheckRules(orientation);
                if (HasFailure())
                    return;
            }
        }
    }
}

// Measuring a slot against the whole row gives what measuring it against each earlier slot
// alone gives: the smallest gap, the gap to the slot before, and the nearest slot, where a tie
// goes to the slot closest to it. Checked on every row of laid-out generated trees.
TEST_F(LayoutRulesTest, RowGapsMatchTheGapsToEachEarlierSlot)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 16; ++round) {
        int orientation = round % 4;
        SCOPED_TRACE(::testing::Message() << "round " << round << " orientation " << orientation);
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(orientation));
        BuildTree(rng, 20 + round * 3, TreeOptions{0, round >= 8});
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        CTreeLayout layout(Window().m_styles);
        for (const CTreeItem* parent = Window().FirstDisplayed(); parent; parent = parent->NextDisplayed()) {
            std::vector<CTreeItem*> row;
            for (CTreeItem* c = parent->FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
                row.push_back(c);
            for (int i = 1; i < static_cast<int>(row.size()); ++i) {
                BranchGap expected;
                for (int k = i - 1; k >= 0; --k) {
                    std::vector<CTreeItem*> pair{row[static_cast<size_t>(k)], row[static_cast<size_t>(i)]};
                    int gap = layout.MeasureBranchGap(pair, 1, static_cast<ChartOrientation>(orientation)).gap;
                    if (k == i - 1)
                        expected.gapPrev = gap;
                    if (gap < expected.gap) {
                        expected.gap = gap;
                        expected.nearestSlot = k;
                    }
                }
                BranchGap got = layout.MeasureBranchGap(row, i, static_cast<ChartOrientation>(orientation));
                EXPECT_EQ(got.gap, expected.gap) << "slot " << i;
                EXPECT_EQ(got.gapPrev, expected.gapPrev) << "slot " << i;
                EXPECT_EQ(got.nearestSlot, expected.nearestSlot) << "slot " << i;
            }
        }
    }
}

// With the root's box not shown, its subtasks used to be laid out each on its own, all at the
// same place.
TEST_F(LayoutRulesTest, SubtasksOfAHiddenRootStandBesideEachOther)
{
    ChartItemHandle root = Insert(CCI_ROOT, "root");
    std::vector<ChartItemHandle> children;
    for (const char* text : {"one", "two", "three"})
        children.push_back(Insert(root, text));
    Insert(children[1], "under two");
    Send(CCM_SETSHOWROOT, 0);
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT);
    std::vector<RectI> boxes;
    for (ChartItemHandle child : children) {
        ChartRect r;
        r.left = static_cast<std::int32_t>(child);
        ASSERT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-6), &r), 1);
        boxes.push_back(RectI{r.left, r.top, r.right, r.bottom});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << i << " and " << j;
    EXPECT_EQ(boxes[0].top, boxes[2].top) << "one row of subtasks";
}
