// Scroll bars and scrolling of the grid: by line, page, thumb and wheel, and into view.
#include "grid/GridCtrl.h"

#include "grid/GridCheck.h"
#include "platform/SystemMetrics.h"

#include <algorithm>
#include <climits>

using tvplatform::ScrollBarInfo;
using tvplatform::ScrollBarKind;

namespace {

ScrollBarKind Bar(bool vertical)
{
    return vertical ? ScrollBarKind::Vertical : ScrollBarKind::Horizontal;
}

} // namespace

void CGridCtrl::ResetScrollBars()
{
    // Dropped before the early returns, so that even a window without an area keeps no outdated
    // top-left cell.
    m_idTopLeftCell = GridCellId();
    if (!m_hWnd || !m_bAllowDraw)
        return;
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    if (width <= 0 || height <= 0)
        return;
    // The client area as it would be without the bars that are shown.
    if (m_nBarState & 2)
        width += tvplatform::GetSystemMetric(tvplatform::kSmCxVScroll) + tvplatform::GetSystemMetric(tvplatform::kSmCxBorder);
    if (m_nBarState & 1)
        height += tvplatform::GetSystemMetric(tvplatform::kSmCyHScroll) + tvplatform::GetSystemMetric(tvplatform::kSmCyBorder);

    // The bars change the client area; the size messages that follow would measure a half-done
    // state, so this call decides alone.
    bool wasResetting = m_bInOnSize;
    m_bInOnSize = true;
    // Reads the bar first and changes only range, page and position. The position is pulled into
    // the new range: at 500 with a new maximum of 300 it becomes 300.
    auto apply = [&](ScrollBarKind bar, int maximum, int page) {
        ScrollBarInfo info = tvplatform::GetScrollBar(m_hWnd, bar);
        info.minimum = 0;
        info.maximum = maximum;
        info.page = maximum == 0 ? 0 : page;
        info.position = std::clamp(info.position, 0, std::max(maximum, 0));
        tvplatform::SetScrollBar(m_hWnd, bar, info);
    };
    int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    // The fixed rows or columns fill the window, so nothing is left to scroll and both bars go.
    if (width <= fixedWidth || height <= fixedHeight) {
        m_nBarState = 0;
        m_nHScrollMax = m_nVScrollMax = 0;
        apply(ScrollBarKind::Horizontal, 0, 0);
        apply(ScrollBarKind::Vertical, 0, 0);
        m_bInOnSize = wasResetting;
        return;
    }
    std::int64_t needV = GetVirtualHeight() - fixedHeight;
    std::int64_t needH = GetVirtualWidth() - fixedWidth;
    int widthAvailable = width;
    // Each bar takes room from the other direction, so the vertical need is tested first, then the
    // horizontal one in the narrowed width, and showV once more in the reduced height. With
    // 17-pixel bars, a client of 400 by 300, fixed parts of 50 and 20, needH 340 and needV 290:
    // 280 < 290 narrows the width to 383, then 333 < 340 lowers the height to 283, and both bars
    // show. Without the vertical bar the 350 pixels would have been enough.
    if (height - fixedHeight < needV)
        widthAvailable -= tvplatform::GetSystemMetric(tvplatform::kSmCxVScroll);
    int heightAvailable = height;
    if (widthAvailable - fixedWidth < needH)
        heightAvailable -= tvplatform::GetSystemMetric(tvplatform::kSmCyHScroll);
    bool showV = heightAvailable - fixedHeight < needV;
    bool showH = widthAvailable - fixedWidth < needH;
    // Positions count pixels from 0, so 1000 pixels of scrolled content give a maximum of 999.
    m_nVScrollMax = showV ? static_cast<int>(needV - 1) : 0;
    m_nHScrollMax = showH ? static_cast<int>(needH - 1) : 0;
    // Bit 1 stands for the horizontal bar and bit 2 for the vertical one. The next call reads them
    // to add the bars back to the client area.
    m_nBarState = (showH ? 1 : 0) | (showV ? 2 : 0);
    GridCheck(m_nVScrollMax != INT_MAX && m_nHScrollMax != INT_MAX, "GridCtrl", 3917);
    apply(ScrollBarKind::Horizontal, m_nHScrollMax, widthAvailable - fixedWidth);
    apply(ScrollBarKind::Vertical, m_nVScrollMax, heightAvailable - fixedHeight);
    // Puts back the value found on entry instead of false, so a call made while a resize is being
    // handled does not reopen OnSize too early.
    m_bInOnSize = wasResetting;
    // Applying the bars can move the position, so a cell remembered meanwhile may no longer be the
    // top-left one.
    m_idTopLeftCell = GridCellId();
}

// Stores the position as given, with no clamping, and tells the parent with GRN_SCROLLED. It does
// not repaint: callers invalidate when the view has changed.
void CGridCtrl::SetScrollPos32(ScrollBarKind bar, int position, bool)
{
    m_idTopLeftCell = GridCellId();
    ScrollBarInfo info = tvplatform::GetScrollBar(m_hWnd, bar);
    info.position = position;
    tvplatform::SetScrollBar(m_hWnd, bar, info);
    SendMessageToParent(0, 0, GRN_SCROLLED);
}

// With trackPosition it returns where the thumb is being dragged, which can differ from the
// position last set.
int CGridCtrl::GetScrollPos32(ScrollBarKind bar, bool trackPosition) const
{
    ScrollBarInfo info = tvplatform::GetScrollBar(m_hWnd, bar);
    return trackPosition ? info.trackPosition : info.position;
}

void CGridCtrl::OnSize(int, int)
{
    if (m_bInOnSize)
        return;
    // Ending the edit can bring on another size message, which the flag turns away. It is cleared
    // again before ResetScrollBars, which raises it for itself.
    m_bInOnSize = true;
    EndEditing();
    m_bInOnSize = false;
    ResetScrollBars();
}

void CGridCtrl::OnHScroll(unsigned code)
{
    OnScroll(false, code);
}

void CGridCtrl::OnVScroll(unsigned code)
{
    OnScroll(true, code);
}

// Shared by both directions: reads the state of one bar, works out the new position for the code,
// stores it through SetScrollPos32 and repaints.
void CGridCtrl::OnScroll(bool vertical, unsigned code)
{
    // Only vertical scrolling takes the focus, which is why EnsureVisible saves and restores it
    // around the messages it sends.
    if (vertical)
        tvplatform::SetFocusWindow(m_hWnd);
    // Comes before the position and top-left cell are read, as closing an editor may change the
    // grid.
    EndEditing();
    ScrollBarKind bar = Bar(vertical);
    int position = GetScrollPos32(bar);
    GridCellId topLeft = GetTopleftNonFixedCell();
    int maximum = GetScrollMax(bar);
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    int first = vertical ? topLeft.row : topLeft.col;
    // A page is the client area without the fixed part, which stays in place while the rest
    // scrolls.
    int page = vertical ? height - GetFixedRowHeight() : width - GetFixedColumnWidth();
    auto invalidate = [this] { Refresh(); };

    switch (code) {
    case tvplatform::kScrollLineUp: {
        int next = position;
        if (LineStep(vertical, false, first, next)) {
            SetScrollPos32(bar, next);
            invalidate();
        }
        break;
    }
    case tvplatform::kScrollLineDown: {
        int next = position;
        if (LineStep(vertical, true, first, next)) {
            SetScrollPos32(bar, next);
            // LineStep can succeed without moving, when only hidden lines are left; then there is
            // nothing to repaint.
            if (next != position)
                invalidate();
        }
        break;
    }
    case tvplatform::kScrollPageUp:
        if (position > 0) {
            SetScrollPos32(bar, std::max(0, position - page));
            invalidate();
        }
        break;
    case tvplatform::kScrollPageDown:
        if (position < maximum) {
            // Added in 64 bits so that a large position plus a page cannot overflow before the cut
            // to the maximum. From 900 with a page of 300 and a maximum of 1000 it goes to 1000.
            SetScrollPos32(bar, static_cast<int>(std::min<std::int64_t>(maximum, std::int64_t(position) + page)));
            invalidate();
        }
        break;
    case tvplatform::kScrollTop:
        if (position > 0) {
            SetScrollPos32(bar, 0);
            invalidate();
        }
        break;
    case tvplatform::kScrollBottom:
        if (position < maximum) {
            SetScrollPos32(bar, maximum);
            invalidate();
        }
        break;
    case tvplatform::kScrollThumbPosition:
    case tvplatform::kScrollThumbTrack: {
        SetScrollPos32(bar, GetScrollPos32(bar, true));
        m_idTopLeftCell = GridCellId();
        // A drag that stays within the same top-left cell leaves the view as it is, so it repaints
        // only when that cell changes.
        if (GetTopleftNonFixedCell() != topLeft)
            invalidate();
        break;
    }
    default:
        break;
    }
}

// Works out one line step without touching the bar. It takes the index of the top-left line and
// changes position only when it returns true. OnScroll applies the result at once, while
// ScrollNearRow chains many steps before it applies one.
bool CGridCtrl::LineStep(bool vertical, bool forward, int first, int& position) const
{
    const GridSizes& sizes = vertical ? m_arRowHeights : m_arColWidths;
    const int fixed = vertical ? m_nFixedRows : m_nFixedCols;
    const int count = vertical ? m_nRows : m_nCols;
    if (forward) {
        // On by the size of the first shown line from the top-left one (not past the last).
        if (position >= GetScrollMax(Bar(vertical)) || first >= count)
            return false;
        // Hidden lines have size 0 and would give a step that goes nowhere. With sizes 0, 0, 30
        // from first, the step is 30.
        int index = first;
        while (index < count - 1 && sizes.Get(index) == 0)
            ++index;
        position += sizes.Get(index);
        return true;
    }
    // Back by the size of the nearest shown line before the top-left one (not into the fixed ones).
    if (position <= 0 || first <= fixed)
        return false;
    // The walk passes over hidden lines but stops at the first line after the fixed ones, whatever
    // its size.
    int index = first - 1;
    while (index > fixed && sizes.Get(index) == 0)
        --index;
    position = std::max(0, position - sizes.Get(index));
    return true;
}

// Turns the wheel into vertical scroll messages that are posted, so OnVScroll handles them later,
// one step each. A positive delta scrolls up.
void CGridCtrl::OnMouseWheel(unsigned, int delta)
{
    auto post = [this](unsigned code, int times) {
        for (int i = 0; i < times; ++i)
            tvplatform::PostWindowMessage(m_hWnd, tvplatform::kMsgVScroll, code, 0);
    };
    // -1 selects whole pages, one for each notch of 120.
    if (m_nRowsPerWheelNotch == -1) {
        int notches = delta / 120;
        if (notches > 0)
            post(tvplatform::kScrollPageUp, notches);
        else if (notches < 0)
            post(tvplatform::kScrollPageDown, -notches);
        return;
    }
    // Multiplied before dividing, so part of a notch can still count: 3 rows with a delta of 60
    // give 180 / 120 = 1 line. A delta of -120 gives three lines down.
    int lines = m_nRowsPerWheelNotch * delta / 120;
    if (lines > 0)
        post(tvplatform::kScrollLineUp, lines);
    else if (lines < 0)
        post(tvplatform::kScrollLineDown, -lines);
}

// Scrolls in two stages. First it sends one line step for each shown line between the visible
// range and the cell; then it steps on while the cell is still cut off at the right or bottom. The
// messages are sent, not posted, so each step is done before the next measurement.
void CGridCtrl::EnsureVisible(int row, int col)
{
    if (!IsValid(row, col))
        return;
    GridCellRange visible = GetVisibleNonFixedCellRange();
    tvplatform::WindowHandle focus = tvplatform::FocusWindow();
    auto send = [this](unsigned message, unsigned code, int times) {
        for (int i = 0; i < times; ++i)
            tvplatform::SendWindowMessage(m_hWnd, message, code, 0);
    };
    // Counts only lines with a size, as LineStep passes hidden ones within a single step. With row
    // 10 the last visible, row 14 the target and row 12 hidden, three steps are needed.
    auto countShown = [](const GridSizes& sizes, int from, int to) {
        int shown = 0;
        for (int i = from; i <= to; ++i)
            shown += sizes.Get(i) > 0;
        return shown;
    };
    if (col >= m_nFixedCols) {
        if (col > visible.maxCol)
            send(tvplatform::kMsgHScroll, tvplatform::kScrollLineDown, countShown(m_arColWidths, visible.maxCol + 1, col));
        else if (col < visible.minCol)
            send(tvplatform::kMsgHScroll, tvplatform::kScrollLineUp, countShown(m_arColWidths, col, visible.minCol - 1));
    }
    if (row >= m_nFixedRows) {
        if (row > visible.maxRow)
            send(tvplatform::kMsgVScroll, tvplatform::kScrollLineDown, countShown(m_arRowHeights, visible.maxRow + 1, row));
        else if (row < visible.minRow)
            send(tvplatform::kMsgVScroll, tvplatform::kScrollLineUp, countShown(m_arRowHeights, row, visible.minRow - 1));
    }
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    // A step that cannot move any further ends the loop.
    tvplatform::RectI rect;
    // Also stops once the cell's left edge reaches the fixed columns, so a cell wider than the
    // window does not scroll out on the other side. The cell is checked again each time, since
    // every step notifies the parent, which may change the counts.
    while (IsValid(row, col) && GetCellRect(row, col, rect) && rect.right > width && rect.left > GetFixedColumnWidth()) {
        int before = GetScrollPos32(ScrollBarKind::Horizontal);
        send(tvplatform::kMsgHScroll, tvplatform::kScrollLineDown, 1);
        if (GetScrollPos32(ScrollBarKind::Horizontal) == before)
            break;
    }
    while (IsValid(row, col) && GetCellRect(row, col, rect) && rect.bottom > height && rect.top > GetFixedRowHeight()) {
        int before = GetScrollPos32(ScrollBarKind::Vertical);
        send(tvplatform::kMsgVScroll, tvplatform::kScrollLineDown, 1);
        if (GetScrollPos32(ScrollBarKind::Vertical) == before)
            break;
    }
    if (tvplatform::FocusWindow() != focus)
        tvplatform::SetFocusWindow(focus);
}

// Jumps most of the way to a far row with one position change, one notice and one repaint, where
// EnsureVisible would take a message for each line. It returns true only if it moved, and leaves
// about a screen of steps for EnsureVisible, so that the end position stays the same.
bool CGridCtrl::ScrollNearRow(int row)
{
    if (!m_hWnd || !options.farRowJumps || row < m_nFixedRows || row >= m_nRows)
        return false;
    const GridCellRange visible = GetVisibleNonFixedCellRange();
    const bool down = row > visible.maxRow;
    if (!down && row >= visible.minRow)
        return false;
    auto shown = [this](int from, int to) {
        int n = 0;
        for (int i = from; i <= to; ++i)
            n += m_arRowHeights.Get(i) > 0;
        return n;
    };
    // The line steps EnsureVisible takes toward the row, and those of one screen.
    const int steps = down ? shown(visible.maxRow + 1, row) : shown(row, visible.minRow - 1);
    // At least 1, so that a view with no shown row still leaves a step over.
    const int screen = std::max(1, shown(visible.minRow, visible.maxRow));
    // With 20 rows on screen, 40 steps or fewer are left to EnsureVisible. For 100 steps the loop
    // below plays through 80 and leaves 20.
    if (steps <= 2 * screen)
        return false;
    // Where all but a screen of the steps lead, each step as its message takes it. A step that
    // does not move leaves every later one where it is.
    const int start = GetScrollPos32(ScrollBarKind::Vertical);
    int position = start;
    int taken = 0;
    bool stuck = false;
    for (; taken < steps - screen; ++taken) {
        int next = position;
        if (!LineStep(true, down, TopleftIndexAt(true, position), next) || next == position) {
            stuck = true;
            break;
        }
        position = next;
    }
    if (!stuck) {
        // From there EnsureVisible counts its steps afresh: they must be the ones left.
        const int top = TopleftIndexAt(true, position);
        // Rows of unequal height can change how many fit on the screen, and with it the count
        // EnsureVisible would make from the new top. If it differs from the steps left, the jump
        // is given up with nothing changed.
        const int left = down ? shown(LastVisibleRowFrom(top) + 1, row) : shown(row, top - 1);
        if (left != steps - taken)
            return false;
    }
    if (position == start)
        return false;
    // Done only once the jump is certain, so the returns above leave an open editor alone.
    EndEditing();
    SetScrollPos32(ScrollBarKind::Vertical, position);
    Refresh();
    return true;
}
