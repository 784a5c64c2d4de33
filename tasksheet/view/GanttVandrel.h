#pragma once

#include "views/ZEZadoCtrl.h"

class CProjectTaskSheetView;

// The Gantt pane of a task-sheet view: a chart window (control id 101) that lies over the
// grid's chart column as a child of the grid, owned by the view. The chart paints itself; the
// view fills it at every chart build and keeps its vertical position in step with the grid.
class CGanttVandrel : public CZEZadoCtrl
{
public:
    static constexpr int kControlId = 101;
    static constexpr unsigned kStyle = 0x50100000; // child, visible, horizontal scroll bar

    CGanttVandrel() = default;
    ~CGanttVandrel();
    CGanttVandrel(const CGanttVandrel&) = delete;
    CGanttVandrel& operator=(const CGanttVandrel&) = delete;

    // Creates the chart window under the grid's window; false when the chart class is missing.
    bool Create(tvplatform::WindowHandle grid, CProjectTaskSheetView* owner);
    // Uses a chart window that an on-screen host made (not destroyed with the pane).
    void UseWindow(tvplatform::WindowHandle chart, CProjectTaskSheetView* owner);

    CProjectTaskSheetView* m_pOwner = nullptr;
    // The item of the view's current row (0 none).
    ChartItemHandle m_currentItem = 0;

private:
    bool m_ownsWindow = false;
};
