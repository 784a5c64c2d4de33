#pragma once

#include "document/StyleStateAction.h"
#include "values/ColorText.h"
#include "viewstyles/TaskSheetViewStyle.h"

// The Layout dialog's settings of a Gantt or swim-lane chart.
struct SGanttLayout
{
    int path = 1;               // dependency lines: 0 none, 1 simple, 2 complex
    int colorRule = 0;          // 0 specified, 1 the predecessor's bar, 2 the successor's bar
    COLORREF criticalColor = 0; // the critical line and its end arrowhead
    COLORREF noncriticalColor = 0;
    int progressTasks = 1; // progress shown on tasks, summary tasks, milestones
    int progressSummaries = 1;
    int progressMilestones = 1;
    COLORREF progressColor = 0;
    int roundBars = 1;       // bars rounded to whole days
    int hideSummaryBars = 0; // swim-lane charts only
    int packMilestones = 0;  // swim-lane charts only: milestones placed before the tasks
};

// "Format Gantt Layout": the layout settings before and after, broadcast with
// HINT_LINE_FORMAT_CHANGED. The two swim-lane settings reach only a swim-lane chart. The
// creator changes After(); the first Do applies it. Do and Undo mark the style changed, so that
// the view is offered for saving.
class CFormatGanttLayoutAction : public TStyleStateAction<CTaskSheetViewStyle, SGanttLayout>
{
public:
    explicit CFormatGanttLayoutAction(CTaskSheetViewStyle* style);
    const char* GetName() override { return "Format Gantt Layout"; }

protected:
    int OwnCode() const override;
    bool Write(CTaskSheetViewStyle& style, const SGanttLayout& layout, CProjectDocument& document) const override;
};
