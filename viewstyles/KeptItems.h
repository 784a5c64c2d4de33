#pragma once

#include "vandrel/ChartProtocol.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

// The items the rows keep, asked of by handle. The chart issues handles in order, so those of
// one chart lie close together: a table over their range answers in one look-up, and a set
// stands in when they lie too far apart.
class CKeptItems
{
public:
    explicit CKeptItems(const std::vector<ChartItemHandle>& items)
    {
        if (items.empty())
            return;
        const auto [low, high] = std::minmax_element(items.begin(), items.end());
        m_low = *low;
        const std::uint64_t range = static_cast<std::uint64_t>(*high) - *low + 1;
        if (range <= 4 * static_cast<std::uint64_t>(items.size()) + 1024) {
            m_table.assign(static_cast<std::size_t>(range), 0);
            for (const ChartItemHandle item : items)
                m_table[item - m_low] = 1;
        } else {
            m_set.insert(items.begin(), items.end());
            m_useSet = true;
        }
    }
    bool Has(ChartItemHandle item) const
    {
        if (m_useSet)
            return m_set.count(item) != 0;
        return item >= m_low && item - m_low < m_table.size() && m_table[item - m_low] != 0;
    }

private:
    ChartItemHandle m_low = 0;
    std::vector<char> m_table;
    std::unordered_set<ChartItemHandle> m_set;
    bool m_useSet = false;
};
