/*
 * Carries out the lane commands in two layers: the overloads on a style change lane state or post
 * an undo action, and those on a view call them and then bring selection, layout and chart into
 * line. Switching lanes goes through the document's action manager, while opening them writes the
 * group flags directly and ends by saving the group state.
 */
#include "network/NetworkGroupCommands.h"

#include "document/ActionManager.h"
#include "document/FormatNetworkGroupsAction.h"
#include "document/ProjectDocument.h"
#include "network/ProjectNetworkView.h"
#include "viewstyles/NetworkViewStyle.h"

#include <memory>

namespace {

} // namespace

void ToggleGroups(CNetworkViewStyle& style, CProjectDocument& document)
{
    auto action = std::make_unique<CFormatNetworkGroupsAction>(&style);
    action->After().m_show = !style.m_groupStyle.m_show;
    // The capture needs the new m_show value already in the action, and it must come before the
    // move, which empties the local pointer.
    action->CapturePositionsIfChanged(style);
    document.GetActionManager().AddAndDo(std::move(action));
}

bool ExpandAll(CNetworkViewStyle& style)
{
    style.m_traceHiddenKeys.clear();
    // Without a linked plan there are no hidden tasks to fetch again: every call may have
    // changed the chart.
    if (style.m_groupStyle.m_show) {
        const bool firstHeader = style.m_groupStyle.m_groupby == 1 || style.GetShowProjectSummary();
        for (std::size_t i = 0; i < style.m_groups.size(); ++i) {
            CGroup& group = *style.m_groups[i];
            group.cont = true;
            group.hide = false;
            group.closed = false;
            group.hdr = i > 0 || firstHeader;
        }
    }
    return true;
}

void ToggleGroups(CProjectNetworkView& view)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    if (!style)
        return;
    CProjectDocument& document = view.GetProjectDocument();
    ToggleGroups(*style, document);
    // A lane's item does not stand for a box once the lanes are gone.
    const int row = view.RowOfItem(view.GetCurrentItem());
    if (view.GetCurrentItem() && !style->m_groupStyle.m_show && row >= 0 && document.IsSummaryRow(row))
        view.Chart().SelectItem(view.Chart().GetNextItem(5, 0));
}

void ExpandAllLanes(CProjectNetworkView& view)
{
    CNetworkViewStyle* style = view.GetNetworkStyle();
    if (style && ExpandAll(*style)) {
        style->m_trace = 0;
        // Boxes are placed before the chart is laid out from their cells. The state is saved last,
        // so that a later rebuild brings the opened lanes back.
        view.PositionAllBoxes();
        view.RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, view.GetCurrentItem());
        view.SaveGroupState();
    }
}
