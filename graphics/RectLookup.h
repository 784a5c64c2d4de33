#pragma once

#include "platform/GdiTypes.h"

#include <vector>

namespace tvplatform {

// Rectangles of a sequence (items, bars, links) found by where they lie, so that a repaint
// visits what may meet the repainted area instead of the whole sequence. Each rectangle carries
// a key (its position in the sequence, or any number that names it). The rectangles are sorted
// by top and cut into short blocks that keep their lowest bottom; a query skips every block
// ending above the area and stops at the first rectangle starting below it, so that a few tall
// rectangles (links across many rows) cost a block each, not the rest of the chart.
class RectLookup
{
public:
    void Clear();
    // A rectangle and its key; left > right or top > bottom are taken as the rectangle between
    // the two.
    void Add(const RectI& rect, int key);
    // Keeps the rectangles for which `keep(key, rect)` answers true, with the key and rectangle
    // as it leaves them (a rectangle moved need not stay in order: Finish sorts again). Add then
    // adds more, and Finish sorts what was added in among what was kept.
    template <typename KeepFn>
    void KeepIf(KeepFn keep)
    {
        std::size_t kept = 0;
        for (const SEntry& e : m_entries) {
            int key = e.key;
            RectI rect{e.left, e.top, e.right, e.bottom};
            if (keep(key, rect))
                m_entries[kept++] = Entry(rect, key);
        }
        m_entries.resize(kept);
        m_blockBottoms.clear();
        m_kept = kept;
    }
    // Sorts what was added; queries answer only after it.
    void Finish();
    // The keys, ascending, of the rectangles that meet or touch the area grown by reach on every
    // side (a superset of those whose intersection with it is not empty).
    void Find(const RectI& area, int reach, std::vector<int>& keys) const;
    std::size_t Size() const { return m_entries.size(); }

private:
    struct SEntry
    {
        int left, top, right, bottom;
        int key;
    };
    static SEntry Entry(const RectI& rect, int key);
    // Sorts entries that are nearly in order (a few moved a little) in about one pass; any
    // other order by a full sort.
    static void SortNearlySorted(std::vector<SEntry>::iterator first, std::vector<SEntry>::iterator last);
    static constexpr size_t kBlock = 32;
    std::size_t m_kept = 0;          // entries kept by KeepIf, ahead of those added since
    std::vector<SEntry> m_entries;   // by top
    std::vector<int> m_blockBottoms; // the lowest bottom of each block
};

} // namespace tvplatform
