/*
 * Inserts and deletes single rows and columns of a network chart, each action undoing itself with
 * the other's operation. The actions keep a position and a count for each direction; the shared
 * helpers act where the count is above zero and then hand the resulting cells to the next layout
 * pass. Open edits are committed before the change and the position hint follows it. Inserting
 * locks the chart, while deleting leaves the lock alone.
 */
#include "document/NetworkRowColActions.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "netlayout/NetworkGridEdits.h"
#include "netlayout/NetworkLayout.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/NetworkViewStyle.h"

namespace {

// The cells as the edit left them go to the next layout pass of the locked chart.
void KeepCells(CNetworkViewStyle& style)
{
    std::vector<TaskKey> keys;
    std::vector<int> rows, columns;
    SavePositions(style, keys, rows, columns);
    StorePositions(style, keys, rows, columns);
}

// A count of 0 skips its direction, so a position of -1 never reaches the grid edit. Mind the
// argument orders when changing these calls: rows take band, style, group, columns take group,
// style, band, and the compiler cannot tell one int from another.
void Insert(CNetworkViewStyle& style, int row, int column, int rowCount, int columnCount, int group, int band)
{
    if (rowCount > 0)
        InsertNetworkRows(row, band, style, group, rowCount);
    if (columnCount > 0)
        InsertNetworkColumns(group, style, band, column, columnCount);
    KeepCells(style);
}

void Delete(CNetworkViewStyle& style, int row, int column, int rowCount, int columnCount, int group, int band)
{
    // Unlike InsertNetworkRows, this call takes the group before the band.
    if (rowCount > 0)
        DeleteNetworkRows(row, group, band, style, rowCount);
    if (columnCount > 0)
        DeleteNetworkColumns(group, style, band, column, columnCount);
    KeepCells(style);
}

} // namespace

// The counts follow from the positions: row 4 with column -1 gives a row count of 1 and a column
// count of 0. Row 0 is a valid position. The caller must read lockedBefore ahead of Do, which sets
// the lock.
CInsertNetworkRowColAction::CInsertNetworkRowColAction(const CNetworkViewStyle* style, bool lockedBefore, int row,
                                                       int column, int group, int band)
    : m_style(style), m_lockedBefore(lockedBefore), m_row(row), m_column(column), m_rowCount(row >= 0 ? 1 : 0),
      m_columnCount(column >= 0 ? 1 : 0), m_group(group), m_band(band)
{
}

void CInsertNetworkRowColAction::Do(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    // Set before Insert, so that the chart is locked by the time its cells are stored for the
    // layout pass.
    style->m_locked = true;
    Insert(*style, m_row, m_column, m_rowCount, m_columnCount, m_group, m_band);
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED);
}

void CInsertNetworkRowColAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    Delete(*style, m_row, m_column, m_rowCount, m_columnCount, m_group, m_band);
    // The old lock state returns only after Delete has stored the cells, and before the views hear
    // of the change.
    style->m_locked = m_lockedBefore;
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED);
}

CDeleteNetworkRowColAction::CDeleteNetworkRowColAction(const CNetworkViewStyle* style, int row, int column, int group,
                                                       int band)
    : m_style(style), m_row(row), m_column(column), m_rowCount(row >= 0 ? 1 : 0), m_columnCount(column >= 0 ? 1 : 0),
      m_group(group), m_band(band)
{
}

void CDeleteNetworkRowColAction::Do(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    Delete(*style, m_row, m_column, m_rowCount, m_columnCount, m_group, m_band);
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED);
}

void CDeleteNetworkRowColAction::Undo(CProjectDocument* document)
{
    CNetworkViewStyle* style = m_style.Find<CNetworkViewStyle>(document);
    if (!style)
        return;
    document->BroadcastUpdate(HINT_COMMIT_EDIT);
    // The same arguments as in Do bring the row or column back at its old place; it held no boxes,
    // so none need restoring.
    Insert(*style, m_row, m_column, m_rowCount, m_columnCount, m_group, m_band);
    document->BroadcastUpdate(HINT_NETWORK_POSITIONS_CHANGED);
}
