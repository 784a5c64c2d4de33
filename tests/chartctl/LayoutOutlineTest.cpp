// The layout measures the gaps between neighbouring branches by their outlines. The reference is
// the comparison it replaces, kept here: every item of a branch against every item of the earlier
// branches of its row, and the stagger depths found by walking back over the earlier branches.
// Generated trees are laid out once with the reference and once with the outlines, and every
// answer and every resulting place must be the same.
#include "ChartFixture.h"
#include "TreeGenerator.h"

#include "chartctl/BranchOutline.h"
#include "chartctl/OutlineRowGaps.h"
#include "chartctl/TreeLayout.h"

#include <algorithm>
#include <climits>
#include <random>
#include <string>

using namespace vandrel;

namespace {

// The comparison of every pair of items.
class BoxByBoxRowGaps : public CRowGaps
{
public:
    BoxByBoxRowGaps(const std::vector<CTreeItem*>& slots, ChartOrientation kind) : m_slots(slots), m_kind(kind) {}

    BranchGap MeasureSlot(int i) override
    {
        BranchGap result;
        for (int k = i - 1; k >= 0; --k) {
            int slotGap = MeasurePair(k, i);
            if (k == i - 1)
                result.gapPrev = slotGap;
            if (slotGap < result.gap) {
                result.gap = slotGap;
                result.nearestSlot = k;
            }
        }
        if (result.gap == INT_MAX)
            result.nearestSlot = 0;
        return result;
    }

    int MeasurePair(int k, int i) override
    {
        std::vector<CTreeItem*> later, earlier;
        m_slots[static_cast<size_t>(i)]->CollectDisplayedBranch(later);
        m_slots[static_cast<size_t>(k)]->CollectDisplayedBranch(earlier);
        int gap = INT_MAX;
        for (const CTreeItem* e : earlier) {
            ContourSample earlierSample = SampleContour(*e, m_kind, false);
            for (const CTreeItem* l : later)
                gap = std::min(gap, PairGap(SampleContour(*l, m_kind, true), earlierSample));
        }
        return gap;
    }

    std::vector<int> StaggerDepths(int i) override
    {
        bool vertical = SiblingsAlongX(m_kind);
        const CTreeItem& slot = *m_slots[static_cast<size_t>(i)];
        int start = vertical ? slot.m_bandRect.top : slot.m_bandRect.left;
        std::vector<int> depths{0};
        int farthest = 0;
        auto edgeOf = [vertical](const CTreeItem& item) { return vertical ? item.m_branchRect.bottom : item.m_branchRect.right; };
        for (int k = i - 1; k >= 0; --k) {
            CTreeItem& earlier = *m_slots[static_cast<size_t>(k)];
            if (edgeOf(earlier) <= farthest)
                continue;
            std::vector<CTreeItem*> branch;
            earlier.CollectDisplayedBranch(branch);
            for (auto it = branch.rbegin(); it != branch.rend(); ++it) {
                CTreeItem* item = *it;
                if (item != &earlier && !item->FirstVisibleChild())
                    continue;
                int edge = edgeOf(*item);
                if (edge > farthest) {
                    depths.push_back(edge - start);
                    farthest = edge;
                }
            }
        }
        std::sort(depths.begin(), depths.end());
        return depths;
    }

    void SlotsMoved(int, const std::vector<int>&) override {}
    void SlotPlaced(int) override {}

private:
    const std::vector<CTreeItem*>& m_slots;
    ChartOrientation m_kind;
};

// What the generated trees put the measures through, so that the comparison covers it.
struct Coverage
{
    int measures = 0;
    int ties = 0;            // a smallest gap that two or more earlier slots share
    int spreads = 0;         // the nearest slot is not the one before
    int staggers = 0;        // a staggered slot with depths besides 0 to try
    int unordered = 0;       // a measured branch holds a sample whose stretches are out of order
    int multiRow = 0;        // a row whose later slots have descendants
};

bool HasUnorderedSample(CTreeItem& slot, ChartOrientation kind)
{
    std::vector<CTreeItem*> branch;
    slot.CollectDisplayedBranch(branch);
    for (const CTreeItem* item : branch) {
        for (bool later : {true, false}) {
            ContourSample s = SampleContour(*item, kind, later);
            if (!(s.from <= s.split && s.split <= s.to))
                return true;
        }
    }
    return false;
}

// Answers the reference's measures, after checking that the outlines answer the same.
class CheckedRowGaps : public CRowGaps
{
public:
    CheckedRowGaps(const std::vector<CTreeItem*>& slots, ChartOrientation kind, CDescendantOutlines& descendants,
                   Coverage& coverage)
        : m_slots(slots), m_kind(kind), m_reference(slots, kind), m_outlines(slots, kind, descendants), m_coverage(coverage)
    {
    }

    BranchGap MeasureSlot(int i) override
    {
        BranchGap expected = m_reference.MeasureSlot(i);
        BranchGap got = m_outlines.MeasureSlot(i);
        EXPECT_EQ(got.gap, expected.gap) << Where(i);
        EXPECT_EQ(got.gapPrev, expected.gapPrev) << Where(i);
        EXPECT_EQ(got.nearestSlot, expected.nearestSlot) << Where(i);
        Count(i, expected);
        return expected;
    }

    int MeasurePair(int k, int i) override
    {
        int expected = m_reference.MeasurePair(k, i);
        EXPECT_EQ(m_outlines.MeasurePair(k, i), expected) << Where(i) << " against slot " << k;
        return expected;
    }

    std::vector<int> StaggerDepths(int i) override
    {
        std::vector<int> expected = m_reference.StaggerDepths(i);
        EXPECT_EQ(m_outlines.StaggerDepths(i), expected) << Where(i);
        if (expected.size() > 1)
            ++m_coverage.staggers;
        return expected;
    }

    void SlotsMoved(int first, const std::vector<int>& distances) override { m_outlines.SlotsMoved(first, distances); }
    void SlotPlaced(int i) override { m_outlines.SlotPlaced(i); }

private:
    std::string Where(int i) const
    {
        return "slot " + std::to_string(i) + " of " + std::to_string(m_slots.size()) + ", kind " +
               std::to_string(static_cast<int>(m_kind));
    }

    void Count(int i, const BranchGap& expected)
    {
        ++m_coverage.measures;
        if (expected.gap != INT_MAX && expected.nearestSlot != i - 1)
            ++m_coverage.spreads;
        if (HasUnorderedSample(*m_slots[static_cast<size_t>(i)], m_kind))
            ++m_coverage.unordered;
        if (m_slots[static_cast<size_t>(i)]->FirstVisibleChild())
            ++m_coverage.multiRow;
        if (expected.gap == INT_MAX)
            return;
        int reaching = 0;
        for (int k = 0; k < i; ++k)
            if (m_reference.MeasurePair(k, i) == expected.gap)
                ++reaching;
        if (reaching > 1)
            ++m_coverage.ties;
    }

    const std::vector<CTreeItem*>& m_slots;
    ChartOrientation m_kind;
    BoxByBoxRowGaps m_reference;
    COutlineRowGaps m_outlines;
    Coverage& m_coverage;
};

// Everything the layout gives an item.
struct ItemPlace
{
    RectI box, inner, bounds, branch, band;
    PointI in, out;
    int adjust = 0;
    int computedStagger = 0;
    bool operator==(const ItemPlace&) const = default;
};

std::string Text(const RectI& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

// A kind of generated tree.
struct TreeCase
{
    const char* name;
    TreeOptions options;
    int hideShare;  // about one item in this many hidden and one collapsed; 0 none
    int count;      // items
};

class LayoutOutlineTest : public ChartFixture
{
protected:
    // Builds the tree of `seed`, measures it and lays it out with the outlines or with the
    // reference; answers the place of every item, in the order they were made.
    std::vector<ItemPlace> LayOut(const TreeCase& c, ChartOrientation orientation, unsigned seed, bool reference)
    {
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(orientation));
        std::mt19937 rng(seed);
        TreeGenerator generator(m_chart);
        std::vector<ChartItemHandle> handles = generator.Build(rng, c.count, c.options);
        CVandrelWnd& wnd = Window();
        if (c.hideShare > 0) {
            for (size_t n = 1; n < handles.size(); ++n) {
                CTreeItem* item = wnd.ItemFromHandle(handles[n]);
                unsigned roll = rng() % static_cast<unsigned>(c.hideShare);
                if (roll == 0)
                    item->SetHidden(true);
                else if (roll == 1)
                    item->SetExpanded(false);
            }
        }
        Send(CCM_UPDATE, CCU_MEASUREALL, 0);
        CTreeLayout layout(wnd.m_styles);
        CDescendantOutlines descendants;
        if (reference) {
            layout.SetRowGapsFactory([&](const std::vector<CTreeItem*>& slots, ChartOrientation kind) {
                return std::make_unique<CheckedRowGaps>(slots, kind, descendants, m_coverage);
            });
        }
        layout.LayoutTree(wnd.FirstDisplayed());
        std::vector<ItemPlace> places;
        for (ChartItemHandle h : handles) {
            const CTreeItem& t = *wnd.ItemFromHandle(h);
            places.push_back(ItemPlace{t.m_boxRect, t.m_innerRect, t.m_boundsRect, t.m_branchRect, t.m_bandRect,
                                       t.m_inPoint, t.m_outPoint, t.m_adjust, t.m_computedStagger});
        }
        return places;
    }

    void ExpectSamePlaces(const TreeCase& c, ChartOrientation orientation, unsigned seed)
    {
        SCOPED_TRACE(::testing::Message() << c.name << ", orientation " << static_cast<int>(orientation) << ", seed " << seed);
        std::vector<ItemPlace> expected = LayOut(c, orientation, seed, true);
        std::vector<ItemPlace> got = LayOut(c, orientation, seed, false);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t n = 0; n < got.size(); ++n) {
            if (got[n] == expected[n])
                continue;
            ADD_FAILURE() << "item " << n << ": box " << Text(got[n].box) << " instead of " << Text(expected[n].box)
                          << ", band " << Text(got[n].band) << " instead of " << Text(expected[n].band);
            return;
        }
    }

    Coverage m_coverage;
};

} // namespace

TEST_F(LayoutOutlineTest, PlacesAreThoseOfTheBoxByBoxComparisonOnGeneratedTrees)
{
    TreeGenerator(m_chart).DefineBoxStyles();
    const TreeCase kCases[] = {
        {"plain rows", TreeOptions{}, 0, 60},
        {"stemleft lists", TreeOptions{1, false}, 0, 60},
        {"stemright lists", TreeOptions{2, false}, 0, 60},
        {"stemcenter lists", TreeOptions{3, true}, 0, 60},
        {"mixed lists and box sizes", TreeOptions{4, true}, 0, 80},
        {"hidden and collapsed branches", TreeOptions{4, true}, 6, 90},
        {"equal boxes and spacings", TreeOptions{0, false, true}, 0, 80},
        {"equal boxes with lists", TreeOptions{4, false, true}, 5, 80},
        {"values out of range", TreeOptions{4, true, false, true}, 8, 80},
        {"long rows", TreeOptions{4, true, false, false, 3}, 7, 300},
        {"long rows of equal boxes", TreeOptions{0, false, true, false, 2}, 0, 300},
    };
    for (const TreeCase& c : kCases)
        for (int orientation = 0; orientation < 4; ++orientation)
            for (unsigned seed = 1; seed <= 6; ++seed) {
                ExpectSamePlaces(c, static_cast<ChartOrientation>(orientation), seed * 7919 + static_cast<unsigned>(orientation));
                if (HasFailure())
                    return;
            }
    // The trees put the measures through ties, spreading, staggering and inside-out samples.
    EXPECT_GT(m_coverage.ties, 0);
    EXPECT_GT(m_coverage.spreads, 0);
    EXPECT_GT(m_coverage.staggers, 0);
    EXPECT_GT(m_coverage.unordered, 0);
    EXPECT_GT(m_coverage.multiRow, 0);
}

// An outline answers for one item what comparing the item's two stretches does, over samples
// that touch, overlap, nest and miss each other at small coordinates (so that ties abound).
TEST(BranchOutlineTest, OneSampleAgainstAnotherGivesThePairGap)
{
    std::mt19937 rng(5);
    auto sample = [&rng]() {
        int a = static_cast<int>(rng() % 12), b = static_cast<int>(rng() % 12), c = static_cast<int>(rng() % 12);
        int lo = std::min({a, b, c}), hi = std::max({a, b, c}), mid = a + b + c - lo - hi;
        return ContourSample{lo, mid, hi, static_cast<int>(rng() % 9), static_cast<int>(rng() % 9)};
    };
    for (int round = 0; round < 4000; ++round) {
        ContourSample later = sample(), earlier = sample();
        SCOPED_TRACE(::testing::Message() << "round " << round);
        CBranchOutline lower(OutlineSide::Lower), upper(OutlineSide::Upper);
        ASSERT_TRUE(lower.SetSample(later, 0));
        ASSERT_TRUE(upper.SetSample(earlier, 0));
        EXPECT_EQ(OutlineGap(lower.View(), upper.View()), PairGap(later, earlier));
    }
}

// The samples of a set of items folded into one outline per side, in either order.
CBranchOutline Fold(OutlineSide side, const std::vector<ContourSample>& samples, bool backwards)
{
    CBranchOutline folded(side), one(side), scratch(side);
    for (size_t k = 0; k < samples.size(); ++k) {
        size_t n = backwards ? samples.size() - 1 - k : k;
        one.SetSample(samples[n], static_cast<int>(n));
        scratch.SetCombined(folded.View(), one.View());
        std::swap(folded, scratch);
    }
    return folded;
}

TEST(BranchOutlineTest, CombinedOutlinesGiveTheSmallestGapOfAllPairs)
{
    std::mt19937 rng(9);
    auto sample = [&rng]() {
        int from = static_cast<int>(rng() % 40) - 20, length = static_cast<int>(rng() % 15);
        int split = from + static_cast<int>(rng() % (length + 1));
        return ContourSample{from, split, from + length, static_cast<int>(rng() % 30), static_cast<int>(rng() % 30)};
    };
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        std::vector<ContourSample> laterSamples(1 + rng() % 8), earlierSamples(1 + rng() % 8);
        for (ContourSample& s : laterSamples)
            s = sample();
        for (ContourSample& s : earlierSamples)
            s = sample();
        int expected = INT_MAX;
        for (const ContourSample& l : laterSamples)
            for (const ContourSample& e : earlierSamples)
                expected = std::min(expected, PairGap(l, e));
        CBranchOutline lower = Fold(OutlineSide::Lower, laterSamples, false);
        CBranchOutline upper = Fold(OutlineSide::Upper, earlierSamples, false);
        EXPECT_EQ(OutlineGap(lower.View(), upper.View()), expected);
        // Moving both alike leaves the gap; moving the later one along the sibling axis adds to it.
        EXPECT_EQ(OutlineGap(lower.View(7, 3), upper.View(7, 3)), expected);
        if (expected != INT_MAX) {
            EXPECT_EQ(OutlineGap(lower.View(0, 4), upper.View()), expected + 4);
        }
        // The outline does not depend on the order the items come in, ties included (the later
        // slot keeps an equal coordinate).
        CBranchOutline backwards = Fold(OutlineSide::Upper, earlierSamples, true);
        ASSERT_EQ(backwards.Pieces().size(), upper.Pieces().size());
        for (size_t n = 0; n < upper.Pieces().size(); ++n) {
            const OutlinePiece& a = upper.Pieces()[n];
            const OutlinePiece& b = backwards.Pieces()[n];
            EXPECT_TRUE(a.from == b.from && a.to == b.to && a.value == b.value && a.slot == b.slot) << "piece " << n;
        }
    }
}

// The spreading moves the last placed slots on after they have their places; the row outline
// then has to hold each moved slot's edge where it stands now, also where it stood behind an
// earlier slot before (less far along the row), and where a moved slot comes exactly as far as a
// later one, the later one stays the nearest. Slot A stays at x 0; the last slot stands at x 300.
TEST(OutlineRowGapsTest, ASlotMovedOnCountsWhereItStandsNow)
{
    struct Slot
    {
        RectI box;
        RectI child;  // empty: none
        int move;
    };
    struct Case
    {
        const char* name;
        std::vector<Slot> moved;  // after A
        int gap;                  // of the last slot against the row
        int nearest;
    };
    const RectI none{};
    const Case kCases[] = {
        {"in front of A, moved on", {{RectI{50, 0, 60, 10}, none, 100}}, 140, 1},
        {"behind A, moved past it", {{RectI{10, 0, 30, 10}, none, 200}}, 70, 1},
        {"behind A, moved but still behind", {{RectI{10, 0, 30, 10}, none, 5}}, 260, 0},
        {"in front of A, not moved", {{RectI{50, 0, 60, 10}, none, 0}}, 240, 1},
        {"behind A and not moved, the next one behind A moved past it",
         {{RectI{10, 0, 30, 10}, none, 0}, {RectI{12, 0, 32, 10}, none, 100}},
         168, 2},
        {"two behind A, both moved, the first further along the row",
         {{RectI{10, 0, 35, 10}, none, 30}, {RectI{12, 0, 30, 10}, none, 30}},
         235, 1},
        {"behind A moved on as far as the later slot in front of it",
         {{RectI{10, 0, 30, 10}, RectI{20, 12, 60, 20}, 20}, {RectI{50, 12, 60, 20}, none, 20}},
         220, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CTreeItem parent;
        parent.SetExpanded(true);
        std::vector<CTreeItem*> slots{PlaceItem(&parent, RectI{0, 0, 40, 10})};
        for (const Slot& slot : c.moved) {
            slots.push_back(PlaceItem(&parent, slot.box));
            if (!(slot.child == none))
                PlaceItem(slots.back(), slot.child);
        }
        slots.push_back(PlaceItem(&parent, RectI{300, 0, 320, 20}));
        CDescendantOutlines descendants;
        COutlineRowGaps gaps(slots, ChartOrientation::TopDown, descendants);
        BoxByBoxRowGaps reference(slots, ChartOrientation::TopDown);
        std::vector<int> moves;
        for (std::size_t n = 0; n < c.moved.size(); ++n) {
            gaps.SlotPlaced(static_cast<int>(n) + 1);
            moves.push_back(c.moved[n].move);
        }
        for (std::size_t n = 0; n < c.moved.size(); ++n)
            slots[n + 1]->MoveBranch(moves[n], 0);
        gaps.SlotsMoved(1, moves);
        const int last = static_cast<int>(slots.size()) - 1;
        BranchGap got = gaps.MeasureSlot(last);
        BranchGap expected = reference.MeasureSlot(last);
        EXPECT_EQ(expected.gap, c.gap);
        EXPECT_EQ(expected.nearestSlot, c.nearest);
        EXPECT_EQ(got.gap, expected.gap);
        EXPECT_EQ(got.gapPrev, expected.gapPrev);
        EXPECT_EQ(got.nearestSlot, expected.nearestSlot);
    }
}

// Slots A and B come equally close to D, nearer than C does: the later of the two is the nearest.
TEST(OutlineRowGapsTest, TheLatestOfEquallyNearSlotsIsTheNearest)
{
    CTreeItem parent;
    parent.SetExpanded(true);
    CTreeItem* a = PlaceItem(&parent, RectI{0, 0, 40, 10});
    PlaceItem(a, RectI{0, 40, 200, 50});
    CTreeItem* b = PlaceItem(&parent, RectI{50, 0, 90, 10});
    PlaceItem(b, RectI{50, 60, 200, 70});
    CTreeItem* c = PlaceItem(&parent, RectI{100, 0, 140, 10});
    CTreeItem* d = PlaceItem(&parent, RectI{210, 0, 250, 10});
    PlaceItem(d, RectI{210, 40, 250, 70});
    std::vector<CTreeItem*> slots{a, b, c, d};
    CStyleSet styles;
    CTreeLayout layout(styles);
    BranchGap got = layout.MeasureBranchGap(slots, 3, ChartOrientation::TopDown);
    EXPECT_EQ(got.gap, 10);
    EXPECT_EQ(got.nearestSlot, 1);
    EXPECT_EQ(got.gapPrev, 70);
}
