#pragma once

#include "chartctl/DescendantOutlines.h"
#include "chartctl/OutlineRowGaps.h"
#include "chartctl/RowGaps.h"
#include "chartctl/TreeItem.h"

#include <functional>
#include <memory>
#include <vector>

namespace vandrel {

// Lays out the displayed tree: children in rows (or list columns beside a stem), parents over
// their children, rows compacted so that branches come as close as their gaps allow.
class CTreeLayout
{
public:
    // Makes the measurer of a row's gaps (slot 0 has its place); the layout's own measures the
    // rows by outlines.
    using RowGapsFactory =
        std::function<std::unique_ptr<CRowGaps>(const std::vector<CTreeItem*>& slots, ChartOrientation kind)>;

    explicit CTreeLayout(CStyleSet& styles) : m_styles(styles) {}

    // Every displayed item from the last back to the first.
    void LayoutTree(CTreeItem* first);
    void LayoutBranch(CTreeItem& parent);
    // The displayed items from `top` (where LayoutTree would start) whose flags say they changed
    // since their last layout (an item's change clears its ancestors' flags too), each after its
    // parent; empty when none did.
    void CollectChanged(CTreeItem& top, std::vector<CTreeItem*>& changed) const;
    // Lays out again the items CollectChanged gave (their rows in full); every other branch keeps
    // the geometry its last layout gave it and moves as a whole. The result is what LayoutTree
    // gives.
    void LayoutChanged(const std::vector<CTreeItem*>& changed);
    // Whether the last layout stretched or grew a parent's box over its children (parent
    // alignments 3 and 4): such a box keeps that size until it is measured again, so a later
    // layout of its branch alone would not start from what a fresh measure gives.
    bool GrewBoxes() const { return m_grewBoxes; }
    // Measures the rows with another measurer (the tests' reference).
    void SetRowGapsFactory(RowGapsFactory factory) { m_rowGapsFactory = std::move(factory); }

    int Units(int twips) const { return m_styles.Units(twips); }
    int StemLength(const CTreeItem& item) const;
    int MinAdjust(const std::vector<CTreeItem*>& run) const;
    // The gap of slot i against slots 0..i-1 where they stand, in a row of the kind.
    BranchGap MeasureBranchGap(const std::vector<CTreeItem*>& slots, int i, ChartOrientation kind) const;
    // How much closer a slot measures than its branches stand: 5 units for a parent whose children
    // include a list run in a top-down or bottom-up row, or plain children in a row of the other
    // two kinds; 0 otherwise.
    static int ListStemAllowance(const CTreeItem& slot, ChartOrientation kind);

private:
    // A run of list children laid out as one slot: a temporary item stands for the run.
    struct ListGroup
    {
        std::unique_ptr<CTreeItem> group;
        std::vector<CTreeItem*> run;
        PointI rememberedTopLeft;
    };

    // One item's layout: its children's row and its place over them; the item then keeps its place.
    void LayoutOne(CTreeItem& parent);
    void ArrangeChildren(CTreeItem& parent);
    void ArrangeSlots(std::vector<CTreeItem*>& slots, ChartOrientation kind, bool asList, const CTreeItem& parent);
    void CompactSlots(std::vector<CTreeItem*>& slots, ChartOrientation kind);
    // Slot i's gap against the slots before it, less its list-stem allowance.
    static BranchGap MeasureWithAllowance(CRowGaps& gaps, int i, int allowance);
    // Moves the slots between k and i on by steps, as far as slot i's spacing allows.
    void SpreadSlots(CRowGaps& gaps, std::vector<CTreeItem*>& slots, int k, int i, int step, int allowance,
                     ChartOrientation kind);
    void ChooseStagger(CRowGaps& gaps, std::vector<CTreeItem*>& slots, int i, int allowance, ChartOrientation kind);
    void MakeListGroup(ListGroup& group, const CTreeItem& parent, bool rightSide, int beforeTwips);
    void ReleaseListGroup(const ListGroup& group);
    void PlaceParent(CTreeItem& parent, std::vector<CTreeItem*>& slots, bool conalign);
    void MoveAlongSibling(CTreeItem& item, ChartOrientation kind, int distance) const;
    void MoveAlongDepth(CTreeItem& item, ChartOrientation kind, int distance, bool keepBand) const;

    CStyleSet& m_styles;
    RowGapsFactory m_rowGapsFactory;
    // Working storage, kept from one layout to the next: the displayed items, and the children
    // and slots of the parent being laid out (one parent at a time).
    std::vector<CTreeItem*> m_order;
    std::vector<CTreeItem*> m_children;
    std::vector<CTreeItem*> m_collated;
    std::vector<CTreeItem*> m_slots;
    // The descendants' outlines of the items laid out since the last whole layout.
    CDescendantOutlines m_descendants;
    // Measures each row in turn (rows are compacted one after another, never one within another).
    COutlineRowGaps m_rowGaps{m_descendants};
    bool m_grewBoxes = false;
};

} // namespace vandrel
