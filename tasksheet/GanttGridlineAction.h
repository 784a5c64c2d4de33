#pragma once

#include "document/Action.h"
#include "document/ViewStyleRef.h"
#include "styles/LineStyle.h"

#include <array>

class CTaskSheetViewStyle;

// One change of the seven Gantt gridlines of a task-sheet style, with the row-line frequency and
// the before-summary switch. The lines are kept in the order row, current, status, start,
// finish, upper timescale, timescale; Do applies the first set, Undo the second, and both mark
// the style changed. A style that is gone leaves everything as it is.
class CGanttGridlineAction : public CAction
{
public:
    using Style = CTaskSheetViewStyle;
    static constexpr int kLineCount = 7;
    using LineSet = std::array<CLineStyle, kLineCount>;

    CGanttGridlineAction(const CTaskSheetViewStyle* style, const LineSet& doLines, const LineSet& undoLines,
                         int doFrequency, int undoFrequency, int doBeforeSummary, int undoBeforeSummary);

    // Reads the style's seven lines in this action's order.
    static LineSet ReadLines(const CTaskSheetViewStyle& style);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Modify Gantt Gridlines"; }

private:
    void Apply(CProjectDocument* document, const LineSet& lines, int frequency, int beforeSummary);

    CViewStyleRef m_style;
    LineSet m_doLines;
    LineSet m_undoLines;
    int m_frequency[2];
    int m_beforeSummary[2];
};
