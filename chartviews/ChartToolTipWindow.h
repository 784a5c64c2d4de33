#pragma once

#include "platform/Window.h"

#include <functional>
#include <memory>
#include <string>

// The on-screen pop-up of a chart tooltip: the program's toolkit side draws it (a bold title
// over the description, without taking the focus); tests use a recording one.
class IChartToolTipWindow
{
public:
    virtual ~IChartToolTipWindow() = default;
    // Shows the tip near a point of the owner window (client pixels), replacing what it showed;
    // it hides itself after autoHideMs.
    virtual void Show(tvplatform::WindowHandle owner, int x, int y, const std::string& title,
                      const std::string& text, unsigned autoHideMs) = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
};

// Makes the pop-up of each new tooltip. The program hands its views the toolkit's; without one
// a tip records what it would show (ChartToolTipRecorder).
using ChartToolTipWindowFactory = std::function<std::unique_ptr<IChartToolTipWindow>()>;
// The factory's pop-up, or a recorder when there is no factory or it made none.
std::unique_ptr<IChartToolTipWindow> CreateChartToolTipWindow(const ChartToolTipWindowFactory& factory);

// The pop-up without a toolkit: keeps what is shown.
class ChartToolTipRecorder : public IChartToolTipWindow
{
public:
    void Show(tvplatform::WindowHandle owner, int x, int y, const std::string& title, const std::string& text,
              unsigned autoHideMs) override;
    void Hide() override { shown = false; }
    bool IsShown() const override { return shown; }

    bool shown = false;
    int showCount = 0;
    tvplatform::WindowHandle owner = 0;
    int x = 0;
    int y = 0;
    std::string title;
    std::string text;
    unsigned autoHideMs = 0;
};
