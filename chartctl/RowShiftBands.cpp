#include "chartctl/RowShiftBands.h"

#include <algorithm>

namespace vandrel {

CRowShiftBands::CRowShiftBands(const std::vector<int>& tops, const std::vector<int>& newTops) : m_tops(tops)
{
    m_moves.reserve(tops.size());
    for (std::size_t i = 0; i < tops.size(); ++i)
        m_moves.push_back(newTops[i] - tops[i]);
    if (tops.size() < 2)
        return;
    // About one band to a step on average; the steps are counted in 64 bits, as the tops may
    // span the whole coordinate range.
    const long long span = static_cast<long long>(tops.back()) - tops.front() + 1;
    const std::size_t steps = tops.size();
    m_step = std::max<long long>(1, (span + static_cast<long long>(steps) - 1) / static_cast<long long>(steps));
    m_steps.resize(steps);
    std::size_t band = 0;
    for (std::size_t k = 0; k < steps; ++k) {
        const long long y = tops.front() + static_cast<long long>(k) * m_step;
        while (band + 1 < tops.size() && tops[band + 1] <= y)
            ++band;
        m_steps[k] = band;
    }
}

int CRowShiftBands::MoveAt(int y)
{
    if (m_tops.empty() || y < m_tops.front())
        return 0;
    if (!InBand(m_last, y)) {
        if (InBand(m_last + 1, y)) {
            ++m_last;
        } else if (m_steps.empty()) {
            m_last = static_cast<std::size_t>(std::upper_bound(m_tops.begin(), m_tops.end(), y) - m_tops.begin()) - 1;
        } else {
            // The band lies between the bands of y's step and of the next step.
            const std::size_t k =
                std::min(static_cast<std::size_t>((static_cast<long long>(y) - m_tops.front()) / m_step), m_steps.size() - 1);
            const std::size_t low = m_steps[k];
            const std::size_t high = k + 1 < m_steps.size() ? m_steps[k + 1] : m_tops.size() - 1;
            const auto first = m_tops.begin() + static_cast<std::ptrdiff_t>(low);
            const auto last = m_tops.begin() + static_cast<std::ptrdiff_t>(high) + 1;
            m_last = static_cast<std::size_t>(std::upper_bound(first, last, y) - m_tops.begin()) - 1;
        }
    }
    return m_moves[m_last];
}

} // namespace vandrel
