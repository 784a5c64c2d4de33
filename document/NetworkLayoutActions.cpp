/*
 * Implements the undoable lock, unlock and re-layout of a network chart. Each Do and Undo looks
 * its style up anew in the document, returns without a broadcast when it is gone, changes the lock
 * flag or the cells, and ends with a hint to the views. The re-layout action relies on its
 * caller's order: capture before, lay out, capture after, then the first Do. Key, row and column
 * lists run parallel throughout.
 */
#include "document/NetworkLayoutActions.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "netlayout/NetworkLayout.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/NetworkViewStyle.h"

namespace {

// Every layout record with a cell, or the saved cells, for the next layout pass of a locked
// chart: the pass gives each box its cell back.
void PutCellsBack(CNetworkViewStyle& style, const std::vector<TaskKey>& keys, const std::vector<int>& rows,
                  const std::vector<int>& columns)
{
    RestorePositions(keys, style, rows, columns);
    StorePositions(style, keys, rows, columns);
}

} // namespace

CLockNetworkTasksAction::CLockNetworkTasksAction(const CNetworkViewStyle* style) : m_style(style) {}

void CLockNetworkTasksAction::Do(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    style->m_locked = true;
    document->BroadcastUpdate(HINT_TIMEBANDS_CHANGED);
}

// The flag is cleared outright, not set to a remembered value, so the action presumes a chart that
// was unlocked before Do.
void CLockNetworkTasksAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    style->m_locked = false;
    document->BroadcastUpdate(HINT_TIMEBANDS_CHANGED);
}

CUnlockNetworkTasksAction::CUnlockNetworkTasksAction(const CNetworkViewStyle* style) : m_style(style)
{
    // The cells are read here, while the chart is still locked: once Do has cleared the lock the
    // layout may move the boxes, and Undo has no other source for their old places.
    SavePositions(*style, m_keys, m_rows, m_columns);
}

void CUnlockNetworkTasksAction::Do(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    // Open edits are committed while the lock still holds, before anything under them changes.
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    style->m_locked = false;
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED);
}

void CUnlockNetworkTasksAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    style->m_locked = true;
    // Lock and cells must both be in place before the closing broadcast, which makes the views
    // look at the positions again.
    PutCellsBack(*style, m_keys, m_rows, m_columns);
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED);
}

CPositionNetworkTasksAction::CPositionNetworkTasksAction(const CNetworkViewStyle* style, std::vector<TaskKey> keys)
    : m_style(style), m_keys(std::move(keys))
{
}

void CPositionNetworkTasksAction::CaptureBefore(const CNetworkViewStyle& style)
{
    // Columns come first and rows last in this call. Both are vectors of int, so swapped arguments
    // would compile and exchange the two.
    GetRowsColumnsOfKeys(m_columnsBefore, m_keys, style, m_rowsBefore);
}

void CPositionNetworkTasksAction::CaptureAfter(const CNetworkViewStyle& style)
{
    GetRowsColumnsOfKeys(m_columnsAfter, m_keys, style, m_rowsAfter);
}

void CPositionNetworkTasksAction::Restore(CNetworkViewStyle& style, const std::vector<int>& rows,
                                          const std::vector<int>& columns)
{
    // Every other box keeps its cell: the whole chart's cells go to the next layout pass.
    RestorePositions(m_keys, style, rows, columns);
    // The lists are read back only after the action's own boxes have their cells, so the stored
    // set holds those together with the cells of the other boxes.
    std::vector<TaskKey> keys;
    std::vector<int> allRows, allColumns;
    SavePositions(style, keys, allRows, allColumns);
    StorePositions(style, keys, allRows, allColumns);
}

void CPositionNetworkTasksAction::Do(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    if (!m_skipFirst)
        Restore(*style, m_rowsAfter, m_columnsAfter);
    // Cleared only once the style was found: a Do that returned early does not use up the skipped
    // restore.
    m_skipFirst = 0;
    // The hint names the first task, or -1 without keys, and m_ids carries them all: keys 7 and 9
    // give 7 here and both in m_ids.
    CProjectUpdateHint hint(HINT_NETWORK_POSITIONS_CHANGED, m_keys.empty() ? -1 : static_cast<int>(m_keys.front()), -1);
    hint.m_ids.assign(m_keys.begin(), m_keys.end());
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED, &hint);
}

void CPositionNetworkTasksAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    Restore(*style, m_rowsBefore, m_columnsBefore);
    CProjectUpdateHint hint(HINT_NETWORK_POSITIONS_CHANGED, m_keys.empty() ? -1 : static_cast<int>(m_keys.front()), -1);
    hint.m_ids.assign(m_keys.begin(), m_keys.end());
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED, &hint);
}
