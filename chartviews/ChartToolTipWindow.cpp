#include "chartviews/ChartToolTipWindow.h"

namespace {
ChartToolTipWindowFactory& Factory()
{
    static ChartToolTipWindowFactory factory;
    return factory;
}
} // namespace

void SetChartToolTipWindowFactory(ChartToolTipWindowFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<IChartToolTipWindow> CreateChartToolTipWindow()
{
    if (Factory())
        if (std::unique_ptr<IChartToolTipWindow> window = Factory()())
            return window;
    return std::make_unique<ChartToolTipRecorder>();
}

void ChartToolTipRecorder::Show(tvplatform::WindowHandle owner_, int x_, int y_, const std::string& title_,
                                const std::string& text_, unsigned autoHideMs_)
{
    shown = true;
    ++showCount;
    owner = owner_;
    x = x_;
    y = y_;
    title = title_;
    text = text_;
    autoHideMs = autoHideMs_;
}
