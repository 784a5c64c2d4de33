#pragma once

#include "values/TaskKey.h"
#include "viewstyles/NetworkBand.h"
#include "viewstyles/NetworkGroup.h"
#include "viewstyles/TaskPosition.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CChartDocument;
class CNetworkViewStyle;
class CZEZadoCtrl;

// The id of the swim-lane group that collects milestones.
inline constexpr int kMilestoneGroupId = -3;

using PositionList = std::vector<std::unique_ptr<CTaskPosition>>;
using GroupList = std::vector<std::unique_ptr<CGroup>>;
using BandList = std::vector<std::unique_ptr<CBand>>;

// What a layout pass reads besides the style: the document and, when there is one, the chart
// window whose items the pass marks as dropped and whose selection it keeps.
struct SNetworkLayoutContext
{
    CChartDocument& document;
    const CZEZadoCtrl* chart = nullptr;
};

// Constant-time lookups over the style's lists: the group and band of an id as the lists stand
// when it is made, and the first layout record of a key as the records stand at the first
// record asked for (most users ask only for groups and bands; at 100,000 boxes the records'
// index costs several milliseconds). Make a new one after the lists change.
class CLayoutLookup
{
public:
    explicit CLayoutLookup(const CNetworkViewStyle& style);
    CGroup* Group(int id) const;
    CBand* Band(int id) const;
    CTaskPosition* Record(TaskKey key) const;

private:
    const CNetworkViewStyle& m_style;
    std::unordered_map<int, CGroup*> m_groups;
    std::unordered_map<int, CBand*> m_bands;
    mutable std::unordered_map<TaskKey, CTaskPosition*> m_records;
    mutable bool m_recordsMade = false;
};

// The first group (band) of the style with the id, null when none: a walk over the list, for a
// single question where making a CLayoutLookup would cost more.
const CGroup* FindGroup(const CNetworkViewStyle& style, int id);
const CBand* FindBand(const CNetworkViewStyle& style, int id);

// A record of a row: the row's Milestone and Critical flags, Start and Finish, and by the band
// field (244 none) the date, progress percent (the project's progress field, whatever percent
// field is named) or display text that chooses its band.
void FillTaskPosition(const CChartDocument& document, int row, int bandField, CTaskPosition& record);
// One new record per row of the working task set, in row order, appended to the list.
void MakeLayoutRecords(const CNetworkViewStyle& style, const CChartDocument& document, PositionList& list);

void DeleteAllPositions(CNetworkViewStyle& style);
void DeleteAllBands(CNetworkViewStyle& style);

// The record's row and column in the whole chart. False, both -1, when its box has no cell:
// a locked chart's trace-hidden task, a task outside the working set, or a group whose
// contents are closed, hidden or marked empty.
bool GetRecordCell(const CTaskPosition& record, const CNetworkViewStyle& style, int& row, int& column,
                   const CChartDocument& document, const CLayoutLookup& lookup);
bool GetRecordCell(const CTaskPosition& record, const CNetworkViewStyle& style, int& row, int& column,
                   const CChartDocument& document);
// The same for a record whose task's row in the working set a pass has found (-1: none).
bool GetRecordCellOfRow(const CTaskPosition& record, int taskRow, const CNetworkViewStyle& style, int& row,
                        int& column, const CLayoutLookup& lookup);

// Whether the record of the key has a cell; false without a record.
bool IsTaskPlaced(const CChartDocument& document, TaskKey key, const CNetworkViewStyle& style);
// The record with exactly these four values; null when none.
CTaskPosition* FindPositionAt(int row, int column, int band, int group, const PositionList& list);
bool RowIsEmpty(const PositionList& positions, int row, int group);
bool ColumnIsEmpty(const PositionList& positions, int column, int band);
// Every record of the group and band at or after (row, column) in reading order, sorted by row
// and then column.
void CollectPositionsFrom(const PositionList& positions, int row, std::vector<CTaskPosition*>& target, int column,
                          int group, int band);
