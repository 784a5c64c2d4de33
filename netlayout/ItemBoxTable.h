#pragma once

#include "vandrel/ChartProtocol.h"

#include <vector>

class CZEZadoCtrl;

// The boxes (part -6) of chart items as the chart gave them, sorted by item: the end boxes the
// dependency lines are routed on, asked of the chart in one message rather than once per line
// end. An item the chart does not know has no box.
class CItemBoxTable
{
public:
    // The boxes of the items (0 and repeats left out), all asked anew.
    void Assign(std::vector<ChartItemHandle> items, const CZEZadoCtrl& chart);
    // The boxes of these items asked again (an item not yet in the table joins it).
    void Refresh(std::vector<ChartItemHandle> items, const CZEZadoCtrl& chart);
    // Boxes moved by an offset each, as their items were placed elsewhere without being measured
    // again; an item the table does not hold is put into `unknown`.
    struct SShift
    {
        ChartItemHandle item = 0;
        int dx = 0, dy = 0;
    };
    void Shift(const std::vector<SShift>& shifts, std::vector<ChartItemHandle>& unknown);
    // Only the boxes of these items stay.
    void Retain(std::vector<ChartItemHandle> items);
    const ChartRect* Find(ChartItemHandle item) const;
    // Every item with its box as the table holds it, in item order (for the tests' comparisons).
    struct SBox
    {
        ChartItemHandle item = 0;
        bool known = false;
        ChartRect rect;
    };
    const std::vector<SBox>& Boxes() const { return m_boxes; }

private:
    static void Ask(std::vector<SBox>& boxes, const CZEZadoCtrl& chart);
    // The chart numbers its items from 1 up: while the numbers stay near the count, each item's
    // place in the table is kept by number, so that a line end is found without a search.
    void Index();
    std::vector<SBox> m_boxes;
    std::vector<int> m_slot; // by item: its place in m_boxes, -1 none; empty: found by halving
};
