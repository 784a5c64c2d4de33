/*
 * Moves the stored cells of a network chart's boxes and keeps the row and column size lists in
 * step with them. A record holds its row within its lane and its column within its band, while the
 * size lists run over the whole chart. The insert and delete edits therefore shift records in
 * local numbers, then turn the index into a chart-wide one before they touch the sizes. Putting
 * boxes into cells follows the same split, but can also add records and lengthen the lists. The
 * Kanban order is worked out apart from this, on plain key lists.
 */
#include "netlayout/NetworkGridEdits.h"

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkLayoutRecords.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kSource = "NetworkPosition";

// The sizes of the row (column) lists that stand in step with the heights (widths): count
// zeros inserted at the index, or count entries removed there as far as they exist.
void InsertSizes(std::vector<std::vector<int>*> lists, int at, int count)
{
    const std::size_t size = lists.front()->size();
    for (std::vector<int>* list : lists) {
        // A list whose length differs from the first one's is left alone, because the same index
        // would not stand for the same row or column in it.
        if (list->size() != size)
            continue;
        // With 4 entries, at = 9 and count = 2, the position is clamped to 4 and the zeros are
        // appended. A negative count inserts nothing.
        const auto position = list->begin() + std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(size));
        list->insert(position, static_cast<std::size_t>(std::max(count, 0)), 0);
    }
}

void EraseSizes(std::vector<std::vector<int>*> lists, int at, int count)
{
    const std::size_t size = lists.front()->size();
    if (at < 0 || static_cast<std::size_t>(at) >= size || count <= 0)
        return;
    // With 10 entries, at = 8 and count = 5, last becomes 10, so only entries 8 and 9 go.
    const std::size_t last = std::min(size, static_cast<std::size_t>(at) + static_cast<std::size_t>(count));
    for (std::vector<int>* list : lists)
        if (list->size() == size)
            list->erase(list->begin() + at, list->begin() + static_cast<std::ptrdiff_t>(last));
}

std::vector<std::vector<int>*> RowLists(SNetworkGeometry& g)
{
    // The heights stand first because the helpers above measure the other lists against the first
    // one; the widths do the same for columns.
    return {&g.rowHeights, &g.rowTops, &g.rowPageExtra, &g.rowChannelAbove, &g.rowChannelBelow};
}

std::vector<std::vector<int>*> ColumnLists(SNetworkGeometry& g)
{
    return {&g.columnWidths, &g.columnLefts, &g.columnPageExtra, &g.columnChannelLeft, &g.columnChannelRight};
}

// The lists grow with zeros so that the index exists.
void GrowSizes(const std::vector<std::vector<int>*>& lists, int index)
{
    const int size = static_cast<int>(lists.front()->size());
    // A list of 5 entries and index 7 get 7 + 1 - 5 = 3 zeros, so 7 is then the last index.
    if (index >= size)
        InsertSizes(lists, size, index + 1 - size);
}

// The group is shown: no longer hidden, and expanded when its boxes are not.
void ShowGroup(CNetworkViewStyle& style, int groupId)
{
    const int index = FindGroupIndex(style.m_groups, groupId);
    if (index < 0)
        return;
    CGroup& group = *style.m_groups[static_cast<std::size_t>(index)];
    group.hide = false;
    if (!group.cont || group.empty)
        ExpandGroup(style.m_groups, index);
}

} // namespace

int GlobalRow(const CNetworkViewStyle& style, int groupId, int row)
{
    // With a lane whose firstRow is 10, row 2 becomes chart row 12. A negative row counts as 0
    // only on this path; without a lane it is returned as it is.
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
    // The record in the given row itself stays, which makes this the reverse of an insert at the
    // same row: inserting 2 rows at row 3 takes a record from 3 to 5, and deleting 2 rows at row 3
    // brings it back to 3. Records are only moved here, none is taken out.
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

void PutTasksInCells(CNetworkViewStyle& style, const CChartDocument& document, const std::vector<TaskKey>& keys,
                     const std::vector<int>& groups, const std::vector<int>& bands, const std::vector<int>& rows,
                     const std::vector<int>& columns)
{
    TV_CHECK_IN(kSource, keys.size() == groups.size() && keys.size() == bands.size() &&
                             keys.size() == rows.size() && keys.size() == columns.size());
    // Lists of unequal length are used only as far as the shortest one reaches.
    const std::size_t count = std::min({keys.size(), groups.size(), bands.size(), rows.size(), columns.size()});
    const CProjectRecords& records = document.GetRecords();
    std::unordered_map<TaskKey, CTaskPosition*> first;
    // A key may have several records; emplace keeps the first in the style's order, and that is
    // the one moved below.
    for (const auto& record : style.m_positions)
        first.emplace(record->uid, record.get());
    for (std::size_t i = 0; i < count; ++i) {
        ShowGroup(style, groups[i]);
        if (rows[i] < 0 || columns[i] < 0)
            continue;
        // The lookup leaves a null entry for an unknown key, and the reference fills it once a
        // record is made. A key listed twice so reuses that record and ends in the later cell.
        CTaskPosition*& record = first[keys[i]];
        if (!record) {
            const int row = records.FindRowOfTaskKey(keys[i]);
            if (row < 0)
                continue;
            auto made = std::make_unique<CTaskPosition>();
            made->rowIndex = row;
            made->uid = keys[i];
            FillTaskPosition(document, row, style.m_bandStyle.m_field, *made);
            // The pointer is taken before ownership passes to the style. The record keeps its
            // address when the vector grows, so the map stays valid.
            record = made.get();
            style.m_positions.push_back(std::move(made));
        }
        record->group = groups[i];
        record->band = bands[i];
        record->row = rows[i];
        record->column = columns[i];
        record->milestone = groups[i] == kMilestoneGroupId;
        GrowSizes(RowLists(style.m_geometry), GlobalRow(style, groups[i], rows[i]));
        GrowSizes(ColumnLists(style.m_geometry), GlobalColumn(style, bands[i], columns[i]));
    }
}

void RemoveTaskRecords(CNetworkViewStyle& style, const std::vector<TaskKey>& keys)
{
    if (keys.empty())
        return;
    const std::unordered_set<TaskKey> gone(keys.begin(), keys.end());
    auto& positions = style.m_positions;
    // Each record with one of the keys goes, not just the first, and is destroyed with its entry;
    // no pointer to it may be used afterwards.
    positions.erase(std::remove_if(positions.begin(), positions.end(),
                                   [&](const auto& record) { return gone.count(record->uid) != 0; }),
                    positions.end());
}

std::vector<TaskKey> ComputeKanbanOrder(const std::vector<TaskKey>& before, int insertPosition,
                                        const std::vector<TaskKey>& keys)
{
    if (before.empty())
        return {};
    const std::unordered_set<TaskKey> placed(keys.begin(), keys.end());
    // The position counts entries of the old order, including those that are about to leave it.
    // For the order 1, 2, 3, 4 with keys 4, 1 at position 2, the first part leaves 2, then come 4
    // and 1, then 3: the result is 2, 4, 1, 3.
    const std::size_t end = insertPosition < 0 ? before.size()
                                               : std::min(before.size(), static_cast<std::size_t>(insertPosition));
    std::vector<TaskKey> after;
    after.reserve(before.size() + keys.size());
    for (std::size_t i = 0; i < end; ++i)
        if (placed.count(before[i]) == 0)
            after.push_back(before[i]);
    after.insert(after.end(), keys.begin(), keys.end());
    for (std::size_t i = end; i < before.size(); ++i)
        if (placed.count(before[i]) == 0)
            after.push_back(before[i]);
    return after;
}
