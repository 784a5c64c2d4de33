/*
 * Gathers the layout settings scattered over a Gantt style and its dependency lines into one
 * SGanttLayout, and spreads such a set back over the style. LayoutOf and Write mirror each other,
 * so a setting added to the struct has to be added to both, or it is lost on Do and Undo.
 */
#include "tasksheet/FormatGanttLayoutAction.h"

#include "document/ProjectUpdateHint.h"

namespace {

SGanttLayout LayoutOf(const CTaskSheetViewStyle& style)
{
    SGanttLayout layout;
    layout.path = style.m_dependencies.m_path;
    layout.colorRule = style.m_dependencies.m_colorrule;
    // Only the line's colour is stored; ColourLine derives the arrowhead's two colours from it on
    // writing.
    layout.criticalColor = style.m_dependencies.m_critical.m_color;
    layout.noncriticalColor = style.m_dependencies.m_noncritical.m_color;
    layout.progressTasks = style.m_progresstasks;
    layout.progressSummaries = style.m_progresssummaries;
    layout.progressMilestones = style.m_progressmilestones;
    layout.progressColor = style.m_progresscolor;
    layout.roundBars = style.m_roundbars;
    layout.hideSummaryBars = style.m_hidesummarybars;
    layout.packMilestones = style.m_packmilestones;
    return layout;
}

// The line and the arrowhead at its end take the colour (the head's fill too).
void ColourLine(CLineStyle& line, COLORREF colour)
{
    // Line, head outline and head fill are separate members: a colour of 0x0000FF has to be set in
    // all three for the arrow to look uniform.
    line.m_color = colour;
    line.m_to.m_color = colour;
    line.m_to.m_bkcolor = colour;
}

} // namespace

CFormatGanttLayoutAction::CFormatGanttLayoutAction(CTaskSheetViewStyle* style)
    : TStyleStateAction<CTaskSheetViewStyle, SGanttLayout>(style, LayoutOf(*style))
{
}

int CFormatGanttLayoutAction::OwnCode() const { return HINT_LINE_FORMAT_CHANGED; }

bool CFormatGanttLayoutAction::Write(CTaskSheetViewStyle& style, const SGanttLayout& layout, CProjectDocument&) const
{
    style.m_dependencies.m_path = layout.path;
    style.m_dependencies.m_colorrule = layout.colorRule;
    ColourLine(style.m_dependencies.m_critical, layout.criticalColor);
    ColourLine(style.m_dependencies.m_noncritical, layout.noncriticalColor);
    style.m_progresstasks = layout.progressTasks;
    style.m_progresssummaries = layout.progressSummaries;
    style.m_progressmilestones = layout.progressMilestones;
    style.m_progresscolor = layout.progressColor;
    style.m_roundbars = layout.roundBars;
    // On other charts both values are captured but not written back, so changing them in After()
    // has no effect there.
    if (style.m_swimlanechart) {
        style.m_hidesummarybars = layout.hideSummaryBars;
        style.m_packmilestones = layout.packMilestones;
    }
    return true;
}
