#pragma once

#include "chartctl/BranchOutline.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace vandrel {

// The outlines of an item's displayed descendants (the item itself left out, since its own band
// changes while its parent's row is laid out), taken when the item's branch was complete.
struct DescendantOutlines
{
    CBranchOutline lower{OutlineSide::Lower};
    CBranchOutline upper{OutlineSide::Upper};
    // Descendants whose samples have their stretches out of order, compared pair by pair.
    std::vector<const CTreeItem*> unorderedLower;
    std::vector<const CTreeItem*> unorderedUpper;
    PointI origin;  // the item's box top-left when they were taken
};

// The descendant outlines of items, per arrangement kind, each item's merged from its children's
// as the layout goes up. An item's entry stays right while its branch moves only as a whole (as
// the layout moves a finished branch): its outlines then move with the item's box. Clear it when
// a layout starts and ends.
class CDescendantOutlines
{
public:
    const DescendantOutlines& Of(const CTreeItem& item, ChartOrientation kind);
    void Clear() { m_entries.clear(); }

    // The distance (depth, sibling axis) that an item's box has moved since its outlines were
    // taken.
    static std::int64_t DepthShift(const CTreeItem& item, const DescendantOutlines& outlines, ChartOrientation kind);
    static std::int64_t SiblingShift(const CTreeItem& item, const DescendantOutlines& outlines, ChartOrientation kind);

private:
    struct Key
    {
        const CTreeItem* item;
        ChartOrientation kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<const void*>()(key.item) ^ (static_cast<std::size_t>(key.kind) * 0x9E3779B97F4A7C15ull);
        }
    };

    DescendantOutlines Take(const CTreeItem& item, ChartOrientation kind);
    // Merges the first `count` outlines of `parts` in pairs into parts[0].
    void MergeParts(std::vector<CBranchOutline>& parts, size_t count);

    std::unordered_map<Key, DescendantOutlines, KeyHash> m_entries;
    DescendantOutlines m_none;
    // Scratch outlines of Take, kept for their storage: per side the children's outlines.
    std::vector<CBranchOutline> m_parts[2];
    CBranchOutline m_own[2] = {CBranchOutline(OutlineSide::Lower), CBranchOutline(OutlineSide::Upper)};
    CBranchOutline m_merged[2] = {CBranchOutline(OutlineSide::Lower), CBranchOutline(OutlineSide::Upper)};
};

} // namespace vandrel
