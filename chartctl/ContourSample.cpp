/*
 * Reduces an item to two stretches that face a neighbour and measures how near two such items are
 * along the sibling axis. PairGap expects one sample taken as the later item and one as the
 * earlier, both for the same arrangement kind.
 */
#include "chartctl/ContourSample.h"

#include <algorithm>
#include <climits>

namespace vandrel {

ContourSample SampleContour(const CTreeItem& item, ChartOrientation kind, bool later)
{
    const RectI& band = item.m_bandRect;
    const RectI& bounds = item.m_boundsRect;
    const RectI& branch = item.m_branchRect;
    bool list = item.m_listmode != ChartListMode::None;
    switch (kind) {
    case ChartOrientation::BottomUp:
        return {band.top, later && list ? band.bottom : bounds.bottom, band.bottom, later ? band.left : band.right,
                item.m_inPoint.x};
    case ChartOrientation::LeftToRight:
        return {band.left, bounds.left, later && !list ? branch.right : band.right, item.m_inPoint.y,
                later ? band.top : band.bottom};
    case ChartOrientation::RightToLeft:
        return {band.left, bounds.right, band.right, later ? band.top : band.bottom, item.m_inPoint.y};
    default:
        return {band.top, later && list ? band.top : bounds.top, later && list ? branch.bottom : band.bottom,
                item.m_inPoint.x, later ? band.left : band.right};
    }
}

int PairGap(const ContourSample& later, const ContourSample& earlier)
{
    // The ranges are closed, so depths 0 to 10 and 10 to 20 do meet, at 10.
    if (!(earlier.to >= later.from && later.to >= earlier.from))
        return INT_MAX;
    int gap = INT_MAX;
    if (!(earlier.split < later.from || later.split < earlier.from))
        gap = std::min(gap, later.first - earlier.first);
    if (earlier.to >= later.split && later.to >= earlier.split)
        gap = std::min(gap, later.second - earlier.second);
    // Two conditions make the later item's first stretch meet the earlier one's second; the other
    // one, earlier.to >= later.from, was settled by the range test above. The last test relies on
    // it in the same way. With later.first 50 and earlier.second 38 this pair gives 12.
    if (later.split >= earlier.split)
        gap = std::min(gap, later.first - earlier.second);
    if (earlier.split >= later.split)
        gap = std::min(gap, later.second - earlier.first);
    return gap;
}

} // namespace vandrel
