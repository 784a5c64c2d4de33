// A picture of part of the grid: its headings and a range of rows, with the chart of a chart
// window in the last column (the task sheet with its Gantt chart, copied or saved).
#include "grid/GridCtrl.h"

#include "grid/GridChartPicture.h"

#include <algorithm>

using tvplatform::DeviceContext;
using tvplatform::PointI;
using tvplatform::RectI;

namespace {

// The largest side of an image surface.
constexpr int kMostBitmapSide = 32767;

} // namespace

bool CGridCtrl::RenderRowsToBitmap(const RectI& chartRect, tvplatform::Bitmap& bitmap, tvplatform::WindowHandle chart,
                                   int firstRow, int lastRow)
{
    // Both ends of the row range are included. A range that is reversed or leaves the grid returns
    // false, with the caller's bitmap untouched.
    if (firstRow < 0 || lastRow >= m_nRows || firstRow > lastRow || m_nCols < 1)
        return false;
    bool withChart = options.fillerColumn && chart != 0 && tvplatform::IsWindowHandle(chart);
    int lastCol = m_nCols - 1;
    // The last column takes the chart's width for the drawing only. This value puts it back at the
    // end, whether or not a picture was made.
    int keptWidth = GetColumnWidth(lastCol);
    if (withChart) {
        RectI client = ChartRectToClient(chart, chartRect);
        if (client.Width() != keptWidth && client.Width() >= 0)
            SetColumnWidth(lastCol, client.Width(), false);
    }
    // The sizes are read after the width change and stay in 64 bits until they pass the limit. For
    // example, 2000 rows of height 20 make 40000, above 32767, so no picture is made.
    std::int64_t totalWidth = GetVirtualWidth();
    std::int64_t height = GetFixedRowHeight() + m_arRowHeights.Sum(firstRow, lastRow + 1);
    bool made = false;
    if (totalWidth > 0 && height > 0 && totalWidth <= kMostBitmapSide && height <= kMostBitmapSide) {
        tvplatform::Bitmap picture(static_cast<int>(totalWidth), static_cast<int>(height));
        if (picture.IsValid()) {
            picture.Fill(0xFFFFFF);
            {
                // The inner block ends the drawing context before the bitmap it draws on is moved
                // to the caller.
                DeviceContext dc(picture);
                GridDrawTarget target{GridCellRange(firstRow, m_nFixedCols, lastRow, lastCol),
                                      RectI{0, 0, static_cast<int>(totalWidth), static_cast<int>(height)}};
                OnDraw(dc, &target);
                if (withChart)
                    DrawChartColumn(dc, chartRect, chart, static_cast<int>(totalWidth), static_cast<int>(height));
                tvplatform::PenSpec black;
                dc.SelectPen(black);
                // The frame lies on the outermost pixels: a picture 400 wide has its right line at
                // 399.
                int right = static_cast<int>(totalWidth) - 1, bottom = static_cast<int>(height) - 1;
                dc.MoveTo(0, 0);
                dc.LineTo(right, 0);
                dc.LineTo(right, bottom);
                dc.LineTo(0, bottom);
                dc.LineTo(0, 0);
            }
            bitmap = std::move(picture);
            made = true;
        }
    }
    if (GetColumnWidth(lastCol) != keptWidth)
        SetColumnWidth(lastCol, keptWidth, false);
    return made;
}

void CGridCtrl::DrawChartColumn(DeviceContext& dc, const RectI& chartRect, tvplatform::WindowHandle chart, int totalWidth,
                                int height)
{
    // The end of the sum is exclusive, so it is the left edge of the last column: widths of 40, 60
    // and 300 give 100.
    int x0 = static_cast<int>(m_arColWidths.Sum(0, m_nCols - 1));
    int y0 = GetFixedRowHeight();
    DrawChartPicture(chart, chartRect, GetColumnWidth(m_nCols - 1), dc, RectI{x0, y0, totalWidth, height});
}
