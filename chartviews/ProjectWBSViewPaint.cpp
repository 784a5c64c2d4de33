/*
 * Paints the view's own marks on top of the chart: the plus and minus squares of the summaries,
 * then the frame of the current item with the focus rectangle of its cell. PaintViewMarks is the
 * entry and draws nothing without a WBS style. The frame comes last, so it lies over the squares
 * where they overlap. Only the squares are limited to the clip rectangle here.
 */
#include "chartviews/ProjectWBSView.h"

#include "document/ProjectDocument.h"
#include "graphics/DeviceContext.h"
#include "viewstyles/WBSOutlineState.h"
#include "viewstyles/WBSViewStyle.h"

#include <vector>

namespace {

constexpr tvplatform::ColorValue kSymbolColor = 0x7F7F7F;
constexpr tvplatform::ColorValue kRed = 0x0000FF;            // red in the low byte
constexpr tvplatform::ColorValue kCellFocusColor = 0xFFFF00;

tvplatform::RectI ToRect(const ChartRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Rectangles that merely touch don't meet: one ending at x 10 and one starting at x 10 give false.
bool Meets(const ChartRect& a, const ChartRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void CProjectWBSView::PaintViewMarks(tvplatform::DeviceContext& dc, const ChartRect& clip)
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return;
    if (style->m_outlineSymbolPos != 0)
        DrawOutlineSymbols(dc, clip, style->m_outlineSymbolPos);
    DrawCurrentItemFrame(dc);
}

void CProjectWBSView::DrawOutlineSymbols(tvplatform::DeviceContext& dc, const ChartRect& clip, int position)
{
    tvplatform::PenSpec pen;
    pen.color = kSymbolColor;
    pen.width = 1;
    dc.SelectPen(pen);
    tvplatform::BrushSpec hollow;
    hollow.hollow = true;
    // The hollow brush keeps the inside of each square as the chart drew it.
    dc.SelectBrush(hollow);
    std::vector<ChartItemHandle> items;
    DisplayedItemsNear(clip, 0, items);
    for (ChartItemHandle item : items) {
        ChartRect box;
        // DisplayedItemsNear gives candidates only, so each box is tested against the clip itself.
        if (!m_chart.GetItemRect(-5, item, box) || !Meets(box, clip))
            continue;
        const int state = GetSummaryItemState(item);
        if (state == 0)
            continue;
        const ChartRect square = OutlineSymbolRect(position, box);
        dc.Rectangle(ToRect(square));
        // A minus on an expanded summary, a plus on a collapsed or partly expanded one.
        const int middleY = (square.top + square.bottom) / 2;
        dc.MoveTo(square.left + 2, middleY);
        dc.LineTo(square.right - 2, middleY);
        if (state != 1) {
            // The upright stroke turns the minus into a plus. In a square from 10 to 20 both
            // strokes run from 12 to 18, crossing at 15.
            const int middleX = (square.left + square.right) / 2;
            dc.MoveTo(middleX, square.top + 2);
            dc.LineTo(middleX, square.bottom - 2);
        }
    }
}

void CProjectWBSView::DrawCurrentItemFrame(tvplatform::DeviceContext& dc)
{
    ChartRect bounds;
    if (!m_currentItem || !m_chart.GetItemRect(-1, m_currentItem, bounds))
        return;
    const int row = RowOfItem(m_currentItem);
    CWBSViewStyle* style = GetWBSStyle();
    // The grid is number 1 for non-summary rows and 0 for the others. A box with a single cell
    // gets no focus rectangle, as the outer frame already marks it.
    if (style && row >= 0 && row < m_document.GetRowCount() && m_currentCell >= 0 &&
        style->GetFieldGrid(m_document.IsNonSummaryRow(row) ? 1 : 0).GetCellCount() > 1) {
        ChartRect cell;
        // A part number of 0 or more asks for that cell, where -1 above asked for the whole item.
        if (m_chart.GetItemRect(m_currentCell, m_currentItem, cell)) {
            // The cell's focus rectangle: a dotted frame on the focus colour.
            const tvplatform::RectI focus{cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1};
            // The solid frame goes first so that its colour shows between the dots of the black
            // line drawn over it.
            dc.FrameRect(focus, kCellFocusColor);
            tvplatform::PenSpec dotted;
            dotted.style = tvplatform::kPenDot;
            dotted.width = 1;
            dotted.color = 0;
            dc.SelectPen(dotted);
            tvplatform::BrushSpec hollow;
            hollow.hollow = true;
            dc.SelectBrush(hollow);
            dc.Rectangle(focus);
        }
    }
    // The red frame 4 pixels outside the box (its right and bottom lines one pixel further out).
    dc.FrameRect({bounds.left - 4, bounds.top - 4, bounds.right + 5, bounds.bottom + 5}, kRed);
}
