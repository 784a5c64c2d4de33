#pragma once

#include "chartctl/TreeItem.h"

#include <climits>
#include <memory>
#include <vector>

namespace vandrel {

// Result of measuring the gap of a slot against the slots before it.
struct BranchGap
{
    int gap = INT_MAX;       // smallest gap, INT_MAX when no pair was found
    int gapPrev = INT_MAX;   // smallest gap against the slot just before, INT_MAX when none
    int nearestSlot = 0;     // the earlier slot with the smallest gap
};

// Lays out the displayed tree: children in rows (or list columns beside a stem), parents over
// their children, rows compacted so that branches come as close as their gaps allow.
class CTreeLayout
{
public:
    explicit CTreeLayout(CStyleSet& styles) : m_styles(styles) {}

    // Every displayed item from the last back to the first.
    void LayoutTree(CTreeItem* first);
    void LayoutBranch(CTreeItem& parent);

    int Units(int twips) const { return m_styles.Units(twips); }
    int StemLength(const CTreeItem& item) const;
    int MinAdjust(const std::vector<CTreeItem*>& run) const;
    // The gap of slot i against slots 0..i-1 with the contour table of an orientation (kind).
    BranchGap MeasureBranchGap(const std::vector<CTreeItem*>& slots, int i, ChartOrientation kind) const;

private:
    // A run of list children laid out as one slot: a temporary item stands for the run.
    struct ListGroup
    {
        std::unique_ptr<CTreeItem> group;
        std::vector<CTreeItem*> run;
        PointI rememberedTopLeft;
    };

    void ArrangeSlots(std::vector<CTreeItem*>& slots, ChartOrientation kind, bool asList, const CTreeItem& parent);
    void CompactSlots(std::vector<CTreeItem*>& slots, ChartOrientation kind);
    // Moves the slots between k and i on by steps, as far as slot i's spacing allows.
    void SpreadSlots(std::vector<CTreeItem*>& slots, int k, int i, int step, ChartOrientation kind);
    void ChooseStagger(std::vector<CTreeItem*>& slots, int i, ChartOrientation kind);
    void MakeListGroup(ListGroup& group, const CTreeItem& parent, bool rightSide, int beforeTwips);
    void ReleaseListGroup(const ListGroup& group);
    void PlaceParent(CTreeItem& parent, std::vector<CTreeItem*>& slots, bool conalign);
    void MoveAlongSibling(CTreeItem& item, ChartOrientation kind, int distance) const;
    void MoveAlongDepth(CTreeItem& item, ChartOrientation kind, int distance, bool keepBand) const;

    CStyleSet& m_styles;
};

} // namespace vandrel
