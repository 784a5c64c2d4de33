#include "chartctl/DescendantOutlines.h"

namespace vandrel {

std::int64_t CDescendantOutlines::DepthShift(const CTreeItem& item, const DescendantOutlines& outlines, ChartOrientation kind)
{
    return SiblingsAlongX(kind) ? static_cast<std::int64_t>(item.m_boxRect.top) - outlines.origin.y
                                : static_cast<std::int64_t>(item.m_boxRect.left) - outlines.origin.x;
}

std::int64_t CDescendantOutlines::SiblingShift(const CTreeItem& item, const DescendantOutlines& outlines, ChartOrientation kind)
{
    return SiblingsAlongX(kind) ? static_cast<std::int64_t>(item.m_boxRect.left) - outlines.origin.x
                                : static_cast<std::int64_t>(item.m_boxRect.top) - outlines.origin.y;
}

const DescendantOutlines& CDescendantOutlines::Of(const CTreeItem& item, ChartOrientation kind)
{
    if (!item.FirstVisibleChild())
        return m_none;
    Key key{&item, kind};
    auto found = m_entries.find(key);
    if (found != m_entries.end())
        return found->second;
    DescendantOutlines taken = Take(item, kind);
    return m_entries.emplace(key, std::move(taken)).first->second;
}

DescendantOutlines CDescendantOutlines::Take(const CTreeItem& item, ChartOrientation kind)
{
    // The children's own outlines first: taking them uses the scratch outlines below.
    for (const CTreeItem* child = item.FirstVisibleChild(); child; child = child->NextNonHiddenSibling())
        Of(*child, kind);

    DescendantOutlines result;
    result.origin = PointI{item.m_boxRect.left, item.m_boxRect.top};
    size_t count = 0;
    for (const CTreeItem* child = item.FirstVisibleChild(); child; child = child->NextNonHiddenSibling(), ++count) {
        const DescendantOutlines& below = Of(*child, kind);
        std::int64_t depth = DepthShift(*child, below, kind);
        std::int64_t along = SiblingShift(*child, below, kind);
        for (int side = 0; side < 2; ++side) {
            bool lower = side == 0;
            OutlineSide outlineSide = lower ? OutlineSide::Lower : OutlineSide::Upper;
            if (!m_own[side].SetSample(SampleContour(*child, kind, lower), 0))
                (lower ? result.unorderedLower : result.unorderedUpper).push_back(child);
            std::vector<CBranchOutline>& parts = m_parts[side];
            if (parts.size() <= count)
                parts.emplace_back(outlineSide);
            parts[count].SetCombined(m_own[side], lower ? below.lower : below.upper, depth, along, 0);
        }
        result.unorderedLower.insert(result.unorderedLower.end(), below.unorderedLower.begin(), below.unorderedLower.end());
        result.unorderedUpper.insert(result.unorderedUpper.end(), below.unorderedUpper.begin(), below.unorderedUpper.end());
    }
    MergeParts(m_parts[0], count);
    MergeParts(m_parts[1], count);
    result.lower = m_parts[0].front();
    result.upper = m_parts[1].front();
    return result;
}

void CDescendantOutlines::MergeParts(std::vector<CBranchOutline>& parts, size_t count)
{
    CBranchOutline& merged = m_merged[parts.front().Side() == OutlineSide::Lower ? 0 : 1];
    while (count > 1) {
        size_t half = (count + 1) / 2;
        for (size_t n = 0; n + half < count; ++n) {
            merged.SetCombined(parts[n], parts[n + half], 0, 0, 0);
            std::swap(parts[n], merged);
        }
        count = half;
    }
}

} // namespace vandrel
