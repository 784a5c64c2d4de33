/*
 * Moves the task IDs by the count for Do and by the negated count for Undo, then tells the views.
 */
#include "tasksheet/InsertBlankLinesAction.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "records/ProjectRecords.h"
#include "tasksheet/SelectCellsHint.h"

CInsertBlankLinesAction::CInsertBlankLinesAction(int firstId, int count, std::vector<std::uint64_t> beforeSelection,
                                                 std::vector<std::uint64_t> afterSelection)
    : m_afterSelection(std::move(afterSelection)), m_beforeSelection(std::move(beforeSelection)), m_firstId(firstId),
      m_count(count)
{
}

void CInsertBlankLinesAction::Shift(CProjectDocument& document, int delta,
                                    const std::vector<std::uint64_t>& selection) const
{
    // With first ID 5 and count 2, Do turns 5 into 7 and Undo, starting at 5 again, turns it back.
    document.GetRecords().ShiftTaskIDs(m_firstId, delta);
    document.BroadcastUpdate(HINT_ROWS_CHANGED);
    BroadcastCellSelection(document, selection);
}
