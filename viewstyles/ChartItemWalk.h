#pragma once

#include "viewstyles/ZEZadoCtrl.h"

// Calls fn(item, row) for every item of the chart in pre-order whose user value is a row
// (0 or more): the task boxes, not the callouts.
template <typename Fn>
void ForEachRowItem(const CZEZadoCtrl& chart, Fn&& fn)
{
    for (ChartItemHandle item = chart.GetRootItem(); item != 0; item = chart.GetNextItemPreorder(item)) {
        const int row = chart.GetItemData(item);
        if (row >= 0)
            fn(item, row);
    }
}
