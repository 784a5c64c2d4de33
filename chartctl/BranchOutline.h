#pragma once

#include "chartctl/ContourSample.h"
#include "platform/graphics/GdiTypes.h"

#include <cstdint>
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

// Which side of a branch an outline follows: Lower holds, per depth, the smallest sibling-axis
// coordinate of the branch's items sampled as the later branch of a pair (the side it turns to
// earlier siblings); Upper the largest coordinate of its items sampled as the earlier branch.
enum class OutlineSide { Lower, Upper };

// The outline of one side of a set of branch items: for every depth that some item covers, the
// extreme coordinate that the items hold there, as sorted, disjoint pieces. The gap between a
// later branch and earlier ones is then the smallest difference of the later branch's lower
// outline and the earlier branches' upper outline at a common depth, which is what comparing
// every pair of their items gives: an item covers the whole depths from its first stretch to its
// second (closed), with both coordinates at the depth where they meet.
class CBranchOutline
{
public:
    explicit CBranchOutline(OutlineSide side = OutlineSide::Lower) : m_side(side) {}

    OutlineSide Side() const { return m_side; }
    const std::vector<OutlinePiece>& Pieces() const { return m_pieces; }
    bool Empty() const { return m_pieces.empty(); }
    std::int64_t From() const { return m_pieces.front().from; }
    std::int64_t To() const { return m_pieces.back().to; }

    // The outline of one item's sample, every piece from `slot`. False, with the outline left
    // empty, when the sample's stretches are out of order (from > split or split > to): such an
    // item is compared pair by pair instead.
    bool SetSample(const ContourSample& sample, int slot);

    // Makes this outline the one of `own` and `other` together (both of this side), `other`
    // moved by `depth` along the depth axis and `value` along the sibling axis with every piece of
    // it from `otherSlot`. Where both hold a depth the extreme coordinate wins; at equal
    // coordinates the larger slot. `own` and `other` are not this outline.
    void SetCombined(const CBranchOutline& own, const CBranchOutline& other, std::int64_t depth, std::int64_t value,
                     int otherSlot);
    // Adds this outline's pieces, moved and from `slot` as SetCombined moves `other`, to `out`.
    void AppendMoved(std::vector<OutlinePiece>& out, std::int64_t depth, std::int64_t value, int slot) const;
    // The outline of any number of pieces of one side, in any order and overlapping.
    static CBranchOutline Envelope(OutlineSide side, std::vector<OutlinePiece> pieces);

    // The smallest difference of this later branch's lower outline and an earlier branch's upper
    // outline at a depth both hold; INT_MAX when they hold no common depth.
    int GapTo(const CBranchOutline& earlierUpper) const;

private:
    // Adds a piece after the last one, joining it to the last one when they continue each other.
    void Append(std::int64_t from, std::int64_t to, int value, int slot);

    OutlineSide m_side;
    std::vector<OutlinePiece> m_pieces;
};

} // namespace vandrel
