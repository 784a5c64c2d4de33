#pragma once

#include "values/TaskKey.h"

#include <vector>

class CChartDocument;
class CNetworkViewStyle;

// Rows and columns inserted into and deleted from a network chart's grid: the layout records
// move and the row heights or column widths get room (or lose it). The undo actions of the
// row and column commands call them from Do and Undo.

// The row in the whole chart: a row of a lane plus the lane's first row while grouping is
// shown and the group exists, else the row itself.
int GlobalRow(const CNetworkViewStyle& style, int groupId, int row);
// The column in the whole chart: plus the band's first column while bands are shown and the
// band exists.
int GlobalColumn(const CNetworkViewStyle& style, int bandId, int column);

// Records of the group (and of the band unless it is -1) at or after the row move down by
// count; the row heights get count empty rows there.
void InsertNetworkRows(int row, int bandId, CNetworkViewStyle& style, int groupId, int count);
// Records of the band (and of the group unless it is -1) at or after the column move right.
void InsertNetworkColumns(int groupId, CNetworkViewStyle& style, int bandId, int column, int count);
// Records of the group (and band) below the row move up by count; the row heights lose count
// rows there, as far as they exist.
void DeleteNetworkRows(int row, int groupId, int bandId, CNetworkViewStyle& style, int count);
void DeleteNetworkColumns(int groupId, CNetworkViewStyle& style, int bandId, int column, int count);

// ---- Boxes put into cells by the move and copy actions ----------------------------------------
// Each key's box goes into its cell (groups, bands, rows and columns parallel to the keys): its
// group is shown (no longer hidden, and expanded when it has no lane or was marked empty); with a
// negative row or column nothing else happens. Otherwise the first layout record of the key (made
// for the task's row when it has none; nothing when the task has no row) takes the group, band,
// row and column, and is a milestone box exactly in the Milestones group. The row heights and
// column widths grow so that the cell exists.
void PutTasksInCells(CNetworkViewStyle& style, const CChartDocument& document, const std::vector<TaskKey>& keys,
                     const std::vector<int>& groups, const std::vector<int>& bands, const std::vector<int>& rows,
                     const std::vector<int>& columns);
// The layout records of the keys are taken out (boxes of tasks that are gone again).
void RemoveTaskRecords(CNetworkViewStyle& style, const std::vector<TaskKey>& keys);
// A Kanban board's manual card order with the keys placed, in their order, before the entry at
// the insert position of the order (-1 or past its end: at the end); keys already in the order
// leave their old places. An empty order stays empty: the board has no manual order.
std::vector<TaskKey> ComputeKanbanOrder(const std::vector<TaskKey>& before, int insertPosition,
                                        const std::vector<TaskKey>& keys);
