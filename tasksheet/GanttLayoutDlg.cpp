/*
 * Keeps a chart's layout values while a dialog edits them and hands them back.
 */
#include "tasksheet/GanttLayoutDlg.h"

const std::vector<std::string>& CGanttLayoutDlg::LineColorNames()
{
    static const std::vector<std::string> names{"As specified below", "Match predecessor bar", "Match successor bar"};
    return names;
}

void CGanttLayoutDlg::Load(const SGanttLayout& layout, bool swimlaneChart)
{
    m_values = layout;
    m_swimlaneChart = swimlaneChart;
}

void CGanttLayoutDlg::StoreTo(SGanttLayout& layout) const
{
    // Saved before the whole-struct assignment overwrites them, so that a chart without swim lanes
    // keeps its own two values.
    const int hideSummaryBars = layout.hideSummaryBars;
    const int packMilestones = layout.packMilestones;
    layout = m_values;
    if (!m_swimlaneChart) {
        layout.hideSummaryBars = hideSummaryBars;
        layout.packMilestones = packMilestones;
    }
}
