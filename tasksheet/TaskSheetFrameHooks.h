#pragma once

#include <cstdint>
#include <functional>

// What the frame around a task sheet lends it: the Tasks pane and the status bar's zoom slider,
// which live above the sheet's layer. A missing hook does nothing.
struct STaskSheetFrameHooks
{
    // The Tasks pane refills from the document.
    std::function<void()> rebuildTaskPane;
    // The Tasks pane selects a task's item without telling the views.
    std::function<void(std::uint32_t key)> selectTaskInPane;
    // The Tasks pane collapses (1) or expands (2) a task's item without telling the views.
    std::function<void(std::uint32_t key, int action)> expandTaskInPane;
    // The zoom slider's step and position.
    std::function<void(int increment, int position)> setZoomSlider;
};
