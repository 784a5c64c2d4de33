#pragma once

#include "document/StyleStateAction.h"
#include "viewstyles/GanttTimescale.h"
#include "viewstyles/TaskSheetViewStyle.h"

// "Format Gantt Timescale": the two tiers of a Gantt chart's timescale before and after,
// broadcast with HINT_TIMESCALE_CHANGED. The creator changes After(); the first Do applies it.
class CFormatGanttTimescaleAction : public TStyleStateAction<CTaskSheetViewStyle, CGanttTimescale>
{
public:
    explicit CFormatGanttTimescaleAction(CTaskSheetViewStyle* style);
    const char* GetName() override { return "Format Gantt Timescale"; }

protected:
    int OwnCode() const override;
    bool Write(CTaskSheetViewStyle& style, const CGanttTimescale& timescale, CProjectDocument& document) const override;
};
