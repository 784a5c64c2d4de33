/*
 * Maps a chart point to a band header, lane, band and network cell by adding up sizes from the top
 * or left until one ends beyond the offset. CellAtPoint joins the other functions: it turns the
 * client point into chart coordinates, lets GroupAtOffset and BandAtOffset replace y and x by
 * offsets inside the lane and band, and then looks up row and column with RowAtOffset and
 * ColumnAtOffset. Because the offsets are changed in place, the lane and band have to be found
 * before the row and column.
 */
#include "netlayout/NetworkHitTests.h"

#include "netlayout/NetworkGeometry.h"
#include "platform/LogTarget.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "NetworkPosition";

bool BandsShown(const CNetworkViewStyle& style) { return style.m_bandStyle.m_show && !style.m_bands.empty(); }
bool HeaderOnTop(const CNetworkViewStyle& style)
{
    return BandsShown(style) && (style.m_bandStyle.m_position == 0 || style.m_bandStyle.m_position == 2);
}
// The point lies in the band header row at the top of the grid.
bool InTopHeaderRow(const CNetworkViewStyle& style, const std::vector<std::int32_t>& gridRowHeights, int y)
{
    return HeaderOnTop(style) && !gridRowHeights.empty() && y >= 0 && y < gridRowHeights.front();
}

int TopHeaderHeight(const CNetworkViewStyle& style, const std::vector<std::int32_t>& heights)
{
    int height = 0;
    // Header rows for which no height was reported add nothing, so the sum stops at the shorter of
    // the two counts.
    const int rows = std::min<int>(style.m_geometry.topHeaderRows, static_cast<int>(heights.size()));
    for (int i = 0; i < rows; ++i)
        height += heights[static_cast<std::size_t>(i)];
    return height;
}

// The network sizes from `first`, `count` of them, then virtual ones of the minimum size.
int AtOffset(const std::vector<int>& sizes, int minimum, int count, int& start, int offset, int first, int& end)
{
    const int size = static_cast<int>(sizes.size());
    if (!TV_CHECK_IN(kSource, first >= 0 && first + count <= size)) {
        // A range outside the list is reported and then cut to what exists, so that the loop below
        // cannot read past the end.
        first = std::clamp(first, 0, size);
        count = std::clamp(count, 0, size - first);
    }
    if (offset < 0)
        offset = 0;
    long long position = 0;
    for (int i = 0; i < count; ++i) {
        const int length = sizes[static_cast<std::size_t>(first + i)];
        // `position` never exceeds the offset at this point, so testing the end is enough, and an
        // entry of size 0 is passed over. With sizes 40 and 60, offset 40 belongs to the second
        // entry: start 40, end 100, result 1.
        if (position + length > offset) {
            start = static_cast<int>(position);
            end = static_cast<int>(position + length);
            return i;
        }
        position += length;
    }
    // The offset lies past the listed sizes. A step of at least 1 keeps the division valid for a
    // minimum of 0. With sizes 40 and 60 and minimum 50, offset 130 gives k 0, start 100 and index
    // 1; offset 160 gives k 1, start 150 and index 2.
    const long long step = std::max(minimum, 1);
    const long long k = (offset - position) / step;
    start = static_cast<int>(position + k * step);
    end = static_cast<int>(start + step);
    return static_cast<int>(std::max(count - 1, 0) + k);
}

} // namespace

bool IsInBandHeaderRow(const CNetworkViewStyle& style, const std::vector<std::int32_t>& gridRowHeights, int y)
{
    if (!BandsShown(style) || gridRowHeights.empty())
        return false;
    if (InTopHeaderRow(style, gridRowHeights, y))
        return true;
    const int position = style.m_bandStyle.m_position;
    // Position 1 puts the header at the bottom, 2 at both ends. The bottom header is the last grid
    // row, and its top is the sum of the heights before it.
    if (position == 1 || position == 2) {
        long long top = 0;
        for (std::size_t i = 0; i + 1 < gridRowHeights.size(); ++i)
            top += gridRowHeights[i];
        return y >= top && y < top + gridRowHeights.back();
    }
    return false;
}

CGroup* GroupAtOffset(const CNetworkViewStyle& style, int& y, const std::vector<std::int32_t>& gridRowHeights)
{
    if (!style.m_groupStyle.m_show || style.m_groups.empty())
        return nullptr;
    if (InTopHeaderRow(style, gridRowHeights, y))
        return nullptr;
    // The walk keeps step with the background grid: after the band header rows, a shown group
    // takes one grid row for its header and one for its contents, as far as it has them. `gridRow`
    // and `top` have to advance together, or heights go to the wrong lanes.
    std::size_t gridRow = static_cast<std::size_t>(std::max(style.m_geometry.topHeaderRows, 0));
    long long top = TopHeaderHeight(style, gridRowHeights);
    long long lastRowTop = top;
    // A row without a reported height is 0 high and cannot be hit.
    auto rowHeight = [&](std::size_t row) { return row < gridRowHeights.size() ? gridRowHeights[row] : 0; };
    for (const auto& group : style.m_groups) {
        if (!GroupShown(*group))
            continue;
        if (group->hdr) {
            const int height = rowHeight(gridRow);
            if (y >= top && y < top + height) {
                y = -1;
                return group.get();
            }
            lastRowTop = top;
            top += height;
            ++gridRow;
        }
        if (group->cont) {
            const int height = rowHeight(gridRow);
            if (y >= top && y < top + height) {
                y -= static_cast<int>(top);
                return group.get();
            }
            lastRowTop = top;
            top += height;
            ++gridRow;
        }
    }
    CGroup* last = nullptr;
    for (const auto& group : style.m_groups)
        if (GroupShown(*group) && group->hdr)
            last = group.get();
    if (!last)
        last = style.m_groups.front().get();
    // No row was hit, so y is measured from the top of the last grid row walked. It may exceed the
    // lane's height; RowAtOffset then answers with a virtual row.
    y = last->cont ? y - static_cast<int>(lastRowTop) : -1;
    return last;
}

CBand* BandAtOffset(const CNetworkViewStyle& style, int& x, const std::vector<std::int32_t>& gridColumnWidths)
{
    if (!BandsShown(style) || x < 0)
        return nullptr;
    long long left = 0;
    long long lastLeft = 0;
    CBand* last = nullptr;
    std::size_t column = 0;
    for (const auto& band : style.m_bands) {
        // A band that is not counted has no grid column, so `column` must not advance for it.
        if (!BandCounted(*band, style.m_bandStyle))
            continue;
        const int width = column < gridColumnWidths.size() ? gridColumnWidths[column] : 0;
        if (x >= left && x < left + width) {
            x -= static_cast<int>(left);
            return band.get();
        }
        lastLeft = left;
        last = band.get();
        left += width;
        ++column;
    }
    if (!style.m_bands.empty() && last != style.m_bands.back().get()) {
        // The last band of the list has no column of its own.
        x = -1;
        return style.m_bands.back().get();
    }
    // `last` is now the last band of the list. x stays measured from its left edge and so lies at
    // or beyond its width.
    if (last)
        x -= static_cast<int>(lastLeft);
    return last;
}

int RowAtOffset(int count, int& start, const CNetworkViewStyle& style, int y, int firstRow, int& end)
{
    const SNetworkGeometry& g = style.m_geometry;
    return AtOffset(g.rowHeights, g.minRowHeight, count, start, y, firstRow, end);
}

int ColumnAtOffset(int count, int& start, const CNetworkViewStyle& style, int x, int firstColumn, int& end)
{
    const SNetworkGeometry& g = style.m_geometry;
    return AtOffset(g.columnWidths, g.minColumnWidth, count, start, x, firstColumn, end);
}

SNetworkCell CellAtPoint(const CNetworkViewStyle& style, ChartPoint& point, const CZEZadoCtrl& chart)
{
    SNetworkCell cell;
    chart.Send(CCM_CLIENTTOCHART, 0, &point);
    const SNetworkGeometry& g = style.m_geometry;
    int y = point.y;
    int x = point.x;
    if (!g.HasBackgroundGrid()) {
        cell.row = RowAtOffset(g.RowCount(), cell.rowStart, style, y, 0, cell.rowEnd);
        cell.column = ColumnAtOffset(g.ColumnCount(), cell.columnStart, style, x, 0, cell.columnEnd);
    } else {
        // The vectors get their lengths from the grid's counts before the chart is asked for the
        // sizes; a negative count is taken as 0.
        std::vector<std::int32_t> widths(static_cast<std::size_t>(std::max(g.gridColumnCount, 0)));
        std::vector<std::int32_t> heights(static_cast<std::size_t>(std::max(g.gridRowCount, 0)));
        chart.GetGridSizes(widths, heights);
        if (const CGroup* group = GroupAtOffset(style, y, heights)) {
            cell.groupId = group->id;
            if (y >= 0 && group->cont)
                cell.row = RowAtOffset(group->rowCount, cell.rowStart, style, y, group->firstRow, cell.rowEnd);
        } else {
            // Without a lane the rows are counted over the whole chart, below the top band
            // headers. A point on such a header makes y negative, which AtOffset raises to 0, so
            // it yields row 0.
            y -= TopHeaderHeight(style, heights);
            cell.row = RowAtOffset(g.RowCount(), cell.rowStart, style, y, 0, cell.rowEnd);
        }
        if (const CBand* band = BandAtOffset(style, x, widths)) {
            cell.bandId = band->id;
            if (x >= 0 && BandCounted(*band, style.m_bandStyle))
                cell.column = ColumnAtOffset(band->columnCount, cell.columnStart, style, x, band->firstColumn,
                                             cell.columnEnd);
        } else {
            cell.column = ColumnAtOffset(g.ColumnCount(), cell.columnStart, style, x, 0, cell.columnEnd);
        }
    }
    // x and y are by now offsets inside the band and lane, as are the two starts. On a lane's
    // header row y is -1 and rowStart still 0, so point.y comes out as -1.
    point.x = x - cell.columnStart;
    point.y = y - cell.rowStart;
    return cell;
}
