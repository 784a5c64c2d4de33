#pragma once

#include "chartviews/ChartMenus.h"

#include <vector>

// The context menus of the Gantt pane, by menu number: the chart's background (the Gantt menu)
// and a task's bar (the task menu); a callout has the chart views' callout menu (613).
enum : int {
    kMenuGanttChart = 616,
    kMenuGanttTask = 618,
};

// The entries of 616, 618 or 613; null for another number.
const std::vector<SChartMenuEntry>* GanttPaneMenuEntries(int menu);
