/*
 * Owns the chart's items, links and bars and keeps them consistent while items are inserted,
 * deleted, measured and laid out and rows are shifted. Items form a tree under m_root and are
 * found by handle; links and bars live in lists of the window, and each item also holds plain
 * pointers to its own, which the Attach and Detach methods keep in step. Many changes are also
 * noted in the paint index, which ShiftHeldRows and ComputeExtent refresh and use in place of
 * walks over the whole chart. Boxes are measured before they are laid out, and the extent follows
 * from the resulting rectangles.
 */
#include "chartctl/TreeChartWnd.h"

#include "chartctl/ExtentReach.h"
#include "chartctl/RowShiftBands.h"
#include "chartctl/TreeLayout.h"

#include <algorithm>
#include <iterator>

namespace vandrel {

namespace {
// Above this many rows named, one pass over the bars replaces them; below, each row's place is
// found by halving.
constexpr std::size_t kMostRowsReplacedInPlace = 32;

// The objects a row shift moves lie anywhere in memory; asking for them some steps ahead lets the
// waits for memory overlap instead of following one another.
constexpr std::size_t kAhead = 8;
// This is only a hint to the processor; the loops that call it give the same results without it.
inline void Prefetch(const void* address)
{
    __builtin_prefetch(address);
}

// InsertItem reads 0 and 0xFFFF0001 to 0xFFFF0003 as places, so an item with such a handle could
// not be named as the sibling to insert after.
bool IsReservedHandle(std::uint32_t h)
{
    return h == 0 || (h >= 0xFFFF0000u && h <= 0xFFFF0003u);
}
} // namespace

CTreeChartWnd::CTreeChartWnd()
{
    // The grid item gets a handle like the others but stands outside the tree: it is a member of
    // the window, and DeleteBranch refuses it.
    IssueHandle(&m_gridItem);
}

CTreeChartWnd::~CTreeChartWnd()
{
    // The items' lists of links and bars are not read again: the items go with the root.
    m_links.clear();
    m_backgroundLines.clear();
    m_backgroundRegions.clear();
    m_bars.clear();
    m_pictures.clear();
    delete m_root;
    m_root = nullptr;
}

CTreeItem* CTreeChartWnd::ItemFromHandle(std::uint32_t handle) const
{
    auto it = m_handles.find(handle);
    return it == m_handles.end() ? nullptr : it->second;
}

std::uint32_t CTreeChartWnd::IssueHandle(CTreeItem* item)
{
    // The 32-bit counter can wrap round, so handles still in use are passed over as well as the
    // reserved ones.
    while (IsReservedHandle(m_nextHandle) || m_handles.count(m_nextHandle))
        ++m_nextHandle;
    std::uint32_t handle = m_nextHandle++;
    m_handles[handle] = item;
    item->m_handle = handle;
    return handle;
}

bool CTreeChartWnd::InBranch(const CTreeItem* item, const CTreeItem* branch) const
{
    return item && branch && (item == branch || item->IsBelow(branch));
}

void CTreeChartWnd::ForgetHandles(CTreeItem* branch)
{
    for (CTreeItem* item = branch; item; ) {
        m_handles.erase(item->m_handle);
        // Plain pre-order walk that stays inside the branch.
        if (item->m_firstChild) {
            item = item->m_firstChild;
            continue;
        }
        // Climbs until an item with a next sibling is found or the top of the branch is reached.
        // Stopping at the top keeps the walk out of the branch's own siblings.
        while (item && item != branch && !item->m_next)
            item = item->m_parent;
        item = (item && item != branch) ? item->m_next : nullptr;
    }
}

// Makes the chart forget a branch that is about to be deleted, while its items still exist. The
// focus goes first, because ending it works on the focused item and the siblings hidden for it.
void CTreeChartWnd::ClearReferencesIn(CTreeItem* branch)
{
    if (InBranch(m_focus, branch))
        FocusBranch(nullptr);
    if (InBranch(m_selected, branch))
        m_selected = nullptr;  // cleared without a selection notification
    if (InBranch(m_root, branch)) {
        m_root = nullptr;
        m_rootCompanion = nullptr;
    }
    if (InBranch(m_rootCompanion, branch))
        m_rootCompanion = nullptr;
    // The links of the branch's items go; its bars belong to no item from then on.
    std::vector<CLink*> going;
    for (CTreeItem* item = branch; item; ) {
        m_paintIndex.NoteItemGone(item);
        --m_itemCount;
        // A link with both ends in the branch is listed by both items; m_going lets it be gathered
        // once. Erasing waits until the walk is over, since DetachLink changes the lists being
        // read here.
        for (CLink* link : item->m_itemLinks)
            if (!link->m_going) {
                link->m_going = true;
                going.push_back(link);
            }
        for (CSimpleBar* bar : item->m_itemBars)
            bar->m_item = nullptr;
        item->m_itemBars.clear();
        if (item->m_firstChild) {
            item = item->m_firstChild;
            continue;
        }
        while (item && item != branch && !item->m_next)
            item = item->m_parent;
        item = (item && item != branch) ? item->m_next : nullptr;
    }
    EraseLinks(going);
}

// Lists the link once with each distinct end: for ends A, B, A, null the second A is skipped
// because it is found among the entries before it. The four fields must be set before this call
// and stay unchanged until DetachLink has run, or an item would keep a pointer to a link that no
// longer names it.
void CTreeChartWnd::AttachLink(CLink* link)
{
    CTreeItem* ends[] = {link->m_first, link->m_second, link->m_firstOwner, link->m_secondOwner};
    for (std::size_t i = 0; i < std::size(ends); ++i)
        if (ends[i] && std::find(ends, ends + i, ends[i]) == ends + i)
            ends[i]->m_itemLinks.push_back(link);
}

void CTreeChartWnd::DetachLink(CLink* link)
{
    CTreeItem* ends[] = {link->m_first, link->m_second, link->m_firstOwner, link->m_secondOwner};
    for (std::size_t i = 0; i < std::size(ends); ++i)
        if (ends[i] && std::find(ends, ends + i, ends[i]) == ends + i) {
            std::vector<CLink*>& links = ends[i]->m_itemLinks;
            // The last entry fills the gap, which is quick but loses the order; code that needs
            // the chart's link order has to read m_links.
            if (const auto found = std::find(links.begin(), links.end(), link); found != links.end()) {
                *found = links.back();
                links.pop_back();
            }
        }
}

void CTreeChartWnd::AttachBar(CSimpleBar* bar)
{
    if (bar->m_item)
        bar->m_item->m_itemBars.push_back(bar);
}

// The bar's m_item stays set. Where the item goes and the bar remains, it has to be cleared as
// well, as DeleteAll does.
void CTreeChartWnd::DetachBar(CSimpleBar* bar)
{
    if (!bar->m_item)
        return;
    std::vector<CSimpleBar*>& bars = bar->m_item->m_itemBars;
    if (const auto found = std::find(bars.begin(), bars.end(), bar); found != bars.end()) {
        *found = bars.back();
        bars.pop_back();
    }
}

// Links are noted and detached while they still exist; erase_if then destroys all of them in one
// pass and keeps the rest in order. The pointers in going are invalid afterwards.
void CTreeChartWnd::EraseLinks(const std::vector<CLink*>& going)
{
    if (going.empty())
        return;
    for (CLink* link : going) {
        link->m_going = true;
        m_paintIndex.NoteLinkGone(link);
        DetachLink(link);
    }
    std::erase_if(m_links, [](const std::unique_ptr<CLink>& link) { return link->m_going; });
}

void CTreeChartWnd::RemoveLinks(const CTreeItem* item)
{
    if (!item) {
        LayoutMayHaveChanged();
        for (const auto& link : m_links)
            DetachLink(link.get());
        m_links.clear();
        return;
    }
    // This is a copy because EraseLinks takes entries out of m_itemLinks while it reads the list
    // it was given.
    const std::vector<CLink*> going = item->m_itemLinks;
    EraseLinks(going);
}

void CTreeChartWnd::RemoveLinksOfItems(const std::vector<CTreeItem*>& items)
{
    // Links are gathered over all items first, so that m_links is passed over once and not once
    // for each item.
    std::vector<CLink*> going;
    for (const CTreeItem* item : items)
        for (CLink* link : item->m_itemLinks)
            if (!link->m_going) {
                link->m_going = true;
                going.push_back(link);
            }
    EraseLinks(going);
}

void CTreeChartWnd::AddLink(std::unique_ptr<CLink> link)
{
    CLink* added = link.get();
    const int layer = link->m_layer;
    // Keeps m_links sorted by layer, with a new link behind those of its own layer: among layers
    // 0, 1, 1, 2 a link of layer 1 goes in just before the 2.
    if (m_links.empty() || m_links.back()->m_layer <= layer)
        m_links.push_back(std::move(link));
    else
        m_links.insert(std::upper_bound(m_links.begin(), m_links.end(), layer,
                                        [](int value, const std::unique_ptr<CLink>& l) { return value < l->m_layer; }),
                       std::move(link));
    AttachLink(added);
    m_paintIndex.NoteLinksAdded();
}

void CTreeChartWnd::SetLinkEnds(CLink& link, CTreeItem* const (&ends)[4])
{
    if (link.m_first == ends[0] && link.m_second == ends[1] && link.m_firstOwner == ends[2] &&
        link.m_secondOwner == ends[3])
        return;
    // Detaching reads the old ends and attaching the new ones, so the four fields may change only
    // between the two calls.
    DetachLink(&link);
    link.m_first = ends[0];
    link.m_second = ends[1];
    link.m_firstOwner = ends[2];
    link.m_secondOwner = ends[3];
    AttachLink(&link);
}

void CTreeChartWnd::AddBar(std::unique_ptr<CSimpleBar> bar)
{
    // Searches by halving would miss bars in an unsorted list, so the flag turns them off. Bars of
    // equal rows do not break the order.
    if (!m_bars.empty() && m_bars.back()->m_rowId > bar->m_rowId)
        m_barsInRowOrder = false;
    AttachBar(bar.get());
    m_bars.push_back(std::move(bar));
    m_paintIndex.NoteBarsAdded();
}

void CTreeChartWnd::ClearBars()
{
    for (const auto& bar : m_bars) {
        m_paintIndex.NoteBarGone(bar.get());
        DetachBar(bar.get());
    }
    m_bars.clear();
    m_barsInRowOrder = true;
}

// Replaces the bars of the named rows with the given ones. The rows must be sorted, as
// binary_search is used on them, and the given bars must be in ascending row order, as both ways
// below take them in sequence. In a list in row order, a given bar whose row is not named goes
// behind that row's present bars.
void CTreeChartWnd::ReplaceRowBars(const std::vector<int>& rows, std::vector<std::unique_ptr<CSimpleBar>> given)
{
    auto byRow = [](const std::unique_ptr<CSimpleBar>& a, const std::unique_ptr<CSimpleBar>& b) {
        return a->m_rowId < b->m_rowId;
    };
    for (const auto& bar : given)
        AttachBar(bar.get());
    if (!given.empty())
        m_paintIndex.NoteBarsAdded();
    auto drop = [&](CSimpleBar* bar) {
        m_paintIndex.NoteBarGone(bar);
        DetachBar(bar);
    };
    // The rows whose places change: those named and those of the given bars.
    std::vector<int> changed(rows);
    for (const auto& bar : given)
        changed.push_back(bar->m_rowId);
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    if (changed.size() <= kMostRowsReplacedInPlace && m_barsInRowOrder) {
        // Bars in row order: each changed row's place is found by halving, the last row first so
        // that the places of the rows before stay where they were found.
        auto nextGiven = given.end();
        // With bars in rows 1, 2, 2, 4, row 2 named and new bars for rows 2 and 3: the new 3 goes
        // in before the 4, then both old bars of row 2 are erased and the new one takes their
        // place, which leaves 1, 2, 3, 4. Each row takes its run from the end of given, so
        // nextGiven moves towards the front.
        for (auto row = changed.rbegin(); row != changed.rend(); ++row) {
            const auto first = std::partition_point(m_bars.begin(), m_bars.end(),
                                                    [&](const std::unique_ptr<CSimpleBar>& b) { return b->m_rowId < *row; });
            auto last = std::partition_point(first, m_bars.end(),
                                             [&](const std::unique_ptr<CSimpleBar>& b) { return b->m_rowId <= *row; });
            if (std::binary_search(rows.begin(), rows.end(), *row)) {
                std::for_each(first, last, [&](const std::unique_ptr<CSimpleBar>& bar) { drop(bar.get()); });
                last = m_bars.erase(first, last);
            }
            auto firstGiven = nextGiven;
            while (firstGiven != given.begin() && (*(firstGiven - 1))->m_rowId == *row)
                --firstGiven;
            m_bars.insert(last, std::make_move_iterator(firstGiven), std::make_move_iterator(nextGiven));
            nextGiven = firstGiven;
        }
        return;
    }
    // One pass: a given bar goes in before the first remaining bar of a higher row.
    std::vector<std::unique_ptr<CSimpleBar>> bars;
    bars.reserve(m_bars.size() + given.size());
    auto next = given.begin();
    // Dropped bars stay in the old list, which the swap below hands to the local one, so they live
    // until the method returns.
    for (std::unique_ptr<CSimpleBar>& bar : m_bars) {
        for (; next != given.end() && (*next)->m_rowId < bar->m_rowId; ++next)
            bars.push_back(std::move(*next));
        if (std::binary_search(rows.begin(), rows.end(), bar->m_rowId))
            drop(bar.get());
        else
            bars.push_back(std::move(bar));
    }
    std::move(next, given.end(), std::back_inserter(bars));
    m_bars.swap(bars);
    // The merge follows the order it finds, so an unsorted list becomes sorted only if the dropped
    // bars were what broke the order.
    m_barsInRowOrder = std::is_sorted(m_bars.begin(), m_bars.end(), byRow);
}

void CTreeChartWnd::ItemRectsChanged(CTreeItem* item)
{
    m_paintIndex.NoteItemChanged(item);
    // The parent's connectors reach over its children's bands.
    if (item->m_parent)
        m_paintIndex.NoteConnectorsChanged(item->m_parent);
    for (CLink* link : item->m_itemLinks)
        m_paintIndex.NoteLinkChanged(link);
}

// Applies the renumberings recorded since the value was set, each to the result of the one before.
// With value 5 and pending entries of row 3, delta 2 and row 6, delta -1, 5 becomes 7 and then 6.
// The item itself is not changed.
int CTreeChartWnd::ItemValue(const CItem& item) const
{
    int value = item.m_userValue;
    const std::size_t from = item.m_valueEpoch > m_renumberBase ? item.m_valueEpoch - m_renumberBase : 0;
    for (std::size_t i = from; i < m_renumbers.size(); ++i)
        if (value >= m_renumbers[i].row)
            value += m_renumbers[i].delta;
    return value;
}

// The epoch marks the renumberings so far as already contained in the value; without it ItemValue
// would shift a new value by old changes.
void CTreeChartWnd::SetItemValue(CItem& item, int value)
{
    item.m_userValue = value;
    item.m_valueEpoch = RenumberEpoch();
}

// Records the change instead of visiting every item. At the 33rd pending entry the values in the
// tree are written out and the list starts anew, which bounds the work of each ItemValue call.
void CTreeChartWnd::RenumberValues(int row, int delta)
{
    m_renumbers.push_back({row, delta});
    // The chart's own grid is in no row.
    m_gridItem.m_valueEpoch = RenumberEpoch();
    constexpr std::size_t kMostPending = 32;
    if (m_renumbers.size() <= kMostPending)
        return;
    for (CTreeItem* item = m_root; item; item = item->NextPreOrder())
        SetItemValue(*item, ItemValue(*item));
    // The base is taken while the list is still full, because the epoch counts its entries. Were
    // the list cleared first, the items' epochs would lie ahead of the base and later renumberings
    // would be skipped.
    m_renumberBase = RenumberEpoch();
    m_renumbers.clear();
    m_gridItem.m_valueEpoch = RenumberEpoch();
}

// The slot is the item's place in the paint index, or -1 when the caller does not have it. An open
// item's connectors are noted even for a move of 0, because its children may have moved.
void CTreeChartWnd::MoveShiftedItem(CTreeItem* item, int move, int slot)
{
    if (move != 0) {
        item->MoveItem(0, move);
        if (slot >= 0)
            m_paintIndex.NoteItemMovedAt(slot, move);
        else
            m_paintIndex.NoteItemMoved(item, move);
    }
    // Connectors reach over their children's bands, which may move otherwise.
    if (item->m_firstChild && item->IsExpanded())
        m_paintIndex.NoteConnectorsChanged(item);
    if (move != 0 && item->m_parent)
        m_paintIndex.NoteConnectorsChanged(item->m_parent);
}

// Moves each route point by the band it lies in, while label and box follow the first point. The
// route must not be empty. If all points move by 20, the link shifts as one piece; if one moves by
// 30 instead, the shape changes and the reach is taken again from the new points.
void CTreeChartWnd::MoveShiftedLink(CLink* link, CRowShiftBands& bands, int slot)
{
    std::vector<PointI>& points = link->m_routePoints;
    const int first = bands.MoveAt(points.front().y);
    bool together = true;
    int lowest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        PointI& p = points[i];
        const int move = bands.MoveAt(p.y);
        together = together && move == first;
        p.y += move;
        lowest = i == 0 ? p.y : std::min(lowest, p.y);
    }
    link->m_labelY += first;
    link->m_boxRect.Offset(0, first);
    // A link moved as one piece keeps its place in the paint index, moved with it; another is
    // measured again there from what it reaches now.
    if (together) {
        if (slot >= 0)
            m_paintIndex.NoteLinkMovedAt(slot, first);
        else
            m_paintIndex.NoteLinkMoved(link, first);
    } else if (slot >= 0) {
        m_paintIndex.NoteLinkReroutedAt(slot, first, link->OwnReach(m_styles.m_unitsPerInch), lowest);
    } else {
        m_paintIndex.NoteLinkRerouted(link, first, link->OwnReach(m_styles.m_unitsPerInch), lowest);
    }
}

bool CTreeChartWnd::ShiftHeldRows(CRowShiftBands& bands)
{
    // The paint index, brought up to date, holds where every box, bar and link stands when each
    // item is a displayed box (the root may stand apart); then only what lies at or below the
    // first band is visited, and the moves are noted by the slots the index gave.
    m_paintIndex.Refresh(*this, m_layoutGeneration);
    const bool rootApart = m_root && !m_paintIndex.Holds(m_root);
    // The index can stand in for the tree only if it holds every item, apart from a root that is
    // not shown, so the counts must agree. Nothing has been moved yet, so after false ShiftRows
    // can do the whole work itself.
    if (m_paintIndex.DisplayedCount() + (rootApart ? 1 : 0) != m_itemCount)
        return false;
    const int firstTop = bands.FirstTop();
    if (rootApart)
        MoveShiftedItem(m_root, bands.MoveAt(m_root->m_boxRect.top), -1);
    std::vector<int> slots;
    m_paintIndex.ItemsFrom(firstTop, slots);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The rectangles a move takes lie in two places of an item.
        if (i + kAhead < slots.size()) {
            const CTreeItem* ahead = m_paintIndex.BoxAt(slots[i + kAhead]);
            Prefetch(&ahead->m_boxRect);
            Prefetch(&ahead->m_boundsRect);
            Prefetch(&ahead->m_flags);
            Prefetch(&ahead->m_bandRect);
        }
        CTreeItem* item = m_paintIndex.BoxAt(slots[i]);
        MoveShiftedItem(item, bands.MoveAt(item->m_boxRect.top), slots[i]);
    }
    m_paintIndex.BarsFrom(firstTop, slots);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i + kAhead < slots.size())
            Prefetch(&m_paintIndex.BarAt(slots[i + kAhead])->m_rect);
        CSimpleBar* bar = m_paintIndex.BarAt(slots[i]);
        if (const int move = bands.MoveAt(bar->m_rect.top); move != 0) {
            bar->m_rect.Offset(0, move);
            m_paintIndex.NoteBarMovedAt(slots[i], move);
        }
    }
    m_paintIndex.LinksFrom(firstTop, slots);
    // A link's route lies apart from the link: the link is asked for first, then its route.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // With kAhead at 8, link 16 is asked for at i = 0, its points at i = 8, and it is moved at
        // i = 16. The address of the points is read from the link, hence the two stages.
        if (i + 2 * kAhead < slots.size()) {
            const CLink* ahead = m_paintIndex.LinkAt(slots[i + 2 * kAhead]);
            Prefetch(&ahead->m_routePoints);
            Prefetch(&ahead->m_labelY);
            Prefetch(&ahead->m_boxRect);
        }
        if (i + kAhead < slots.size())
            Prefetch(m_paintIndex.LinkAt(slots[i + kAhead])->m_routePoints.data());
        MoveShiftedLink(m_paintIndex.LinkAt(slots[i]), bands, slots[i]);
    }
    return true;
}

// Moves everything from the old row tops to the new ones and renumbers the rows from row on. A
// negative rowDelta closes the rows just before: row 10 with -3 removes the bars of rows 7 to 9,
// and a bar of row 10 then has row 7.
void CTreeChartWnd::ShiftRows(const std::vector<int>& tops, const std::vector<int>& newTops, int row, int rowDelta)
{
    // Item values take the new numbers when they are read.
    if (rowDelta != 0)
        RenumberValues(row, rowDelta);
    // The bars of closed rows go; bar rows from `row` on gain rowDelta. Bars in row order are
    // found by halving, so only those of the rows from the change on are visited.
    auto byRow = [](const std::unique_ptr<CSimpleBar>& bar, int value) { return bar->m_rowId < value; };
    auto renumbered = m_bars.begin();
    if (rowDelta < 0) {
        auto drop = [&](const std::unique_ptr<CSimpleBar>& bar) {
            m_paintIndex.NoteBarGone(bar.get());
            DetachBar(bar.get());
        };
        if (m_barsInRowOrder) {
            const auto first = std::lower_bound(m_bars.begin(), m_bars.end(), row + rowDelta, byRow);
            const auto last = std::lower_bound(first, m_bars.end(), row, byRow);
            std::for_each(first, last, drop);
            renumbered = m_bars.erase(first, last);
        } else {
            std::erase_if(m_bars, [&](const std::unique_ptr<CSimpleBar>& bar) {
                if (bar->m_rowId < row + rowDelta || bar->m_rowId >= row)
                    return false;
                drop(bar);
                return true;
            });
            renumbered = m_bars.begin();
        }
    } else if (m_barsInRowOrder && rowDelta != 0) {
        renumbered = std::lower_bound(m_bars.begin(), m_bars.end(), row, byRow);
    }
    // The bars from row on gain the same amount, so a sorted list stays sorted. The test of each
    // bar's row matters for an unsorted list, where the loop starts at the beginning.
    if (rowDelta != 0)
        for (auto bar = renumbered; bar != m_bars.end(); ++bar)
            if ((*bar)->m_rowId >= row)
                (*bar)->m_rowId += rowDelta;
    CRowShiftBands bands(tops, newTops);
    if (bands.Empty() || ShiftHeldRows(bands))
        return;
    // Otherwise every item, bar and link is visited.
    for (CTreeItem* item = m_root; item; item = item->NextPreOrder())
        MoveShiftedItem(item, bands.MoveAt(item->m_boxRect.top), -1);
    for (auto& bar : m_bars)
        if (const int move = bands.MoveAt(bar->m_rect.top); move != 0) {
            bar->m_rect.Offset(0, move);
            m_paintIndex.NoteBarMoved(bar.get(), move);
        }
    const int firstTop = bands.FirstTop();
    for (auto& link : m_links) {
        const std::vector<PointI>& points = link->m_routePoints;
        // A route with a point above the first band is left as it is. Empty routes need their own
        // test, because all_of is true for them and MoveShiftedLink reads the first point.
        if (!points.empty() &&
            std::all_of(points.begin(), points.end(), [&](const PointI& p) { return p.y >= firstTop; }))
            MoveShiftedLink(link.get(), bands, -1);
    }
}

// Without a parent the new item replaces the whole tree and becomes root and selection. Otherwise
// insertAfter is 0xFFFF0001 for the first place, 0, 0xFFFF0002 or 0xFFFF0003 for the last, or the
// handle of a child of that parent; any other handle gives null.
CTreeItem* CTreeChartWnd::InsertItem(CTreeItem* parent, std::uint32_t insertAfter)
{
    auto* item = new CTreeItem();  // owned by its parent, or by the window as the root
    // Renumberings made before the item existed must not shift its value.
    item->m_valueEpoch = RenumberEpoch();
    if (!parent) {
        LayoutMayHaveChanged();
        if (m_root)
            DeleteBranch(m_root);
        m_root = item;
        ++m_itemCount;
        IssueHandle(item);
        m_selected = item;
        m_focus = nullptr;
        return item;
    }
    // The parent opens for its new child: children it had that were closed come into view.
    const bool opens = !parent->IsExpanded() && parent->m_firstChild;
    parent->ForgetLaidOut();
    if (insertAfter == 0xFFFF0001u) {
        CTreeItem::InsertFirst(parent, item);
    } else if (insertAfter == 0xFFFF0002u || insertAfter == 0xFFFF0003u || insertAfter == 0) {
        CTreeItem::InsertLast(parent, item);
    } else {
        CTreeItem* sibling = ItemFromHandle(insertAfter);
        // The item has no handle yet, is not counted and hangs in no tree, so deleting it leaves
        // no pointer to it behind.
        if (!sibling || sibling->m_parent != parent) {
            delete item;
            return nullptr;
        }
        CTreeItem::InsertAfter(parent, item, sibling);
    }
    parent->SetExpanded(true);
    ++m_itemCount;
    IssueHandle(item);
    // A single new box can be noted by itself, but a parent that opens also brings its older
    // children into view.
    if (opens) {
        LayoutMayHaveChanged();
    } else {
        m_paintIndex.NoteItemAdded(item);
        m_paintIndex.NoteConnectorsChanged(parent);
    }
    return item;
}

void CTreeChartWnd::DeleteBranch(CTreeItem* item)
{
    if (!item || item == &m_gridItem)
        return;
    // This is remembered now because ClearReferencesIn sets m_root to null.
    bool wasRoot = item == m_root;
    // A focused branch hid the boxes around it, which come back with the focus gone.
    if (wasRoot || InBranch(m_focus, item))
        LayoutMayHaveChanged();
    if (item->m_parent) {
        item->m_parent->ForgetLaidOut();
        m_paintIndex.NoteConnectorsChanged(item->m_parent);
    }
    // Both calls walk the branch through its items, so they have to come before the delete.
    ClearReferencesIn(item);
    ForgetHandles(item);
    if (wasRoot)
        m_root = nullptr;
    delete item;
}

// Empties the tree, links and pictures. The bars stay in m_bars but are cut loose from their
// items, so that none points at a deleted one.
void CTreeChartWnd::DeleteAll()
{
    LayoutMayHaveChanged();
    m_paintIndex.Forget();
    if (m_focus)
        FocusBranch(nullptr);
    m_selected = nullptr;
    m_focus = nullptr;
    RemoveLinks(nullptr);
    m_pictures.clear();
    for (auto& bar : m_bars) {
        DetachBar(bar.get());
        bar->m_item = nullptr;
    }
    if (m_root)
        DeleteBranch(m_root);
    m_root = nullptr;
    m_rootCompanion = nullptr;
    Relayout();
}

// Measures the boxes and resets their branch and band rectangles to the bare box, so a layout has
// to follow. In layout mode 0 undisplayed items are measured too, except those with m_poscategory
// 2; in the other modes only displayed ones are.
void CTreeChartWnd::MeasureAll(DeviceContext* dc)
{
    LayoutMayHaveChanged();
    ForgetKeptLayout();
    std::unique_ptr<DeviceContext> own;
    m_measuredWithOwnContext = !dc;
    if (!dc) {
        own = DeviceContext::CreateMemory();
        m_styles.SetChartMapping(*own);
        dc = own.get();
    }
    // Zero is kept free, because MeasureSome passes it to KeepMeasured when the last full measure
    // used a caller's context.
    if (++m_measureGeneration == 0)
        m_measureGeneration = 1;
    std::vector<CItem*> items;
    std::vector<CTreeItem*> treeItems;
    if (m_layoutMode == 0) {
        for (CTreeItem* item = m_root; item; item = item->NextPreOrder())
            if (item->m_poscategory != 2) {
                items.push_back(item);
                treeItems.push_back(item);
            }
    } else {
        for (CTreeItem* item = FirstDisplayed(); item; item = NextDisplayed(item)) {
            items.push_back(item);
            treeItems.push_back(item);
        }
    }
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    CItem::MeasureItems(items, dc, m_styles, m_measureGeneration);
    for (CTreeItem* item : treeItems) {
        item->m_branchRect = item->m_boundsRect;
        item->m_bandRect = item->m_boundsRect;
        item->m_laidOut = false;
    }
    if (m_gridItem.m_poscategory >= 2) {
        m_gridItem.Measure(dc, m_styles);
        // The sizes as measured are kept apart, since GrowGrid enlarges the grid's own.
        m_naturalRowHeights = m_gridItem.m_rowHeights;
        m_naturalColumnWidths = m_gridItem.m_columnWidths;
    }
    m_styles.ReleaseFonts();
}

// Measures the fonts and the grid only; the items' boxes are not measured here.
void CTreeChartWnd::PrepareFonts(DeviceContext* dc)
{
    ForgetKeptLayout();
    std::unique_ptr<DeviceContext> own;
    if (!dc) {
        own = DeviceContext::CreateMemory();
        m_styles.SetChartMapping(*own);
        dc = own.get();
    }
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    if (m_gridItem.m_poscategory >= 2) {
        m_gridItem.Measure(dc, m_styles);
        m_naturalRowHeights = m_gridItem.m_rowHeights;
        m_naturalColumnWidths = m_gridItem.m_columnWidths;
    }
    m_styles.ReleaseFonts();
}

void CTreeChartWnd::MeasureOne(CTreeItem* item)
{
    if (item)
        MeasureSome({item});
    else
        LayoutMayHaveChanged();
}

void CTreeChartWnd::MeasureSome(const std::vector<CTreeItem*>& items)
{
    if (items.empty())
        return;
    const bool grouped =
        std::any_of(items.begin(), items.end(), [](const CTreeItem* item) { return item->InSizeGroup(); });
    if (grouped) {
        // A group's boxes share the largest size: only a measure of all of them finds it.
        MeasureAll(nullptr);
        return;
    }
    auto dc = DeviceContext::CreateMemory();
    m_styles.SetChartMapping(*dc);
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    for (CTreeItem* item : items) {
        item->Measure(dc.get(), m_styles);
        item->KeepMeasured(m_measuredWithOwnContext ? m_measureGeneration : 0);
        item->m_branchRect = item->m_boundsRect;
        item->m_bandRect = item->m_boundsRect;
        item->ForgetLaidOut();
        ItemRectsChanged(item);
    }
    m_styles.ReleaseFonts();
}

// Counts the items that would measure differently now. After a full measure with a caller's
// context there is nothing comparable, so all items count as changed; a null entry counts too.
int CTreeChartWnd::CountRemeasuredChanges(const std::vector<CTreeItem*>& items)
{
    if (!m_measuredWithOwnContext)
        return static_cast<int>(items.size());
    auto dc = DeviceContext::CreateMemory();
    m_styles.SetChartMapping(*dc);
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    int changed = 0;
    for (CTreeItem* item : items)
        if (!item || !item->MeasuresAsBefore(dc.get(), m_styles, m_measureGeneration))
            ++changed;
    m_styles.ReleaseFonts();
    return changed;
}

// Brings layout, extent and page fit up to date. Outside mode 0 no tree layout is run, and the
// scroll origin is saved and put back around the new extent.
void CTreeChartWnd::Relayout()
{
    LayoutMayHaveChanged();
    if (m_layoutMode != 0) {
        PointI origin = ScrollOrigin();
        ComputeExtent(false);
        SetScrollOrigin(origin);
        if (GridItemActive() || m_breakPenStyle != 5)
            FitWholePages();
    } else {
        if (CTreeItem* first = LayoutStart())
            m_layout.LayoutTree(first);
        m_layoutKept = true;
        ComputeExtent(false);
        if (m_pageFlag)
            AvoidPageBreaks();
        if (m_breakPenStyle != 5)
            FitWholePages();
    }
    Invalidate();
}

CTreeItem* CTreeChartWnd::LayoutStart() const
{
    CTreeItem* first = FirstDisplayed();
    // A root whose box is not shown still places its subtasks beside each other.
    if (first && !m_focus && !m_showRoot && m_root && !m_root->IsHidden())
        first = m_root;
    return first;
}

// Lays out only the changed branches and returns true when the kept layout allows it. Otherwise it
// does a full Relayout, after a full measure if asked, and returns false.
bool CTreeChartWnd::RelayoutChanged(bool measureWhole)
{
    // The kept layout started at the root, grew no parent's box over its children and was not
    // moved on afterwards for page breaks.
    CTreeItem* first = m_layoutKept && m_layoutMode == 0 && !m_focus && !m_pageFlag && !m_layout.GrewBoxes()
                           ? LayoutStart()
                           : nullptr;
    if (!first || first != m_root) {
        if (measureWhole)
            MeasureAll(nullptr);
        Relayout();
        return false;
    }
    LayoutMayHaveChanged();
    std::vector<CTreeItem*> changed;
    m_layout.CollectChanged(*first, changed);
    m_layout.LayoutChanged(changed);
    ComputeExtent(false);
    if (m_breakPenStyle != 5)
        FitWholePages();
    Invalidate();
    return true;
}

// The anchor's offset in the view is taken before the layout, and the origin is chosen afterwards
// to match it. An anchor at x 500 in a view from 400 has offset 100; if the layout moves it to
// 650, the new origin is 550. An anchor that was out of view is only scrolled to.
void CTreeChartWnd::RelayoutKeeping(CTreeItem* anchor)
{
    LayoutMayHaveChanged();
    bool inView = anchor && tvplatform::RectsMeet(anchor->m_boundsRect, m_viewRect);
    PointI offset;
    if (inView)
        offset = {anchor->m_boundsRect.left - m_viewRect.left, anchor->m_boundsRect.top - m_viewRect.top};
    Relayout();
    if (!anchor)
        return;
    if (!inView) {
        EnsureVisible(anchor->m_boundsRect, false);
        return;
    }
    if (m_fitMode != ChartFitMode::Percent)
        return;
    PointI want{anchor->m_boundsRect.left - offset.x, anchor->m_boundsRect.top - offset.y};
    if (want.x < m_minOrigin.x || want.x > m_maxOrigin.x || want.y < m_minOrigin.y || want.y > m_maxOrigin.y) {
        // Let the scroll range take the origin that keeps the anchor where it was.
        m_scrollArea.left = std::min(m_scrollArea.left, want.x);
        m_scrollArea.top = std::min(m_scrollArea.top, want.y);
        m_scrollArea.right = std::max(m_scrollArea.right, want.x + m_windowExt.cx);
        m_scrollArea.bottom = std::max(m_scrollArea.bottom, want.y + m_windowExt.cy);
        SetScrollArea(m_scrollArea);
    }
    SetScrollOrigin(want);
}

// Sets the extent to the union of boxes, links, bars and an active grid. Displayed callouts add
// nothing of their own box here; they are handed back in the form ExtendForCallouts takes.
void CTreeChartWnd::ComputeExtent(bool keepOrigin, std::vector<CTreeItem*>* callouts)
{
    RectI extent;
    if (m_paintIndex.FollowsNotes(*this, m_layoutGeneration)) {
        // The paint index holds what the extent is the union of: brought up to date from what
        // changed, it gives the extent without a walk over every box, bar and link.
        m_paintIndex.Refresh(*this, m_layoutGeneration);
        extent = m_paintIndex.Extent(*this);
        if (callouts)
            *callouts = m_paintIndex.DisplayedCallouts();
        m_boxCount = m_paintIndex.BoxCount();
    } else {
        // After a layout the index is built afresh at the next paint: the extent is walked.
        if (callouts)
            callouts->clear();
        CExtentReach reach;
        int count = 0;
        for (CTreeItem* item = FirstDisplayed(); item; item = NextDisplayed(item)) {
            if (item->m_poscategory > 0) {
                if (callouts)
                    callouts->push_back(item);
                continue;
            }
            extent = tvplatform::UnionRects(extent, reach.OfBox(*item, m_styles));
            ++count;
        }
        for (const auto& link : m_links)
            extent = tvplatform::UnionRects(extent, CExtentReach::OfLink(*link));
        for (const auto& bar : m_bars)
            extent = tvplatform::UnionRects(extent, CExtentReach::OfBar(*bar));
        m_boxCount = count;
    }
    if (GridItemActive())
        extent = tvplatform::UnionRects(extent, m_gridItem.BoundsWithOutline(m_styles));
    // Left and top stay where they were while right and bottom follow the content; an empty old
    // extent has no origin to keep.
    if (keepOrigin && !m_extent.IsEmpty()) {
        extent.left = m_extent.left;
        extent.top = m_extent.top;
    }
    SetExtent(extent);
}

void CTreeChartWnd::ExtendForCallouts(const std::vector<CTreeItem*>& callouts)
{
    RectI extent = m_extent;
    int grow = m_styles.m_unitsPerInch / 10;
    for (const CTreeItem* item : callouts)
        extent = tvplatform::UnionRects(extent, item->BoundsWithOutline(m_styles).Inflated(grow, grow));
    if (extent == m_extent)
        return;
    // The growth has to be worked out before SetExtent replaces m_extent. Growth to the left or
    // upwards does not stretch the grid.
    int dx = extent.right - m_extent.right, dy = extent.bottom - m_extent.bottom;
    SetExtent(extent);
    if (m_layoutMode != 0) {
        GrowGrid(dx, dy);
        if (GridItemActive() || m_breakPenStyle != 5)
            FitWholePages();
    }
}

// Considers only rows that both lists have and gives -1 if there are none. The search stops at row
// 0 without testing it, so 0 does not prove that row stretches; GrowGrid acts only on results
// above 0.
int CTreeChartWnd::LastStretchedGridRow() const
{
    int last = std::min(static_cast<int>(m_rowStretch.size()), static_cast<int>(m_gridItem.m_rowHeights.size())) - 1;
    while (last > 0 && !m_rowStretch[static_cast<size_t>(last)])
        --last;
    return last;
}

void CTreeChartWnd::GrowGrid(int dx, int dy)
{
    LayoutMayHaveChanged();
    if (dx > 0 && !m_columnStretch.empty() && !m_gridItem.m_columnWidths.empty()) {
        m_gridItem.m_columnWidths.back() += dx;
        m_gridItem.UpdateRectangles(m_styles);
    }
    if (dy > 0 && !m_rowStretch.empty()) {
        auto& heights = m_gridItem.m_rowHeights;
        int last = LastStretchedGridRow();
        if (last > 0) {
            int extra = dy;
            // The rows after the last stretched one are folded into it, so the total grows by
            // exactly dy. Heights 20, 30, 10, 5 with last = 1 and dy = 15 become 20, 60, 0, 0, and
            // the sum goes from 65 to 80.
            for (size_t i = static_cast<size_t>(last) + 1; i < heights.size(); ++i) {
                extra += heights[i];
                heights[i] = 0;
            }
            heights[static_cast<size_t>(last)] += extra;
            m_gridItem.UpdateRectangles(m_styles);
            SetExtent(m_gridItem.BoundsWithOutline(m_styles));
        }
    }
}

} // namespace vandrel
