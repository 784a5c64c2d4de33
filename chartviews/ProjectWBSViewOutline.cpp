// The WBS view's outline commands: summaries collapsed and expanded, the whole tree expanded,
// a branch shown alone. Each keeps the view's outline state and the panes in step.
#include "chartviews/ProjectWBSView.h"

#include "document/CommandUpdate.h"
#include "document/ProjectDocument.h"
#include "fielddefs/GroupSpec.h"
#include "platform/CommandIds.h"
#include "records/ProjectRecords.h"
#include "viewstyles/WBSViewStyle.h"

std::vector<ChartItemHandle> CProjectWBSView::MarkedSummariesInState(int state, int otherState) const
{
    std::vector<ChartItemHandle> items;
    // Code 20 starts the walk over the marked items and 21 goes on from the one given. The callers
    // change the chart only after the walk has ended, working from the finished list.
    for (ChartItemHandle marked = m_chart.GetNextItem(20, 0); marked; marked = m_chart.GetNextItem(21, marked)) {
        const int itemState = GetSummaryItemState(marked);
        // State 1 can only be collapsed, 2 only expanded, and 3 (partly expanded) both ways, so
        // collapsing asks for 1 and 3, expanding for 2 and 3.
        if (itemState == state || itemState == otherState)
            items.push_back(marked);
    }
    return items;
}

void CProjectWBSView::OnOutlineCollapse()
{
    if (!GetWBSStyle())
        return;
    // Marked items take precedence: once there is one, the current item is left alone, even if
    // none of the marked ones can be collapsed.
    if (m_chart.GetNextItem(20, 0)) {
        const std::vector<ChartItemHandle> items = MarkedSummariesInState(1, 3);
        if (items.empty())
            return;
        for (const ChartItemHandle item : items)
            CollapseItem(item);
        // One relayout after the loop serves all the collapsed items.
        RelayoutChart(m_chart, 0);
        m_marksChanged = 1;
        SaveOutlineState();
        SyncItemExpandState(0, 1);
        return;
    }
    // With nothing marked the command acts on the current item, under the same condition on its
    // state as for marked ones.
    const int state = GetSummaryItemState(m_currentItem);
    if (state != 1 && state != 3)
        return;
    CollapseItem(m_currentItem);
    RelayoutChart(m_chart, m_currentItem);
    SaveOutlineState();
    SyncItemExpandState(m_currentItem, 1);
}

void CProjectWBSView::OnOutlineExpand()
{
    // A network layout of the chart has no branches to open.
    if (!GetWBSStyle() || m_chart.GetLayoutMode() == 1)
        return;
    if (m_chart.GetNextItem(20, 0)) {
        const std::vector<ChartItemHandle> items = MarkedSummariesInState(2, 3);
        if (items.empty())
            return;
        for (const ChartItemHandle item : items)
            ExpandItem(item);
        RelayoutChart(m_chart, 0);
        m_marksChanged = 1;
        SaveOutlineState();
        SyncItemExpandState(0, 2);
        return;
    }
    // The current item's state isn't tested here, unlike that of marked items: ExpandItem is
    // called whatever it is.
    if (!m_currentItem)
        return;
    ExpandItem(m_currentItem);
    SaveOutlineState();
    SyncItemExpandState(m_currentItem, 2);
    RelayoutChart(m_chart, m_currentItem);
    m_marksChanged = 1;
}

void CProjectWBSView::OnOutlineExpandAll()
{
    if (!GetWBSStyle())
        return;
    // Item 0 stands for the whole tree, so neither marks nor the current item limit what is
    // expanded.
    ExpandItem(0);
    RelayoutChart(m_chart, m_currentItem);
    m_marksChanged = 1;
    SaveOutlineState();
    SyncItemExpandState(0, -1);
}

void CProjectWBSView::OnOutlineFocus()
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return;
    // The command is a toggle: a chart that already shows a branch alone goes back to the full
    // tree, whatever item is current.
    const bool unfocus = m_chart.GetNextItem(10, 0) != 0;
    const ChartItemHandle item = unfocus ? 0 : m_currentItem;
    if (!unfocus) {
        if (!item)
            return;
        // The outline state is saved before a branch is focused and, further down, after the focus
        // is lifted, so this method doesn't save the reduced chart as the user's outline.
        SaveOutlineState();
    }
    FocusItem(item);
    if (unfocus)
        SaveOutlineState();
    const int row = RowOfItem(item);
    // The group spec remembers the focused branch by task key, not by row. A negative row stores
    // kNoKey, which clears the focus there too.
    style->GetEffectiveGroupSpec(&m_document).SetFocusKey(row >= 0 ? m_document.GetRecords().GetRowTaskKey(row)
                                                                   : CGroupSpec::kNoKey);
    SyncItemExpandState(0, -1);
    RelayoutChart(m_chart, item);
    m_marksChanged = 1;
}

std::vector<CCommandTable<CProjectWBSView>::Entry> CProjectWBSView::OutlineCommands()
{
    using V = CProjectWBSView;
    using T = CCommandTable<V>;
    return {
        {ID_OUTLINE_COLLAPSE, nullptr, T::Call<&V::OnOutlineCollapse>},
        {ID_OUTLINE_EXPAND, nullptr, T::Call<&V::OnOutlineExpand>},
        {ID_OUTLINE_EXPANDALL, nullptr, T::Call<&V::OnOutlineExpandAll>},
        {ID_OUTLINE_FOCUS,
         [](V& v, CCommandUpdate& update) {
             const bool focused = v.m_chart.GetNextItem(10, 0) != 0;
             const int row = v.RowOfItem(v.m_currentItem);
             update.SetCheck(focused);
             // Lifting the focus stays possible from any current item; setting it needs a summary
             // row other than row 0.
             update.Enable(focused || (row > 0 && v.m_document.IsSummaryRow(row)));
         },
         T::Call<&V::OnOutlineFocus>},
    };
}
