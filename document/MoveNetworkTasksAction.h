#pragma once

#include "document/Action.h"
#include "document/NetworkMoveCells.h"
#include "document/ViewStyleRef.h"

#include <string>
#include <vector>

// "Move Tasks": boxes dragged to other cells of a network chart, or cards to another place of a
// Kanban board's manual order, without a change of the outline. Do locks the chart, inserts the
// rows and columns asked for and puts each box into its new cell (a board takes the new card
// order); Undo deletes those rows and columns, puts each box back and unlocks the chart when it
// was unlocked. Both end by storing the field values the drop implies (new ones, or the old
// ones again) and announce the boxes with the network hint. Once the chart's style is gone the
// field values still follow.
class CMoveNetworkTasksAction : public CAction
{
public:
    CMoveNetworkTasksAction(const CNetworkViewStyle* style, std::vector<TaskKey> tasks, SNetworkMoveCells cells);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Move Tasks"; }

    CViewStyleRef m_style;
    int m_hintCount = -1;        // 0 or more: the hint names only that many of the tasks
    std::vector<TaskKey> m_tasks; // the dragged tasks, parallel to the cells
    SNetworkMoveCells m_cells;

private:
    // The field values, the reschedule they need, and the network hint.
    void Finish(CProjectDocument& document, const std::vector<std::string>& texts);
};
