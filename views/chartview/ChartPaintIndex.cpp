/*
 * Finds the chart items near a client rectangle without testing every box. Boxes are kept sorted
 * by top edge, so a binary search and a short scan give the candidates, which are returned in the
 * chart's own order. ItemsNear rebuilds the index itself when it is not valid or the chart's box
 * count or extent has changed.
 */
#include "views/chartview/ChartPaintIndex.h"

#include <algorithm>

CChartPaintIndex::SStamp CChartPaintIndex::StampOf(const CZEZadoCtrl& chart)
{
    SStamp stamp;
    stamp.boxes = chart.GetBoxCount();
    stamp.extent = chart.GetExtent();
    return stamp;
}

void CChartPaintIndex::Rebuild(const CZEZadoCtrl& chart)
{
    m_byTop.clear();
    m_tallest = 0;
    int order = 0;
    // A box lies within its bounds (its border and shadow around it): the bounds alone place it.
    for (ChartItemHandle item = chart.GetNextItem(5, 0); item; item = chart.GetNextItem(16, item), ++order) {
        ChartRect rect;
        if (!chart.GetItemRect(-3, item, rect))
            continue;
        m_byTop.push_back({rect, item, order});
        m_tallest = std::max(m_tallest, rect.bottom - rect.top);
    }
    std::stable_sort(m_byTop.begin(), m_byTop.end(),
                     [](const SEntry& a, const SEntry& b) { return a.rect.top < b.rect.top; });
    m_stamp = StampOf(chart);
    m_valid = true;
}

void CChartPaintIndex::ItemsNear(const CZEZadoCtrl& chart, const ChartRect& client, int reach,
                                 std::vector<ChartItemHandle>& out)
{
    out.clear();
    if (!m_valid || !(StampOf(chart) == m_stamp))
        Rebuild(chart);
    // The area in chart units, a unit wider on each side against rounding.
    ChartPoint first{client.left - reach, client.top - reach};
    ChartPoint last{client.right + reach, client.bottom + reach};
    chart.Send(CCM_CLIENTTOCHART, 0, &first);
    chart.Send(CCM_CLIENTTOCHART, 0, &last);
    const ChartRect area{std::min(first.x, last.x) - 1, std::min(first.y, last.y) - 1, std::max(first.x, last.x) + 1,
                         std::max(first.y, last.y) + 1};
    // Boxes starting above the area by more than the tallest box cannot reach into it.
    const long long lowest = static_cast<long long>(area.top) - m_tallest;
    // With area.top 500 and a tallest box of 80, the search starts at top 420: a box at 410 ends
    // by 490. The subtraction is done in long long so it can't overflow.
    auto from = std::lower_bound(m_byTop.begin(), m_byTop.end(), lowest,
                                 [](const SEntry& e, long long top) { return e.rect.top < top; });
    std::vector<const SEntry*> found;
    // Tops ascend, so the first box starting below the area ends the scan.
    for (auto it = from; it != m_byTop.end() && it->rect.top <= area.bottom; ++it) {
        const ChartRect& r = it->rect;
        if (r.left <= area.right && area.left <= r.right && r.top <= area.bottom && area.top <= r.bottom)
            found.push_back(&*it);
    }
    // Sorting by top lost the chart's order; the saved walk number restores it.
    std::sort(found.begin(), found.end(), [](const SEntry* a, const SEntry* b) { return a->order < b->order; });
    out.reserve(found.size());
    for (const SEntry* entry : found)
        out.push_back(entry->item);
}
