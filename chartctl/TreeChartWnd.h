#pragma once

#include "chartctl/Background.h"
#include "chartctl/ChartWnd.h"
#include "chartctl/Link.h"
#include "chartctl/StyleSet.h"
#include "chartctl/TreeItem.h"
#include "chartctl/TreeChartPaintIndex.h"
#include "chartctl/TreeLayout.h"

#include "graphics/Bitmap.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vandrel {

class CRowShiftBands;

// What a hit test found: the item or callout, the pointer's target, the cell and the flags of
// the hit-test record.
struct ChartHit
{
    CTreeItem* item = nullptr;
    CTreeItem* target = nullptr;
    int cell = -1;
    bool cellFound = false;
    int flags = 0;
};

// The tree chart window: the item tree with its handle table, the style set, the view state
// (selection, focus, show-root), the links, background lines and regions, bars and pictures;
// measuring, relayout, the extent, page fitting and painting in layers.
class CTreeChartWnd : public CChartWnd
{
public:
    CTreeChartWnd();
    ~CTreeChartWnd() override;

    // Handles: 32-bit values from this window's table, looked up on every use.
    CTreeItem* ItemFromHandle(std::uint32_t handle) const;
    std::uint32_t IssueHandle(CTreeItem* item);

    // Inserts a new item under a parent (null for the root position); null on failure.
    CTreeItem* InsertItem(CTreeItem* parent, std::uint32_t insertAfter);
    // Deletes an item's branch, keeping the window's references, links and bars valid.
    void DeleteBranch(CTreeItem* item);
    // Deletes the whole tree, the links and the pictures.
    void DeleteAll();
    // Deletes the links at either end of the item, or every link for null.
    void RemoveLinks(const CTreeItem* item);
    // Deletes the links at either end of any of the items, or that belong to them.
    void RemoveLinksOfItems(const std::vector<CTreeItem*>& items);
    // A link put after the last link of its layer (a line routed again after an edit goes below
    // the lines of higher layers), kept with the items it ends at or belongs to.
    void AddLink(std::unique_ptr<CLink> link);
    // A link kept in the list takes other ends (first, second, first owner, second owner): it
    // goes from the items it was kept with to the new ones. Nothing changes when they are the
    // same.
    void SetLinkEnds(CLink& link, CTreeItem* const (&ends)[4]);
    // A link about to leave the list leaves the items it was kept with.
    void DetachLinkEnds(CLink& link) { DetachLink(&link); }
    // A bar put last, kept with its item.
    void AddBar(std::unique_ptr<CSimpleBar> bar);
    void ClearBars();
    // The bars of the rows (ascending) go and the given bars (by row) come, each before the
    // first remaining bar of a higher row.
    void ReplaceRowBars(const std::vector<int>& rows, std::vector<std::unique_ptr<CSimpleBar>> given);
    // Rows opened or closed at a place (CCM_SHIFTROWS): boxes, bars and whole links in the bands
    // of the rows from `tops` move to the rows' `newTops` (ascending tops, one move each); item
    // values and bar rows from `row` on gain `rowDelta`.
    void ShiftRows(const std::vector<int>& tops, const std::vector<int>& newTops, int row, int rowDelta);
    // The caller's value of an item (CCIF_PARAM), with the rows renumbered since it was set.
    int ItemValue(const CItem& item) const;
    void SetItemValue(CItem& item, int value);
    // An item's rectangles changed (placed or measured): the paint index takes it, its parent's
    // connectors and its links again.
    void ItemRectsChanged(CTreeItem* item);
    // Only the reach of an item's border changed.
    void ItemBorderChanged(CTreeItem* item) { m_paintIndex.NoteItemBorder(item); }

    // Display order.
    CTreeItem* FirstDisplayed() const;
    CTreeItem* NextDisplayed(const CTreeItem* item) const;
    CTreeItem* PreviousDisplayed(const CTreeItem* item) const;
    CTreeItem* FirstMarked() const;
    CTreeItem* NextMarked(const CTreeItem* item) const;
    std::vector<CTreeItem*> DisplayedItems() const;

    // Selection, expansion and focus.
    virtual void Select(CTreeItem* item, bool centre);
    void CollapseItem(CTreeItem* item);
    void ExpandItem(CTreeItem* item, bool oneLevel);
    void ExpandDeepest(CTreeItem* item);
    void CollapseDeepest(CTreeItem* item);
    void FocusBranch(CTreeItem* item);
    void ExpandEverything();
    void ShowOnly(const std::vector<CTreeItem*>* items);
    void SetMark(CTreeItem* item, bool flag);
    // The related item of a CCM_GETNEXTITEM code, or null.
    CTreeItem* GetNextItem(int code, CTreeItem* item);
    CTreeItem* NearestInDirection(const CTreeItem* item, int code) const;

    // Hit testing (chart units).
    CTreeItem* HitItem(PointI point) const;
    CTreeItem* HitCallout(PointI point, bool upper, CTreeItem** target) const;
    // The same through the paint index (brought up to date): the displayed callouts only, and
    // each callout's links from its own list.
    CTreeItem* HitCalloutNear(PointI point, bool upper, CTreeItem** target);
    ChartHit HitTest(PointI point) const;
    bool GridItemActive() const { return m_layoutMode == 1 && m_gridItem.m_poscategory >= 2; }
    // The targets of a callout: the second items of the links that start at it, in link order.
    std::vector<const CTreeItem*> CalloutTargets(const CTreeItem* callout) const;

    // Measuring, layout and extent.
    void MeasureAll(DeviceContext* dc);
    void PrepareFonts(DeviceContext* dc);
    void MeasureOne(CTreeItem* item);
    // The items measured with one context and one making of the fonts; the whole chart when
    // one of them is in a height or width group.
    void MeasureSome(const std::vector<CTreeItem*>& items);
    // Measures the items' present texts again: the number of them whose cells or box size now
    // differ from the chart's last measure (every one of them when that measure used a context
    // given from outside). Nothing is changed: when it answers 0, the chart stands as it is.
    int CountRemeasuredChanges(const std::vector<CTreeItem*>& items);
    void Relayout();
    void RelayoutKeeping(CTreeItem* anchor);
    // Lays out again only the branches that changed since the last layout, when that layout is
    // kept (a tree layout, no focus, no page breaks avoided, no box grown over its children, and
    // only changes whose items carry the change since); the whole layout otherwise, after
    // measuring every box when `measureWhole`. True when only the changed branches were.
    bool RelayoutChanged(bool measureWhole);
    // A change that the items do not carry: the next layout is a whole one.
    void ForgetKeptLayout() { m_layoutKept = false; }
    // The extent of the boxes, bars and link texts; the displayed callouts it passes over are
    // handed back when asked for, in display order.
    void ComputeExtent(bool keepOrigin, std::vector<CTreeItem*>* callouts = nullptr);
    // The extent grown over the displayed callouts ComputeExtent handed back.
    void ExtendForCallouts(const std::vector<CTreeItem*>& callouts);
    void FitWholePages();
    void AvoidPageBreaks();
    // The six page sizes in chart units.
    void PageSizesInUnits(int sizes[6]) const;

    // Painting.
    void DrawIntoContext(DeviceContext& dc, const RectI& rect, int dx, int dy, bool screen) override;
    virtual void DrawCalloutLayer(DeviceContext& dc, const RectI& rect, int dx, int dy, bool upper, bool screen);
    virtual void GdiPlusOutput(DeviceContext& dc, const RectI& rect, int dx, int dy, bool screen);
    virtual void SimpleGdiOutput(DeviceContext& dc, const RectI& rect, int dx, int dy);
    void EnterDeviceUnits(DeviceContext& dc);
    void DrawPageBreaks(DeviceContext& dc, const RectI& rect, int dx, int dy);

    bool OnMouseWheel(unsigned keys, int delta, PointI client) override;

    CTreeItem* m_root = nullptr;
    CTreeItem* m_selected = nullptr;
    // A mark may have been set since every mark was last cleared: clearing them all walks the
    // tree only then.
    bool m_marksMaySet = false;
    CTreeItem* m_focus = nullptr;
    CTreeItem* m_rootCompanion = nullptr;  // cleared together with the root
    CStyleSet m_styles;
    int m_showRoot = 1;
    int m_smallFont = 0;
    int m_layoutMode = 0;  // 0 tree, 1 network
    std::vector<std::unique_ptr<CBackgroundLine>> m_backgroundLines;
    std::vector<std::unique_ptr<CBackgroundRegion>> m_backgroundRegions;
    std::vector<std::unique_ptr<CLink>> m_links;
    std::vector<std::unique_ptr<CSimpleBar>> m_bars;
    std::vector<std::unique_ptr<tvplatform::Bitmap>> m_pictures;
    int m_linkFont = -1;
    CTreeItem m_gridItem;
    std::vector<int> m_rowStretch;
    std::vector<int> m_columnStretch;
    std::vector<int> m_naturalRowHeights;
    std::vector<int> m_naturalColumnWidths;
    // Counts the measures of every item; MeasuresAsBefore compares with the last one only.
    unsigned m_measureGeneration = 0;
    bool m_measuredWithOwnContext = false;
    std::vector<int> m_gridRowSizes;     // consulted by CCM_GRIDCELLFROMPOINT; never filled
    std::vector<int> m_gridColumnSizes;
    int m_pageFlag = 0;
    int m_showPageBreaks = 0;
    int m_pageSizes[6] = {0, 0, 0, 0, 0, 0};  // twips: first, middle, last page width and height
    ColorValue m_breakColor = 0;
    int m_breakPenStyle = 5;
    int m_breakPenWidth = 0;
    int m_horzAlign = 0;
    int m_vertAlign = 0;
    int m_boxCount = 0;
    // The paint walks only what lies near the repainted area (off: everything, for comparing).
    bool m_paintIndexOn = true;

    // Anything that may move, add, remove, show or hide boxes, bars or links, and does not tell
    // the paint index what it changed, calls this; the paint index is built afresh before the
    // next paint or extent.
    void LayoutMayHaveChanged() { ++m_layoutGeneration; }
    // Every message that may set a box's own formats (its layout values, box style, border,
    // edges or connector) counts here, so that a caller can tell whether anything but itself
    // changed them between two looks (CCM_GETFORMATCOUNT).
    void FormatsMayHaveChanged() { ++m_formatChanges; }
    std::uint64_t FormatChanges() const { return m_formatChanges; }
    const CTreeChartPaintIndex& PaintIndex() const { return m_paintIndex; }
    // The displayed boxes (no callouts) that may meet the area in chart units, in display order:
    // through the paint index, brought up to date, or (with the index off) every one.
    void BoxesNear(const RectI& area, std::vector<CTreeItem*>& out);
    // The positions in m_bars, ascending, of every bar a bar hit test at p (chart units) may
    // find: those near p and those of boxes whose text area holds p, through the paint index
    // brought up to date; false when the index cannot tell.
    bool BarsNearPoint(PointI p, std::vector<int>& positions);

private:
    bool InBranch(const CTreeItem* item, const CTreeItem* branch) const;
    void ForgetHandles(CTreeItem* branch);
    void ClearReferencesIn(CTreeItem* branch);
    bool IsCallout(const CTreeItem* item) const { return item && item->m_poscategory > 0; }
    // Whether a point hits a callout of the layer (`upper`: listed ones) or one of its pointers
    // (the pointer's box then in target); `ownLinks`: the pointers from the callout's own list.
    bool CalloutHitAt(const CTreeItem& callout, PointI point, bool upper, CTreeItem** target, bool ownLinks) const;
    const tvplatform::Bitmap* PictureAt(int index) const;
    void GrowGrid(int dx, int dy);
    // The last stretch-flagged row of the grid item (never row 0), or 0 when there is none.
    int LastStretchedGridRow() const;
    void RecomputeBranchRects();
    // Links and bars kept with their items (see CTreeItem::m_itemLinks).
    void AttachLink(CLink* link);
    void DetachLink(CLink* link);
    void AttachBar(CSimpleBar* bar);
    void DetachBar(CSimpleBar* bar);
    // The links named go (each named once), in one pass over the links.
    void EraseLinks(const std::vector<CLink*>& going);
    void DrawCalloutText(DeviceContext& dc, const CTreeItem& callout, int dx, int dy);

    // The tree layout, kept with its working storage from one relayout to the next.
    CTreeLayout m_layout{m_styles};
    bool m_fontsSmaller = false;  // the fonts of the running output are one unit smaller
    std::unordered_map<std::uint32_t, CTreeItem*> m_handles;
    std::uint32_t m_nextHandle = 1;
    CTreeChartPaintIndex m_paintIndex;
    unsigned m_layoutGeneration = 0;
    std::uint64_t m_formatChanges = 0;
    // The items' laid-out flags say which branches changed since the last tree layout.
    bool m_layoutKept = false;
    // The bars stand in the order of their rows (as every message but CCM_ADDBAR keeps them).
    bool m_barsInRowOrder = true;
    // The items in the tree, the root included.
    std::size_t m_itemCount = 0;
    // Rows renumbered since every item's value last took them: from each row on, values gain
    // the delta. An item's value takes those from its epoch on; m_renumberBase renumbers are
    // in every item's value.
    struct SRenumber
    {
        int row = 0;
        int delta = 0;
    };
    std::vector<SRenumber> m_renumbers;
    unsigned m_renumberBase = 0;
    unsigned RenumberEpoch() const { return m_renumberBase + static_cast<unsigned>(m_renumbers.size()); }
    // Values from `row` on gain `delta`, kept pending; past a few pending, every item takes them.
    void RenumberValues(int row, int delta);
    // The moves of a row shift for the boxes, bars and links the paint index holds that lie at
    // or below the first band: false, moving nothing, when the index does not hold every item.
    bool ShiftHeldRows(CRowShiftBands& bands);
    // One item or link moved by a row shift; `slot`: where the paint index holds it (-1 unknown).
    void MoveShiftedItem(CTreeItem* item, int move, int slot);
    void MoveShiftedLink(CLink* link, CRowShiftBands& bands, int slot);
    // Where a tree layout starts: the first displayed item, or the root whose box is not shown.
    CTreeItem* LayoutStart() const;
};

} // namespace vandrel
