#pragma once

#include "chartviews/ChartToolTipWindow.h"
#include "document/CommandUpdate.h"

#include <cstdint>
#include <functional>

namespace tvplatform {
class IInPlaceEditors;
}

// What the frame around a task sheet lends it: the Tasks pane, the status bar's zoom slider and
// the program's in-place editors, which live above the sheet's layer. A missing hook does
// nothing (without editors none opens).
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
    // The editors the grid's cells open (not owned; they outlive the sheet).
    tvplatform::IInPlaceEditors* editors = nullptr;
    // The state of a command and its run through the frame's command routing (the sheet's
    // context menu offers commands of the document and the frame too); without them the
    // view's own table answers.
    std::function<CCommandUpdate(int id)> queryCommand;
    std::function<void(int id)> runCommand;
    // The pop-ups of the Gantt pane's tooltips (none: a tip only records what it would show).
    ChartToolTipWindowFactory toolTipWindows;
};
