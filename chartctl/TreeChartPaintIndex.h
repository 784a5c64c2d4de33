#pragma once

#include "chartctl/ExtentReach.h"
#include "chartctl/Link.h"
#include "chartctl/PaintIndexMark.h"

#include "graphics/RectLookup.h"

#include <cstddef>
#include <vector>

namespace vandrel {

class CSimpleBar;
class CTreeChartWnd;
class CTreeItem;

// What a tree chart's paint walks (the displayed boxes, the connectors, the bars and the links by
// where they lie in chart units, and the callouts), so that a repaint costs in proportion to what
// it shows; it also holds what the chart's extent is the union of. Every box, bar and link filed
// keeps a slot of its layer (its mark names it), and the index keeps each layer's order as the
// window's (display order for boxes, list order for bars and links) by slot.
//
// The window tells its own index what each message changed: boxes added, gone, changed or moved
// down, bars and links gone, changed or moved down (bars and links added are found in the
// window's lists among those kept). Bringing the index up to date then takes only those: what
// went is dropped, what moved is moved by its slot, what changed or came is measured and sorted
// in; a link whose end boxes moved otherwise than the link itself is measured again from what the
// index holds of it and of its end boxes. Anything
// the window does not record (a layout, an expansion, a new style or scale) builds the index
// afresh, as does any doubt about what changed. Scrolling and zooming change only how chart
// units map to the window and keep it.
class CTreeChartPaintIndex
{
public:
    // Brings the index up to date with the window: afresh when `generation` moved on since the
    // last time or another index is asked, from what the window noted otherwise.
    void Refresh(CTreeChartWnd& wnd, unsigned generation);
    // Whether the next refresh follows the window's notes rather than building afresh.
    bool FollowsNotes(const CTreeChartWnd& wnd, unsigned generation) const;
    // The window lets go of everything it holds (the chart emptied): nothing it notes from now
    // on can be followed, so nothing is noted (the next refresh builds afresh). Noting each box
    // of a chart emptied and filled again between two paints costs a walk of every box noted
    // before it.
    void Forget();

    // What the window changed since the last refresh (the window's own index only).
    void NoteItemAdded(CTreeItem* item);
    void NoteItemGone(const CTreeItem* item);
    // The box's rectangles changed: its entries are made again.
    void NoteItemChanged(const CTreeItem* item);
    // Only the box's connector area changed (its children's bands moved, came or went).
    void NoteConnectorsChanged(const CTreeItem* item);
    // Only what the box's border reaches changed (the extent's share of it).
    void NoteItemBorder(const CTreeItem* item);
    // The box with everything it holds moved down by dy.
    void NoteItemMoved(const CTreeItem* item, int dy);
    void NoteItemMovedAt(int slot, int dy);
    // Bars or links were added to the window's lists (found there among those kept).
    void NoteBarsAdded() { m_barsAdded = true; }
    void NoteLinksAdded() { m_linksAdded = true; }
    void NoteBarGone(const CSimpleBar* bar);
    void NoteBarMoved(const CSimpleBar* bar, int dy);
    void NoteBarMovedAt(int slot, int dy);
    void NoteLinkGone(const CLink* link);
    void NoteLinkChanged(const CLink* link);
    void NoteLinkMoved(const CLink* link, int dy);
    void NoteLinkMovedAt(int slot, int dy);
    // The link's route moved down by dy, not as one piece: `own` is what it reaches now and
    // `lowestPoint` the least y of its route.
    void NoteLinkRerouted(const CLink* link, int dy, const CLink::SReach& own, int lowestPoint);
    void NoteLinkReroutedAt(int slot, int dy, const CLink::SReach& own, int lowestPoint);

    // The candidates of each layer for an area in chart units, in the order the paint walks them
    // (display order for items, list order for bars and links). Each is a superset of what meets
    // the area grown by reach; the paint applies its own tests to them.
    void BoxesNear(const tvplatform::RectI& area, int reach, std::vector<CTreeItem*>& items) const;
    void ConnectorsNear(const tvplatform::RectI& area, std::vector<CTreeItem*>& items) const;
    void BarsNear(const tvplatform::RectI& area, int reach, std::vector<int>& bars) const;
    void LinksNear(const tvplatform::RectI& area, std::vector<int>& links) const;
    // The root's children that are callouts (whatever their list mode or hidden state), in order.
    const std::vector<CTreeItem*>& Callouts() const { return m_callouts; }
    // The displayed callouts, in display order.
    const std::vector<CTreeItem*>& DisplayedCallouts() const { return m_displayedCallouts; }
    bool AnyBarBeneath() const { return m_barsBeneath > 0; }
    bool AnyBarAbove() const { return m_barsAbove > 0; }

    // Whether the index holds the item as a displayed box, and how many boxes it holds.
    bool Holds(const CTreeItem* item) const;
    std::size_t DisplayedCount() const { return m_boxSlots.order.size(); }
    // What a row shift from `top` on may move, as the index last saw the chart, by slot: the
    // displayed boxes whose box tops lie at or below it (in display order), the bars whose
    // rectangles' tops do, and the links whose route points all do (in list order). The moves
    // are noted back by slot (Note…MovedAt), without the objects' marks.
    void ItemsFrom(int top, std::vector<int>& slots) const;
    void BarsFrom(int top, std::vector<int>& slots) const;
    void LinksFrom(int top, std::vector<int>& slots) const;
    CTreeItem* BoxAt(int slot) const;
    // The bar's position in the window's list as the index last saw it; -1 when it holds none.
    int BarPosition(const CSimpleBar* bar) const;
    CSimpleBar* BarAt(int slot) const;
    CLink* LinkAt(int slot) const;

    // What the chart's extent holds as the index last saw the chart: the displayed boxes (not
    // the callouts) with their outlines, inner rectangles, bounds and branches, the bars a little
    // wider, and the texts of links without two end boxes; and how many boxes that is.
    tvplatform::RectI Extent(CTreeChartWnd& wnd);
    int BoxCount() const { return m_boxCount; }

    // How often the index was brought up to date with something to do, and how often of those it
    // was built afresh, so that a change that ought to keep it can be seen to.
    unsigned BuildCount() const { return m_builds; }
    unsigned WholeBuildCount() const { return m_wholeBuilds; }
    // How many links the last refresh measured rather than kept.
    std::size_t LinksMeasured() const { return m_linksMeasured; }

private:
    struct SStamp
    {
        unsigned generation = 0;
        int unitsPerInch = 0;
        int layoutMode = 0;
        bool operator==(const SStamp&) const = default;
    };
    static SStamp StampOf(const CTreeChartWnd& wnd, unsigned generation);

    // One layer's objects by slot and by position, and what was noted of them since the last
    // refresh.
    struct SSlots
    {
        std::vector<const void*> order;  // by position: the window's sequence as last seen
        std::vector<int> positionSlot;   // by position
        std::vector<int> slotPosition;   // by slot; -1 for a free slot
        std::vector<const void*> slotObject;
        std::vector<int> free;
        std::vector<int> shift;          // by slot: how far it moved down since the last refresh
        std::vector<char> noted;         // by slot: what was noted of it (kFromParts, kChanged, kGone)
        std::vector<int> notedSlots;
        bool anyShift = false;
        bool anyGone = false;

        void Clear();
        void Reserve(std::size_t count);
        // A new slot for an object (its position set later).
        int Take(const void* object);
        // The slot a mark names when it names this object in this build, else -1.
        int SlotOf(const SPaintIndexMark& mark, unsigned build, const void* object) const;
        void Note(int slot, char what);
        // Adds dy to the slot's move; false when the move grows too large to be kept.
        bool Move(int slot, int dy);
        // Whether a lookup entry of the slot stays (nothing noted of it), moved by the slot's
        // move; one that a move would take near the ends of the range is noted to be filed again.
        bool KeepMoved(int slot, tvplatform::RectI& rect);
        // Moves a held slot by dy (true), or notes it to be filed again when the move grows too
        // large; false for no slot or no move as well.
        bool MoveOrRefile(int slot, int dy);
        // Drops the gone slots from the order and frees them.
        void DropGone();
        // Positions from the order.
        void NumberPositions();
        // Forgets the notes and moves.
        void Settle();
    };

    // The slot an object is filed in, when the index is valid and holds it; -1 otherwise.
    template <typename T>
    int SlotNoted(const SSlots& slots, const T* object) const;
    template <typename T>
    void NoteOf(SSlots& slots, const T* object, char what);
    void BuildWhole(CTreeChartWnd& wnd);
    // In a build afresh, the object's slot next in order (`ordered`: already in the order).
    template <typename T>
    int TakeNext(SSlots& slots, T* object, bool ordered);
    bool UpdateBoxes(CTreeChartWnd& wnd);
    bool UpdateBars(CTreeChartWnd& wnd);
    bool UpdateLinks(CTreeChartWnd& wnd);
    // Where the boxes noted as added stand in the display order; false when that is not known.
    bool PlaceAddedBoxes(CTreeChartWnd& wnd);
    // The window's list of bars or links against the order last seen: kept objects keep their
    // slots, new ones take slots and are filed; false when the two disagree.
    template <typename List>
    bool MergeList(const List& list, SSlots& slots, unsigned build);
    // The gone objects dropped from the order, and the order taken from the list when objects
    // were added to it (else checked against it).
    template <typename List>
    bool FollowList(const List& list, SSlots& slots, bool added);
    void FileBox(CTreeChartWnd& wnd, CTreeItem* item, int slot);
    void FileBar(const CSimpleBar& bar, int slot);
    void FileLink(CTreeChartWnd& wnd, const CLink& link, int slot);
    // Whether an object's stored rectangle lies where a move could meet the ends of the range.
    static bool NearRangeEnds(const tvplatform::RectI& rect);
    // The keys a lookup found, as positions in order.
    void PositionsOf(const SSlots& slots, std::vector<int>& keys) const;
    void ItemsAt(const std::vector<int>& positions, std::vector<CTreeItem*>& items) const;

    bool m_valid = false;
    unsigned m_build = 0;  // this index's last build afresh, numbered across all indexes
    bool m_files = false;  // the window's own index: it marks the chart's objects
    std::size_t m_linksMeasured = 0;
    unsigned m_builds = 0;
    unsigned m_wholeBuilds = 0;
    SStamp m_stamp;

    SSlots m_boxSlots, m_barSlots, m_linkSlots;
    // Boxes noted as added, in the order noted; boxes whose border changed.
    std::vector<CTreeItem*> m_addedItems;
    std::vector<int> m_borderSlots;
    // Boxes whose connector areas alone changed: by box slot, and listed.
    std::vector<char> m_connectorNoted;
    std::vector<int> m_connectorSlots;
    bool m_unfiledMoved = false;
    bool m_barsAdded = false, m_linksAdded = false;
    // What each box adds to the extent; good for one refresh.
    CExtentReach m_reach;

    // By box slot: whether the box is filed (a displayed box that is not a callout) and what it
    // adds to the extent.
    std::vector<char> m_boxFiled;
    std::vector<tvplatform::RectI> m_boxExtent;
    // What each box, bar and link adds to the extent is known (not yet after a build afresh).
    bool m_extentsKnown = false;
    std::vector<tvplatform::RectI> m_boxInner;  // what a link to the box is measured with
    std::vector<int> m_boxTop;                  // the box's top (callouts too)
    int m_boxCount = 0;
    // By bar slot: what it adds to the extent, and whether it lies beneath the boxes (1) or above (2).
    std::vector<tvplatform::RectI> m_barExtent;
    std::vector<char> m_barLayer;
    std::vector<int> m_barTop;
    int m_barsBeneath = 0, m_barsAbove = 0;
    // By link slot: whether it is filed (not a callout's pointer), the slots of its end boxes
    // when it was measured (-1: none; -2: an end box not filed, so its moves are not noted), and
    // what it adds to the extent.
    std::vector<char> m_linkFiled;
    std::vector<int> m_linkFirstEnd, m_linkSecondEnd;
    std::vector<tvplatform::RectI> m_linkExtent;
    std::vector<CLink::SReach> m_linkOwn;  // what the link reaches besides its end boxes
    // The least y of the link's route points (callouts' pointers too); no points: not routed.
    std::vector<int> m_linkLowest;
    std::vector<char> m_linkRouted;

    std::vector<CTreeItem*> m_callouts;
    std::vector<CTreeItem*> m_displayedCallouts;
    tvplatform::RectLookup m_boxes;      // bounds of the displayed boxes, by box slot
    tvplatform::RectLookup m_connectors; // connector areas of the displayed boxes, by box slot
    tvplatform::RectLookup m_bars;       // bar rectangles, by bar slot
    tvplatform::RectLookup m_links;      // paint bounds of the links between boxes, by link slot
    // Working lists kept from one refresh to the next.
    std::vector<const void*> m_nextOrder;
    std::vector<int> m_nextPositionSlot;
    mutable std::vector<int> m_found;
};

} // namespace vandrel
