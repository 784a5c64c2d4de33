#pragma once

#include <cstdint>
#include <vector>

// The geometry of a network chart or Kanban board as the last pass left it: the sizes and
// places of the network rows and columns with their routing channels and label room, and the
// background grid of lanes and bands. Recomputed on every pass, never saved. Lengths in
// chart units.
struct SNetworkGeometry
{
    std::vector<int> rowHeights, columnWidths;       // channels included
    std::vector<int> rowTops, columnLefts;
    std::vector<int> rowPageExtra, columnPageExtra;  // pushes the next row (column) past a page break
    std::vector<int> rowChannelAbove, rowChannelBelow, columnChannelLeft, columnChannelRight;
    std::vector<std::uint16_t> rowLabelAbove, rowLabelBelow, columnLabelLeft, columnLabelRight;
    std::vector<std::int32_t> laneRowSpans;    // per grid row: network rows it holds
    std::vector<std::int32_t> bandColumnSpans; // per grid column: network columns it holds
    int gridRowCount = 1;
    int gridColumnCount = 1;
    int topHeaderRows = 0;
    int gridItemCategory = 0;
    int minRowHeight = 0;
    int minColumnWidth = 0;

    int RowCount() const { return static_cast<int>(rowHeights.size()); }
    int ColumnCount() const { return static_cast<int>(columnWidths.size()); }
    bool HasBackgroundGrid() const { return gridItemCategory > 1; }
};
