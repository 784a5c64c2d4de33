#pragma once

#include "graphics/DeviceContext.h"
#include "platform/Window.h"

// The chart of a chart window as the last column of a picture of the task sheet, through the
// chart protocol. Kept apart from the grid's own headers: the protocol names a notification
// code of its own.

// A chart rectangle (chart units) in the chart window's client pixels.
tvplatform::RectI ChartRectToClient(tvplatform::WindowHandle chart, const tvplatform::RectI& chartRect);
// Draws the chart into the area of the context (the last column below the headings): its
// extent, a little taller, from the scroll origin to the right edge of a chart window
// `columnWidth` wide, scaled alike across and down, shown from the window's left client edge
// and from the top of `chartRect`. Nothing when the chart's picture cannot be made.
void DrawChartPicture(tvplatform::WindowHandle chart, const tvplatform::RectI& chartRect, int columnWidth,
                      tvplatform::DeviceContext& dc, const tvplatform::RectI& area);
