#pragma once

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <vector>

struct CBand;
class CGroup;
class CNetworkViewStyle;
class CZEZadoCtrl;

// Which band header, lane, band, row and column of a network chart lie under a chart point.
// Grid sizes are the background grid's row heights and column widths as the chart reports them
// (GetGridSizes); rows and columns are network rows and columns.

// The point lies in a band header row (the top one, or with headers at the bottom the last
// grid row); false while bands are off.
bool IsInBandHeaderRow(const CNetworkViewStyle& style, const std::vector<std::int32_t>& gridRowHeights, int y);
// The lane under y (in: chart y; out: y inside the lane, -1 on its header row). Past the last
// row the last group with a header row; null without grouping or on the top band header.
CGroup* GroupAtOffset(const CNetworkViewStyle& style, int& y, const std::vector<std::int32_t>& gridRowHeights);
// The counted band under x (in: chart x; out: x inside its column; past the last column the
// last band); null while bands are off or for x < 0.
CBand* BandAtOffset(const CNetworkViewStyle& style, int& x, const std::vector<std::int32_t>& gridColumnWidths);
// The row, relative to firstRow, of the count rows from firstRow whose end lies beyond y
// (offset 0 at firstRow's top), with its start and end; past them rows of the minimum height
// follow, the first keeping the last row's index.
int RowAtOffset(int count, int& start, const CNetworkViewStyle& style, int y, int firstRow, int& end);
int ColumnAtOffset(int count, int& start, const CNetworkViewStyle& style, int x, int firstColumn, int& end);

// The cell under a point: row inside the group (-1 on a header row or a lane without
// contents), column inside the band (-1 in a band without columns while empty bands are off),
// the group and band ids (-1 none) and the row's and column's extent.
struct SNetworkCell
{
    int row = -1;
    int column = -1;
    int groupId = -1;
    int bandId = -1;
    int rowStart = 0, rowEnd = 0;
    int columnStart = 0, columnEnd = 0;
};
// The point (in: client; out: relative to the cell's top-left corner) turned into a cell.
SNetworkCell CellAtPoint(const CNetworkViewStyle& style, ChartPoint& point, const CZEZadoCtrl& chart);
