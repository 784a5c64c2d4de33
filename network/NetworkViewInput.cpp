// The network chart and the Kanban board answering the mouse and the keys of their window:
// a click selects a box (and a lane by its header, whose button opens or closes the lane),
// a second click on the same cell, F2 and typing open the in-place editor on the box's edit
// cell, Tab steps through the cells.
#include "network/ProjectNetworkView.h"

#include "chartviews/ChartViewWindow.h"
#include "document/ProjectDocument.h"
#include "network/NetworkGroupButtons.h"
#include "styles/GridStyle.h"
#include "values/FieldIds.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkViewStyle.h"

namespace {

constexpr unsigned kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32;

// Right and bottom edges are outside, so a point on the border of two touching rectangles belongs
// to one of them.
bool Inside(const ChartRect& rect, ChartPoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

// The clicked item is cleared first, so that a double click does not act on the box of an earlier
// click. A header click counts as handled only when it hit the lane's button; elsewhere on the
// header it goes on to ClickSelect.
void CProjectNetworkView::OnLeftButtonDown(ChartPoint point, unsigned keys)
{
    m_window.SetFocus();
    m_clickedItem = 0;
    if (OnGroupHeaderClick(point))
        return;
    ClickSelect((keys & tvplatform::kMouseControl) != 0, point);
    m_window.SyncFromChart();
}

void CProjectNetworkView::OnLeftButtonUp(ChartPoint point)
{
    CheckClickToEdit(point);
}

void CProjectNetworkView::OnLeftDoubleClick(ChartPoint, unsigned)
{
    CancelClickToEdit();
    // A callout edits its text; a box opens the task information, which comes with its sheet.
    if (m_clickedItem && m_currentItem && m_chart.IsCalloutItem(m_currentItem))
        EditCallout(m_currentItem, 0);
}

// Returns true only when the lane was opened or closed. The lane's item is selected before the
// button is tested, so a click beside the button still makes the lane current and then returns
// false.
bool CProjectNetworkView::OnGroupHeaderClick(ChartPoint point)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || !style->m_groupStyle.m_show)
        return false;
    const int index = GroupHeaderAtPoint(*style, m_chart, point, m_window.GetClientWidth());
    if (index < 0)
        return false;
    const CGroup& group = *style->m_groups[static_cast<std::size_t>(index)];
    const int groupId = group.id;
    const bool expanding = IsGroupCollapsed(group);
    // The lane's own item (its summary task's) becomes the clicked and current item.
    const ChartItemHandle item = ItemOfRow(m_document.GetRecords().FindRowOfTaskKey(static_cast<TaskKey>(groupId)));
    if (item) {
        m_clickedItem = item;
        if (item != m_currentItem)
            m_chart.SelectItem(item);
    }
    ChartRect button;
    if (!style->m_outlineSymbols || !GroupButtonRect(button, index, *style, m_chart, true) || !Inside(button, point))
        return false;
    if (expanding)
        SaveGroupState();
    // Kind 3 switches between open and closed. The new lane state must be in place before the
    // chart is recalculated, and it is saved afterwards so that a rebuild restores it.
    SetGroupCollapse(groupId, 3);
    RecalculateChart(9, 0);
    // The recalculation may have left another item current; the lane is selected again so that the
    // saved state names it.
    if (item && item != m_currentItem)
        m_chart.SelectItem(item);
    SaveGroupState();
    UpdateTaskPanes();
    InvalidateAll();
    m_window.SyncFromChart();
    return true;
}

bool CProjectNetworkView::ClickSelect(bool toggle, ChartPoint point)
{
    int cell = -1;
    const ChartItemHandle item = HitTest(point, cell);
    m_clickedItem = item;
    if (!item) {
        // A click on empty space clears the marks, but with Control held they stay, so a missed
        // click does not lose a multiple selection.
        if (!toggle)
            ClearMarkedItems();
        return false;
    }
    if (SelectClickedItem(item, toggle))
        m_selectionShown = true;
    // Compared after the selection: when the current item changes, OnNotify picks an edit cell by
    // field, and the cell under the mouse must win over that choice.
    if (cell >= 0 && cell != m_editCell) {
        SetEditCell(cell);
        m_chart.Send(CCM_REDRAWITEM, 10, static_cast<tvplatform::LParam>(m_currentItem));
    }
    return true;
}

// Returns true when the key was used up. Enter serves callouts only, F2 opens a callout's text, a
// lane's name or the box's current cell, and Tab moves the edit cell. Other keys are left to the
// caller.
bool CProjectNetworkView::OnKeyDown(unsigned key, unsigned keys)
{
    if (!m_currentItem)
        return false;
    const bool callout = m_chart.IsCalloutItem(m_currentItem);
    if (key == tvplatform::kVkReturn)
        return callout && EditCallout(m_currentItem, 0);
    if (key == tvplatform::kVkF2) {
        if (callout)
            return EditCallout(m_currentItem, 0);
        if (m_editCell < 0)
            return false;
        m_previousItem = m_currentItem;
        const int group = GroupIndexOfItem(m_currentItem);
        return group >= 0 ? EditGroupName(group) : EditCurrentCell(0);
    }
    if (key == tvplatform::kVkTab) {
        CNetworkViewStyle* style = GetNetworkStyle();
        const int row = RowOfItem(m_currentItem);
        if (!style || row < 0)
            return false;
        // Summary rows use field grid 0 and other rows grid 1, the same choice as in SetEditCell;
        // the cell index means nothing in the other grid.
        const CGridStyle& grid = style->GetFieldGrid(m_document.IsNonSummaryRow(row) ? 1 : 0);
        const bool back = (keys & tvplatform::kMouseShift) != 0;
        const int cell = back ? grid.PrevVisibleCell(m_editCell) : grid.NextVisibleCell(m_editCell);
        if (cell >= 0 && cell != m_editCell) {
            SetEditCell(cell);
            m_chart.Send(CCM_REDRAWITEM, 10, static_cast<tvplatform::LParam>(m_currentItem));
        }
        // Tab is used up even when there is no further visible cell, in which case the edit cell
        // stays where it is.
        m_previousItem = m_currentItem;
        m_previousCell = m_currentCell;
        return true;
    }
    return false;
}

bool CProjectNetworkView::OnChar(unsigned character, unsigned keys)
{
    if (!m_currentItem || m_editCell < 0 || (keys & tvplatform::kMouseControl))
        return false;
    // Tab, Enter and Escape also arrive as characters after their key press; without this test
    // they would open the editor with a control character.
    if (character == kTab || character == kEnter || character == kEscape || character == kSpace)
        return false;
    if (m_chart.IsCalloutItem(m_currentItem))
        return EditCallout(m_currentItem, character);
    // Typing on a lane's item starts no editor; its name is edited through F2.
    if (GroupIndexOfItem(m_currentItem) >= 0)
        return false;
    return EditCurrentCell(character);
}

bool CProjectNetworkView::EditGroupName(int groupIndex)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    const int row = RowOfItem(m_currentItem);
    ChartRect rect;
    // Without the button the call gives the whole header cell. Its top and bottom are kept, and
    // the sides are stretched over the client width, so the editor covers the header row.
    if (!style || row < 0 || !GroupButtonRect(rect, groupIndex, *style, m_chart, false))
        return false;
    rect.left = 0;
    rect.right = m_window.GetClientWidth();
    const CGroup& group = *style->m_groups[static_cast<std::size_t>(groupIndex)];
    const CCellStyle& cell = style->m_groupStyle.GetLevelCellStyle(group.level);
    return BeginCellEdit(row, FID_NAME, style->m_groupStyle.m_nameformat, 0, rect, cell);
}
