#pragma once

#include "chartctl/BranchOutline.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vandrel {

// The outlines of an item's displayed descendants (the item itself left out, since its own band
// changes while its parent's row is laid out), taken when the item's branch was complete.
struct DescendantOutlines
{
    explicit DescendantOutlines(std::pmr::memory_resource* storage = std::pmr::get_default_resource())
        : lower(OutlineSide::Lower, storage), upper(OutlineSide::Upper, storage)
    {
    }

    CBranchOutline lower;
    CBranchOutline upper;
    // Descendants whose samples have their stretches out of order, compared pair by pair.
    std::vector<const CTreeItem*> unorderedLower;
    std::vector<const CTreeItem*> unorderedUpper;
    PointI origin;  // the item's box top-left when they were taken
};

// The descendant outlines of items, per arrangement kind, each item's merged from its children's
// as the layout goes up. An item's entry stays right while its branch moves only as a whole (as
// the layout moves a finished branch): its outlines then move with the item's box. A whole
// layout clears it when it starts; a layout of the changed branches forgets the entries of the
// items it lays out and keeps those of the branches it keeps.
class CDescendantOutlines
{
public:
    const DescendantOutlines& Of(const CTreeItem& item, ChartOrientation kind);
    // Forgets every entry and gives their storage back.
    void Clear();
    // Forgets the item's entries (of every kind): its branch changed, or it is new (it may stand
    // where an item gone since stood).
    void Forget(const CTreeItem& item);

    // One side of an item's descendants' outlines moved to where the item stands now (its box has
    // moved since they were taken), every piece from `slot`.
    static OutlineView View(const CTreeItem& item, const DescendantOutlines& outlines, OutlineSide side,
                            ChartOrientation kind, int slot);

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
    // Makes `out` the outline of all `parts` together, merging them in pairs.
    void Merge(std::vector<OutlineView>& parts, CBranchOutline& out);

    // The entries and their outlines, in storage of their own.
    using Entries = std::pmr::unordered_map<Key, DescendantOutlines, KeyHash>;
    std::pmr::unsynchronized_pool_resource m_storage;
    std::optional<Entries> m_entries{std::in_place, &m_storage};
    DescendantOutlines m_none;
    // Scratch of Take, kept for its storage: the children's own samples, the parts to merge, and
    // the merged pairs.
    std::vector<CBranchOutline> m_samples;
    std::vector<OutlineView> m_parts;
    std::vector<CBranchOutline> m_merged;
};

} // namespace vandrel
