/*
 * Answers which chart items lie near a client rectangle from a cached spatial lookup. ItemsNear
 * rebuilds the cache first if it was invalidated or its stamp no longer matches the chart, then
 * searches in chart units. The lookup stores positions into m_items, so the two are always
 * refilled together.
 */
#include "chartviews/ChartPaintIndex.h"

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
    m_items.clear();
    m_lookup.Clear();
    // A box lies within its bounds (its border and shadow around it): the bounds alone place it.
    for (ChartItemHandle item = chart.GetNextItem(5, 0); item; item = chart.GetNextItem(16, item)) {
        ChartRect rect;
        // An item without a rectangle is left out before either container grows, so the next
        // item's position still equals its index in m_items.
        if (!chart.GetItemRect(-3, item, rect))
            continue;
        m_lookup.Add({rect.left, rect.top, rect.right, rect.bottom}, static_cast<int>(m_items.size()));
        m_items.push_back(item);
    }
    m_lookup.Finish();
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
    // With a client right edge of 100 and a reach of 4, the search extends to 104. The reach is
    // added before the conversion because it is in pixels.
    ChartPoint last{client.right + reach, client.bottom + reach};
    chart.Send(CCM_CLIENTTOCHART, 0, &first);
    chart.Send(CCM_CLIENTTOCHART, 0, &last);
    // Each axis is sorted after the conversion, so the area is well formed whichever corner has
    // the smaller chart coordinate.
    const tvplatform::RectI area{std::min(first.x, last.x) - 1, std::min(first.y, last.y) - 1,
                                 std::max(first.x, last.x) + 1, std::max(first.y, last.y) + 1};
    m_lookup.Find(area, 0, m_found);
    out.reserve(m_found.size());
    for (int position : m_found)
        out.push_back(m_items[static_cast<size_t>(position)]);
}
