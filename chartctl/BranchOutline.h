#pragma once

#include "chartctl/ContourSample.h"
#include "platform/GdiTypes.h"

#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

namespace vandrel {

// One stretch of an outline: the depths from `from` up to but not including `to` (64 bits, so
// that a stretch can end one past the largest int), the sibling-axis coordinate the outline holds
// there, and the slot of a row that the coordinate comes from.
struct OutlinePiece
{
    std::int64_t from = 0;
    std::int64_t to = 0;
    int value = 0;
    int slot = 0;
};

// later − earlier, held to the int range.
inline int OutlineDifference(int later, int earlier)
{
    return tvplatform::ClampToInt(static_cast<std::int64_t>(later) - earlier);
}

// Outline pieces seen moved by `depth` along the depth axis and `value` along the sibling axis,
// and every piece from `slot` (each from its own when slot is kOwnSlots). The pieces stay where
// they are; a view lasts as long as they do.
struct OutlineView
{
    static constexpr int kOwnSlots = -1;

    std::span<const OutlinePiece> pieces;
    std::int64_t depth = 0;
    std::int64_t value = 0;
    int slot = kOwnSlots;

    size_t Size() const { return pieces.size(); }
    bool Empty() const { return pieces.empty(); }
    OutlinePiece At(size_t n) const
    {
        const OutlinePiece& p = pieces[n];
        return OutlinePiece{p.from + depth, p.to + depth, tvplatform::ClampToInt(p.value + value),
                            slot == kOwnSlots ? p.slot : slot};
    }
    std::int64_t From() const { return pieces.front().from + depth; }
    std::int64_t To() const { return pieces.back().to + depth; }
    // The index of the first piece that ends after `at`.
    size_t FirstEndingAfter(std::int64_t at) const;
};

// Which side of a branch an outline follows: Lower holds, per depth, the smallest sibling-axis
// coordinate of the branch's items sampled as the later branch of a pair (the side it turns to
// earlier siblings); Upper the largest coordinate of its items sampled as the earlier branch.
enum class OutlineSide { Lower, Upper };

// The smallest difference of a later branch's lower outline and an earlier branch's upper
// outline at a depth both hold; INT_MAX when they hold no common depth. The outline of a set of
// items is the union of the outlines of its parts, so the gap between two sets is the smallest gap
// between their parts.
int OutlineGap(const OutlineView& laterLower, const OutlineView& earlierUpper);

// The outline of one side of a set of branch items: for every depth that some item covers, the
// extreme coordinate that the items hold there, as sorted, disjoint pieces. The gap between a
// later branch and earlier ones is then the smallest difference of the later branch's lower
// outline and the earlier branches' upper outline at a common depth, which is what comparing
// every pair of their items gives: an item covers the whole depths from its first stretch to its
// second (closed), with both coordinates at the depth where they meet.
class CBranchOutline
{
public:
    explicit CBranchOutline(OutlineSide side = OutlineSide::Lower,
                            std::pmr::memory_resource* storage = std::pmr::get_default_resource())
        : m_side(side), m_pieces(storage)
    {
    }

    OutlineSide Side() const { return m_side; }
    // Empties the outline (keeping its storage) and gives it a side.
    void Reset(OutlineSide side)
    {
        m_side = side;
        m_pieces.clear();
    }
    const std::pmr::vector<OutlinePiece>& Pieces() const { return m_pieces; }
    bool Empty() const { return m_pieces.empty(); }
    // The pieces as they are, or moved (see OutlineView).
    OutlineView View(std::int64_t depth = 0, std::int64_t value = 0, int slot = OutlineView::kOwnSlots) const
    {
        return OutlineView{m_pieces, depth, value, slot};
    }

    // The outline of one item's sample, every piece from `slot`. False, with the outline left
    // empty, when the sample's stretches are out of order (from > split or split > to): such an
    // item is compared pair by pair instead.
    bool SetSample(const ContourSample& sample, int slot);
    // Makes this outline the one of two outlines of this side together (neither of them this
    // one): where both hold a depth the extreme coordinate wins; at equal coordinates the larger
    // slot.
    void SetCombined(const OutlineView& a, const OutlineView& b);

private:
    // Adds a piece after the last one, joining it to the last one when they continue each other.
    void Append(std::int64_t from, std::int64_t to, int value, int slot);

    OutlineSide m_side;
    std::pmr::vector<OutlinePiece> m_pieces;
};

} // namespace vandrel
