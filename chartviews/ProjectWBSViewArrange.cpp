// The WBS view's arrangement and alignment commands: the subtask arrangement of summaries, the
// alignment over their subtasks and of their connectors, boxes aligned with the current one and
// reset to the style's spacing. Each change is one undoable step.
#include "chartviews/ProjectWBSView.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "document/CustomBoxSettingsAction.h"
#include "document/ProjectDocument.h"
#include "document/WBSArrangementSetCustomAction.h"
#include "platform/CommandIds.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "styles/ChartStyleTransfer.h"
#include "viewstyles/WBSViewStyle.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kSource = "ProjectWBSView";
// The m_calign value under which a box's own m_adjust counts: OnAlignSet subtracts the adjust from
// a box's top only when the box has this alignment.
constexpr int kIndependentAlign = 6;

// A common value taken over the boxes: the first one, -1 (or `mixed`) once another differs.
void Merge(int& common, int value, int mixed = -1)
{
    // -2 stands for "nothing merged yet", so the first value is taken as it is. A difference
    // sticks: values 1, 2, 1 go from -2 to 1, then -1, and stay -1 because the last 1 differs from
    // -1 too.
    if (common == -2)
        common = value;
    else if (common != value)
        common = mixed;
}

} // namespace

// One box's new layout values; -1 leaves a value as it is.
struct CProjectWBSView::SAlignChange {
    ChartItemHandle item = 0;
    TaskKey key = 0;
    // Several fields are collected first and written later by ApplyAlignChanges, which skips each
    // of these four while it is below zero.
    int calign = -1;
    int adjust = -1;
    int before = -1;
    int drop = -1;
    // The stem has no "leave as it is" value of its own; setStem decides whether it is written, so
    // 0 or a negative stem can still be sent.
    int stem = 0;
    bool setStem = false;
};

void CProjectWBSView::UpdateSelectionSummary()
{
    if (!m_marksChanged)
        return;
    // The flag is cleared before the values are worked out, so later calls return the cached
    // results until the marks change again. A command that changes a box without touching the
    // marks must therefore store the new common value itself, as OnSummaryAlign and
    // OnAlignConnectors do.
    m_marksChanged = 0;
    m_commonPalign = m_commonCalign = m_commonConalign = m_commonArrangement = -2;
    // The cast is made here rather than through GetWBSStyle because a missing WBS style is
    // acceptable: the box values are still merged, and the common arrangement just stays -2.
    const CWBSViewStyle* style = dynamic_cast<const CWBSViewStyle*>(m_document.GetCurrentViewStyle());
    auto add = [&](ChartItemHandle item, const CItemStyle& layout) {
        Merge(m_commonPalign, layout.m_palign);
        Merge(m_commonCalign, layout.m_calign);
        Merge(m_commonConalign, layout.m_conalign, 2);
        // The arrangement comes from the style by task key, while the other three values come from
        // the box's layout.
        if (style)
            Merge(m_commonArrangement, style->GetItemArrangement(m_document.GetRecords().GetRowTaskKey(RowOfItem(item))));
    };
    ChartItemHandle marked = m_chart.GetNextItem(20, 0);
    if (!marked) {
        // With no marks the current box stands in for the selection, read from the cached
        // m_currentLayout. Code that changes the current box has to keep that copy in step, or
        // this result goes stale.
        if (m_currentItem && RowOfItem(m_currentItem) >= 0 && GetSummaryItemState(m_currentItem) != 0)
            add(m_currentItem, m_currentLayout);
        return;
    }
    CItemStyle layout;
    for (; marked; marked = m_chart.GetNextItem(21, marked))
        if (RowOfItem(marked) >= 0 && GetSummaryItemState(marked) != 0 &&
            ReadItemStyleFromItem(marked, m_chart.GetSafeHwnd(), layout))
            add(marked, layout);
}

bool CProjectWBSView::CanAlignSet() const
{
    if (!m_currentItem)
        return false;
    const ChartItemHandle first = m_chart.GetNextItem(20, 0);
    // A mark on the current box alone is not enough: either the first marked item is another box,
    // or a second marked item must follow it.
    return first && (first != m_currentItem || m_chart.GetNextItem(21, first));
}

void CProjectWBSView::OnArrange(int id)
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return;
    std::vector<TaskKey> keys, summaries;
    GetSelectedTaskKeysAndSummaries(keys, summaries);
    // Only the summaries whose arrangement differs are recorded; none: no step.
    m_document.GetActionManager().AddAndDo(CWBSArrangementSetCustomAction::ForTasks(style, summaries, id - ID_ARRANGE_NORMAL));
}

void CProjectWBSView::OnSummaryAlign(int id)
{
    TV_CHECK_IN(kSource, id >= ID_PALIGN_LEFTORTOP && id <= ID_PALIGN_FOURTH + 1);
    // The alignment is the command's offset from the first of its range: the first command gives
    // 0, the next 1.
    const int palign = id - ID_PALIGN_LEFTORTOP;
    if (ChangeSelectedSummaries("Summary Align", [&](ChartItemHandle item) {
            m_chart.SetItemParentAlign(item, palign);
            if (item == m_currentItem)
                m_currentLayout.m_palign = palign;
        }))
        m_commonPalign = palign;
}

void CProjectWBSView::OnAlignConnectors()
{
    // Refreshed first, because the toggle below depends on the common value. Only 1 (all aligned)
    // turns alignment off; 0 and the mixed value 2 both turn it on.
    UpdateSelectionSummary();
    const int conalign = m_commonConalign == 1 ? 0 : 1;
    if (ChangeSelectedSummaries("Align Connectors", [&](ChartItemHandle item) {
            m_chart.SetItemAlignConnectors(item, conalign != 0);
            if (item == m_currentItem)
                m_currentLayout.m_conalign = conalign;
        }))
        m_commonConalign = conalign;
}

// Runs the change on each selected summary between two captures of the overrides, so the action
// holds both states. The order matters: a capture after the first change would lose the old
// formats. A step is recorded even if the values were already set, unlike in ApplyAlignChanges.
// The template is defined in this source, so other sources cannot instantiate it.
template <class Change>
bool CProjectWBSView::ChangeSelectedSummaries(const char* label, Change&& change)
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return false;
    std::vector<TaskKey> keys, summaries;
    GetSelectedTaskKeysAndSummaries(keys, summaries);
    if (summaries.empty())
        return false;
    auto action = std::make_unique<CCustomBoxSettingsAction>(style, summaries, keys, label);
    action->CaptureOverrides(m_document, false);
    const CProjectRecords& records = m_document.GetRecords();
    for (const TaskKey key : summaries) {
        // A summary without a box in the chart is passed over, though its key is still in the
        // action.
        const ChartItemHandle item = ItemOfRow(records.FindRowOfTaskKey(key));
        if (!item)
            continue;
        change(item);
        // The watch lists the boxes that may differ from the style, and the override text can be
        // written from those alone, so a changed box has to be added before the second capture.
        m_formatWatch.Add(item);
    }
    RelayoutChart(m_chart, m_currentItem);
    action->CaptureOverrides(m_document, true);
    m_document.GetActionManager().AddAndDo(std::move(action));
    return true;
}

void CProjectWBSView::OnAlignSet()
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style || !m_currentItem)
        return;
    const tvplatform::WindowHandle hwnd = m_chart.GetSafeHwnd();
    const CProjectRecords& records = m_document.GetRecords();
    // Siblings of the current box take this same adjust, which gives them an equal offset.
    const int start = m_currentLayout.m_adjust;
    std::vector<SAlignChange> changes;
    // Changes are only gathered here and applied after the loop, so every rectangle read below
    // belongs to the same layout. A negative adjust switches the alignment and leaves the box's
    // offset alone.
    auto change = [&](ChartItemHandle item, int adjust) {
        const int row = RowOfItem(item);
        CItemStyle layout;
        if (row < 0 || !ReadItemStyleFromItem(item, hwnd, layout))
            return;
        // A box already aligned so is no change.
        if (layout.m_calign == kIndependentAlign && (adjust < 0 || layout.m_adjust == adjust))
            return;
        SAlignChange next;
        next.item = item;
        next.key = records.GetRowTaskKey(row);
        next.calign = kIndependentAlign;
        next.adjust = adjust;
        changes.push_back(next);
    };
    ChartItemHandle marked = m_chart.GetNextItem(20, 0);
    if (!marked)
        change(m_currentItem, 0);
    ChartRect currentRect;
    const bool haveCurrent = m_chart.GetItemRect(-6, m_currentItem, currentRect);
    for (; marked; marked = m_chart.GetNextItem(21, marked)) {
        if (marked == m_currentItem) {
            change(marked, -1);
        } else if (m_chart.AreSiblings(m_currentItem, marked)) {
            change(marked, start);
        } else if (haveCurrent && !m_chart.IsDescendantOf(m_currentItem, marked)) {
            // Another branch: the box comes down to the current box's top, never up.
            ChartRect rect;
            CItemStyle layout;
            if (!m_chart.GetItemRect(-6, marked, rect) || !ReadItemStyleFromItem(marked, hwnd, layout))
                continue;
            // The top the box would have without its own offset; m_adjust counts tenths of the
            // rectangle's unit. A box at 150 with an adjust of 300 has its base at 120. If the
            // current box's top is 200, the new adjust is (200 - 120) * 10 = 800. With a base of
            // 250 the box is left as it is, since the adjust would be negative.
            const int top = rect.top - (layout.m_calign == kIndependentAlign ? layout.m_adjust / 10 : 0);
            if (currentRect.top >= top)
                change(marked, (currentRect.top - top) * 10);
        }
    }
    m_commonCalign = kIndependentAlign;
    ApplyAlignChanges(*style, changes, "Align Boxes", m_currentItem);
}

void CProjectWBSView::OnResetAlignment()
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style || !m_currentItem)
        return;
    const tvplatform::WindowHandle hwnd = m_chart.GetSafeHwnd();
    const CProjectRecords& records = m_document.GetRecords();
    const CItemStyle& summaryStyle = style->m_itemStyles[CWBSViewStyle::kSummaryBox];
    const CItemStyle& taskStyle = style->m_itemStyles[CWBSViewStyle::kTaskBox];
    std::vector<SAlignChange> changes;
    // Queues a box only if some value differs from the style's, so resetting boxes that already
    // match records no step. Drop and stem are compared and reset for summaries only.
    auto reset = [&](ChartItemHandle item) {
        const int row = RowOfItem(item);
        CItemStyle layout;
        if (row < 0 || !ReadItemStyleFromItem(item, hwnd, layout))
            return;
        const bool summary = GetSummaryItemState(item) != 0;
        SAlignChange next;
        next.item = item;
        next.key = records.GetRowTaskKey(row);
        next.calign = 0;
        next.adjust = 0;
        next.before = summary ? summaryStyle.m_before : taskStyle.m_before;
        bool same = layout.m_calign == 0 && layout.m_adjust == 0 && layout.m_before == next.before;
        if (summary) {
            next.drop = summaryStyle.m_drop;
            next.stem = summaryStyle.m_stem;
            next.setStem = true;
            same = same && layout.m_drop == next.drop && layout.m_stem == next.stem;
        }
        if (!same)
            changes.push_back(next);
    };
    ChartItemHandle marked = m_chart.GetNextItem(20, 0);
    if (!marked)
        reset(m_currentItem);
    for (; marked; marked = m_chart.GetNextItem(21, marked))
        reset(marked);
    m_commonCalign = 0;
    ApplyAlignChanges(*style, changes, "Reset Alignment", m_chart.GetParentItem(m_currentItem));
}

void CProjectWBSView::ApplyAlignChanges(CWBSViewStyle& style, const std::vector<SAlignChange>& changes,
                                        const char* label, ChartItemHandle anchor)
{
    // Nothing to change: no step.
    if (changes.empty())
        return;
    std::vector<TaskKey> keys, selected;
    // The current task leads the list even when its own box does not change, and is then not added
    // twice: with current key 7 and changes for 3, 7 and 9 the list is 7, 3, 9. Without a current
    // row the first change leads.
    const int currentRow = RowOfItem(m_currentItem);
    if (currentRow >= 0)
        keys.push_back(m_document.GetRecords().GetRowTaskKey(currentRow));
    for (const SAlignChange& change : changes)
        if (keys.empty() || change.key != keys.front())
            keys.push_back(change.key);
    GetSelectedTaskKeys(selected);
    auto action = std::make_unique<CCustomBoxSettingsAction>(&style, keys, selected, label);
    action->CaptureOverrides(m_document, false);
    for (const SAlignChange& change : changes) {
        if (change.calign >= 0)
            m_chart.SetItemChildAlign(change.item, change.calign);
        if (change.adjust >= 0)
            m_chart.SetItemAdjust(change.item, change.adjust);
        if (change.before >= 0)
            m_chart.SetItemSpacingBefore(change.item, change.before);
        if (change.drop >= 0)
            m_chart.SetItemDrop(change.item, change.drop);
        if (change.setStem)
            m_chart.SetItemStem(change.item, change.stem);
        m_formatWatch.Add(change.item);
    }
    // The cached layout is read again because the current box may be among those changed;
    // UpdateSelectionSummary and the next OnAlignSet rely on it.
    if (m_currentItem)
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
    RelayoutChart(m_chart, anchor);
    action->CaptureOverrides(m_document, true);
    m_document.GetActionManager().AddAndDo(std::move(action));
}

std::vector<CCommandTable<CProjectWBSView>::Entry> CProjectWBSView::ArrangeCommands()
{
    using V = CProjectWBSView;
    using T = CCommandTable<V>;
    // Every summary command needs a summary among the selection.
    static constexpr auto summarySelected = [](V& v) {
        // The handlers below call this through Enable before they call SetCheck, so the check
        // marks use refreshed values. -2 in the common palign means that no summary was merged.
        v.UpdateSelectionSummary();
        return v.GetCommonPalign() != -2;
    };
    return {
        {ID_ARRANGE_NORMAL, ID_ARRANGE_LISTALL_C,
         [](V& v, CCommandUpdate& update) {
             update.Enable(summarySelected(v));
             const CWBSViewStyle* style = dynamic_cast<const CWBSViewStyle*>(v.m_document.GetCurrentViewStyle());
             const int arrangement = update.m_id - ID_ARRANGE_NORMAL;
             // The style's default arrangement is never shown checked, even when all selected
             // summaries have it. Mixed (-1) or no (-2) values match no command, as the offsets
             // start at 0.
             update.SetCheck(style && v.m_commonArrangement == arrangement &&
                             arrangement != style->GetDefaultArrangement());
         },
         T::CallWithId<&V::OnArrange>},
        {ID_PALIGN_LEFTORTOP, ID_PALIGN_FOURTH,
         [](V& v, CCommandUpdate& update) {
             update.Enable(summarySelected(v));
             update.SetCheck(v.m_commonPalign == update.m_id - ID_PALIGN_LEFTORTOP);
         },
         T::CallWithId<&V::OnSummaryAlign>},
        {ID_PALIGN_CONNECTORS,
         [](V& v, CCommandUpdate& update) {
             update.Enable(summarySelected(v));
             // Mixed connectors give 2, so the command is checked only when every selected summary
             // has its connectors aligned.
             update.SetCheck(v.m_commonConalign == 1);
         },
         T::Call<&V::OnAlignConnectors>},
        {ID_ALIGN_SET, [](V& v, CCommandUpdate& update) { update.Enable(v.CanAlignSet()); }, T::Call<&V::OnAlignSet>},
        {ID_RESET_ALIGNMENT, [](V& v, CCommandUpdate& update) { update.Enable(v.m_currentItem != 0); },
         T::Call<&V::OnResetAlignment>},
    };
}
