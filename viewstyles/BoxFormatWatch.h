#pragma once

#include "vandrel/ChartProtocol.h"

#include <unordered_set>
#include <utility>
#include <vector>

class CZEZadoCtrl;

// The boxes of a chart that may carry formats of their own, so that the per-task override text
// can be written from them alone: the watch's boxes and whether it knows them. The charts' own
// watches add what a box's expected formats are made of, which differs by chart.
class CBoxFormatWatch
{
public:
    // An update the watch does not follow: the next text is written from every box.
    void Forget() { m_known = false; }
    // A box made or refreshed, or given formats, since the watch started.
    void Add(ChartItemHandle item)
    {
        if (m_known)
            m_items.insert(item);
    }
    template <class Items>
    void AddAll(const Items& items)
    {
        for (const ChartItemHandle item : items)
            Add(item);
    }
    // The watched boxes in no particular order (some may be gone from the chart).
    std::vector<ChartItemHandle> Items() const { return {m_items.begin(), m_items.end()}; }
    // Of some boxes, those that still stand (no callout, no item gone) with their rows, in the
    // order of their rows, once each: the order a walk over a chart built by the outline meets them.
    static std::vector<std::pair<int, ChartItemHandle>> StandingBoxesByRow(const CZEZadoCtrl& chart,
                                                                          const std::vector<ChartItemHandle>& items);

protected:
    // The watch starts again from these boxes alone.
    void Restart(const std::vector<ChartItemHandle>& items)
    {
        m_items.clear();
        m_items.insert(items.begin(), items.end());
        m_known = true;
    }
    bool Known() const { return m_known; }

private:
    bool m_known = false;
    std::unordered_set<ChartItemHandle> m_items;
};
