#pragma once

// The window of the chart-view benchmarks: a 1600 × 900 client area and nothing else, and the
// whole repaint of a chart view in it.

#include "chartviews/ChartViewWindow.h"
#include "chartviews/ProjectWBSView.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/Window.h"

namespace benchchart {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

class BenchWindow : public IChartViewWindow
{
public:
    int GetClientWidth() const override { return kWidth; }
    int GetClientHeight() const override { return kHeight; }
};

// The chart's picture on white, then the view's marks over it (a WBS or a network view).
template <class View>
void Repaint(tvplatform::WindowHandle chart, View& view, tvplatform::Bitmap& picture)
{
    picture.Fill(0xFFFFFF);
    tvplatform::DeviceContext dc(picture);
    tvplatform::SendWindowMessage(chart, tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
    tvplatform::DeviceContext over(picture);
    view.PaintOverChart(over, {0, 0, kWidth, kHeight});
}

} // namespace benchchart
