/*
 * Builds the outline of one side of a set of branch items, depth by depth, and measures how close
 * two such outlines come. SetSample turns one item's sample into pieces, SetCombined sweeps two
 * outlines into a new one, and OutlineGap compares a later branch's lower outline with an earlier
 * branch's upper one. All of it rests on pieces being sorted by depth and disjoint: the writers
 * hand Append their stretches in ascending order, and the searches and early exits rely on that.
 */
#include "chartctl/BranchOutline.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace vandrel {

namespace {

constexpr std::int64_t kNoDepth = std::numeric_limits<std::int64_t>::max();

// Of two pieces that hold the same depth, the one whose coordinate the outline keeps.
const OutlinePiece& Winner(const OutlinePiece& a, const OutlinePiece& b, OutlineSide side)
{
    // Upper keeps the larger value and Lower the smaller: of 30 and 50, Upper returns 50 and Lower
    // 30.
    if (a.value != b.value)
        return (side == OutlineSide::Upper) == (a.value > b.value) ? a : b;
    return a.slot >= b.slot ? a : b;
}

} // namespace

size_t OutlineView::FirstEndingAfter(std::int64_t at) const
{
    // Moving `at` back once spares shifting each piece. With depth 100, at 130 becomes 30, and a
    // piece ending at 30 is passed over because `to` is exclusive.
    std::int64_t local = at - depth;
    auto it = std::partition_point(pieces.begin(), pieces.end(), [local](const OutlinePiece& p) { return p.to <= local; });
    return static_cast<size_t>(it - pieces.begin());
}

int OutlineGap(const OutlineView& laterLower, const OutlineView& earlierUpper)
{
    // Walk the shorter outline and look each of its pieces up in the longer one.
    bool walkLater = laterLower.Size() <= earlierUpper.Size();
    const OutlineView& walked = walkLater ? laterLower : earlierUpper;
    const OutlineView& searched = walkLater ? earlierUpper : laterLower;
    int gap = INT_MAX;
    for (size_t w = 0; w < walked.Size(); ++w) {
        OutlinePiece p = walked.At(w);
        for (size_t n = searched.FirstEndingAfter(p.from); n < searched.Size(); ++n) {
            OutlinePiece q = searched.At(n);
            // Pieces ascend, so none after this one can overlap p either.
            if (q.from >= p.to)
                break;
            gap = std::min(gap, walkLater ? OutlineDifference(p.value, q.value) : OutlineDifference(q.value, p.value));
        }
    }
    return gap;
}

void CBranchOutline::Append(std::int64_t from, std::int64_t to, int value, int slot)
{
    if (!m_pieces.empty()) {
        OutlinePiece& last = m_pieces.back();
        if (last.to == from && last.value == value && last.slot == slot) {
            last.to = to;
            return;
        }
    }
    m_pieces.push_back(OutlinePiece{from, to, value, slot});
}

bool CBranchOutline::SetSample(const ContourSample& sample, int slot)
{
    m_pieces.clear();
    if (!(sample.from <= sample.split && sample.split <= sample.to))
        return false;
    std::int64_t split = sample.split;
    if (sample.from < sample.split)
        Append(sample.from, split, sample.first, slot);
    // At the split depth the item holds both coordinates; the outline keeps the one facing out.
    int both = m_side == OutlineSide::Upper ? std::max(sample.first, sample.second) : std::min(sample.first, sample.second);
    Append(split, split + 1, both, slot);
    // The sample's last depth is included, so the exclusive end lies one past it, computed in 64
    // bits in case it is the largest int.
    if (sample.split < sample.to)
        Append(split + 1, static_cast<std::int64_t>(sample.to) + 1, sample.second, slot);
    return true;
}

void CBranchOutline::SetCombined(const OutlineView& a, const OutlineView& b)
{
    m_pieces.clear();
    m_pieces.reserve(a.Size() + b.Size());
    size_t ia = 0, ib = 0;
    OutlinePiece x{}, y{};
    if (!a.Empty())
        x = a.At(0);
    if (!b.Empty())
        y = b.At(0);
    std::int64_t at = std::numeric_limits<std::int64_t>::min();  // everything before is written
    while (ia < a.Size() || ib < b.Size()) {
        bool xLeft = ia < a.Size();
        bool yLeft = ib < b.Size();
        if (xLeft && x.to <= at) {
            if (++ia < a.Size())
                x = a.At(ia);
            continue;
        }
        if (yLeft && y.to <= at) {
            if (++ib < b.Size())
                y = b.At(ib);
            continue;
        }
        // A list that is used up counts as kNoDepth and drops out of the minimum. For Upper,
        // [0,10) at 5 with [4,6) at 9 gives [0,4) at 5, [4,6) at 9 and [6,10) at 5.
        std::int64_t start = std::max(at, std::min(xLeft ? x.from : kNoDepth, yLeft ? y.from : kNoDepth));
        bool xHolds = xLeft && x.from <= start;
        bool yHolds = yLeft && y.from <= start;
        // The stretch ends where a holding piece ends or a waiting one begins.
        std::int64_t end = kNoDepth;
        if (xLeft)
            end = std::min(end, xHolds ? x.to : x.from);
        if (yLeft)
            end = std::min(end, yHolds ? y.to : y.from);
        const OutlinePiece& kept = xHolds && yHolds ? Winner(x, y, m_side) : xHolds ? x : y;
        Append(start, end, kept.value, kept.slot);
        at = end;
    }
}

} // namespace vandrel
