#pragma once

#include "graphics/RectLookup.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <vector>

// The displayed items of a chart by where they lie in chart units, so that a repaint or a hover
// asks the chart only about the items near the area instead of every item.
// The owner invalidates it whenever the chart may have been laid out anew; it also rebuilds
// itself when the chart's box count or extent differ from when it was built. Zooming and
// scrolling change only how chart units map to the window, so the index stays.
class CChartPaintIndex
{
public:
    void Invalidate() { m_valid = false; }
    // The displayed items, in display order, whose bounds meet the client rectangle grown by
    // reach pixels on every side.
    void ItemsNear(const CZEZadoCtrl& chart, const ChartRect& client, int reach, std::vector<ChartItemHandle>& out);

private:
    struct SStamp
    {
        int boxes = -1;
        ChartRect extent;
        bool operator==(const SStamp& other) const
        {
            return boxes == other.boxes && extent.left == other.extent.left &&
                   extent.top == other.extent.top && extent.right == other.extent.right &&
                   extent.bottom == other.extent.bottom;
        }
    };
    static SStamp StampOf(const CZEZadoCtrl& chart);
    void Rebuild(const CZEZadoCtrl& chart);

    bool m_valid = false;
    SStamp m_stamp;
    std::vector<ChartItemHandle> m_items;  // the placed items, in display order
    tvplatform::RectLookup m_lookup;       // their bounds in chart units, by position in m_items
    std::vector<int> m_found;
};
