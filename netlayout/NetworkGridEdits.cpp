#include "netlayout/NetworkGridEdits.h"

#include "platform/LogTarget.h"
#include "viewstyles/NetworkLayoutRecords.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "NetworkPosition";

// The sizes of the row (column) lists that stand in step with the heights (widths): count
// zeros inserted at the index, or count entries removed there as far as they exist.
void InsertSizes(std::vector<std::vector<int>*> lists, int at, int count)
{
    const std::size_t size = lists.front()->size();
    for (std::vector<int>* list : lists) {
        if (list->size() != size)
            continue;
        const auto position = list->begin() + std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(size));
        list->insert(position, static_cast<std::size_t>(std::max(count, 0)), 0);
    }
}

void EraseSizes(std::vector<std::vector<int>*> lists, int at, int count)
{
    const std::size_t size = lists.front()->size();
    if (at < 0 || static_cast<std::size_t>(at) >= size || count <= 0)
        return;
    const std::size_t last = std::min(size, static_cast<std::size_t>(at) + static_cast<std::size_t>(count));
    for (std::vector<int>* list : lists)
        if (list->size() == size)
            list->erase(list->begin() + at, list->begin() + static_cast<std::ptrdiff_t>(last));
}

std::vector<std::vector<int>*> RowLists(SNetworkGeometry& g)
{
    return {&g.rowHeights, &g.rowTops, &g.rowPageExtra, &g.rowChannelAbove, &g.rowChannelBelow};
}

std::vector<std::vector<int>*> ColumnLists(SNetworkGeometry& g)
{
    return {&g.columnWidths, &g.columnLefts, &g.columnPageExtra, &g.columnChannelLeft, &g.columnChannelRight};
}

} // namespace

int GlobalRow(const CNetworkViewStyle& style, int groupId, int row)
{
    if (style.m_groupStyle.m_show)
        if (const CGroup* group = FindGroup(style, groupId))
            return std::max(row, 0) + group->firstRow;
    return row;
}

int GlobalColumn(const CNetworkViewStyle& style, int bandId, int column)
{
    TV_CHECK_IN(kSource, column >= 0);
    if (style.m_bandStyle.m_show)
        if (const CBand* band = FindBand(style, bandId))
            return column + band->firstColumn;
    return column;
}

void InsertNetworkRows(int row, int bandId, CNetworkViewStyle& style, int groupId, int count)
{
    for (const auto& record : style.m_positions)
        if (record->group == groupId && (bandId == -1 || record->band == bandId) && record->row >= row)
            record->row += count;
    InsertSizes(RowLists(style.m_geometry), GlobalRow(style, groupId, row), count);
}

void InsertNetworkColumns(int groupId, CNetworkViewStyle& style, int bandId, int column, int count)
{
    for (const auto& record : style.m_positions)
        if (record->band == bandId && (groupId == -1 || record->group == groupId) && record->column >= column)
            record->column += count;
    InsertSizes(ColumnLists(style.m_geometry), GlobalColumn(style, bandId, column), count);
}

void DeleteNetworkRows(int row, int groupId, int bandId, CNetworkViewStyle& style, int count)
{
    for (const auto& record : style.m_positions)
        if (record->group == groupId && (bandId == -1 || record->band == bandId) && record->row > row)
            record->row -= count;
    EraseSizes(RowLists(style.m_geometry), GlobalRow(style, groupId, row), count);
}

void DeleteNetworkColumns(int groupId, CNetworkViewStyle& style, int bandId, int column, int count)
{
    for (const auto& record : style.m_positions)
        if (record->band == bandId && (groupId == -1 || record->group == groupId) && record->column > column)
            record->column -= count;
    EraseSizes(ColumnLists(style.m_geometry), GlobalColumn(style, bandId, column), count);
}
