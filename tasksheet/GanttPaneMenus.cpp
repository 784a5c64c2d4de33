/*
 * Supplies the Gantt pane's context menus by number. Two lists are built here and kept as function
 * statics, so the returned pointers stay valid between calls; the callout menu is passed through
 * from the chart views.
 */
#include "tasksheet/GanttPaneMenus.h"

#include "platform/CommandIds.h"
#include "tasksheet/TaskSheetMenus.h"

namespace {

const SChartMenuEntry kSeparator{};

std::vector<SChartMenuEntry> ChartMenu()
{
    return {
        {ID_ADD_ANNOTATION, "Add Callout", {}},
        kSeparator,
        {ID_VIEW_ZOOMIN, "Zoom In", {}},
        {ID_VIEW_ZOOMOUT, "Zoom Out", {}},
        {ID_VIEW_ZOOM, "Zoom Custom...", {}},
        kSeparator,
        {ID_VIEW_PROGRESS, "Progress", {}},
        kSeparator,
        {ID_GANTTMENU_BARSTYLES, "Bar Styles...", {}},
        {ID_GANTTTIMESCALE_TIMESCALE, "Timescale...", {}},
        {ID_GANTTMENU_LAYOUT, "Layout...", {}},
        {ID_GANTT_FORMAT_GRIDLINES, "Gridlines...", {}},
    };
}

// The sheet's own menu over its rows, and a callout linked to the task.
std::vector<SChartMenuEntry> TaskMenu()
{
    // The entries are copied, so the additions below do not reach the sheet's own menu. The result
    // is dereferenced unchecked: the number must be one that TaskSheetMenuEntries knows.
    std::vector<SChartMenuEntry> entries = *TaskSheetMenuEntries(kMenuSheetSummary);
    entries.push_back(kSeparator);
    entries.push_back({ID_ADD_LINKED_ANNOTATION, "Linked Callout", {}});
    return entries;
}

} // namespace

const std::vector<SChartMenuEntry>* GanttPaneMenuEntries(int menu)
{
    // Both lists are built on the first call, whichever number it asks for.
    static const std::vector<SChartMenuEntry> chart = ChartMenu();
    static const std::vector<SChartMenuEntry> task = TaskMenu();
    switch (menu) {
    case kMenuGanttChart: return &chart;
    case kMenuGanttTask: return &task;
    case kMenuCallout: return ChartMenuEntries(kMenuCallout);
    default: return nullptr;
    }
}
