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
    if (a.value != b.value)
        return (side == OutlineSide::Upper) == (a.value > b.value) ? a : b;
    return a.slot >= b.slot ? a : b;
}

// The first piece of `pieces` that ends after `depth`.
std::vector<OutlinePiece>::const_iterator FirstEndingAfter(const std::vector<OutlinePiece>& pieces, std::int64_t depth)
{
    return std::partition_point(pieces.begin(), pieces.end(), [depth](const OutlinePiece& p) { return p.to <= depth; });
}

} // namespace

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
    if (sample.split < sample.to)
        Append(split + 1, static_cast<std::int64_t>(sample.to) + 1, sample.second, slot);
    return true;
}

CBranchOutline CBranchOutline::Combine(const CBranchOutline& a, const CBranchOutline& b)
{
    CBranchOutline out(a.m_side);
    const std::vector<OutlinePiece>& pa = a.m_pieces;
    const std::vector<OutlinePiece>& pb = b.m_pieces;
    out.m_pieces.reserve(pa.size() + pb.size());
    size_t ia = 0, ib = 0;
    std::int64_t depth = std::numeric_limits<std::int64_t>::min();  // everything before is written
    while (ia < pa.size() || ib < pb.size()) {
        const OutlinePiece* x = ia < pa.size() ? &pa[ia] : nullptr;
        const OutlinePiece* y = ib < pb.size() ? &pb[ib] : nullptr;
        if (x && x->to <= depth) {
            ++ia;
            continue;
        }
        if (y && y->to <= depth) {
            ++ib;
            continue;
        }
        std::int64_t start = std::max(depth, std::min(x ? x->from : kNoDepth, y ? y->from : kNoDepth));
        bool xHolds = x && x->from <= start;
        bool yHolds = y && y->from <= start;
        // The stretch ends where a holding piece ends or a waiting one begins.
        std::int64_t end = kNoDepth;
        if (x)
            end = std::min(end, xHolds ? x->to : x->from);
        if (y)
            end = std::min(end, yHolds ? y->to : y->from);
        const OutlinePiece& kept = xHolds && yHolds ? Winner(*x, *y, a.m_side) : xHolds ? *x : *y;
        out.Append(start, end, kept.value, kept.slot);
        depth = end;
    }
    return out;
}

CBranchOutline CBranchOutline::CombineAll(OutlineSide side, std::vector<CBranchOutline> parts)
{
    if (parts.empty())
        return CBranchOutline(side);
    while (parts.size() > 1) {
        size_t half = (parts.size() + 1) / 2;
        for (size_t n = 0; n + half < parts.size(); ++n)
            parts[n] = Combine(parts[n], parts[n + half]);
        parts.resize(half);
    }
    return std::move(parts.front());
}

CBranchOutline CBranchOutline::Shifted(std::int64_t depth, std::int64_t value, int slot) const
{
    CBranchOutline out(m_side);
    out.m_pieces.reserve(m_pieces.size());
    for (const OutlinePiece& p : m_pieces)
        out.m_pieces.push_back(OutlinePiece{p.from + depth, p.to + depth, tvplatform::ClampToInt(p.value + value), slot});
    return out;
}

int CBranchOutline::GapTo(const CBranchOutline& earlierUpper) const
{
    // Walk the shorter outline and look each of its pieces up in the longer one.
    bool walkThis = m_pieces.size() <= earlierUpper.m_pieces.size();
    const std::vector<OutlinePiece>& walked = walkThis ? m_pieces : earlierUpper.m_pieces;
    const std::vector<OutlinePiece>& searched = walkThis ? earlierUpper.m_pieces : m_pieces;
    int gap = INT_MAX;
    for (const OutlinePiece& p : walked) {
        for (auto it = FirstEndingAfter(searched, p.from); it != searched.end() && it->from < p.to; ++it)
            gap = std::min(gap, walkThis ? OutlineDifference(p.value, it->value) : OutlineDifference(it->value, p.value));
    }
    return gap;
}

} // namespace vandrel
