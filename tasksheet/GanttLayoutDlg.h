#pragma once

#include "tasksheet/FormatGanttLayoutAction.h"

#include <string>
#include <vector>

// The Layout dialog without the toolkit: the dependency lines (routing, colour rule, critical
// and noncritical colours), the progress bars (per bar kind, colour), the rounding of bars and,
// on a swim-lane chart only, hiding summary bars and placing milestones before tasks. The
// window shows the values and writes back what the user chose; the Layout command fills them
// and takes them back after OK.
class CGanttLayoutDlg
{
public:
    // "Line Colors:": "As specified below", "Match predecessor bar", "Match successor bar".
    static const std::vector<std::string>& LineColorNames();

    // The values of the chart, and whether it is a swim-lane chart.
    void Load(const SGanttLayout& layout, bool swimlaneChart);
    // "Hide Summary Bars" and "Place Milestones Before Tasks" are shown on a swim-lane chart only.
    bool AreSwimlaneOptionsShown() const { return m_swimlaneChart; }
    // After OK: the layout takes the values; the two swim-lane values only on a swim-lane chart.
    void StoreTo(SGanttLayout& layout) const;

    SGanttLayout m_values;

private:
    bool m_swimlaneChart = false;
};
