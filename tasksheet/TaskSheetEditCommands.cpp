// The task sheet's editing commands: delete, the four inserts, blank rows, indent and outdent,
// and the outline display commands that are no data (Summary Only, Focus). Data changes go
// through the document's operations, one undo step each; the display commands change the
// effective grouping's outline state and rebuild the sheet.
#include "tasksheet/ProjectTaskSheetView.h"

#include "chartviews/CalloutCommands.h"
#include "chartviews/ConfirmDeleteDlg.h"
#include "document/CommandTable.h"
#include "document/ProjectDocument.h"
#include "grid/GridCellBase.h"
#include "grid/MyGridCtrl.h"
#include "platform/InPlaceEditors.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "tasksheet/InsertBlankLinesAction.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace {

using V = CProjectTaskSheetView;
using T = CCommandTable<CProjectTaskSheetView>;

constexpr const char* kNoProjectRowDelete = "Cannot delete the Project Summary Task.";
constexpr const char* kNoRowsBeforeProjectRow =
    "You cannot insert rows before a project summary task.\n\nBecause a project summary task summarizes your "
    "entire project, it must always appear at the top of the task list.";
constexpr const char* kInsertBelowGroupHeader =
    "Cannot insert: last displayed task must be a task or a bottom-level header";

// Answers MODE_NONE without a style too, the same as for an ungrouped sheet, so callers that must
// tell the two apart test the style themselves.
int GroupingMode(V& view)
{
    CTaskSheetViewStyle* style = view.GetTaskSheetViewStyle();
    return style ? style->GetEffectiveGroupSpec(&view.GetDocument()).GetMode() : CGroupSpec::MODE_NONE;
}

// Row values also carry grid rows that hold no task: -1 for an empty row, -2 and below for a blank
// one. This range check keeps those from being used as row numbers.
bool IsRow(const CProjectRecords& records, int row) { return row >= 0 && row < records.Rows().GetRowCount(); }

// The range check comes first, so IsRowSummary is not asked about a negative or past-the-end row.
bool IsSummaryRow(const CProjectRecords& records, int row) { return IsRow(records, row) && records.IsRowSummary(row); }

// The outline commands that only show the outline differently: unless the style is a swim-lane
// chart without groups.
void UpdateOutlineDisplay(V& v, CCommandUpdate& update)
{
    const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
    update.Enable(style && !(style->m_swimlanechart && style->m_nogroups));
}

// Enables each insert by the current row and the grouping. Row 0 is the project summary, which
// accepts a subtask but no neighbour and no parent. In a grouped sheet a summary row is a group
// header rather than a task, so nothing goes before it.
void UpdateInsert(V& v, CCommandUpdate& update)
{
    const CProjectRecords& records = v.GetDocument().GetRecords();
    if (!v.GetTaskSheetViewStyle()) {
        update.Enable(false);
        return;
    }
    const int row = v.GetCurrentRow();
    const bool grouped = GroupingMode(v) == CGroupSpec::MODE_GROUP;
    const bool summary = IsSummaryRow(records, row);
    // A subtask of a group header goes only where the header's first row is a task.
    auto childAllowed = [&] {
        if (row < 0)
            return false;
        if (!grouped)
            return true;
        // Only a header whose first child is a task is a bottom-level one. A header that holds
        // further headers has no tasks directly beneath it to join.
        const int child = v.GetDocument().FindFirstChildRow(row);
        return child > 0 && IsRow(records, child) && !records.IsRowSummary(child);
    };
    switch (update.m_id) {
    // Before and After test for row != 0, not row > 0: with no current row (negative) they stay
    // enabled, because InsertNewTask then looks for a task row further up. Child and Parent need a
    // real row.
    case ID_EDIT_INSERT_BEFORE: update.Enable(row != 0 && !(grouped && summary)); break;
    case ID_EDIT_INSERT_AFTER: update.Enable(row != 0 && (!(grouped && summary) || childAllowed())); break;
    case ID_EDIT_INSERT_CHILD: update.Enable(childAllowed()); break;
    case ID_EDIT_INSERT_PARENT: update.Enable(row > 0 && !grouped); break;
    default: update.Enable(false); break;
    }
}

} // namespace

const CCommandTable<CProjectTaskSheetView>& CProjectTaskSheetView::EditCommands()
{
    static constexpr T::UpdateHandler kWithStyle = [](V& v, CCommandUpdate& update) {
        update.Enable(v.GetTaskSheetViewStyle() != nullptr);
    };
    // Built once and shared by all sheets, so the handlers take the view as an argument and keep
    // no state. An entry with two IDs covers the whole range from the first to the second,
    // including numbers between them.
    static const T table = {
        {ID_EDIT_DELETE_TASK, kWithStyle, T::Call<&V::OnEditDeleteTask>},
        {ID_DELETE_ROW,
         [](V& v, CCommandUpdate& update) {
             // Without a grid or style the entry becomes -1, which fails the test below just as an
             // empty row does. Blank rows (-2 and below) and tasks pass; the project summary, row
             // 0, does not.
             const int entry = v.m_pGrid && v.GetTaskSheetViewStyle() ? v.GridRowToRow(v.m_pGrid->GetFocusCell().row) : -1;
             update.Enable(entry <= -2 || entry > 0);
         },
         [](V& v, int) {
             v.EndGridEditing();
             v.OnEditDeleteTask();
         }},
        {ID_EDIT_INSERT_BEFORE, UpdateInsert, T::CallWithId<&V::OnEditInsert>},
        {ID_EDIT_INSERT_AFTER, UpdateInsert, T::CallWithId<&V::OnEditInsert>},
        {ID_EDIT_INSERT_PARENT, UpdateInsert, T::CallWithId<&V::OnEditInsert>},
        {ID_EDIT_INSERT_CHILD, UpdateInsert, T::CallWithId<&V::OnEditInsert>},
        {ID_INSERT_ROW,
         [](V& v, CCommandUpdate& update) {
             update.Enable(v.GetTaskSheetViewStyle() && GroupingMode(v) == CGroupSpec::MODE_NONE &&
                           !v.GetDocument().GetRecords().IsLinkedToMsProject());
         },
         T::Call<&V::OnInsertBlankRow>},
        {ID_OUTLINE_INDENT, ID_OUTLINE_OUTDENT,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(style && !style->m_swimlanechart && !v.GetDocument().GetRecords().Rows().HasWorkingSetRows());
         },
         [](V& v, int id) { v.IndentOutdentSelection(id == ID_OUTLINE_INDENT); }},
        {ID_VIEW_HIDE_TERMINAL, UpdateOutlineDisplay, T::Call<&V::OnSummaryOnly>},
        {ID_OUTLINE_FOCUS,
         [](V& v, CCommandUpdate& update) {
             CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             if (!style) {
                 update.Enable(false);
                 return;
             }
             // While a focus is set the command stays enabled on whatever row is current, so that
             // it can be switched off again. Setting one needs a summary row other than row 0.
             const bool focused = style->GetEffectiveGroupSpec(&v.GetDocument()).GetFocusKey() != CGroupSpec::kNoKey;
             const int row = v.GetCurrentRow();
             update.SetCheck(focused);
             update.Enable(!style->m_nogroups && (focused || (row >= 1 && IsSummaryRow(v.GetDocument().GetRecords(), row))));
         },
         T::Call<&V::OnOutlineFocus>},
        // Columns, grouping, links and selections (TaskSheetColumnCommands.cpp).
        {ID_COLUMN_INSERT,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(style && !style->m_swimlanechart && v.EditDialogs().HasColumnDefinitionDialog() && v.m_pGrid &&
                           v.m_pGrid->IsValid(v.m_pGrid->GetFocusCell()));
         },
         [](V& v, int) {
             if (v.m_pGrid)
                 v.InsertColumnAt(v.m_pGrid->GetFocusCell().col);
         }},
        {ID_COLUMN_DEFINITION,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(style && !style->m_swimlanechart && v.EditDialogs().HasColumnDefinitionDialog());
         },
         [](V& v, int) {
             if (v.m_pGrid)
                 v.EditColumnDefinition(v.m_pGrid->GetFocusCell().col, true);
         }},
        {ID_COLUMN_DELETE, kWithStyle, T::Call<&V::OnHideColumn>},
        {ID_CHECK_GROUPED,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             const bool swimlane = style && style->m_swimlanechart;
             update.Enable(swimlane);
             // Outside a swim-lane chart the box shows checked but disabled; within one it follows
             // m_nogroups.
             update.SetCheck(!swimlane || !style->m_nogroups);
         },
         T::Call<&V::OnToggleGrouped>},
        {ID_CHECK_INDEPENDENT,
         [](V& v, CCommandUpdate& update) {
             CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(style != nullptr);
             update.SetCheck(style && style->GetEffectiveGroupSpec(nullptr).IsIndependent());
         },
         T::Call<&V::OnToggleIndependent>},
        {ID_EDIT_LINK, ID_EDIT_LINKS, kWithStyle, [](V& v, int id) { v.OnLinkTasks(id - ID_EDIT_LINK); }},
        {ID_SELECT_SUMMARYTASKS, ID_SELECT_TASKS,
         [](V& v, CCommandUpdate& update) {
             update.Enable(v.GetTaskSheetViewStyle() && v.GetDocument().GetRecords().Rows().GetRowCount() > 0);
         },
         T::CallWithId<&V::OnSelectTasks>},
        {ID_SELECT_BRANCH, ID_SELECT_SUBORDS,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             // 32775 between them is no command of the sheet.
             update.Enable(update.m_id != ID_SELECT_BRANCH + 1 && style && !style->m_swimlanechart &&
                           v.GetDocument().GetRecords().Rows().GetRowCount() > 0);
         },
         [](V& v, int id) {
             // The range entry also catches the ID in between, so the handler tests for it again
             // and does not rely on the update handler alone.
             if (id != ID_SELECT_BRANCH + 1)
                 v.OnSelectTasks(id);
         }},
    };
    return table;
}

// ---- Delete -----------------------------------------------------------------------------------------

void CProjectTaskSheetView::OnEditDeleteTask()
{
    // Deletes one of three things: a selected callout, blank rows alone, or tasks together with
    // any selected blank rows. Each path returns by itself, and tasks are reached only after the
    // project summary has been ruled out.
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    EndGridEditing();
    // A selected callout and no current row: the callout goes.
    if (m_nCurrentRow < 0 && m_pGanttPane && m_pGanttPane->m_currentItem &&
        m_pGanttPane->GetItemCategory(m_pGanttPane->m_currentItem) == 2) {
        if (m_pGrid && m_pGrid->GetSafeHwnd())
            tvplatform::SetFocusWindow(m_pGrid->GetSafeHwnd());
        DeleteCallout(*style, m_pGanttPane->m_currentItem, m_document);
        return;
    }
    CProjectRecords& records = m_document.GetRecords();
    // A swim-lane chart contributes no blank rows and no saved selection; both lists then go to
    // DeleteTasks empty.
    const bool swimlane = m_pGanttPane && style->m_swimlanechart;
    std::vector<int> blankIds;
    if (!swimlane)
        GetSelectedBlankRowIds(blankIds);
    std::vector<int> rows;
    GetSelectedTaskRows(rows);
    std::vector<std::uint64_t> selection;
    if (rows.empty()) {
        // Only blank rows: they vanish and the IDs above them close up.
        if (blankIds.empty())
            return;
        if (!swimlane)
            SaveSelection(selection);
        m_document.DeleteTasks({}, true, 0, &blankIds, &selection);
        return;
    }
    // The project summary row never goes, also when it is the current row of an empty selection.
    if (IsProjectRowSelected() || std::find(rows.begin(), rows.end(), 0) != rows.end()) {
        m_document.Services().Ui().MessageBox(kNoProjectRowDelete, "", tvplatform::MB_OK);
        return;
    }
    // With a working set the selected rows are first turned into tasks. Otherwise rows below
    // another selected row are dropped, so a summary selected along with its subtasks counts as
    // one row and still gets the question below.
    const bool workingSet = records.Rows().HasWorkingSetRows();
    if (workingSet)
        records.SelectedRowsToTasks(rows, true);
    else
        RemoveDescendantRows(rows);
    if (!swimlane)
        SaveSelection(selection);
    // Only a single summary row outside a working set raises the question. Several rows are
    // deleted with their subtasks unasked.
    bool withSubtasks = true;
    if (!workingSet && rows.size() == 1 && IsSummaryRow(records, rows[0])) {
        CConfirmDeleteDlg confirm(records.GetRowFieldText(rows[0], FID_NAME, FIELD_FORMAT_PLAIN),
                                  CConfirmDeleteDlg::kDeleteWithSubtasks);
        if (!EditDialogs().RunConfirmDeleteDialog(confirm) || confirm.m_choice == CConfirmDeleteDlg::kDeleteNothing)
            return;
        // A choice other than the two deleting ones also ends the command, so withSubtasks below
        // is decided between exactly those two.
        if (confirm.m_choice != CConfirmDeleteDlg::kDeleteWithSubtasks &&
            confirm.m_choice != CConfirmDeleteDlg::kDeleteKeepSubtasks)
            return;
        withSubtasks = confirm.m_choice == CConfirmDeleteDlg::kDeleteWithSubtasks;
    }
    m_document.DeleteTasks(rows, withSubtasks, 0, &blankIds, &selection);
}

// ---- Inserts ------------------------------------------------------------------------------------------

bool CProjectTaskSheetView::IsEditingDateCell()
{
    // True only while the focus cell is open for editing and its field takes a date. The tests run
    // from grid to column to row, since each needs the one before it.
    if (!m_pGrid)
        return false;
    const GridCellId focus = m_pGrid->GetFocusCell();
    if (!m_pGrid->IsItemEditing(focus.row, focus.col))
        return false;
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    const int column = GridColumnToStyleColumn(focus.col);
    if (!style || column < 0 || column >= style->GetColumnCount())
        return false;
    const CProjectRecords& records = m_document.GetRecords();
    const int row = GridRowToRow(focus.row);
    // A row with a dummy key is a group header, and the input type of a field is asked for
    // separately for those.
    const bool groupRow = IsRow(records, row) && IsDummyTaskKey(records.GetRowTaskKey(row));
    return records.GetFieldInputType(style->GetColumnField(column), groupRow) == IT_DATE;
}

// Turns the command into a mode number and leaves the placing to InsertNewTask. No field or text
// is passed, so the new task starts without a typed value.
void CProjectTaskSheetView::OnEditInsert(int id)
{
    if (id == ID_EDIT_INSERT_CHILD && IsEditingDateCell()) {
        // Alt+Down belongs to the date editor: its calendar opens, nothing is inserted.
        const GridCellId focus = m_pGrid->GetFocusCell();
        if (CGridCellBase* cell = m_pGrid->GetCell(focus.row, focus.col))
            if (const tvplatform::WindowHandle editor = cell->GetEditWnd())
                m_pGrid->InPlaceEditors().ShowDropDown(editor, true);
        return;
    }
    // Modes: 1 before, 2 after, 3 as parent, 4 as subtask. InsertNewTask may change the mode once
    // it knows which row the task is placed against.
    const int mode = id == ID_EDIT_INSERT_BEFORE ? 1 : id == ID_EDIT_INSERT_AFTER ? 2 : id == ID_EDIT_INSERT_PARENT ? 3 : 4;
    InsertNewTask(-1, mode, nullptr);
}

// Inserts a task relative to the current row or, when there is none, to the nearest task row above
// the focus cell. A fieldId of 0 or more with a text gives the new task that value; -1 or a null
// text gives it none.
void CProjectTaskSheetView::InsertNewTask(int fieldId, int mode, const std::string* text)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    CProjectRecords& records = m_document.GetRecords();
    std::vector<std::uint16_t> fields;
    std::vector<std::string> texts;
    if (fieldId >= 0 && text) {
        records.ComputeNewTaskDates(fieldId, *text, fields, texts);
        // When no fields come back for the value, the typed text is passed on as it is, so it is
        // not lost.
        if (fields.empty()) {
            fields.push_back(static_cast<std::uint16_t>(fieldId));
            texts.push_back(*text);
        }
    }
    EndGridEditing();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    const int current = GetCurrentRow();
    if (current >= 0) {
        if (!IsRow(records, current))
            return;
        // Next to a group header the task goes inside the group, whatever mode was asked for.
        // Insert After on a header relies on this.
        if (spec.GetMode() == CGroupSpec::MODE_GROUP && records.IsRowSummary(current))
            mode = 4;
        const TaskKey key = records.GetRowTaskKey(current);
        if (key == kNoTaskKey)
            return;
        if (mode == 4) {
            // The 2 or 3 read here means collapsed, while the 2 that is set means open; the
            // numbers belong to different scales. Opening the row first keeps the new subtask in
            // view.
            const int state = GetExpandState(current);
            if (state == 2 || state == 3)
                SetExpandState(current, 2);
        }
        m_document.InsertTaskRelative(key, mode, 0, spec, fields, texts, 0, nullptr);
        return;
    }
    // A blank row, an empty row or no focus: the place is the nearest task row above.
    const int focus = m_pGrid ? m_pGrid->GetFocusCell().row : 0;
    // Counts the rows without a task directly above the focus. With the focus on grid row 8 and
    // the nearest task on row 5, rows 7 and 6 give 2.
    int blanks = 0;
    for (int gridRow = focus - 1; gridRow >= 1 && GridRowToRow(gridRow) < 0; --gridRow)
        ++blanks;
    // The anchor lies above the focus, so Before becomes After with the count unchanged. A real
    // After counts the focus row as well. In the example above, Before ends with 1 and After with
    // 2, once the final reduction by one is made.
    if (mode == 1)
        mode = 2;
    else if (mode == 2)
        ++blanks;
    // Stricter than the count above: a row must also have a task key to serve as anchor, so the
    // search can pass over rows that ended the count.
    int anchor = -1;
    for (int gridRow = focus - 1; gridRow >= 1 && anchor < 0; --gridRow) {
        const int entry = GridRowToRow(gridRow);
        if (IsRow(records, entry) && records.GetRowTaskKey(entry) != kNoTaskKey)
            anchor = entry;
    }
    // With no task row above, the task goes in as a subtask under key 0, and here the blank count
    // is passed on unreduced.
    if (anchor < 0) {
        m_document.InsertTaskRelative(0, 4, blanks, spec, fields, texts, 0, nullptr);
        return;
    }
    // A summary as anchor takes the task as its subtask in every mode, Insert Parent included. In
    // a grouped sheet it must be a bottom-level header; if its first child is another header, the
    // user is told and nothing is inserted.
    if (records.IsRowSummary(anchor)) {
        mode = 4;
        const int child = m_document.FindFirstChildRow(anchor);
        if (spec.GetMode() == CGroupSpec::MODE_GROUP && IsSummaryRow(records, child)) {
            m_document.Services().Ui().MessageBox(kInsertBelowGroupHeader, "", tvplatform::MB_OK);
            return;
        }
    }
    TaskKey key = records.GetRowTaskKey(anchor);
    const int state = mode == 4 ? GetExpandState(anchor) : 0;
    if (state == 2 || state == 3) {
        // A collapsed summary: the new task comes after its last subtask.
        SetExpandState(anchor, 2);
        // If no last subtask is found, the key stays that of the summary, and mode 2 then places
        // the task after the summary itself.
        const int last = records.GetLastChildRow(anchor);
        if (IsRow(records, last))
            key = records.GetRowTaskKey(last);
        mode = 2;
    }
    // Tested first so that the count cannot go below zero when the anchor is directly above the
    // focus.
    if (blanks > 0)
        --blanks;
    m_document.InsertTaskRelative(key, mode, blanks, spec, fields, texts, 0, nullptr);
}

// Inserts as many blank rows as there are selected grid rows, if those are adjacent, and otherwise
// one. They go in at the ID of the first selected row, as a single undo step.
void CProjectTaskSheetView::OnInsertBlankRow()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return;
    // The selection is read before editing ends, so the rows are those selected when the command
    // was given.
    std::vector<int> cellRows, cellColumns;
    m_pGrid->GetSelectedCells(cellRows, cellColumns);
    EndGridEditing();
    std::vector<int> distinct;
    int count = 1;
    if (cellRows.size() >= 2) {
        // A row appears once for each selected cell, so repeats are dropped first. Rows 4, 4, 5, 5
        // become 4, 5 and insert two blank rows; rows 4 and 6 are not adjacent, so one is inserted
        // at row 4.
        std::unordered_set<int> seen;
        for (const int row : cellRows)
            if (seen.insert(row).second)
                distinct.push_back(row);
        bool contiguous = true;
        for (std::size_t i = 1; i < distinct.size() && contiguous; ++i)
            contiguous = distinct[i] - distinct[i - 1] == 1;
        if (contiguous)
            count = static_cast<int>(distinct.size());
    } else {
        distinct.push_back(m_pGrid->GetFocusCell().row);
    }
    // Grid row 1 is element 0 of m_RowID, so the heading row gives -1 and the command ends.
    const int index = distinct.front() - 1;
    if (index < 0 || index >= static_cast<int>(m_RowID.size()))
        return;
    const int entry = m_RowID[static_cast<std::size_t>(index)];
    // An empty row below the list has no ID to insert at.
    if (entry == -1)
        return;
    const CProjectRecords& records = m_document.GetRecords();
    // A blank row stores its ID as the bitwise complement: -2 is ID 1 and -6 is ID 5. A task row
    // gets its ID from the records. An ID of 0, as for the project summary, is refused with a
    // message.
    const int firstId = entry <= -2 ? ~entry : (IsRow(records, entry) ? records.Rows().GetRowID(entry) : 0);
    if (firstId <= 0) {
        m_document.Services().Ui().MessageBox(kNoRowsBeforeProjectRow, "", tvplatform::MB_ICONINFORMATION);
        return;
    }
    std::vector<std::uint64_t> before;
    SaveSelection(before);
    std::vector<std::uint64_t> after;
    if (!before.empty()) {
        // The focus stays on its grid row, in the Name column unless that is the first column.
        int columnPart = CodeColumn(before.front());
        // Starts at 1, so a Name column in first place is not found and the focus keeps the column
        // it had.
        for (int j = 1; j < style->GetColumnCount(); ++j)
            if (style->GetColumnField(j) == FID_NAME) {
                columnPart = j;
                break;
            }
        after.push_back(PackCell(CodeRow(before.front()), columnPart));
    }
    // Both selections move into the action: the one before the insert and the single focus cell
    // for after it. The lists here must not be used past this point.
    m_document.GetActionManager().AddAndDo(
        std::make_unique<CInsertBlankLinesAction>(firstId, count, std::move(before), std::move(after)));
}

// ---- Outline ------------------------------------------------------------------------------------------

void CProjectTaskSheetView::IndentOutdentSelection(bool indent)
{
    // Moves the selected tasks one way or the other, then, for an indent only, opens collapsed
    // rows the tasks have landed under. The second part matters because the new parent may have
    // been collapsed already.
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    CProjectRecords& records = m_document.GetRecords();
    if (!style || records.Rows().HasWorkingSetRows())
        return;
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    EndGridEditing();
    std::vector<int> rows;
    GetSelectedTaskRows(rows);
    // Rows below another selected row are dropped, so a branch is handed over by its top row
    // alone. The list can also be empty from the start, and then no undo step is made.
    RemoveDescendantRows(rows);
    if (rows.empty())
        return;
    std::vector<std::uint64_t> selection;
    SaveSelection(selection);
    m_document.IndentOutdentTasks(rows, indent, &selection);
    if (!indent)
        return;
    // An indented task never disappears into a collapsed parent.
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    // A copy, taken before the loop, because SetExpandState changes the outline state that these
    // keys come from.
    const std::unordered_set<std::uint32_t> collapsed(spec.GetCollapsedKeys().begin(), spec.GetCollapsedKeys().end());
    bool changed = false;
    for (auto row = rows.rbegin(); row != rows.rend() && !collapsed.empty(); ++row) {
        // Asked after the move, so this is the new parent and not the one the task came from.
        const int parent = records.GetParentRow(*row);
        if (IsRow(records, parent) && collapsed.count(records.GetRowTaskKey(parent)))
            changed = SetExpandState(parent, 2) || changed;
    }
    // If nothing was opened, this method needs no rebuild of its own.
    if (!changed)
        return;
    // Widths are stored while the old grid still stands; after the rebuild there would be nothing
    // left to read them from.
    StoreColumnWidthsInStyle();
    RebuildSheet(nullptr, false);
}

// Hides every row that is not a summary by adding its key to the grouping's hidden list. Keys
// hidden earlier stay hidden, and the tasks themselves are not changed, so no undo step is made.
void CProjectTaskSheetView::OnSummaryOnly()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    EndGridEditing();
    CProjectRecords& records = m_document.GetRecords();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    // A key hidden already is not listed again, so that the list stays as long as the tasks.
    std::unordered_set<std::uint32_t> hidden(spec.GetHiddenKeys().begin(), spec.GetHiddenKeys().end());
    for (int row = 0; row < records.Rows().GetRowCount(); ++row)
        if (!records.IsRowSummary(row)) {
            const TaskKey key = records.GetRowTaskKey(row);
            // The set grows along with the list, so two rows with the same key add it only once.
            if (hidden.insert(key).second)
                spec.Hide(key);
        }
    const int current = GetCurrentRow();
    // A current row that is not a summary has just been hidden, so its parent becomes current
    // instead. Without a valid parent row the current key stays as it was.
    if (current >= 1 && IsRow(records, current) && !records.IsRowSummary(current)) {
        const int parent = records.GetParentRow(current);
        if (IsRow(records, parent))
            spec.SetCurrentKey(records.GetRowTaskKey(parent));
    }
    StoreColumnWidthsInStyle();
    RebuildSheet(nullptr, false);
    SyncTaskNavigator(-1, -1);
    m_document.Services().Ui().ShowTaskNotes(&m_document, -1);
}

// Works as a switch: a focus that is set is cleared, otherwise the current row becomes the focus.
// Only the grouping's keys change, and the rebuild applies them.
void CProjectTaskSheetView::OnOutlineFocus()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    EndGridEditing();
    CProjectRecords& records = m_document.GetRecords();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    int current = GetCurrentRow();
    // The project summary task cannot be focused.
    if (current == 0 || !IsRow(records, current))
        current = -1;
    // Read before the rebuild, so that the cell focus can return to the same column afterwards.
    const int focusColumn = m_pGrid ? m_pGrid->GetFocusCell().col : -1;
    // Clearing needs no current row. If there is one, it is kept as current, so the user stays on
    // the same task when the full outline returns.
    if (spec.GetFocusKey() != CGroupSpec::kNoKey) {
        spec.SetFocusKey(CGroupSpec::kNoKey);
        if (current >= 0) {
            m_nCurrentRow = current;
            spec.SetCurrentKey(records.GetRowTaskKey(current));
        }
    } else {
        if (current < 0)
            return;
        spec.SetCurrentKey(records.GetRowTaskKey(current));
        spec.SetFocusKey(records.GetRowTaskKey(current));
    }
    StoreColumnWidthsInStyle();
    RebuildSheet(nullptr, false);
    SyncTaskNavigator(-1, -1);
    m_document.Services().Ui().ShowTaskNotes(&m_document, -1);
    // The rebuild changes which grid row shows the task, so its place is looked up afresh. If the
    // task is not shown, or the column no longer exists, selection and scroll position are left
    // alone.
    const int gridRow = ShownGridRowOfRow(current);
    if (current >= 0 && gridRow > 0 && m_pGrid && m_pGrid->IsValid(gridRow, focusColumn)) {
        m_pGrid->ClearSelection();
        m_pGrid->SetFocusCell(gridRow, focusColumn);
        m_pGrid->EnsureVisible(gridRow, focusColumn);
    }
}
