#pragma once

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/GridCellClass.h"
#include "grid/GridDefs.h"
#include "grid/GridFontCache.h"
#include "grid/GridOptions.h"
#include "grid/GridPrintLayout.h"
#include "grid/GridSelectionMap.h"
#include "grid/GridSizes.h"
#include "platform/PrintJobs.h"
#include "platform/Window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGridCell;
class CGridCellBase;
class CGridCellCombo;
class CGridCellDateTime;
class CGridCellIndented;
class CGridCellTimescale;
class CGridDefaultCell;
namespace tvplatform {
class IInPlaceEditors;
class ImageList;
class IUiServices;
}

// A cell range drawn into a chosen rectangle of another device context (a picture of the grid).
struct GridDrawTarget
{
    GridCellRange range;
    tvplatform::RectI rect;
};

// The grid window: rows and columns of cells, the first ones fixed (headings that do not
// scroll), stored or supplied by the owner on request (virtual mode). It paints its cells with
// grid lines and vertical spans, scrolls by whole rows and columns, moves its focus and
// selection by keyboard, edits cells in place with its owner's consent and sorts its rows. It
// reports to its owner window (the owner if set, else the parent) with kMsgNotify.
//
// A grid made by a caller lives as long as the caller keeps it; one made by creating a window of
// class "TorvanelGridCtrl" by name belongs to its window and goes with it.
class CGridCtrl
{
public:
    CGridCtrl();
    virtual ~CGridCtrl();
    CGridCtrl(const CGridCtrl&) = delete;
    CGridCtrl& operator=(const CGridCtrl&) = delete;

    // Window and construction.
    static bool RegisterWindowClass();
    // Registers a window class of grids made by `create` (a derived grid, owned by its window).
    static bool RegisterGridWindowClass(const std::string& name, CGridCtrl* (*create)());
    static CGridCtrl* FromHandle(tvplatform::WindowHandle window);
    // A grid on the heap that belongs to the window it will be given.
    static CGridCtrl* CreateObject();
    bool Create(const tvplatform::RectI& rect, tvplatform::WindowHandle parent);
    tvplatform::WindowHandle GetSafeHwnd() const { return m_hWnd; }
    void SetOwner(tvplatform::WindowHandle owner) { m_hOwner = owner; }
    // The user interface the grid shows its wait cursor and messages through; until one is
    // set, one that shows nothing. A grid made by window class name is given its owner's after
    // creation. The services must outlive the grid.
    void SetUserInterface(tvplatform::IUiServices& ui) { m_ui = &ui; }
    // The editors the cells open for in-place editing; until some are set, none open. A grid
    // made by window class name is given its owner's after creation. The editors must outlive
    // the grid.
    void SetInPlaceEditors(tvplatform::IInPlaceEditors& editors) { m_editors = &editors; }
    tvplatform::IInPlaceEditors& InPlaceEditors() const { return *m_editors; }
    // The print jobs Print() prints with; until some are set, nothing prints. The jobs must
    // outlive the grid's printing.
    void SetPrintJobs(tvplatform::IPrintJobs& jobs) { m_printJobs = &jobs; }
    // The window notifications go to: the owner if set, else the parent.
    tvplatform::WindowHandle GetOwner() const;
    // The message map.
    virtual tvplatform::LResult WindowProc(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam);
    // The user-interface state of a command of the message map: false when the grid does not
    // handle the command.
    bool QueryCommandEnabled(unsigned id, bool& enabled) const;

    // Counts and structure (TRUE on success).
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    bool SetRowCount(int rows);
    bool SetColumnCount(int cols);
    bool SetFixedRowCount(int fixedRows);
    bool SetFixedColumnCount(int fixedCols);
    int InsertColumn(int index);
    int InsertRow(int index);
    bool DeleteColumn(int col);
    bool DeleteRow(int row);
    bool DeleteAllItems();

    // Cells.
    CGridCellBase* GetCell(int row, int col) const;
    bool SetCell(int row, int col, std::unique_ptr<CGridCellBase> cell);
    virtual std::unique_ptr<CGridCellBase> CreateCell(int row, int col);
    virtual void DestroyCell(int row, int col);
    bool SetCellType(int row, int col, const GridCellClass* cellClass);
    bool SetDefaultCellType(const GridCellClass* cellClass);
    void SetVirtualMode(bool on);
    bool GetVirtualMode() const { return m_bVirtualMode; }
    void SetCallbackFunc(GridCallbackFunc callback, tvplatform::LParam parameter);
    CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol) const;

    // Per-cell accessors; FALSE, 0, -1 or the empty text for cells outside the counts.
    bool SetItem(const GridItem& item);
    bool SetItemText(int row, int col, const std::string& text);
    std::string GetItemText(int row, int col) const;
    bool SetItemState(int row, int col, unsigned state);
    unsigned GetItemState(int row, int col) const;
    bool SetItemFormat(int row, int col, unsigned format);
    bool SetItemBkColour(int row, int col, GridColor color);
    bool SetItemFgColour(int row, int col, GridColor color);
    GridColor GetItemFgColour(int row, int col) const;
    bool SetItemFont(int row, int col, const tvplatform::LogFontRecord& font);
    bool IsItemEditing(int row, int col) const;
    std::uintptr_t GetRowData(int row) const;
    // Marks a cell modified (both >= 0); no column or the sort column drops the sort column.
    // Always sets the grid's modified flag.
    void SetModified(int col = -1, int row = -1);
    bool GetModified() const { return m_bModified; }
    void ClearModified() { m_bModified = false; }
    bool IsCellEditable(int row, int col) const;
    bool IsCellSelected(int row, int col) const;
    bool IsValid(int row, int col) const { return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols; }
    bool IsValid(const GridCellId& cell) const { return IsValid(cell.row, cell.col); }

    // Sizes.
    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    bool SetRowHeight(int row, int height, bool resetScrollBars = true);
    bool SetColumnWidth(int col, int width, bool resetScrollBars = true);
    std::int64_t GetVirtualWidth() const { return m_arColWidths.Total(); }
    std::int64_t GetVirtualHeight() const { return m_arRowHeights.Total(); }
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    bool AutoSizeColumn(int col, int style = 0, bool resetScrollBars = true);
    bool FitRowHeight(int row, bool resetScrollBars = true, tvplatform::DeviceContext* dc = nullptr);
    // The row as high as its tallest cell, indented cells wrapped to their column's width (the
    // span columns skipped below the headings; in row 0 with a merged span heading that heading
    // measured over all span columns). FALSE for an invalid or hidden row.
    bool AutoSizeRow(int row, bool resetScrollBars = true);
    // The same on the caller's context, without the merged heading and the scroll bars.
    bool MeasureRowHeight(tvplatform::DeviceContext* dc, int row);
    void AutoSizeColumns();
    void AutoSizeRows();
    void AutoSize();
    void ExpandLastColumn();

    // Fonts, colours, settings.
    int GetMouseScrollLines() const;
    void SetRedraw(bool allowDraw, bool resetScrollBars = false);
    bool GetRedraw() const { return m_bAllowDraw; }
    void SetBkColor(GridColor color) { m_crBkColour = color; }
    GridColor GetBkColor() const { return m_crBkColour; }
    int GetGridLines() const { return options.gridLines; }
    bool GetFrameFocusCell() const { return options.frameFocusCell; }
    bool GetTrackFocusCell() const { return options.trackFocusCell; }
    bool GetShadedPrintOut() const { return options.shadedPrintOut; }
    void SetImageList(const tvplatform::ImageList* images) { m_pImageList = images; }
    const tvplatform::ImageList* GetImageList() const { return m_pImageList; }
    GridFontCache& CellFonts() { return m_cellFonts; }

    // Geometry (8.102).
    GridCellId GetTopleftNonFixedCell(bool forceRecalculation = false);
    GridCellRange GetVisibleNonFixedCellRange(tvplatform::RectI* rect = nullptr);
    GridCellRange GetUnobstructedNonFixedCellRange();
    bool GetCellOrigin(int row, int col, tvplatform::PointI& origin);
    bool GetCellRect(int row, int col, tvplatform::RectI& rect);
    bool GetCellRangeRect(const GridCellRange& range, tvplatform::RectI& rect);
    GridCellId GetCellFromPt(tvplatform::PointI point);
    bool IsCellVisible(int row, int col);
    void EnsureVisible(int row, int col);
    void EnsureVisible(const GridCellId& cell) { EnsureVisible(cell.row, cell.col); }

    // Painting.
    virtual int OnDraw(tvplatform::DeviceContext& dc, const GridDrawTarget* target = nullptr);
    bool RedrawCell(int row, int col, tvplatform::DeviceContext* dc = nullptr);
    bool RedrawRow(int row);
    bool RedrawColumn(int col);
    void InvalidateCellRect(int row, int col);
    void InvalidateRangeRect(const GridCellRange& range);
    void Refresh();

    // Scrolling.
    void ResetScrollBars();
    void SetScrollPos32(tvplatform::ScrollBarKind bar, int position, bool redraw = true);
    int GetScrollPos32(tvplatform::ScrollBarKind bar, bool trackPosition = false) const;
    int GetScrollMax(tvplatform::ScrollBarKind bar) const
    {
        return bar == tvplatform::ScrollBarKind::Vertical ? m_nVScrollMax : m_nHScrollMax;
    }
    unsigned ShownScrollBars() const { return m_nBarState; }
    // Brings a row that lies more than two screens of rows away near in one change of the
    // vertical position (one GRN_SCROLLED), to where EnsureVisible's line steps toward it pass
    // one screen before their end, so that EnsureVisible(row, ...) then takes the steps that
    // remain and ends where the line steps alone end. Nothing (false) for a near row, or when
    // from there EnsureVisible would take other steps (rows of other heights in the way).
    bool ScrollNearRow(int row);

    // Focus and selection (8.103).
    GridCellId SetFocusCell(int row, int col);
    GridCellId SetFocusCell(const GridCellId& cell) { return SetFocusCell(cell.row, cell.col); }
    GridCellId GetFocusCell() const { return m_idCurrentCell; }
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint = false, bool select = true);
    void SetSelectedRange(const GridCellRange& range, bool forceRepaint = false, bool select = true)
    {
        SetSelectedRange(range.minRow, range.minCol, range.maxRow, range.maxCol, forceRepaint, select);
    }
    void ResetSelectedRange();
    void EnableSelection(bool enable);
    bool IsSelectable() const { return m_bEnableSelection; }
    void SelectAllCells();
    void SelectColumns(GridCellId cell);
    void SelectRows(bool select, bool forceRepaint, GridCellId cell);
    void SelectCells(bool forceRepaint, bool select, GridCellId cell);
    virtual void OnSelecting(const GridCellId& cell);
    virtual tvplatform::LResult OnEditSelectAll();
    void GetSelectedCells(std::vector<int>& rows, std::vector<int>& cols) const;
    void GetSelectedRows(std::vector<int>& rows) const;
    GridCellRange GetSelectedCellRange() const;
    GridCellId GetNextSelectedItem(GridCellId cell) const;
    std::uint64_t GetSelectedCount() const { return m_SelectedCellMap.Count(); }
    const GridSelectionMap& SelectedCellMap() const { return m_SelectedCellMap; }
    int GetMouseMode() const { return m_MouseMode; }
    void SetMouseMode(int mode) { m_MouseMode = mode; }
    GridCellId GetSelectionStartCell() const { return m_SelectionStartCell; }
    void SetSelectionStartCell(const GridCellId& cell) { m_SelectionStartCell = cell; }

    // Keyboard.
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    void OnChar(unsigned character, unsigned repeat, unsigned flags);
    void OnImeChar(unsigned character);
    unsigned OnGetDlgCode() const;
    // Before dispatch: Alt+Up and Alt+Down open the editor of a combo or date cell; true when
    // the message was used.
    bool PreTranslateMessage(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam);

    // In-place editing and notifications (8.104).
    tvplatform::LResult SendMessageToParent(int row, int col, int code) const;
    tvplatform::LResult SendDisplayRequestToParent(GridDispInfo* info) const;
    tvplatform::LResult SendCacheHintToParent(const GridCellRange& range) const;
    virtual void OnEditCell(int row, int col, tvplatform::PointI point, unsigned key);
    virtual void OnEndEditCell(int row, int col, const std::string& text);
    virtual bool ValidateEdit(int row, int col, const std::string& text);
    virtual bool EndEditing();
    tvplatform::LResult OnEndInPlaceEdit(const GridDispInfo* info);
    // The cell whose editor runs, (-1, -1) when none.
    GridCellId GetEditCell() const { return m_idEditCell; }

    // Sorting (8.105).
    void SetSortColumn(int col);
    int GetSortColumn() const { return m_nSortColumn; }
    void SetSortAscending(bool ascending) { m_bSortAscending = ascending; }
    bool GetSortAscending() const { return m_bSortAscending; }
    void SetCompareFunction(GridCompareFunc compare) { m_pfnCompare = compare; }
    bool SortItems(int col, bool ascending, tvplatform::LParam data = 0);
    bool SortItems(GridCompareFunc compare, int col, bool ascending, tvplatform::LParam data = 0);
    bool SortTextItems(int col, bool ascending, tvplatform::LParam data = 0);
    static int SortTextItems(const CGridCellBase* first, const CGridCellBase* second, tvplatform::LParam data);

    // Heading clicks (the mouse calls them; a program may too).
    virtual void OnFixedRowClick(GridCellId& cell);
    virtual void OnFixedColumnClick(GridCellId& cell);

    // Mouse (8.107): whether a client point lies on a column border (in the fixed rows) or a
    // row border (in the fixed columns), within the resize capture range.
    bool MouseOverColumnResizeArea(tvplatform::PointI point);
    bool MouseOverRowResizeArea(tvplatform::PointI point);
    // The column or row being sized, -1 when none; the sizing line's position in client pixels.
    int GetSizingIndex() const { return m_nSizingIndex; }
    int GetSizingLine() const { return m_nSizingLine; }

    // Printing (8.106): the print dialog, then the grid over as many pages as it needs.
    void Print();
    virtual void OnBeginPrinting(tvplatform::DeviceContext* dc, tvplatform::PrintInfo* info);
    virtual void OnPrint(tvplatform::DeviceContext* dc, tvplatform::PrintInfo* info);
    virtual void OnEndPrinting(tvplatform::DeviceContext* dc, tvplatform::PrintInfo* info);
    // Prints the cells of one fixed row from the first column up to (not including) the end
    // column, continuing the running rectangle, until a cell passes the page width.
    virtual void PrintFixedRowCells(int firstCol, int endCol, int row, tvplatform::RectI& rect, tvplatform::DeviceContext& dc,
                                    bool& firstCell);
    virtual void PrintColumnHeadings(tvplatform::DeviceContext& dc, tvplatform::PrintInfo& info);
    virtual void PrintHeader(tvplatform::DeviceContext& dc, tvplatform::PrintInfo& info);
    virtual void PrintFooter(tvplatform::DeviceContext& dc, tvplatform::PrintInfo& info);
    virtual void PrintRowButtons(tvplatform::DeviceContext& dc, tvplatform::PrintInfo& info);
    const GridPrintLayout& PrintLayout() const { return m_print; }
    // The name of a print job: the application's title, else the first window text among the
    // grid's ancestors.
    std::string PrintDocumentName() const;

    // The fixed rows and the rows first to last over all columns, framed in black, drawn into a
    // new bitmap (a picture of part of the sheet). With the filler column and a chart window
    // the last column shows the chart: `chartRect` (chart units) gives its width and its first
    // row. FALSE, with nothing changed, for rows outside the counts, first after last or a
    // bitmap that cannot be made (more than 32,767 pixels a side).
    bool RenderRowsToBitmap(const tvplatform::RectI& chartRect, tvplatform::Bitmap& bitmap, tvplatform::WindowHandle chart,
                            int firstRow, int lastRow);

    GridOptions options;

    // Timer of the auto-scroll while a selection is dragged, and of the edit that a click on
    // the focus cell starts once no double click follows.
    static constexpr unsigned kAutoScrollTimer = 513;
    static constexpr unsigned kPendingEditTimer = 514;

protected:
    // The window procedure of the class.
    static tvplatform::LResult GridWindowProc(tvplatform::WindowHandle hwnd, unsigned message, tvplatform::WParam wParam,
                                              tvplatform::LParam lParam);

    void OnPaint(tvplatform::DeviceContext& screen, const tvplatform::RectI* invalid);
    void OnSize(int width, int height);
    void OnHScroll(unsigned code);
    void OnVScroll(unsigned code);
    void OnScroll(bool vertical, unsigned code);
    void OnMouseWheel(unsigned keys, int delta);
    void OnSetFont(tvplatform::WParam font, bool redraw);
    void OnSysColorChange();
    void EraseBkgnd(tvplatform::DeviceContext& dc, const tvplatform::RectI& clip);
    void DrawSizingLine(tvplatform::DeviceContext& dc, int width, int height);

    // Mouse messages (points in client pixels, flags kMouse...).
    virtual void OnLButtonDown(unsigned flags, tvplatform::PointI point);
    virtual void OnMouseMove(unsigned flags, tvplatform::PointI point);
    virtual void OnLButtonUp(unsigned flags, tvplatform::PointI point);
    virtual void OnLButtonDblClk(unsigned flags, tvplatform::PointI point);
    virtual void OnRButtonDown(unsigned flags, tvplatform::PointI point);
    virtual void OnRButtonUp(unsigned flags, tvplatform::PointI point);
    virtual void OnTimer(unsigned id);
    // The cursor for the client area; false for the default processing.
    virtual bool OnSetCursor(tvplatform::WindowHandle window, unsigned hitTest, unsigned message);
    void OnCaptureChanged(tvplatform::WindowHandle window);

    // Pieces of the left button-down shared with derived grids: whether the point lies in the
    // cell's text rectangle, and the steps from the capture on (border sizing, or the
    // selecting notification, heading clicks and cell selection with the auto-scroll timer).
    bool PointInCellText(const GridCellId& cell, tvplatform::PointI point);
    void BeginMouseAction(unsigned flags, tvplatform::PointI point);
    // The border tests of a pointer without the button: cursor and mouse mode.
    void TrackBorders(tvplatform::PointI point);
    // The pointer's position for cursor and auto-scroll: the host's, else the last move's.
    tvplatform::PointI PointerPosition() const;
    void StartAutoScroll();
    void StopAutoScroll();
    // The cell rectangle's top-left as the origin of a point relative to the cell.
    tvplatform::PointI RelativeToCell(const GridCellId& cell, tvplatform::PointI point);

    int m_MouseMode = GRM_NOTHING;
    bool m_bLMouseButtonDown = false;
    tvplatform::PointI m_LeftClickDownPoint;
    tvplatform::PointI m_LastMousePoint;
    GridCellId m_LeftClickDownCell;
    GridCellId m_SelectionStartCell;
    GridCellId m_idCurrentCell;
    GridCellId m_idPendingEditCell;
    bool m_bPendingEdit = false;
    unsigned m_nTimerID = 0;
    GridSelectionMap m_SelectedCellMap;
    GridSelectionMap m_PrevSelectedCellMap;

private:
    void BeginSizing(bool columns, tvplatform::PointI point);
    void MoveSizingLine(tvplatform::PointI point);
    void EndSizing(tvplatform::PointI point);
    // The border a point lies on: the index whose far edge it is, -1 when none.
    int ColumnBorderAt(tvplatform::PointI point);
    int RowBorderAt(tvplatform::PointI point);
    // Prints a cell and gathers its grid lines; StrokePrintLines draws those gathered.
    void PrintCellAt(tvplatform::DeviceContext& dc, int row, int col, const tvplatform::RectI& rect, bool topLine,
                     bool leftLine, bool extendLeft, bool extendUp);
    void StrokePrintLines(tvplatform::DeviceContext& dc);
    void DrawChartColumn(tvplatform::DeviceContext& dc, const tvplatform::RectI& chartRect, tvplatform::WindowHandle chart,
                         int totalWidth, int height);
    // Sizes with the 32-bit limit of scroll positions: false when the total would pass it.
    static bool FitsScrollRange(std::int64_t total);
    // Reports a memory failure to the user.
    void ReportMemoryFailure(int line) const;
    tvplatform::LResult NotifyOwner(tvplatform::NotifyHeader& header, int code, tvplatform::LParam record) const;
    void SelectFromHeading(const GridCellId& cell, bool corner, int mode);
    void AbandonEdit(bool closeEditor);
    void FillDispInfo(int row, int col) const;
    CGridCellBase* VirtualCell(unsigned state) const;
    bool SortRange(GridCompareFunc compare, int col, bool ascending, tvplatform::LParam data, int low, int high);
    void SwapRows(int first, int second);
    struct PaintLayout;
    void DrawCellGroups(tvplatform::DeviceContext& dc, const PaintLayout& layout);
    void DrawGridLines(tvplatform::DeviceContext& dc, const PaintLayout& layout);
    void DrawSpanLines(tvplatform::DeviceContext& dc, const PaintLayout& layout);
    void DrawOneCell(tvplatform::DeviceContext& dc, CGridCellBase* cell, int row, int col, const tvplatform::RectI& rect,
                     bool target);
    // The last span row (an index), -1 without span rows.
    int LastSpanRow() const;
    // The row of the span start above a covered cell, -1 when none.
    int FindSpanStart(int row, int col) const;
    int RowTop(int row, const GridCellId& topLeft) const;
    // The first non-fixed index whose leading edge is at or past a scroll position.
    int TopleftIndexAt(bool vertical, int position) const;
    // The last row that begins inside the client area with `topRow` at the top.
    int LastVisibleRowFrom(int topRow) const;
    // One line message's step from `position` with `first` the top-left index: false when the
    // message does nothing, else `position` receives the position it sets.
    bool LineStep(bool vertical, bool forward, int first, int& position) const;
    int ColumnLeft(int col, const GridCellId& topLeft) const;
    void MeasureRows(int& first, int& last, int style) const;

    tvplatform::WindowHandle m_hWnd = 0;
    tvplatform::WindowHandle m_hOwner = 0;
    tvplatform::IUiServices* m_ui;  // never null
    tvplatform::IInPlaceEditors* m_editors;  // never null
    tvplatform::IPrintJobs* m_printJobs;  // never null
    bool m_bOwnedByWindow = false;  // made by the window procedure; deleted with the window

    GridColor m_crBkColour;
    GridColor m_crWindowText;  // system colours the default cells were given
    GridColor m_crWindowColour;
    GridColor m_cr3DFace;
    GridColor m_crShadow;

    bool m_bVirtualMode = false;
    GridCallbackFunc m_pfnCallback = nullptr;
    tvplatform::LParam m_lParam = 0;
    bool m_bModified = false;
    bool m_bAllowDraw = true;
    bool m_bEnableSelection = true;
    const tvplatform::ImageList* m_pImageList = nullptr;  // not owned

    int m_nBarState = 0;  // 1 horizontal, 2 vertical bar shown
    int m_nVScrollMax = 0;
    int m_nHScrollMax = 0;
    int m_nRows = 0;
    int m_nFixedRows = 0;
    int m_nCols = 0;
    int m_nFixedCols = 0;
    GridSizes m_arRowHeights;
    GridSizes m_arColWidths;

    const GridCellClass* m_pRtcDefault;
    // normal, fixed column, fixed row, fixed row and column
    std::array<std::unique_ptr<CGridDefaultCell>, 4> m_cellDefaults;
    std::vector<std::vector<std::unique_ptr<CGridCellBase>>> m_RowData;

    GridCellId m_idTopLeftCell;
    int m_nRowsPerWheelNotch;
    int m_nSizingIndex = -1;   // the column or row a border drag sizes
    int m_nSizingLine = -1;    // the sizing line's x (columns) or y (rows); -1 when none shown
    int m_nSizingMin = 0;      // the range the line keeps to
    int m_nSizingMax = 0;

    // Printing: the layout of the running job, the printer font, and the rows and columns of
    // the page being printed (first and end).
    GridPrintLayout m_print;
    std::unique_ptr<tvplatform::Font> m_PrinterFont;
    int m_nCurrPrintRow = 0;
    int m_nEndPrintRow = 0;
    int m_nCurrPrintCol = 0;
    int m_nEndPrintCol = 0;
    std::vector<tvplatform::RectI> m_printLines;  // grid lines of the band being printed (x0, y0, x1, y1)

    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    GridCompareFunc m_pfnCompare = nullptr;

    // The running edit, the report being handled, the size handler running.
    GridCellId m_idEditCell;
    bool m_bHandlingEndEdit = false;
    bool m_bInOnSize = false;
    // The area being painted (the clip box of OnDraw); empty outside painting: the client area.
    tvplatform::RectI m_paintClip;
    // The off-screen image painting goes through, kept while the painted area keeps its size:
    // a new image of the window's size at every paint costs the system fresh pages each time.
    tvplatform::Bitmap m_paintBuffer;

    // Virtual mode: this grid's record for the owner and its four shared cells.
    mutable GridDispInfo m_dispInfo;
    mutable std::unique_ptr<CGridCellCombo> m_pComboCell;
    mutable std::unique_ptr<CGridCellDateTime> m_pDateTimeCell;
    mutable std::unique_ptr<CGridCellTimescale> m_pTimescaleCell;
    mutable std::unique_ptr<CGridCellIndented> m_pIndentedCell;
    GridFontCache m_cellFonts;
};
