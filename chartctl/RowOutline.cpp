/*
 * Holds the outline as a map of depth pieces that do not overlap, each with its end, the furthest
 * value and the slot it comes from. Adding splits the held pieces at the ends of the new one, so
 * that each lies wholly inside or outside it, then settles them one by one, fills the empty depths
 * and joins equal neighbours again. Measuring and moving only walk the pieces that touch the asked
 * depths.
 */
#include "chartctl/RowOutline.h"

#include <algorithm>
#include <climits>

namespace vandrel {

void CRowOutline::SplitAt(std::int64_t depth)
{
    auto it = m_pieces.upper_bound(depth);
    if (it == m_pieces.begin())
        return;
    --it;
    if (it->first == depth || it->second.to <= depth)
        return;
    // A piece over 0 to 10 split at 4 becomes 0 to 4 and 4 to 10, both with the same value and
    // slot.
    Piece tail = it->second;
    it->second.to = depth;
    m_pieces.emplace_hint(std::next(it), depth, tail);
}

void CRowOutline::JoinAround(std::int64_t from, std::int64_t to)
{
    // Begins one piece early, as the piece before `from` may join the first one in the range.
    auto it = m_pieces.lower_bound(from);
    if (it != m_pieces.begin())
        --it;
    while (it != m_pieces.end() && it->first <= to) {
        auto next = std::next(it);
        if (next == m_pieces.end())
            break;
        if (it->second.to == next->first && it->second.value == next->second.value && it->second.slot == next->second.slot) {
            // `it` stays where it is after a join, so a whole run of equal pieces melts into one.
            it->second.to = next->second.to;
            m_pieces.erase(next);
        } else {
            it = next;
        }
    }
}

bool CRowOutline::Add(const OutlineView& upper, int slot)
{
    bool behind = false;
    for (size_t n = 0; n < upper.Size(); ++n) {
        OutlinePiece p = upper.At(n);
        SplitAt(p.from);
        SplitAt(p.to);
        std::int64_t depth = p.from;
        auto it = m_pieces.lower_bound(p.from);
        // With 0 to 10 held by slot 1 at 5, adding 4 to 12 for slot 2 at 7 leaves 0 to 4 with slot
        // 1; slot 2 takes 4 to 10, gets a new piece 10 to 12, and the two join into 4 to 12.
        while (depth < p.to) {
            if (it != m_pieces.end() && it->first == depth) {
                // An existing piece within [p.from, p.to): the slot takes it unless another
                // slot reaches further (or as far, being the later one); a piece of the slot
                // itself keeps the further of the two.
                Piece& old = it->second;
                if (old.slot == slot) {
                    old.value = std::max(old.value, p.value);
                } else if (old.value > p.value || (old.value == p.value && old.slot > slot)) {
                    behind = true;
                } else {
                    old.value = p.value;
                    old.slot = slot;
                }
                depth = old.to;
                ++it;
            } else {
                // Depths no earlier slot holds.
                std::int64_t end = it != m_pieces.end() && it->first < p.to ? it->first : p.to;
                // `it` still points to the piece after the new one, since inserting into a map
                // leaves its iterators valid, so the walk goes on from there.
                m_pieces.emplace_hint(it, depth, Piece{end, p.value, slot});
                depth = end;
            }
        }
        JoinAround(p.from, p.to);
    }
    return behind;
}

CRowOutline::Gap CRowOutline::Measure(const OutlineView& lower) const
{
    Gap result{INT_MAX, 0};
    for (size_t n = 0; n < lower.Size(); ++n) {
        OutlinePiece p = lower.At(n);
        // upper_bound passes over a piece that starts at or before p.from; the step back fetches
        // it if it reaches past p.from.
        auto it = m_pieces.upper_bound(p.from);
        if (it != m_pieces.begin() && std::prev(it)->second.to > p.from)
            --it;
        for (; it != m_pieces.end() && it->first < p.to; ++it) {
            int gap = OutlineDifference(p.value, it->second.value);
            if (gap < result.gap) {
                result.gap = gap;
                result.slot = it->second.slot;
            } else if (gap == result.gap) {
                result.slot = std::max(result.slot, it->second.slot);
            }
        }
    }
    return result;
}

void CRowOutline::MoveOwners(int first, const std::vector<int>& distances, std::int64_t from, std::int64_t to)
{
    auto it = m_pieces.upper_bound(from);
    if (it != m_pieces.begin() && std::prev(it)->second.to > from)
        --it;
    for (; it != m_pieces.end() && it->first < to; ++it) {
        // Slots outside the moved range keep their values. The depth keys never change here, so
        // the pieces are altered in place, and the sum is made in 64 bits and clamped.
        int n = it->second.slot - first;
        if (n >= 0 && n < static_cast<int>(distances.size()))
            it->second.value = tvplatform::ClampToInt(static_cast<std::int64_t>(it->second.value) + distances[static_cast<size_t>(n)]);
    }
}

} // namespace vandrel
