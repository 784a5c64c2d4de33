/*
 * Paints the drop button and tests clicks on it. Both use the same size check, so a cell too small
 * to show the button does not react to a click there.
 */
#include "grid/GridCellDropButton.h"

#include "grid/GridCellBase.h"
#include "platform/SystemMetrics.h"

namespace {

bool RoomForButton(const tvplatform::RectI& rect)
{
    return tvplatform::GetSystemMetric(tvplatform::kSmCxVScroll) < rect.Width() &&
           tvplatform::GetSystemMetric(tvplatform::kSmCyHScroll) < rect.Height();
}

} // namespace

void DrawCellDropButton(const CGridCellBase& cell, tvplatform::DeviceContext& dc, tvplatform::RectI& rect)
{
    if (cell.IsFixed() || !cell.IsFocused() || !RoomForButton(rect))
        return;
    int width = tvplatform::GetSystemMetric(tvplatform::kSmCxVScroll);
    tvplatform::RectI button{rect.right - width, rect.top, rect.right, rect.bottom};
    dc.DrawFrameControl(button, tvplatform::kFrameControlScroll, tvplatform::kFrameScrollDown);
    rect.right = button.left;
}

bool PointOnDropButton(const tvplatform::RectI& rect, tvplatform::PointI point)
{
    // Only the rectangle's size counts, as the point is relative to the cell. With a width of 100
    // and a scroll bar of 17, the button starts at x = 84. Focus and the fixed state are not
    // tested here.
    return point.x >= 0 && point.y >= 0 && RoomForButton(rect) &&
           point.x > rect.Width() - tvplatform::GetSystemMetric(tvplatform::kSmCxVScroll);
}
