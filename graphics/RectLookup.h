#pragma once

#include "platform/GdiTypes.h"

#include <vector>

namespace tvplatform {

// Rectangles of a sequence (items, bars, links) found by where they lie, so that a repaint
// visits what may meet the repainted area instead of the whole sequence. The rectangles are
// sorted by top and cut into short blocks that keep their lowest bottom; a query skips every
// block ending above the area and stops at the first rectangle starting below it, so that a
// few tall rectangles (links across many rows) cost a block each, not the rest of the chart.
class RectLookup
{
public:
    void Clear();
    // A rectangle and its position in the sequence; left > right or top > bottom are taken as
    // the rectangle between the two.
    void Add(const RectI& rect, int position);
    // Keeps, of what the lookup holds, the rectangles whose positions `renumber` maps to new ones
    // (indexed by the old position; a negative value or a position past its end drops the
    // rectangle), each replaced by what `rectOf(old rectangle, new position)` gives. Add then
    // adds more, and Finish sorts what was added in among what was kept.
    template <typename RectOf>
    void Keep(const std::vector<int>& renumber, RectOf rectOf)
    {
        std::size_t kept = 0;
        for (const SEntry& e : m_entries) {
            if (e.position < 0 || static_cast<std::size_t>(e.position) >= renumber.size() ||
                renumber[static_cast<std::size_t>(e.position)] < 0)
                continue;
            const int position = renumber[static_cast<std::size_t>(e.position)];
            m_entries[kept++] = Entry(rectOf(RectI{e.left, e.top, e.right, e.bottom}, position), position);
        }
        m_entries.resize(kept);
        m_blockBottoms.clear();
        m_kept = kept;
    }
    // Sorts what was added; queries answer only after it.
    void Finish();
    // The positions, ascending, of the rectangles that meet or touch the area grown by reach on
    // every side (a superset of those whose intersection with it is not empty).
    void Find(const RectI& area, int reach, std::vector<int>& positions) const;

private:
    struct SEntry
    {
        int left, top, right, bottom;
        int position;
    };
    static SEntry Entry(const RectI& rect, int position);
    static constexpr size_t kBlock = 32;
    std::size_t m_kept = 0;          // entries kept by Keep, ahead of those added since
    std::vector<SEntry> m_entries;   // by top
    std::vector<int> m_blockBottoms; // the lowest bottom of each block
};

} // namespace tvplatform
