#pragma once

#include "viewstyles/ZEZadoCtrl.h"

class CProjectTaskSheetView;

// The Gantt pane of a task-sheet view: a chart window (control id 101) that lies over the
// grid's chart column as a child of the grid, owned by the view. The chart paints itself; the
// view fills it at every chart build and keeps its vertical position in step with the grid.
// The pane's own window procedure sits in front of the chart's: a horizontal scroll and a
// wheel step without Ctrl make the timescale header follow, the focus goes on to the grid and
// key presses do nothing, so that grid and chart act as one sheet.
class CGanttVandrel : public CZEZadoCtrl
{
public:
    static constexpr int kControlId = 101;
    static constexpr unsigned kStyle = 0x50100000; // child, visible, horizontal scroll bar
    static constexpr unsigned kToolId = 10000;     // the tooltip's one tool over the whole pane
    // Pixels the chart grows an item's rectangle by when it redraws a selected item.
    static constexpr int kSelectionInflate = 10;

    CGanttVandrel() = default;
    ~CGanttVandrel();
    CGanttVandrel(const CGanttVandrel&) = delete;
    CGanttVandrel& operator=(const CGanttVandrel&) = delete;

    // Creates the chart window under the grid's window; false when the chart class is missing.
    bool Create(tvplatform::WindowHandle grid, CProjectTaskSheetView* owner);
    // Uses a chart window that an on-screen host made (not destroyed with the pane).
    void UseWindow(tvplatform::WindowHandle chart, CProjectTaskSheetView* owner);

    // Unmarks every marked item (each redrawn first).
    void ClearMarks();

    // Opens the text editor of the current callout; nothing unless a callout is current.
    // firstChar: a typed character, 0 (F2: the callout's text) or 1 (opened by the mouse).
    void BeginCalloutEdit(int firstChar);
    // Opens the in-place editor of cell `cell` of the bar-text grid of the edit item's row
    // (`row` of the working task set) from the keyboard. firstChar: a typed character, 8
    // (Backspace: empty text) or 0 (the field's text). A point other than (-1, -1) outside the
    // cell leaves it closed.
    void BeginCellEdit(int cell, int row, int firstChar, ChartPoint point);

    // The pane's window procedure; the chart's own gets what the pane leaves.
    static tvplatform::LResult PaneProcedure(tvplatform::WindowHandle window, unsigned message, tvplatform::WParam wParam,
                                             tvplatform::LParam lParam);

    CProjectTaskSheetView* m_pOwner = nullptr;
    // The item of the view's current row or the selected callout (0 none).
    ChartItemHandle m_currentItem = 0;
    // The item that was current before the latest selection change (0 none).
    ChartItemHandle m_rememberedHitItem = 0;
    // The cell of the current item's bar-text grid that keyboard editing addresses (-1 none).
    int m_currentTextCell = -1;
    // The chart item whose text cell is being edited or was last edited (0 none).
    ChartItemHandle m_editItem = 0;

private:
    // Puts the pane's procedure in front of the chart's.
    void Subclass();
    void Unsubclass();
    tvplatform::LResult OnMessage(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam);
    tvplatform::LResult CallChart(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam) const;

    // The window whose procedure the pane took over, and the chart's procedure it had.
    tvplatform::WindowHandle m_subclassed = 0;
    tvplatform::WindowProcedure m_chartProcedure = nullptr;
    bool m_ownsWindow = false;
};
