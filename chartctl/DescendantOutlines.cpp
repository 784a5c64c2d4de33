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
    DescendantOutlines result;
    result.origin = PointI{item.m_boxRect.left, item.m_boxRect.top};
    std::vector<CBranchOutline> lowers, uppers;
    for (const CTreeItem* child = item.FirstVisibleChild(); child; child = child->NextNonHiddenSibling()) {
        CBranchOutline own(OutlineSide::Lower);
        if (own.SetSample(SampleContour(*child, kind, true), 0))
            lowers.push_back(std::move(own));
        else
            result.unorderedLower.push_back(child);
        CBranchOutline ownUpper(OutlineSide::Upper);
        if (ownUpper.SetSample(SampleContour(*child, kind, false), 0))
            uppers.push_back(std::move(ownUpper));
        else
            result.unorderedUpper.push_back(child);

        const DescendantOutlines& below = Of(*child, kind);
        std::int64_t depth = DepthShift(*child, below, kind);
        std::int64_t along = SiblingShift(*child, below, kind);
        if (!below.lower.Empty())
            lowers.push_back(below.lower.Shifted(depth, along, 0));
        if (!below.upper.Empty())
            uppers.push_back(below.upper.Shifted(depth, along, 0));
        result.unorderedLower.insert(result.unorderedLower.end(), below.unorderedLower.begin(), below.unorderedLower.end());
        result.unorderedUpper.insert(result.unorderedUpper.end(), below.unorderedUpper.begin(), below.unorderedUpper.end());
    }
    result.lower = CBranchOutline::CombineAll(OutlineSide::Lower, std::move(lowers));
    result.upper = CBranchOutline::CombineAll(OutlineSide::Upper, std::move(uppers));
    return result;
}

} // namespace vandrel
