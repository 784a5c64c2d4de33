/*
 * Turns the records of chart messages into changes of the chart's links, bars, pictures, grids and
 * options, and answers questions about positions, rectangles and scrolling. Handles from the
 * sender become item pointers first, and the handlers that add links or bars refuse a stale handle
 * before they touch a list. Points arrive in client pixels and are converted to chart units for
 * the tests; rectangles go back in client pixels or chart units, depending on what was asked and
 * on whether they meet the view. The chart owns its links, bars and pictures, which point to items
 * without owning them. The list-replacing handlers prepare everything from the sender's arrays
 * before they change the chart.
 */
#include "chartctl/VandrelWnd.h"

#include "chartctl/ChartMessageArgs.h"
#include "chartctl/ChartRecords.h"

#include "pictures/PictureCodec.h"
#include "platform/MemoryStream.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vandrel {

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::MulDiv;
using tvplatform::WParam;

// Callers must test `stale` and not the pointer: null with stale false means the sender named no
// item, which links and bars accept, while null with stale true means the handle is dead and the
// record must be refused or dropped.
CTreeItem* CVandrelWnd::ItemArgument(std::uintptr_t value, bool& stale) const
{
    // Only the low 32 bits are a handle, so a wider message argument with nothing but high bits
    // set counts as 0, no item.
    std::uint32_t handle = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
    if (handle == 0) {
        stale = false;
        return nullptr;
    }
    CTreeItem* item = ItemFromHandle(handle);
    stale = item == nullptr;
    return item;
}

// The record works both ways: `left` brings the item's handle in and the whole record takes the
// rectangle out. The answer is 1 when the rectangle is in chart units by request or meets the
// view, and 0 otherwise.
LResult CVandrelWnd::OnGetItemRect(int part, ChartRect& record)
{
    CTreeItem* item = nullptr;
    // Handle 0 stands for the network grid's own item, which has a rectangle only while that grid
    // is active.
    if (record.left == 0) {
        if (!GridItemActive())
            return 0;
        item = &m_gridItem;
    } else {
        item = ItemFromHandle(static_cast<std::uint32_t>(record.left));
        if (!item)
            return 0;
    }
    // Refused before the record is written, so `left` still holds the sender's handle.
    if (part < -12)
        return 0;
    RectI r;
    bool chartUnits = false;
    // Negative parts choose one of the item's rectangles, and the cases that set chartUnits skip
    // both the view test and the conversion. Part 0 and above is a cell index: part 0 gives cell 0
    // in client pixels, part -4 the same cell in chart units.
    switch (part) {
    case -1:
    case -2: r = item->m_boundsRect; break;
    case -3: r = item->m_boundsRect; chartUnits = true; break;
    case -4: r = item->GetItemCellRect(0, m_styles); chartUnits = true; break;
    case -5:
    case -7: r = item->m_boxRect; break;
    case -6: r = item->m_boxRect; chartUnits = true; break;
    case -8: r = item->BoundsWithOutline(m_styles); break;
    case -9: r = item->BoundsWithOutline(m_styles); chartUnits = true; break;
    case -10: r = item->TextRect(); break;
    case -11: r = item->TextRect(); chartUnits = true; break;
    case -12: r = item->IndicatorRect(m_styles); break;
    default: r = item->GetItemCellRect(part, m_styles); break;
    }
    // Written before the view test, so that an answer of 0 for an item out of view still leaves
    // its rectangle, in chart units.
    record = ToChartRect(r);
    if (chartUnits)
        return 1;
    RectI test = r;
    // Part -7 also accepts a box just outside the view, up to its own size away. With the view's
    // left edge at 1000, a box 200 wide that ends at 850 still counts, because the view is widened
    // to begin at 800.
    if (part == -7) {
        RectI view = m_viewRect.Inflated(r.Width(), r.Height());
        if (!tvplatform::RectsMeet(test, view))
            return 0;
    } else {
        // An empty rectangle would meet nothing, so it is grown by one unit all round; the grown
        // rectangle is also the one converted and returned.
        if (test.IsEmpty())
            test.Inflate(1, 1);
        if (!tvplatform::RectsMeet(test, m_viewRect))
            return 0;
        r = test;
    }
    record = ToChartRect(ChartToClient(r));
    return 1;
}

// Answers 1 whatever happened, also for an unknown action or a missing item, so the sender can't
// tell from it whether anything changed.
LResult CVandrelWnd::OnExpand(unsigned wParam, CTreeItem* item)
{
    // The low 12 bits are the action and 0x2000 extends it to the branch, which only actions 1 and
    // 2 look at: 0x2001 collapses with CollapseDeepest, 0x2003 toggles just like 3.
    unsigned action = wParam & 0xFFF;
    bool branch = (wParam & 0x2000) != 0;
    switch (action) {
    case 1:
        if (!item)
            break;
        branch ? CollapseDeepest(item) : CollapseItem(item);
        break;
    case 2:
        // Expanding is the one action here that gives a missing item a meaning of its own, the
        // whole chart; collapsing and toggling do nothing without an item.
        if (!item)
            ExpandEverything();
        else if (branch)
            ExpandDeepest(item);
        else
            ExpandItem(item, false);
        break;
    case 3:
        if (!item)
            break;
        item->IsExpanded() ? CollapseItem(item) : ExpandItem(item, false);
        break;
    case 4: FocusBranch(item); break;
    case 5:
    case 6:
        if (item) {
            // The row the item stands in changes.
            item->ForgetLaidOut();
            // Action 5 hides the item and 6 shows it again.
            item->SetHidden(action == 5);
        }
        break;
    default: break;
    }
    return 1;
}

// The item's handle is both in the record and the answer, so 0 means that no item was hit, even
// though the flags may still say something about the point.
LResult CVandrelWnd::OnHitTest(ChartHitTestRecord& record)
{
    ChartHit hit = HitTest(ClientToChart(PointI{record.x, record.y}));
    record.flags = hit.flags;
    record.item = hit.item ? hit.item->m_handle : 0;
    record.link = hit.target ? hit.target->m_handle : 0;
    // Without a cell under the point the field keeps what the sender put there, which is -1 in a
    // record left at its defaults.
    if (hit.cellFound)
        record.cell = hit.cell;
    return record.item;
}

namespace {

// A link's optional text from a record's (null: none), in the storage it has.
void TakeText(std::optional<std::string>& kept, const char* text)
{
    // Assigning to a string that exists reuses its buffer; only a link that had no text before
    // constructs one.
    if (!text)
        kept.reset();
    else if (kept)
        kept->assign(text);
    else
        kept.emplace(text);
}

// Every field of a link but its ends and its paint mark from a record, as a link made anew from
// it has them: a link rewritten where it stands keeps its route's and texts' storage.
void FillLink(CLink& link, const ChartLinkRecord& r)
{
    link.m_routeKind = r.routeKind;
    link.m_crossingStyle = r.crossingStyle;
    link.m_crossingSize = r.crossingSize;
    link.m_line.m_color = r.line.color;
    link.m_line.m_style = r.line.style;
    link.m_line.m_width = r.line.width;
    ToArrow(link.m_line.m_startArrow, r.line.startArrow);
    ToArrow(link.m_line.m_endArrow, r.line.endArrow);
    link.m_labelColor = r.labelColor;
    // A default link supplies the values for a label or box that the record doesn't have. Without
    // it a rewritten link would keep the position and colours of the text it carried before.
    const CLink fresh;
    TakeText(link.m_label, r.label);
    link.m_labelX = r.label ? r.labelX : fresh.m_labelX;
    link.m_labelY = r.label ? r.labelY : fresh.m_labelY;
    link.m_labelAlign = r.label ? r.labelAlign : fresh.m_labelAlign;
    TakeText(link.m_boxText, r.boxText);
    link.m_boxRect = r.boxText ? ToRect(r.boxRect) : fresh.m_boxRect;
    link.m_boxFillColor = r.boxText ? r.boxFillColor : fresh.m_boxFillColor;
    link.m_boxFrameColor = r.boxText ? r.boxFrameColor : fresh.m_boxFrameColor;
    link.m_boxTextColor = r.boxText ? r.boxTextColor : fresh.m_boxTextColor;
    // Clearing keeps the vector's capacity, so a route of similar length is refilled without
    // allocating. A null `points` leaves the route empty whatever pointCount says.
    link.m_routePoints.clear();
    if (r.points)
        for (int i = 0; i < r.pointCount; ++i)
            link.m_routePoints.push_back(PointI{r.points[i].x, r.points[i].y});
    link.m_layer = r.layer;
    link.m_going = false;
}

} // namespace

// All four handles are resolved before a link is made, so one stale handle refuses the message
// with the list unchanged. A handle of 0 is allowed at any of the four places and leaves that end
// null.
LResult CVandrelWnd::OnAddLink(const ChartLinkRecord& r)
{
    bool staleFirst = false, staleSecond = false, staleFirstOwner = false, staleSecondOwner = false;
    CTreeItem* first = ItemArgument(r.first, staleFirst);
    CTreeItem* second = ItemArgument(r.second, staleSecond);
    CTreeItem* firstOwner = ItemArgument(r.firstOwner, staleFirstOwner);
    CTreeItem* secondOwner = ItemArgument(r.secondOwner, staleSecondOwner);
    if (staleFirst || staleSecond || staleFirstOwner || staleSecondOwner)
        return 0;
    auto link = std::make_unique<CLink>();
    link->m_first = first;
    link->m_second = second;
    link->m_firstOwner = firstOwner;
    link->m_secondOwner = secondOwner;
    FillLink(*link, r);
    // AddLink takes the ownership, so `link` is null from here on and the label test below has to
    // read the record.
    AddLink(std::move(link));
    // The labels share one font: a line without a label names none, and must not take away the
    // font the labelled lines sent before it named.
    if (r.label)
        m_linkFont = r.fontIndex;
    return 1;
}

// Works in three passes: resolve and order the records, pair them with links already held, then
// fill the links in. A stale record drops out alone and does not fail the message. Nothing in the
// chart changes before the first pass is over, because that pass still reads m_links.
LResult CVandrelWnd::OnSetLinks(std::size_t count, const ChartLinkRecord* records)
{
    // The records that name live items (a stale one is dropped, as CCM_ADDLINK refuses it), with
    // their ends, in the order the links stand after them: by layer, as sent within one. A
    // record's ends are found without the handle table when a link near the place it takes has
    // the same ones (lines sent again after a layout mostly keep their order, shifted by the
    // lines that came or went before them).
    struct SAccepted
    {
        // Points into the sender's array, which has to stay in place until the last loop has
        // filled the links.
        const ChartLinkRecord* record;
        CTreeItem* ends[4];
    };
    std::vector<SAccepted> accepted;
    accepted.reserve(count);
    bool layered = false;
    int font = m_linkFont;
    // If one new line is sent ahead of the old ones, the record at place 10 matches the held link
    // 9, so drift becomes -1 and the record at place 11 tries link 10 first. Each of the three
    // tries differs from the last match by at most one, so a longer shift falls back to the handle
    // lookup.
    std::ptrdiff_t drift = 0; // where the last record's ends were found, against its place
    const auto endsOf = [](const CLink& link, CTreeItem* (&ends)[4]) {
        ends[0] = link.m_first;
        ends[1] = link.m_second;
        ends[2] = link.m_firstOwner;
        ends[3] = link.m_secondOwner;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const ChartLinkRecord& r = records[i];
        const ChartItemHandle handles[4] = {r.first, r.second, r.firstOwner, r.secondOwner};
        const auto sameHandles = [&](CTreeItem* const (&ends)[4]) {
            for (int e = 0; e < 4; ++e) {
                const std::uint32_t handle = static_cast<std::uint32_t>(handles[e] & 0xFFFFFFFFu);
                // A null end matches only handle 0. Reading m_handle here relies on every end of a
                // held link being a live item, so a link must lose an end before that item is
                // destroyed.
                if (ends[e] ? ends[e]->m_handle != handle : handle != 0)
                    return false;
            }
            return true;
        };
        SAccepted entry{&r, {}};
        bool found = false;
        // Counts accepted records only, so dropped ones don't disturb the drift.
        const std::ptrdiff_t place = static_cast<std::ptrdiff_t>(accepted.size());
        for (const std::ptrdiff_t step : {drift, drift - 1, drift + 1}) {
            const std::ptrdiff_t at = place + step;
            if (at < 0 || at >= static_cast<std::ptrdiff_t>(m_links.size()))
                continue;
            CTreeItem* ends[4];
            endsOf(*m_links[static_cast<std::size_t>(at)], ends);
            if (sameHandles(ends)) {
                std::copy(std::begin(ends), std::end(ends), entry.ends);
                drift = step;
                found = true;
                break;
            }
        }
        bool stale = false;
        // Runs only when no neighbouring link matched, and stops at the first stale handle, since
        // the record is dropped then anyway.
        for (int e = 0; e < 4 && !found && !stale; ++e)
            entry.ends[e] = ItemArgument(handles[e], stale);
        if (stale)
            continue;
        // Compared with the first record even if that one was dropped: at worst this sorts a list
        // already in order, while false proves that the accepted records share one layer.
        layered = layered || r.layer != records[0].layer;
        // The labels share one font, the one the last labelled line sent names.
        if (r.label)
            font = r.fontIndex;
        accepted.push_back(entry);
    }
    // The sort must be stable to keep the sent order within a layer: records with layers 1, 0, 1,
    // 0 end up as the second, fourth, first and third.
    if (layered)
        std::stable_sort(accepted.begin(), accepted.end(), [](const SAccepted& a, const SAccepted& b) {
            return a.record->layer < b.record->layer;
        });

    // Each record takes a link the chart holds with the same ends where there is one (found
    // among the links kept with its first end), so that it stays kept with its items as it is;
    // the others take the links left over, with new ends, or new ones, and what is still left
    // over goes. While this runs a held link's paint mark carries its place in the old list
    // (build 0 is no index's), and every mark is cleared after: the paint index is built afresh.
    LayoutMayHaveChanged();
    std::vector<std::unique_ptr<CLink>> held = std::move(m_links);
    m_links.clear();
    for (std::size_t k = 0; k < held.size(); ++k)
        held[k]->m_paintMark = {0, static_cast<int>(k)};
    // A flag for each old place, set once its link has a new owner. It keeps two records with
    // equal ends from claiming the same link: the first takes it and the second becomes unmatched.
    std::vector<char> taken(held.size(), 0);
    std::vector<std::size_t> unmatched;
    m_links.resize(accepted.size());
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        CTreeItem* const(&ends)[4] = accepted[i].ends;
        // Any end will do for the search, as a link is listed with its items. A record with no
        // ends at all has no list to search and goes to the unmatched ones.
        CTreeItem* anchor = ends[0] ? ends[0] : ends[1] ? ends[1] : ends[2] ? ends[2] : ends[3];
        if (anchor)
            for (CLink* link : anchor->m_itemLinks) {
                // The slot is only a hint until held[k] proves to be this very link. A negative
                // slot becomes a huge index in the cast and fails the range test.
                const std::size_t k = static_cast<std::size_t>(link->m_paintMark.slot);
                if (link->m_paintMark.build != 0 || k >= held.size() || taken[k] || held[k].get() != link ||
                    link->m_first != ends[0] || link->m_second != ends[1] || link->m_firstOwner != ends[2] ||
                    link->m_secondOwner != ends[3])
                    continue;
                taken[k] = 1;
                m_links[i] = std::move(held[k]);
                break;
            }
        if (!m_links[i])
            unmatched.push_back(i);
    }
    std::size_t spare = 0;
    // `spare` only moves forward, so all the calls together pass over the old list once, and null
    // means that no link is left.
    const auto nextSpare = [&]() -> std::unique_ptr<CLink> {
        while (spare < held.size() && taken[spare])
            ++spare;
        if (spare == held.size())
            return nullptr;
        taken[spare] = 1;
        return std::move(held[spare++]);
    };
    // Starts only after every record has looked for its own link; a spare handed out earlier could
    // be the one a later record matches.
    for (const std::size_t i : unmatched) {
        m_links[i] = nextSpare();
        if (!m_links[i])
            m_links[i] = std::make_unique<CLink>();
        SetLinkEnds(*m_links[i], accepted[i].ends);
    }
    // The items still list these links, so the ends are detached before the pointer destroys the
    // link at the end of each turn; otherwise the items would keep dangling pointers.
    while (std::unique_ptr<CLink> gone = nextSpare())
        DetachLinkEnds(*gone);
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        // Cleared only now because the pairing above reads the marks; left in place, they would
        // pass old list positions off as paint index entries.
        m_links[i]->m_paintMark = {};
        FillLink(*m_links[i], *accepted[i].record);
    }
    m_linkFont = font;
    return 1;
}

namespace {

// A bar as the chart keeps it, of the item the record names.
std::unique_ptr<CSimpleBar> MakeBar(const ChartBarRecord& r, CTreeItem* item)
{
    auto bar = std::make_unique<CSimpleBar>();
    bar->m_rowId = r.rowId;
    bar->m_index = r.index;
    bar->m_fillStyle = r.fillStyle;
    bar->m_color = r.color;
    bar->m_rect = ToRect(r.rect);
    bar->m_startMarker = r.startMarker;
    bar->m_startMarkerStyle = r.startMarkerStyle;
    bar->m_endMarker = r.endMarker;
    bar->m_endMarkerStyle = r.endMarkerStyle;
    bar->m_startMarkerColor = r.startMarkerColor;
    bar->m_endMarkerColor = r.endMarkerColor;
    bar->m_item = item;
    return bar;
}

} // namespace

LResult CVandrelWnd::OnAddBar(const ChartBarRecord& r)
{
    bool stale = false;
    CTreeItem* item = ItemArgument(r.item, stale);
    if (stale)
        return 0;
    AddBar(MakeBar(r, item));
    return 1;
}

// Everything is tested and built before ReplaceRowBars is called, so a refusal at the last bar
// still leaves the chart as it was.
LResult CVandrelWnd::OnReplaceRowBars(const ChartRowBarsRecord& r)
{
    if (r.rowCount < 0 || r.barCount < 0 || (r.rowCount > 0 && !r.rows) || (r.barCount > 0 && !r.bars))
        return 0;
    const std::vector<int> rows(r.rows, r.rows + r.rowCount);
    if (!std::is_sorted(rows.begin(), rows.end()))
        return 0;
    std::vector<std::unique_ptr<CSimpleBar>> given;
    given.reserve(static_cast<std::size_t>(r.barCount));
    for (std::int32_t i = 0; i < r.barCount; ++i) {
        // Equal rows may follow each other, since a row can have several bars: rows 3, 3, 5 pass,
        // while 3, 5, 3 is refused.
        if (i > 0 && r.bars[i].rowId < r.bars[i - 1].rowId)
            return 0;
        bool stale = false;
        CTreeItem* item = ItemArgument(r.bars[i].item, stale);
        if (stale)
            return 0;
        given.push_back(MakeBar(r.bars[i], item));
    }
    ReplaceRowBars(rows, std::move(given));
    return 1;
}

// Tries upper callouts, then bars, then lower callouts, and the first hit answers. A bar hit
// answers its row; a callout hit answers -1 with part 4. A miss also answers -1 but with part 0,
// which is the middle of a bar too, so the sender has to look at the row as well.
LResult CVandrelWnd::OnHitTestBar(ChartBarHitRecord& r)
{
    PointI p = ClientToChart(PointI{r.x, r.y});
    r.part = 0;
    CTreeItem* target = nullptr;
    auto calloutHit = [&](CTreeItem* callout) {
        r.item = callout->m_handle;
        r.target = target ? target->m_handle : 0;
        r.part = 4;
        return -1;
    };
    // With the paint index only what lies near the point is tried, in the order of the walk
    // over everything, so that both find the same first hit.
    const bool indexed = m_paintIndexOn;
    auto hitCallout = [&](bool upper) {
        return indexed ? HitCalloutNear(p, upper, &target) : HitCallout(p, upper, &target);
    };
    if (CTreeItem* callout = hitCallout(true))
        return calloutHit(callout);
    std::vector<int> candidates;
    // Part 3 is the text area of a box on show: a collapsed or hidden box has none.
    std::unordered_set<const CTreeItem*> shown;
    const bool near = indexed && BarsNearPoint(p, candidates);
    // Without an answer from the index every bar is a candidate, in list order, and the displayed
    // items are collected once so that each bar's text test is a set lookup.
    if (!near) {
        candidates.resize(m_bars.size());
        for (std::size_t i = 0; i < m_bars.size(); ++i)
            candidates[i] = static_cast<int>(i);
        for (const CTreeItem* item : DisplayedItems())
            shown.insert(item);
    }
    auto onShow = [&](const CTreeItem* item) { return near ? PaintIndex().Holds(item) : shown.count(item) > 0; };
    for (const int position : candidates) {
        const CSimpleBar* bar = m_bars[static_cast<std::size_t>(position)].get();
        if (bar->m_rowId < 0 || bar->m_index < 0)
            continue;
        const RectI& b = bar->m_rect;
        int part = -1;
        // The 4 units around a bar are its grips. For a bar from 100 to 140, x = 97 gives part 1,
        // 142 gives part 2 and 120 gives 0. A bar narrower than 6 answers 0 throughout, so it can
        // be grabbed as a whole but not by an end.
        if (b.Inflated(4, 4).Contains(p))
            part = b.Width() < 6 ? 0 : p.x < b.left ? 1 : p.x >= b.right ? 2 : 0;
        else if (bar->m_item && bar->m_item->TextRect().Contains(p) && onShow(bar->m_item))
            part = 3;
        if (part < 0)
            continue;
        r.part = part;
        r.rowId = bar->m_rowId;
        r.index = bar->m_index;
        RectI rect = b;
        if (rect.IsEmpty())
            rect.Inflate(1, 1);
        // A bar can be hit through its item's text while it lies out of view itself; its rectangle
        // then stays in chart units.
        r.rect = ToChartRect(tvplatform::RectsMeet(rect, m_viewRect) ? ChartToClient(rect) : rect);
        int edge = 0;
        r.cell = bar->m_item ? bar->m_item->CellFromPoint(p, edge, m_styles) : -1;
        r.item = bar->m_item ? bar->m_item->m_handle : 0;
        return bar->m_rowId;
    }
    if (CTreeItem* callout = hitCallout(false))
        return calloutHit(callout);
    r.rowId = r.index = r.cell = -1;
    return -1;
}

// Finds a bar by row and index and gives its rectangle in chart units, in view or not. Index -2
// asks for the area around all bars of the row and answers -1 if that is empty.
LResult CVandrelWnd::OnGetBarRect(ChartBarHitRecord& r)
{
    if (r.index == -2) {
        RectI all;
        for (const auto& bar : m_bars)
            if (bar->m_rowId == r.rowId)
                all = tvplatform::UnionRects(all, bar->m_rect);
        r.rect = ToChartRect(all);
        return all.IsEmpty() ? -1 : r.rowId;
    }
    for (const auto& bar : m_bars)
        if (bar->m_rowId == r.rowId && bar->m_index == r.index) {
            r.part = 0;
            r.rect = ToChartRect(bar->m_rect);
            return r.rowId;
        }
    r.part = -1;
    r.rowId = -1;
    return -1;
}

// Operation 4 empties the picture list and needs no record; 0 and 1 need one with a stream. Width
// and height are written only once the picture is accepted.
LResult CVandrelWnd::OnPicture(int operation, ChartPictureRecord* r)
{
    if (operation == 4) {
        m_pictures.clear();
        return 1;
    }
    if ((operation != 0 && operation != 1) || !r)
        return 0;
    auto report = [&](const tvplatform::Bitmap& picture) {
        // Pixels become chart units through the picture's own resolution: 192 pixels at 96 dots
        // per inch and 1440 units per inch give 2880. The lower limit of 1 keeps the divisor from
        // being zero.
        int dpi = std::max(picture.DotsPerInch(), 1);
        r->width = MulDiv(picture.Width(), m_styles.m_unitsPerInch, dpi);
        r->height = MulDiv(picture.Height(), m_styles.m_unitsPerInch, dpi);
    };
    if (operation == 0) {
        tvplatform::Bitmap picture;
        if (r->bitmap)
            picture = *r->bitmap;
        else if (r->fileName)
            picture = tvplatform::LoadPictureFile(r->fileName);
        if (!picture.IsValid() || picture.Width() > tvplatform::kMaxPictureSide ||
            picture.Height() > tvplatform::kMaxPictureSide || !r->stream)
            return 0;
        std::string png;
        if (!picture.EncodePng(png))
            return 0;
        r->stream->Write(png);
        report(picture);
        return 1;
    }
    if (!r->stream)
        return 0;
    tvplatform::Bitmap picture = tvplatform::DecodePicture(r->stream->Bytes());
    if (!picture.IsValid())
        return 0;
    // Has to come before the move below, which leaves `picture` without its contents.
    report(picture);
    m_pictures.push_back(std::make_unique<tvplatform::Bitmap>(std::move(picture)));
    return 1;
}

LResult CVandrelWnd::OnDrawChart(const ChartDrawRecord& r)
{
    if (!r.dc)
        return 0;
    // Drawing reads its colours and small-font flag from the window, so the record's values are
    // put in for this one call and the old ones restored after it. The whole colour set is saved
    // because two of its members may change.
    CColorSet saved = m_styles.m_colors;
    int smallFont = m_smallFont;
    m_styles.m_colors.m_colorMode = r.colorMode;
    m_smallFont = r.smallFont;
    if (r.defaultColor != 0xFFFFFFFFu)
        m_styles.m_colors.m_defaultColor1 = r.defaultColor;
    DrawIntoContext(*r.dc, ToRect(r.rect), r.dx, r.dy, false);
    m_styles.m_colors = saved;
    m_smallFont = smallFont;
    return 1;
}

// With `scroll` false it only tells whether a step is possible. A network chart may go left, right
// and down past the present limits, but up only as far as m_minOrigin.y.
LResult CVandrelWnd::OnScrollStep(unsigned key, bool scroll)
{
    PointI origin = ScrollOrigin();
    bool possible = false;
    int dx = 0, dy = 0;
    switch (key) {
    case tvplatform::kVkLeft:
        possible = m_network || origin.x > m_minOrigin.x;
        dx = -m_lineStep.cx;
        break;
    case tvplatform::kVkRight:
        possible = m_network || origin.x < m_maxOrigin.x;
        dx = m_lineStep.cx;
        break;
    case tvplatform::kVkUp:
        possible = origin.y > m_minOrigin.y;
        dy = -m_lineStep.cy;
        break;
    case tvplatform::kVkDown:
        possible = m_network || origin.y < m_maxOrigin.y;
        dy = m_lineStep.cy;
        break;
    default:
        // Other keys are answered as down and never scroll.
        return m_network || origin.y < m_maxOrigin.y ? 1 : 0;
    }
    if (possible && scroll)
        ScrollBy(dx, dy);
    return possible ? 1 : 0;
}

LResult CVandrelWnd::OnSetShowRoot(int flag)
{
    if (flag != m_showRoot) {
        m_showRoot = flag;
        // The selection moves when it would stay on a root now hidden, or when the root appears
        // while nothing or the root is selected. m_showRoot is set first, so that FirstDisplayed
        // already runs with the new flag.
        if ((flag && (!m_selected || m_selected == m_root)) || (!flag && m_selected == m_root))
            Select(FirstDisplayed(), false);
    }
    return m_showRoot;
}

// A null array lifts the restriction, while a count of 0 with an array passes an empty list, which
// is not the same. One unknown handle refuses the message before ShowOnly is called.
LResult CVandrelWnd::OnShowOnly(WParam count, LParam handles)
{
    if (!handles) {
        ShowOnly(nullptr);
        return 1;
    }
    const auto* given = RecordOf<const ChartItemHandle>(handles);
    std::vector<CTreeItem*> items;
    for (WParam i = 0; i < count; ++i) {
        CTreeItem* item = ItemFromHandle(given[i]);
        if (!item)
            return 0;
        items.push_back(item);
    }
    ShowOnly(&items);
    return 1;
}

void CVandrelWnd::SetItemRect(CTreeItem& item, const RectI& rect)
{
    // Read before the first rebuild, which may move the box. If the box stood at (100, 50) and
    // goes to (300, 80), the branch and the band move by (200, 30) wherever the rebuild puts the
    // box.
    const PointI before{item.m_boxRect.left, item.m_boxRect.top};
    item.UpdateRectangles(m_styles);  // an item never measured gets its grid's sizes first
    item.SetWidth(rect.Width(), m_styles);
    item.SetHeight(rect.Height(), m_styles);
    // The box is rebuilt at the grid's origin; the branch and band rectangles stay where the box
    // stood, so they follow the box by its displacement, not by the box's new offset.
    item.UpdateRectangles(m_styles);
    item.Offset(rect.left - item.m_boxRect.left, rect.top - item.m_boxRect.top);
    item.m_branchRect.Offset(rect.left - before.x, rect.top - before.y);
    item.m_bandRect.Offset(rect.left - before.x, rect.top - before.y);
    ItemRectsChanged(&item);
}

void CVandrelWnd::PlaceItem(CTreeItem& item, const ChartPlaceRecord& r)
{
    if (r.placed) {
        item.SetFlag(CTreeItem::kNotPlaced, false);
        const RectI& box = item.m_boxRect;
        // The record names the box's centre and MoveItem takes a displacement: a box from 100 to
        // 300 has its centre at 200, so x = 500 moves it by 300. An item marked as not placed
        // keeps its rectangle.
        item.MoveItem(r.x - (box.left + box.right) / 2, r.y - (box.top + box.bottom) / 2);
    } else {
        item.SetFlag(CTreeItem::kNotPlaced, true);
    }
}

void CVandrelWnd::SetOptions(const ChartOptionsRecord& r)
{
    if (r.mask & CCOF_BKCOLOR) {
        m_backgroundColor = r.backColor;
        m_styles.m_colors.m_defaultColor1 = r.backColor;
        Invalidate();
    }
    if (r.mask & CCOF_MARGINS) {
        m_marginX = r.marginX;
        m_marginY = r.marginY;
    }
    if (r.mask & CCOF_CENTER)
        m_centreSmall = r.centre;
    if (r.mask & CCOF_SMALLFONT)
        m_smallFont = r.smallFont;
    if (r.mask & CCOF_LAYOUT) {
        // Modes 1 and 2 are both layout mode 1 with the network on; they differ in who scrolls
        // vertically. Mode 2 marks just the box styles in the table at this moment.
        m_layoutMode = r.layoutMode == 0 ? 0 : 1;
        m_network = r.layoutMode == 1 || r.layoutMode == 2;
        m_externalVScroll = r.layoutMode == 2;
        if (r.layoutMode == 2)
            for (int i = 0; i < m_styles.BoxStyleCount(); ++i)
                m_styles.GetBoxStyle(i).m_network = 1;
        // Sets the same area again so that it is worked through under the new mode.
        SetScrollArea(m_scrollArea);
    }
}

LResult CVandrelWnd::OnPageGrid(ChartPageGridRecord& r, bool set)
{
    // The order must match m_pageSizes: width before height, for the first, middle and last page,
    // so m_pageSizes[2] is the middle width.
    int* sizes[6] = {&r.firstWidth, &r.firstHeight, &r.middleWidth, &r.middleHeight, &r.lastWidth, &r.lastHeight};
    if (r.mask & CCPF_SIZES) {
        for (int i = 0; i < 6; ++i)
            set ? void(m_pageSizes[i] = *sizes[i]) : void(*sizes[i] = m_pageSizes[i]);
        set ? void(m_pageFlag = r.pageFlag) : void(r.pageFlag = m_pageFlag);
    }
    if (r.mask & CCPF_ALIGN) {
        if (set) {
            m_horzAlign = r.horzAlign;
            m_vertAlign = r.vertAlign;
            m_breakColor = r.breakColor;
            m_breakPenStyle = r.breakPenStyle;
            m_breakPenWidth = r.breakPenWidth;
        } else {
            r.horzAlign = m_horzAlign;
            r.vertAlign = m_vertAlign;
            r.breakColor = m_breakColor;
            r.breakPenStyle = m_breakPenStyle;
            r.breakPenWidth = m_breakPenWidth;
        }
    }
    if (r.mask & CCPF_SHOWBREAKS)
        set ? void(m_showPageBreaks = r.showBreaks) : void(r.showBreaks = m_showPageBreaks);
    return 1;
}

// Both counts are tested before either list is replaced. A null array or a negative count empties
// its list.
LResult CVandrelWnd::OnSetGridStretch(const ChartGridSizesRecord& r)
{
    if (r.rowCount > kChartMaxGridCells || r.columnCount > kChartMaxGridCells)
        return 0;
    m_rowStretch.assign(r.rows, r.rows ? r.rows + std::max(r.rowCount, 0) : r.rows);
    m_columnStretch.assign(r.columns, r.columns ? r.columns + std::max(r.columnCount, 0) : r.columns);
    return 1;
}

LResult CVandrelWnd::OnGridCellFromPoint(ChartGridCellRecord& r)
{
    if (m_layoutMode == 0)
        return 0;
    PointI p = ClientToChart(PointI{r.x, r.y});
    // Takes sizes off the offset until it falls inside one: with 100, 50, 80 an offset of 120
    // leaves 20, so the index is 1. An offset before the grid gives 0 and one past its end the
    // last index, so the sender isn't told that the point lies outside.
    auto find = [](const std::vector<int>& sizes, int offset) {
        int index = 0;
        for (int size : sizes) {
            if (offset < size)
                break;
            offset -= size;
            ++index;
        }
        return sizes.empty() ? 0 : std::min(index, static_cast<int>(sizes.size()) - 1);
    };
    r.row = find(m_gridRowSizes, p.y - m_extent.top);
    r.column = find(m_gridColumnSizes, p.x - m_extent.left);
    return 1;
}

LResult CVandrelWnd::OnGridSizes(ChartGridSizesRecord& r, bool set)
{
    // The counts must equal the grid's own, because a read copies that many values into the
    // sender's arrays.
    if (r.rowCount != static_cast<int>(m_naturalRowHeights.size()) ||
        r.columnCount != static_cast<int>(m_naturalColumnWidths.size()) || (r.rowCount > 0 && !r.rows) ||
        (r.columnCount > 0 && !r.columns))
        return 0;
    auto& heights = m_gridItem.m_rowHeights;
    auto& widths = m_gridItem.m_columnWidths;
    // A read also brings the lists to the grid's present size, with 0 for entries that are new.
    heights.resize(static_cast<size_t>(r.rowCount), 0);
    widths.resize(static_cast<size_t>(r.columnCount), 0);
    if (!set) {
        std::copy(heights.begin(), heights.end(), r.rows);
        std::copy(widths.begin(), widths.end(), r.columns);
    } else {
        heights.assign(r.rows, r.rows + r.rowCount);
        widths.assign(r.columns, r.columns + r.columnCount);
        m_gridItem.UpdateRectangles(m_styles);
    }
    return 1;
}

LResult CVandrelWnd::OnAddBackgroundLine(const ChartBackgroundLineRecord& r)
{
    auto line = std::make_unique<CBackgroundLine>();
    line->m_color = r.color;
    line->m_lineStyle = r.lineStyle;
    line->m_width = r.width;
    line->m_flags = r.flags;
    line->m_position = r.position;
    m_backgroundLines.push_back(std::move(line));
    return 1;
}

LResult CVandrelWnd::OnAddBackgroundRegion(const ChartBackgroundRegionRecord& r)
{
    auto region = std::make_unique<CBackgroundRegion>();
    region->m_color = r.color;
    region->m_start = r.start;
    region->m_end = r.end;
    region->m_period = r.period;
    m_backgroundRegions.push_back(std::move(region));
    return 1;
}

} // namespace vandrel
