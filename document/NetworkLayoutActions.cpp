#include "document/NetworkLayoutActions.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "views/NetworkLayout.h"
#include "views/NetworkPositions.h"
#include "views/NetworkViewStyle.h"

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

void CLockNetworkTasksAction::Do(CProjectDocument* document)
{
    m_style->m_locked = true;
    document->BroadcastUpdate(HINT_TIMEBANDS_CHANGED);
}

void CLockNetworkTasksAction::Undo(CProjectDocument* document)
{
    m_style->m_locked = false;
    document->BroadcastUpdate(HINT_TIMEBANDS_CHANGED);
}

CUnlockNetworkTasksAction::CUnlockNetworkTasksAction(CNetworkViewStyle* style) : m_style(style)
{
    SavePositions(*style, m_keys, m_rows, m_columns);
}

void CUnlockNetworkTasksAction::Do(CProjectDocument* document)
{
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    m_style->m_locked = false;
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED);
}

void CUnlockNetworkTasksAction::Undo(CProjectDocument* document)
{
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    m_style->m_locked = true;
    PutCellsBack(*m_style, m_keys, m_rows, m_columns);
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED);
}

CPositionNetworkTasksAction::CPositionNetworkTasksAction(CNetworkViewStyle* style, std::vector<TaskKey> keys)
    : m_style(style), m_keys(std::move(keys))
{
}

void CPositionNetworkTasksAction::CaptureBefore()
{
    GetRowsColumnsOfKeys(m_columnsBefore, m_keys, *m_style, m_rowsBefore);
}

void CPositionNetworkTasksAction::CaptureAfter()
{
    GetRowsColumnsOfKeys(m_columnsAfter, m_keys, *m_style, m_rowsAfter);
}

void CPositionNetworkTasksAction::Restore(const std::vector<int>& rows, const std::vector<int>& columns)
{
    // Every other box keeps its cell: the whole chart's cells go to the next layout pass.
    RestorePositions(m_keys, *m_style, rows, columns);
    std::vector<TaskKey> keys;
    std::vector<int> allRows, allColumns;
    SavePositions(*m_style, keys, allRows, allColumns);
    StorePositions(*m_style, keys, allRows, allColumns);
}

void CPositionNetworkTasksAction::Do(CProjectDocument* document)
{
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    if (!m_skipFirst)
        Restore(m_rowsAfter, m_columnsAfter);
    m_skipFirst = 0;
    CProjectUpdateHint hint(HINT_NETWORK_POSITIONS_CHANGED, m_keys.empty() ? -1 : static_cast<int>(m_keys.front()), -1);
    hint.m_ids.assign(m_keys.begin(), m_keys.end());
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED, &hint);
}

void CPositionNetworkTasksAction::Undo(CProjectDocument* document)
{
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    Restore(m_rowsBefore, m_columnsBefore);
    CProjectUpdateHint hint(HINT_NETWORK_POSITIONS_CHANGED, m_keys.empty() ? -1 : static_cast<int>(m_keys.front()), -1);
    hint.m_ids.assign(m_keys.begin(), m_keys.end());
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED, &hint);
}
