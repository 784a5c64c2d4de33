/*
 * Turns a loose list of handles into row-ordered pairs, dropping zero handles, items of category 2
 * and items whose data is negative.
 */
#include "viewstyles/BoxFormatWatch.h"

#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>

std::vector<std::pair<int, ChartItemHandle>> CBoxFormatWatch::StandingBoxesByRow(const CZEZadoCtrl& chart,
                                                                                 const std::vector<ChartItemHandle>& items)
{
    std::vector<std::pair<int, ChartItemHandle>> boxes;
    boxes.reserve(items.size());
    for (const ChartItemHandle item : items) {
        if (item == 0 || chart.GetItemCategory(item) == 2)
            continue;
        const int row = chart.GetItemData(item);
        if (row >= 0) // not a box gone since it was watched
            boxes.emplace_back(row, item);
    }
    // Pairs sort by row and then by handle, so repeats of one box become neighbours, which unique
    // needs.
    std::sort(boxes.begin(), boxes.end());
    boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
    return boxes;
}
