/*
 * Answers questions about row items from a block of records fetched with one message, and refills
 * the block when a row outside it is asked for. A returned pointer leads into that block, so it
 * holds only until the next refill or Forget.
 */
#include "viewstyles/RowItemLinks.h"

#include <algorithm>
#include <utility>

CRowItemLinks::CRowItemLinks(const CZEZadoCtrl& chart, int rowCount, std::function<ChartItemHandle(int)> itemOfRow)
    : m_chart(chart), m_rowCount(rowCount), m_itemOfRow(std::move(itemOfRow))
{
}

const ChartItemLinksRecord* CRowItemLinks::Of(int row)
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    // After Forget the block is empty, so this test sends every row to a new request.
    if (row < m_first || row - m_first >= static_cast<int>(m_held.size())) {
        const int count = std::min(m_block, m_rowCount - row);
        m_held.assign(static_cast<std::size_t>(count), ChartItemLinksRecord{});
        for (int i = 0; i < count; ++i)
            m_held[static_cast<std::size_t>(i)].item = m_itemOfRow(row + i);
        m_first = row;
        if (m_chart.Send(CCM_GETITEMLINKS, static_cast<tvplatform::WParam>(count),
                         reinterpret_cast<tvplatform::LParam>(m_held.data())) == 0) {
            m_held.clear();
            return nullptr;
        }
        m_block = std::min(m_block * 2, kLargestBlock);
    }
    const ChartItemLinksRecord& held = m_held[static_cast<std::size_t>(row - m_first)];
    // The row may keep another item since the block was filled; the old answer is then withheld.
    return held.item != 0 && held.item == m_itemOfRow(row) ? &held : nullptr;
}

void CRowItemLinks::Forget()
{
    m_held.clear();
    m_block = kFirstBlock;
}
