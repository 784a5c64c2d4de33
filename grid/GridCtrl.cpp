// The grid's data model: construction and window, counts, cell storage, per-cell accessors,
// sizes, fonts and system colours, automatic sizing.
#include "grid/GridCtrl.h"

#include "grid/GridCell.h"
#include "grid/GridCellCombo.h"
#include "grid/GridCellDateTime.h"
#include "grid/GridCellIndented.h"
#include "grid/GridCellTimescale.h"
#include "grid/GridCheck.h"
#include "grid/GridDefaultCell.h"
#include "platform/InPlaceEditors.h"
#include "platform/SystemMetrics.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <climits>
#include <map>
#include <new>

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WParam;
using tvplatform::WindowHandle;

namespace {

// The grid whose Create is making its window: the window procedure attaches it on the first
// message instead of making a grid of its own.
thread_local CGridCtrl* g_creating = nullptr;

// These values index m_cellDefaults, and GetDefaultCell maps a cell's fixed row and fixed column
// flags to one of them. A cell in the corner, fixed in both directions, has an entry of its own.
enum DefaultCellIndex { kNormal = 0, kFixedCol = 1, kFixedRow = 2, kFixedBoth = 3 };

// The window classes of grids and how a window of each makes its grid.
std::map<std::string, CGridCtrl* (*)(), std::less<>>& GridClasses()
{
    // Being a local static, the map is built on first use, so a window class can be registered
    // during static initialisation without depending on the order in which source files are
    // initialised.
    static std::map<std::string, CGridCtrl* (*)(), std::less<>> classes;
    return classes;
}

} // namespace

// The service pointers start out on real objects, so code such as ReportMemoryFailure and
// AbandonEdit can call through them without a null check.
CGridCtrl::CGridCtrl()
    : m_ui(&tvplatform::SilentUiServices()), m_editors(&tvplatform::NoInPlaceEditors()),
      m_printJobs(&tvplatform::NoPrintJobs()), m_pRtcDefault(&CGridCell::RuntimeClass())
{
    RegisterWindowClass();
    m_crBkColour = tvplatform::GetSystemColor(tvplatform::kColorBtnShadow);
    m_crWindowText = tvplatform::GetSystemColor(tvplatform::kColorWindowText);
    m_crWindowColour = tvplatform::GetSystemColor(tvplatform::kColorWindow);
    m_cr3DFace = tvplatform::GetSystemColor(tvplatform::kColorBtnFace);
    // m_crShadow remembers the system colour that the background was taken from. OnSysColorChange
    // compares the two to tell whether the background still follows the system or has been given a
    // colour of its own.
    m_crShadow = m_crBkColour;
    for (auto& cell : m_cellDefaults) {
        cell = std::make_unique<CGridDefaultCell>();
        cell->SetGrid(this);
        cell->SetTextClr(m_crWindowText);
        cell->SetBackClr(m_cr3DFace);
    }
    // The loop gave all four default cells the button face colour. Only the normal cell changes to
    // the window colour, so the three fixed kinds keep the face colour.
    m_cellDefaults[kNormal]->SetBackClr(m_crWindowColour);
    SetRowCount(0);
    SetColumnCount(0);
    SetFixedRowCount(0);
    SetFixedColumnCount(0);
    m_nRowsPerWheelNotch = GetMouseScrollLines();
}

// Ends any edit and destroys the cells first, while the grid is still complete, and deals with the
// window last. When the window itself deletes the grid, GridWindowProc has already zeroed m_hWnd,
// so the window is not destroyed a second time.
CGridCtrl::~CGridCtrl()
{
    AbandonEdit(true);
    DeleteAllItems();
    if (m_hWnd) {
        WindowHandle window = m_hWnd;
        // The window lets go of the grid before it is destroyed. The messages sent during
        // destruction then find no object in GridWindowProc and go to the default procedure
        // instead of reaching a grid that is being torn down.
        tvplatform::SetWindowObject(window, nullptr);
        m_hWnd = 0;
        tvplatform::DestroyWindowHandle(window);
    }
}

bool CGridCtrl::RegisterWindowClass()
{
    return RegisterGridWindowClass(kGridWindowClass, &CGridCtrl::CreateObject);
}

// A second registration of a name does not replace its create function: the call returns true if
// the name already belongs to a grid class and false if some other kind of window holds it. All
// the names share GridWindowProc, which looks up the create function by class name.
bool CGridCtrl::RegisterGridWindowClass(const std::string& name, CGridCtrl* (*create)())
{
    if (tvplatform::IsWindowClassRegistered(name))
        return GridClasses().count(name) != 0;
    GridClasses()[name] = create;
    return tvplatform::RegisterWindowClass({name, tvplatform::kClassDoubleClicks, &CGridCtrl::GridWindowProc});
}

// The class name is checked before the cast, because the object attached to a window of another
// class need not be a CGridCtrl. The result is also null for a grid window that has no grid
// attached.
CGridCtrl* CGridCtrl::FromHandle(WindowHandle window)
{
    if (!GridClasses().count(tvplatform::WindowClassName(window)))
        return nullptr;
    return static_cast<CGridCtrl*>(tvplatform::WindowObject(window));
}

CGridCtrl* CGridCtrl::CreateObject()
{
    auto* grid = new CGridCtrl();  // deleted with its window (m_bOwnedByWindow)
    grid->m_bOwnedByWindow = true;
    return grid;
}

// Ties a window to its grid. The grid is attached on kMsgCreate, and messages that arrive earlier
// get default handling. After kMsgNcDestroy the window has no grid, and a grid owned by its window
// is gone, so nothing may touch it past that point.
LResult CGridCtrl::GridWindowProc(WindowHandle hwnd, unsigned message, WParam wParam, LParam lParam)
{
    auto* grid = static_cast<CGridCtrl*>(tvplatform::WindowObject(hwnd));
    if (!grid) {
        if (message != tvplatform::kMsgCreate)
            return tvplatform::DefaultWindowProcedure(hwnd, message, wParam, lParam);
        if (g_creating) {
            grid = g_creating;
            // Cleared as soon as it is taken, so that another grid window created while this one
            // is still handling its create message makes its own grid instead of attaching to the
            // same one.
            g_creating = nullptr;
        } else {
            auto it = GridClasses().find(tvplatform::WindowClassName(hwnd));
            grid = it != GridClasses().end() ? it->second() : CreateObject();
            grid->m_bOwnedByWindow = true;
        }
        // Handle and object are linked in both directions before the create message is passed to
        // WindowProc, so its handlers can already use m_hWnd.
        grid->m_hWnd = hwnd;
        tvplatform::SetWindowObject(hwnd, grid);
        tvplatform::SetClientExcludesScrollBars(hwnd, true);
    }
    if (message == tvplatform::kMsgNcDestroy) {
        // Both links are cut before the delete: the destructor sees a zero m_hWnd and leaves the
        // window alone. A grid made by the caller and attached through Create is only detached
        // here and stays the caller's to delete.
        tvplatform::SetWindowObject(hwnd, nullptr);
        grid->m_hWnd = 0;
        if (grid->m_bOwnedByWindow)
            delete grid;
        return 0;
    }
    return grid->WindowProc(message, wParam, lParam);
}

// Gives an existing grid its window. The parent must be a live window. Rows and columns may have
// been set beforehand, and their sizes are then reset to the defaults of the normal cell.
bool CGridCtrl::Create(const tvplatform::RectI& rect, WindowHandle parent)
{
    if (!GridCheck(tvplatform::IsWindowHandle(parent), "GridCtrl", 439))
        return false;
    // The window procedure runs inside CreateWindowOfClass, so the grid must be announced before
    // the call. It is cleared again afterwards because a creation that fails before kMsgCreate
    // would leave it set for the next grid window made on this thread.
    g_creating = this;
    WindowHandle window = tvplatform::CreateWindowOfClass(kGridWindowClass, parent, kGridControlId,
                                                          std::max(0, rect.Width()), std::max(0, rect.Height()));
    g_creating = nullptr;
    if (!window)
        return false;
    int height = m_cellDefaults[kNormal]->GetHeight();
    int width = m_cellDefaults[kNormal]->GetWidth();
    // The products are formed in 64 bits, since a count times a size can exceed int. If either
    // total is too large, the sizes are left as they were and the window is still kept.
    if (FitsScrollRange(std::int64_t(m_nRows) * height) && FitsScrollRange(std::int64_t(m_nCols) * width)) {
        try {
            m_arRowHeights.Resize(m_nRows, height);
            m_arColWidths.Resize(m_nCols, width);
            for (int row = 0; row < m_nRows; ++row)
                m_arRowHeights.Set(row, height);
            for (int col = 0; col < m_nCols; ++col)
                m_arColWidths.Set(col, width);
        } catch (const std::bad_alloc&) {
            ReportMemoryFailure(0);
            return false;
        }
    }
    ResetScrollBars();
    return true;
}

// An owner set explicitly wins as long as its window still exists. Otherwise the parent window
// takes its place, so a stale owner handle is not returned.
WindowHandle CGridCtrl::GetOwner() const
{
    if (m_hOwner && tvplatform::IsWindowHandle(m_hOwner))
        return m_hOwner;
    return tvplatform::ParentWindow(m_hWnd);
}

// Keeps the summed heights or widths within int, the type that GetFixedRowHeight and
// GetFixedColumnWidth narrow their sums to. For example, 100,000,000 rows of 25 pixels make
// 2,500,000,000, which is above INT_MAX (2,147,483,647), so SetRowCount refuses them.
bool CGridCtrl::FitsScrollRange(std::int64_t total)
{
    return total >= 0 && total <= INT_MAX;
}

void CGridCtrl::ReportMemoryFailure(int) const
{
    m_ui->MessageBox("Out of memory.", "", tvplatform::MB_OK | tvplatform::MB_ICONERROR);
}

// ---------------------------------------------------------------------------------------------
// Counts and structure

bool CGridCtrl::SetRowCount(int rows)
{
    if (!GridCheck(rows >= 0, "GridCtrl", 4247))
        return false;
    if (rows == m_nRows)
        return true;
    // The new total is worked out before anything changes. Shrinking takes the sum of the rows
    // that remain; growing adds the default height for each new row. With 10 rows totalling 200
    // and a default of 20, going to 15 rows gives 200 + 5 * 20 = 300.
    int defaultHeight = m_cellDefaults[kNormal]->GetHeight();
    std::int64_t total = rows < m_nRows ? m_arRowHeights.Prefix(rows)
                                        : m_arRowHeights.Total() + std::int64_t(rows - m_nRows) * defaultHeight;
    if (!FitsScrollRange(total))
        return false;
    try {
        // Everything that can fail is made first; the grid changes only after.
        std::vector<std::vector<std::unique_ptr<CGridCellBase>>> newRows;
        if (!m_bVirtualMode && rows > m_nRows) {
            newRows.reserve(static_cast<size_t>(rows - m_nRows));
            m_RowData.reserve(static_cast<size_t>(rows));
        }
        // The heights are resized in a copy and moved in at the end, so running out of memory here
        // leaves the grid's own heights untouched.
        GridSizes heights = m_arRowHeights;
        heights.Resize(rows, defaultHeight);

        m_idTopLeftCell = GridCellId();
        // The fixed rows, the focus cell and the edit cell must not point past the new end, so
        // each is corrected while the old rows still exist.
        if (m_nFixedRows > rows)
            m_nFixedRows = rows;
        if (m_idCurrentCell.row >= rows)
            SetFocusCell(-1, -1);
        if (m_idEditCell.row >= rows)
            AbandonEdit(true);
        if (!m_bVirtualMode && rows < m_nRows) {
            // m_nRows still holds the old count here, which lets GetCell and DestroyCell accept
            // the rows being removed. Lowering the count first would make GetCell return null, and
            // DestroyCell would not run to take the cells out of the selection.
            for (int row = rows; row < m_nRows; ++row)
                for (int col = 0; col < m_nCols; ++col)
                    if (GetCell(row, col))
                        DestroyCell(row, col);
            m_RowData.resize(static_cast<size_t>(rows));
        }
        int oldRows = m_nRows;
        if (!m_bVirtualMode && rows > oldRows) {
            // New cells see the new count (their fixed bits).
            m_nRows = rows;
            for (int row = oldRows; row < rows; ++row) {
                std::vector<std::unique_ptr<CGridCellBase>> cells(static_cast<size_t>(m_nCols));
                for (int col = 0; col < m_nCols; ++col)
                    cells[static_cast<size_t>(col)] = CreateCell(row, col);
                newRows.push_back(std::move(cells));
            }
            for (auto& cells : newRows)
                m_RowData.push_back(std::move(cells));
        }
        m_arRowHeights = std::move(heights);
        m_nRows = rows;
    } catch (const std::bad_alloc&) {
        ReportMemoryFailure(4325);
        return false;
    }
    // A column of -1 marks the grid as a whole: the sort column is cleared, because the rows may
    // no longer be in sorted order, and no single cell is flagged.
    SetModified(-1, -1);
    ResetScrollBars();
    Refresh();
    return true;
}

bool CGridCtrl::SetColumnCount(int cols)
{
    if (!GridCheck(cols >= 0, "GridCtrl", 4343))
        return false;
    if (cols == m_nCols)
        return true;
    int defaultWidth = m_cellDefaults[kFixedCol]->GetWidth();
    std::int64_t total = cols < m_nCols ? m_arColWidths.Prefix(cols)
                                        : m_arColWidths.Total() + std::int64_t(cols - m_nCols) * defaultWidth;
    if (!FitsScrollRange(total))
        return false;
    try {
        GridSizes widths = m_arColWidths;
        widths.Resize(cols, defaultWidth);
        // Space is reserved in every row before the structure changes, so the later push_back
        // calls do not have to reallocate the row storage.
        if (!m_bVirtualMode && cols > m_nCols)
            for (auto& row : m_RowData)
                row.reserve(static_cast<size_t>(cols));

        m_idTopLeftCell = GridCellId();
        if (m_nFixedCols > cols)
            m_nFixedCols = cols;
        if (m_idCurrentCell.col >= cols)
            SetFocusCell(-1, -1);
        if (m_idEditCell.col >= cols)
            AbandonEdit(true);
        if (!m_bVirtualMode) {
            if (cols < m_nCols) {
                for (int row = 0; row < m_nRows; ++row)
                    for (int col = cols; col < m_nCols; ++col)
                        if (GetCell(row, col))
                            DestroyCell(row, col);
                for (auto& row : m_RowData)
                    row.resize(static_cast<size_t>(cols));
            } else {
                int oldCols = m_nCols;
                // The count is raised before the cells are made, so that code reached from
                // CreateCell sees the grid at its new width. GetCell checks the real length of
                // each row and returns null for cells not stored yet.
                m_nCols = cols;
                for (int row = 0; row < m_nRows; ++row)
                    for (int col = oldCols; col < cols; ++col)
                        m_RowData[static_cast<size_t>(row)].push_back(CreateCell(row, col));
            }
        }
        m_arColWidths = std::move(widths);
        m_nCols = cols;
    } catch (const std::bad_alloc&) {
        ReportMemoryFailure(4403);
        return false;
    }
    SetModified(-1, -1);
    ResetScrollBars();
    Refresh();
    return true;
}

// Changes how many leading rows are fixed, adding rows if there are too few. The focus is dropped
// if it would fall on a fixed row, and the selection is cleared.
bool CGridCtrl::SetFixedRowCount(int fixedRows)
{
    if (fixedRows < 0)
        return false;
    if (fixedRows == m_nFixedRows)
        return true;
    ResetSelectedRange();
    m_idTopLeftCell = GridCellId();
    if (fixedRows > m_nRows && !SetRowCount(fixedRows))
        return false;
    if (m_idCurrentCell.row < fixedRows)
        SetFocusCell(-1, -1);
    if (!m_bVirtualMode) {
        auto reset = [](CGridCellBase* cell) {
            cell->SetBackClr(kGridDefaultColor);
            cell->SetTextClr(kGridDefaultColor);
        };
        // Only the rows between the old and new counts change kind. Going from 1 to 3 marks rows 1
        // and 2 as fixed, and going from 3 to 1 unmarks the same two. In columns that are fixed
        // themselves, only GRS_FIXEDROW is removed, because the cell remains fixed through its
        // column.
        for (int row = std::min(fixedRows, m_nFixedRows); row < std::max(fixedRows, m_nFixedRows); ++row)
            for (int col = 0; col < m_nCols; ++col) {
                CGridCellBase* cell = GetCell(row, col);
                if (!cell)
                    continue;
                if (fixedRows > m_nFixedRows)
                    cell->SetState(cell->GetState() | GRS_FIXED | GRS_FIXEDROW);
                else if (col < m_nFixedCols)
                    cell->SetState(cell->GetState() & ~GRS_FIXEDROW);
                else
                    cell->SetState(cell->GetState() & ~(GRS_FIXED | GRS_FIXEDROW));
                reset(cell);
            }
    }
    // Stored after the loop, which needs the old count both for its range and to tell whether the
    // fixed area grows or shrinks.
    m_nFixedRows = fixedRows;
    Refresh();
    return true;
}

// Works as SetFixedRowCount does, with rows and columns exchanged: columns between the old and new
// counts change kind, and cells in fixed rows keep GRS_FIXED when they stop being fixed by column.
// Cells that change kind lose their own colours and fall back to the defaults.
bool CGridCtrl::SetFixedColumnCount(int fixedCols)
{
    if (!GridCheck(fixedCols >= 0, "GridCtrl", 4194))
        return false;
    if (fixedCols == m_nFixedCols)
        return true;
    if (fixedCols > m_nCols && !SetColumnCount(fixedCols))
        return false;
    if (m_idCurrentCell.col < fixedCols)
        SetFocusCell(-1, -1);
    ResetSelectedRange();
    m_idTopLeftCell = GridCellId();
    if (!m_bVirtualMode) {
        for (int col = std::min(fixedCols, m_nFixedCols); col < std::max(fixedCols, m_nFixedCols); ++col)
            for (int row = 0; row < m_nRows; ++row) {
                CGridCellBase* cell = GetCell(row, col);
                if (!cell)
                    continue;
                if (fixedCols > m_nFixedCols)
                    cell->SetState(cell->GetState() | GRS_FIXED | GRS_FIXEDCOL);
                else if (row < m_nFixedRows)
                    cell->SetState(cell->GetState() & ~GRS_FIXEDCOL);
                else
                    cell->SetState(cell->GetState() & ~(GRS_FIXED | GRS_FIXEDCOL));
                cell->SetBackClr(kGridDefaultColor);
                cell->SetTextClr(kGridDefaultColor);
            }
    }
    m_nFixedCols = fixedCols;
    Refresh();
    return true;
}

// Inserts a column before index, or appends one for -1, and returns its final position or -1 on
// failure. Positions inside the fixed columns are refused, but the first one after them is
// allowed: with 2 fixed columns, index 2 works and index 1 does not.
int CGridCtrl::InsertColumn(int index)
{
    if (index >= 0 && index < m_nFixedCols) {
        GridCheck(false, "GridCtrl", 4428);
        return -1;
    }
    if (index > m_nCols || index < -1)
        return -1;
    if (index == -1)
        index = m_nCols;
    if (!FitsScrollRange(m_arColWidths.Total()))
        return -1;
    SetSelectedRange(-1, -1, -1, -1);
    m_idTopLeftCell = GridCellId();
    // A grid without rows gets one first, so that there is a cell in row 0 to hold the heading and
    // to measure the width from.
    if (m_nRows < 1 && !SetRowCount(1))
        return -1;
    // Cells from index onward are about to move, so an edit in one of them is ended while
    // m_idEditCell still names the right cell. Edits further left are not disturbed.
    if (m_idEditCell.IsValid() && m_idEditCell.col >= index)
        AbandonEdit(true);
    try {
        // The new cells, the spare room in each row and the widened size list are all prepared
        // before the first change, so running out of memory leaves rows and widths with matching
        // lengths.
        std::vector<std::unique_ptr<CGridCellBase>> cells;
        if (!m_bVirtualMode) {
            cells.reserve(static_cast<size_t>(m_nRows));
            for (int row = 0; row < m_nRows; ++row)
                cells.push_back(CreateCell(row, index));
            for (auto& row : m_RowData)
                row.reserve(row.size() + 1);
        }
        GridSizes widths = m_arColWidths;
        widths.Insert(index, 0);
        // Nothing below fails.
        m_arColWidths = std::move(widths);
        if (!m_bVirtualMode)
            for (int row = 0; row < m_nRows; ++row)
                m_RowData[static_cast<size_t>(row)].insert(m_RowData[static_cast<size_t>(row)].begin() + index,
                                                           std::move(cells[static_cast<size_t>(row)]));
    } catch (const std::bad_alloc&) {
        ReportMemoryFailure(4483);
        return -1;
    }
    // The count goes up only after widths and cells are in place. The calls below need the new
    // count, since the accessors reject a column at or beyond m_nCols.
    m_nCols++;
    if (!m_bVirtualMode) {
        for (int row = 0; row < m_nRows; ++row)
            if (CGridCellBase* cell = GetCell(row, index))
                cell->SetCoords(row, index);
        SetItemText(0, index, "");
    }
    for (int row = 0; row < m_nRows; ++row)
        SetItemFormat(row, index, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const std::string empty;
    CGridCellBase* heading = GetCell(0, index);
    int width = heading ? heading->GetTextExtent(&empty).cx : 0;
    if (index < m_nCols)
        SetColumnWidth(index, width, false);
    // The focus cell moved with its column.
    if (m_idCurrentCell.col >= index)
        m_idCurrentCell.col++;
    ResetScrollBars();
    SetModified(-1, -1);
    return index;
}

// Inserts a row before index, or appends one for -1, under the same position rules as
// InsertColumn. It returns the row's final position or -1 on failure.
int CGridCtrl::InsertRow(int index)
{
    if (index >= 0 && index < m_nFixedRows) {
        GridCheck(false, "GridCtrl", 4516);
        return -1;
    }
    if (index > m_nRows || index < -1)
        return -1;
    if (index == -1)
        index = m_nRows;
    SetSelectedRange(-1, -1, -1, -1);
    m_idTopLeftCell = GridCellId();
    // A grid without columns gets one first, because the new row's height is measured from its
    // cell in column 0.
    if (m_nCols < 1 && !SetColumnCount(1))
        return -1;
    if (m_idEditCell.IsValid() && m_idEditCell.row >= index)
        AbandonEdit(true);
    try {
        std::vector<std::unique_ptr<CGridCellBase>> cells;
        if (!m_bVirtualMode) {
            cells.resize(static_cast<size_t>(m_nCols));
            for (int col = 0; col < m_nCols; ++col)
                cells[static_cast<size_t>(col)] = CreateCell(index, col);
            // With room for one more row reserved, the insert further down only moves row vectors
            // and does not allocate, so it cannot fail after the heights have been changed.
            m_RowData.reserve(m_RowData.size() + 1);
        }
        GridSizes heights = m_arRowHeights;
        heights.Insert(index, 0);
        m_arRowHeights = std::move(heights);
        if (!m_bVirtualMode)
            m_RowData.insert(m_RowData.begin() + index, std::move(cells));
    } catch (const std::bad_alloc&) {
        ReportMemoryFailure(4553);
        return -1;
    }
    m_nRows++;
    if (!m_bVirtualMode) {
        // Each cell stores its own coordinates, so the new row and every row pushed down by it
        // must be renumbered. Inserting at 2 in a grid that had 5 rows updates rows 2 to 5.
        for (int row = index; row < m_nRows; ++row)
            for (int col = 0; col < m_nCols; ++col)
                if (CGridCellBase* cell = GetCell(row, col))
                    cell->SetCoords(row, col);
        SetItemText(index, 0, "X");
    }
    const std::string sample = "X";
    CGridCellBase* first = GetCell(index, 0);
    int height = first ? first->GetTextExtent(&sample).cy : 0;
    // If the measured height would take the total past the scroll range, SetRowHeight refuses it
    // and the row is left with height 0.
    if (index < m_nRows && !SetRowHeight(index, height, false))
        SetRowHeight(index, 0, false);
    if (m_idCurrentCell.row >= index)
        m_idCurrentCell.row++;
    ResetScrollBars();
    SetModified(-1, -1);
    return index;
}

bool CGridCtrl::DeleteColumn(int col)
{
    if (col < 0 || col >= m_nCols)
        return false;
    ResetSelectedRange();
    // Ends an edit in the removed column or to its right, since those cells are destroyed or shift
    // left. This comes before any cell goes, while the edit position is still correct.
    if (m_idEditCell.IsValid() && m_idEditCell.col >= col)
        AbandonEdit(true);
    if (!m_bVirtualMode) {
        for (int row = 0; row < m_nRows; ++row)
            if (GetCell(row, col))
                DestroyCell(row, col);
        for (auto& row : m_RowData)
            row.erase(row.begin() + col);
    }
    m_arColWidths.Erase(col);
    m_nCols--;
    // Removing a fixed column also shrinks the fixed area. Otherwise the first ordinary column
    // would slide into it without carrying the fixed state bits.
    if (col < m_nFixedCols)
        m_nFixedCols--;
    m_idTopLeftCell = GridCellId();
    ResetScrollBars();
    SetSortColumn(-1);
    m_bModified = true;
    return true;
}

bool CGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= m_nRows)
        return false;
    ResetSelectedRange();
    if (m_idEditCell.IsValid() && m_idEditCell.row >= row)
        AbandonEdit(true);
    // The cells are destroyed through DestroyCell before the row is erased, because that is what
    // takes them out of the selection map; erasing the vector alone would leave their positions in
    // it.
    if (!m_bVirtualMode) {
        for (int col = 0; col < m_nCols; ++col)
            if (GetCell(row, col))
                DestroyCell(row, col);
        m_RowData.erase(m_RowData.begin() + row);
        // The row is already erased but m_nRows is still the old count, hence the bound of m_nRows
        // - 1. Deleting row 2 of 5 renumbers the rows now at 2 and 3.
        for (int r = row; r < m_nRows - 1; ++r)
            for (int col = 0; col < m_nCols; ++col)
                if (CGridCellBase* cell = GetCell(r, col))
                    cell->SetCoords(r, col);
    }
    m_arRowHeights.Erase(row);
    m_nRows--;
    if (row < m_nFixedRows)
        m_nFixedRows--;
    m_idTopLeftCell = GridCellId();
    ResetScrollBars();
    SetSortColumn(-1);
    m_bModified = true;
    return true;
}

// Empties the grid down to zero rows and columns, fixed ones included. The counts are zeroed only
// after the cells are destroyed, because GetCell and DestroyCell check positions against them.
bool CGridCtrl::DeleteAllItems()
{
    AbandonEdit(true);
    m_PrevSelectedCellMap.Clear();
    m_SelectedCellMap.Clear();
    m_idCurrentCell = GridCellId();
    m_SelectionStartCell = GridCellId();
    m_arRowHeights.Clear();
    m_arColWidths.Clear();
    if (!m_bVirtualMode)
        for (int row = 0; row < m_nRows; ++row)
            for (int col = 0; col < m_nCols; ++col)
                if (GetCell(row, col))
                    DestroyCell(row, col);
    m_RowData.clear();
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    m_idTopLeftCell = GridCellId();
    ResetScrollBars();
    SetSortColumn(-1);
    m_bModified = true;
    return true;
}

// Ends the current edit. Both the shared cells of virtual mode and the stored cells are searched
// for one that is editing, so the edit is found whichever way the cell is kept. With closeEditor
// false the cell leaves edit mode but its editor window is not closed from here.
void CGridCtrl::AbandonEdit(bool closeEditor)
{
    if (!m_idEditCell.IsValid())
        return;
    // Cleared before any editor is closed: should closing one lead back into this method, the
    // second call finds no valid edit cell and returns at once.
    m_idEditCell = GridCellId();
    auto end = [this, closeEditor](CGridCell* cell) {
        if (!cell || !cell->IsEditing())
            return;
        // The handle is checked first, so Close is called only for a window that the editor
        // service still recognises as an editor.
        if (closeEditor && m_editors->IsEditor(cell->EditorWindow()))
            m_editors->Close(cell->EditorWindow());
        cell->OnEndEdit();
    };
    end(m_pComboCell.get());
    end(m_pDateTimeCell.get());
    end(m_pTimescaleCell.get());
    end(m_pIndentedCell.get());
    if (!m_bVirtualMode)
        for (auto& row : m_RowData)
            for (auto& cell : row)
                if (auto* gridCell = dynamic_cast<CGridCell*>(cell.get()); gridCell && gridCell->IsEditing())
                    end(gridCell);
}

// ---------------------------------------------------------------------------------------------
// Cells

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedCol) const
{
    if (fixedRow && fixedCol)
        return m_cellDefaults[kFixedBoth].get();
    if (fixedRow)
        return m_cellDefaults[kFixedRow].get();
    if (fixedCol)
        return m_cellDefaults[kFixedCol].get();
    return m_cellDefaults[kNormal].get();
}

// Prepares the record that the owner completes in virtual mode. It starts from the default cell
// for the position, so whatever the owner leaves alone shows the default look, and it adds the
// selected, fixed and focused bits from the grid's own data.
void CGridCtrl::FillDispInfo(int row, int col) const
{
    CGridDefaultCell* defaultCell = GetDefaultCell(row < m_nFixedRows, col < m_nFixedCols);
    GridItem& item = m_dispInfo.item;
    item.row = row;
    item.col = col;
    item.mask = static_cast<unsigned>(-1);
    item.state = 0;
    item.format = defaultCell->GetFormat();
    item.image = defaultCell->GetImage();
    item.backColor = defaultCell->GetBackClr();
    item.textColor = defaultCell->GetTextClr();
    item.data = defaultCell->GetData();
    item.font = *defaultCell->GetFont();
    item.margin = defaultCell->GetMargin();
    // The record is reused for every cell, so the text of the previous cell must be removed; an
    // owner that sets no text would otherwise repeat it.
    item.text.clear();
    // In virtual mode IsCellSelected reads the selection map and does not go through GetCell. That
    // matters because GetCell calls this method, and the two would otherwise call each other
    // without end.
    if (IsCellSelected(row, col))
        item.state |= GRS_SELECTED;
    if (row < m_nFixedRows)
        item.state |= GRS_FIXED | GRS_FIXEDROW;
    if (col < m_nFixedCols)
        item.state |= GRS_FIXED | GRS_FIXEDCOL;
    if (GridCellId(row, col) == m_idCurrentCell)
        item.state |= GRS_FOCUSED;
}

// Virtual mode keeps a single cell object per kind, made on first need and reused for every
// position. The first matching bit decides, so a state with both GRS_COMBO and GRS_DATETIME gives
// the combo cell. Without any of the three bits, the indented cell is used.
CGridCellBase* CGridCtrl::VirtualCell(unsigned state) const
{
    if (state & GRS_COMBO) {
        if (!m_pComboCell)
            m_pComboCell = std::make_unique<CGridCellCombo>();
        return m_pComboCell.get();
    }
    if (state & GRS_DATETIME) {
        if (!m_pDateTimeCell)
            m_pDateTimeCell = std::make_unique<CGridCellDateTime>();
        return m_pDateTimeCell.get();
    }
    if (state & GRS_TIMESCALE) {
        if (!m_pTimescaleCell)
            m_pTimescaleCell = std::make_unique<CGridCellTimescale>();
        return m_pTimescaleCell.get();
    }
    if (!m_pIndentedCell)
        m_pIndentedCell = std::make_unique<CGridCellIndented>();
    return m_pIndentedCell.get();
}

// Returns null for a position outside the grid. A normal grid hands out the stored cell; a virtual
// one builds its answer by filling the record, asking the callback or else the parent, and copying
// the result into a shared cell. Changes made to that shared cell are therefore overwritten by a
// later request.
CGridCellBase* CGridCtrl::GetCell(int row, int col) const
{
    if (!IsValid(row, col))
        return nullptr;
    if (!m_bVirtualMode) {
        // m_nRows and m_nCols can run ahead of the storage while SetRowCount or SetColumnCount
        // adds cells, so the real vector sizes are checked as well as the counts.
        if (static_cast<size_t>(row) >= m_RowData.size() || static_cast<size_t>(col) >= m_RowData[static_cast<size_t>(row)].size())
            return nullptr;
        return m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
    }
    // The owner fills this grid's record; the cell returned stays valid until the next GetCell
    // of this grid.
    FillDispInfo(row, col);
    if (m_pfnCallback)
        m_pfnCallback(&m_dispInfo, m_lParam);
    else
        SendDisplayRequestToParent(&m_dispInfo);
    // The kind of cell is chosen only now, because the owner may have added a kind bit such as
    // GRS_COMBO to the state.
    const GridItem& item = m_dispInfo.item;
    CGridCellBase* cell = VirtualCell(item.state);
    cell->SetState(item.state);
    cell->SetFormat(item.format);
    cell->SetImage(item.image);
    cell->SetData(item.data);
    cell->SetTextClr(item.textColor);
    cell->SetBackClr(item.backColor);
    cell->SetFont(&item.font);
    cell->SetMargin(item.margin);
    cell->SetText(item.text);
    cell->SetGrid(const_cast<CGridCtrl*>(this));
    return cell;
}

// Takes ownership of the cell and destroys the one it replaces. Only the coordinates are set here,
// not the grid pointer. When the call is refused, the cell passed in is destroyed along with the
// parameter.
bool CGridCtrl::SetCell(int row, int col, std::unique_ptr<CGridCellBase> cell)
{
    if (m_bVirtualMode || !IsValid(row, col) || !cell)
        return false;
    cell->SetCoords(row, col);
    m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(cell);
    return true;
}

// Makes a cell of the default class for a position without storing it; the caller places it. The
// fixed bits come from the current fixed counts, and the format is copied from the default cell.
std::unique_ptr<CGridCellBase> CGridCtrl::CreateCell(int row, int col)
{
    if (!GridCheck(!m_bVirtualMode, "GridCtrl", 4638))
        return nullptr;
    if (!GridCheck(m_pRtcDefault && m_pRtcDefault->create, "GridCtrl", 4642))
        return nullptr;
    std::unique_ptr<CGridCellBase> cell = m_pRtcDefault->create();
    if (!GridCheck(cell != nullptr, "GridCtrl", 4642))
        return nullptr;
    cell->SetGrid(this);
    cell->SetCoords(row, col);
    unsigned state = cell->GetState();
    if (col < m_nFixedCols)
        state |= GRS_FIXED | GRS_FIXEDCOL;
    if (row < m_nFixedRows)
        state |= GRS_FIXED | GRS_FIXEDROW;
    cell->SetState(state);
    cell->SetFormat(cell->GetDefaultCell()->GetFormat());
    return cell;
}

void CGridCtrl::DestroyCell(int row, int col)
{
    if (!GridCheck(!m_bVirtualMode, "GridCtrl", 4666))
        return;
    // Setting the state to 0 also removes the position from the selection map, so no entry remains
    // for a cell that is gone.
    SetItemState(row, col, 0);
    if (GridCellId(row, col) == m_idEditCell)
        m_idEditCell = GridCellId();
    // A cell under edit closes its editor without a report when it goes.
    m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)].reset();
}

// Replaces the cell with one of another class. The old cell is assigned to the new one before it
// goes, and an empty slot only supplies the grid pointer. Pointers to the old cell are invalid
// afterwards.
bool CGridCtrl::SetCellType(int row, int col, const GridCellClass* cellClass)
{
    if (!GridCheck(!m_bVirtualMode && IsValid(row, col), "GridCtrl", 4601))
        return false;
    if (!GridCheck(cellClass && cellClass->create, "GridCtrl", 4607))
        return false;
    std::unique_ptr<CGridCellBase> cell = cellClass->create();
    if (!GridCheck(cell != nullptr, "GridCtrl", 4607))
        return false;
    auto& slot = m_RowData[static_cast<size_t>(row)][static_cast<size_t>(col)];
    if (slot)
        *cell = *slot;
    else
        cell->SetGrid(this);
    cell->SetCoords(row, col);
    if (GridCellId(row, col) == m_idEditCell)
        m_idEditCell = GridCellId();
    slot = std::move(cell);  // the old cell goes; an editor of it closes without a report
    return true;
}

// Affects only cells created later through CreateCell. Existing ones keep their class, and
// SetCellType changes them one at a time.
bool CGridCtrl::SetDefaultCellType(const GridCellClass* cellClass)
{
    if (!GridCheck(cellClass && cellClass->create, "GridCtrl", 4628))
        return false;
    m_pRtcDefault = cellClass;
    return true;
}

void CGridCtrl::SetVirtualMode(bool on)
{
    if (on == m_bVirtualMode)
        return;
    // The cells must go while the old mode is still set, since DeleteAllItems and DestroyCell
    // handle stored cells only outside virtual mode. The counts drop to zero too, so rows and
    // columns have to be set again after a switch.
    DeleteAllItems();
    m_bVirtualMode = on;
}

// The callback takes precedence over the display request to the parent; passing null returns to
// the parent. The parameter is handed back unchanged on each call.
void CGridCtrl::SetCallbackFunc(GridCallbackFunc callback, LParam parameter)
{
    m_pfnCallback = callback;
    m_lParam = parameter;
}

// ---------------------------------------------------------------------------------------------
// Per-cell accessors

bool CGridCtrl::SetItem(const GridItem& item)
{
    if (m_bVirtualMode)
        return false;
    CGridCellBase* cell = GetCell(item.row, item.col);
    if (!cell)
        return false;
    SetModified(item.col, item.row);
    if (item.mask & GRI_TEXT)
        cell->SetText(item.text);
    if (item.mask & GRI_DATA)
        cell->SetData(item.data);
    if (item.mask & GRI_IMAGE)
        cell->SetImage(item.image);
    // The state goes through SetItemState rather than straight to the cell, so the selection map
    // stays in step with the GRS_SELECTED bit.
    if (item.mask & GRI_STATE)
        SetItemState(item.row, item.col, item.state);
    if (item.mask & GRI_FORMAT)
        cell->SetFormat(item.format);
    if (item.mask & GRI_BKCLR)
        cell->SetBackClr(item.backColor);
    if (item.mask & GRI_FGCLR)
        cell->SetTextClr(item.textColor);
    if (item.mask & GRI_FONT)
        cell->SetFont(&item.font);
    if (item.mask & GRI_MARGIN)
        cell->SetMargin(item.margin);
    return true;
}

bool CGridCtrl::SetItemText(int row, int col, const std::string& text)
{
    if (m_bVirtualMode)
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetText(text);
    SetModified(col, row);
    return true;
}

std::string CGridCtrl::GetItemText(int row, int col) const
{
    if (!IsValid(row, col))
        return {};
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 8130))
        return {};
    return cell->GetText();
}

// Replaces the whole state rather than adding bits, so callers combine it with GetItemState to
// keep the others. In virtual mode the selection map is still updated although the result is
// false, because no cell exists to hold the state.
bool CGridCtrl::SetItemState(int row, int col, unsigned state)
{
    if (!IsValid(row, col))
        return false;
    if (state & GRS_SELECTED)
        m_SelectedCellMap.Add(row, col);
    else
        m_SelectedCellMap.Remove(row, col);
    if (m_bVirtualMode)
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 5286))
        return false;
    cell->SetState(state);
    return true;
}

unsigned CGridCtrl::GetItemState(int row, int col) const
{
    if (!IsValid(row, col))
        return 0;
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 5299))
        return 0;
    return cell->GetState();
}

bool CGridCtrl::SetItemFormat(int row, int col, unsigned format)
{
    if (m_bVirtualMode || !IsValid(row, col))
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 5312))
        return false;
    cell->SetFormat(format);
    return true;
}

bool CGridCtrl::SetItemBkColour(int row, int col, GridColor color)
{
    if (m_bVirtualMode || !IsValid(row, col))
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 5336))
        return false;
    cell->SetBackClr(color);
    return true;
}

bool CGridCtrl::SetItemFgColour(int row, int col, GridColor color)
{
    if (m_bVirtualMode || !IsValid(row, col))
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 5360))
        return false;
    cell->SetTextClr(color);
    return true;
}

GridColor CGridCtrl::GetItemFgColour(int row, int col) const
{
    if (!IsValid(row, col))
        return 0;
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 5371))
        return 0;
    return cell->GetTextClr();
}

bool CGridCtrl::SetItemFont(int row, int col, const tvplatform::LogFontRecord& font)
{
    if (m_bVirtualMode || !IsValid(row, col))
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 5384))
        return false;
    cell->SetFont(&font);
    return true;
}

bool CGridCtrl::IsItemEditing(int row, int col) const
{
    if (!IsValid(row, col))
        return false;
    CGridCellBase* cell = GetCell(row, col);
    if (!GridCheck(cell != nullptr, "GridCtrl", 5408))
        return false;
    return cell->IsEditing();
}

// A row has no data field of its own: its value is the data of the cell in column 0. The result is
// 0 when that cell does not exist.
std::uintptr_t CGridCtrl::GetRowData(int row) const
{
    CGridCellBase* cell = GetCell(row, 0);
    return cell ? cell->GetData() : 0;
}

// Takes the column first, unlike the accessors that call it. A change in the sort column, or one
// to the grid as a whole (-1), clears the sort column; a change in another column keeps it.
void CGridCtrl::SetModified(int col, int row)
{
    if (col < 0 || col == m_nSortColumn)
        SetSortColumn(-1);
    if (col >= 0 && row >= 0 && !m_bVirtualMode)
        if (CGridCellBase* cell = GetCell(row, col))
            cell->SetState(cell->GetState() | GRS_MODIFIED);
    m_bModified = true;
}

bool CGridCtrl::IsCellEditable(int row, int col) const
{
    return options.editable && !(GetItemState(row, col) & GRS_READONLY);
}

// A normal grid reads the cell's state bit, while a virtual one has only the selection map to go
// by. With selection disabled the answer is false, whatever is recorded.
bool CGridCtrl::IsCellSelected(int row, int col) const
{
    if (!m_bEnableSelection)
        return false;
    if (m_bVirtualMode)
        return m_SelectedCellMap.Contains(row, col);
    return (GetItemState(row, col) & GRS_SELECTED) != 0;
}

// ---------------------------------------------------------------------------------------------
// Sizes

int CGridCtrl::GetRowHeight(int row) const
{
    if (!GridCheck(row >= 0 && row < m_nRows, "GridCtrl", 5440))
        return -1;
    return m_arRowHeights.Get(row);
}

int CGridCtrl::GetColumnWidth(int col) const
{
    if (col < 0 || col >= m_nCols)
        return -1;
    return m_arColWidths.Get(col);
}

bool CGridCtrl::SetRowHeight(int row, int height, bool resetScrollBars)
{
    if (!GridCheck(row >= 0 && row < m_nRows && height >= 0, "GridCtrl", 5458))
        return false;
    // The old height is taken out of the total before the new one is added, so the check sees the
    // result of the change. Raising a row from 20 to 50 in a total of 200 tests 230.
    if (!FitsScrollRange(m_arRowHeights.Total() - m_arRowHeights.Get(row) + height))
        return false;
    m_arRowHeights.Set(row, height);
    m_idTopLeftCell = GridCellId();
    if (resetScrollBars)
        ResetScrollBars();
    return true;
}

bool CGridCtrl::SetColumnWidth(int col, int width, bool resetScrollBars)
{
    if (!GridCheck(col >= 0 && col < m_nCols && width >= 0, "GridCtrl", 5471))
        return false;
    if (!FitsScrollRange(m_arColWidths.Total() - m_arColWidths.Get(col) + width))
        return false;
    m_arColWidths.Set(col, width);
    m_idTopLeftCell = GridCellId();
    if (resetScrollBars)
        ResetScrollBars();
    return true;
}

int CGridCtrl::GetFixedRowHeight() const
{
    // The limit covers moments when the fixed count is ahead of the size list, as in
    // DeleteAllItems, which clears the sizes before it zeroes the counts.
    return static_cast<int>(m_arRowHeights.Prefix(std::min(m_nFixedRows, m_arRowHeights.Count())));
}

int CGridCtrl::GetFixedColumnWidth() const
{
    return static_cast<int>(m_arColWidths.Prefix(std::min(m_nFixedCols, m_arColWidths.Count())));
}

// Bit 1 of the style takes in the fixed rows and bit 2 the ordinary ones. With 10 rows, 2 of them
// fixed, style 1 gives 0 to 1, style 2 gives 2 to 9 and style 3 gives 0 to 9. Style 0 gives 2 to
// 1, an empty range.
void CGridCtrl::MeasureRows(int& first, int& last, int style) const
{
    first = (style & 1) ? 0 : m_nFixedRows;
    last = (style & 2) ? m_nRows - 1 : m_nFixedRows - 1;
}

// Sets the column to the width of its widest cell among the rows chosen by the style, where 0
// means the grid's own setting. A column of width 0 counts as hidden and is left so, with false
// returned.
bool CGridCtrl::AutoSizeColumn(int col, int style, bool resetScrollBars)
{
    if (!GridCheck(col >= 0 && col < m_nCols, "GridCtrl", 5521))
        return false;
    if (GetColumnWidth(col) <= 0)
        return false;
    if (style == 0)
        style = options.autoSizeStyle;
    if (!GridCheck(style <= 3, "GridCtrl", 5536))
        return false;
    int first, last;
    MeasureRows(first, last, style);
    auto dc = tvplatform::DeviceContext::CreateMemory();
    // In virtual mode the owner is told which cells are about to be requested, and the empty range
    // sent after the loop marks the end of that use.
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange(first, col, last, col));
    int width = 0;
    // The owner may change the counts while it supplies cells: each step reads them again.
    for (int row = first; row <= last && row < m_nRows && col < m_nCols; ++row)
        if (CGridCellBase* cell = GetCell(row, col))
            width = std::max(width, cell->GetCellExtent(dc.get()).cx);
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange());
    if (col < m_nCols)
        SetColumnWidth(col, width, false);
    if (resetScrollBars)
        ResetScrollBars();
    return true;
}

// Sets the row to the height of its tallest cell, across all columns. A row of height 0 is hidden
// and stays so. A caller fitting many rows can pass one device context for all of them; without
// one, a temporary context is made here.
bool CGridCtrl::FitRowHeight(int row, bool resetScrollBars, tvplatform::DeviceContext* dc)
{
    if (!GridCheck(row >= 0 && row < m_nRows, "GridCtrl", 5569))
        return false;
    if (GetRowHeight(row) < 1)
        return false;
    std::unique_ptr<tvplatform::DeviceContext> own;
    if (!dc) {
        own = tvplatform::DeviceContext::CreateMemory();
        dc = own.get();
    }
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange(row, 0, row, m_nCols - 1));
    int height = 0;
    for (int col = 0; col < m_nCols && row < m_nRows; ++col)
        if (CGridCellBase* cell = GetCell(row, col))
            height = std::max(height, cell->GetCellExtent(dc).cy);
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange());
    if (row < m_nRows)
        SetRowHeight(row, height, false);
    if (resetScrollBars)
        ResetScrollBars();
    return true;
}

void CGridCtrl::AutoSizeColumns()
{
    for (int col = 0; col < m_nCols; ++col)
        if (GetColumnWidth(col) > 0)
            AutoSizeColumn(col, 0, false);
    // The scroll bars are brought up to date once at the end, since each column was fitted with
    // resetScrollBars false.
    ResetScrollBars();
}

void CGridCtrl::AutoSizeRows()
{
    auto dc = tvplatform::DeviceContext::CreateMemory();
    for (int row = 0; row < m_nRows; ++row)
        if (GetRowHeight(row) > 0)
            FitRowHeight(row, false, dc.get());
    ResetScrollBars();
}

// Fits rows and columns together in one pass over the cells, so each cell is measured once for
// both directions. Rows outside the range given by the style keep their height and do not
// influence the widths.
void CGridCtrl::AutoSize()
{
    int first, last;
    MeasureRows(first, last, options.autoSizeStyle);
    // Hidden rows and columns stay hidden; the others start from nothing and grow to fit.
    std::vector<char> visibleCols(static_cast<size_t>(m_nCols), 0);
    // Visibility is recorded before the width is set to 0, because afterwards a column waiting to
    // grow could not be told from a hidden one.
    for (int col = 0; col < m_nCols; ++col)
        if ((visibleCols[static_cast<size_t>(col)] = GetColumnWidth(col) > 0))
            SetColumnWidth(col, 0, false);
    // Rows restart at 1 rather than 0, because the measuring loop skips rows of height 0 as
    // hidden. A visible row set to 0 would be passed over and vanish.
    for (int row = first; row <= last && row < m_nRows; ++row)
        if (GetRowHeight(row) > 0)
            SetRowHeight(row, 1, false);
    auto dc = tvplatform::DeviceContext::CreateMemory();
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange(first, 0, last, m_nCols - 1));
    // The size of visibleCols is a second limit, since the owner of a virtual grid may add columns
    // while it supplies cells, and those have no entry.
    for (int col = 0; col < m_nCols && col < static_cast<int>(visibleCols.size()); ++col) {
        if (!visibleCols[static_cast<size_t>(col)])
            continue;
        for (int row = first; row <= last && row < m_nRows && col < m_nCols; ++row) {
            if (GetRowHeight(row) <= 0)
                continue;
            // Fetching the cell can run the owner's code, which may reduce the counts, so row and
            // column are checked again before their sizes are read or set.
            CGridCellBase* cell = GetCell(row, col);
            if (!cell || col >= m_nCols || row >= m_nRows)
                continue;
            tvplatform::SizeI size = cell->GetCellExtent(dc.get());
            if (size.cx > GetColumnWidth(col))
                SetColumnWidth(col, size.cx, false);
            if (size.cy > GetRowHeight(row))
                SetRowHeight(row, size.cy, false);
        }
    }
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange());
    ResetScrollBars();
    Refresh();
}

// Widens the last visible column to fill the space left in the window. Hidden columns at the end
// are skipped, and nothing happens if the search ends at column 0 or the grid has no columns.
void CGridCtrl::ExpandLastColumn()
{
    int last = m_nCols - 1;
    while (last > 0 && GetColumnWidth(last) == 0)
        --last;
    if (last <= 0)
        return;
    if (m_hWnd)
        tvplatform::SetScrollBar(m_hWnd, tvplatform::ScrollBarKind::Horizontal, tvplatform::ScrollBarInfo{});
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    // With a client width of 500 and columns totalling 420, 80 pixels are spare, and a last column
    // of 60 becomes 140. When the columns already fill the window, the difference is zero or
    // negative and the width stays.
    std::int64_t extra = width - GetVirtualWidth();
    if (extra > 0)
        SetColumnWidth(last, GetColumnWidth(last) + static_cast<int>(extra), false);
    Refresh();
    ResetScrollBars();
}

// ---------------------------------------------------------------------------------------------
// Fonts and system colours

int CGridCtrl::GetMouseScrollLines() const
{
    return tvplatform::WheelScrollLines();
}

// Turning drawing off only records the flag. Turning it on again refreshes the grid, and updates
// the scroll bars first if asked, so a run of changes can be shown in one go.
void CGridCtrl::SetRedraw(bool allowDraw, bool resetScrollBars)
{
    m_bAllowDraw = allowDraw;
    if (allowDraw && resetScrollBars)
        ResetScrollBars();
    if (allowDraw)
        Refresh();
}

// The message parameter carries a pointer to a Font, and null is ignored. The font goes to the
// four default cells only; fonts set on individual cells are not touched here.
void CGridCtrl::OnSetFont(WParam font, bool)
{
    const auto* created = reinterpret_cast<const tvplatform::Font*>(font);
    if (!created)
        return;
    tvplatform::LogFontRecord record = created->Record();
    for (auto& cell : m_cellDefaults)
        cell->SetFont(&record);
    if (m_bAllowDraw)
        Refresh();
}

// Moves the default cells to the new system colours, but only where a cell still has the old one,
// so a colour chosen by the program survives. The stored old values serve that comparison and are
// therefore replaced only after the loop.
void CGridCtrl::OnSysColorChange()
{
    GridColor windowText = tvplatform::GetSystemColor(tvplatform::kColorWindowText);
    GridColor window = tvplatform::GetSystemColor(tvplatform::kColorWindow);
    for (auto& cell : m_cellDefaults) {
        if (cell->GetTextClr() == m_crWindowText)
            cell->SetTextClr(windowText);
        if (cell->GetBackClr() == m_crWindowColour)
            cell->SetBackClr(window);
    }
    GridColor shadow = tvplatform::GetSystemColor(tvplatform::kColorBtnShadow);
    // The background follows the new shadow colour only if it still equals the old one, so this
    // test must come before m_crShadow is updated.
    if (m_crBkColour == m_crShadow)
        m_crBkColour = shadow;
    m_crWindowText = windowText;
    m_crWindowColour = window;
    m_cr3DFace = tvplatform::GetSystemColor(tvplatform::kColorBtnFace);
    m_crShadow = shadow;
}
