#pragma once

#include "grid/GridCellClass.h"
#include "grid/GridDefs.h"
#include "grid/GridFontCache.h"
#include "grid/GridOptions.h"
#include "grid/GridSelectionMap.h"
#include "grid/GridSizes.h"
#include "platform/core/Window.h"
#include "platform/graphics/DeviceContext.h"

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
class ImageList;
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
    static CGridCtrl* FromHandle(tvplatform::WindowHandle window);
    // A grid on the heap that belongs to the window it will be given.
    static CGridCtrl* CreateObject();
    bool Create(const tvplatform::RectI& rect, tvplatform::WindowHandle parent);
    tvplatform::WindowHandle GetSafeHwnd() const { return m_hWnd; }
    void SetOwner(tvplatform::WindowHandle owner) { m_hOwner = owner; }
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

    GridOptions options;

    // Timer of the auto-scroll while a selection is dragged.
    static constexpr unsigned kAutoScrollTimer = 513;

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

private:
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
    int ColumnLeft(int col, const GridCellId& topLeft) const;
    void MeasureRows(int& first, int& last, int style) const;

    tvplatform::WindowHandle m_hWnd = 0;
    tvplatform::WindowHandle m_hOwner = 0;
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

    int m_MouseMode = GRM_NOTHING;
    bool m_bLMouseButtonDown = false;
    tvplatform::PointI m_LeftClickDownPoint;
    tvplatform::PointI m_LastMousePoint;
    GridCellId m_LeftClickDownCell;
    GridCellId m_SelectionStartCell;
    GridCellId m_idCurrentCell;
    GridCellId m_idTopLeftCell;
    GridCellId m_idPendingEditCell;
    bool m_bPendingEdit = false;
    unsigned m_nTimerID = 0;
    int m_nRowsPerWheelNotch;

    GridSelectionMap m_SelectedCellMap;
    GridSelectionMap m_PrevSelectedCellMap;

    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    GridCompareFunc m_pfnCompare = nullptr;

    // The running edit, the report being handled, the size handler running.
    GridCellId m_idEditCell;
    bool m_bHandlingEndEdit = false;
    bool m_bInOnSize = false;
    // The area being painted (the clip box of OnDraw); empty outside painting: the client area.
    tvplatform::RectI m_paintClip;

    // Virtual mode: this grid's record for the owner and its four shared cells.
    mutable GridDispInfo m_dispInfo;
    mutable std::unique_ptr<CGridCellCombo> m_pComboCell;
    mutable std::unique_ptr<CGridCellDateTime> m_pDateTimeCell;
    mutable std::unique_ptr<CGridCellTimescale> m_pTimescaleCell;
    mutable std::unique_ptr<CGridCellIndented> m_pIndentedCell;
    GridFontCache m_cellFonts;
};
