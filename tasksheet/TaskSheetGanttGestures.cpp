// What the mouse gestures of the Gantt pane do to the sheet: a clicked bar's row becomes current
// (the grid follows, or in a swim-lane chart the marks), a moved bar gets a new constraint date,
// a stretched one a new duration, a progress drag a new percent complete and a line drawn from
// one bar to another a new predecessor. Each change is one field edit of the document, with
// its undo step; the chart is rebuilt by the edit's hints.
#include "tasksheet/ProjectTaskSheetView.h"

#include "calendars/Calendar.h"
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/GridStyle.h"
#include "tasksheet/GanttBarKind.h"
#include "values/DateType.h"
#include "values/FieldIds.h"
#include "values/NumberType.h"
#include "values/Utf8.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The date format of a constraint date set by a gesture: date and time.
constexpr int kGestureDateFormat = 37;

bool IsRow(const CProjectRecords& records, int row) { return row >= 0 && row < records.Rows().GetRowCount(); }

// The date at the same hour with minutes and seconds dropped, one hour later from half past on.
DateValue RoundToHour(const DateValue& date)
{
    DateParts parts;
    if (!SplitDateValue(date, parts))
        return DateValue::Invalid();
    if (parts.minute < 30)
        return MakeDateValue(parts.year, parts.month, parts.day, parts.hour);
    if (parts.hour < 23)
        return MakeDateValue(parts.year, parts.month, parts.day, parts.hour + 1);
    int year = 0, month = 0, day = 0;
    CivilFromDays(DaysFromCivil(parts.year, parts.month, parts.day) + 1, year, month, day);
    return MakeDateValue(year, month, day);
}

// The date a bar's right end stands for. At day scale and coarser an end on a column boundary
// closes the day before it (a bar ending at 17:00 is drawn to the next day's boundary): the
// last chart unit inside the bar is taken, so that a bar dropped where it was keeps its day.
DateValue EndDateAtX(const CProjectTaskSheetView& view, int x, int units)
{
    DateValue date;
    view.ChartXToDate(units >= TSU_DAY && x > INT_MIN ? x - 1 : x, date);
    return date;
}

// The day of a date at a time of day (a date whose time part is taken).
DateValue OnDayAtTime(const DateValue& date, const DateValue& time)
{
    DateParts day, clock;
    if (!SplitDateValue(date, day) || !SplitDateValue(time, clock))
        return DateValue::Invalid();
    return MakeDateValue(day.year, day.month, day.day, clock.hour, clock.minute);
}

} // namespace

// ---- Selection ------------------------------------------------------------------------------------

void CProjectTaskSheetView::SelectGanttRow(int row, int cell, bool ctrl, bool shift)
{
    CProjectRecords& records = m_document.GetRecords();
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || row >= records.Rows().GetRowCount())
        return;
    const bool swimlane = style->m_swimlanechart != 0;
    if (m_pGanttPane) {
        CGanttVandrel& pane = *m_pGanttPane;
        pane.m_rememberedHitItem = 0;
        const ChartItemHandle item = row >= 0 ? static_cast<ChartItemHandle>(records.GetRowData(row)) : 0;
        if (swimlane && row >= 0 && item != 0) {
            // A Ctrl+click adds to the row that was current, marked first when nothing is.
            if (row != m_nCurrentRow && ctrl && IsRow(records, m_nCurrentRow) && pane.GetFirstMarkedItem() == 0) {
                const auto current = static_cast<ChartItemHandle>(records.GetRowData(m_nCurrentRow));
                if (current != 0)
                    pane.Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(current));
            }
            if (ctrl) {
                pane.Send(CCM_SETMARK, pane.IsItemMarked(item) ? 0 : 1, static_cast<tvplatform::LParam>(item));
                pane.Send(CCM_REDRAWITEM, CGanttVandrel::kSelectionInflate, static_cast<tvplatform::LParam>(item));
            } else if (!pane.IsItemMarked(item)) {
                // A click on a marked item keeps the multiple selection.
                pane.ClearMarks();
            }
        }
        // Keyboard editing in a swim-lane chart addresses a cell of the row's bar texts that
        // shows a field.
        int textCell = -1;
        if (swimlane && cell >= 0 && row >= 0) {
            CGridStyle grid;
            CGridStyle::CopyAdjusted(style->GetFieldGrid(GanttBarKindOfTask(records.Rows().GetRowTask(row))), grid);
            if (cell < grid.GetCellCount() && grid.CellAt(cell).m_field != FID_BLANK)
                textCell = cell;
        }
        const bool changed = row == m_nCurrentRow && textCell != pane.m_currentTextCell;
        m_nCurrentRow = row;
        pane.m_currentTextCell = textCell;
        pane.m_currentItem = item;
        if (changed && item != 0)
            pane.Send(CCM_REDRAWITEM, CGanttVandrel::kSelectionInflate, static_cast<tvplatform::LParam>(item));
    }

    if (style->m_packbars) {
        // Packed lanes show several rows on one grid line: the panes follow the task, not the grid.
        const TaskKey key = IsRow(records, m_nCurrentRow) ? records.GetRowTaskKey(m_nCurrentRow) : kNoTaskKey;
        const bool hasKey = IsRow(records, m_nCurrentRow) && key != kNoTaskKey;
        if (hasKey && m_frameHooks.selectTaskInPane)
            m_frameHooks.selectTaskInPane(key);
        m_document.Services().Ui().ShowTaskNotes(&m_document, hasKey ? static_cast<long long>(key) : -1);
        return;
    }
    if (!m_pGrid || row < 0 || row >= static_cast<int>(m_RowToGrid.size()) || m_RowToGrid[static_cast<std::size_t>(row)] < 0)
        return;
    CMyGridCtrl& grid = *m_pGrid;
    const int gridRow = m_RowToGrid[static_cast<std::size_t>(row)] + 1;
    std::vector<std::uint64_t> codes;
    if (ctrl)
        SaveSelection(codes);
    if (shift) {
        // Whole rows from the focus row to the clicked one, either way.
        int focus = grid.GetFocusCell().row;
        if (focus < grid.GetFixedRowCount() || focus >= grid.GetRowCount())
            focus = gridRow;
        const int step = gridRow >= focus ? 1 : -1;
        codes.reserve(codes.size() + static_cast<std::size_t>((gridRow - focus) * step + 1));
        for (int r = focus;; r += step) {
            codes.push_back(PackCell(r, 0));
            if (r == gridRow)
                break;
        }
    } else {
        codes.push_back(PackCell(gridRow, 0));
    }
    RestoreSelection(codes);
    const int column = grid.GetFixedColumnCount() + m_nHeaderColumns;
    if (grid.IsValid(gridRow, column))
        grid.SetFocusCell(gridRow, column);
    tvplatform::SetFocusWindow(grid.GetSafeHwnd());
    tvplatform::InvalidateWindow(grid.GetSafeHwnd());
}

// ---- Field edits from bar drags ------------------------------------------------------------------------

bool CProjectTaskSheetView::EditGestureField(int row, int field, const std::string& text)
{
    if (m_document.EditTaskField(row, field, text, 0))
        return true;
    // A refused value leaves the task as it was and says so, as an edit in a cell does.
    ShowInvalidValueMessage(field);
    return false;
}

void CProjectTaskSheetView::SetBarStartFromX(int left, int row, int right)
{
    CProjectRecords& records = m_document.GetRecords();
    if (!IsRow(records, row))
        return;
    const bool fromStart = records.Settings().GetScheduleFromStart() != 0;
    const int units = m_ganttGeometry.GetUnits();
    DateValue date;
    if (fromStart)
        ChartXToDate(left, date);
    else
        date = EndDateAtX(*this, right, units);
    if (date.IsValid() && units == TSU_HOUR) {
        date = RoundToHour(date);
    } else if (date.IsValid() && units >= TSU_DAY) {
        const CCalendar* calendar = records.GetProjectCalendar();
        if (calendar)
            date = OnDayAtTime(date, fromStart ? calendar->GetDayStartTime() : calendar->GetDayEndTime());
    }
    if (!date.IsValid()) {
        // Far outside the valid years: no date to give, the field's message.
        ShowInvalidValueMessage(FID_CONSTRAINT_DATE);
        return;
    }
    EditGestureField(row, FID_CONSTRAINT_DATE, records.Settings().DisplayDates().FormatDateValue(kGestureDateFormat, date));
}

void CProjectTaskSheetView::SetBarFinishFromX(int right, int row)
{
    CProjectRecords& records = m_document.GetRecords();
    if (!IsRow(records, row))
        return;
    const int units = m_ganttGeometry.GetUnits();
    DateValue finish = EndDateAtX(*this, right, units);
    const DateValue start = records.GetRowDateField(row, FID_START);
    const CCalendar* calendar = records.GetProjectCalendar();
    if (finish.IsValid() && units == TSU_HOUR)
        finish = RoundToHour(finish);
    else if (finish.IsValid() && units >= TSU_DAY && calendar)
        finish = OnDayAtTime(finish, calendar->GetDayEndTime());
    if (!finish.IsValid() || !start.IsValid() || !calendar) {
        ShowInvalidValueMessage(FID_DURATION);
        return;
    }
    // The working time to the new finish, negative before the start, in the unit the duration has.
    const int unit = DurationUnitOf(records.GetRowDuration(row));
    const PackedDuration duration = calendar->WorkingMinutesBetween(start, finish, unit);
    EditGestureField(row, FID_DURATION, records.Settings().DisplayNumbers().FormatDuration(duration, 0));
}

void CProjectTaskSheetView::SetProgressFromX(int row, int left, int right)
{
    CProjectRecords& records = m_document.GetRecords();
    if (!IsRow(records, row))
        return;
    int percent = 0;
    if (right - left > 0) {
        const int x1 = DateToChartX(records.GetRowDateField(row, FID_START));
        const int x2 = DateToChartX(records.GetRowDateField(row, FID_FINISH));
        if (x2 - x1 > 0)
            percent = std::min(100, tvplatform::MulDiv(right - left, 100, x2 - x1));
    }
    EditGestureField(row, records.GetProgressField(), FormatPercentInt(percent));
}

// ---- Links and double clicks ----------------------------------------------------------------------------

void CProjectTaskSheetView::LinkRowsFromGesture(int fromRow, int toRow)
{
    CProjectRecords& records = m_document.GetRecords();
    if (!IsRow(records, fromRow) || !IsRow(records, toRow))
        return;
    // Duplicate rows of a grouped sheet stand for their tasks.
    const TaskKey fromKey = records.GetRealTaskKey(records.GetRowTaskKey(fromRow));
    const TaskKey toKey = records.GetRealTaskKey(records.GetRowTaskKey(toRow));
    if (fromKey == toKey)
        return;
    // An existing dependency is not made twice (its dialog belongs here once there is one).
    if (records.LinkExists(fromKey, toKey))
        return;
    std::string text = records.GetRowFieldText(toRow, FID_UNIQUE_ID_PREDECESSORS, 0);
    if (!text.empty())
        Utf8Append(text, records.Settings().GetDisplayListSeparator());
    text += records.FormatTaskReference(fromKey, 0);
    // The records' message id is none when an earlier check already reported the problem.
    EditGestureField(toRow, FID_UNIQUE_ID_PREDECESSORS, text);
}

void CProjectTaskSheetView::OnGanttDoubleClickAt(int rowId, tvplatform::PointI /*clientPoint*/)
{
    // On a bar: Task Information of the current row. A double click on a dependency line
    // (HitTestDependencyLine at the point) opens that dependency's dialog once there is one;
    // until then it changes nothing.
    if (rowId >= 0)
        OnCommand(ID_EDIT_TASKINFO);
}
