#pragma once

#include <cstddef>
#include <vector>

namespace vandrel {

// The bands of a row shift (CCM_SHIFTROWS): from each band's top on to the next band's, what
// stands there moves by the band's move; nothing above the first band moves. A row's top in
// chart units is rounded from the pixels above it, so neighbouring rows may move by one unit
// more or less and the bands may be as many as the rows; a band is found in a few steps however
// many there are, from a table of the bands at even steps down the chart, and the band of the
// last answer and the one after it are tried first (boxes and bars come in row order).
class CRowShiftBands
{
public:
    // Ascending tops, each band's new top beside it.
    CRowShiftBands(const std::vector<int>& tops, const std::vector<int>& newTops);

    bool Empty() const { return m_tops.empty(); }
    int FirstTop() const { return m_tops.front(); }
    // The move of the band y lies in; 0 above the first band.
    int MoveAt(int y);

private:
    bool InBand(std::size_t band, int y) const
    {
        return band < m_tops.size() && m_tops[band] <= y && (band + 1 == m_tops.size() || y < m_tops[band + 1]);
    }

    std::vector<int> m_tops;
    std::vector<int> m_moves;
    // m_steps[k]: the band holding the first top plus k steps of m_step units.
    std::vector<std::size_t> m_steps;
    long long m_step = 1;
    std::size_t m_last = 0;
};

} // namespace vandrel
