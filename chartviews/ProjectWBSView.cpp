/*
 * Runs the WBS chart view: it builds the chart's boxes from the document's rows, keeps them in
 * step with changes and turns mouse, keys and commands into selection, editing, dragging and
 * copying. Document changes arrive in OnUpdate and go through the hint table to handlers that
 * refresh single boxes, alter the tree in place, or fall back to PopulateChart. The handlers share
 * m_currentItem and m_currentCell, and a format watch that records which boxes may carry formats
 * of their own. Item handles die with a rebuild, so whatever holds one is cleared first.
 */
#include "chartviews/ProjectWBSView.h"

#include "chartviews/ChartViewWindow.h"
#include "chartviews/ChartZoom.h"
#include "chartviews/LineTracker.h"
#include "chartviews/OleDataSourceEx.h"
#include "chartviews/TaskClipboardText.h"
#include "chartviews/TaskHyperlink.h"
#include "document/ChangedTasks.h"
#include "document/CommandUpdate.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "fielddefs/FieldSet.h"
#include "platform/ClipboardWriter.h"
#include "platform/CommandIds.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "platform/Window.h"
#include "records/ProjectRecords.h"
#include "styles/ChartStyleTransfer.h"
#include "values/FieldIds.h"
#include "viewstyles/EdgeHitTest.h"
#include "viewstyles/OutlineTextReach.h"
#include "viewstyles/WBSOutlineState.h"
#include "viewstyles/WBSViewStyle.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr const char* kSource = "ProjectWBSView";
constexpr std::uintptr_t kChartWindowId = 59648;
// The view's own clipboard formats: the tasks' fields, and the mark of a drag between views.
constexpr const char* kTaskDataFormat = "Task Data";
constexpr const char* kTaskReferenceFormat = "Task Reference";

// A wait cursor for the length of a scope.
class CWaitCursor
{
public:
    explicit CWaitCursor(tvplatform::IUiServices& ui) : m_ui(ui) { m_ui.BeginWaitCursor(); }
    ~CWaitCursor() { m_ui.EndWaitCursor(); }
    // A copy would end the wait cursor a second time for one beginning.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    tvplatform::IUiServices& m_ui;
};

} // namespace

CProjectWBSView::CProjectWBSView(CProjectDocument& document, tvplatform::WindowHandle chart, IChartViewWindow& window)
    : CZEZadoView(document, chart, window)
{
    // Copy offers the comma-separated values and the plain text of the tasks.
    SetCsvFlags(3);
    SetTextFlags(3);
    // From here on the document knows this view; the destructor takes it off again, so the
    // document is not left with a pointer to a destroyed view.
    m_document.AddView(this);
}

CProjectWBSView::~CProjectWBSView()
{
    m_document.RemoveView(this);
}

CWBSViewStyle* CProjectWBSView::GetWBSStyle()
{
    // Null when there is no current style or it is of another kind. Just the second case is
    // logged, and callers must be ready for both.
    auto* style = dynamic_cast<CWBSViewStyle*>(m_document.GetCurrentViewStyle());
    if (!style && m_document.GetCurrentViewStyle())
        TV_CHECK_IN(kSource, false);
    return style;
}

CBaseViewStyle* CProjectWBSView::GetViewStyle()
{
    return GetWBSStyle();
}

CBoxViewStyle* CProjectWBSView::GetBoxViewStyle()
{
    return GetWBSStyle();
}

void CProjectWBSView::SetDisplayMode(int, bool)
{
    // Page and web layouts come with printing; the chart shows the normal display meanwhile.
}

void CProjectWBSView::RecalculateChart(unsigned flags, ChartItemHandle item)
{
    // In layout mode 1 a relayout goes to RelayoutChart alone: the other flags are not used and
    // the window is not synchronised here. Every other case updates the chart with all the flags
    // and then synchronises the window.
    if ((flags & CCU_RELAYOUT) && m_chart.GetLayoutMode() == 1) {
        RelayoutChart(m_chart, item);
        return;
    }
    {
        CWaitCursor wait(m_document.Services().Ui());
        m_chart.Update(flags, static_cast<tvplatform::LParam>(item));
    }
    m_window.SyncFromChart();
}

void CProjectWBSView::KeepBoxFormats()
{
    // Collects the boxes' own formats into the style's override text. Call it while the items
    // still exist: PopulateChart deletes them and gives the formats back to the new ones from that
    // text.
    if (CWBSViewStyle* style = GetWBSStyle())
        style->RebuildOverrideBlob(m_chart, m_document, m_formatWatch);
}

bool CProjectWBSView::KnowsBoxFormats()
{
    const CWBSViewStyle* style = GetWBSStyle();
    // The watch is believed only while the chart's format count equals the one noted after the
    // last update; a different count means that formats were set outside the watched paths.
    return style && m_formatWatch.Knows(*style) && m_chart.Send(CCM_GETFORMATCOUNT) == m_formatsSeen;
}

void CProjectWBSView::RefreshBox(CWBSViewStyle& style, ChartItemHandle item, bool withAncestors)
{
    // With ancestors the loop climbs from the item to the root; without, it stops after the item
    // itself. Each box is entered in the watch before the style refreshes it.
    for (ChartItemHandle current = item; current; current = withAncestors ? m_chart.GetParentItem(current) : 0)
        m_formatWatch.Add(current);
    style.RefreshItem(m_chart, item, m_document, withAncestors);
}

void CProjectWBSView::ForgetItems()
{
    // The current item is not cleared here. PopulateChart sets it to 0 itself, while
    // UpdateStructure may keep it.
    ForgetTransientState();
    m_pressedItem = 0;
    m_hotItem = 0;
    m_currentCell = -1;
}

// ---- The rebuild ------------------------------------------------------------------------------

void CProjectWBSView::PopulateChart(CProjectUpdateHint* hint)
{
    // The order is fixed: take the old callouts and items out, build the new ones, give them their
    // formats, measure, restore the outline, select, open the branch of the hinted task, lay out,
    // then place callouts and restore the scroll position. Later steps need the handles or the
    // positions made by earlier ones.
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return;
    CWaitCursor wait(m_document.Services().Ui());
    // A hint that concerns callouts alone is dealt with there, and the boxes are left standing.
    if (ApplyCalloutHint(hint, kNoMinimum, kNoMinimum))
        return;
    m_document.Services().Ui().SetStatusText("Calculating chart");
    style->RebuildFontsAndFieldSets();
    // A handler that wants the chart to start from its default position clears m_currentItem
    // before it calls this method; the old scroll position is then neither read nor restored.
    const bool keepScroll = m_currentItem != 0;
    ChartPoint scroll;
    if (keepScroll)
        m_chart.Send(CCM_GETSCROLLPOS, 0, &scroll);
    // Everything that names an old item goes with the items: the editor's text is dropped by
    // its end (its item is gone), the click timer stops.
    ForgetItems();
    style->RemoveCalloutsFromChart(m_chart.GetSafeHwnd());
    m_chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
    m_currentItem = 0;

    const int rowsLeftOut = style->BuildChartItems(m_document, m_chart);
    std::vector<ChartItemHandle> formatted;
    style->ApplyOverridesToChart(m_document, m_chart, &formatted);
    // The formats now live in the items. The text is emptied so that it is not applied again later
    // over newer formats; KeepBoxFormats writes it afresh when needed.
    style->SetOverrides(std::string());
    m_formatWatch.Start(*style, formatted);
    m_everyRowBoxed = rowsLeftOut == 0;
    m_formatWatch.SetEveryRowBoxed(m_everyRowBoxed);
    style->ApplyToChart(m_chart, &m_document, false);

    m_document.Services().Ui().SetStatusText("Calculating box sizes");
    RecalculateChart(CCU_MEASUREALL | CCU_RELAYOUT, 0);
    RestoreChartOutlineState(*style, m_chart, m_document);
    // The old handle was deleted with its item, so the chart is asked which item is current after
    // the outline state has been restored.
    m_currentItem = m_chart.GetNextItem(9, 0);

    m_window.RebuildTaskPane();
    const int currentRow = RowOfItem(m_currentItem);
    if (currentRow >= 0)
        m_window.SelectTaskInPane(m_document.GetRecords().GetRowTaskKey(currentRow));
    m_window.ShowTaskNotes(currentRow >= 0 ? m_document.GetRecords().GetRowTaskKey(currentRow) : kNoTaskKey);

    SelectHintTask(hint);
    if (hint && hint->m_ids.size() > 1)
        MarkTasks(hint->m_ids);

    // The slider is set from the zoom level read back from the chart, not from the stored one, so
    // the two agree even if the chart settled on another value.
    m_chart.Send(CCM_SETZOOM, static_cast<tvplatform::WParam>(style->m_zoomType),
                 static_cast<tvplatform::LParam>(style->m_zoomLevel));
    m_window.SetZoomSlider(20, static_cast<int>(m_chart.Send(CCM_GETZOOM)));

    if (hint && hint->m_value >= 0) {
        const int row = m_document.GetRecords().FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
        const ChartItemHandle item = ItemOfRow(row);
        // A hinted task may sit in a closed branch. The walk goes from its parent up to the root
        // and expands each summary in state 2 or 3; the layout below then takes in the boxes that
        // have appeared.
        if (item && !m_chart.IsItemDisplayed(item)) {
            for (ChartItemHandle parent = m_chart.GetParentItem(item); parent; parent = m_chart.GetParentItem(parent)) {
                const int state = GetSummaryItemState(parent);
                if (state == 2 || state == 3)
                    m_chart.Expand(2, parent);
            }
        }
    }

    m_document.Services().Ui().SetStatusText("Positioning boxes");
    // Box sizes are known from the first pass, so this one places the boxes without asking for a
    // new measurement. Callouts come after it because they are positioned against the boxes.
    RecalculateChart(CCU_RELAYOUT | CCU_EXTENT, 0);
    PlaceCallouts(*style);
    if (keepScroll)
        m_chart.Send(CCM_SETSCROLLPOS, 0, &scroll);
    // Comes after the restored scroll position and may override it: the current box has to be in
    // view.
    if (m_currentItem)
        m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(m_currentItem));
    else if (const ChartItemHandle first = m_chart.GetNextItem(5, 0))
        m_chart.SelectItem(first);
    UpdateWBSRibbonControls(*style);
    m_marksChanged = 1;
    if (m_currentItem)
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
    m_window.SyncFromChart();
    // Taken at the end, so that the formats set by the rebuild itself are not mistaken for outside
    // changes at the next update.
    m_formatsSeen = m_chart.Send(CCM_GETFORMATCOUNT);
    m_document.Services().Ui().SetStatusText("Ready");
}

void CProjectWBSView::PlaceCallouts(CWBSViewStyle& style)
{
    style.AddCalloutsToChart(&m_document.GetRecords(), m_chart.GetSafeHwnd());
    // The callouts must be in the chart before their positions are computed, and the extent is
    // updated last so that it can take in callouts that reach beyond the boxes.
    style.ComputeCalloutPositions({}, {}, kNoMinimum, kNoMinimum);
    CWaitCursor wait(m_document.Services().Ui());
    m_chart.Update(CCU_EXTENT);
}

void CProjectWBSView::ApplyStyleToChart()
{
    if (CWBSViewStyle* style = GetWBSStyle())
        style->ApplyToChart(m_chart, &m_document, false);
}

void CProjectWBSView::UpdateWBSRibbonControls(CWBSViewStyle& style)
{
    tvplatform::IUiServices& ui = m_document.Services().Ui();
    ui.SelectRibbonComboItem(ID_COMBO_OVERALL_STYLE, style.GetDefaultArrangement());
    ui.SelectRibbonComboItem(ID_COMBO_ORIENTATION, style.m_orient);
    const CItemStyle& summary = style.m_itemStyles[CWBSViewStyle::kSummaryBox];
    const CItemStyle& task = style.m_itemStyles[CWBSViewStyle::kTaskBox];
    // Height and width each get one combo choice, worked out from the group values of the summary
    // and the task box style together.
    ui.SelectRibbonComboItem(ID_MATCH_BOX_HEIGHT, MatchSelectionOfGroups(summary.m_htgrp, task.m_htgrp));
    ui.SelectRibbonComboItem(ID_MATCH_BOX_WIDTH, MatchSelectionOfGroups(summary.m_wdgrp, task.m_wdgrp));
}

// ---- Hints ------------------------------------------------------------------------------------

const CUpdateHintTable<CProjectWBSView>& CProjectWBSView::HintTable()
{
    // 16, 18, 20, 21 and 32 mean nothing to this view.
    static const CUpdateHintTable<CProjectWBSView> table(
        SharedHintTable(),
        {
            {HINT_FULL_UPDATE, &CProjectWBSView::PopulateChart},
            {HINT_REBUILD_VIEW, &CProjectWBSView::HintRebuildView},
            {HINT_TASK_CHANGED, &CProjectWBSView::HintTaskChanged},
            {HINT_RECALCULATE, &CProjectWBSView::HintStructureChanged},
            {HINT_ROWS_CHANGED, &CProjectWBSView::HintRowsChanged},
            {HINT_ROLLUP_FIELD_CHANGED, &CProjectWBSView::HintRollupFieldChanged},
            {HINT_TASK_INSERTED, &CProjectWBSView::HintStructureChanged},
            {HINT_TASKS_MOVED, &CProjectWBSView::HintPopulateAndSelect},
            {HINT_TASKS_COPIED, &CProjectWBSView::HintPopulateAndSelect},
            {HINT_STYLE_CHANGED, &CProjectWBSView::HintStyleChanged},
            {HINT_BOX_FORMAT_CHANGED, &CProjectWBSView::HintBoxFormatChanged},
            {HINT_LINE_FORMAT_CHANGED, &CProjectWBSView::HintPopulateAndSelect},
            {HINT_BOX_POSITION_CHANGED, &CProjectWBSView::HintPopulateAndSelect},
            {HINT_TASKS_PASTED, &CProjectWBSView::HintPopulateAndSelect},
            {HINT_RESOURCES_CHANGED, &CProjectWBSView::HintResourcesChanged},
            {HINT_PROJECT_ROW_CHANGED, &CProjectWBSView::HintProjectRowChanged},
            {HINT_QUERY_ITEM_COUNT, &CProjectWBSView::HintQueryItemCount},
            {HINT_KEEP_GROUP_ROWS, nullptr},
            {HINT_QUERY_CURRENT_TASK, &CProjectWBSView::HintQueryCurrentTask},
            {HINT_SELECT_TASK, &CProjectWBSView::HintSelectTask},
            {HINT_EXPAND_TASK, &CProjectWBSView::HintExpandTask},
            {HINT_CHART_ARRANGEMENT_CHANGED, &CProjectWBSView::PopulateChart},
        });
    return table;
}

namespace {

// The hints whose handlers keep the format watch: they write the override text, ask, select,
// or refresh boxes through RefreshBox (a rebuild starts the watch again). Any other may change
// boxes' formats or the style they are measured against.
bool FollowsBoxFormats(int code)
{
    switch (code) {
    case HINT_COMMIT_EDIT:
    case HINT_TASK_CHANGED:
    case HINT_RECALCULATE:
    case HINT_ROWS_CHANGED:
    case HINT_TASK_INSERTED:
    case HINT_ROLLUP_FIELD_CHANGED:
    case HINT_PROJECT_ROW_CHANGED:
    case HINT_QUERY_ITEM_COUNT:
    case HINT_QUERY_CURRENT_TASK:
    case HINT_QUERY_SELECTED_ROWS:
    case HINT_QUERY_DISPLAY_ORDER:
    case HINT_QUERY_TASK_BOX_STYLE:
    case HINT_QUERY_COLUMNS:
    case HINT_SELECT_TASK:
    case HINT_EXPAND_TASK:
    case HINT_NEXT_TASK:
    case HINT_PREVIOUS_TASK:
    case HINT_END_EDIT:
    case HINT_KEEP_GROUP_ROWS:
        return true;
    // A code that is not listed counts as one that may change formats. That is the careful side to
    // err on: the watch is dropped and knowledge is lost, but no stale knowledge is kept.
    default:
        return false;
    }
}

} // namespace

void CProjectWBSView::OnUpdate(CView*, int code, CProjectUpdateHint* hint)
{
    // Without a WBS style no hint is handled. HintStyle dereferences the style unchecked and
    // depends on this test.
    if (!GetWBSStyle())
        return;
    if (!KeepsClickedItem(code))
        m_pressedItem = 0;
    // This must come before the dispatch: a handler that rebuilds the chart starts the watch anew,
    // and forgetting afterwards would throw that away.
    if (!FollowsBoxFormats(code) || m_chart.Send(CCM_GETFORMATCOUNT) != m_formatsSeen)
        m_formatWatch.Forget();
    if (!HintTable().Dispatch(*this, code, hint))
        TV_CHECK_IN(kSource, false);
    // Notes the count after the handler, so that its own format changes do not make the watch look
    // out of date next time.
    m_formatsSeen = m_chart.Send(CCM_GETFORMATCOUNT);
}

CWBSViewStyle& CProjectWBSView::HintStyle()
{
    // OnUpdate dispatches only with a WBS style.
    return *GetWBSStyle();
}

void CProjectWBSView::HintRebuildView(CProjectUpdateHint* hint)
{
    // The value -2 asks to keep the place. With any other value, or without a hint, the current
    // item is dropped first, and PopulateChart then does not restore the scroll position.
    if (!hint || hint->m_value != -2)
        m_currentItem = 0;
    HintStyle().RebuildFontsAndFieldSets();
    PopulateChart(hint);
}

bool CProjectWBSView::UpdateChangedBoxes(CProjectUpdateHint* hint)
{
    // The chart's tree is the outline: a change of outline levels moves its items, or builds it
    // again when the hint does not name every change.
    if (hint && hint->m_changed && hint->m_changed->Has(CChangedTasks::kOutline)) {
        // Either way the chart is up to date afterwards, so the answer is true and the caller does
        // nothing more.
        if (!UpdateStructure(hint))
            PopulateChart(hint);
        return true;
    }
    // The WBS chart draws no task links: a link edit changes only the texts of the tasks it names.
    const CChangedTasks* changed = BoxesOnlyChange(hint, false);
    // False means that nothing has been touched and the caller must do its broader refresh. A
    // non-null result also means that the hint exists, which the lines below rely on.
    if (!changed)
        return false;
    CWBSViewStyle& style = HintStyle();
    SelectHintTask(hint);
    SetEditCell(m_currentCell);
    if (hint->m_ids.size() > 1)
        MarkTasks(hint->m_ids);
    // Refreshes the boxes of the named tasks and learns whether their sizes held. If so, a repaint
    // is enough; if not, the chart is measured and laid out again, since one larger box can push
    // others away.
    const bool stayed =
        RefreshChangedBoxes(*changed, [&](ChartItemHandle item) { RefreshBox(style, item, false); });
    if (stayed) {
        // No box changed its size: none moves, the chart is only drawn again.
        tvplatform::InvalidateWindow(m_chart.GetSafeHwnd());
        m_window.SyncFromChart();
    } else {
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    }
    return true;
}

void CProjectWBSView::HintTaskChanged(CProjectUpdateHint* hint)
{
    if (UpdateChangedBoxes(hint))
        return;
    CWBSViewStyle& style = HintStyle();
    SelectHintTask(hint);
    std::vector<int> rows;
    // One task key can stand in several rows, so all the matching rows are collected.
    if (hint && hint->m_value >= 0)
        m_document.GetRecords().FindRowsOfTaskKey(static_cast<TaskKey>(hint->m_value), rows);
    for (int row : rows)
        if (const ChartItemHandle item = ItemOfRow(row))
            RefreshBox(style, item, false);
    // With exactly one row just the current box is measured again. With none, as for a null hint,
    // or with two or more, every box is refreshed and measured.
    if (rows.size() == 1) {
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREITEM, m_currentItem);
    } else {
        SelectHintTask(hint);
        SetEditCell(m_currentCell);
        m_formatWatch.Forget(); // every box refreshed
        style.RefreshAllItems(m_chart, m_document);
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    }
}

bool CProjectWBSView::UpdateStructure(CProjectUpdateHint* hint)
{
    const CChangedTasks* changed = hint ? hint->m_changed : nullptr;
    CWBSViewStyle* style = GetWBSStyle();
    // The tree is changed in place only when the hint knows the structure change, a root item
    // exists, the layout mode is 0 and there are no callouts. False sends the caller to a full
    // build.
    if (!changed || !changed->StructureKnown() || !style || !m_chart.GetRootItem() || m_chart.GetLayoutMode() != 0 ||
        !style->GetCallouts().empty())
        return false;
    CWBSViewStyle::SItemChanges changes;
    {
        CWaitCursor wait(m_document.Services().Ui());
        if (!style->UpdateChartItems(m_document, m_chart, changes))
            return false; // the caller builds the chart again
    }
    // The per-task formats the items gave back before the change go to them again, as a
    // rebuild gives them: the boxes made anew get theirs. Only the boxes the text named can
    // change size by it (none when it holds no entry, as after an edit of a plan without
    // per-task formats); they are measured again with the rest.
    std::vector<ChartItemHandle> formatted;
    style->ApplyOverridesToChart(m_document, m_chart, &formatted);
    style->SetOverrides(std::string());
    // Both the newly made boxes and those that just got a format back are entered, since either
    // kind may now differ from the style.
    m_formatWatch.AddAll(changes.made);
    m_formatWatch.AddAll(formatted);
    m_everyRowBoxed = changes.rowsLeftOut == 0;
    m_formatWatch.SetEveryRowBoxed(m_everyRowBoxed);
    // Whatever named a removed item is forgotten; the current item stays when it is kept.
    const ChartItemHandle current = m_currentItem && m_chart.GetItemData(m_currentItem) >= 0 ? m_currentItem : 0;
    ForgetItems();
    // GetItemData at or above 0 showed that the old current item is still in the chart. If it was
    // removed, the chart names the new current one.
    m_currentItem = current ? current : m_chart.GetNextItem(9, 0);

    // Texts: the named tasks, the parents that gained or lost boxes (with their summaries), and
    // where boxes show fields that follow the outline, every row from the first that moved, or
    // every row where they show link texts. Those boxes and the new ones are measured again.
    std::vector<ChartItemHandle> measured;
    for (const std::vector<ChartItemHandle>* items : {&changes.made, &formatted})
        for (const ChartItemHandle item : *items)
            if (m_chart.GetItemData(item) >= 0) // not taken out again later in the walk
                measured.push_back(item);
    for (const ChartItemHandle item : ItemsOfTasks(*changed)) {
        RefreshBox(*style, item, false);
        measured.push_back(item);
    }
    for (const ChartItemHandle parent : changes.parents)
        if (m_chart.GetItemData(parent) >= 0) {
            // A parent's summaries may depend on the boxes it gained or lost, so its ancestors are
            // refreshed with it, and the loop below queues each of them for measuring.
            RefreshBox(*style, parent, true);
            for (ChartItemHandle item = parent; item; item = m_chart.GetParentItem(item))
                measured.push_back(item);
        }
    // std::max takes the wider reach of the two box kinds, so it relies on the OutlineTexts values
    // being ordered from none to everywhere.
    OutlineTexts reach = std::max(OutlineTextsOf(style->m_fieldSets[CWBSViewStyle::kTaskBox]),
                                  OutlineTextsOf(style->m_fieldSets[CWBSViewStyle::kSummaryBox]));
    if (style->m_codedNames)
        reach = std::max(reach, OutlineTexts::FromFirstMoved);
    if (reach != OutlineTexts::None && changes.firstRow >= 0) {
        // With 10 rows and the first moved row 7, reach FromFirstMoved refreshes rows 7 to 9 and
        // Everywhere refreshes rows 0 to 9.
        const int first = reach == OutlineTexts::Everywhere ? 0 : changes.firstRow;
        for (int row = first; row < m_document.GetRowCount(); ++row)
            if (const ChartItemHandle item = ItemOfRow(row)) {
                RefreshBox(*style, item, false);
                measured.push_back(item);
            }
    }
    {
        CWaitCursor wait(m_document.Services().Ui());
        // Only the boxes measured again, and the branches they stand in, are laid out again;
        // the chart measures every box when it must lay the whole tree out.
        std::sort(measured.begin(), measured.end());
        // A box can be queued more than once, for example as a named task and as the parent of a
        // moved one. std::unique drops only neighbouring equals, hence the sort before it.
        measured.erase(std::unique(measured.begin(), measured.end()), measured.end());
        // The chart reads the handles straight from the vector during the call. When it answers 0,
        // every box is measured instead.
        if (!m_chart.Send(CCM_MEASUREITEMS, static_cast<tvplatform::WParam>(measured.size()),
                          reinterpret_cast<tvplatform::LParam>(measured.data())))
            m_chart.Update(CCU_MEASUREALLDC, 0);
        // The layout works the extent out as it ends (no callouts here to reach beyond it).
        m_chart.Send(CCM_RELAYOUTCHANGED, 1);
    }
    SelectHintTask(hint);
    SetEditCell(m_currentCell);
    // hint is not null here: the changed set tested at the top came from it.
    if (hint->m_ids.size() > 1)
        MarkTasks(hint->m_ids);
    m_marksChanged = 1;
    m_window.RebuildTaskPane();
    UpdateWBSRibbonControls(*style);
    if (m_currentItem)
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
    m_window.SyncFromChart();
    return true;
}

void CProjectWBSView::HintStructureChanged(CProjectUpdateHint* hint)
{
    // The in-place change does its own selecting and marking. Otherwise the chart is built again,
    // and after an inserted task the selection is repeated, so that it also follows the layout
    // that ends the rebuild.
    if (UpdateStructure(hint))
        return;
    if (hint && hint->m_code == HINT_TASK_INSERTED)
        HintPopulateAndSelect(hint);
    else
        PopulateChart(hint);
}

void CProjectWBSView::HintPopulateAndSelect(CProjectUpdateHint* hint)
{
    PopulateChart(hint);
    SelectHintTask(hint);
}

void CProjectWBSView::HintRowsChanged(CProjectUpdateHint* hint)
{
    if (UpdateChangedBoxes(hint)) {
        UpdateWBSRibbonControls(HintStyle());
        return;
    }
    CWBSViewStyle& style = HintStyle();
    // Reached when the hint does not name boxes that can be refreshed one by one: selection and
    // marks are set first, then every box is refreshed and measured.
    SelectHintTask(hint);
    SetEditCell(m_currentCell);
    if (hint && hint->m_ids.size() > 1)
        MarkTasks(hint->m_ids);
    m_formatWatch.Forget(); // every box refreshed
    style.RefreshAllItems(m_chart, m_document);
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    UpdateWBSRibbonControls(style);
}

void CProjectWBSView::HintRollupFieldChanged(CProjectUpdateHint* hint)
{
    SelectHintTask(hint);
    if (m_currentItem) {
        // A rolled-up value shows in the summaries above the task too, so the box is refreshed
        // together with its ancestors. The hint's task has become the current item through
        // SelectHintTask.
        RefreshBox(HintStyle(), m_currentItem, true);
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALL, m_currentItem);
    }
}

void CProjectWBSView::HintStyleChanged(CProjectUpdateHint*)
{
    CWBSViewStyle& style = HintStyle();
    // Border styles go to all items first, then the per-task formats on top of them; in the other
    // order the style would overwrite what belongs to single tasks. The text is emptied once the
    // items hold the formats.
    style.ApplyBorderStylesToItems(m_chart, m_document);
    style.ApplyOverridesToChart(m_document, m_chart);
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    style.SetOverrides(std::string());
}

void CProjectWBSView::HintBoxFormatChanged(CProjectUpdateHint* hint)
{
    CWBSViewStyle& style = HintStyle();
    style.ApplyToChart(m_chart, &m_document, false);
    // The hint's value is handed on to choose what is refreshed; without a hint it is 2.
    style.RefreshItemTexts(m_chart, m_document, hint ? hint->m_value : 2);
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    if (m_currentItem) {
        m_marksChanged = 1;
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
        // The fields in the box may have changed, so the edit cell is looked up again from the
        // style's edit field instead of keeping an old cell number.
        EditFieldOfCurrentItem(-1);
    }
}

void CProjectWBSView::HintResourcesChanged(CProjectUpdateHint* hint)
{
    CWBSViewStyle& style = HintStyle();
    // When the rows are grouped by a resource field, a resource edit can change the groups
    // themselves, so the chart is built again. Formats and outline state are saved before that,
    // because both are read from the items that PopulateChart deletes.
    if (style.GetEffectiveGroupSpec(&m_document).GroupsByResourceField()) {
        m_currentItem = 0;
        KeepBoxFormats();
        SaveOutlineState();
        PopulateChart(hint);
    }
    SelectHintTask(hint);
    style.RefreshAllItems(m_chart, m_document);
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
}

void CProjectWBSView::HintProjectRowChanged(CProjectUpdateHint*)
{
    // Key 0 is the project's own row. If that row has no box, there is nothing to refresh.
    if (const ChartItemHandle item = ItemOfRow(m_document.GetRecords().FindRowOfTaskKey(0))) {
        RefreshBox(HintStyle(), item, false);
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREITEM, item);
    }
}

void CProjectWBSView::HintQueryItemCount(CProjectUpdateHint* hint)
{
    if (hint) {
        hint->m_count = m_chart.GetBoxCount();
        // The result tells the asker whether the count includes a box for the project summary.
        hint->m_result = HintStyle().GetShowProjectSummary(&m_document) ? 1 : 0;
    }
}

void CProjectWBSView::HintQueryCurrentTask(CProjectUpdateHint* hint)
{
    // Without a current item the hint's result keeps the value the asker put in.
    if (hint && m_currentItem)
        hint->m_result = RowOfItem(m_currentItem);
}

void CProjectWBSView::HintSelectTask(CProjectUpdateHint* hint)
{
    SelectHintTask(hint);
    // A single task is already selected by SelectHintTask; marks are set when the list names two
    // or more.
    if (hint && hint->m_ids.size() > 1) {
        MarkTasks(hint->m_ids);
        m_window.SyncFromChart();
    }
}

void CProjectWBSView::HintExpandTask(CProjectUpdateHint* hint)
{
    // For this hint m_result carries the action for SetTaskExpanded, not a field. SelectHintTask
    // leaves this code out of its field handling for that reason.
    if (hint)
        SetTaskExpanded(static_cast<TaskKey>(hint->m_value), hint->m_result);
}

// ---- Selection --------------------------------------------------------------------------------

void CProjectWBSView::OnNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record)
{
    if (header.code != CCN_SELCHANGED || header.id != kChartWindowId || !record)
        return;
    const auto& notify = *reinterpret_cast<const ChartNotifyRecord*>(record);
    // Without bit 0x10 in the mask the record's item is not used, and the current item stays as it
    // is.
    if ((notify.itemNew.mask & 0x10) == 0)
        return;
    const ChartItemHandle old = m_currentItem;
    m_currentItem = notify.itemNew.item;
    // A repeated notice for the same item ends here, so the edit cell and the notes are not reset.
    if (old == m_currentItem)
        return;
    // A change of the current item stops the click timer and the tip: they named the old item.
    CancelClickToEdit();
    ForgetToolTip();
    if (old)
        m_chart.Send(CCM_REDRAWITEM, 10, static_cast<tvplatform::LParam>(old));
    if (m_currentItem) {
        m_chart.Send(CCM_REDRAWITEM, 10, static_cast<tvplatform::LParam>(m_currentItem));
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
    }
    m_marksChanged = 1;
    // -1 asks for the style's own edit field. The cell number of the old box cannot be kept,
    // because summary and task boxes have different field grids.
    EditFieldOfCurrentItem(-1);
    const int row = RowOfItem(m_currentItem);
    const TaskKey key = row >= 0 ? m_document.GetRecords().GetRowTaskKey(row) : kNoTaskKey;
    if (row >= 0)
        m_window.SelectTaskInPane(key);
    // Called even without a row: kNoTaskKey then stands for no task, so the notes of the old task
    // do not stay on show.
    m_window.ShowTaskNotes(key);
    m_window.SyncFromChart();
}

void CProjectWBSView::SelectHintTask(CProjectUpdateHint* hint)
{
    // Marks are cleared even without a hint, so a caller that wants several tasks marked must call
    // MarkTasks after this method.
    ClearMarkedItems();
    if (hint) {
        CProjectRecords& records = m_document.GetRecords();
        int row = hint->m_value >= 0 ? records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value)) : -1;
        // A hint without a task, or one whose task has no box, falls back to an item the chart
        // names, so that something is still selected.
        if (row < 0 || !ItemOfRow(row))
            row = RowOfItem(m_chart.GetNextItem(5, 0));
        CWBSViewStyle* style = GetWBSStyle();
        const bool showSummary = style && style->GetShowProjectSummary(&m_document);
        // Row 0 is the project summary, which may be selected only while the style shows it.
        if (row >= 0 && (row != 0 || showSummary)) {
            if (const ChartItemHandle item = ItemOfRow(row)) {
                if (item == m_currentItem)
                    m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(item));
                else
                    m_chart.SelectItem(item);
            }
        }
        // In the other hints a result of 0 or more names the field to edit. The two codes left out
        // use m_result for an action and for an answer.
        if (hint->m_result >= 0 && hint->m_code != HINT_EXPAND_TASK && hint->m_code != HINT_QUERY_ITEM_COUNT)
            EditFieldOfCurrentItem(hint->m_result);
    }
    UpdateCurrentFieldText();
}

void CProjectWBSView::MarkTasks(const std::vector<std::uint64_t>& keys)
{
    if (keys.empty())
        return;
    ClearMarkedItems();
    for (const std::uint64_t key : keys) {
        // A hint's id list is wide enough for sheet cells; a task key fits in 32 bits.
        if (key > std::numeric_limits<TaskKey>::max())
            continue;
        const ChartItemHandle item =
            ItemOfRow(m_document.GetRecords().FindRowOfTaskKey(static_cast<TaskKey>(key)));
        if (item)
            m_chart.Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(item));
    }
}

void CProjectWBSView::UpdateCurrentFieldText()
{
    CWBSViewStyle* style = GetWBSStyle();
    const int row = RowOfItem(m_currentItem);
    if (!style || row < 0 || style->m_editField < 0)
        return;
    // The name of a summary row is read with format 2, every other field or row with 0x427.
    const int format = style->m_editField == FID_NAME && m_document.GetRecords().Rows().GetRowCount() > 0 &&
                               m_document.GetRecords().IsRowSummary(row)
                           ? 2
                           : 0x427;
    m_currentFieldText = m_document.GetRowFieldText(row, style->m_editField, format);
}

void CProjectWBSView::EditFieldOfCurrentItem(int field)
{
    CWBSViewStyle* style = GetWBSStyle();
    const int row = RowOfItem(m_currentItem);
    if (!style || row < 0) {
        m_currentCell = -1;
        return;
    }
    const CGridStyle& grid = style->GetFieldGrid(m_document.IsSummaryRow(row) ? 0 : 1);
    const int wanted = field < 0 ? style->m_editField : field;
    int found = -1;
    // The first pass looks for the wanted field, the second for the task name. A box that lacks
    // the wanted field so gets its name cell, and one that has neither leaves the cell at -1,
    // which keeps OnKeyDown and OnChar from opening an editor.
    for (int pass = 0; pass < 2 && found < 0; ++pass) {
        const int target = pass == 0 ? wanted : FID_NAME;
        for (int cell = 0; cell < grid.GetCellCount(); ++cell) {
            if (grid.CellAt(cell).m_field == target) {
                found = cell;
                break;
            }
        }
    }
    m_currentCell = -1;
    SetEditCell(found);
}

void CProjectWBSView::SetEditCell(int cell)
{
    m_currentCell = cell;
}

void CProjectWBSView::SaveOutlineState()
{
    // Reads the open and closed branches from the chart's items, so it has to run before a rebuild
    // deletes them.
    if (CWBSViewStyle* style = GetWBSStyle())
        SaveChartOutlineState(m_currentItem, m_chart, *style, m_document, m_everyRowBoxed);
}

void CProjectWBSView::SetTaskExpanded(TaskKey key, int action)
{
    const ChartItemHandle item = ItemOfRow(m_document.GetRecords().FindRowOfTaskKey(key));
    const int state = GetSummaryItemState(item);
    if (state == 0)
        return;
    // Action 3 toggles: state 2 becomes action 2, expand, and any other state becomes action 1,
    // collapse. State 0 has already returned, as there is nothing to open or close.
    if (action == 3)
        action = state == 2 ? 2 : 1;
    if (action != 1 && action != 2)
        return;
    {
        CWaitCursor wait(m_document.Services().Ui());
        m_chart.Expand(static_cast<unsigned>(action), item);
    }
    RelayoutChart(m_chart, item);
    m_marksChanged = 1;
}

// ---- Mouse and keys ---------------------------------------------------------------------------

bool CProjectWBSView::SelectAtPoint(bool toggle, ChartPoint point)
{
    int cell = -1;
    const ChartItemHandle item = HitTest(point, cell);
    // Set even when nothing was hit, since OnLeftButtonDown and the double click read it to see
    // whether the press landed on a box.
    m_pressedItem = item;
    if (!item) {
        // Ctrl with a click on empty ground keeps the marks, so a missed click does not lose a
        // selection of several boxes.
        if (!toggle)
            ClearMarkedItems();
        return false;
    }
    if (SelectClickedItem(item, toggle))
        m_marksChanged = 1;
    // Must follow the selection: a change of item makes OnNotify reset the edit cell, which would
    // undo a cell set earlier.
    if (cell >= 0 && cell != m_currentCell) {
        SetEditCell(cell);
        m_chart.Send(CCM_REDRAWITEM, 10, static_cast<tvplatform::LParam>(m_currentItem));
    }
    m_window.SyncFromChart();
    return true;
}

bool CProjectWBSView::HandleIndicator(int row, int kind, bool click)
{
    if (kind < 1 || kind > 4)
        return false;
    // While the pointer merely rests on an icon this sets status text and changes no selection.
    // True means that a text was shown; kinds 3 and 4 have none.
    if (!click) {
        if (kind == 1) {
            const std::string target = GetTaskHyperlink(m_document, row);
            if (!target.empty())
                m_document.Services().Ui().SetStatusText(target);
            return !target.empty();
        }
        if (kind == 2)
            m_document.Services().Ui().SetStatusText("Click to edit Task Notes");
        return kind == 2;
    }
    const ChartItemHandle item = ItemOfRow(row);
    // The icon's task becomes the current one before the link opens, so that the chart shows which
    // task the action belongs to.
    if (item && item != m_currentItem)
        m_chart.SelectItem(item);
    m_window.SyncFromChart();
    // The task information sheet comes with its dialog; a notes click selects meanwhile.
    if (kind == 1)
        OpenTaskHyperlink(m_document, row, [this](const std::string& target) { return m_window.OpenTarget(target); });
    return true;
}

void CProjectWBSView::OnLeftButtonDown(ChartPoint point, unsigned keys)
{
    m_rightButton = false;
    // Read before the focus moves to the chart, as that can close the editor. The click that
    // leaves an editor must not start a drag or an insert gesture as well.
    const bool editorOpen = IsEditing();
    m_window.SetFocus();
    const bool toggle = (keys & tvplatform::kMouseControl) != 0;
    m_pressedItem = 0;
    int kind = 0;
    const int row = HitTestIndicator(point, kind);
    // Icons come before boxes: a press that an icon has handled does no hit test for a box.
    if (row >= 0 && HandleIndicator(row, kind, true))
        return;
    SelectAtPoint(toggle, point);
    if (!m_pressedItem || !m_currentItem)
        return;
    // A callout's press waits for the move that tracks it.
    if (m_chart.IsCalloutItem(m_currentItem)) {
        m_pressPoint = point;
        return;
    }
    ChartRect bounds;
    if (editorOpen || !m_chart.GetItemRect(-1, m_currentItem, bounds))
        return;
    const int edge = HitTestRectEdge(bounds, point);
    const bool treeLayout = m_chart.GetLayoutMode() == 0;
    // Edge 0 is the inside of the box. Outside layout mode 0 a plain press there starts the insert
    // gesture; in layout mode 0 it needs Shift, and without it the press is remembered below as a
    // possible drag.
    if (edge == 0 && (!treeLayout || (keys & tvplatform::kMouseShift))) {
        TrackInsertGesture(point);
        return;
    }
    // Inside the box a move drags the tasks; in network layout an edge does too. (A tree
    // layout's edges move the box by its margins, which the box-position action will do.)
    if (edge == 0 || (!treeLayout && edge > 0)) {
        m_pressPoint = point;
        // With the capture, moves still arrive when the pointer leaves the chart during the press.
        tvplatform::SetCaptureWindow(m_chart.GetSafeHwnd());
    }
}

void CProjectWBSView::EndPress()
{
    // (-1,-1) means that no press is pending. The capture is released only when the chart holds
    // it, since another window may have taken it.
    m_pressPoint = ChartPoint{-1, -1};
    if (tvplatform::CaptureWindow() == m_chart.GetSafeHwnd())
        tvplatform::ReleaseCaptureWindow();
}

void CProjectWBSView::OnLeftButtonUp(ChartPoint point)
{
    EndPress();
    CheckClickToEdit(point);
}

void CProjectWBSView::OnLeftDoubleClick(ChartPoint, unsigned keys)
{
    // The first click of the pair may have started the click-to-edit timer, which would otherwise
    // open the editor after the double click.
    CancelClickToEdit();
    if (!m_pressedItem || !m_currentItem)
        return;
    if (!(keys & tvplatform::kMouseControl) && m_chart.IsCalloutItem(m_currentItem)) {
        EditCallout(m_currentItem, 0);
        return;
    }
    if (keys & tvplatform::kMouseControl) {
        const int state = GetSummaryItemState(m_currentItem);
        // State 1 is an open summary and gets action 1, collapse; every other state but 0 gets
        // action 2, expand.
        if (state != 0)
            SetTaskExpanded(m_document.GetRecords().GetRowTaskKey(RowOfItem(m_currentItem)), state == 1 ? 1 : 2);
    }
    // Without Ctrl a box opens the task information, which comes with its dialog.
}

void CProjectWBSView::OnRightButtonDown(ChartPoint point)
{
    // OnMouseMove reads this flag so that a right-button press on a callout does not track it. The
    // left press sets it back to false.
    m_rightButton = true;
    m_window.SetFocus();
    m_contextPoint = point;
    if (!SelectAtPoint(false, point)) {
        // SelectAtPoint with toggle false has cleared the marks by now; the point stays in
        // m_contextPoint even when no box was hit.
        ClearMarkedItems();
        return;
    }
    if (!m_currentItem || m_chart.IsCalloutItem(m_currentItem))
        return;
    // A right-button drag of the selected tasks starts from inside the current box.
    ChartRect bounds;
    if (m_chart.GetItemRect(-1, m_currentItem, bounds) && HitTestRectEdge(bounds, point) == 0) {
        m_pressPoint = point;
        tvplatform::SetCaptureWindow(m_chart.GetSafeHwnd());
    }
}

void CProjectWBSView::OnRightButtonUp()
{
    EndPress();
}

void CProjectWBSView::OnMouseMove(ChartPoint point)
{
    const ChartPoint press = m_pressPoint;
    const bool pressed = !(press.x == -1 && press.y == -1);
    if (pressed && (point.x != press.x || point.y != press.y)) {
        if (m_chart.IsCalloutItem(m_currentItem)) {
            // A move with the left button down on a callout hands it to the callout tracker.
            if (!m_rightButton) {
                // The press ends before the tracker takes over, so that moves during the tracking
                // do not start it a second time.
                EndPress();
                TrackCallout(m_currentItem, press);
            }
        } else if (std::abs(point.x - press.x) > 2 || std::abs(point.y - press.y) > 2) {
            // Out of the 5 x 5 square around the press: the drag begins.
            EndPress();
            // With a press at (100,100), a move to (102,98) does nothing yet, while (103,100)
            // begins the drag. The drag gets the point of the press, not the current one.
            StartTaskDrag(press);
        }
    }
    UpdateHotItem(point);
}

int CProjectWBSView::StartTaskDrag(ChartPoint)
{
    std::vector<int> rows;
    if (!GetSelectedTasks(rows))
        return tvplatform::kDropNone;
    m_draggedRows = rows;
    // The rows and this flag tell a drop target in the same document that the drag came from here.
    // Both are set before the drag, which returns when the drop is over, and are reset after it.
    m_document.m_dragSource = 1;
    // Rendered only when a receiver asks: a large selection as text costs nothing until then.
    COleDataSourceEx source(m_window.Clipboard(), this, true);
    source.AddCustomFormat(tvplatform::RegisterClipboardFormat(kTaskReferenceFormat));
    source.AddCustomFormat(tvplatform::RegisterClipboardFormat(kTaskDataFormat));
    const int effect = source.DoDragDropEx(tvplatform::kDropMove | tvplatform::kDropCopy);
    // A move that still finds the flag set was not taken up by this document.
    if (effect == tvplatform::kDropMove && m_document.m_dragSource)
        // Moved to another document or program. The tasks stay here until the document can
        // delete them as one undoable move; the receiver holds a copy meanwhile.
        tvplatform::LogLine(1, std::string(kSource) + ": tasks moved out of the view are kept in the document");
    m_draggedRows.clear();
    m_document.m_dragSource = 0;
    return effect;
}

int CProjectWBSView::OutlineRelation(int orient, bool listMode, int direction)
{
    // Per direction (left, right, up, down) and orientation: the relation without and with
    // list mode.
    static constexpr int kPlain[4][4] = {{1, 1, 3, 4}, {2, 2, 4, 3}, {3, 4, 1, 1}, {4, 3, 2, 2}};
    static constexpr int kList[4][4] = {{3, 3, 1, 1}, {4, 4, 2, 2}, {1, 1, 3, 3}, {2, 2, 4, 4}};
    // Anything outside the tables gives 0, which the caller takes as no insert. As an example,
    // direction 1 with orientation 0 gives 1 without list mode and 3 with it; direction 2 with
    // orientation 2 gives 4 and 1.
    if (direction < 1 || direction > 4 || orient < 0 || orient > 3)
        return 0;
    return listMode ? kList[direction - 1][orient] : kPlain[direction - 1][orient];
}

int CProjectWBSView::TrackInsertGesture(ChartPoint point)
{
    CLineTracker line;
    line.m_x1 = line.m_x2 = point.x;
    line.m_y1 = line.m_y2 = point.y;
    // A drag ended by Escape or the right button, or one that could not start, inserts nothing.
    if (!line.Track(m_chart.GetSafeHwnd()))
        return 0;
    const int dx = line.m_x2 - line.m_x1;
    const int dy = line.m_y2 - line.m_y1;
    if (std::abs(dx) < 5 && std::abs(dy) < 5)
        return 0;
    // The numbers are 1 left, 2 right, 3 up and 4 down, the order OutlineRelation expects;
    // CLineTracker::GetDragDirection numbers them differently and cannot stand in here. A tie
    // counts as horizontal: dx -20 with dy 20 gives 1.
    const int direction = std::abs(dx) >= std::abs(dy) ? (dx < 0 ? 1 : 2) : (dy < 0 ? 3 : 4);
    return InsertTaskInDirection(direction);
}

int CProjectWBSView::InsertTaskInDirection(int direction)
{
    CWBSViewStyle* style = GetWBSStyle();
    if (!style)
        return 0;
    const bool listMode = m_currentItem && m_currentLayout.m_listmode != 0;
    const int position = OutlineRelation(style->m_orient, listMode, direction);
    if (position == 0)
        return 0;
    const ChartItemHandle root = m_chart.GetNextItem(0, 0);
    // Positions other than 4 stand relative to a current task below the root, so with no current
    // item or with the root itself they are refused with a beep.
    if (position != 4 && (!m_currentItem || m_currentItem == root)) {
        m_window.Beep();
        return 0;
    }
    if (position == 4 && m_currentItem && m_document.GetRecords().Rows().HasWorkingSetRows()) {
        // Position 4 goes beneath the current task, so a closed summary is opened first, or the
        // new box would be out of sight.
        const int state = GetSummaryItemState(m_currentItem);
        if (state == 2 || state == 3) {
            CWaitCursor wait(m_document.Services().Ui());
            m_chart.Expand(2, m_currentItem);
        }
    }
    // The new task goes in through the document's insert operation at this position beside
    // the current task.
    return position;
}

bool CProjectWBSView::RememberContextCalloutLink(ChartPoint point, ChartItemHandle* subject)
{
    ChartItemHandle link = 0;
    int cell = -1;
    const ChartItemHandle item = HitTest(point, cell, &link);
    // Filled in before the checks, so the caller learns what lies under the point even when the
    // answer is false.
    if (subject)
        *subject = item;
    CWBSViewStyle* style = GetWBSStyle();
    if (!style || !link || !m_chart.IsCalloutItem(item))
        return false;
    style->SetContextCalloutLink(link, item, m_document.GetRecords(), m_chart.GetSafeHwnd());
    // The style keeps the callout it found in m_contextCallout; a negative value means that it
    // found none for this link.
    return style->m_contextCallout >= 0;
}

bool CProjectWBSView::OnKeyDown(unsigned key, unsigned)
{
    if (key == tvplatform::kVkF2 || key == tvplatform::kVkReturn) {
        // A callout has no field cells and gets its own editor, so it is tested before the cell
        // check, which would turn it away.
        if (m_chart.IsCalloutItem(m_currentItem))
            return EditCallout(m_currentItem, 0);
        if (m_currentItem && m_currentCell >= 0) {
            // Noted before the editor opens, because editing may change the current item.
            m_previousItem = m_currentItem;
            return EditCurrentCell(0);
        }
        return false;
    }
    if (key == tvplatform::kVkTab) {
        SelectAdjacentItem(0);
        return true;
    }
    return false;
}

bool CProjectWBSView::OnChar(unsigned character, unsigned keys)
{
    if (!m_currentItem || m_currentCell < 0 || (keys & tvplatform::kMouseControl))
        return false;
    // Tab, Enter, Escape and space do not start an edit. OnKeyDown handles the first two, and they
    // would otherwise end up as text in the new editor.
    if (character == 9 || character == 13 || character == 27 || character == 32)
        return false;
    if (m_chart.IsCalloutItem(m_currentItem))
        return EditCallout(m_currentItem, character);
    // The character typed goes along, so the keystroke that opens the editor is not lost.
    return EditCurrentCell(character);
}

void CProjectWBSView::OnActivateView(bool active)
{
    m_active = active;
    // An editor left open would stay over a chart that no longer has the keyboard.
    if (!active)
        EndInPlaceEdit();
}

// ---- Commands ---------------------------------------------------------------------------------

std::vector<int> CProjectWBSView::SelectedTaskIndexes() const
{
    std::vector<int> rows;
    GetSelectedTasks(rows);
    std::vector<int> tasks;
    for (int row : rows) {
        const int index = m_document.GetRecords().RowToTaskIndex(row);
        if (index > 0)  // group headers and the project summary give no task
            tasks.push_back(index);
    }
    std::sort(tasks.begin(), tasks.end());
    // A task that stands in several rows gives the same index each time. Sorting brings the equal
    // ones together for std::unique and puts the tasks in index order, whatever order the boxes
    // were marked in: rows giving 5, 2, 5 become 2, 5.
    tasks.erase(std::unique(tasks.begin(), tasks.end()), tasks.end());
    return tasks;
}

bool CProjectWBSView::CopyOrCut(bool copy)
{
    EndInPlaceEdit();
    // Cut removes the tasks as well, which the view does not offer yet.
    if (!copy)
        return false;
    // A linked project copies its current task inside the plan, when its link can.
    if (m_document.IsLinked()) {
        ClearMarkedItems();
        const int row = RowOfItem(m_currentItem);
        if (row >= 0) {
            const int index = m_document.GetRecords().RowToTaskIndex(row);
            // When the linked copy answers 0, the method goes on to the ordinary copy below. The
            // marks are cleared before, so that copy covers no marked set either.
            if (index > 0 && m_document.CutCopyLinkedTasks(index, copy) != 0)
                return true;
        }
    }
    // Checked before the clipboard writer is called, so a copy with no task selected leaves the
    // clipboard's content alone.
    if (SelectedTaskIndexes().empty())
        return false;
    // Rendered at once, so that the clipboard keeps the data after the view is gone.
    COleDataSourceEx source(m_window.Clipboard(), this, false);
    source.AddCustomFormat(tvplatform::RegisterClipboardFormat(kTaskDataFormat));
    return source.CopyToClipboard();
}

bool CProjectWBSView::RenderCsv(std::string& file)
{
    // The selection is read when the rendering runs. In a delayed drag that is when the receiver
    // asks, not when the drag began.
    const std::vector<int> tasks = SelectedTaskIndexes();
    if (tasks.empty())
        return false;
    file += WriteTasksIdLevelNameText(m_document, tasks);
    return true;
}

bool CProjectWBSView::RenderText(std::string& file)
{
    const std::vector<int> tasks = SelectedTaskIndexes();
    if (tasks.empty())
        return false;
    file += WriteTasksOutlineText(m_document, tasks);
    return true;
}

bool CProjectWBSView::RenderCustomFormat(const ClipboardFormatRequest& format, std::string& file)
{
    // Succeeds without writing any bytes: the presence of the format is the message. The data
    // source treats an empty file as nothing to give, so the mark works where formats are listed
    // unrendered, as in StartTaskDrag.
    if (format.format == tvplatform::RegisterClipboardFormat(kTaskReferenceFormat))
        return true;
    if (format.format != tvplatform::RegisterClipboardFormat(kTaskDataFormat))
        return false;
    const std::vector<int> tasks = SelectedTaskIndexes();
    // Answering false on an empty selection makes the data source leave the format out instead of
    // offering an empty one.
    if (tasks.empty())
        return false;
    file += RenderTasksData(m_document, m_window.OpenProjectDocuments(m_document), tasks);
    return true;
}

bool CProjectWBSView::CanCopy() const
{
    // A callout can be the current item but is not a task, so it is ruled out together with no
    // item at all.
    if (!m_currentItem || m_chart.IsCalloutItem(m_currentItem))
        return false;
    // A linked document copies one task through its data source, never a marked set.
    if (m_document.IsLinked() && m_chart.GetFirstMarkedItem())
        return false;
    return true;
}

const CCommandTable<CProjectWBSView>& CProjectWBSView::Commands()
{
    using T = CCommandTable<CProjectWBSView>;
    // Built at the first call and then shared by every view of this class, so the entries must not
    // capture a view; each gets the view as an argument.
    static const T table = [] {
        std::vector<T::Entry> entries = {
        // The chart has no lock or trace: the status panes stay empty.
        {ID_INDICATOR_LOCKED, ClearIndicator, nullptr},
        {ID_INDICATOR_TRACE, ClearIndicator, nullptr},
        {ID_EDIT_TASKINFO, T::Disabled, nullptr},
        {ID_EDIT_COPY, [](CProjectWBSView& v, CCommandUpdate& update) { update.Enable(v.CanCopy()); },
         [](CProjectWBSView& v, int) { v.OnEditCopy(); }},
        // The editor's own undo works while it is open; the document's waits for its end.
        {ID_EDIT_UNDO, ID_EDIT_REDO,
         [](CProjectWBSView& v, CCommandUpdate& update) {
             if (v.IsEditing())
                 update.Enable(false);
             else
                 update.ContinueRouting();
         },
         nullptr},
        };
        for (T::Entry& entry : ArrangeCommands())
            entries.push_back(entry);
        for (T::Entry& entry : MarksCommands())
            entries.push_back(entry);
        for (T::Entry& entry : OutlineCommands())
            entries.push_back(entry);
        return T(std::move(entries));
    }();
    return table;
}

void CProjectWBSView::ClearIndicator(CProjectWBSView&, CCommandUpdate& update)
{
    // Enabled with an empty text, so the pane is blank instead of showing greyed words.
    update.Enable();
    update.SetText(std::string());
}

bool CProjectWBSView::OnCommand(int id)
{
    // This view's own table is asked first, and the base class gets just the commands it did not
    // handle, so an entry here overrides the base's.
    return Commands().Run(*this, id) || CZEZadoView::OnCommand(id);
}

bool CProjectWBSView::OnUpdateCommand(CCommandUpdate& update)
{
    // Follows the same order as OnCommand, so that the code which enables a command belongs to the
    // class that runs it.
    return Commands().Update(*this, update) || CZEZadoView::OnUpdateCommand(update);
}
