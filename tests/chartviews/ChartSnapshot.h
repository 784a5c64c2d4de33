#pragma once

#include "viewstyles/ZEZadoCtrl.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Every item of a chart in walk order with its row, text, box and bounds (chart units), and the
// chart's extent: two charts of the same plan that show the same thing give equal snapshots.
struct ChartItemShot
{
    int row = -1;
    std::string text;
    ChartRect box;
    ChartRect bounds;
    bool displayed = false;
    bool operator==(const ChartItemShot& other) const
    {
        // A box that is not shown has no place worth comparing.
        auto key = [](const ChartItemShot& s) {
            const ChartRect box = s.displayed ? s.box : ChartRect{}, bounds = s.displayed ? s.bounds : ChartRect{};
            return std::make_tuple(s.row, s.text, box.left, box.top, box.right, box.bottom, bounds.left, bounds.top,
                                   bounds.right, bounds.bottom, s.displayed);
        };
        return key(*this) == key(other);
    }
};

inline std::ostream& operator<<(std::ostream& out, const ChartItemShot& s)
{
    return out << "row " << s.row << " '" << s.text << "' box (" << s.box.left << ',' << s.box.top << ','
               << s.box.right << ',' << s.box.bottom << ") bounds (" << s.bounds.left << ',' << s.bounds.top << ','
               << s.bounds.right << ',' << s.bounds.bottom << ')' << (s.displayed ? "" : " hidden");
}

struct ChartSnapshot
{
    std::vector<ChartItemShot> items;
    ChartRect extent;
};

inline ChartSnapshot TakeChartSnapshot(const CZEZadoCtrl& chart)
{
    ChartSnapshot snapshot;
    snapshot.extent = chart.GetExtent();
    for (ChartItemHandle item = chart.GetRootItem(); item; item = chart.GetNextItemPreorder(item)) {
        ChartItemShot shot;
        ChartItemRecord record;
        record.mask = CCIF_TEXT;
        record.item = item;
        if (chart.Send(CCM_GETITEM, 0, &record) && record.text)
            shot.text = record.text;
        shot.row = chart.GetItemData(item);
        chart.GetItemRect(-6, item, shot.box);
        chart.GetItemRect(-3, item, shot.bounds);
        shot.displayed = chart.IsItemDisplayed(item);
        snapshot.items.push_back(shot);
    }
    return snapshot;
}

// Each item's row and its parent's row in walk order: the tree the chart holds.
inline std::vector<std::pair<int, int>> TakeChartTree(const CZEZadoCtrl& chart)
{
    std::vector<std::pair<int, int>> tree;
    for (ChartItemHandle item = chart.GetRootItem(); item; item = chart.GetNextItemPreorder(item)) {
        const ChartItemHandle parent = chart.GetParentItem(item);
        tree.emplace_back(chart.GetItemData(item), parent ? chart.GetItemData(parent) : -1);
    }
    return tree;
}

// The two snapshots name the same items in the same places with the same texts.
inline void ExpectSameChart(const ChartSnapshot& updated, const ChartSnapshot& rebuilt)
{
    EXPECT_EQ(updated.extent.left, rebuilt.extent.left);
    EXPECT_EQ(updated.extent.top, rebuilt.extent.top);
    EXPECT_EQ(updated.extent.right, rebuilt.extent.right);
    EXPECT_EQ(updated.extent.bottom, rebuilt.extent.bottom);
    ASSERT_EQ(updated.items.size(), rebuilt.items.size());
    for (std::size_t i = 0; i < updated.items.size(); ++i)
        EXPECT_EQ(updated.items[i], rebuilt.items[i]) << "item " << i;
}

// Every box stands where it stood: the update moved nothing.
inline void ExpectNoBoxMoved(const ChartSnapshot& before, const ChartSnapshot& after)
{
    ASSERT_EQ(before.items.size(), after.items.size());
    for (std::size_t i = 0; i < before.items.size(); ++i) {
        EXPECT_EQ(before.items[i].box.left, after.items[i].box.left) << "item " << i;
        EXPECT_EQ(before.items[i].box.top, after.items[i].box.top) << "item " << i;
    }
}
