/*
 * Sends cell ids through the document's update broadcast, in a hint that lives only until that
 * call returns.
 */
#include "tasksheet/SelectCellsHint.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"

void BroadcastCellSelection(CProjectDocument& document, const std::vector<std::uint64_t>& cells)
{
    if (cells.empty())
        return;
    CProjectUpdateHint hint(HINT_SELECT_CELLS, -1, -1);
    hint.m_ids = cells;
    document.BroadcastUpdate(HINT_SELECT_CELLS, &hint);
}
