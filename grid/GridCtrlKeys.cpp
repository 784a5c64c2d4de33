// The grid's keyboard: focus moves, selection by Shift, paging, Home and End, typing and F2.
#include "grid/GridCtrl.h"

#include "grid/GridCellBase.h"
#include "grid/GridCellCombo.h"
#include "grid/GridCellDateTime.h"

using namespace tvplatform;

namespace {

// The scroll step a key move takes when the new focus cell is out of view.
enum class Step { None, Down, Up, Right, Left, TabForward, TabBack };

} // namespace

// Asking for Tab keeps a surrounding dialog from using it to change controls. While Ctrl is held
// the dialog gets it back, so the user can still leave the grid.
unsigned CGridCtrl::OnGetDlgCode() const
{
    if (options.handleTabKey && !IsKeyDown(kVkControl))
        return kDlgWantArrows | kDlgWantTab | kDlgWantChars;
    return kDlgWantArrows | kDlgWantChars;
}

// First the switch works out the next focus cell without moving anything but the scroll position.
// Then selection, focus and the notification follow, and last the scrolling that brings the cell
// into view.
void CGridCtrl::OnKeyDown(unsigned key, unsigned, unsigned)
{
    if (options.spanOnly) {
        SendWindowMessage(GetOwner(), kMsgKeyDown, key, 0);
        return;
    }
    if (!IsValid(m_idCurrentCell))
        return;
    bool ctrl = IsKeyDown(kVkControl);
    bool shift = IsKeyDown(kVkShift);
    // No case below handles 'A', so after selecting, the switch leaves through its default.
    if (ctrl && key == 'A')
        OnEditSelectAll();

    const GridCellId current = m_idCurrentCell;
    GridCellId next = current;
    int lastCol = m_nCols - 1 - (options.fillerColumn ? 1 : 0);
    // Moves to the left and Home stop here and don't enter the fixed or span columns: with 1 fixed
    // and 2 span columns this is column 3.
    int firstScrollCol = m_nFixedCols + options.spanColumns;
    Step step = Step::None;
    bool horizontal = false, vertical = false;

    switch (key) {
    case kVkDown:
    case kVkReturn: {
        int row = current.row + 1;
        // Rows of zero height are hidden and passed over. If none is left, `next` stays the
        // current cell and the method ends at the comparison after the switch.
        while (row < m_nRows && GetRowHeight(row) == 0)
            ++row;
        if (row < m_nRows)
            next.row = row;
        step = Step::Down;
        break;
    }
    case kVkUp: {
        int row = current.row - 1;
        while (row >= m_nFixedRows && GetRowHeight(row) == 0)
            --row;
        if (row >= m_nFixedRows)
            next.row = row;
        step = Step::Up;
        break;
    }
    case kVkTab:
    case kVkRight:
    case kVkLeft:
        if (key == kVkRight || (key == kVkTab && !shift)) {
            int col = current.col + 1;
            while (col <= lastCol && GetColumnWidth(col) == 0)
                ++col;
            step = Step::Right;
            // Past the last column, Right stays where it is, while Tab goes on to the first
            // scrollable column of the next row.
            if (col <= lastCol) {
                next.col = col;
            } else if (key == kVkTab && current.row < m_nRows - 1) {
                next = GridCellId(current.row + 1, firstScrollCol);
                step = Step::TabForward;
            }
        } else {
            int col = current.col - 1;
            while (col >= firstScrollCol && GetColumnWidth(col) == 0)
                --col;
            step = Step::Left;
            // The mirror image: Shift+Tab before the first scrollable column goes to the last
            // column of the row above.
            if (col >= firstScrollCol) {
                next.col = col;
            } else if (key == kVkTab && current.row > m_nFixedRows) {
                next = GridCellId(current.row - 1, lastCol);
                step = Step::TabBack;
            }
        }
        break;
    case kVkPageUp:
    case kVkPageDown: {
        int before = GetTopleftNonFixedCell().row;
        // The message is handled before the call returns, so the corner read next shows how far
        // the page really went. The focus moves by the same number of rows: from top row 5 to 25,
        // focus row 8 becomes 28. If nothing scrolled, the focus goes to the first or last row.
        SendWindowMessage(m_hWnd, kMsgVScroll, key == kVkPageUp ? kScrollPageUp : kScrollPageDown, 0);
        int after = GetTopleftNonFixedCell().row;
        // The scrolling may have reached the owner, so the focus cell is tested again before it is
        // used.
        if (!IsValid(current))
            return;
        if (key == kVkPageUp)
            next.row = after == before ? m_nFixedRows : std::max(m_nFixedRows, current.row - (before - after));
        else
            next.row = after == before ? m_nRows - 1 : std::min(m_nRows - 1, current.row + (after - before));
        vertical = true;
        break;
    }
    case kVkHome: {
        SendWindowMessage(m_hWnd, kMsgHScroll, kScrollTop, 0);
        horizontal = true;
        int col = firstScrollCol;
        while (col < m_nCols - 1 && GetColumnWidth(col) == 0)
            ++col;
        next.col = col;
        if (ctrl) {
            SendWindowMessage(m_hWnd, kMsgVScroll, kScrollTop, 0);
            vertical = true;
            next.row = m_nFixedRows;
        }
        // Applies to plain Home as well as Ctrl+Home, and stops at the last row even if that one
        // is hidden.
        while (next.row < m_nRows - 1 && GetRowHeight(next.row) == 0)
            ++next.row;
        break;
    }
    case kVkEnd:
        if (ctrl) {
            // The last cell that holds something.
            bool found = false;
            // Searches from the bottom up and from right to left, so the lowest row with content
            // wins, and in it the rightmost such cell. In an empty grid the focus stays where it
            // was.
            for (int row = m_nRows - 1; row >= m_nFixedRows && !found; --row)
                for (int col = lastCol; col >= m_nFixedCols && !found && row < m_nRows; --col) {
                    CGridCellBase* cell = GetCell(row, col);
                    if (cell && !cell->IsEmpty()) {
                        next = GridCellId(row, col);
                        found = true;
                    }
                }
            // The cell found may lie in a hidden row; the focus then moves up to the next row with
            // a height.
            while (next.row > m_nFixedRows && next.row < m_nRows && GetRowHeight(next.row) == 0)
                --next.row;
        } else {
            SendWindowMessage(m_hWnd, kMsgHScroll, kScrollBottom, 0);
            horizontal = true;
            int col = lastCol;
            while (col > firstScrollCol && GetColumnWidth(col) == 0)
                --col;
            next.col = col;
        }
        break;
    case kVkDelete:
        // The grid removes nothing itself; what Delete does is up to the owner.
        SendWindowMessage(GetOwner(), kMsgKeyDown, kVkDelete, 0);
        return;
    case kVkF2:
        if (options.keysToOwner) {
            SendWindowMessage(GetOwner(), kMsgKeyDown, kVkF2, 0);
            return;
        }
        // No mouse is involved, so the point is given as -1, -1.
        OnEditCell(current.row, current.col, PointI{-1, -1}, kVkLButton);
        return;
    default:
        return;
    }

    if (next == m_idCurrentCell || !IsValid(next))
        return;
    // A selection begun with the mouse isn't disturbed. Otherwise the mode is set just for the
    // OnSelecting call, which gets the cell the selection extends to.
    if (m_MouseMode == GRM_NOTHING) {
        m_PrevSelectedCellMap.Clear();
        m_MouseMode = options.listMode ? GRM_SELECTROW : GRM_SELECTCELLS;
        // Without Shift the selection starts anew at the next cell. Tab counts as unshifted,
        // because Shift only reverses its direction.
        if (!shift || key == kVkTab)
            m_SelectionStartCell = next;
        else if (!IsValid(m_SelectionStartCell))
            m_SelectionStartCell = current;  // Shift extends from the focus when no start is set
        OnSelecting(next);
        m_MouseMode = GRM_NOTHING;
    }
    SetFocusCell(next);
    SendMessageToParent(next.row, next.col, GRN_SELCHANGING);
    // The owner may have changed the grid while it was told.
    if (!IsValid(next))
        return;
    // The step scrolls by one line in the direction of the key, and EnsureVisible covers whatever
    // distance remains.
    if (!IsCellVisible(next.row, next.col)) {
        switch (step) {
        case Step::TabForward:
            SendWindowMessage(m_hWnd, kMsgVScroll, kScrollLineDown, 0);
            // Tab has wrapped to the start of a row, so the view must return to the far left as
            // well; TabBack goes to the far right in the same way.
            SetScrollPos32(ScrollBarKind::Horizontal, 0);
            horizontal = vertical = true;
            break;
        case Step::TabBack:
            SendWindowMessage(m_hWnd, kMsgVScroll, kScrollLineUp, 0);
            SetScrollPos32(ScrollBarKind::Horizontal, GetScrollMax(ScrollBarKind::Horizontal));
            horizontal = vertical = true;
            break;
        case Step::Right:
            SendWindowMessage(m_hWnd, kMsgHScroll, kScrollLineDown, 0);
            horizontal = true;
            break;
        case Step::Down:
            SendWindowMessage(m_hWnd, kMsgVScroll, kScrollLineDown, 0);
            vertical = true;
            break;
        case Step::Left:
            SendWindowMessage(m_hWnd, kMsgHScroll, kScrollLineUp, 0);
            horizontal = true;
            break;
        case Step::Up:
            SendWindowMessage(m_hWnd, kMsgVScroll, kScrollLineUp, 0);
            vertical = true;
            break;
        case Step::None:
            break;
        }
        EnsureVisible(next);
        Refresh();
    }
    EnsureVisible(next);
    // Ends the scrolling as a scroll bar does on release, once for each direction that was
    // scrolled.
    if (horizontal)
        SendWindowMessage(m_hWnd, kMsgHScroll, kScrollEnd, 0);
    if (vertical)
        SendWindowMessage(m_hWnd, kMsgVScroll, kScrollEnd, 0);
}

// A typed character opens the editor of the focus cell and is passed to it as the key. Escape,
// Return and a handled Tab also arrive as characters and must not start an edit; an invalid focus
// cell is turned away by OnEditCell.
void CGridCtrl::OnChar(unsigned character, unsigned, unsigned)
{
    if (options.keysToOwner || options.spanOnly) {
        SendWindowMessage(GetOwner(), kMsgChar, character, 0);
        return;
    }
    if (!IsKeyDown(kVkControl) && m_MouseMode == GRM_NOTHING && character != kVkEscape && character != kVkReturn &&
        !(character == kVkTab && options.handleTabKey))
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, PointI{-1, -1}, character);
}

void CGridCtrl::OnImeChar(unsigned character)
{
    if (options.keysToOwner || options.spanOnly) {
        SendWindowMessage(GetOwner(), kMsgChar, character, 0);
        return;
    }
    if (!IsKeyDown(kVkControl) && m_MouseMode == GRM_NOTHING && character != kVkEscape)
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, PointI{-1, -1}, character);
}

// Alt with Up or Down opens the editor of a combo or date cell. True means the message is used up;
// other cells, other keys and a cell already being edited leave it to normal handling.
bool CGridCtrl::PreTranslateMessage(unsigned message, WParam wParam, LParam)
{
    if (message != kMsgSysKeyDown || (wParam != kVkUp && wParam != kVkDown) || !IsValid(m_idCurrentCell))
        return false;
    CGridCellBase* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col);
    if (!cell || cell->IsEditing())
        return false;
    if (!dynamic_cast<CGridCellCombo*>(cell) && !dynamic_cast<CGridCellDateTime*>(cell))
        return false;
    OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, PointI{-1, -1}, static_cast<unsigned>(wParam));
    return true;
}
