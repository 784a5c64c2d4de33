// How the user reaches a task in the task sheet: Go To by task ID, WBS code or activity ID, the
// chart's side of Scroll To, the extent of a range of rows in the chart, and the keys the sheet
// takes itself: typing into the Gantt pane's bar texts and callouts, F2 and Delete on a
// callout, and the cursor keys, Tab, Enter, F2 and Delete of a swim-lane chart's boxes.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/UiServices.h"
#include "records/ProjectFieldTexts.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/GridStyle.h"
#include "tasksheet/GanttBarKind.h"
#include "values/FieldIds.h"
#include "values/Utf8.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

// The text without the blanks and tabs around it.
std::string_view WithoutBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A task ID as typed: digits only (no sign), small enough for an ID. "-5", "1.2.3" and a number
// past the largest ID are no ID.
bool ReadTaskId(std::string_view text, int& id)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    long long value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    if (value > INT_MAX)
        return false;
    id = static_cast<int>(value);
    return true;
}

// Keys that never open an editor: Tab, Enter, Escape and Space.
bool OpensNoEditor(unsigned key)
{
    return key == tvplatform::kVkTab || key == tvplatform::kVkReturn || key == tvplatform::kVkEscape ||
           key == tvplatform::kVkSpace;
}

} // namespace

// ---- Go To -------------------------------------------------------------------------------------

void CProjectTaskSheetView::OnEditGoto()
{
    if (!GetTaskSheetViewStyle() || !m_pGrid)
        return;
    EndGridEditing();
    const bool activities = m_document.GetRecords().Settings().GetProjectKind() == 1;
    std::string text;
    if (!EditDialogs().RunGotoDialog(activities, text) || WithoutBlanks(text).empty())
        return;
    if (!GoToText(text))
        m_document.Services().Ui().Beep();
}

int CProjectTaskSheetView::FindGotoRow(const std::string& typed, int& blankGridRow) const
{
    blankGridRow = 0;
    const std::string_view text = WithoutBlanks(typed);
    if (text.empty())
        return -1;
    const CProjectRecords& records = m_document.GetRecords();
    const int rows = std::min(records.Rows().GetRowCount(), static_cast<int>(m_RowToGrid.size()));
    auto shown = [this](int row) { return m_RowToGrid[static_cast<std::size_t>(row)] >= 0; };
    int id = 0;
    if (records.Settings().GetProjectKind() != 1 && ReadTaskId(text, id)) {
        // One pass over the rows in order: the first shown task row with the ID.
        for (int row = 0; row < rows; ++row)
            if (shown(row) && records.RowToTaskIndex(row) >= 0 && m_document.GetRowTaskId(row) == id)
                return row;
        // A blank row of that ID (kept as the complement of the ID; 0 has none).
        if (id > 0) {
            const auto it = std::find(m_RowID.begin(), m_RowID.end(), ~id);
            if (it != m_RowID.end())
                blankGridRow = static_cast<int>(it - m_RowID.begin()) + 1;
        }
        return -1;
    }
    // An activity ID: the shown row's Text30, case ignored.
    if (records.Settings().GetProjectKind() == 1) {
        for (int row = 0; row < rows; ++row)
            if (shown(row) && EqualNoCase(records.GetRowFieldText(row, FID_TEXT30, 0), text))
                return row;
        return -1;
    }
    // A WBS code as the sheet shows it, case ignored: the task's own code, else its outline
    // number. The records make an outline number by counting from the top, so the numbers of
    // the whole list are made once, when a row needs one, and only a row whose number matches
    // is asked for its shown code.
    std::vector<std::string> outlineNumbers;
    for (int row = 0; row < rows; ++row) {
        if (!shown(row))
            continue;
        const std::string own = records.GetRowFieldText(row, FID_WBS, FIELD_FORMAT_STORED);
        if (!own.empty()) {
            if (EqualNoCase(own, text))
                return row;
            continue;
        }
        const CTaskData* task = records.Rows().GetRowTask(row);
        if (!task)
            continue;
        std::string number = task->GetText(FID_OUTLINE_NUMBER);
        if (number.empty()) {
            if (outlineNumbers.empty())
                outlineNumbers = records.Rows().GetOutlineNumbers();
            const int index = records.FindTaskIndexByUid(task->UniqueId());
            if (index < 0 || index >= static_cast<int>(outlineNumbers.size()))
                continue;
            number = outlineNumbers[static_cast<std::size_t>(index)];
        }
        if (EqualNoCase(number, text) && EqualNoCase(records.GetRowFieldText(row, FID_WBS, 0), text))
            return row;
    }
    return -1;
}

bool CProjectTaskSheetView::GoToText(const std::string& text)
{
    int blankGridRow = 0;
    const int row = FindGotoRow(text, blankGridRow);
    if (row >= 0) {
        SelectTaskAtRow(row);
        return true;
    }
    if (blankGridRow <= 0 || !m_pGrid)
        return false;
    // A blank row: the focus goes there; the chart then has no current row item.
    if (m_pGanttPane) {
        m_nCurrentRow = GridRowToRow(blankGridRow);
        m_pGanttPane->m_currentItem = 0;
    }
    SetFocusRow(blankGridRow);
    OnEditScrollTo();
    return true;
}

// ---- Scroll To: the chart's part ---------------------------------------------------------------

int CProjectTaskSheetView::GridRowOfCurrentRow(int row) const
{
    if (row >= 0)
        return row < static_cast<int>(m_RowToGrid.size()) && m_RowToGrid[static_cast<std::size_t>(row)] >= 0
                   ? m_RowToGrid[static_cast<std::size_t>(row)] + 1
                   : 0;
    if (row <= -2) {
        // A blank row: its entry is unique.
        const auto it = std::find(m_RowID.begin(), m_RowID.end(), row);
        return it == m_RowID.end() ? 0 : static_cast<int>(it - m_RowID.begin()) + 1;
    }
    // No row, or an empty row below the last task: the focus row when it is such a row.
    if (!m_pGrid)
        return 0;
    const int focus = m_pGrid->GetFocusCell().row;
    return focus >= 1 && GridRowToRow(focus) == -1 ? focus : 0;
}

void CProjectTaskSheetView::ScrollChartToRow(int row)
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !style->m_ganttchart || !m_pGanttPane)
        return;
    const CProjectRecords& records = m_document.GetRecords();
    const auto item = row >= 0 && row < records.Rows().GetRowCount() ? static_cast<ChartItemHandle>(records.GetRowData(row)) : 0;
    if (item) {
        ChartRect rect;
        if (m_pGanttPane->GetItemRect(-11, item, rect))
            ScrollChartToX(rect.left);
        return;
    }
    // A row without a box (a blank row): today, where the chart has a date scale.
    const DateValue today = records.ResolveRangeDate(DateValue::Empty(), DateValue::Empty(), 4, true);
    if (today.IsValid() && m_ganttGeometry.GetOrigin().IsValid())
        ScrollChartToX(DateToChartX(today));
}

// ---- Extent of rows ----------------------------------------------------------------------------

bool CProjectTaskSheetView::GetRowsChartExtent(int& left, int& right, int firstGridRow, int lastGridRow) const
{
    if (!m_pGrid || !m_pGanttPane)
        return false;
    const CProjectRecords& records = m_document.GetRecords();
    const int rowCount = records.Rows().GetRowCount();
    const int first = std::max(firstGridRow, 1);
    const int last = std::min(lastGridRow, static_cast<int>(m_RowID.size()));
    bool found = false;
    int least = INT_MAX, most = INT_MIN;
    auto take = [&](const ChartRect& rect) {
        least = std::min(least, rect.left);
        most = std::max(most, rect.right);
        found = true;
    };
    for (int gridRow = first; gridRow <= last; ++gridRow) {
        const int row = m_RowID[static_cast<std::size_t>(gridRow - 1)];
        if (row < 0 || row >= rowCount || records.RowToTaskIndex(row) < 0)
            continue;
        ChartBarHitRecord bars;
        bars.rowId = row;
        bars.index = -2;
        if (m_pGanttPane->Send(CCM_GETBARRECT, 0, &bars) == row)
            take(bars.rect);
        ChartRect box;
        if (const auto item = static_cast<ChartItemHandle>(records.GetRowData(row)); item && m_pGanttPane->GetItemRect(-11, item, box))
            take(box);
    }
    if (!found)
        return false;
    left = least;
    right = most;
    return true;
}

// ---- Typing and keys ---------------------------------------------------------------------------

bool CProjectTaskSheetView::BarTextGridOfRow(int row, CGridStyle& grid) const
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    const CProjectRecords& records = m_document.GetRecords();
    if (!style || row < 0 || row >= records.Rows().GetRowCount())
        return false;
    CGridStyle::CopyAdjusted(style->GetFieldGrid(GanttBarKindOfTask(records.Rows().GetRowTask(row))), grid);
    return true;
}

void CProjectTaskSheetView::BeginBarTextEdit(unsigned firstChar)
{
    CProjectRecords& records = m_document.GetRecords();
    if (!m_pGanttPane || m_nCurrentRow < 0 || m_nCurrentRow >= records.Rows().GetRowCount())
        return;
    const auto item = static_cast<ChartItemHandle>(records.GetRowData(m_nCurrentRow));
    if (!item)
        return;
    CGanttVandrel& pane = *m_pGanttPane;
    pane.m_editItem = item;
    pane.BeginCellEdit(std::max(pane.m_currentTextCell, 0), m_nCurrentRow, static_cast<int>(firstChar), ChartPoint{-1, -1});
}

bool CProjectTaskSheetView::OnChar(unsigned key)
{
    if (!m_pGanttPane || !GetTaskSheetViewStyle())
        return false;
    if (IsCalloutCurrent()) {
        // A typed key opens the callout's editor with it; the four keys that open none do nothing.
        if (!OpensNoEditor(key))
            m_pGanttPane->BeginCalloutEdit(static_cast<int>(key));
        return true;
    }
    // The four keys that open no editor, and keys with Ctrl, get the default processing.
    if (m_nCurrentRow < 0 || tvplatform::IsKeyDown(tvplatform::kVkControl) || OpensNoEditor(key))
        return false;
    BeginBarTextEdit(key);
    return true;
}

bool CProjectTaskSheetView::HandleChartKey(unsigned key)
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return false;
    if (IsCalloutCurrent()) {
        if (key == tvplatform::kVkF2) {
            m_pGanttPane->BeginCalloutEdit(0);
            return true;
        }
        if (key == tvplatform::kVkDelete) {
            OnCommand(ID_EDIT_DELETE_TASK);
            return true;
        }
    }
    if (!style->m_swimlanechart)
        return false;
    HandleSwimlaneKey(key);
    return true;
}

void CProjectTaskSheetView::HandleSwimlaneKey(unsigned key)
{
    switch (key) {
    case tvplatform::kVkTab: {
        CGridStyle grid;
        if (!m_pGanttPane || !BarTextGridOfRow(m_nCurrentRow, grid))
            return;
        CGanttVandrel& pane = *m_pGanttPane;
        const int from = std::max(pane.m_currentTextCell, 0);
        const int cell = tvplatform::IsKeyDown(tvplatform::kVkShift) ? grid.PrevFieldCell(from) : grid.NextFieldCell(from);
        if (cell == pane.m_currentTextCell)
            return;
        pane.m_currentTextCell = cell;
        pane.m_editItem = pane.m_currentItem;
        if (pane.m_currentItem)
            pane.Send(CCM_REDRAWITEM, CGanttVandrel::kSelectionInflate, static_cast<tvplatform::LParam>(pane.m_currentItem));
        return;
    }
    case tvplatform::kVkReturn:
        // Task Information, through the frame's routing when the sheet has one.
        if (m_frameHooks.runCommand)
            m_frameHooks.runCommand(ID_EDIT_TASKINFO);
        else
            OnCommand(ID_EDIT_TASKINFO);
        return;
    case tvplatform::kVkLeft: MoveChartFocus(1); return;
    case tvplatform::kVkRight: MoveChartFocus(2); return;
    case tvplatform::kVkUp: MoveChartFocus(3); return;
    case tvplatform::kVkDown: MoveChartFocus(4); return;
    case tvplatform::kVkDelete: OnCommand(ID_EDIT_DELETE_TASK); return;
    case tvplatform::kVkF2: BeginBarTextEdit(0); return;
    default: return;
    }
}

void CProjectTaskSheetView::MoveChartFocus(int direction)
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style || !style->m_swimlanechart || direction < 1 || direction > 4)
        return;
    CGanttVandrel& pane = *m_pGanttPane;
    const CProjectRecords& records = m_document.GetRecords();
    const int rowCount = records.Rows().GetRowCount();
    ChartItemHandle start = m_nCurrentRow >= 0 && m_nCurrentRow < rowCount
                                ? static_cast<ChartItemHandle>(records.GetRowData(m_nCurrentRow))
                                : 0;
    if (!start)
        start = pane.m_editItem;
    if (!start)
        start = pane.GetNextItem(5, 0);
    if (!start)
        return;
    static constexpr int kCodes[] = {12, 13, 14, 15}; // left, right, up, down
    const ChartItemHandle next = pane.GetNextItem(kCodes[direction - 1], start);
    if (!next || next == start)
        return;
    // The field of the cell being addressed (Blank: none), carried to the new box.
    const int oldRow = m_nCurrentRow >= 0 ? m_nCurrentRow : pane.GetItemData(start);
    int field = -1;
    CGridStyle oldGrid;
    if (pane.m_editItem && pane.m_currentTextCell >= 0 && BarTextGridOfRow(oldRow, oldGrid)) {
        field = oldGrid.CellAt(pane.m_currentTextCell).m_field;
        if (field == FID_BLANK)
            field = -1;
    }
    const int row = pane.GetItemData(next);
    m_nCurrentRow = row;
    CGridStyle grid;
    if (!BarTextGridOfRow(row, grid)) {
        pane.m_currentTextCell = -1; // a callout: no bar texts
    } else {
        const bool sameKind = oldRow >= 0 && oldRow < rowCount &&
                              GanttBarKindOfTask(records.Rows().GetRowTask(oldRow)) ==
                                  GanttBarKindOfTask(records.Rows().GetRowTask(row));
        if (!sameKind || field < 0)
            pane.m_currentTextCell = grid.FindPreferredCell(field);
    }
    // Both boxes are drawn again: the frame moves from one to the other.
    if (pane.m_currentItem)
        pane.Send(CCM_REDRAWITEM, CGanttVandrel::kSelectionInflate, static_cast<tvplatform::LParam>(pane.m_currentItem));
    pane.m_currentItem = next;
    pane.Send(CCM_REDRAWITEM, CGanttVandrel::kSelectionInflate, static_cast<tvplatform::LParam>(next));
    OnEditScrollTo();
}
