#pragma once

#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <vector>

class CChartDocument;
class CNetworkViewStyle;
class CProjectDocument;

// Where the boxes of tasks dragged in a network chart or on a Kanban board go, what they leave,
// and the field values the move gives the tasks. The creator fills the state after the drop;
// CaptureNetworkCellsBefore the state before it. Groups and bands are ids of the chart's layout,
// rows and columns lie inside them.
struct SNetworkMoveCells {
    // Every box goes into the target group and band, each into its own row and column.
    int groupAfter = -1;
    int bandAfter = -1;
    std::vector<int> rowsAfter, columnsAfter; // one per task
    // Rows inserted into the target group and columns into the target band before the boxes
    // are placed (-1 none).
    int insertRow = -1;
    int rowCount = 0;
    int insertColumn = -1;
    int columnCount = 0;
    // The boxes' cells before, one per task, and whether the chart was locked.
    std::vector<int> groupsBefore, bandsBefore, rowsBefore, columnsBefore;
    bool lockedBefore = false;
    // Kanban board: the manual card order before and after a move. A move or copy in the outline
    // without an order after places its cards (the copies) before the entry at the insert
    // position of the order before (-1 at the end).
    std::vector<TaskKey> orderBefore, orderAfter;
    int kanbanInsert = -1;
    // The field changes the drop implies: a box dropped into another lane or band takes that
    // lane's or band's field values. Storage texts, all four lists parallel.
    std::vector<TaskKey> fieldKeys;
    std::vector<std::uint16_t> fieldIds;
    std::vector<std::string> oldTexts, newTexts;
};

// The cells of the keys' boxes, the lock and the card order of the style as they stand.
void CaptureNetworkCellsBefore(const CNetworkViewStyle& style, const std::vector<TaskKey>& keys,
                               SNetworkMoveCells& cells);

// The chart is locked, the rows and columns asked for are inserted and each key's box goes into
// its cell after (the keys parallel to the cells' rows and columns after).
void PlaceNetworkBoxes(CNetworkViewStyle& style, const CChartDocument& document, const SNetworkMoveCells& cells,
                       const std::vector<TaskKey>& keys);
// The inserted rows and columns are deleted again.
void RemoveInsertedNetworkCells(CNetworkViewStyle& style, const SNetworkMoveCells& cells);
// Each key's box goes back into its cell before.
void PutNetworkBoxesBack(CNetworkViewStyle& style, const CChartDocument& document, const SNetworkMoveCells& cells,
                         const std::vector<TaskKey>& keys);

// Stores the texts (new or old) of the field changes, the keys given, without undo or hints. A
// change of a field the schedule depends on reschedules, the others are noted for the next
// reschedule. Inside the outline step of a move or copy (whose own reschedule follows and
// carries on from the tasks noted here) a schedule change is rescheduled in full. True when a
// value was stored.
bool ApplyImpliedFieldChanges(CProjectDocument& document, const std::vector<TaskKey>& keys,
                              const SNetworkMoveCells& cells, const std::vector<std::string>& texts,
                              bool insideOutlineStep);
