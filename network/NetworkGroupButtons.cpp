#include "network/NetworkGroupButtons.h"

#include "graphics/DeviceContext.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>

namespace {

// The header cell at a grid row, or false.
bool HeaderCell(const CNetworkViewStyle& style, const CZEZadoCtrl& chart, int gridRow, ChartRect& rect)
{
    const ChartItemHandle grid = chart.GetNextItem(22, 0);
    if (!grid || gridRow < 0)
        return false;
    return chart.GetItemRect(gridRow * std::max(1, style.m_geometry.gridColumnCount), grid, rect);
}

bool HasButtonContent(const GroupList& groups, std::size_t index)
{
    const CGroup& group = *groups[index];
    const bool subgroup = index + 1 < groups.size() && groups[index + 1]->level > group.level;
    return group.hasHidden || group.rowCount > 0 || subgroup;
}

} // namespace

ChartRect GroupButtonOfCell(const ChartRect& cell, int level)
{
    ChartRect button;
    button.left = cell.left + 10 * level + 2;
    button.top = (cell.top + cell.bottom - 8) / 2;
    button.right = button.left + 9;
    button.bottom = button.top + 9;
    return button;
}

std::vector<int> GroupHeaderRows(const CNetworkViewStyle& style)
{
    const GroupList& groups = style.m_groups;
    std::vector<int> rows(groups.size(), -1);
    int row = style.m_geometry.topHeaderRows;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const CGroup& group = *groups[i];
        if (group.hide || group.empty)
            continue;
        if (group.hdr && HasButtonContent(groups, i))
            rows[i] = row;
        row += (group.hdr ? 1 : 0) + (group.cont ? 1 : 0);
    }
    return rows;
}

bool GroupButtonRect(ChartRect& rect, int groupIndex, const CNetworkViewStyle& style, const CZEZadoCtrl& chart,
                     bool withButton)
{
    if (groupIndex < 0 || static_cast<std::size_t>(groupIndex) >= style.m_groups.size())
        return false;
    const int row = GroupHeaderRows(style)[static_cast<std::size_t>(groupIndex)];
    ChartRect cell;
    if (!HeaderCell(style, chart, row, cell))
        return false;
    rect = withButton ? GroupButtonOfCell(cell, style.m_groups[static_cast<std::size_t>(groupIndex)]->level) : cell;
    return true;
}

int GroupHeaderAtPoint(const CNetworkViewStyle& style, const CZEZadoCtrl& chart, ChartPoint point, int clientWidth)
{
    if (!style.m_groupStyle.m_show)
        return -1;
    const std::vector<int> rows = GroupHeaderRows(style);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ChartRect cell;
        if (rows[i] < 0 || !HeaderCell(style, chart, rows[i], cell))
            continue;
        if (point.y >= cell.top && point.y < cell.bottom && point.x >= cell.left && point.x < clientWidth)
            return static_cast<int>(i);
    }
    return -1;
}

void DrawGroupButtons(const CNetworkViewStyle& style, const CZEZadoCtrl& chart, tvplatform::DeviceContext& dc,
                      const ChartRect& clip)
{
    if (!style.m_groupStyle.m_show)
        return;
    tvplatform::PenSpec pen;
    pen.width = 0;
    pen.color = 0x7F7F7F;
    dc.SelectPen(pen);
    const std::vector<int> rows = GroupHeaderRows(style);
    std::vector<std::size_t> headed;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] >= 0)
            headed.push_back(i);
    // The header rows run down the chart in the groups' order, and each cell asked for costs the
    // rows above it: the first header that reaches the clip is found by halving, and past the
    // clip's bottom no button is seen any more.
    std::size_t first = 0, last = headed.size();
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        ChartRect cell;
        if (HeaderCell(style, chart, rows[headed[middle]], cell) && cell.bottom <= clip.top)
            first = middle + 1;
        else
            last = middle;
    }
    for (std::size_t k = first; k < headed.size(); ++k) {
        const std::size_t i = headed[k];
        ChartRect cell;
        if (!HeaderCell(style, chart, rows[i], cell))
            continue;
        if (cell.top >= clip.bottom)
            break;
        if (cell.bottom <= clip.top)
            continue;
        const ChartRect b = GroupButtonOfCell(cell, style.m_groups[i]->level);
        const int midY = (b.top + b.bottom) / 2;
        dc.MoveTo(b.left + 2, midY);
        dc.LineTo(b.right - 2, midY);
        if (IsGroupCollapsed(*style.m_groups[i])) {
            const int midX = (b.left + b.right) / 2;
            dc.MoveTo(midX, b.top + 2);
            dc.LineTo(midX, b.bottom - 2);
        }
    }
}
