/*
 * Gives every tooltip a usable pop-up: with no factory, or one that returns null, a recorder takes
 * its place, so callers need no null check.
 */
#include "chartviews/ChartToolTipWindow.h"

std::unique_ptr<IChartToolTipWindow> CreateChartToolTipWindow(const ChartToolTipWindowFactory& factory)
{
    if (factory)
        if (std::unique_ptr<IChartToolTipWindow> window = factory())
            return window;
    return std::make_unique<ChartToolTipRecorder>();
}

void ChartToolTipRecorder::Show(tvplatform::WindowHandle owner_, int x_, int y_, const std::string& title_,
                                const std::string& text_, unsigned autoHideMs_)
{
    shown = true;
    // Counts every Show, including repeats while already shown; Hide leaves it alone.
    ++showCount;
    owner = owner_;
    x = x_;
    y = y_;
    title = title_;
    text = text_;
    autoHideMs = autoHideMs_;
}
