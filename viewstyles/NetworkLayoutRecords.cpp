/*
 * Turns rows of the working task set into layout records and works out where a record's box lies
 * in the whole chart. MakeLayoutRecords creates the records and has FillTaskPosition load their
 * task values; their group, band, row and column are not set here. A record's row counts from the
 * first row of its group and its column from the first column of its band, so the GetRecordCell
 * functions add those offsets from the style. The lists own their elements, and the pointers
 * handed out stay valid until the element is deleted.
 */
#include "viewstyles/NetworkLayoutRecords.h"

#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>

// The style is kept by reference because Record reads its positions later, so it must outlive the
// lookup. With duplicate ids emplace keeps the first entry, which makes Group and Band agree with
// FindGroup and FindBand.
CLayoutLookup::CLayoutLookup(const CNetworkViewStyle& style) : m_style(style)
{
    m_groups.reserve(style.m_groups.size());
    for (const auto& group : style.m_groups)
        m_groups.emplace(group->id, group.get());
    for (const auto& band : style.m_bands)
        m_bands.emplace(band->id, band.get());
}

const CGroup* FindGroup(const CNetworkViewStyle& style, int id)
{
    for (const auto& group : style.m_groups)
        if (group->id == id)
            return group.get();
    return nullptr;
}

const CBand* FindBand(const CNetworkViewStyle& style, int id)
{
    for (const auto& band : style.m_bands)
        if (band->id == id)
            return band.get();
    return nullptr;
}

CGroup* CLayoutLookup::Group(int id) const
{
    const auto found = m_groups.find(id);
    return found == m_groups.end() ? nullptr : found->second;
}

CBand* CLayoutLookup::Band(int id) const
{
    const auto found = m_bands.find(id);
    return found == m_bands.end() ? nullptr : found->second;
}

CTaskPosition* CLayoutLookup::Record(TaskKey key) const
{
    // The index is built once. Records added to the style after that are not found, and the
    // pointers of deleted ones dangle. For duplicate keys the first record wins.
    if (!m_recordsMade) {
        m_recordsMade = true;
        m_records.reserve(m_style.m_positions.size());
        for (const auto& record : m_style.m_positions)
            m_records.emplace(record->uid, record.get());
    }
    const auto found = m_records.find(key);
    return found == m_records.end() ? nullptr : found->second;
}

void FillTaskPosition(const CChartDocument& document, int row, int bandField, CTaskPosition& record)
{
    const CProjectRecords& records = document.GetRecords();
    record.milestone = records.GetRowFlag(row, FID_MILESTONE) != 0;
    record.critical = records.GetRowFlag(row, FID_CRITICAL) != 0;
    record.start = records.GetRowDateField(row, FID_START);
    record.finish = records.GetRowDateField(row, FID_FINISH);
    // Without a band field the record's bandValue, bandText and percent stay as they were, which
    // matters when an already filled record is passed in again.
    if (bandField == FID_BLANK)
        return;
    if (bandField == FID_START)
        record.bandValue = record.start;
    else if (bandField == FID_FINISH)
        record.bandValue = record.finish;
    switch (FieldValueType(bandField)) {
    case FT_PERCENT:
        record.percent = records.GetRowPercentField(row, records.GetProgressField());
        break;
    case FT_TEXT:
        record.bandText = records.GetRowFieldText(row, bandField, 0);
        break;
    default:
        record.bandValue = records.GetRowDateField(row, bandField);
        break;
    }
}

void MakeLayoutRecords(const CNetworkViewStyle& style, const CChartDocument& document, PositionList& list)
{
    const CProjectRecords& records = document.GetRecords();
    const int rows = records.Rows().GetRowCount();
    // A negative row count would become a huge value in the cast to size_t, so it is clamped to 0
    // first.
    list.reserve(list.size() + static_cast<std::size_t>(std::max(0, rows)));
    for (int row = 0; row < rows; ++row) {
        auto record = std::make_unique<CTaskPosition>();
        record->rowIndex = row;
        record->uid = records.GetRowTaskKey(row);
        FillTaskPosition(document, row, style.m_bandStyle.m_field, *record);
        list.push_back(std::move(record));
    }
}

// Destroys the records, so a CLayoutLookup that has indexed them must not be asked for records
// afterwards. The count of placed boxes goes back to 0 with them.
void DeleteAllPositions(CNetworkViewStyle& style)
{
    style.m_positions.clear();
    style.m_placedBoxCount = 0;
}

void DeleteAllBands(CNetworkViewStyle& style) { style.m_bands.clear(); }

namespace {

// Holds the placement rules once for both ways of finding groups and bands, by hash lookup or by
// list walk. The finders take an id and may return null.
template <typename GroupOfId, typename BandOfId>
bool RecordCell(const CTaskPosition& record, const CNetworkViewStyle& style, int& row, int& column, int taskRow,
                GroupOfId findGroup, BandOfId findBand)
{
    row = -1;
    column = -1;
    // Trace-hidden keys take effect only while the style is locked; otherwise their boxes keep
    // their cells.
    if (style.m_locked && style.m_traceHiddenKeys.count(record.uid) != 0)
        return false;
    if (taskRow < 0)
        return false;
    const CGroup* group = findGroup(record.group);
    if (group && (!group->cont || group->hide || group->empty))
        return false;
    // A record whose group id is not found keeps its own row as the chart row. With a group whose
    // firstRow is 10, row 2 becomes 12.
    row = record.row + (group ? group->firstRow : 0);
    column = record.column;
    // A negative column is passed on without the band offset, so the result can be true with a
    // column below 0. Otherwise column 1 in a band whose firstColumn is 4 becomes 5.
    if (column >= 0)
        if (const CBand* band = findBand(record.band))
            column += band->firstColumn;
    return true;
}

} // namespace

bool GetRecordCell(const CTaskPosition& record, const CNetworkViewStyle& style, int& row, int& column,
                   const CChartDocument& document, const CLayoutLookup& lookup)
{
    return GetRecordCellOfRow(record, document.GetRecords().FindRowOfTaskKey(record.uid), style, row, column, lookup);
}

// Spares the search for the task's row when the caller already knows it. The row only tells
// whether the task is in the working set; it does not enter the cell.
bool GetRecordCellOfRow(const CTaskPosition& record, int taskRow, const CNetworkViewStyle& style, int& row,
                        int& column, const CLayoutLookup& lookup)
{
    return RecordCell(
        record, style, row, column, taskRow, [&](int id) { return lookup.Group(id); },
        [&](int id) { return lookup.Band(id); });
}

bool GetRecordCell(const CTaskPosition& record, const CNetworkViewStyle& style, int& row, int& column,
                   const CChartDocument& document)
{
    return RecordCell(
        record, style, row, column, document.GetRecords().FindRowOfTaskKey(record.uid),
        [&](int id) { return FindGroup(style, id); }, [&](int id) { return FindBand(style, id); });
}

bool IsTaskPlaced(const CChartDocument& document, TaskKey key, const CNetworkViewStyle& style)
{
    for (const auto& record : style.m_positions) {
        if (record->uid == key) {
            // The first record with the key decides; later ones with the same key are not looked
            // at.
            int row = -1, column = -1;
            return GetRecordCell(*record, style, row, column, document);
        }
    }
    return false;
}

// Row and column are compared as stored, relative to group and band, so chart-wide values from
// GetRecordCell must not be passed here.
CTaskPosition* FindPositionAt(int row, int column, int band, int group, const PositionList& list)
{
    for (const auto& record : list)
        if (record->row == row && record->column == column && record->band == band && record->group == group)
            return record.get();
    return nullptr;
}

// The row counts within the group, and a record in any band of it makes the row occupied. Hidden
// or collapsed state plays no part.
bool RowIsEmpty(const PositionList& positions, int row, int group)
{
    return std::none_of(positions.begin(), positions.end(),
                        [&](const auto& record) { return record->group == group && record->row == row; });
}

// The column counts within the band and is checked across all groups, since a band's columns run
// through every group.
bool ColumnIsEmpty(const PositionList& positions, int column, int band)
{
    return std::none_of(positions.begin(), positions.end(),
                        [&](const auto& record) { return record->band == band && record->column == column; });
}

void CollectPositionsFrom(const PositionList& positions, int row, std::vector<CTaskPosition*>& target, int column,
                          int group, int band)
{
    // Each record goes before the first one already there with a greater row, or the same row
    // and a column not smaller: sorted by cell, records of one cell newest first.
    std::vector<CTaskPosition*> found;
    for (const auto& record : positions) {
        if (record->group != group || record->band != band)
            continue;
        // Starting from row 2, column 3, a record at (2, 2) is skipped while one at (3, 0) is
        // kept.
        if (record->row < row || (record->row == row && record->column < column))
            continue;
        found.push_back(record.get());
    }
    // Reversing and then appending the old target sets the order within a cell, which the stable
    // sort preserves. If A and B are found in that order in the cell where target already holds C,
    // the result is B, A, C. A plain std::sort could mix them.
    std::reverse(found.begin(), found.end());
    found.insert(found.end(), target.begin(), target.end());
    std::stable_sort(found.begin(), found.end(), [](const CTaskPosition* a, const CTaskPosition* b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });
    target = std::move(found);
}
