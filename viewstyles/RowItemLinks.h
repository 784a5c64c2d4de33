#pragma once

#include "viewstyles/ZEZadoCtrl.h"

#include <functional>
#include <vector>

// The chart's answers about the items of consecutive rows (parent, siblings, first child, value
// and box style), asked a block of rows at a time, for a walk of every row against the items.
// The answers hold until the chart changes: the walk calls Forget after each change, and the
// next question asks again from its row on, with a block that grows again while nothing
// changes, so that changes here and there cost a small block each.
class CRowItemLinks
{
public:
    // `itemOfRow(row)`: the item the row keeps (0: none).
    CRowItemLinks(const CZEZadoCtrl& chart, int rowCount, std::function<ChartItemHandle(int)> itemOfRow);

    // The answer for the row's item, asked with the rows after it when not held; null when the
    // chart refuses the question (the caller then asks item by item).
    const ChartItemLinksRecord* Of(int row);
    void Forget();

private:
    static constexpr int kFirstBlock = 64;
    static constexpr int kLargestBlock = 4096;

    const CZEZadoCtrl& m_chart;
    int m_rowCount;
    std::function<ChartItemHandle(int)> m_itemOfRow;
    std::vector<ChartItemLinksRecord> m_held; // the answers of rows m_first … m_first + size - 1
    int m_first = 0;
    int m_block = kFirstBlock;
};
