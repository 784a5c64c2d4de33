#include "graphics/RectLookup.h"

#include <algorithm>

namespace tvplatform {

void RectLookup::Clear()
{
    m_entries.clear();
    m_blockBottoms.clear();
    m_kept = 0;
}

RectLookup::SEntry RectLookup::Entry(const RectI& rect, int key)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom), key};
}

void RectLookup::Add(const RectI& rect, int key)
{
    m_entries.push_back(Entry(rect, key));
}

void RectLookup::SortNearlySorted(std::vector<SEntry>::iterator first, std::vector<SEntry>::iterator last)
{
    const auto byTop = [](const SEntry& a, const SEntry& b) { return a.top < b.top; };
    // Insertion while the entries moved stay few steps from their places; past a budget of
    // steps in proportion to the count, the rest is left to a full sort.
    const std::size_t budget = 4 * static_cast<std::size_t>(last - first) + 64;
    std::size_t steps = 0;
    for (auto i = first; i != last; ++i) {
        if (i == first || !byTop(*i, *(i - 1)))
            continue;
        const SEntry moved = *i;
        auto j = i;
        for (; j != first && byTop(moved, *(j - 1)); --j) {
            *j = *(j - 1);
            if (++steps > budget) {
                *(j - 1) = moved;  // every entry is in the range once again, in some order
                std::sort(first, last, byTop);
                return;
            }
        }
        *j = moved;
    }
}

void RectLookup::Finish()
{
    // Boxes and bars mostly arrive in row order, already sorted by top; rectangles kept from
    // before stay sorted when they moved alike (or nearly so), and the few added are merged in
    // among them.
    const auto byTop = [](const SEntry& a, const SEntry& b) { return a.top < b.top; };
    const auto added = m_entries.begin() + static_cast<std::ptrdiff_t>(std::min(m_kept, m_entries.size()));
    SortNearlySorted(m_entries.begin(), added);
    if (!std::is_sorted(added, m_entries.end(), byTop))
        std::sort(added, m_entries.end(), byTop);
    if (added != m_entries.begin() && added != m_entries.end() && byTop(*added, *(added - 1)))
        std::inplace_merge(m_entries.begin(), added, m_entries.end(), byTop);
    m_kept = 0;
    m_blockBottoms.clear();
    for (size_t first = 0; first < m_entries.size(); first += kBlock) {
        int bottom = m_entries[first].bottom;
        for (size_t i = first; i < std::min(first + kBlock, m_entries.size()); ++i)
            bottom = std::max(bottom, m_entries[i].bottom);
        m_blockBottoms.push_back(bottom);
    }
}

void RectLookup::Find(const RectI& area, int reach, std::vector<int>& keys) const
{
    keys.clear();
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
                keys.push_back(e.key);
        }
    }
    std::sort(keys.begin(), keys.end());
}

} // namespace tvplatform
