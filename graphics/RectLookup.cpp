#include "graphics/RectLookup.h"

#include <algorithm>

namespace tvplatform {

void RectLookup::Clear()
{
    m_entries.clear();
    m_blockBottoms.clear();
    m_kept = 0;
}

RectLookup::SEntry RectLookup::Entry(const RectI& rect, int position)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom), position};
}

void RectLookup::Add(const RectI& rect, int position)
{
    m_entries.push_back(Entry(rect, position));
}

void RectLookup::Finish()
{
    // Boxes and bars mostly arrive in row order, already sorted by top; rectangles kept from
    // before stay sorted when they moved alike, and the few added are merged in among them.
    const auto byTop = [](const SEntry& a, const SEntry& b) { return a.top < b.top; };
    const auto added = m_entries.begin() + static_cast<std::ptrdiff_t>(std::min(m_kept, m_entries.size()));
    if (std::is_sorted(m_entries.begin(), added, byTop)) {
        if (!std::is_sorted(added, m_entries.end(), byTop))
            std::stable_sort(added, m_entries.end(), byTop);
        if (added != m_entries.begin() && added != m_entries.end() && byTop(*added, *(added - 1)))
            std::inplace_merge(m_entries.begin(), added, m_entries.end(), byTop);
    } else {
        std::stable_sort(m_entries.begin(), m_entries.end(), byTop);
    }
    m_kept = 0;
    m_blockBottoms.clear();
    for (size_t first = 0; first < m_entries.size(); first += kBlock) {
        int bottom = m_entries[first].bottom;
        for (size_t i = first; i < std::min(first + kBlock, m_entries.size()); ++i)
            bottom = std::max(bottom, m_entries[i].bottom);
        m_blockBottoms.push_back(bottom);
    }
}

void RectLookup::Find(const RectI& area, int reach, std::vector<int>& positions) const
{
    positions.clear();
    // In 64 bits: the area and the reach may lie near the ends of the coordinate range.
    const long long left = static_cast<long long>(std::min(area.left, area.right)) - reach;
    const long long top = static_cast<long long>(std::min(area.top, area.bottom)) - reach;
    const long long right = static_cast<long long>(std::max(area.left, area.right)) + reach;
    const long long bottom = static_cast<long long>(std::max(area.top, area.bottom)) + reach;
    for (size_t block = 0; block < m_blockBottoms.size(); ++block) {
        const size_t first = block * kBlock;
        if (m_entries[first].top > bottom)
            break;
        if (m_blockBottoms[block] < top)
            continue;
        for (size_t i = first; i < std::min(first + kBlock, m_entries.size()); ++i) {
            const SEntry& e = m_entries[i];
            if (e.top > bottom)
                break;
            if (e.bottom >= top && e.left <= right && e.right >= left)
                positions.push_back(e.position);
        }
    }
    std::sort(positions.begin(), positions.end());
}

} // namespace tvplatform
