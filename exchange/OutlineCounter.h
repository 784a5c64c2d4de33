#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// Outline numbers counted along the outline in one pass, as the records count one row's from
// the top: a level deeper than the row before starts at 1, any other counts on. Level 0 gives
// "0" (the project row).
class COutlineCounter
{
public:
    std::string Next(int level)
    {
        level = std::max(0, level);
        if (static_cast<int>(m_counters.size()) <= level)
            m_counters.resize(static_cast<std::size_t>(level) + 1, 0);
        if (level > m_previousLevel)
            m_counters[static_cast<std::size_t>(level)] = 1;
        else
            ++m_counters[static_cast<std::size_t>(level)];
        m_previousLevel = level;
        if (level == 0)
            return "0";
        std::string text;
        for (int l = 1; l <= level; ++l) {
            if (l > 1)
                text += '.';
            text += std::to_string(m_counters[static_cast<std::size_t>(l)]);
        }
        return text;
    }

private:
    std::vector<int> m_counters;
    int m_previousLevel = 0;
};
