#pragma once

#include "graphics/DeviceContext.h"

class CGridCellBase;

// The drop button of the combo and date-time cells: a scroll-bar-wide strip at the right edge
// of the focus cell, over its full height.

// Draws the button when the cell is the focus cell, not fixed, and wider and taller than a
// scroll bar; the rectangle then ends at the button's left edge.
void DrawCellDropButton(const CGridCellBase& cell, tvplatform::DeviceContext& dc, tvplatform::RectI& rect);
// Whether a point relative to the cell (both coordinates 0 or more) lies on the button of a
// cell of that rectangle.
bool PointOnDropButton(const tvplatform::RectI& rect, tvplatform::PointI point);
