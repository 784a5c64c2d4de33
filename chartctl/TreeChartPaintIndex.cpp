/*
 * Finds the boxes, connectors, bars and links near an area without walking the chart. Each object
 * filed gets a slot, and in the window's own index also a mark naming the slot and the build, so a
 * note about the object reaches its tables directly. The Note methods record changes and vertical
 * moves; Refresh then applies them, or builds everything afresh when they do not suffice. Boxes
 * are updated before links, because links read the moves and inner rectangles of their end boxes.
 * Queries turn the slots found into positions and sort them, which gives back the drawing order.
 */
#include "chartctl/TreeChartPaintIndex.h"

#include "chartctl/TreeChartWnd.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <unordered_map>

namespace vandrel {

namespace {

// A move kept by slot stays well inside the coordinate range, and so does what it moves: an
// object beyond these bounds is measured again instead.
constexpr int kMostShiftKept = 1 << 28;
// Both limits are 268435456. A coordinate below one plus a shift below the other stays under
// 536870912, a quarter of the int range, so the sum cannot overflow.
constexpr int kFarFromRangeEnds = 1 << 28;
// An end box a link was measured with: none, or one the index does not file.
constexpr int kNoEnd = -1;
// Kept apart from kNoEnd because the two differ in UpdateLinks: a missing end moves with the link,
// while an unfiled one may have moved without a trace in the box tables.
constexpr int kUnfiledEnd = -2;
// What was noted of a slot.
// What was noted of a slot, each overriding those before it: a link to be measured from its own
// reach and its end boxes as the index holds them, an object to be filed again from the chart,
// an object gone, and (during a refresh) an object filed again.
constexpr char kFromParts = 1;
constexpr char kChanged = 2;
constexpr char kGone = 3;
// The numeric order is relied on: Note keeps the larger value, and UpdateLinks tests for kChanged
// or more and for kFromParts or less.
constexpr char kFiled = 4;

// One counter serves all indexes in the process, so a mark made by one does not fit another. Zero
// is skipped when the counter wraps, because SlotOf takes a build of 0 to mean no mark.
unsigned NextBuild()
{
    static std::atomic<unsigned> builds{0};
    unsigned build = ++builds;
    while (build == 0)
        build = ++builds;
    return build;
}

template <typename T>
void GrowTo(std::vector<T>& v, std::size_t size, const T& value)
{
    if (v.size() < size)
        v.resize(size, value);
}

} // namespace

// --- The slots of one layer --------------------------------------------------------------

void CTreeChartPaintIndex::SSlots::Clear()
{
    // Two kinds of table are emptied here. The first two are read by position in drawing order;
    // slotPosition, slotObject, shift and noted are read by slot, which stays the same while an
    // object is held.
    order.clear();
    positionSlot.clear();
    slotPosition.clear();
    slotObject.clear();
    free.clear();
    shift.clear();
    noted.clear();
    notedSlots.clear();
    anyShift = anyGone = false;
}

void CTreeChartPaintIndex::SSlots::Reserve(std::size_t count)
{
    positionSlot.reserve(count);
    slotPosition.reserve(count);
    slotObject.reserve(count);
    shift.reserve(count);
    noted.reserve(count);
}

// Gives the object a slot, a freed one first, so the tables do not grow while objects come and go.
// The slot's position is still -1 afterwards, so the caller must enter it in positionSlot and call
// NumberPositions before a query uses it.
int CTreeChartPaintIndex::SSlots::Take(const void* object)
{
    int slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<int>(slotObject.size());
        slotObject.push_back(nullptr);
        slotPosition.push_back(-1);
        shift.push_back(0);
        noted.push_back(0);
    }
    const std::size_t at = static_cast<std::size_t>(slot);
    slotObject[at] = object;
    shift[at] = 0;
    noted[at] = 0;
    return slot;
}

// Gives -1 unless the mark was made in this build, lies in range and its slot holds this object.
// Marks from earlier builds therefore need no clearing.
int CTreeChartPaintIndex::SSlots::SlotOf(const SPaintIndexMark& mark, unsigned build, const void* object) const
{
    // A copied object carries its original's mark: the slot must hold this very object.
    if (build == 0 || mark.build != build || mark.slot < 0 || static_cast<std::size_t>(mark.slot) >= slotObject.size() ||
        slotObject[static_cast<std::size_t>(mark.slot)] != object)
        return -1;
    return mark.slot;
}

// A slot enters the list when its state leaves 0, and the state can then only rise. An object
// changed and then gone ends as gone, and a change noted after that does not bring it back.
void CTreeChartPaintIndex::SSlots::Note(int slot, char what)
{
    char& state = noted[static_cast<std::size_t>(slot)];
    if (state == 0)
        notedSlots.push_back(slot);
    state = std::max(state, what);
    anyGone = anyGone || what == kGone;
}

// Decides whether a filed rectangle survives the refresh, and moves it by the slot's shift if so.
// A false result drops the entry; for changed objects the filing loop that follows puts a new one
// in.
bool CTreeChartPaintIndex::SSlots::KeepMoved(int slot, tvplatform::RectI& rect)
{
    const std::size_t at = static_cast<std::size_t>(slot);
    if (noted[at] != 0)
        return false;
    if (const int dy = shift[at]; dy != 0) {
        if (NearRangeEnds(rect)) {
            // The entry is dropped without being moved, and the note makes the filing loop measure
            // the object again from the chart.
            Note(slot, kChanged);
            return false;
        }
        rect.Offset(0, dy);
    }
    return true;
}

// True means that the shift was recorded, and callers move their own tables just then. After a
// false result either nothing happened or the object will be filed again, which fills those tables
// anew. A slot of -1 is accepted and ignored.
bool CTreeChartPaintIndex::SSlots::MoveOrRefile(int slot, int dy)
{
    if (slot < 0 || dy == 0)
        return false;
    if (Move(slot, dy))
        return true;
    Note(slot, kChanged);
    return false;
}

// Moves add up until the next refresh: 40 and then -15 leave a shift of 25. The sum is made in
// long long before the limit is tested, and a refused move leaves the old shift as it was.
bool CTreeChartPaintIndex::SSlots::Move(int slot, int dy)
{
    int& moved = shift[static_cast<std::size_t>(slot)];
    const long long total = static_cast<long long>(moved) + dy;
    if (total <= -kMostShiftKept || total >= kMostShiftKept)
        return false;
    moved = static_cast<int>(total);
    anyShift = true;
    return true;
}

// Closes the gaps in the order and frees the slots of objects gone. The kept count cannot pass the
// reading position, so packing in place overwrites nothing unread. slotPosition still holds the
// old numbers of the kept slots, so NumberPositions must follow before positions are used.
void CTreeChartPaintIndex::SSlots::DropGone()
{
    if (!anyGone)
        return;
    std::size_t kept = 0;
    for (std::size_t p = 0; p < order.size(); ++p) {
        const int slot = positionSlot[p];
        if (noted[static_cast<std::size_t>(slot)] == kGone) {
            slotObject[static_cast<std::size_t>(slot)] = nullptr;
            slotPosition[static_cast<std::size_t>(slot)] = -1;
            // The slot can be taken again in this same refresh, although it still stands in
            // notedSlots from its removal.
            free.push_back(slot);
            continue;
        }
        order[kept] = order[p];
        positionSlot[kept] = slot;
        ++kept;
    }
    order.resize(kept);
    positionSlot.resize(kept);
}

// Fills slotPosition as the inverse of positionSlot. It must run after each change of order, since
// queries sort by these numbers.
void CTreeChartPaintIndex::SSlots::NumberPositions()
{
    for (std::size_t p = 0; p < positionSlot.size(); ++p)
        slotPosition[static_cast<std::size_t>(positionSlot[p])] = static_cast<int>(p);
}

// Ends a refresh. States are reset through the list of noted slots, so that part costs as much as
// there were changes; the shifts are swept whole, but just when something moved.
void CTreeChartPaintIndex::SSlots::Settle()
{
    for (const int slot : notedSlots)
        noted[static_cast<std::size_t>(slot)] = 0;
    notedSlots.clear();
    if (anyShift)
        std::fill(shift.begin(), shift.end(), 0);
    anyShift = anyGone = false;
}

// --- Notes -------------------------------------------------------------------------------

template <typename T>
int CTreeChartPaintIndex::SlotNoted(const SSlots& slots, const T* object) const
{
    // Without a valid build there is no slot to note, and nothing is lost, since the next Refresh
    // then builds from the chart itself.
    return m_valid && object ? slots.SlotOf(object->m_paintMark, m_build, object) : -1;
}

template <typename T>
void CTreeChartPaintIndex::NoteOf(SSlots& slots, const T* object, char what)
{
    if (const int slot = SlotNoted(slots, object); slot >= 0)
        slots.Note(slot, what);
}

// The item gets no slot yet, because its place in the display order is worked out at the next
// refresh, in PlaceAddedBoxes.
void CTreeChartPaintIndex::NoteItemAdded(CTreeItem* item)
{
    if (m_valid && item)
        m_addedItems.push_back(item);
}

// Call this while the item still exists, as its category and mark are read here. The pointer is
// used as a plain key afterwards.
void CTreeChartPaintIndex::NoteItemGone(const CTreeItem* item)
{
    if (!m_valid || !item)
        return;
    // The callouts are kept apart, in order.
    if (item->m_poscategory > 0) {
        std::erase(m_callouts, item);
        std::erase(m_displayedCallouts, item);
    }
    const int slot = m_boxSlots.SlotOf(item->m_paintMark, m_build, item);
    // A box without a slot may still be waiting among the added ones. It must leave that list, or
    // the next refresh would follow a pointer to an item that is gone.
    if (slot >= 0)
        m_boxSlots.Note(slot, kGone);
    else
        std::erase(m_addedItems, item);
}

void CTreeChartPaintIndex::NoteItemChanged(const CTreeItem* item) { NoteOf(m_boxSlots, item, kChanged); }

// Notes that the connector area alone must be taken again; the box's own entry stays. The flag per
// slot keeps a box from being listed twice, which would add its connector entry twice.
void CTreeChartPaintIndex::NoteConnectorsChanged(const CTreeItem* item)
{
    const int slot = SlotNoted(m_boxSlots, item);
    if (slot < 0)
        return;
    GrowTo(m_connectorNoted, static_cast<std::size_t>(slot) + 1, char{0});
    if (!m_connectorNoted[static_cast<std::size_t>(slot)]) {
        m_connectorNoted[static_cast<std::size_t>(slot)] = 1;
        m_connectorSlots.push_back(slot);
    }
}

// The border affects what the box adds to the extent, not its entry for finding it. A slot may be
// listed more than once, as measuring it again gives the same result.
void CTreeChartPaintIndex::NoteItemBorder(const CTreeItem* item)
{
    if (const int slot = SlotNoted(m_boxSlots, item); slot >= 0)
        m_borderSlots.push_back(slot);
}

void CTreeChartPaintIndex::NoteItemMoved(const CTreeItem* item, int dy)
{
    if (!m_valid || !item || dy == 0)
        return;
    if (const int slot = SlotNoted(m_boxSlots, item); slot >= 0)
        NoteItemMovedAt(slot, dy);
    else
        m_unfiledMoved = true;
}

// The inner rectangle and the top follow at once, so ItemsFrom and new link bounds see the present
// place. The filed rectangle waits for the shift to be applied in UpdateBoxes.
void CTreeChartPaintIndex::NoteItemMovedAt(int slot, int dy)
{
    if (m_boxSlots.MoveOrRefile(slot, dy) && static_cast<std::size_t>(slot) < m_boxInner.size()) {
        // As the item's own rectangles move.
        m_boxInner[static_cast<std::size_t>(slot)].Offset(0, dy);
        m_boxTop[static_cast<std::size_t>(slot)] = tvplatform::AddClamped(m_boxTop[static_cast<std::size_t>(slot)], dy);
    }
}

void CTreeChartPaintIndex::NoteBarGone(const CSimpleBar* bar) { NoteOf(m_barSlots, bar, kGone); }

void CTreeChartPaintIndex::NoteBarMoved(const CSimpleBar* bar, int dy) { NoteBarMovedAt(SlotNoted(m_barSlots, bar), dy); }

// As with boxes, the top used by BarsFrom moves at once, and the filed rectangle and the extent
// move at the next refresh.
void CTreeChartPaintIndex::NoteBarMovedAt(int slot, int dy)
{
    if (m_barSlots.MoveOrRefile(slot, dy))
        m_barTop[static_cast<std::size_t>(slot)] = tvplatform::AddClamped(m_barTop[static_cast<std::size_t>(slot)], dy);
}

void CTreeChartPaintIndex::NoteLinkGone(const CLink* link) { NoteOf(m_linkSlots, link, kGone); }

void CTreeChartPaintIndex::NoteLinkChanged(const CLink* link) { NoteOf(m_linkSlots, link, kChanged); }

void CTreeChartPaintIndex::NoteLinkMoved(const CLink* link, int dy) { NoteLinkMovedAt(SlotNoted(m_linkSlots, link), dy); }

void CTreeChartPaintIndex::NoteLinkMovedAt(int slot, int dy)
{
    if (!m_linkSlots.MoveOrRefile(slot, dy))
        return;
    // A later refresh may work out the link's bounds from this reach, so it must already stand at
    // the new place. It gets the move here and not again from the shift.
    CLink::SReach& own = m_linkOwn[static_cast<std::size_t>(slot)];
    own.top += dy;
    own.bottom += dy;
    m_linkLowest[static_cast<std::size_t>(slot)] += dy;  // as each route point moves
}

void CTreeChartPaintIndex::NoteLinkRerouted(const CLink* link, int dy, const CLink::SReach& own, int lowestPoint)
{
    if (const int slot = SlotNoted(m_linkSlots, link); slot >= 0)
        NoteLinkReroutedAt(slot, dy, own, lowestPoint);
}

// The caller hands over the reach and lowest point as they are after the rerouting, so dy is not
// added to them. The shift serves the link's extent. The state kFromParts makes UpdateLinks join
// the new reach with the end boxes without measuring the link again.
void CTreeChartPaintIndex::NoteLinkReroutedAt(int slot, int dy, const CLink::SReach& own, int lowestPoint)
{
    // With the shift refused the values handed over are not stored, since filing the link again
    // measures them from the link.
    if (dy != 0 && !m_linkSlots.Move(slot, dy)) {
        m_linkSlots.Note(slot, kChanged);
        return;
    }
    m_linkOwn[static_cast<std::size_t>(slot)] = own;
    m_linkLowest[static_cast<std::size_t>(slot)] = lowestPoint;
    m_linkSlots.Note(slot, kFromParts);
}

// --- Filing ------------------------------------------------------------------------------

bool CTreeChartPaintIndex::NearRangeEnds(const tvplatform::RectI& r)
{
    // The limits themselves count as near the ends: an edge at 268435455 is still inside, one at
    // 268435456 is not.
    return r.left <= -kFarFromRangeEnds || r.top <= -kFarFromRangeEnds || r.right >= kFarFromRangeEnds ||
           r.bottom >= kFarFromRangeEnds;
}

// Files a new box or one that changed. An earlier entry must already be gone from m_boxes and
// m_connectors, which the KeepIf passes of UpdateBoxes see to; otherwise the box would be found
// twice.
void CTreeChartPaintIndex::FileBox(CTreeChartWnd& wnd, CTreeItem* item, int slot)
{
    const std::size_t at = static_cast<std::size_t>(slot);
    GrowTo(m_boxFiled, at + 1, char{0});
    GrowTo(m_boxExtent, at + 1, tvplatform::RectI{});
    GrowTo(m_boxInner, at + 1, tvplatform::RectI{});
    GrowTo(m_boxTop, at + 1, 0);
    // Kept for callouts as well, since they too have a slot and a position and ItemsFrom reads the
    // tops of all of these.
    m_boxInner[at] = item->m_innerRect;
    m_boxTop[at] = item->m_boxRect.top;
    const bool filed = item->m_poscategory <= 0;
    // The count changes by the difference from the slot's former state: a box filed again gives 1
    // - 1 = 0, a new one 1, and a box turned into a callout 0 - 1 = -1.
    m_boxCount += (filed ? 1 : 0) - (m_boxFiled[at] ? 1 : 0);
    m_boxFiled[at] = filed ? 1 : 0;
    m_boxExtent[at] = {};
    if (!filed)
        return;
    m_boxes.Add(item->m_boundsRect, slot);
    if (wnd.m_layoutMode == 0) {
        const tvplatform::RectI connectors = item->ConnectorArea();
        if (!connectors.IsEmpty())
            m_connectors.Add(connectors, slot);
    }
    // Until Extent has been asked for once, the extents stay empty here and the measuring is
    // spared.
    if (m_extentsKnown)
        m_boxExtent[at] = m_reach.OfBox(*item, wnd.m_styles);
}

// The slot's layer is 0 for none, 1 for beneath the boxes and 2 for above. The former layer is
// taken off its count before the new one is added, so a bar that changes sides moves from one
// count to the other.
void CTreeChartPaintIndex::FileBar(const CSimpleBar& bar, int slot)
{
    const std::size_t at = static_cast<std::size_t>(slot);
    GrowTo(m_barExtent, at + 1, tvplatform::RectI{});
    GrowTo(m_barLayer, at + 1, char{0});
    GrowTo(m_barTop, at + 1, 0);
    m_barTop[at] = bar.m_rect.top;
    if (m_barLayer[at] == 1)
        --m_barsBeneath;
    else if (m_barLayer[at] == 2)
        --m_barsAbove;
    m_barLayer[at] = bar.m_index < 0 ? 1 : 2;
    ++(bar.m_index < 0 ? m_barsBeneath : m_barsAbove);
    m_bars.Add(bar.m_rect, slot);
    m_barExtent[at] = m_extentsKnown ? CExtentReach::OfBar(bar) : tvplatform::RectI{};
}

// Measures the link itself and then its bounds with the end boxes. Boxes must have been filed
// first, since the ends are looked up by their marks and the inner rectangles come from the box
// tables.
void CTreeChartPaintIndex::FileLink(CTreeChartWnd& wnd, const CLink& link, int slot)
{
    const std::size_t at = static_cast<std::size_t>(slot);
    GrowTo(m_linkFiled, at + 1, char{0});
    GrowTo(m_linkFirstEnd, at + 1, kNoEnd);
    GrowTo(m_linkSecondEnd, at + 1, kNoEnd);
    GrowTo(m_linkExtent, at + 1, tvplatform::RectI{});
    GrowTo(m_linkOwn, at + 1, CLink::SReach{});
    GrowTo(m_linkLowest, at + 1, 0);
    GrowTo(m_linkRouted, at + 1, char{0});
    // OwnReach also writes the lowest point straight into the table, so the table must have its
    // full size before the address is taken.
    m_linkOwn[at] = link.OwnReach(wnd.m_styles.m_unitsPerInch, &m_linkLowest[at]);
    m_linkRouted[at] = link.m_routePoints.empty() ? 0 : 1;
    // A callout's pointer counts for the extent too.
    m_linkExtent[at] = m_extentsKnown ? CExtentReach::OfLink(link) : tvplatform::RectI{};
    const auto endOf = [&](const CTreeItem* item) {
        if (!item)
            return kNoEnd;
        const int end = m_boxSlots.SlotOf(item->m_paintMark, m_build, item);
        return end >= 0 && static_cast<std::size_t>(end) < m_boxFiled.size() && m_boxFiled[static_cast<std::size_t>(end)]
                   ? end
                   : kUnfiledEnd;
    };
    // An index that does not mark the chart's objects cannot look up its ends by mark. It treats
    // them as unfiled, and innerOf then reads the rectangle from the item itself.
    m_linkFirstEnd[at] = m_files ? endOf(link.m_first) : kUnfiledEnd;
    m_linkSecondEnd[at] = m_files ? endOf(link.m_second) : kUnfiledEnd;
    // The pointers of callouts are drawn with their callouts.
    const bool filed = !(link.m_first && link.m_first->m_poscategory > 0) && !(link.m_second && link.m_second->m_poscategory > 0);
    // A link to a callout keeps its slot and extent but gets no entry in m_links, so LinksNear
    // does not return it and UpdateLinks must move its extent separately.
    m_linkFiled[at] = filed ? 1 : 0;
    if (!filed)
        return;
    // An end box the index files gives its inner rectangle from the index's own table.
    const auto innerOf = [&](const CTreeItem* item, int end) -> const tvplatform::RectI* {
        return end >= 0 ? &m_boxInner[static_cast<std::size_t>(end)] : item ? &item->m_innerRect : nullptr;
    };
    m_links.Add(CLink::PaintBoundsOf(m_linkOwn[at], innerOf(link.m_first, m_linkFirstEnd[at]),
                                     innerOf(link.m_second, m_linkSecondEnd[at]), wnd.m_styles.m_unitsPerInch),
                slot);
    ++m_linksMeasured;
}

// --- Bringing it up to date --------------------------------------------------------------

CTreeChartPaintIndex::SStamp CTreeChartPaintIndex::StampOf(const CTreeChartWnd& wnd, unsigned generation)
{
    // These are the values whose change makes the notes insufficient. The units per inch enter the
    // reach of links, and the layout mode decides whether connectors are filed.
    SStamp stamp;
    stamp.generation = generation;
    stamp.unitsPerInch = wnd.m_styles.m_unitsPerInch;
    stamp.layoutMode = wnd.m_layoutMode;
    return stamp;
}

// Must run before the queries whenever the chart may have changed. It has four outcomes: a whole
// build, nothing to do, new extents for changed borders, or an update from the notes, which falls
// back to a whole build when they do not fit the chart.
void CTreeChartPaintIndex::Refresh(CTreeChartWnd& wnd, unsigned generation)
{
    const SStamp stamp = StampOf(wnd, generation);
    m_reach = {};
    // Only the window's own index marks the chart's objects and follows the window's notes;
    // another (one built to compare with) is built afresh each time and leaves their marks alone.
    m_files = &wnd.PaintIndex() == this;
    if (!m_files || !m_valid || !(stamp == m_stamp)) {
        BuildWhole(wnd);
        m_stamp = stamp;
        return;
    }
    const bool noted = !m_boxSlots.notedSlots.empty() || m_boxSlots.anyShift || !m_addedItems.empty() ||
                       !m_connectorSlots.empty() ||
                       !m_barSlots.notedSlots.empty() || m_barSlots.anyShift || m_barsAdded ||
                       !m_linkSlots.notedSlots.empty() || m_linkSlots.anyShift || m_linksAdded || m_unfiledMoved;
    // The build count stays as it is on this path, since no entry and no position changes.
    if (!noted) {
        // A border's reach alone changes only what the box adds to the extent.
        for (const int slot : m_borderSlots) {
            const std::size_t at = static_cast<std::size_t>(slot);
            if (const auto* item = static_cast<const CTreeItem*>(m_boxSlots.slotObject[at]);
                item && m_boxFiled[at] && m_extentsKnown)
                m_boxExtent[at] = m_reach.OfBox(*item, wnd.m_styles);
        }
        m_borderSlots.clear();
        return;
    }
    m_linksMeasured = 0;
    // The order matters: UpdateLinks reads the states and shifts of the boxes, so these are
    // settled after all three have run. The first failure skips the rest, because the whole build
    // below replaces everything.
    const bool updated = UpdateBoxes(wnd) && UpdateBars(wnd) && UpdateLinks(wnd);
    m_boxSlots.Settle();
    m_barSlots.Settle();
    m_linkSlots.Settle();
    m_addedItems.clear();
    m_borderSlots.clear();
    for (const int slot : m_connectorSlots)
        m_connectorNoted[static_cast<std::size_t>(slot)] = 0;
    m_connectorSlots.clear();
    m_unfiledMoved = m_barsAdded = m_linksAdded = false;
    // A failed update can leave tables half changed, and the whole build starts them from nothing.
    // The stamp needs no new value, as it was equal to the present one on this path.
    if (!updated) {
        BuildWhole(wnd);
        return;
    }
    ++m_builds;
}

// Enters one object at the next position during a whole build. For boxes the order list is already
// filled and ordered is true; for bars and links the object is appended here. The mark is written
// just by the window's own index, so that another index does not spoil it.
template <typename T>
int CTreeChartPaintIndex::TakeNext(SSlots& s, T* object, bool ordered)
{
    const int slot = s.Take(object);
    if (!ordered)
        s.order.push_back(object);
    s.positionSlot.push_back(slot);
    if (m_files)
        object->m_paintMark = {m_build, slot};
    return slot;
}

void CTreeChartPaintIndex::BuildWhole(CTreeChartWnd& wnd)
{
    // The new number comes first: it makes the marks of the previous build invalid at one stroke,
    // and the objects filed below are marked with it.
    m_build = NextBuild();
    m_linksMeasured = 0;
    m_boxSlots.Clear();
    m_barSlots.Clear();
    m_linkSlots.Clear();
    m_addedItems.clear();
    m_borderSlots.clear();
    m_connectorNoted.clear();
    m_connectorSlots.clear();
    m_unfiledMoved = m_barsAdded = m_linksAdded = false;
    m_extentsKnown = false;
    m_boxCount = 0;
    m_barsBeneath = m_barsAbove = 0;
    m_boxes.Clear();
    m_connectors.Clear();
    m_bars.Clear();
    m_links.Clear();
    m_reach = {};
    m_callouts.clear();
    m_displayedCallouts.clear();
    // This list takes callouts straight from the root's children, displayed or not, as
    // DrawCalloutLayer tests for hidden ones itself. The other list gets those met in the display
    // order below.
    if (wnd.m_root)
        for (CTreeItem* item = wnd.m_root->m_firstChild; item; item = item->m_next)
            if (item->m_poscategory > 0)
                m_callouts.push_back(item);

    // Each layer's tables are sized once for its objects, which take the slots in order.
    for (CTreeItem* item = wnd.FirstDisplayed(); item; item = wnd.NextDisplayed(item))
        m_boxSlots.order.push_back(item);
    const std::size_t boxes = m_boxSlots.order.size(), bars = wnd.m_bars.size(), links = wnd.m_links.size();
    m_boxSlots.Reserve(boxes);
    m_boxFiled.assign(boxes, 0);
    m_boxExtent.assign(boxes, tvplatform::RectI{});
    m_boxInner.assign(boxes, tvplatform::RectI{});
    m_boxTop.assign(boxes, 0);
    for (const void* object : m_boxSlots.order) {
        // The slots hold untyped const pointers so that one slot type serves boxes, bars and
        // links. Here the items came from the chart as non-const, so the cast restores what they
        // were.
        auto* item = const_cast<CTreeItem*>(static_cast<const CTreeItem*>(object));
        FileBox(wnd, item, TakeNext(m_boxSlots, item, true));
        if (item->m_poscategory > 0)
            m_displayedCallouts.push_back(item);
    }
    m_boxSlots.NumberPositions();
    m_barSlots.Reserve(bars);
    m_barExtent.assign(bars, tvplatform::RectI{});
    m_barLayer.assign(bars, 0);
    m_barTop.assign(bars, 0);
    for (const auto& bar : wnd.m_bars)
        FileBar(*bar, TakeNext(m_barSlots, bar.get(), false));
    m_barSlots.NumberPositions();
    m_linkSlots.Reserve(links);
    m_linkFiled.assign(links, 0);
    m_linkFirstEnd.assign(links, kNoEnd);
    m_linkSecondEnd.assign(links, kNoEnd);
    m_linkExtent.assign(links, tvplatform::RectI{});
    m_linkOwn.assign(links, CLink::SReach{});
    m_linkLowest.assign(links, 0);
    m_linkRouted.assign(links, 0);
    // Links come last, since FileLink needs the marks and inner rectangles of the boxes they end
    // at.
    for (const auto& link : wnd.m_links)
        FileLink(wnd, *link, TakeNext(m_linkSlots, link.get(), false));
    m_linkSlots.NumberPositions();
    m_boxes.Finish();
    m_connectors.Finish();
    m_bars.Finish();
    m_links.Finish();
    m_valid = true;
    ++m_builds;
    ++m_wholeBuilds;
}

// Fits the added boxes into the display order without walking the whole chart. If the index holds
// A and B, and X and then Y were added after A, X gets anchor 0 and depth 0, Y anchor 0 and depth
// 1, and the order becomes A, X, Y, B. False means that the order cannot be told from the notes
// and a whole build is needed.
bool CTreeChartPaintIndex::PlaceAddedBoxes(CTreeChartWnd& wnd)
{
    SSlots& s = m_boxSlots;
    // The display order starts elsewhere under a focused branch.
    if (wnd.m_focus)
        return false;
    // Each added box that is displayed follows its previous displayed box: one the index holds,
    // or another added box. Chains of added boxes hang from the position of a held box (-1:
    // before the first), in the order they follow each other.
    struct SPlace
    {
        int anchor = -2;  // -2 not known yet, -3 not displayed
        int depth = 0;
    };
    std::unordered_map<const CTreeItem*, std::size_t> added;
    // An item noted as added twice would get two places, so the update is given up.
    for (std::size_t i = 0; i < m_addedItems.size(); ++i)
        if (!added.emplace(m_addedItems[i], i).second)
            return false;
    std::vector<SPlace> places(m_addedItems.size());
    constexpr int kUnknown = -2, kNotDisplayed = -3;
    for (std::size_t i = 0; i < m_addedItems.size(); ++i) {
        // Walk back to a held box or the start, then place the chain walked.
        std::vector<std::size_t> chain;
        std::size_t at = i;
        int anchor = kUnknown, depth = 0;
        while (true) {
            // This box was placed in an earlier round, so the walk can stop. The chain continues
            // one step behind it, or, when the walk began at this box, there is nothing left to
            // place.
            if (places[at].anchor != kUnknown) {
                if (places[at].anchor == kNotDisplayed) {
                    if (at != i || !chain.empty())
                        return false;  // a displayed box cannot follow one not displayed
                    anchor = kNotDisplayed;
                } else {
                    anchor = places[at].anchor;
                    depth = places[at].depth + 1;
                }
                break;
            }
            CTreeItem* item = m_addedItems[at];
            // Callouts are kept apart in their order: a new one builds the index afresh.
            if (item->m_poscategory > 0)
                return false;
            CTreeItem* previous = wnd.PreviousDisplayed(item);
            // A root whose box is not shown comes before its first child without being displayed.
            if (previous && previous == wnd.m_root && wnd.FirstDisplayed() != wnd.m_root)
                previous = nullptr;
            // A box counts as displayed when walking forward from its predecessor leads back to
            // it. Walking backward alone does not prove that, for example for a box under a
            // collapsed parent.
            const bool displayed = (previous ? wnd.NextDisplayed(previous) : wnd.FirstDisplayed()) == item;
            if (!displayed) {
                if (!chain.empty())
                    return false;
                places[at].anchor = kNotDisplayed;
                anchor = kNotDisplayed;
                chain.clear();
                break;
            }
            chain.push_back(at);
            if (!previous) {
                anchor = -1;
                depth = 0;
                break;
            }
            const int slot = s.SlotOf(previous->m_paintMark, m_build, previous);
            if (slot >= 0) {
                // Positions must already be numbered without the boxes that went, which
                // UpdateBoxes does before calling this. A box that went is not found here, as its
                // slot no longer holds it.
                anchor = s.slotPosition[static_cast<std::size_t>(slot)];
                depth = 0;
                break;
            }
            const auto found = added.find(previous);
            if (found == added.end())
                return false;  // a box the index does not hold and was not told of
            at = found->second;
        }
        if (anchor == kNotDisplayed)
            continue;
        // The chain runs backwards from box i: its last box follows the anchor first.
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            // For a walk from Y back to X, the chain reads Y, X. Taken from its end, X gets the
            // first depth and Y the next.
            places[*c].anchor = anchor;
            places[*c].depth = depth++;
        }
    }
    // The new order: each held box, then the chain hanging from it.
    std::vector<std::size_t> placed;
    for (std::size_t i = 0; i < m_addedItems.size(); ++i)
        if (places[i].anchor != kNotDisplayed)
            placed.push_back(i);
    if (placed.empty())
        return true;
    // Sorting by anchor and then by depth lets the merge below go through the added boxes once,
    // alongside the positions held.
    std::sort(placed.begin(), placed.end(), [&](std::size_t a, std::size_t b) {
        return places[a].anchor != places[b].anchor ? places[a].anchor < places[b].anchor : places[a].depth < places[b].depth;
    });
    m_nextOrder.clear();
    m_nextPositionSlot.clear();
    std::size_t next = 0;
    auto placeHanging = [&](int anchor) {
        for (; next < placed.size() && places[placed[next]].anchor == anchor; ++next) {
            CTreeItem* item = m_addedItems[placed[next]];
            const int slot = s.Take(item);
            item->m_paintMark = {m_build, slot};
            // The slot has no entry yet; the note makes the filing loop in UpdateBoxes file the
            // box.
            s.Note(slot, kChanged);
            m_nextOrder.push_back(item);
            m_nextPositionSlot.push_back(slot);
        }
    };
    placeHanging(-1);
    for (std::size_t p = 0; p < s.order.size(); ++p) {
        m_nextOrder.push_back(s.order[p]);
        m_nextPositionSlot.push_back(s.positionSlot[p]);
        placeHanging(static_cast<int>(p));
    }
    // A box left over has an anchor that matched no position, so the new order would lack it.
    if (next != placed.size())
        return false;
    // Swapping keeps the old buffers for the next refresh instead of allocating them again.
    s.order.swap(m_nextOrder);
    s.positionSlot.swap(m_nextPositionSlot);
    return true;
}

bool CTreeChartPaintIndex::UpdateBoxes(CTreeChartWnd& wnd)
{
    // The steps depend on each other: entries are dropped or moved while states and shifts are
    // still those of the notes, then slots are freed, then new boxes take slots, and last the
    // changed and new ones are filed. Taking a slot clears its state and shift, so it must not
    // come before the first step.
    SSlots& s = m_boxSlots;
    // Entries of boxes gone or changed go; moved ones move with their slots.
    m_boxes.KeepIf([&](int slot, tvplatform::RectI& rect) { return s.KeepMoved(slot, rect); });
    // A connector area near the ends of the range is taken again from its box (its box entry
    // was kept).
    const auto connectorsNoted = [&](std::size_t at) { return at < m_connectorNoted.size() && m_connectorNoted[at]; };
    m_connectors.KeepIf([&](int slot, tvplatform::RectI& rect) {
        const std::size_t at = static_cast<std::size_t>(slot);
        if (s.noted[at] != 0 || connectorsNoted(at))
            return false;
        if (const int dy = s.shift[at]; dy != 0) {
            if (NearRangeEnds(rect)) {
                // The item already stands at its new place, so the area read from it needs no
                // shift. An empty one is dropped.
                rect = static_cast<const CTreeItem*>(s.slotObject[at])->ConnectorArea();
                return !rect.IsEmpty();
            }
            rect.Offset(0, dy);
        }
        return true;
    });
    if (s.anyShift)
        for (std::size_t at = 0; at < s.shift.size(); ++at)
            if (s.shift[at] != 0 && s.noted[at] == 0 && at < m_boxExtent.size())
                m_boxExtent[at].Offset(0, s.shift[at]);
    for (const int slot : s.notedSlots) {
        const std::size_t at = static_cast<std::size_t>(slot);
        // Done before slots are given out again: a new box in a slot still flagged as filed would
        // count as a replacement and leave the box count one short.
        if (s.noted[at] == kGone && at < m_boxFiled.size()) {
            m_boxCount -= m_boxFiled[at] ? 1 : 0;
            m_boxFiled[at] = 0;
            m_boxExtent[at] = {};
        }
    }
    const bool reordered = s.anyGone || !m_addedItems.empty();
    s.DropGone();
    // PlaceAddedBoxes anchors new boxes to positions, so these must be right before it runs and
    // are numbered again after it.
    if (reordered)
        s.NumberPositions();
    if (!m_addedItems.empty()) {
        if (!PlaceAddedBoxes(wnd))
            return false;
        s.NumberPositions();
    }
    // Boxes changed or new are filed as they stand now.
    for (const int slot : s.notedSlots) {
        const std::size_t at = static_cast<std::size_t>(slot);
        // A slot freed and taken again in this refresh stands twice in the list, once from its
        // removal and once from its new box. After the first filing the state is kFiled, so the
        // second visit passes over it.
        if (s.noted[at] != kChanged)
            continue;
        s.noted[at] = kFiled;  // filed once, however often noted
        auto* item = const_cast<CTreeItem*>(static_cast<const CTreeItem*>(s.slotObject[at]));
        if (item)
            FileBox(wnd, item, slot);
    }
    // What boxes whose border changed add to the extent, and connector areas alone, of boxes
    // that were not filed again whole.
    for (const int slot : m_borderSlots) {
        const std::size_t at = static_cast<std::size_t>(slot);
        // The object can be null, since a box may have gone after its border was noted.
        if (const auto* item = static_cast<const CTreeItem*>(s.slotObject[at]);
            item && s.noted[at] == 0 && at < m_boxFiled.size() && m_boxFiled[at] && m_extentsKnown)
            m_boxExtent[at] = m_reach.OfBox(*item, wnd.m_styles);
    }
    if (wnd.m_layoutMode == 0)
        for (const int slot : m_connectorSlots) {
            const std::size_t at = static_cast<std::size_t>(slot);
            const auto* item = static_cast<const CTreeItem*>(s.slotObject[at]);
            // The old connector entries of these slots were dropped by the KeepIf pass above.
            // Boxes filed again whole have already added theirs in FileBox, and a second one would
            // be a duplicate.
            if (!item || s.noted[at] != 0 || at >= m_boxFiled.size() || !m_boxFiled[at])
                continue;
            if (const tvplatform::RectI connectors = item->ConnectorArea(); !connectors.IsEmpty())
                m_connectors.Add(connectors, slot);
        }
    m_boxes.Finish();
    m_connectors.Finish();
    return true;
}

template <typename List>
bool CTreeChartPaintIndex::MergeList(const List& list, SSlots& s, unsigned build)
{
    // Walks the chart's list and the held order side by side. With A and C held and A, B, C in the
    // list, A and C keep their slots and B takes a new one. With C and A held and A, C in the
    // list, A counts as new, C matches, one held object stays unmatched and the result is false.
    m_nextOrder.clear();
    m_nextPositionSlot.clear();
    std::size_t held = 0;
    for (const auto& object : list) {
        if (held < s.order.size() && s.order[held] == object.get()) {
            m_nextOrder.push_back(object.get());
            m_nextPositionSlot.push_back(s.positionSlot[held]);
            ++held;
            continue;
        }
        const int slot = s.Take(object.get());
        object->m_paintMark = {build, slot};
        // The note leaves the filing to the loop of the caller, UpdateBars or UpdateLinks.
        s.Note(slot, kChanged);
        m_nextOrder.push_back(object.get());
        m_nextPositionSlot.push_back(slot);
    }
    // Every object held must still be in the list, in the same order.
    if (held != s.order.size())
        return false;
    s.order.swap(m_nextOrder);
    s.positionSlot.swap(m_nextPositionSlot);
    s.NumberPositions();
    return true;
}

template <typename List>
bool CTreeChartPaintIndex::FollowList(const List& list, SSlots& s, bool added)
{
    // Read before the gone objects are dropped, to know whether the positions need numbering again
    // when nothing was added.
    const bool removed = s.anyGone;
    s.DropGone();
    if (added)
        return MergeList(list, s, m_build);
    // With no addition noted the lists are not compared object by object. A difference in length
    // shows that a change went unnoted, and the caller's false result leads to a whole build.
    if (s.order.size() != list.size())
        return false;
    if (removed)
        s.NumberPositions();
    return true;
}

bool CTreeChartPaintIndex::UpdateBars(CTreeChartWnd& wnd)
{
    SSlots& s = m_barSlots;
    m_bars.KeepIf([&](int slot, tvplatform::RectI& rect) {
        if (!s.KeepMoved(slot, rect))
            return false;
        // Done just for entries kept. A bar noted as changed gets its extent from FileBar, at its
        // present place.
        m_barExtent[static_cast<std::size_t>(slot)].Offset(0, s.shift[static_cast<std::size_t>(slot)]);
        return true;
    });
    for (const int slot : s.notedSlots) {
        const std::size_t at = static_cast<std::size_t>(slot);
        if (s.noted[at] == kGone && at < m_barLayer.size()) {
            (m_barLayer[at] == 1 ? m_barsBeneath : m_barsAbove) -= m_barLayer[at] != 0 ? 1 : 0;
            m_barLayer[at] = 0;
            m_barExtent[at] = {};
        }
    }
    if (!FollowList(wnd.m_bars, s, m_barsAdded))
        return false;
    for (const int slot : s.notedSlots) {
        const std::size_t at = static_cast<std::size_t>(slot);
        if (s.noted[at] != kChanged)
            continue;
        s.noted[at] = kFiled;
        if (const auto* bar = static_cast<const CSimpleBar*>(s.slotObject[at]))
            FileBar(*bar, slot);
    }
    m_bars.Finish();
    return true;
}

// Runs while the boxes still have the states and shifts of this refresh. It leaves a link's entry
// alone, moves it, works it out again from the tables, or files the link again, choosing the
// cheapest that is right.
bool CTreeChartPaintIndex::UpdateLinks(CTreeChartWnd& wnd)
{
    SSlots& s = m_linkSlots;
    const SSlots& boxes = m_boxSlots;
    // How far an end box moved since the last refresh, or INT_MIN when it was filed again or
    // anew, or is not filed and may have moved unseen.
    const auto endMove = [&](int end, int ownMove) {
        // Giving back the link's own move means that a missing end agrees with it and does not
        // force a new measurement.
        if (end == kNoEnd)
            return ownMove;
        if (end == kUnfiledEnd)
            return m_unfiledMoved ? INT_MIN : ownMove;
        const std::size_t at = static_cast<std::size_t>(end);
        // For a link moved by 20 with both ends moved by 20 the answers agree and its rectangle is
        // just shifted. If one end stayed, its answer is 0 and the bounds are worked out again.
        // INT_MIN cannot equal a kept shift, so it forces that too.
        return boxes.noted[at] != 0 ? INT_MIN : boxes.shift[at];
    };
    const bool boxesMoved = boxes.anyShift || !boxes.notedSlots.empty() || m_unfiledMoved;
    const int unitsPerInch = wnd.m_styles.m_unitsPerInch;
    const auto innerOf = [&](int end) {
        return end >= 0 && static_cast<std::size_t>(end) < m_boxInner.size() ? &m_boxInner[static_cast<std::size_t>(end)]
                                                                               : nullptr;
    };
    m_links.KeepIf([&](int slot, tvplatform::RectI& rect) {
        const std::size_t at = static_cast<std::size_t>(slot);
        char& noted = s.noted[at];
        // Gone links must lose their entry, and changed ones get a new one from FileLink further
        // down.
        if (noted >= kChanged)
            return false;
        const int dy = s.shift[at];
        if (dy != 0 && NearRangeEnds(rect)) {
            s.Note(slot, kChanged);
            return false;
        }
        // The rectangle holds the end boxes and the route: it moved as one piece when they did,
        // else it is measured again, where it stands, from what the index holds of the link and
        // its end boxes (from the link itself when an end box is not filed).
        const bool fromParts =
            noted == kFromParts ||
            (boxesMoved && (endMove(m_linkFirstEnd[at], dy) != dy || endMove(m_linkSecondEnd[at], dy) != dy));
        if (fromParts) {
            // The tables have no inner rectangle to rely on for an unfiled end, so the link is
            // filed again, which reads it from the item.
            if (m_linkFirstEnd[at] == kUnfiledEnd || m_linkSecondEnd[at] == kUnfiledEnd) {
                s.Note(slot, kChanged);
                return false;
            }
            rect = CLink::PaintBoundsOf(m_linkOwn[at], innerOf(m_linkFirstEnd[at]), innerOf(m_linkSecondEnd[at]), unitsPerInch);
            // Needed for Settle, which resets just the slots in the list: a state of kFiled set
            // without a note would last into later refreshes and keep the link from being updated.
            if (noted == 0)
                s.Note(slot, kFromParts);
            noted = kFiled;
            ++m_linksMeasured;
        } else if (dy != 0) {
            rect.Offset(0, dy);
        }
        // The extent is moved in both cases, since measuring from the parts gives the painted
        // bounds and not the extent.
        if (dy != 0)
            m_linkExtent[at].Offset(0, dy);
        return true;
    });
    // The extents of the callouts' pointers moved: they have no entries but count.
    if (s.anyShift)
        for (std::size_t at = 0; at < s.shift.size(); ++at)
            if (s.shift[at] != 0 && s.noted[at] <= kFromParts && at < m_linkExtent.size() && !m_linkFiled[at])
                m_linkExtent[at].Offset(0, s.shift[at]);
    for (const int slot : s.notedSlots) {
        const std::size_t at = static_cast<std::size_t>(slot);
        if (s.noted[at] == kGone && at < m_linkExtent.size()) {
            m_linkExtent[at] = {};
            m_linkFiled[at] = 0;
        }
    }
    if (!FollowList(wnd.m_links, s, m_linksAdded))
        return false;
    for (const int slot : s.notedSlots) {
        const std::size_t at = static_cast<std::size_t>(slot);
        const char noted = s.noted[at];
        // A state of kFromParts can still be found here on links without an entry, which the pass
        // over m_links does not meet. They are filed again like changed ones.
        if (noted != kChanged && noted != kFromParts)
            continue;
        s.noted[at] = kFiled;
        if (const auto* link = static_cast<const CLink*>(s.slotObject[at]))
            FileLink(wnd, *link, slot);
    }
    m_links.Finish();
    return true;
}

// --- Queries -----------------------------------------------------------------------------

tvplatform::RectI CTreeChartPaintIndex::Extent(CTreeChartWnd& wnd)
{
    // A build afresh leaves what each object adds to the extent to the first call for it.
    if (!m_extentsKnown) {
        // Measures once for all slots held. From then on filing and moving keep the three tables
        // up to date, so later calls just join the rectangles. Freed slots hold no object and are
        // passed over.
        m_reach = {};
        for (std::size_t at = 0; at < m_boxExtent.size(); ++at)
            if (const auto* item = static_cast<const CTreeItem*>(m_boxSlots.slotObject[at]); item && m_boxFiled[at])
                m_boxExtent[at] = m_reach.OfBox(*item, wnd.m_styles);
        for (std::size_t at = 0; at < m_barExtent.size(); ++at)
            if (const auto* bar = static_cast<const CSimpleBar*>(m_barSlots.slotObject[at]))
                m_barExtent[at] = CExtentReach::OfBar(*bar);
        for (std::size_t at = 0; at < m_linkExtent.size(); ++at)
            if (const auto* link = static_cast<const CLink*>(m_linkSlots.slotObject[at]))
                m_linkExtent[at] = CExtentReach::OfLink(*link);
        m_extentsKnown = true;
    }
    // Callouts add no box rectangle of their own here, but the links that point from them do
    // count. Without objects the result is the default rectangle.
    tvplatform::RectI extent;
    for (const tvplatform::RectI& r : m_boxExtent)
        extent = tvplatform::UnionRects(extent, r);
    for (const tvplatform::RectI& r : m_linkExtent)
        extent = tvplatform::UnionRects(extent, r);
    for (const tvplatform::RectI& r : m_barExtent)
        extent = tvplatform::UnionRects(extent, r);
    return extent;
}

// Drops the index, for instance before the chart's objects go away. The callout lists are emptied
// because they are handed out directly, and the slot tables can stay, as no mark fits them any
// more.
void CTreeChartPaintIndex::Forget()
{
    m_valid = false;
    // Marks of this build no longer name slots.
    m_build = NextBuild();
    m_addedItems.clear();
    m_callouts.clear();
    m_displayedCallouts.clear();
}

// Tells whether the next Refresh with this generation could work from the notes: the conditions
// are those under which it does not build afresh at once.
bool CTreeChartPaintIndex::FollowsNotes(const CTreeChartWnd& wnd, unsigned generation) const
{
    return m_valid && &wnd.PaintIndex() == this && m_stamp == StampOf(wnd, generation);
}

// The slot must come from this index and be in range, which is not tested. A freed slot gives
// null.
CTreeItem* CTreeChartPaintIndex::BoxAt(int slot) const
{
    return const_cast<CTreeItem*>(static_cast<const CTreeItem*>(m_boxSlots.slotObject[static_cast<std::size_t>(slot)]));
}

CSimpleBar* CTreeChartPaintIndex::BarAt(int slot) const
{
    return const_cast<CSimpleBar*>(static_cast<const CSimpleBar*>(m_barSlots.slotObject[static_cast<std::size_t>(slot)]));
}

CLink* CTreeChartPaintIndex::LinkAt(int slot) const
{
    return const_cast<CLink*>(static_cast<const CLink*>(m_linkSlots.slotObject[static_cast<std::size_t>(slot)]));
}

// A box added since the last refresh has no slot yet and is not held.
bool CTreeChartPaintIndex::Holds(const CTreeItem* item) const
{
    return item && m_boxSlots.SlotOf(item->m_paintMark, m_build, item) >= 0;
}

// Gives the slots of boxes whose top is at or below the given height, in display order and
// callouts included. The tops already contain noted moves, so no refresh is needed after a move.
// The slots are meant for BoxAt and NoteItemMovedAt.
void CTreeChartPaintIndex::ItemsFrom(int top, std::vector<int>& slots) const
{
    slots.clear();
    for (const int slot : m_boxSlots.positionSlot)
        if (m_boxTop[static_cast<std::size_t>(slot)] >= top)
            slots.push_back(slot);
}

void CTreeChartPaintIndex::BarsFrom(int top, std::vector<int>& slots) const
{
    slots.clear();
    for (const int slot : m_barSlots.positionSlot)
        if (m_barTop[static_cast<std::size_t>(slot)] >= top)
            slots.push_back(slot);
}

// Links without route points are left out. The others are chosen by the lowest point, so a link
// that starts higher up but reaches down to the given height is included.
void CTreeChartPaintIndex::LinksFrom(int top, std::vector<int>& slots) const
{
    slots.clear();
    for (const int slot : m_linkSlots.positionSlot)
        if (m_linkRouted[static_cast<std::size_t>(slot)] && m_linkLowest[static_cast<std::size_t>(slot)] >= top)
            slots.push_back(slot);
}

// Slots are reused and say nothing about order, so the drawing order comes from sorting positions.
// Slots 2 and 7 at positions 9 and 3 become 3 and 9.
void CTreeChartPaintIndex::PositionsOf(const SSlots& slots, std::vector<int>& keys) const
{
    for (int& key : keys)
        key = slots.slotPosition[static_cast<std::size_t>(key)];
    std::sort(keys.begin(), keys.end());
}

void CTreeChartPaintIndex::ItemsAt(const std::vector<int>& positions, std::vector<CTreeItem*>& items) const
{
    items.clear();
    items.reserve(positions.size());
    for (int position : positions)
        items.push_back(const_cast<CTreeItem*>(static_cast<const CTreeItem*>(m_boxSlots.order[static_cast<size_t>(position)])));
}

void CTreeChartPaintIndex::BoxesNear(const tvplatform::RectI& area, int reach, std::vector<CTreeItem*>& items) const
{
    // The found keys go into a member that serves as a shared buffer, which saves an allocation
    // per query. Two queries must therefore not run at the same time, even though the method is
    // const.
    m_boxes.Find(area, reach, m_found);
    PositionsOf(m_boxSlots, m_found);
    ItemsAt(m_found, items);
}

void CTreeChartPaintIndex::ConnectorsNear(const tvplatform::RectI& area, std::vector<CTreeItem*>& items) const
{
    m_connectors.Find(area, 0, m_found);
    // Connector entries are filed under the slot of their box, so the box tables turn them into
    // positions.
    PositionsOf(m_boxSlots, m_found);
    ItemsAt(m_found, items);
}

void CTreeChartPaintIndex::BarsNear(const tvplatform::RectI& area, int reach, std::vector<int>& bars) const
{
    // The result holds positions, which are also indexes into the window's list of bars, because
    // the order kept here follows that list.
    m_bars.Find(area, reach, bars);
    PositionsOf(m_barSlots, bars);
}

// Gives the bar's index in that list as of the last refresh, or -1 when the index is not valid or
// does not hold the bar.
int CTreeChartPaintIndex::BarPosition(const CSimpleBar* bar) const
{
    const int slot = SlotNoted(m_barSlots, bar);
    return slot < 0 ? -1 : m_barSlots.slotPosition[static_cast<std::size_t>(slot)];
}

void CTreeChartPaintIndex::LinksNear(const tvplatform::RectI& area, std::vector<int>& links) const
{
    // The pointers of callouts have no entry here, so they are not among the results. As with
    // bars, the positions can be used as indexes into the window's list of links.
    m_links.Find(area, 0, links);
    PositionsOf(m_linkSlots, links);
}

} // namespace vandrel
