#pragma once

#include "document/CommandUpdate.h"
#include "values/TaskKey.h"

#include <functional>

// What the frame around a chart view lends it: the Tasks and Notes panes and the status bar's
// zoom slider, which live above this layer. Missing hooks do nothing.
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
};
