/*
 * Moves boxes or cards within a network style and stores the field texts that go with the move. Do
 * and Undo mirror each other over m_cells: each takes its own side of the card orders and texts,
 * marks the style changed, and ends in Finish. A style that is not found skips only the chart
 * part.
 */
#include "document/MoveNetworkTasksAction.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>

CMoveNetworkTasksAction::CMoveNetworkTasksAction(const CNetworkViewStyle* style, std::vector<TaskKey> tasks,
                                                 SNetworkMoveCells cells)
    : m_style(style), m_tasks(std::move(tasks)), m_cells(std::move(cells))
{
}

void CMoveNetworkTasksAction::Do(CProjectDocument* document)
{
    // An open edit ends before the boxes move from under it.
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    if (CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document)) {
        if (style->m_kanban)
            style->m_cardSequence = m_cells.orderAfter;
        else
            PlaceNetworkBoxes(*style, *document, m_cells, m_tasks);
        style->m_changed = 1;
    }
    Finish(*document, m_cells.newTexts);
}

void CMoveNetworkTasksAction::Undo(CProjectDocument* document)
{
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    if (CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document)) {
        if (style->m_kanban) {
            style->m_cardSequence = m_cells.orderBefore;
        } else {
            // The added rows and columns go first, so the boxes return to their old cells in the
            // grid without them.
            RemoveInsertedNetworkCells(*style, m_cells);
            PutNetworkBoxesBack(*style, *document, m_cells, m_tasks);
            style->m_locked = m_cells.lockedBefore;
        }
        style->m_changed = 1;
    }
    Finish(*document, m_cells.oldTexts);
}

void CMoveNetworkTasksAction::Finish(CProjectDocument& document, const std::vector<std::string>& texts)
{
    CProjectUpdateHint hint(HINT_NETWORK_POSITIONS_CHANGED, m_tasks.empty() ? -1 : static_cast<int>(m_tasks.front()),
                            -1);
    // A negative m_hintCount names every task. Otherwise the smaller number wins, which keeps the
    // range inside m_tasks: of 3 tasks, a count of 2 names the first two and a count of 5 all
    // three.
    const std::size_t named =
        m_hintCount >= 0 ? std::min(m_tasks.size(), static_cast<std::size_t>(m_hintCount)) : m_tasks.size();
    hint.m_ids.assign(m_tasks.begin(), m_tasks.begin() + static_cast<std::ptrdiff_t>(named));
    // The texts are stored before the broadcast, so views that answer the hint find them in place.
    if (ApplyImpliedFieldChanges(document, m_cells.fieldKeys, m_cells, texts, false))
        hint.m_result = 1;
    document.BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED, &hint);
}
