/*
 * Shows the document's rows in a grid, with an optional chart pane beside it, in the form the
 * current view style gives. Document hints enter through OnUpdate and the hint table; grid
 * notifications, keys and posted commands enter through the window procedure. Handlers change the
 * records, the style or its group spec, then refresh the grid or call RebuildSheet. Two maps tie
 * the parts together: m_RowID gives the record row of a sheet line, m_RowToGrid the line of a
 * record row, and a negative entry means none. A rebuild can change both maps, so code that goes
 * on after one must look its positions up again.
 */
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/CommandTable.h"
#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "grid/GridDefaultCell.h"
#include "grid/MyGridCtrl.h"
#include "platform/ClipboardWriter.h"
#include "platform/LogTarget.h"
#include "platform/ModalInputLoop.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "tasksheet/GanttBarStylesHint.h"
#include "tasksheet/GanttFormatCommands.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr const char* kSource = "ProjectTaskSheetView.cpp";

} // namespace

CProjectTaskSheetView::CProjectTaskSheetView(CProjectDocument& document)
    : m_ImageList(kImageSize, kImageSize), m_document(document)
{
    // The window class is shared by all views of this kind, so only the first one registers it.
    if (!tvplatform::IsWindowClassRegistered(kWindowClass))
        tvplatform::RegisterWindowClass({kWindowClass, 0, &CProjectTaskSheetView::Procedure});
    // The window starts with no size; it serves as the grid's parent and as the target of posted
    // commands. Until SetWindowObject has run, Procedure finds no view for it and leaves its
    // messages to the default handling.
    m_hwnd = tvplatform::CreateWindowOfClass(kWindowClass, 0, 0, 0, 0);
    if (m_hwnd)
        tvplatform::SetWindowObject(m_hwnd, this);
    BuildImageList();
    SetCsvFlags(static_cast<unsigned>(m_clipboardFlags[0]));
    SetTextFlags(static_cast<unsigned>(m_clipboardFlags[1]));
    SetRtfFlags(static_cast<unsigned>(m_clipboardFlags[2]));
    SetHtmlFlags(static_cast<unsigned>(m_clipboardFlags[3]));
    SetDibFlags(static_cast<unsigned>(m_clipboardFlags[4]));
    // Joining the document comes last, so a broadcast can reach this view only when its window,
    // images and clipboard flags are in place.
    m_document.AddView(this);
}

CProjectTaskSheetView::~CProjectTaskSheetView()
{
    // The view leaves the document first, so no hint arrives while it is being taken apart.
    // m_pGrid is cleared before the owned grid goes, because the window still leads to this object
    // at that moment and the handlers test that pointer before they use the grid.
    m_document.RemoveView(this);
    m_pGrid = nullptr;
    m_ownGrid.reset();
    if (m_hwnd) {
        // A deferred rebuild posted to the closed view finds no window and is dropped.
        tvplatform::SetWindowObject(m_hwnd, nullptr);
        tvplatform::DestroyWindowHandle(m_hwnd);
    }
}

tvplatform::LResult CProjectTaskSheetView::Procedure(tvplatform::WindowHandle hwnd, unsigned message,
                                                     tvplatform::WParam wParam, tvplatform::LParam lParam)
{
    // The window object is the only link from a handle back to its view. When it is null, every
    // branch below falls through to the default procedure, which is what happens during creation
    // and after the destructor has cleared it.
    auto* view = static_cast<CProjectTaskSheetView*>(tvplatform::WindowObject(hwnd));
    if (view && message == tvplatform::kMsgNotify && lParam)
        return view->OnGridNotify(*reinterpret_cast<const tvplatform::NotifyHeader*>(lParam), lParam);
    if (view && message == tvplatform::kMsgCommand) {
        // Only the low 16 bits hold the command ID. The deferred rebuild posted by
        // PostDeferredRebuild arrives here as well and runs through the same command table as the
        // menu commands.
        view->OnCommand(static_cast<int>(wParam & 0xFFFF));
        return 0;
    }
    // The grid hands its owner the Delete key (and, while the chart has the selection or in a
    // swim-lane chart, its other keys and typed characters).
    if (view && message == tvplatform::kMsgKeyDown) {
        view->OnKeyDown(static_cast<unsigned>(wParam));
        return 0;
    }
    // A character counts as handled only when OnChar returns true; otherwise it goes on to the
    // drag check and then to the default procedure. Key-down messages differ: they end here
    // whatever OnKeyDown did with them.
    if (view && message == tvplatform::kMsgChar && view->OnChar(static_cast<unsigned>(wParam)))
        return 0;
    // The grid reports the start of a drag of its fully selected rows or columns.
    if (view && view->OnGridDragMessage(message, wParam, lParam))
        return 0;
    return tvplatform::DefaultWindowProcedure(hwnd, message, wParam, lParam);
}

void CProjectTaskSheetView::BuildImageList()
{
    // Image 0: a minus in a box (expanded), 1: a plus in a box (collapsed), 2: nothing.
    constexpr tvplatform::ColorValue kWhite = 0xFFFFFF, kFrame = 0x808080, kSign = 0x000000;
    // The order of the Add calls fixes the image indexes, so the loop must run from 0 up. The
    // frame covers pixels 1 to 9 on both axes, which puts its centre at 5; the minus runs from 3
    // to 7 on that line, and the collapsed image adds the same stroke upright to make a plus.
    // Image 2 stays plain white.
    for (int image = 0; image < 3; ++image) {
        tvplatform::Bitmap bitmap(kImageSize, kImageSize);
        bitmap.Fill(kWhite);
        if (image < 2) {
            for (int i = 1; i < 10; ++i) {
                bitmap.SetPixel(i, 1, kFrame);
                bitmap.SetPixel(i, 9, kFrame);
                bitmap.SetPixel(1, i, kFrame);
                bitmap.SetPixel(9, i, kFrame);
            }
            for (int i = 3; i <= 7; ++i)
                bitmap.SetPixel(i, 5, kSign);
            if (image == kImageCollapsed)
                for (int i = 3; i <= 7; ++i)
                    bitmap.SetPixel(5, i, kSign);
        }
        m_ImageList.Add(bitmap);
    }
}

// ---- Life ----------------------------------------------------------------------------------------

bool CProjectTaskSheetView::CreateGrid(int width, int height)
{
    // A second call changes nothing and reports true when a grid is already there, whether owned
    // or attached. Without a window there is no parent to create it in, so the answer is false.
    if (m_pGrid || !m_hwnd)
        return m_pGrid != nullptr;
    auto grid = std::make_unique<CMyGridCtrl>();
    grid->SetUserInterface(m_document.Services().Ui());
    if (m_frameHooks.editors)
        grid->SetInPlaceEditors(*m_frameHooks.editors);
    // Until Create succeeds the grid belongs only to the local pointer. A failure therefore
    // destroys it and leaves m_pGrid null, and a later call can try again.
    if (!grid->Create(tvplatform::RectI{0, 0, width, height}, m_hwnd))
        return false;
    m_ownGrid = std::move(grid);
    m_pGrid = m_ownGrid.get();
    return true;
}

void CProjectTaskSheetView::AttachGrid(CMyGridCtrl* grid)
{
    // An attached grid stays the property of its caller: m_ownGrid is emptied and only the plain
    // pointer is kept, so the destructor does not delete it and the caller must keep it alive
    // while the view uses it. Passing null leaves the view without a grid, a state the handlers
    // allow for.
    m_ownGrid.reset();
    m_pGrid = grid;
    if (grid)
        grid->SetUserInterface(m_document.Services().Ui());
    if (grid && m_frameHooks.editors)
        grid->SetInPlaceEditors(*m_frameHooks.editors);
}

bool CProjectTaskSheetView::AttachGridWindow(tvplatform::WindowHandle window)
{
    // A handle that belongs to no grid, or to a grid of another class, gives null here. The view
    // then keeps the grid it had.
    auto* grid = dynamic_cast<CMyGridCtrl*>(CGridCtrl::FromHandle(window));
    if (!grid)
        return false;
    AttachGrid(grid);
    return true;
}

void CProjectTaskSheetView::SetFrameHooks(STaskSheetFrameHooks hooks)
{
    // The hooks may come before or after the grid. That is why the editors are handed over in
    // three places: here for a grid that already exists, and in CreateGrid and AttachGrid for one
    // that comes later.
    m_frameHooks = std::move(hooks);
    if (m_pGrid && m_frameHooks.editors)
        m_pGrid->SetInPlaceEditors(*m_frameHooks.editors);
}

bool CProjectTaskSheetView::RegisterGridClass() { return CMyGridCtrl::RegisterWindowClass(); }

void CProjectTaskSheetView::ConfigureGrid()
{
    // The caller must have checked m_pGrid, as OnInitialUpdate does. In virtual mode the grid asks
    // CellCallback for its cells and hands back this view's address as the parameter, so the
    // callback must not outlive the view. Editing and the selection of whole rows and columns stay
    // off here; OnInitialUpdate turns them on once the grid has its size.
    CMyGridCtrl& grid = *m_pGrid;
    grid.DeleteAllItems();
    grid.SetVirtualMode(true);
    grid.SetCallbackFunc(&CProjectTaskSheetView::CellCallback, reinterpret_cast<tvplatform::LParam>(this));
    grid.options.editable = false;
    grid.options.headerSort = false;
    grid.options.fixedColumnSelection = false;
    grid.options.fixedRowSelection = false;
    grid.options.autoSizeStyle = 1;
    grid.SetImageList(&m_ImageList);
    grid.options.dragHeadings = true;
    grid.options.trackFocusCell = false;
    grid.options.frameFocusCell = true;
    grid.m_bInteractiveHeaders = true;
    if (const CTaskSheetViewStyle* style = GetTaskSheetViewStyle())
        grid.SetBkColor(style->m_bkcolor);
}

void CProjectTaskSheetView::MeasureDefaultCell()
{
    // The sample cell lies in row 1, just under the heading, in the first column after the header
    // columns and the locked one. With 1 header column and a locked first column that is column 2.
    const int column = m_nHeaderColumns + (IsFirstColumnLocked() ? 1 : 0);
    int width = 0;
    int height = 0;
    if (m_pGrid->IsValid(1, column)) {
        if (CGridCellBase* cell = m_pGrid->GetCell(1, column)) {
            const std::string text = "Xy1234";
            const tvplatform::SizeI size = cell->GetTextExtent(&text);
            width = size.cx;
            height = size.cy;
        }
    }
    // The grid has four default cells, one for each pairing of fixed or scrolling row and column,
    // and all get the same size. If the sample cell was not valid, that size is 0 by 0.
    for (int fixedRow = 0; fixedRow < 2; ++fixedRow)
        for (int fixedCol = 0; fixedCol < 2; ++fixedCol) {
            CGridDefaultCell* cell = m_pGrid->GetDefaultCell(fixedRow != 0, fixedCol != 0);
            cell->SetWidth(width);
            cell->SetHeight(height);
        }
}

void CProjectTaskSheetView::OnInitialUpdate()
{
    // The wait cursor is begun and ended by hand, so an early return added between the two calls
    // would leave it showing.
    m_document.Services().Ui().BeginWaitCursor();
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (m_pGrid && style) {
        ConfigureGrid();
        CProjectRecords& records = m_document.GetRecords();
        // The spare rows stand below the last record row as empty lines of the sheet.
        const int rows = records.Rows().GetRowCount() + kSpareRows;
        // The chain stops at the first call that fails, and the total counts come before the fixed
        // ones because fixed rows and columns are part of the totals. A style with 6 columns and a
        // locked first one gives 6 columns, 1 of them fixed; a swim-lane chart gives none. A
        // failure is only logged and the set-up goes on.
        const bool sized = m_pGrid->SetRowCount(rows) &&
                           m_pGrid->SetColumnCount(style->m_swimlanechart ? 0 : style->GetColumnCount()) &&
                           m_pGrid->SetFixedRowCount(1) && m_pGrid->SetFixedColumnCount(IsFirstColumnLocked() ? 1 : 0);
        if (!sized)
            tvplatform::LogLine(1, "The task sheet could not size its grid.");
        m_pGrid->options.allowRowResize = false;
        m_pGrid->options.allowColumnResize = true;
        m_pGrid->options.autoSizeStyle = 3;
        MeasureDefaultCell();
        for (int j = 0; j < style->GetColumnCount() && !style->m_swimlanechart; ++j) {
            const int column = StyleColumnToGridColumn(j);
            // A stored width of 0 means that none has been chosen yet. The grid's own width is
            // then written into the style, so the style holds a real width from here on, and the
            // same value is set on the column below.
            if (style->GetColumnWidth(j) == 0 && m_pGrid->IsValid(0, column))
                style->SetColumnWidth(j, m_pGrid->GetColumnWidth(column));
            m_pGrid->SetColumnWidth(column, style->GetColumnWidth(j), false);
        }
        m_pGrid->AutoSizeRow(0);
        m_pGrid->options.editable = true;
        m_pGrid->options.fixedColumnSelection = true;
        m_pGrid->options.fixedRowSelection = true;
    }
    // The first fill takes the same path as a broadcast: HintRebuildAll builds the working set and
    // then the sheet. It must run before the block below, which reads m_RowID.
    OnUpdate(nullptr, HINT_FULL_UPDATE, nullptr);
    if (style) {
        CProjectRecords& records = m_document.GetRecords();
        CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
        // Shown rows that already count as collapsed get their keys entered in the group spec, so
        // that later expand and collapse commands find them there. This is done only when the
        // records hold no working-set rows and the spec names no collapsed key; otherwise the spec
        // already has a state of its own to keep.
        if (!records.Rows().HasWorkingSetRows() && spec.GetCollapsedKeys().empty())
            for (const int row : m_RowID)
                if (row >= 0 && style->GetOutlineState(records.GetRowTaskKey(row), m_document) == 2)
                    spec.Collapse(records.GetRowTaskKey(row));
    }
    RegisterClipboardFormats();
    // The context tabs of the view shown before go; the activation that follows shows the
    // sheet's own.
    m_document.Services().Ui().ShowRibbonContextCategory(0);
    m_document.Services().Ui().EndWaitCursor();
}

void CProjectTaskSheetView::RegisterClipboardFormats()
{
    m_cfTaskData = static_cast<int>(tvplatform::RegisterClipboardFormat("Task Data"));
    m_cfTaskReference = static_cast<int>(tvplatform::RegisterClipboardFormat("Task Reference"));
    m_cfMPDB = static_cast<int>(tvplatform::RegisterClipboardFormat("MPDB"));
    m_cfColumnReference = static_cast<int>(tvplatform::RegisterClipboardFormat("Column Reference"));
    m_cfCellData = static_cast<int>(tvplatform::RegisterClipboardFormat("Cell Data"));
}

std::string CProjectTaskSheetView::GetZoomText() const
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    // The zoom the columns are sized with: a stored zoom beyond the bounds is held to them.
    const int zoom = style ? std::clamp(style->m_zoom, CTaskSheetViewStyle::kMinZoom, CTaskSheetViewStyle::kMaxZoom) : 100;
    // The style's zoom counts only while there is a chart pane; a sheet without one reads 100%
    // whatever the style stores.
    return std::to_string(m_pGanttPane ? zoom : 100) + "%";
}

void CProjectTaskSheetView::OnActivateView(bool activate)
{
    if (!activate)
        return;
    // The message is posted, so the main window handles it after this activation has returned. It
    // is left out while the document is busy with a modal dialog, but the grid still gets the
    // focus in that case.
    if (!m_document.m_modalBusy)
        if (const tvplatform::WindowHandle main = m_document.Services().Ui().GetMainWindow())
            tvplatform::PostWindowMessage(main, tvplatform::kMsgCommand, ID_VIEW_ACTIVATED, 0);
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        tvplatform::SetFocusWindow(m_pGrid->GetSafeHwnd());
}

void CProjectTaskSheetView::LayoutPanes()
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return;
    CMyGridCtrl& grid = *m_pGrid;
    // The chart lies over the last grid column, which is a placeholder without a field of its own.
    // Without a pane there is no such column and -1 skips both layout steps.
    const int chartColumn = m_pGanttPane ? grid.GetColumnCount() - 1 : -1;
    if (chartColumn >= 0) {
        // The placeholder shrinks to one pixel first, so that its old width does not hold a scroll
        // bar open and distort the client size measured below.
        grid.SetColumnWidth(chartColumn, 1, false);
        grid.ResetScrollBars();
    }
    grid.AutoSizeRow(0);
    if (chartColumn >= 0) {
        // A narrow sheet: the chart column fills the rest of the client area and the grid needs
        // no horizontal bar. A wide one: the chart column is a client area wide and the grid
        // scrolls; the pane then follows the grid's scroll position.
        int width = 0, height = 0;
        tvplatform::ClientSize(grid.GetSafeHwnd(), width, height);
        const long long sheet = grid.GetVirtualWidth() - grid.GetColumnWidth(chartColumn);
        // With a client area of 1000 pixels, a sheet of 400 is narrow and the chart column gets
        // the remaining 600. A sheet of 500 is no longer below half, so the chart column becomes
        // 1000 wide and the grid scrolls. A client area of width 0 still gives a column of 1.
        const bool narrow = sheet < width / 2;
        grid.SetColumnWidth(chartColumn, std::max(1, narrow ? width - static_cast<int>(sheet) : width), false);
        grid.ResetScrollBars();
        OnGridScrolled();
        if (narrow)
            return;
    }
    tvplatform::InvalidateWindow(grid.GetSafeHwnd());
}

CTaskSheetViewStyle* CProjectTaskSheetView::GetTaskSheetViewStyle() const
{
    // Another class is never cast: the sheet stays empty instead.
    return dynamic_cast<CTaskSheetViewStyle*>(m_document.GetCurrentViewStyle());
}

// ---- Hints ------------------------------------------------------------------------------------

const CUpdateHintTable<CProjectTaskSheetView>& CProjectTaskSheetView::HintTable()
{
    // 18, 21 and 41 are not expected by this view.
    static const CUpdateHintTable<CProjectTaskSheetView> table{
        {HINT_FULL_UPDATE, &CProjectTaskSheetView::HintRebuildAll},
        {HINT_REBUILD_VIEW, &CProjectTaskSheetView::HintRebuildView},
        {HINT_COMMIT_EDIT, &CProjectTaskSheetView::HintCommitEdit},
        {HINT_TASK_CHANGED, &CProjectTaskSheetView::HintTaskChanged},
        {HINT_RECALCULATE, &CProjectTaskSheetView::HintRecalculate},
        {HINT_ROWS_CHANGED, &CProjectTaskSheetView::HintRowsChanged},
        {HINT_ROLLUP_FIELD_CHANGED, &CProjectTaskSheetView::HintRollupFieldChanged},
        {HINT_TASK_INSERTED, &CProjectTaskSheetView::HintRowsChanged},
        {HINT_TASKS_MOVED, &CProjectTaskSheetView::HintRowsChanged},
        {HINT_TASKS_COPIED, &CProjectTaskSheetView::HintRowsChanged},
        {HINT_PAGE_SETTINGS_CHANGED, nullptr}, // the document holds no printer settings of its own yet
        {HINT_STYLE_CHANGED, &CProjectTaskSheetView::HintStyleChanged},
        {HINT_BOX_FORMAT_CHANGED, &CProjectTaskSheetView::HintBoxFormatChanged},
        {HINT_LINE_FORMAT_CHANGED, &CProjectTaskSheetView::HintRebuildSheet},
        {HINT_BOX_POSITION_CHANGED, nullptr},
        {HINT_TASKS_PASTED, &CProjectTaskSheetView::HintRebuildAll},
        {HINT_TIMESCALE_CHANGED, &CProjectTaskSheetView::HintRebuildSheet},
        {HINT_REGROUP, &CProjectTaskSheetView::HintRegroup},
        {HINT_RESOURCES_CHANGED, &CProjectTaskSheetView::HintResourcesChanged},
        {HINT_COLUMNS_CHANGED, &CProjectTaskSheetView::HintColumnsChanged},
        {HINT_PROJECT_ROW_CHANGED, &CProjectTaskSheetView::HintProjectRowChanged},
        {HINT_QUERY_ITEM_COUNT, &CProjectTaskSheetView::HintQueryItemCount},
        {HINT_KEEP_GROUP_ROWS, &CProjectTaskSheetView::HintKeepGroupRows},
        {HINT_QUERY_CURRENT_TASK, &CProjectTaskSheetView::HintQueryCurrentTask},
        {HINT_SELECT_TASK, &CProjectTaskSheetView::HintSelectTask},
        {HINT_EXPAND_TASK, &CProjectTaskSheetView::HintExpandTask},
        {HINT_NEXT_TASK, &CProjectTaskSheetView::HintNextTask},
        {HINT_PREVIOUS_TASK, &CProjectTaskSheetView::HintPreviousTask},
        {HINT_INDEPENDENT_GROUPING, &CProjectTaskSheetView::HintIndependentGrouping},
        {HINT_SELECT_CELLS, &CProjectTaskSheetView::HintSelectCells},
        {HINT_QUERY_SELECTED_ROWS, &CProjectTaskSheetView::HintQuerySelectedRows},
        {HINT_QUERY_DISPLAY_ORDER, &CProjectTaskSheetView::HintQueryDisplayOrder},
        {HINT_QUERY_TASK_BOX_STYLE, &CProjectTaskSheetView::HintQueryTaskBoxStyle},
        {HINT_QUERY_COLUMNS, &CProjectTaskSheetView::HintQueryColumns},
        {HINT_END_EDIT, &CProjectTaskSheetView::HintEndEdit},
    };
    return table;
}

void CProjectTaskSheetView::OnUpdate(CView*, int hint, CProjectUpdateHint* hintObject)
{
    if (!GetTaskSheetViewStyle()) {
        // Queries still get their "nothing" answers.
        if (hintObject && (hint == HINT_QUERY_CURRENT_TASK || hint == HINT_QUERY_TASK_BOX_STYLE))
            hintObject->m_result = -1;
        return;
    }
    // A hint that the table does not take fails the check, so a new hint code needs an entry
    // above, with a null handler if this view has nothing to do for it.
    if (!HintTable().Dispatch(*this, hint, hintObject))
        TV_CHECK_IN(kSource, false);
}

CTaskSheetViewStyle& CProjectTaskSheetView::HintStyle() const
{
    // OnUpdate dispatches only with a task-sheet style.
    return *GetTaskSheetViewStyle();
}

bool CProjectTaskSheetView::ShowsGantt() const { return HintStyle().m_ganttchart != 0; }

void CProjectTaskSheetView::RebuildWorkingSet() { HintStyle().RebuildWorkingSet(m_document); }

void CProjectTaskSheetView::HintRebuildAll(CProjectUpdateHint* hint)
{
    RebuildWorkingSet();
    RebuildSheet(hint, true);
}

void CProjectTaskSheetView::HintRebuildView(CProjectUpdateHint* hint)
{
    // The working set matters here only when the records hold such rows or the style groups the
    // tasks. For a plain, ungrouped sheet its costlier rebuild is skipped and only the sheet is
    // built again.
    if (m_document.GetRecords().Rows().HasWorkingSetRows() ||
        HintStyle().GetEffectiveGroupSpec(&m_document).GetMode() != CGroupSpec::MODE_NONE)
        RebuildWorkingSet();
    RebuildSheet(hint, true);
}

void CProjectTaskSheetView::HintCommitEdit(CProjectUpdateHint*)
{
    // The open cell editor is closed first, so its text is dealt with before the widths and the
    // current task are written to the style.
    EndGridEditing();
    StoreColumnWidthsInStyle();
    RememberCurrentTask();
}

void CProjectTaskSheetView::HintTaskChanged(CProjectUpdateHint* hint)
{
    // With a chart, the two narrower updates are tried in turn; each returns true when it has
    // dealt with the change, and only if both decline is the whole sheet rebuilt. Without a chart
    // it is enough to refresh the rows of the task whose key the hint carries, or to pass key 0
    // when there is no hint.
    if (ShowsGantt() && (UpdateStructure(hint) || UpdateChangedTasks(hint)))
        return;
    if (ShowsGantt())
        RebuildSheet(hint, false);
    else
        RefreshTaskRows(hint ? static_cast<std::uint32_t>(hint->m_value) : 0u);
}

void CProjectTaskSheetView::HintRecalculate(CProjectUpdateHint* hint)
{
    if (ShowsGantt() && UpdateStructure(hint))
        return;
    // A negative value in the hint says that the working set may stay as it is. A missing hint
    // does not say so, and the set is rebuilt.
    if (!(hint && hint->m_value < 0))
        RebuildWorkingSet();
    RebuildSheet(hint, false);
}

void CProjectTaskSheetView::HintRowsChanged(CProjectUpdateHint* hint)
{
    // UpdateStructure is tried only with a chart, but UpdateChangedTasks also on a plain sheet,
    // unlike in HintTaskChanged. When neither takes the change, the working set must be rebuilt
    // before the sheet, because the sheet shows its rows.
    if ((ShowsGantt() && UpdateStructure(hint)) || UpdateChangedTasks(hint))
        return;
    RebuildWorkingSet();
    RebuildSheet(hint, false);
}

void CProjectTaskSheetView::HintRollupFieldChanged(CProjectUpdateHint* hint)
{
    if (ShowsGantt() && UpdateChangedTasks(hint))
        return;
    if (ShowsGantt())
        RebuildSheet(hint, false);
    else if (m_pGrid)
        m_pGrid->Refresh();
}

void CProjectTaskSheetView::HintStyleChanged(CProjectUpdateHint*)
{
    RebuildWorkingSet();
    ApplyStyleChange();
}

void CProjectTaskSheetView::HintRebuildSheet(CProjectUpdateHint* hint) { RebuildSheet(hint, false); }

void CProjectTaskSheetView::HintBoxFormatChanged(CProjectUpdateHint* hint)
{
    // A null hint fails this cast too, so it takes the general path and reaches RebuildSheet as
    // null.
    if (!dynamic_cast<const CGanttBarStylesHint*>(hint)) {
        // A value from 0 up names the box kind whose texts changed, not a task to show: the
        // current task stays current. Below 0 it may carry a callout's change.
        RebuildSheet(hint && hint->m_value >= 0 ? nullptr : hint, false);
        return;
    }
    // Bars only: the rows and the items stand. The record names no task to show.
    if (ShowsGantt() && UpdateBarStyles())
        return;
    RebuildSheet(nullptr, false);
}

void CProjectTaskSheetView::HintRegroup(CProjectUpdateHint* hint)
{
    PostDeferredRebuild(hint ? hint->m_value : -1, hint ? hint->m_value2 : -1);
}

void CProjectTaskSheetView::HintResourcesChanged(CProjectUpdateHint* hint)
{
    if (ShowsGantt()) {
        RebuildSheet(hint, false);
        return;
    }
    RebuildWorkingSet();
    if (m_pGrid)
        m_pGrid->Refresh();
}

void CProjectTaskSheetView::HintColumnsChanged(CProjectUpdateHint* hint) { RebuildSheet(hint, true); }

void CProjectTaskSheetView::HintProjectRowChanged(CProjectUpdateHint* hint)
{
    if (ShowsGantt())
        RebuildSheet(hint, false);
    else
        RefreshTaskRows(0);
}

void CProjectTaskSheetView::HintQueryItemCount(CProjectUpdateHint* hint)
{
    if (hint) {
        // With a chart the count is that of its boxes; otherwise it is the number of task rows on
        // the sheet.
        hint->m_count = m_pGanttPane ? m_pGanttPane->GetBoxCount() : m_nTaskRowCount;
        hint->m_result = HintStyle().GetShowProjectSummary() ? 1 : 0;
    }
}

void CProjectTaskSheetView::HintKeepGroupRows(CProjectUpdateHint*)
{
    m_document.GetRecords().SaveGroupRowsToGroupSpec(HintStyle().GetEffectiveGroupSpec(&m_document));
}

void CProjectTaskSheetView::HintQueryCurrentTask(CProjectUpdateHint* hint)
{
    if (hint)
        hint->m_result = GetCurrentRow();
}

void CProjectTaskSheetView::HintSelectTask(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    // A negative value asks for no task: SetFocusRow(0) removes the focus cell and the current
    // row, except in a swim-lane chart, where it only scrolls. A key that no longer exists gives a
    // negative row, which SelectTaskAtRow ignores.
    if (hint->m_value < 0)
        SetFocusRow(0);
    else
        SelectTaskAtRow(m_document.GetRecords().FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value)));
}

void CProjectTaskSheetView::HintExpandTask(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    const int row = m_document.GetRecords().FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
    // Here m_result is an input, the action for SetExpandState: 1 collapses, 2 expands and 3
    // toggles. When the state does not change, the rebuild is spared.
    if (SetExpandState(row, hint->m_result)) {
        StoreColumnWidthsInStyle();
        RebuildSheet(nullptr, false);
    }
}

void CProjectTaskSheetView::HintNextTask(CProjectUpdateHint*) { SelectAdjacentTask(true); }

void CProjectTaskSheetView::HintPreviousTask(CProjectUpdateHint*) { SelectAdjacentTask(false); }

void CProjectTaskSheetView::HintIndependentGrouping(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    CTaskSheetViewStyle& style = HintStyle();
    style.m_groupSpec.SetIndependent(hint->m_result != 0);
    style.m_changed = 1;
    PostDeferredRebuild(hint->m_value, hint->m_value2);
}

void CProjectTaskSheetView::HintSelectCells(CProjectUpdateHint* hint)
{
    if (hint)
        RestoreSelection(hint->m_ids);
}

void CProjectTaskSheetView::HintQuerySelectedRows(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    hint->m_ids.clear();
    std::vector<int> rows;
    GetSelectedTaskRows(rows);
    for (const int row : rows)
        hint->m_ids.push_back(static_cast<std::uint64_t>(row));
}

void CProjectTaskSheetView::HintQueryDisplayOrder(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    hint->m_ids.clear();
    if (m_pGanttPane) {
        // The chart's display order: every task item once (the root and callouts carry no row).
        const ChartItemHandle root = m_pGanttPane->GetRootItem();
        for (ChartItemHandle item = m_pGanttPane->GetNextItem(5, 0); item != 0;
             item = m_pGanttPane->GetNextItem(16, item)) {
            const int row = item != root ? m_pGanttPane->GetItemData(item) : -1;
            if (row >= 0)
                hint->m_ids.push_back(static_cast<std::uint64_t>(row));
        }
    } else {
        for (const int row : m_RowID)
            if (row >= 0)
                hint->m_ids.push_back(static_cast<std::uint64_t>(row));
    }
    hint->m_result = GetCurrentRow();
}

void CProjectTaskSheetView::HintQueryTaskBoxStyle(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    // The answer stays -1 without a chart, for a row out of range and for a row without a chart
    // item. Note that m_value is a record row here, not a task key as in HintSelectTask.
    hint->m_result = -1;
    CProjectRecords& records = m_document.GetRecords();
    const int row = hint->m_value;
    if (m_pGanttPane && row >= 0 && row < records.Rows().GetRowCount())
        if (const auto item = static_cast<ChartItemHandle>(records.GetRowData(row)))
            hint->m_result = m_pGanttPane->GetItemStyle(item);
}

void CProjectTaskSheetView::HintQueryColumns(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    const CTaskSheetViewStyle& style = HintStyle();
    // Each column is packed into one number, the format above the low 16 bits and the field within
    // them: format 2 with field 5 gives 2 * 65536 + 5 = 131077. A locked first column is left out.
    for (int j = IsFirstColumnLocked() ? 1 : 0; j < style.GetColumnCount(); ++j)
        hint->m_ids.push_back((static_cast<std::uint64_t>(style.GetColumnFormat(j)) << 16) |
                              static_cast<std::uint64_t>(style.GetColumnField(j)));
}

void CProjectTaskSheetView::HintEndEdit(CProjectUpdateHint*) { EndGridEditing(); }

void CProjectTaskSheetView::RememberCurrentTask()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    const int row = GetCurrentRow();
    if (!style || row < 0)
        return;
    CProjectRecords& records = m_document.GetRecords();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    spec.SetCurrentKey(records.GetRowTaskKey(row));
    int leaf = row;
    // Two keys are kept: the current row's own and that of the first leaf below it, found by
    // following first children. If row 3 is a summary whose first child 4 is a summary with first
    // child 5, the keys of rows 3 and 5 are stored; for a plain task both are the same. The guard
    // ends the descent after as many steps as there are rows.
    for (int guard = records.Rows().GetRowCount(); guard > 0 && records.IsRowSummary(leaf); --guard) {
        const int child = records.GetFirstChildRow(leaf);
        if (child < 0)
            break;
        leaf = child;
    }
    spec.SetSecondKey(records.GetRowTaskKey(leaf));
}

void CProjectTaskSheetView::PostDeferredRebuild(int key, int value)
{
    // Pending values are this view's own: another document's hints never steer this rebuild.
    m_nPendingKey = key;
    m_nPendingValue = value;
    // The rebuild is posted because the hint arrives in the middle of a broadcast; the sheet is
    // rebuilt once control is back in the message loop. A later hint overwrites the pending pair,
    // so commands still in the queue run with the latest values.
    if (m_hwnd)
        tvplatform::PostWindowMessage(m_hwnd, tvplatform::kMsgCommand, ID_DEFERRED_REBUILD, 0);
}

void CProjectTaskSheetView::OnDeferredRebuild()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    // The widths are saved before anything is rebuilt, so that columns the user has dragged keep
    // their size.
    StoreColumnWidthsInStyle();
    style->RebuildWorkingSet(m_document);
    if (m_nPendingKey == -1) {
        RebuildSheet(nullptr, true);
        return;
    }
    // This hint only carries the key and value into RebuildSheet. It does not go through OnUpdate,
    // so HintRegroup is not called and no further rebuild is posted.
    CProjectUpdateHint hint(HINT_REGROUP, m_nPendingKey, m_nPendingValue);
    hint.m_result = -1;
    // A pending key deleted before the command ran rebuilds without selecting it.
    if (m_document.GetRecords().FindRowOfTaskKey(static_cast<TaskKey>(m_nPendingKey)) < 0)
        RebuildSheet(nullptr, true);
    else
        RebuildSheet(&hint, true);
}

// ---- Commands ----------------------------------------------------------------------------------

namespace {

// A Gantt format command: its dialog operation over the view's style.
template <bool (*Edit)(CTaskSheetViewStyle&, CProjectDocument&, ITaskSheetDialogs&)>
void RunGanttFormat(CProjectTaskSheetView& view, int)
{
    // The edit function is a template argument, so each table entry gets its own plain function
    // with the signature the table wants. Its result is not used here; the operation itself has to
    // see to any update of the document.
    if (CTaskSheetViewStyle* style = view.GetTaskSheetViewStyle())
        Edit(*style, view.GetDocument(), view.Dialogs());
}

} // namespace

const CCommandTable<CProjectTaskSheetView>& CProjectTaskSheetView::Commands()
{
    using T = CCommandTable<CProjectTaskSheetView>;
    using V = CProjectTaskSheetView;
    // Without a view style the sheet is empty and its commands are disabled.
    static constexpr T::UpdateHandler kWithStyle = [](V& v, CCommandUpdate& update) {
        update.Enable(v.GetTaskSheetViewStyle() != nullptr);
    };
    // The handlers capture nothing and receive the view as an argument, which lets one static
    // table serve every view. An entry names one command or a range of IDs, then its update
    // handler and its run handler; the run handler of a range receives the ID to tell its commands
    // apart.
    static const T table = {
        {ID_DEFERRED_REBUILD, nullptr, T::Call<&V::OnDeferredRebuild>},
        {ID_VIEW_OUTLINE_SYMBOLS,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(style != nullptr);
             update.SetCheck(style && style->m_codednames);
         },
         [](V& v, int) {
             if (CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle()) {
                 style->m_codednames = style->m_codednames ? 0 : 1;
                 style->m_changed = 1;
                 // Fonts and field sets depend on the flag just flipped, so they are derived again
                 // before the sheet is rebuilt from them.
                 style->RebuildFontsAndFieldSets();
                 v.RebuildSheet(nullptr, false);
             }
         }},
        {ID_TOGGLE_SUMMARY, kWithStyle, T::Call<&V::OnToggleSummary>},
        {ID_OUTLINE_COLLAPSE, ID_OUTLINE_EXPAND,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(style && !(style->m_swimlanechart && style->m_nogroups));
         },
         [](V& v, int id) { v.OnOutlineCollapseExpand(id == ID_OUTLINE_EXPAND); }},
        {ID_OUTLINE_EXPANDALL, kWithStyle, T::Call<&V::OnOutlineExpandAll>},
        {ID_EDIT_SCROLLTO, kWithStyle, T::Call<&V::OnEditScrollTo>},
        {ID_EDIT_GOTO, kWithStyle, T::Call<&V::OnEditGoto>},
        {ID_FORMAT_TEXTSTYLES, kWithStyle, T::Call<&V::OnFormatTextStyles>},
        {ID_FORMAT_SWIMLANES, kWithStyle, T::Call<&V::OnFormatTextStyles>},
        {ID_VIEW_ROOT,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             update.Enable(style != nullptr);
             update.SetCheck(style && style->GetShowProjectSummary());
         },
         T::Call<&V::OnViewProjectSummary>},
        // The main frame runs it with the index of its ribbon list (OnExtendHeaders).
        {ID_EXTEND_HEADERS, kWithStyle, nullptr},
        // The Gantt format dialogs over the style (GanttFormatCommands.h); Bar Styles first ends
        // the grid's edit.
        {ID_GANTT_FORMAT_GRIDLINES, kWithStyle, RunGanttFormat<&EditGanttGridlines>},
        {ID_GANTTMENU_BARSTYLES, kWithStyle,
         [](V& v, int id) {
             v.EndGridEditing();
             RunGanttFormat<&EditBarStyles>(v, id);
         }},
        {ID_GANTTTIMESCALE_TIMESCALE, kWithStyle, RunGanttFormat<&EditTimescale>},
        {ID_GANTTMENU_LAYOUT, kWithStyle, RunGanttFormat<&EditGanttLayout>},
        // The status bar's zoom text: the Gantt chart's zoom; it opens the Zoom dialog.
        {ID_INDICATOR_SCALE,
         [](V& v, CCommandUpdate& update) {
             update.Enable(v.m_pGanttPane != nullptr);
             update.SetText(v.GetZoomText());
         },
         T::Call<&V::OnViewZoom>},
    };
    return table;
}

bool CProjectTaskSheetView::OnCommand(int id)
{
    // The tables are asked in turn and the first that takes the ID ends the search.
    // OnUpdateCommand must keep the same order, or a command found in two tables could be enabled
    // by one and run by the other.
    return Commands().Run(*this, id) || EditCommands().Run(*this, id) ||
           ClipboardCommands().Run(*this, id) || ZoomCommands().Run(*this, id) || CalloutCommands().Run(*this, id);
}

bool CProjectTaskSheetView::OnUpdateCommand(CCommandUpdate& update)
{
    return Commands().Update(*this, update) || EditCommands().Update(*this, update) ||
           ClipboardCommands().Update(*this, update) || ZoomCommands().Update(*this, update) ||
           CalloutCommands().Update(*this, update);
}

bool CProjectTaskSheetView::QueryCommand(int id, bool& enabled, bool& checked)
{
    CCommandUpdate update(id);
    // Both outputs are written even when no table knows the command; they then hold the initial
    // values of CCommandUpdate, so callers should look at the returned value first.
    const bool handled = OnUpdateCommand(update);
    enabled = update.m_enabled;
    checked = update.m_checked;
    return handled;
}

void CProjectTaskSheetView::OnExtendHeaders(int index)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    // Only the values 0 to 3 are accepted; any other index leaves the style untouched.
    if (!style || index < 0 || index > 3)
        return;
    style->m_exhdr = index;
    style->m_changed = 1;
    std::vector<std::uint64_t> codes;
    // The selection is taken down as codes before the rebuild and put back from them afterwards,
    // as the rebuild does not carry it over by itself.
    SaveSelection(codes);
    RebuildSheet(nullptr, false);
    RestoreSelection(codes);
}

// ---- Grid notifications -----------------------------------------------------------------------------

tvplatform::LResult CProjectTaskSheetView::OnGridNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record)
{
    // The header and the record come from the same lParam. Cell fields may be read only under
    // codes whose record is a full GridNotify, so they are used inside the cases and not before
    // the switch.
    const auto* notify = reinterpret_cast<const GridNotify*>(record);
    switch (header.code) {
    case GRN_FOCUSCHANGED:
        OnFocusCellChanged(notify->row, notify->col);
        return 0;
    case GRN_SELCHANGED: {
        // The row comes from GetCurrentRow and not from the notification, since a changed
        // selection may cover many cells and the chart pane can have a current row of its own.
        const int row = GetCurrentRow();
        m_nCurrentRow = row;
        if (row >= 0)
            SyncTaskNavigator(0, m_document.GetRecords().GetRowTaskKey(row));
        return 0;
    }
    case GRN_SELCHANGING:
        OnGridSelChanging(notify->row, notify->col);
        return 0;
    case NM_CLICK:
        OnClick(notify->row, notify->col);
        return 0;
    case GRN_QUERYCURSOR:
        return OnQueryCursor(notify->row, notify->col);
    case GRN_SCROLLED:
        OnGridScrolled();
        return -1;
    case GRN_BEGINEDIT:
        return OnGridBeginLabelEdit(notify->row, notify->col);
    case GRN_ENDEDIT:
        // The grid keeps the edited text as the last one it validated.
        return m_pGrid ? OnGridEndLabelEdit(notify->row, notify->col, m_pGrid->m_strLastValidated) : 0;
    case NM_DBLCLK:
        OnGridDblClick(notify->row, notify->col);
        return 0;
    case GRN_SELECTALL:
        OnGridSelectAll();
        return 0;
    case GRN_COLUMNWIDTHCHANGED:
        // Row 1: the column was fitted by a double click on its border; 0: dragged.
        OnColumnWidthChanged(notify->row == 1, notify->col);
        return 0;
    default:
        return 0;
    }
}

void CProjectTaskSheetView::OnFocusCellChanged(int gridRow, int gridColumn)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    // The boxes of a swim-lane chart carry the selection, so a focus move in its grid must not
    // change the current row or the key stored in the style.
    if (!style || style->m_swimlanechart)
        return;
    // The focus row is the current row, also while the Gantt pane keeps its own current row
    // (the outline commands and the toggle act on it).
    const int old = m_nCurrentRow;
    const int row = GridRowToRow(gridRow);
    m_nCurrentRow = row;
    CProjectRecords& records = m_document.GetRecords();
    if (m_pGanttPane && row != old) {
        // The record row stores the handle of its chart item. A blank line or a row past the
        // records gives 0, which leaves the chart without a current item. This happens only when
        // the row has changed, so moving sideways along one row leaves the chart's current item
        // alone.
        const auto item = row >= 0 && row < records.Rows().GetRowCount() ? static_cast<ChartItemHandle>(records.GetRowData(row)) : 0;
        if (m_pGanttPane->m_currentItem != item)
            m_pGanttPane->m_currentItem = item;
    }
    // A rebuild comes back to this task.
    if (row >= 0)
        style->GetEffectiveGroupSpec(&m_document).SetCurrentKey(records.GetRowTaskKey(row));
    const int styleColumn = GridColumnToStyleColumn(gridColumn);
    // A focus outside the style's columns, such as on the chart's placeholder, counts as no field.
    m_nCurrentField = styleColumn >= 0 && styleColumn < style->GetColumnCount() ? style->GetColumnField(styleColumn) : FID_BLANK;
    if (row >= 0)
        SyncTaskNavigator(0, records.GetRowTaskKey(row));
}

bool CProjectTaskSheetView::HitOutlineButton(int gridRow, int gridColumn, tvplatform::PointI point)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return false;
    const int row = GridRowToRow(gridRow);
    const int styleColumn = GridColumnToStyleColumn(gridColumn);
    // The button exists only in the name column, and only while names are indented. These cheap
    // tests come first because the cursor query runs them too, often for cells that have no button
    // at all.
    if (row < 0 || styleColumn < 0 || styleColumn >= style->GetColumnCount() ||
        style->GetColumnField(styleColumn) != FID_NAME || !style->m_indentname)
        return false;
    const int state = style->GetOutlineState(m_document.GetRecords().GetRowTaskKey(row), m_document);
    if (state == 0)
        return false;
    tvplatform::RectI cell;
    if (!m_pGrid->GetCellRect(gridRow, gridColumn, cell))
        return false;
    const ChartRect button = style->GetOutlineButtonRect(m_document, ChartRect{cell.left, cell.top, cell.right, cell.bottom}, row);
    // The left and top edges belong to the button, the right and bottom ones do not: with a button
    // from 10 to 19, x = 10 hits and x = 19 misses.
    return point.x >= button.left && point.x < button.right && point.y >= button.top && point.y < button.bottom;
}

void CProjectTaskSheetView::OnClick(int gridRow, int gridColumn)
{
    if (!m_pGrid)
        return;
    tvplatform::PointI point;
    int x = 0;
    int y = 0;
    // The notification names only the cell, so the pointer is read again, in the coordinates of
    // the grid window that GetCellRect uses too.
    if (!tvplatform::GetPointerPosition(m_pGrid->GetSafeHwnd(), x, y))
        return;
    point.x = x;
    point.y = y;
    // OnToggleSummary works on the current row and is not told which cell was clicked. The focus
    // change for the click must therefore have been handled before this notification.
    if (HitOutlineButton(gridRow, gridColumn, point))
        OnToggleSummary();
}

int CProjectTaskSheetView::OnQueryCursor(int gridRow, int gridColumn)
{
    int x = 0;
    int y = 0;
    if (!m_pGrid || !tvplatform::GetPointerPosition(m_pGrid->GetSafeHwnd(), x, y))
        return -1;
    // 0 is returned over an outline button; -1 is returned elsewhere and also when there is no
    // grid or the pointer position cannot be read.
    return HitOutlineButton(gridRow, gridColumn, tvplatform::PointI{x, y}) ? 0 : -1;
}

// ---- Navigation and outline ---------------------------------------------------------------------

void CProjectTaskSheetView::FocusCell(int gridRow, int gridColumn)
{
    // The cell is checked before the selection is cleared, so an invalid target leaves the old
    // focus and selection standing.
    if (!m_pGrid || !m_pGrid->IsValid(gridRow, gridColumn))
        return;
    m_pGrid->ClearSelection();
    m_pGrid->SetFocusCell(gridRow, gridColumn);
    // A heading cell can take the focus this way but gets no selected range.
    if (gridRow >= m_pGrid->GetFixedRowCount())
        m_pGrid->SetSelectedRange(gridRow, gridColumn, gridRow, gridColumn);
}

void CProjectTaskSheetView::SetFocusRow(int gridRow)
{
    if (!m_pGrid)
        return;
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (style && style->m_swimlanechart) {
        // The boxes keep their selection; the grid only scrolls (one row further below the top,
        // beside a chart).
        if (gridRow < 0)
            return;
        if (style->m_ganttchart && gridRow > m_pGrid->GetTopleftNonFixedCell().row)
            ++gridRow;
        if (gridRow < m_pGrid->GetRowCount()) {
            m_pGrid->ScrollNearRow(gridRow);
            m_pGrid->EnsureVisible(gridRow, 0);
        }
        return;
    }
    m_pGrid->ClearSelection();
    if (gridRow <= 0) {
        // The grid keeps no focus in its header row: no focus cell at all, no current task.
        m_pGrid->SetFocusCell(-1, -1);
        m_nCurrentRow = -1;
        return;
    }
    // The focus stays in its column but never left of the first data column. With 1 fixed and 1
    // header column that is column 2, which is also the result when there is no focus cell and its
    // column is -1.
    const int column = std::max(m_pGrid->GetFocusCell().col, m_pGrid->GetFixedColumnCount() + m_nHeaderColumns);
    if (m_pGrid->IsValid(gridRow, column)) {
        m_pGrid->SetFocusCell(gridRow, column);
        // A far row is brought near in one step (the chart follows once), the rest line by line.
        m_pGrid->ScrollNearRow(gridRow);
        m_pGrid->EnsureVisible(gridRow, column);
    }
}

void CProjectTaskSheetView::SelectTaskAtRow(int row)
{
    if (!m_pGrid || row < 0 || row >= static_cast<int>(m_RowToGrid.size()))
        return;
    // A negative entry means that the row is not on the sheet, for example under a collapsed
    // parent. Its ancestors are opened and the sheet is rebuilt, after which the map has to be
    // checked afresh: its size may differ, and the row may still be missing for another reason. In
    // that case nothing is selected.
    if (m_RowToGrid[static_cast<std::size_t>(row)] < 0) {
        ExpandAncestors(row);
        StoreColumnWidthsInStyle();
        RebuildSheet(nullptr, false);
        if (row >= static_cast<int>(m_RowToGrid.size()) || m_RowToGrid[static_cast<std::size_t>(row)] < 0)
            return;
    }
    const int gridRow = m_RowToGrid[static_cast<std::size_t>(row)] + 1;
    int column = m_pGrid->GetFocusCell().col;
    if (column < m_pGrid->GetFixedColumnCount() + m_nHeaderColumns)
        column = m_pGrid->GetFixedColumnCount() + m_nHeaderColumns;
    FocusCell(gridRow, column);
    m_pGrid->ScrollNearRow(gridRow);
    m_pGrid->EnsureVisible(gridRow, column);
    // The current row is set here as well, so it is right before the chart is told to follow,
    // whatever the focus change has reported.
    m_nCurrentRow = row;
    // The chart's current box follows, brought into view.
    if (m_pGanttPane) {
        SelectChartRow(row);
        ScrollChartToRow(row);
    }
}

void CProjectTaskSheetView::SelectAdjacentTask(bool next)
{
    if (!m_pGrid)
        return;
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (style && style->m_swimlanechart) {
        // The boxes have no focus row: from the current row through the working set's rows to
        // the next (previous) shown task row, down to row 1 (0 with the project row or a lane
        // level offset).
        const CProjectRecords& records = m_document.GetRecords();
        // The loop looks a row up in both the records and the map, so the smaller of the two sizes
        // is its limit.
        const int count = std::min(records.Rows().GetRowCount(), static_cast<int>(m_RowToGrid.size()));
        const int lowest = style->GetShowProjectSummary(&m_document) || m_bLaneLevelOffset ? 0 : 1;
        for (int row = GetCurrentRow() + (next ? 1 : -1); row >= lowest && row < count; row += next ? 1 : -1)
            if (m_RowToGrid[static_cast<std::size_t>(row)] >= 0 && records.RowToTaskIndex(row) >= 0) {
                SelectTaskAtRow(row);
                return;
            }
        return;
    }
    const int focus = m_pGrid->GetFocusCell().row;
    const int count = static_cast<int>(m_RowID.size());
    // Grid row n stands at index n - 1 of m_RowID. From focus row 3 going forward, row 4 is looked
    // up at index 3; if that holds a negative value, as for a blank line, row 5 is tried. When no
    // task is left in that direction, the selection stays where it is.
    for (int gridRow = focus + (next ? 1 : -1); gridRow >= 1 && gridRow <= count; gridRow += next ? 1 : -1)
        if (m_RowID[static_cast<std::size_t>(gridRow - 1)] >= 0) {
            SelectTaskAtRow(m_RowID[static_cast<std::size_t>(gridRow - 1)]);
            return;
        }
}

void CProjectTaskSheetView::EndGridEditing()
{
    if (m_pGrid)
        m_pGrid->EndEditing();
}

void CProjectTaskSheetView::OnEditScrollTo()
{
    // The record row and the grid row are both needed: the grid scrolls by its own row number,
    // while the chart and the navigator follow the record row.
    const int row = GetCurrentRow();
    int gridRow = GridRowOfCurrentRow(row);
    if (!m_pGrid || gridRow <= 0)
        return;
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    const bool lanes = style && style->m_swimlanechart;
    if (lanes && style->m_ganttchart && gridRow > m_pGrid->GetTopleftNonFixedCell().row)
        ++gridRow;
    SetFocusRow(gridRow);
    ScrollChartToRow(row);
    // A swim-lane chart has no focus row: the Tasks and notes panes follow its box.
    if (lanes) {
        if (row >= 0)
            SyncTaskNavigator(0, m_document.GetRecords().GetRowTaskKey(row));
        else
            m_document.Services().Ui().ShowTaskNotes(&m_document, -1);
    }
}

int CProjectTaskSheetView::GetExpandState(int row)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    CProjectRecords& records = m_document.GetRecords();
    // A row outside the records gets 0, the same answer as a row with nothing to expand or
    // collapse, so callers need no range check of their own.
    if (!style || row < 0 || row >= records.Rows().GetRowCount())
        return 0;
    return style->GetOutlineState(records.GetRowTaskKey(row), m_document);
}

bool CProjectTaskSheetView::SetExpandState(int row, int action)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    const int state = GetExpandState(row);
    if (!style || state == 0)
        return false;
    CProjectRecords& records = m_document.GetRecords();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    const std::uint32_t key = records.GetRowTaskKey(row);
    const bool collapsed = state == 2;
    // Action 1 collapses, 2 expands and 3 toggles; state 1 is expanded, 2 collapsed, and 3 lies
    // between, so it can only be expanded. Toggling in state 1 collapses and in state 2 expands.
    // In state 3 both flags come out true, but the first test below turns that state away and the
    // row is expanded. True is returned only when the spec was changed, which tells the caller to
    // rebuild.
    const bool collapse = action == 1 || (action == 3 && !collapsed);
    const bool expand = action == 2 || (action == 3 && collapsed) || (action == 3 && state == 3);
    if (collapse && !collapsed && state != 3) {
        spec.Collapse(key);
        return true;
    }
    if (expand && state != 1) {
        spec.Expand(key);
        // Hidden children of the row come back with it.
        if (!spec.GetHiddenKeys().empty()) {
            // Descendants follow their parent directly and have a deeper level, so the scan stops
            // at the first row that is not deeper. Only rows exactly one level down are collected:
            // below a row of level 2, levels 3, 4, 3, 2 yield the first and third rows. Keys
            // hidden further down stay hidden.
            const int level = records.GetRowLevel(row);
            std::unordered_set<std::uint32_t> children;
            for (int child = row + 1; child < records.Rows().GetRowCount() && records.GetRowLevel(child) > level; ++child) {
                if (records.GetRowLevel(child) == level + 1)
                    children.insert(records.GetRowTaskKey(child));
            }
            spec.Unhide(children);
        }
        return true;
    }
    return false;
}

void CProjectTaskSheetView::ExpandAncestors(int row)
{
    CProjectRecords& records = m_document.GetRecords();
    for (int parent = records.GetParentRow(row), guard = records.Rows().GetRowCount(); parent >= 0 && guard > 0;
         parent = records.GetParentRow(parent), --guard) {
        // Only parents that are collapsed or in the state between are opened. The action is 2 and
        // not the toggle, so a parent can never be closed here. Just the group spec changes, and
        // the caller has to rebuild the sheet. The guard limits the climb to the number of rows.
        const int state = GetExpandState(parent);
        if (state == 2 || state == 3)
            SetExpandState(parent, 2);
    }
}

void CProjectTaskSheetView::OnToggleSummary()
{
    const int row = GetCurrentRow();
    if (row < 0 || GetExpandState(row) == 0)
        return;
    // The state is read before the toggle because the navigator has to be told which way it went:
    // 1 if the row was expanded and is now collapsed, 2 if it has been expanded.
    const int before = GetExpandState(row);
    if (!SetExpandState(row, 3))
        return;
    StoreColumnWidthsInStyle();
    RebuildSheet(nullptr, false);
    SyncTaskNavigator(before == 1 ? 1 : 2, m_document.GetRecords().GetRowTaskKey(row));
}

void CProjectTaskSheetView::OnOutlineCollapseExpand(bool expand)
{
    // The wait cursor lasts as long as this object, so the early return below ends it too.
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    EndGridEditing();
    std::vector<int> rows;
    GetSelectedTaskRows(rows);
    // Rows lying under another selected row are dropped, so the command acts on the topmost ones
    // only and does not also alter the state of summaries inside them.
    RemoveDescendantRows(rows);
    // Collapse from the first row to the last, expand from the last to the first.
    if (expand)
        std::reverse(rows.begin(), rows.end());
    // Rows that really changed are gathered first, so one rebuild serves them all, and the frame's
    // task pane afterwards hears only about those rows.
    std::vector<int> changed;
    for (const int row : rows)
        if (SetExpandState(row, expand ? 2 : 1))
            changed.push_back(row);
    if (changed.empty())
        return;
    StoreColumnWidthsInStyle();
    RebuildSheet(nullptr, false);
    if (m_frameHooks.expandTaskInPane)
        for (const int row : changed)
            m_frameHooks.expandTaskInPane(m_document.GetRecords().GetRowTaskKey(row), expand ? 2 : 1);
}

void CProjectTaskSheetView::OnOutlineExpandAll()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    EndGridEditing();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    // When nothing is collapsed or hidden, the method ends here, so the sheet, the navigator and
    // the notes pane are left as they are.
    if (spec.GetCollapsedKeys().empty() && spec.GetHiddenKeys().empty())
        return;
    // Both lists are emptied: a child hidden by its own key would stay off the sheet if only the
    // collapsed parents were opened.
    spec.SetCollapsedKeys({});
    spec.SetHiddenKeys({});
    StoreColumnWidthsInStyle();
    RebuildSheet(nullptr, false);
    MirrorOutlineExpand(0, 2);
    SyncTaskNavigator(-1, -1);
    m_document.Services().Ui().ShowTaskNotes(&m_document, -1);
}

int CProjectTaskSheetView::TaskKeyOfRow(int row) const
{
    // The key is handed out as an int, the form in which hints carry it in m_value; HintSelectTask
    // turns it back into a TaskKey.
    return static_cast<int>(m_document.GetRecords().GetRowTaskKey(row));
}
