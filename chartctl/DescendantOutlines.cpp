/*
 * Caches the merged outlines of an item's displayed descendants for each arrangement kind. Of
 * answers from the cache or calls Take, which goes down through Of to the children and then joins
 * their samples and outlines with Merge. Stored coordinates stay as they were when taken, and View
 * adds the distance the item's box has moved since.
 */
#include "chartctl/DescendantOutlines.h"

namespace vandrel {

OutlineView CDescendantOutlines::View(const CTreeItem& item, const DescendantOutlines& outlines, OutlineSide side,
                                      ChartOrientation kind, int slot)
{
    // Widened before subtracting, so that the difference of two int coordinates cannot overflow.
    std::int64_t dx = static_cast<std::int64_t>(item.m_boxRect.left) - outlines.origin.x;
    std::int64_t dy = static_cast<std::int64_t>(item.m_boxRect.top) - outlines.origin.y;
    bool alongX = SiblingsAlongX(kind);
    const CBranchOutline& outline = side == OutlineSide::Lower ? outlines.lower : outlines.upper;
    return outline.View(alongX ? dy : dx, alongX ? dx : dy, slot);
}

void CDescendantOutlines::Clear()
{
    // The map's nodes live in the pool, so the map must be destroyed before the pool gives up its
    // memory. References handed out by Of end here.
    m_entries.reset();
    m_storage.release();
    m_entries.emplace(&m_storage);
}

void CDescendantOutlines::Forget(const CTreeItem& item)
{
    for (const ChartOrientation kind : {ChartOrientation::TopDown, ChartOrientation::BottomUp,
                                        ChartOrientation::LeftToRight, ChartOrientation::RightToLeft})
        m_entries->erase(Key{&item, kind});
}

const DescendantOutlines& CDescendantOutlines::Of(const CTreeItem& item, ChartOrientation kind)
{
    if (!item.FirstVisibleChild())
        return m_none;
    Key key{&item, kind};
    auto found = m_entries->find(key);
    if (found != m_entries->end())
        return found->second;
    // Take adds the children's entries to this same map, which may rehash it, so the new entry is
    // inserted by key afterwards and `found` is not used again. References to entries survive a
    // rehash.
    DescendantOutlines taken = Take(item, kind);
    return m_entries->emplace(key, std::move(taken)).first->second;
}

DescendantOutlines CDescendantOutlines::Take(const CTreeItem& item, ChartOrientation kind)
{
    // The children's own outlines first: taking them uses the scratch below.
    size_t children = 0;
    for (const CTreeItem* child = item.FirstVisibleChild(); child; child = child->NextNonHiddenSibling(), ++children)
        Of(*child, kind);

    DescendantOutlines result(&m_storage);
    result.origin = PointI{item.m_boxRect.left, item.m_boxRect.top};
    // Grown before any views are taken from the samples, because m_parts holds such views until
    // the merge.
    if (m_samples.size() < children)
        m_samples.resize(children);
    for (int side = 0; side < 2; ++side) {
        bool lower = side == 0;
        OutlineSide outlineSide = lower ? OutlineSide::Lower : OutlineSide::Upper;
        std::vector<const CTreeItem*>& unordered = lower ? result.unorderedLower : result.unorderedUpper;
        m_parts.clear();
        size_t n = 0;
        for (const CTreeItem* child = item.FirstVisibleChild(); child; child = child->NextNonHiddenSibling(), ++n) {
            CBranchOutline& sample = m_samples[n];
            sample.Reset(outlineSide);
            if (sample.SetSample(SampleContour(*child, kind, lower), 0))
                m_parts.push_back(sample.View());
            else
                unordered.push_back(child);
            // The first loop has cached this already, or the child is a leaf and gets m_none, so
            // the call cannot enter Take again and overwrite the scratch in use.
            const DescendantOutlines& below = Of(*child, kind);
            OutlineView belowView = View(*child, below, outlineSide, kind, 0);
            if (!belowView.Empty())
                m_parts.push_back(belowView);
            const std::vector<const CTreeItem*>& belowUnordered = lower ? below.unorderedLower : below.unorderedUpper;
            unordered.insert(unordered.end(), belowUnordered.begin(), belowUnordered.end());
        }
        CBranchOutline& out = lower ? result.lower : result.upper;
        Merge(m_parts, out);
    }
    return result;
}

void CDescendantOutlines::Merge(std::vector<OutlineView>& parts, CBranchOutline& out)
{
    OutlineSide side = out.Side();
    if (parts.size() <= 2) {
        out.SetCombined(parts.empty() ? OutlineView{} : parts[0], parts.size() < 2 ? OutlineView{} : parts[1]);
        return;
    }
    // Pairs of parts merge into scratch outlines, which stand for them in the next round.
    size_t used = 0;
    while (parts.size() > 2) {
        // Part n joins part n + half, and an odd middle part waits for the next round. Five parts
        // give half = 3: 0 joins 3, 1 joins 4, and 2 stays, leaving three parts.
        size_t half = (parts.size() + 1) / 2;
        for (size_t n = 0; n + half < parts.size(); ++n) {
            if (m_merged.size() <= used)
                m_merged.emplace_back(side);
            // `used` keeps counting across rounds, since the parts still view outlines merged in
            // earlier rounds. Reset lets an outline from a previous call serve again.
            CBranchOutline& merged = m_merged[used++];
            merged.Reset(side);
            merged.SetCombined(parts[n], parts[n + half]);
            parts[n] = merged.View();
        }
        parts.resize(half);
    }
    out.SetCombined(parts[0], parts[1]);
}

} // namespace vandrel
