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

// The text area of the header cell at a grid row in chart units (the cell within its margins),
// wherever the chart is scrolled; false without the grid.
bool HeaderTextInChartUnits(const CZEZadoCtrl& chart, int gridRow, ChartRect& rect)
{
    const ChartItemHandle grid = chart.GetNextItem(22, 0);
    if (!grid || gridRow < 0)
        return false;
    ChartCellSizeRecord record{gridRow, 0, {}};
    if (chart.Send(CCM_GETCELLRECT, reinterpret_cast<tvplatform::WParam>(&record),
                   static_cast<tvplatform::LParam>(grid)) == 0)
        return false;
    rect = record.rect;
    return true;
}

bool HasButtonContent(const GroupList& groups, std::size_t index)
{
    const CGroup& group = *groups[index];
    const bool subgroup = index + 1 < groups.size() && groups[index + 1]->level > group.level;
    return group.hasHidden || group.rowCount > 0 || subgroup;
}

// The grey minus of a header cell's button, a plus for a collapsed group.
void DrawGroupButton(tvplatform::DeviceContext& dc, const ChartRect& cell, const CGroup& group)
{
    const ChartRect b = GroupButtonOfCell(cell, group.level);
    const int midY = (b.top + b.bottom) / 2;
    dc.MoveTo(b.left + 2, midY);
    dc.LineTo(b.right - 2, midY);
    if (IsGroupCollapsed(group)) {
        const int midX = (b.left + b.right) / 2;
        dc.MoveTo(midX, b.top + 2);
        dc.LineTo(midX, b.bottom - 2);
    }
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

std::size_t FirstHeaderNearClip(const CNetworkViewStyle& style, const CZEZadoCtrl& chart, const ChartRect& clip)
{
    const std::vector<int> rows = GroupHeaderRows(style);
    std::vector<std::size_t> headed;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] >= 0)
            headed.push_back(i);
    if (headed.empty())
        return style.m_groups.size();
    // The header rows run down the chart in the groups' order, and each cell asked for costs the
    // rows above it: the first header below the clip's top is found by halving. The chart places
    // every cell in chart units, but in client pixels only the cells inside the window; so the
    // halving works in chart units. A cell comes in chart units as its text area, inside its
    // margins, so the header found may follow one whose bottom margin still reaches the clip.
    ChartPoint clipTop{clip.left, clip.top};
    chart.Send(CCM_CLIENTTOCHART, 0, &clipTop);
    std::size_t first = 0, last = headed.size();
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        ChartRect text;
        if (HeaderTextInChartUnits(chart, rows[headed[middle]], text) && text.bottom <= clipTop.y)
            first = middle + 1;
        else
            last = middle;
    }
    return headed[first > 0 ? first - 1 : 0];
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
    // The chart answers in client pixels only for the cells inside the window, so the end of
    // the walk is found in chart units too: the first header whose text area starts below the
    // clip is the last one that may still reach into it.
    ChartPoint clipBottom{clip.left, clip.bottom};
    chart.Send(CCM_CLIENTTOCHART, 0, &clipBottom);
    for (std::size_t i = FirstHeaderNearClip(style, chart, clip); i < rows.size(); ++i) {
        if (rows[i] < 0)
            continue;
        ChartRect text;
        const bool last = HeaderTextInChartUnits(chart, rows[i], text) && text.top >= clipBottom.y;
        ChartRect cell;
        if (HeaderCell(style, chart, rows[i], cell) && cell.top < clip.bottom && cell.bottom > clip.top)
            DrawGroupButton(dc, cell, *style.m_groups[i]);
        if (last)
            break;
    }
}
