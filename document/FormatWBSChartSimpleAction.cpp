/*
 * Applies a chosen set of formatting changes to a WBS style and its chart, and reverses them. The
 * setup methods record the choices; Do then runs the chosen parts in a fixed order: arrangements,
 * positions, borders, item styles, orientation. The first Do takes one override snapshot before
 * these steps and one after them, and each completed Do ends by loading the after snapshot. Undo
 * loads the before snapshot and reverses the remaining style values from saved copies. The row
 * resets work on m_rows, which must be filled before Do.
 */
#include "document/FormatWBSChartSimpleAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/ChartStyleTransfer.h"
#include "viewstyles/BoxChartItems.h"
#include "viewstyles/ChartItemWalk.h"
#include "viewstyles/ZEZadoCtrl.h"

CFormatWBSChartSimpleAction::CFormatWBSChartSimpleAction(CWBSViewStyle* style, const CZEZadoCtrl& chart,
                                                         std::string name)
    : COverrideSnapshotAction(style), m_chart(chart.GetSafeHwnd()), m_name(std::move(name))
{
}

void CFormatWBSChartSimpleAction::CollectItems()
{
    // Rows that are already there win over the walk, so a second call adds no duplicates.
    if (!m_rows.empty())
        return;
    ForEachRowItem(CZEZadoCtrl(m_chart), [this](ChartItemHandle, int row) { m_rows.push_back(row); });
}

void CFormatWBSChartSimpleAction::ResetArrangements(std::vector<TaskKey> tasks, std::vector<int> saved,
                                                    int newArrangement)
{
    // The two lists are matched by index and must have equal lengths; Do and Undo check this
    // through ListsAgree before they change anything.
    m_tasks = std::move(tasks);
    m_savedArrangements = std::move(saved);
    m_newArrangement = newArrangement;
    m_resetArrangement = 1;
}

void CFormatWBSChartSimpleAction::ResetAllArrangements(const CWBSViewStyle& style)
{
    std::vector<TaskKey> tasks;
    std::vector<int> saved;
    // One pass fills both lists, which keeps them parallel.
    for (const auto& [key, arrangement] : style.GetArrangements().Entries()) {
        tasks.push_back(key);
        saved.push_back(arrangement);
    }
    ResetArrangements(std::move(tasks), std::move(saved), style.GetDefaultArrangement());
}

void CFormatWBSChartSimpleAction::ChangeItemStyles(const CItemStyle (&before)[2], const CItemStyle (&after)[2])
{
    // The index is the box kind, the same one that later selects from the style's m_itemStyles.
    for (int kind = 0; kind < 2; ++kind) {
        m_itemStylesBefore[kind] = before[kind];
        m_itemStylesAfter[kind] = after[kind];
    }
    m_itemStyleOption = 1;
}

void CFormatWBSChartSimpleAction::ChangeOrientation(int before, int after)
{
    m_orientBefore = before;
    m_orientAfter = after;
}

bool CFormatWBSChartSimpleAction::ListsAgree(CProjectDocument& document) const
{
    // A saved arrangement missing for a task would be read from outside its list: nothing
    // changes.
    if (TV_CHECK_IN("Action.cpp", m_tasks.size() == m_savedArrangements.size()))
        return true;
    document.Services().Ui().SetStatusText("Ready");
    return false;
}

void CFormatWBSChartSimpleAction::ApplyDefaultsToRows(CProjectDocument& document, CWBSViewStyle& style, bool itemStyles,
                                                      bool borders) const
{
    const CZEZadoCtrl chart(m_chart);
    CProjectRecords& records = document.GetRecords();
    for (const int row : m_rows) {
        const auto item = static_cast<ChartItemHandle>(records.GetRowData(row));
        const CTaskData* task = records.Rows().GetRowTask(row);
        // A row without a chart item or a task is skipped, and the remaining rows still get their
        // formats.
        if (item == 0 || !task)
            continue;
        if (itemStyles) {
            const int kind = document.IsSummaryRow(row) ? CBoxViewStyle::kSummaryBox : CBoxViewStyle::kTaskBox;
            ApplyItemStyleToItem(style.m_itemStyles[kind], item, m_chart);
        }
        if (borders)
            boxchart::ApplyTaskBorder(style, chart, item, *task);
    }
}

void CFormatWBSChartSimpleAction::ApplyDefaultPositionsToRows(CProjectDocument& document,
                                                              const CWBSViewStyle& style) const
{
    const CZEZadoCtrl chart(m_chart);
    CProjectRecords& records = document.GetRecords();
    for (const int row : m_rows) {
        const auto item = static_cast<ChartItemHandle>(records.GetRowData(row));
        if (item == 0)
            continue;
        const bool summary = document.IsSummaryRow(row);
        const CItemStyle& defaults = style.m_itemStyles[summary ? CBoxViewStyle::kSummaryBox : CBoxViewStyle::kTaskBox];
        // Alignment and adjust go to 0 for both kinds of box, while the spacing comes from the
        // item style of the row's kind.
        chart.SetItemChildAlign(item, 0);
        chart.SetItemAdjust(item, 0);
        chart.SetItemSpacingBefore(item, defaults.m_before);
        // Drop and stem are written for summary boxes only; a task box keeps the values it has.
        if (summary) {
            chart.SetItemDrop(item, defaults.m_drop);
            chart.SetItemStem(item, defaults.m_stem);
        }
    }
}

void CFormatWBSChartSimpleAction::ReplaceItemStyleDefaults(CProjectDocument& document, CWBSViewStyle& style,
                                                           const CItemStyle (&from)[2], const CItemStyle (&to)[2]) const
{
    // Do passes the before styles as `from` and the after styles as `to`, and Undo swaps them.
    // With a default spacing going from 10 to 20, a box at 10 takes 20 and a box at 15 stays at
    // 15.
    style.m_itemStyles[0] = to[0];
    style.m_itemStyles[1] = to[1];
    style.m_changed = 1;
    // This walks the chart's row items and not m_rows, because a new default concerns boxes
    // outside the chosen rows too.
    ForEachRowItem(CZEZadoCtrl(m_chart), [&](ChartItemHandle item, int row) {
        const int kind = document.IsSummaryRow(row) ? CBoxViewStyle::kSummaryBox : CBoxViewStyle::kTaskBox;
        CItemStyle itemStyle;
        // The new default comes before the old one in this call, the reverse of this method's own
        // parameter order.
        ReplaceItemStyleDefaultsInItem(itemStyle, to[kind], from[kind], item, m_chart);
    });
}

void CFormatWBSChartSimpleAction::SetOrientation(CWBSViewStyle& style, int orient) const
{
    style.m_orient = orient;
    style.m_changed = 1;
    // The style only stores the value; the chart window has to be told separately.
    CZEZadoCtrl(m_chart).Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(orient));
}

void CFormatWBSChartSimpleAction::Do(CProjectDocument* document)
{
    CWBSViewStyle* style = m_style.Find<CWBSViewStyle>(document);
    if (!style || !ListsAgree(*document))
        return;
    // The views commit first: the WBS view writes its boxes' formats into the override text.
    const int code = BeginStyleChange(document, style, HINT_RECALCULATE);
    // The snapshot comes after the views have committed, or it would miss formats that were still
    // only in the chart. Later runs skip it, so the first before state is kept.
    if (m_firstDo)
        style->DetachOverridesToSnapshot(BeforeKey());
    if (m_resetArrangement) {
        for (const TaskKey key : m_tasks)
            style->SetItemArrangement(key, m_newArrangement);
        ApplyDefaultsToRows(*document, *style, true, true);
    }
    if (m_resetPositions)
        ApplyDefaultPositionsToRows(*document, *style);
    if (m_resetBoxStyle)
        ApplyDefaultsToRows(*document, *style, false, true);
    if (m_itemStyleOption)
        ReplaceItemStyleDefaults(*document, *style, m_itemStylesBefore, m_itemStylesAfter);
    if (m_orientAfter != -1)
        SetOrientation(*style, m_orientAfter);
    // The steps above changed the boxes in the chart, so the commit broadcast lets the view write
    // them into the override text before that text becomes the after snapshot.
    if (m_firstDo) {
        m_firstDo = 0;
        document->BroadcastUpdate(HINT_COMMIT_EDIT);
        style->DetachOverridesToSnapshot(AfterKey());
    }
    ReplaceOverridesWithSnapshot(*style, AfterKey());
    document->BroadcastUpdate(code);
}

void CFormatWBSChartSimpleAction::Undo(CProjectDocument* document)
{
    CWBSViewStyle* style = m_style.Find<CWBSViewStyle>(document);
    if (!style || !ListsAgree(*document))
        return;
    const int code = BeginStyleChange(document, style, HINT_RECALCULATE);
    // Box positions and borders have no reverse step of their own here; their old values come back
    // with this snapshot.
    ReplaceOverridesWithSnapshot(*style, BeforeKey());
    for (std::size_t i = 0; i < m_tasks.size(); ++i)
        style->SetItemArrangement(m_tasks[i], m_savedArrangements[i]);
    if (m_itemStyleOption)
        ReplaceItemStyleDefaults(*document, *style, m_itemStylesAfter, m_itemStylesBefore);
    // The test is on the after value, as in Do, because -1 there means that the orientation was
    // never part of this action.
    if (m_orientAfter != -1)
        SetOrientation(*style, m_orientBefore);
    document->BroadcastUpdate(code);
}
