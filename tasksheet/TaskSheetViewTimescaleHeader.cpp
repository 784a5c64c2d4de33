// The timescale labels in the header cell of the Gantt column: one or two tiers of labelled
// columns that follow the chart's horizontal scroll position.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "graphics/DeviceContext.h"
#include "platform/GdiTypes.h"
#include "records/ProjectRecords.h"
#include "values/DateType.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>

// Uses the header height and label margin that PrepareTimescaleFrom stores, so that must have run
// first. Returns true even when there is no pane or style and nothing is drawn.
bool CProjectTaskSheetView::DrawTimescaleHeader(tvplatform::DeviceContext& dc, int left, int top, int right, int bottom)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return true;
    const int h = m_nHeaderTextHeight;
    // The labels take the bottom h pixels: in a cell from 0 to 50 with h 20 they start at 30. A
    // height that is zero or does not fit gives them the whole cell.
    const int y0 = h > 0 && h < bottom - top ? bottom - h : top;
    const bool printing = dc.IsPrinting() || m_printState != 0;
    if (style->m_timescale.m_twotiers) {
        // Tier 0 is drawn in the lower half, next to the chart, and tier 1 above it.
        const int mid = (bottom + y0) / 2;
        DrawTimescaleTier(dc, 0, left, mid, right, bottom, printing);
        DrawTimescaleTier(dc, 1, left, y0, right, mid, printing);
        if (style->m_timescale.m_separator) {
            dc.MoveTo(left - 4, mid);
            dc.LineTo(right + 4, mid);
        }
    } else {
        DrawTimescaleTier(dc, 0, left, y0, right, bottom, printing);
    }
    if (y0 != top) {
        dc.MoveTo(left - 4, y0);
        dc.LineTo(right + 4, y0);
    }
    return true;
}

// Finds the step at the left edge, then walks right cell by cell, turning step numbers into dates,
// dates into chart positions and those into pixels, until a cell reaches the right edge.
void CProjectTaskSheetView::DrawTimescaleTier(tvplatform::DeviceContext& dc, int tierIndex, int left, int top,
                                              int right, int bottom, bool printing)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return;
    ChartPoint scroll;
    // On screen the left edge is the pane's scroll position, and nothing is drawn if the pane does
    // not supply it. Printing starts from m_nPrintChartLeft instead.
    if (!printing && !m_pGanttPane->Send(CCM_GETSCROLLPOS, 0, &scroll))
        return;
    const int x0 = printing ? m_nPrintChartLeft : scroll.x;
    const CGanttTimescale::STier& tier = style->m_timescale.m_tiers[tierIndex];
    const int units = CGanttDateGeometry::NormalUnit(tier.units);
    const int count = std::max(1, tier.count);
    CProjectRecords& records = m_document.GetRecords();
    const bool relative = tier.format >= 1 && tier.format <= 3;

    DateValue start;
    ChartXToDate(x0, start);
    const int first = UnitIndexOfDate(start, units);
    // Starting on a multiple of count keeps the cells in place while the chart scrolls. The extra
    // step back covers a partly visible cell and negative indexes, where division truncates toward
    // zero: with count 3, index 7 starts at 3 and index -7 at -9.
    long long k = static_cast<long long>(count) * (first / count - 1);
    DateValue base = m_ganttGeometry.GetOrigin();
    if (!base.IsValid())
        return;
    // Only this local copy is moved; the origin held by the geometry stays as it was.
    if (units == TSU_WEEK)
        records.SnapDateToWeekStart(base, tier.origin, DU_WEEKS, relative);
    // Relative labels count from the tier's reference date.
    int numberShift = 0;
    // With any other origin the shift stays 0. A reference at index 5 makes step 7 show as 2.
    if (relative && tier.origin >= 1 && tier.origin <= 4) {
        const DateValue reference = tier.origin == 1   ? records.Status().GetProjectFinish()
                                    : tier.origin == 2 ? m_EarliestStart
                                    : tier.origin == 3 ? m_LatestStart
                                                       : records.ResolveRangeDate(DateValue::Empty(), DateValue::Empty(), 4, true);
        if (reference.IsValid())
            numberShift = UnitIndexOfDate(reference, units);
    }
    const int dpi = std::max(1, dc.PixelsPerInchX());
    const tvplatform::RectI tierRect{left, top, right, bottom};
    // One height measured from fixed letters keeps all labels of the tier on the same line,
    // whatever their text.
    const int textHeight = dc.GetTextExtent("Xy").cy;
    // A cell per step; a step that leaves the valid dates ends the row of labels.
    for (int guard = 0; guard < 100000; ++guard, k += count) {
        DateValue cellStart, cellEnd;
        // Each edge is stepped from the base, not from the previous cell, so no rounding builds up
        // along the row.
        StepDateByTimescaleUnit(base, cellStart, static_cast<int>(std::clamp<long long>(k, INT32_MIN, INT32_MAX)), units);
        StepDateByTimescaleUnit(base, cellEnd, static_cast<int>(std::clamp<long long>(k + count, INT32_MIN, INT32_MAX)), units);
        if (!cellStart.IsValid() || !cellEnd.IsValid())
            break;
        int xs = DateToChartX(cellStart) - x0;
        int xe = DateToChartX(cellEnd) - x0;
        if (!printing) {
            // Chart units are 144 to the inch, so 90 units become 60 pixels at 96 pixels per inch.
            // When printing they are used unscaled.
            xs = tvplatform::MulDiv(xs, dpi, 144);
            xe = tvplatform::MulDiv(xe, dpi, 144);
        }
        const tvplatform::RectI cell{left + xs - 4, top, left + xe - 4, bottom};
        const int n = static_cast<int>(k) - numberShift;
        std::string text;
        if (tier.showrange) {
            DateValue last = cellEnd;
            // One second is taken off so that the range ends inside the cell: a cell ending at
            // midnight on 8 January shows 7 January. The subtraction is made on linear days
            // because the fraction of a negative OLE date runs the other way.
            last.m_dt = CGanttDateGeometry::OleDate(CGanttDateGeometry::LinearDays(cellEnd.m_dt) - 1.0 / 86400.0);
            FormatTimescaleLabelRange(records.Settings().DisplayDates(), text, units, tier.format, cellStart, n, last, n + count - 1);
        } else {
            FormatTimescaleLabel(units, records.Settings().DisplayDates(), text, cellStart, n, tier.format);
        }
        if (!text.empty()) {
            const int textWidth = dc.GetTextExtent(text).cx;
            const int width = cell.right - cell.left;
            int margin = m_nLabelMargin;
            // A tight cell shares out what room is left: 40 pixels for a 36 pixel text gives a
            // margin of 2. Text wider than the cell gets 0.
            if (width < textWidth + 2 * margin)
                margin = std::max(0, (width - textWidth) / 2);
            int x = cell.left + (width - textWidth + 1) / 2;
            if (tier.align == 0)
                x = cell.left + margin;
            else if (tier.align == 2)
                x = cell.right - textWidth - margin + 1;
            int y = (top + bottom) / 2 - textHeight / 2;
            if (tierIndex == 1 || printing)
                y -= 1;
            // Limits the text to the part of its cell inside the tier, so cells cut by either edge
            // do not draw outside it.
            tvplatform::RectI clip{std::max(cell.left, tierRect.left), std::max(cell.top, tierRect.top),
                                   std::min(cell.right, tierRect.right), std::min(cell.bottom, tierRect.bottom)};
            if (clip.left < clip.right && clip.top < clip.bottom)
                dc.ExtTextOut(x, y, tvplatform::kTextOutClipped, &clip, text);
        }
        if (tier.ticks && cell.right > left && cell.right < right) {
            dc.MoveTo(cell.right + 1, top);
            dc.LineTo(cell.right + 1, bottom);
        }
        if (cell.right >= right)
            break;
    }
}

bool CProjectTaskSheetView::HasTimescaleFlag() const
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    return style && style->m_ganttchart && style->m_timescale.m_twotiers;
}
