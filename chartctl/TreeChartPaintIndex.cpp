#include "chartctl/TreeChartPaintIndex.h"

#include "chartctl/TreeChartWnd.h"

#include <atomic>
#include <climits>

namespace vandrel {

CTreeChartPaintIndex::SStamp CTreeChartPaintIndex::StampOf(const CTreeChartWnd& wnd, unsigned generation)
{
    SStamp stamp;
    stamp.generation = generation;
    stamp.boxes = wnd.m_boxCount;
    stamp.bars = wnd.m_bars.size();
    stamp.links = wnd.m_links.size();
    stamp.extent = wnd.m_extent;
    stamp.unitsPerInch = wnd.m_styles.m_unitsPerInch;
    stamp.layoutMode = wnd.m_layoutMode;
    return stamp;
}

namespace {

// A box that moved otherwise than straight down (or is new to the index).
constexpr int kMovedOtherwise = INT_MIN;

unsigned NextBuild()
{
    static std::atomic<unsigned> builds{0};
    unsigned build = ++builds;
    while (build == 0)
        build = ++builds;
    return build;
}

// The position a mark of the previous build gives, if it has an entry there that no other
// object claimed yet (a copied object carries its original's mark).
int FiledAt(const SPaintIndexMark& mark, unsigned previous, const std::vector<char>& filed,
            const std::vector<int>& renumber)
{
    if (previous == 0 || mark.build != previous || mark.position < 0)
        return -1;
    const std::size_t at = static_cast<std::size_t>(mark.position);
    if (at >= filed.size() || !filed[at] || at >= renumber.size() || renumber[at] >= 0)
        return -1;
    return mark.position;
}

} // namespace

void CTreeChartPaintIndex::Refresh(CTreeChartWnd& wnd, unsigned generation)
{
    SStamp stamp = StampOf(wnd, generation);
    if (m_valid && stamp == m_stamp)
        return;
    // What was filed before is kept at the same scale and in the same layout mode. Only the
    // window's own index files the chart's objects; another (one built to compare with) leaves
    // their marks alone.
    m_files = &wnd.PaintIndex() == this;
    const unsigned previous = m_files && m_valid && stamp.unitsPerInch == m_stamp.unitsPerInch &&
                                      stamp.layoutMode == m_stamp.layoutMode
                                  ? m_build
                                  : 0;
    m_build = NextBuild();
    m_linksMeasured = 0;
    m_callouts.clear();
    if (wnd.m_root)
        for (CTreeItem* item = wnd.m_root->m_firstChild; item; item = item->m_next)
            if (item->m_poscategory > 0)
                m_callouts.push_back(item);
    RefreshBoxes(wnd, previous);
    RefreshBars(wnd, previous);
    RefreshLinks(wnd, previous, stamp.unitsPerInch);
    m_stamp = stamp;
    m_valid = true;
    ++m_builds;
}

void CTreeChartPaintIndex::RefreshBoxes(CTreeChartWnd& wnd, unsigned previous)
{
    // The working lists are kept from one build to the next: at 100,000 boxes, fresh ones cost
    // more in allocation and page faults than the walk.
    std::vector<CTreeItem*>& displayed = m_nextDisplayed;
    displayed.clear();
    for (CTreeItem* item = wnd.FirstDisplayed(); item; item = wnd.NextDisplayed(item))
        displayed.push_back(item);
    const std::size_t count = displayed.size();
    std::vector<int>& renumber = m_renumber;
    renumber.assign(m_boxFiled.size(), -1);
    std::vector<int>& added = m_added;
    added.clear();
    std::vector<tvplatform::RectI>& inner = m_nextInner;
    inner.resize(count);
    std::vector<char>& filed = m_nextFiled;
    filed.assign(count, 0);
    m_boxMoves.assign(count, kMovedOtherwise);
    m_connectors.Clear();
    for (std::size_t i = 0; i < count; ++i) {
        CTreeItem* item = displayed[i];
        const int position = static_cast<int>(i);
        const int old = FiledAt(item->m_paintMark, previous, m_boxFiled, renumber);
        if (m_files)
            item->m_paintMark = {m_build, position};
        inner[i] = item->m_innerRect;
        if (item->m_poscategory > 0)
            continue;
        if (wnd.m_layoutMode == 0) {
            tvplatform::RectI connectors = item->ConnectorArea();
            if (!connectors.IsEmpty())
                m_connectors.Add(connectors, position);
        }
        filed[i] = 1;
        if (old < 0 || m_displayed[static_cast<std::size_t>(old)] != item) {
            added.push_back(position);
            continue;
        }
        renumber[static_cast<std::size_t>(old)] = position;
        const tvplatform::RectI& was = m_inner[static_cast<std::size_t>(old)];
        const tvplatform::RectI& now = item->m_innerRect;
        if (now.left == was.left && now.right == was.right && now.bottom - now.top == was.bottom - was.top)
            m_boxMoves[i] = now.top - was.top;
    }
    m_connectors.Finish();
    m_boxes.Keep(renumber, [&](const tvplatform::RectI&, int position) {
        return displayed[static_cast<std::size_t>(position)]->m_boundsRect;
    });
    for (const int position : added)
        m_boxes.Add(displayed[static_cast<std::size_t>(position)]->m_boundsRect, position);
    m_boxes.Finish();
    m_displayed.swap(displayed);
    m_inner.swap(inner);
    m_boxFiled.swap(filed);
}

void CTreeChartPaintIndex::RefreshBars(CTreeChartWnd& wnd, unsigned previous)
{
    const std::size_t count = wnd.m_bars.size();
    std::vector<char>& wasFiled = m_nextFiled;
    wasFiled.assign(m_barCount, 1);
    std::vector<int>& renumber = m_renumber;
    renumber.assign(m_barCount, -1);
    std::vector<int>& added = m_added;
    added.clear();
    m_anyBeneath = m_anyAbove = false;
    for (std::size_t i = 0; i < count; ++i) {
        CSimpleBar& bar = *wnd.m_bars[i];
        (bar.m_index < 0 ? m_anyBeneath : m_anyAbove) = true;
        const int position = static_cast<int>(i);
        const int old = FiledAt(bar.m_paintMark, previous, wasFiled, renumber);
        if (m_files)
            bar.m_paintMark = {m_build, position};
        if (old < 0)
            added.push_back(position);
        else
            renumber[static_cast<std::size_t>(old)] = position;
    }
    m_bars.Keep(renumber, [&](const tvplatform::RectI&, int position) {
        return wnd.m_bars[static_cast<std::size_t>(position)]->m_rect;
    });
    for (const int position : added)
        m_bars.Add(wnd.m_bars[static_cast<std::size_t>(position)]->m_rect, position);
    m_bars.Finish();
    m_barCount = count;
}

int CTreeChartPaintIndex::MoveOfEnd(const CTreeItem* item) const
{
    if (!item || !m_files || item->m_paintMark.build != m_build)
        return kMovedOtherwise;
    const std::size_t at = static_cast<std::size_t>(item->m_paintMark.position);
    return at < m_boxMoves.size() ? m_boxMoves[at] : kMovedOtherwise;
}

void CTreeChartPaintIndex::RefreshLinks(CTreeChartWnd& wnd, unsigned previous, int unitsPerInch)
{
    const std::size_t count = wnd.m_links.size();
    std::vector<int>& renumber = m_renumber;
    renumber.assign(m_linkFiled.size(), -1);
    std::vector<int>& added = m_added;
    added.clear();
    std::vector<int>& shifts = m_shifts;
    shifts.assign(count, 0);
    std::vector<char>& filed = m_nextFiled;
    filed.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        CLink& link = *wnd.m_links[i];
        const int position = static_cast<int>(i);
        const int old = FiledAt(link.m_paintMark, previous, m_linkFiled, renumber);
        const int shift = link.m_shiftSinceFiled;
        const bool rerouted = link.m_reroutedSinceFiled;
        if (m_files) {
            link.m_paintMark = {m_build, position};
            link.m_shiftSinceFiled = 0;
            link.m_reroutedSinceFiled = false;
        }
        // The pointers of callouts are drawn with their callouts.
        if ((link.m_first && link.m_first->m_poscategory > 0) || (link.m_second && link.m_second->m_poscategory > 0))
            continue;
        filed[i] = 1;
        // The rectangle holds the end boxes and the route: it moved as one piece when they did.
        const bool moved = !rerouted && (!link.m_first || MoveOfEnd(link.m_first) == shift) &&
                           (!link.m_second || MoveOfEnd(link.m_second) == shift);
        if (old < 0 || !moved) {
            added.push_back(position);
            continue;
        }
        renumber[static_cast<std::size_t>(old)] = position;
        shifts[i] = shift;
    }
    // A rectangle near the ends of the coordinate range is measured again: the measure holds
    // its sides to the range, which a move would not.
    constexpr int kSafe = INT_MAX / 2;
    m_links.Keep(renumber, [&](const tvplatform::RectI& rect, int position) {
        const std::size_t at = static_cast<std::size_t>(position);
        if (shifts[at] == 0)
            return rect;
        if (rect.top <= -kSafe || rect.bottom >= kSafe) {
            ++m_linksMeasured;
            return wnd.m_links[at]->PaintBounds(unitsPerInch);
        }
        return rect.Offsetted(0, shifts[at]);
    });
    for (const int position : added)
        m_links.Add(wnd.m_links[static_cast<std::size_t>(position)]->PaintBounds(unitsPerInch), position);
    m_linksMeasured += added.size();
    m_links.Finish();
    m_linkFiled.swap(filed);
}

void CTreeChartPaintIndex::ItemsAt(const std::vector<int>& positions, std::vector<CTreeItem*>& items) const
{
    items.clear();
    items.reserve(positions.size());
    for (int position : positions)
        items.push_back(m_displayed[static_cast<size_t>(position)]);
}

void CTreeChartPaintIndex::BoxesNear(const tvplatform::RectI& area, int reach, std::vector<CTreeItem*>& items) const
{
    m_boxes.Find(area, reach, m_found);
    ItemsAt(m_found, items);
}

void CTreeChartPaintIndex::ConnectorsNear(const tvplatform::RectI& area, std::vector<CTreeItem*>& items) const
{
    m_connectors.Find(area, 0, m_found);
    ItemsAt(m_found, items);
}

void CTreeChartPaintIndex::BarsNear(const tvplatform::RectI& area, int reach, std::vector<int>& bars) const
{
    m_bars.Find(area, reach, bars);
}

void CTreeChartPaintIndex::LinksNear(const tvplatform::RectI& area, std::vector<int>& links) const
{
    m_links.Find(area, 0, links);
}

} // namespace vandrel
