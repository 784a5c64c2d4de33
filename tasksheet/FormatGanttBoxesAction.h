#pragma once

#include "document/FieldGridAction.h"
#include "viewstyles/TaskSheetViewStyle.h"

// "Format Gantt Summary Fields" / "Task Fields" / "Milestone Fields": the text-field grid of one
// Gantt bar kind (CTaskSheetViewStyle::kSummaryBar, kTaskBar, kMilestoneBar) before and after.
// The creator changes After(); the first Do applies it.
class CFormatGanttBoxesAction : public TFieldGridAction<CTaskSheetViewStyle>
{
public:
    CFormatGanttBoxesAction(CTaskSheetViewStyle* style, int barKind);
    const char* GetName() override;

protected:
    void CollectFields(CTaskSheetViewStyle& style, int kind) const override { style.CollectBarFields(kind); }
};
