/*
 * Moves dragged boxes into new cells of a network chart and back, working from one record that
 * holds both states. The caller captures the state before, places the boxes, and for an undo has
 * one function for the boxes and one for the inserted rows and columns. Field values implied by
 * the drop are stored separately, with their own reschedule. Putting back the lock and the card
 * order is left to the caller.
 */
#include "document/NetworkMoveCells.h"

#include "document/ProjectDocument.h"
#include "netlayout/NetworkGridEdits.h"
#include "netlayout/NetworkLayout.h"
#include "viewstyles/NetworkViewStyle.h"

void CaptureNetworkCellsBefore(const CNetworkViewStyle& style, const std::vector<TaskKey>& keys,
                               SNetworkMoveCells& cells)
{
    GetCellsOfKeys(cells.groupsBefore, keys, style, cells.rowsBefore, cells.columnsBefore, cells.bandsBefore);
    cells.lockedBefore = style.m_locked;
    cells.orderBefore = style.m_cardSequence;
}

void PlaceNetworkBoxes(CNetworkViewStyle& style, const CChartDocument& document, const SNetworkMoveCells& cells,
                       const std::vector<TaskKey>& keys)
{
    style.m_locked = true;
    // A row runs through every band of its group, a column through every group of its band.
    if (cells.insertRow >= 0 && cells.rowCount > 0)
        InsertNetworkRows(cells.insertRow, -1, style, cells.groupAfter, cells.rowCount);
    if (cells.insertColumn >= 0 && cells.columnCount > 0)
        InsertNetworkColumns(-1, style, cells.bandAfter, cells.insertColumn, cells.columnCount);
    // The single target group and band are repeated once per key: group 2 with three keys becomes
    // 2, 2, 2. Because the insertions ran first, rowsAfter and columnsAfter count in the grid that
    // already has the new rows and columns.
    PutTasksInCells(style, document, keys, std::vector<int>(keys.size(), cells.groupAfter),
                    std::vector<int>(keys.size(), cells.bandAfter), cells.rowsAfter, cells.columnsAfter);
}

void RemoveInsertedNetworkCells(CNetworkViewStyle& style, const SNetworkMoveCells& cells)
{
    // These tests must match those in PlaceNetworkBoxes, so that exactly what was inserted is
    // deleted; a position of -1 or a count of 0 deletes nothing.
    if (cells.insertRow >= 0 && cells.rowCount > 0)
        DeleteNetworkRows(cells.insertRow, cells.groupAfter, -1, style, cells.rowCount);
    if (cells.insertColumn >= 0 && cells.columnCount > 0)
        DeleteNetworkColumns(-1, style, cells.bandAfter, cells.insertColumn, cells.columnCount);
}

void PutNetworkBoxesBack(CNetworkViewStyle& style, const CChartDocument& document, const SNetworkMoveCells& cells,
                         const std::vector<TaskKey>& keys)
{
    PutTasksInCells(style, document, keys, cells.groupsBefore, cells.bandsBefore, cells.rowsBefore,
                    cells.columnsBefore);
}

bool ApplyImpliedFieldChanges(CProjectDocument& document, const std::vector<TaskKey>& keys,
                              const SNetworkMoveCells& cells, const std::vector<std::string>& texts,
                              bool insideOutlineStep)
{
    if (keys.empty())
        return false;
    // Asked before the values are stored, so that the answer describes the schedule before this
    // edit.
    const bool followed = insideOutlineStep || document.ScheduleFollowsEdits();
    if (!document.ApplyFieldChangeList(keys, cells.fieldIds, texts))
        return false;
    // Inside an outline step the second argument is false even though followed is true, which asks
    // for the full calculation.
    if (HasScheduleField(cells.fieldIds))
        document.RescheduleAfterEdit(keys, followed && !insideOutlineStep, false);
    else
        document.NoteEditWithoutReschedule(keys, followed);
    return true;
}
