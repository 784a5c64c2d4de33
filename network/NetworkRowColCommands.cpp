/*
 * Turns a remembered click or the current box into a grid cell and posts the insert or delete of a
 * row or column there as an undo action. The enable check and both commands go through
 * FindCommandCell, so a command acts under the same conditions that enabled it. The check leaves
 * the remembered grid point alone; the commands reset it once the cell is found.
 */
#include "network/NetworkRowColCommands.h"

#include "document/ActionManager.h"
#include "document/NetworkRowColActions.h"
#include "document/ProjectDocument.h"
#include "netlayout/NetworkHitTests.h"
#include "network/ProjectNetworkView.h"
#include "records/ProjectRecords.h"
#include "viewstyles/NetworkLayoutRecords.h"
#include "viewstyles/NetworkViewStyle.h"

#include <memory>

namespace {

// The point a command acts at: the remembered grid point or, when the command allows, the
// top-left corner of the current box. The remembered point is used up.
bool CommandPoint(const CProjectNetworkView& view, bool currentBoxToo, ChartPoint& point)
{
    // Only the pair -1, -1 stands for no point: -1, 40 still counts as one. Nothing is reset here,
    // so the enable check can run any number of times before the command.
    const ChartPoint remembered = view.GetGridPoint();
    if (remembered.x != -1 || remembered.y != -1) {
        point = remembered;
        return true;
    }
    ChartRect box;
    if (!currentBoxToo || !view.GetCurrentItem() || !view.Chart().GetItemRect(-5, view.GetCurrentItem(), box))
        return false;
    point = ChartPoint{box.left, box.top};
    return true;
}

} // namespace

bool CommandCell(const CNetworkViewStyle& style, const CProjectNetworkView& view, ChartPoint point, SCommandCell& cell)
{
    // The hit test gets a copy, so that the comparisons with the box below still have the original
    // client point.
    ChartPoint inCell = point;
    const SNetworkCell hit = CellAtPoint(style, inCell, view.Chart());
    if (hit.row < 0 || hit.column < 0)
        return false;
    cell = SCommandCell{hit.row, hit.column, hit.groupId, hit.bandId};
    CProjectDocument& document = view.GetProjectDocument();
    // An empty cell is taken as hit. With a box in row 2 whose bottom is at 140, a point at y 150
    // gives row 3, so an insert lands after the box; a point at y 130 stays in row 2.
    if (const CTaskPosition* record = FindPositionAt(hit.row, hit.column, hit.bandId, hit.groupId, style.m_positions)) {
        int row = -1, column = -1;
        ChartRect box;
        const ChartItemHandle item = view.ItemOfRow(document.GetRecords().FindRowOfTaskKey(record->uid));
        if (GetRecordCell(*record, style, row, column, document) && item && view.Chart().GetItemRect(-9, item, box)) {
            if (point.y >= box.bottom)
                ++cell.row;
            if (point.x >= box.right)
                ++cell.column;
        }
    }
    // Rows count inside the lane and columns inside the band while these are shown, otherwise over
    // the whole chart. The step past a box can leave that range: below a box in row 2 of a
    // three-row lane the cell is row 3, which is refused.
    const CGroup* group = style.m_groupStyle.m_show ? FindGroup(style, cell.groupId) : nullptr;
    const CBand* band = style.m_bandStyle.m_show ? FindBand(style, cell.bandId) : nullptr;
    const int rows = group ? group->rowCount : style.m_geometry.RowCount();
    const int columns = band ? band->columnCount : style.m_geometry.ColumnCount();
    return cell.row < rows && cell.column < columns;
}

namespace {

// The cell the command acts on: none on a board. Delete acts only at a remembered point (and
// so is only enabled with one) and only on a row or column without boxes.
bool FindCommandCell(const CNetworkViewStyle* style, const CProjectNetworkView& view, bool rows, bool remove,
                     SCommandCell& cell)
{
    if (!style || style->m_kanban)
        return false;
    ChartPoint point;
    if (!CommandPoint(view, !remove, point) || !CommandCell(*style, view, point, cell))
        return false;
    if (!remove)
        return true;
    return rows ? RowIsEmpty(style->m_positions, cell.row, cell.groupId)
                : ColumnIsEmpty(style->m_positions, cell.column, cell.bandId);
}

} // namespace

bool CanEditRowColumn(const CProjectNetworkView& view, bool rows, bool remove)
{
    SCommandCell cell;
    return FindCommandCell(view.GetNetworkStyle(), view, rows, remove, cell);
}

void InsertRowOrColumn(CProjectNetworkView& view, bool rows)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    SCommandCell cell;
    const bool found = FindCommandCell(style, view, rows, false, cell);
    // Reset before the early return too, so that a click that gave no cell is not picked up by the
    // next command.
    view.SetGridPoint(ChartPoint{-1, -1});
    if (!found)
        return;
    // The coordinate that does not apply is -1, along with its lane or band: a row insert names
    // the row and its group, a column insert the column and its band.
    auto action = rows ? std::make_unique<CInsertNetworkRowColAction>(style, style->m_locked, cell.row, -1,
                                                                      cell.groupId, -1)
                       : std::make_unique<CInsertNetworkRowColAction>(style, style->m_locked, -1, cell.column, -1,
                                                                      cell.bandId);
    view.GetProjectDocument().GetActionManager().AddAndDo(std::move(action));
}

void DeleteRowOrColumn(CProjectNetworkView& view, bool rows)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    SCommandCell cell;
    const bool found = FindCommandCell(style, view, rows, true, cell);
    view.SetGridPoint(ChartPoint{-1, -1});
    if (!found)
        return;
    auto action = rows ? std::make_unique<CDeleteNetworkRowColAction>(style, cell.row, -1, cell.groupId, -1)
                       : std::make_unique<CDeleteNetworkRowColAction>(style, -1, cell.column, -1, cell.bandId);
    view.GetProjectDocument().GetActionManager().AddAndDo(std::move(action));
}
