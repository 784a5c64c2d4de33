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

OutlinePiece Moved(const OutlinePiece& p, std::int64_t depth, std::int64_t value, int slot)
{
    return OutlinePiece{p.from + depth, p.to + depth, tvplatform::ClampToInt(p.value + value), slot};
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

void CBranchOutline::SetCombined(const CBranchOutline& own, const CBranchOutline& other, std::int64_t depth,
                                 std::int64_t value, int otherSlot)
{
    m_pieces.clear();
    const std::vector<OutlinePiece>& pa = own.m_pieces;
    const std::vector<OutlinePiece>& pb = other.m_pieces;
    m_pieces.reserve(pa.size() + pb.size());
    size_t ia = 0, ib = 0;
    OutlinePiece y{};
    if (!pb.empty())
        y = Moved(pb[0], depth, value, otherSlot);
    std::int64_t at = std::numeric_limits<std::int64_t>::min();  // everything before is written
    while (ia < pa.size() || ib < pb.size()) {
        const OutlinePiece* x = ia < pa.size() ? &pa[ia] : nullptr;
        bool yLeft = ib < pb.size();
        if (x && x->to <= at) {
            ++ia;
            continue;
        }
        if (yLeft && y.to <= at) {
            if (++ib < pb.size())
                y = Moved(pb[ib], depth, value, otherSlot);
            continue;
        }
        std::int64_t start = std::max(at, std::min(x ? x->from : kNoDepth, yLeft ? y.from : kNoDepth));
        bool xHolds = x && x->from <= start;
        bool yHolds = yLeft && y.from <= start;
        // The stretch ends where a holding piece ends or a waiting one begins.
        std::int64_t end = kNoDepth;
        if (x)
            end = std::min(end, xHolds ? x->to : x->from);
        if (yLeft)
            end = std::min(end, yHolds ? y.to : y.from);
        const OutlinePiece& kept = xHolds && yHolds ? Winner(*x, y, m_side) : xHolds ? *x : y;
        Append(start, end, kept.value, kept.slot);
        at = end;
    }
}

void CBranchOutline::AppendMoved(std::vector<OutlinePiece>& out, std::int64_t depth, std::int64_t value, int slot) const
{
    for (const OutlinePiece& p : m_pieces)
        out.push_back(Moved(p, depth, value, slot));
}

CBranchOutline CBranchOutline::Envelope(OutlineSide side, std::vector<OutlinePiece> pieces)
{
    CBranchOutline out(side);
    std::sort(pieces.begin(), pieces.end(), [](const OutlinePiece& a, const OutlinePiece& b) { return a.from < b.from; });
    // The pieces holding the current depth, the one the outline keeps on top; pieces that have
    // ended leave when they come to the top.
    auto below = [side](const OutlinePiece& a, const OutlinePiece& b) { return &Winner(a, b, side) != &a; };
    std::vector<OutlinePiece> holding;
    holding.reserve(pieces.size());
    size_t next = 0;
    std::int64_t at = 0;
    while (next < pieces.size() || !holding.empty()) {
        if (holding.empty())
            at = pieces[next].from;
        for (; next < pieces.size() && pieces[next].from <= at; ++next) {
            holding.push_back(pieces[next]);
            std::push_heap(holding.begin(), holding.end(), below);
        }
        while (!holding.empty() && holding.front().to <= at) {
            std::pop_heap(holding.begin(), holding.end(), below);
            holding.pop_back();
        }
        if (holding.empty())
            continue;
        const OutlinePiece& top = holding.front();
        std::int64_t end = top.to;
        if (next < pieces.size())
            end = std::min(end, pieces[next].from);
        out.Append(at, end, top.value, top.slot);
        at = end;
    }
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
