#pragma once

#include <vector>

// The context menus of the chart views, by menu number: each entry a command (id and text) or a
// submenu (id 0, its entries); an entry of id 0 without entries and text is a separator.
struct SChartMenuEntry
{
    int id = 0;
    const char* text = nullptr;
    std::vector<SChartMenuEntry> entries;
};

// The menus' numbers: a box, the chart's background, a chart of one row, a callout, a
// callout's link line.
enum : int {
    kMenuChartBox = 326,
    kMenuChartBackground = 323,
    kMenuChartInsertOnly = 325,
    kMenuCallout = 613,
    kMenuCalloutLink = 614,
};

// The entries of a menu; null for an unknown number.
const std::vector<SChartMenuEntry>* ChartMenuEntries(int menu);
