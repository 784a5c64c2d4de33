#pragma once

#include "chartviews/ChartMenus.h"

#include <vector>

// The task sheet's context menus, by menu number, in the chart views' form: the sheet's menu
// over its cells, and the two menus over the column headings (the Gantt column's and the
// others').
enum : int {
    kMenuSheetSummary = 349,
    kMenuGanttTimescale = 380,
    kMenuSheetColumn = 577,
};

// The entries of a menu; null for a number that is none of these.
const std::vector<SChartMenuEntry>* TaskSheetMenuEntries(int menu);
