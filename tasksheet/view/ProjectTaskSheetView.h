#pragma once

#include "document/View.h"
#include "grid/GridDefs.h"
#include "platform/core/Window.h"
#include "platform/graphics/ImageList.h"
#include "tasksheet/view/TaskSheetFrameHooks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMyGridCtrl;
class CProjectDocument;
class CTaskSheetViewStyle;
struct SSheetCellItem;

// The document view that shows the project as a task sheet: an outline grid of task fields in
// virtual mode, one grid row per shown row of the working task set, with blank rows for unused
// task IDs, outline-level header columns and, for a Gantt style, an empty chart column. One
// class serves the task sheet, Gantt and swim-lane kinds; the document's current view style
// decides what it shows. The view has no toolkit: it owns a window of our own dispatch (the
// grid's owner, and the target of the deferred rebuild it posts to itself) and either creates
// its grid under it or is given the grid of an on-screen host.
class CProjectTaskSheetView : public CView
{
public:
    // Commands of the view.
    enum Command : int {
        ID_VIEW_OUTLINE_SYMBOLS = 32920,
        ID_EXTEND_HEADERS = 33188,
        ID_DEFERRED_REBUILD = 32952,
        ID_TOGGLE_SUMMARY = 32944,
        ID_EDIT_SCROLL_TO = 33181,
    };
    // Outline images of the grid's image list: 11 pixels, expanded, collapsed, none.
    enum OutlineImage : int { kImageExpanded = 0, kImageCollapsed = 1, kImageNone = 2 };
    static constexpr int kImageSize = 11;
    // Rows kept beyond the last used one, so that typing below the last task finds rows.
    static constexpr int kSpareRows = 100;
    static constexpr const char* kWindowClass = "TorvanelTaskSheetView";

    explicit CProjectTaskSheetView(CProjectDocument& document);
    ~CProjectTaskSheetView() override;
    CProjectTaskSheetView(const CProjectTaskSheetView&) = delete;
    CProjectTaskSheetView& operator=(const CProjectTaskSheetView&) = delete;

    CProjectDocument& GetDocument() const { return m_document; }
    // The view's own window: the owner of a grid it creates, the target of its posted commands.
    tvplatform::WindowHandle GetSafeHwnd() const { return m_hwnd; }

    // ---- Life ------------------------------------------------------------------------------
    // Creates the view's own grid (control id 100) of the size under the view's window; false
    // when it could not be made.
    bool CreateGrid(int width, int height);
    // Uses a grid that lives in an on-screen host (not owned); its notifications reach the view
    // through OnGridNotify.
    void AttachGrid(CMyGridCtrl* grid);
    // The same for the grid of a window of the program's grid class; false when the window
    // holds no such grid.
    bool AttachGridWindow(tvplatform::WindowHandle window);
    // Registers the program's grid class (windows that make a CMyGridCtrl).
    static bool RegisterGridClass();
    CMyGridCtrl* GetGrid() const { return m_pGrid; }
    // Sizes and configures the grid and builds the sheet (hint 0).
    void OnInitialUpdate();
    // Activation: posts command 32860 to the main window and focuses the grid.
    void OnActivateView(bool activate);
    // The grid over the whole client area of the given size.
    void LayoutPanes();
    // The Tasks pane and the zoom slider live in the frame above this layer; it lends them
    // here. Without hooks the panes are left alone and the zoom is only computed.
    void SetFrameHooks(STaskSheetFrameHooks hooks) { m_frameHooks = std::move(hooks); }
    // The zoom the slider shows after a rebuild: 100 without a chart pane, else the chart's
    // zoom (the style's zoom mode becomes percent). Returns the position set.
    int ShowZoomInSlider();

    // ---- Style -------------------------------------------------------------------------------
    // The document's current view style when it is a task-sheet style; otherwise null (the
    // sheet then stays empty and its commands are disabled).
    CTaskSheetViewStyle* GetTaskSheetViewStyle() const;

    // ---- Hints and commands ---------------------------------------------------------------------
    void OnUpdate(CView* sender, int hint, CProjectUpdateHint* hintObject) override;
    // Runs a command of the view (the grid's own first); false when neither handles it.
    bool OnCommand(int id);
    // The command's state; false when the view does not handle the command.
    bool QueryCommand(int id, bool& enabled, bool& checked) const;
    // Extended headers from the ribbon control's index (0 none, 1 small, 2 medium, 3 large).
    void OnExtendHeaders(int index);
    // A notification of the grid; the answer goes back to the grid.
    tvplatform::LResult OnGridNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record);

    // ---- Rebuild (TaskSheetRebuild.cpp) -----------------------------------------------------------
    void RebuildSheet(CProjectUpdateHint* hint, bool full);
    void BuildRows(std::vector<int>& rows);
    // Nothing until the chart pane exists; 0.
    int UpdateCalloutsForHint(CProjectUpdateHint* hint);
    void RefreshTaskRows(std::uint32_t taskKey);
    void ApplyStyleChange();

    // ---- Cells (TaskSheetCells.cpp) ----------------------------------------------------------------
    // The grid's virtual-mode callback: 1 when the item was filled, 0 when the cell is empty.
    int FillCellInfo(GridItem& item);
    static bool CellCallback(GridDispInfo* info, tvplatform::LParam view);
    int FillOutlineHeaderCell(GridItem& item);
    int FillSpanHeaderCell(GridItem& item);

    // ---- Row and selection helpers (TaskSheetSelection.cpp) ------------------------------------------
    // Packed cell codes: the row in the low 32 bits, the column part (grid column minus header
    // columns) in the high 32 bits; column part 0 a whole row, row part 0 a whole column.
    static std::uint64_t PackCell(int row, int columnPart)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(columnPart)) << 32) | static_cast<std::uint32_t>(row);
    }
    static int CodeRow(std::uint64_t code) { return static_cast<int>(static_cast<std::uint32_t>(code)); }
    static int CodeColumn(std::uint64_t code) { return static_cast<int>(static_cast<std::uint32_t>(code >> 32)); }

    bool IsFirstColumnLocked() const;
    int GridColumnToStyleColumn(int column) const;
    int StyleColumnToGridColumn(int column) const;
    int HeaderColumnToLevel(int column) const;
    int LevelToHeaderColumn(int level) const;
    int GridRowToRow(int gridRow) const;
    int RowToGridRow(int row) const;
    int GridRowsToRows(std::vector<int>& rows) const;
    bool AreAllRowsBlank(const std::vector<int>& rows) const;
    int GetCurrentRow();
    void GetSelectedTaskRows(std::vector<int>& rows) const;
    void GetSelectedBlankRowIds(std::vector<int>& ids) const;
    bool IsProjectRowSelected() const;
    void RemoveDescendantRows(std::vector<int>& rows) const;
    bool HasAncestorInList(const std::vector<int>& rows, int row) const;
    void SyncTaskNavigator(int action, std::int64_t taskKey);
    void StoreColumnWidthsInStyle();
    void SaveSelection(std::vector<std::uint64_t>& codes) const;
    bool GetSelectedColumnCodes(std::vector<std::uint64_t>& codes) const;
    void RestoreSelection(const std::vector<std::uint64_t>& codes);
    int SelectCells(const std::vector<int>& rows, const std::vector<int>& columns);
    bool GetRectangularSelection(std::vector<int>& rows, std::vector<int>& columns) const;

    // ---- Navigation and outline pieces ----------------------------------------------------------------
    void SetFocusRow(int gridRow);
    void SelectTaskAtRow(int row);
    void SelectAdjacentTask(bool next);
    void EndGridEditing();
    void OnEditScrollTo();
    // 0 collapsed... as the style reports: 0 no button, 1 expanded, 2 collapsed, 3 hidden children.
    int GetExpandState(int row);
    // 1 collapse, 2 expand, 3 toggle; true when the state changed.
    bool SetExpandState(int row, int action);
    int MirrorOutlineExpand(int, int) { return 0; }
    int FetchTaskData() { return 0; }
    void OnToggleSummary();
    // Whether a client point of the grid lies on the outline button of a Name cell.
    bool HitOutlineButton(int gridRow, int gridColumn, tvplatform::PointI point);

    // ---- Members ------------------------------------------------------------------------------------
    int m_cfTaskData = 0, m_cfTaskReference = 0, m_cfMPDB = 0, m_cfColumnReference = 0, m_cfCellData = 0;
    int m_clipboardFlags[5] = {3, 3, 3, 3, 0}; // CSV, text, RTF, HTML, DIB
    bool m_bPreviewing = false;
    bool m_bEditing = false;
    int m_nHeaderColumns = 0;
    int m_nMinLevel = -1;
    int m_nMaxLevel = -1;
    int m_printState = 0;
    CMyGridCtrl* m_pGrid = nullptr;
    void* m_pGanttPane = nullptr; // the chart pane comes with the Gantt build
    tvplatform::ImageList m_ImageList;
    std::vector<int> m_RowID;
    std::vector<int> m_RowToGrid;
    std::vector<int> m_LaneSlots;
    std::vector<int> m_SpanRows, m_SpanLevels, m_SpanFirstRows, m_SpanLengths;
    bool m_bLaneLevelOffset = false;
    int m_nTaskRowCount = 0;
    int m_nCurrentRow = -1;
    int m_nCurrentField = -1;
    // The pending deferred rebuild of this view (hints 17 and 31): task key and value.
    int m_nPendingKey = -1;
    int m_nPendingValue = -1;
    // Plain member read by the chart drawing that comes with the Gantt pane.
    bool m_bHideSummaryBars = false;
    // Diagnostics of the last rebuild: row building, row sizing and the rest, in microseconds.
    std::int64_t m_lastBuildMicros = 0, m_lastSizeMicros = 0, m_lastRestMicros = 0;

private:
    static tvplatform::LResult Procedure(tvplatform::WindowHandle hwnd, unsigned message, tvplatform::WParam wParam,
                                         tvplatform::LParam lParam);
    void ConfigureGrid();
    void MeasureDefaultCell();
    void RestoreCurrentCell(CProjectUpdateHint* hint);
    void RememberCurrentTask();
    void OnDeferredRebuild();
    void PostDeferredRebuild(int key, int value);
    void ExpandAncestors(int row);
    int TaskKeyOfRow(int row) const;
    // The grid row of an m_RowID index entry.
    int ShownGridRowOfRow(int row) const;
    void FocusCell(int gridRow, int gridColumn);
    void OnClick(int gridRow, int gridColumn);
    void OnColumnWidthChanged(int gridColumn);
    int OnQueryCursor(int gridRow, int gridColumn);
    void BuildImageList();
    // Registers the clipboard formats the sheet offers and reads.
    void RegisterClipboardFormats();

    CProjectDocument& m_document;
    tvplatform::WindowHandle m_hwnd = 0;
    STaskSheetFrameHooks m_frameHooks;
    std::unique_ptr<CMyGridCtrl> m_ownGrid;
};
