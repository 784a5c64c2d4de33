#pragma once

#include "document/MoveTasksAction.h"
#include "document/NetworkMoveCells.h"
#include "document/ViewStyleRef.h"

#include <vector>

// Boxes dragged in a network chart or on a Kanban board that move or copy their tasks in the
// outline (beside or under the target task, as CMoveTasksAction does) and then place the
// dragged tasks' boxes, the copies' under their new keys: a chart is locked, gets the rows and
// columns asked for and each box in its new cell; a board takes the move's new card order, or
// places the cards at the insert position of its manual order. The tasks then take the field values the drop implies. Undo puts
// the outline back, deletes the inserted rows and columns, restores the lock and the card order,
// and for a move puts each box back into its cell and the old field values back; the copies'
// boxes go with the copies.
class CCopyNetworkTasksAction : public CMoveTasksAction
{
public:
    // tasksToPlace: the tasks moved or copied in the outline; dragged: the tasks whose boxes were
    // dragged, parallel to the cells.
    CCopyNetworkTasksAction(int position, TaskKey target, const CNetworkViewStyle* style,
                            std::vector<TaskKey> tasksToPlace, bool copy, std::vector<TaskKey> dragged,
                            SNetworkMoveCells cells);

    void PostDo(CProjectDocument* document, const std::vector<TaskKey>& oldKeys,
                const std::vector<TaskKey>& newKeys) override;
    void PostUndo(CProjectDocument* document) override;

    CViewStyleRef m_style;
    std::vector<TaskKey> m_dragged;
    SNetworkMoveCells m_cells;
};
