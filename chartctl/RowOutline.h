#pragma once

#include "chartctl/BranchOutline.h"

#include <cstdint>
#include <map>
#include <memory_resource>
#include <vector>

namespace vandrel {

// The upper outline of the slots of a row that have their places, kept while the row is
// compacted: per depth the largest sibling-axis coordinate of those slots and the slot it comes
// from (the later slot where two reach equally far). Adding a slot and measuring a slot against
// the outline take time in proportion to the pieces they cover, not to the row.
class CRowOutline
{
public:
    // The measure of a later slot's lower outline against the row: the smallest difference at a
    // common depth (INT_MAX when none) and the latest slot that comes that close.
    struct Gap
    {
        int gap;
        int slot;
    };

    void Clear() { m_pieces.clear(); }
    // Adds (a part of) slot `slot`'s upper outline: the slot takes every depth where it reaches
    // further than the slot holding it, or as far and is the later one. A slot may be added again
    // after it moved on, with later slots added since. Answers true when another slot keeps some
    // depth that the part holds.
    bool Add(const OutlineView& upper, int slot);
    Gap Measure(const OutlineView& lower) const;
    // Slots first … first + distances.size() − 1 moved on along the sibling axis by those
    // distances, within the depths [from, to): the depths they hold move on with them. Where
    // no slot moved further than a later one of them, each still holds those depths; a moved
    // slot that lay behind another somewhere (Add answered true) is then to be added again.
    void MoveOwners(int first, const std::vector<int>& distances, std::int64_t from, std::int64_t to);
    size_t PieceCount() const { return m_pieces.size(); }

private:
    struct Piece
    {
        std::int64_t to;
        int value;
        int slot;
    };
    using Map = std::pmr::map<std::int64_t, Piece>;  // keyed by the piece's first depth

    // Splits the piece that holds `depth` (not at its start) in two at `depth`.
    void SplitAt(std::int64_t depth);
    // Joins neighbouring pieces with equal values and slots between the depths from and to.
    void JoinAround(std::int64_t from, std::int64_t to);

    // The pieces' storage, kept from row to row.
    std::pmr::unsynchronized_pool_resource m_storage;
    Map m_pieces{&m_storage};
};

} // namespace vandrel
