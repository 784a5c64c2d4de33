#pragma once

#include "chartviews/ChartToolTipWindow.h"
#include "document/CommandUpdate.h"
#include "document/OpenProjectDocuments.h"
#include "values/TaskKey.h"

#include <functional>

namespace tvplatform {
class IClipboardWriter;
class IInPlaceEditors;
}

// What the frame around a chart view lends it: the Tasks and Notes panes, the status bar's
// zoom slider, the program's in-place editors, clipboard, tooltip pop-ups and list of open
// documents and the tooltip setting, which live above this layer. Missing hooks do nothing (no
// editor opens, nothing reaches the clipboard, tips only record what they show and are on, only
// the view's own document is open).
struct SChartViewFrameHooks
{
    std::function<void()> rebuildTaskPane;
    std::function<void(TaskKey)> selectTaskInPane;
    std::function<void(TaskKey)> showTaskNotes;
    std::function<void(int pageSize, int position)> setZoomSlider;
    // The program's command routing, for the context menus: the state of a command and running
    // one. Without them the view alone answers.
    std::function<CCommandUpdate(int id)> queryCommand;
    std::function<void(int id)> runCommand;
    // The program's editors and clipboard writer (not owned; they outlive the view).
    tvplatform::IInPlaceEditors* editors = nullptr;
    tvplatform::IClipboardWriter* clipboard = nullptr;
    // The program's tooltip pop-ups and its tooltip setting, asked each time a tip could show.
    ChartToolTipWindowFactory toolTipWindows;
    std::function<bool()> tooltipsEnabled;
    OpenProjectDocumentsProvider openDocuments;
};
