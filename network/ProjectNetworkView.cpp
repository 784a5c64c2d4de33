/*
 * Keeps a network chart or Kanban board in step with its document: it rebuilds the chart items,
 * places the boxes, and tracks selection, edit cell, hot item and lane state. A rebuild deletes
 * the items, so what must survive it is kept by task key in the group spec and found again through
 * the rows. Flags on the style's groups have to be set before a layout pass, and the background
 * grid is built after it. Selection changes come back through OnNotify, which updates the current
 * item, edit cell and panes; m_rebuilding holds back part of that work during a rebuild.
 */
#include "network/ProjectNetworkView.h"

#include "chartviews/ChartViewWindow.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "graphics/DeviceContext.h"
#include "netlayout/NetworkGeometry.h"
#include "netlayout/NetworkLayout.h"
#include "netlayout/NetworkViewQueries.h"
#include "network/NetworkGroupButtons.h"
#include "network/NetworkTrace.h"
#include "platform/CommandIds.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskParents.h"
#include "styles/ChartStyleTransfer.h"
#include "values/FieldIds.h"
#include "values/NumberType.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkLayoutRecords.h"
#include "viewstyles/NetworkViewStyle.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kSource = "ProjectNetworkView";
constexpr std::uintptr_t kChartWindowId = 59648;

constexpr const char* kTraceEmptyMessage =
    "Trace is selected in this chart and the current action would result in no visible tasks.\n\n"
    "Trace will now be turned off.\n\n"
    "After selecting OK, if there are still no visible tasks, try the Expand or Expand All buttons on the Home tab.";

// Holds the wait cursor for its own lifetime, so early returns end it too. It cannot be copied,
// because a copy would end the cursor a second time.
class CWaitCursor
{
public:
    explicit CWaitCursor(tvplatform::IUiServices& ui) : m_ui(ui) { m_ui.BeginWaitCursor(); }
    ~CWaitCursor() { m_ui.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    tvplatform::IUiServices& m_ui;
};

void Status(tvplatform::IUiServices& ui, const char* text)
{
    ui.SetStatusText(text);
}

// The parent row of every row (-1 for none), in one pass over the rows' levels, with or without a
// working set. Asking the records row by row walks back from each row: for the rows under a
// top-level summary far down the plan that grew with the square of the rows.
std::vector<int> ParentRows(const CProjectRecords& records)
{
    return RowParentIndexes(records.Rows());
}

// Hint values -2 down to -6 stand for callout changes, for which RebuildChart leaves the boxes
// alone; -1 and task keys from 0 upwards are not among them.
bool IsCalloutHint(const CProjectUpdateHint* hint)
{
    return hint && hint->m_value <= -2 && hint->m_value >= -6;
}

} // namespace

CProjectNetworkView::CProjectNetworkView(CProjectDocument& document, tvplatform::WindowHandle chart,
                                         IChartViewWindow& window)
    : CZEZadoView(document, chart, window)
{
    m_document.AddView(this);
}

CProjectNetworkView::~CProjectNetworkView()
{
    // Pairs with the AddView of the constructor; the document must not keep a pointer to a view
    // that is gone.
    m_document.RemoveView(this);
}

// Looked up anew at each call and null when the current view has another class of style, which is
// why the methods here test the result before using it.
CNetworkViewStyle* CProjectNetworkView::GetNetworkStyle() const
{
    return ::GetNetworkStyle(m_document.GetViewManager(), 0, kSource);
}

CBaseViewStyle* CProjectNetworkView::GetViewStyle()
{
    return GetNetworkStyle();
}

CBoxViewStyle* CProjectNetworkView::GetBoxViewStyle()
{
    return GetNetworkStyle();
}

bool CProjectNetworkView::IsKanban() const
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    return style && style->m_kanban;
}

// ---- Layout and display ---------------------------------------------------------------------------

void CProjectNetworkView::PrepareMeasuringContext(tvplatform::DeviceContext& dc, int unitsPerInch)
{
    // Makes unitsPerInch logical units equal one inch. With 1000 units at 96 dpi the window extent
    // is 1000 * 4096 / 96 = 42666 for 4096 pixels, about 42.67 inches. The resolution is held at 1
    // or more to keep the division valid, and the window extent is set before the viewport extent,
    // the order GDI's isotropic mode requires.
    dc.SetMapMode(tvplatform::MapMode::Isotropic);
    const int dpiX = std::max(1, dc.PixelsPerInchX());
    const int dpiY = std::max(1, dc.PixelsPerInchY());
    dc.SetWindowExt(unitsPerInch * 4096 / dpiX, unitsPerInch * 4096 / dpiY);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportExt(4096, 4096);
    dc.SetViewportOrg(0, 0);
}

bool CProjectNetworkView::HasBackgroundGrid() const
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    return style && m_chart.GetLayoutMode() == 1 && style->m_geometry.gridItemCategory > 1;
}

void CProjectNetworkView::RelayoutChart(const CZEZadoCtrl& chart, ChartItemHandle anchor)
{
    RelayoutChart(chart, anchor, nullptr, false);
}

// Computes the network geometry and then has the chart lay itself out from it. Outside network
// layout mode the geometry step is skipped and just the chart's own relayout runs. A chart other
// than the view's own can be passed; it gets no geometry memo and does not touch the window.
void CProjectNetworkView::RelayoutChart(const CZEZadoCtrl& chart, ChartItemHandle anchor,
                                        tvplatform::DeviceContext* dc, bool clearPageValues)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (style && chart.GetLayoutMode() == 1) {
        CWaitCursor wait(m_document.Services().Ui());
        Status(m_document.Services().Ui(), "Positioning boxes");
        std::unique_ptr<tvplatform::DeviceContext> own;
        // A caller's context is used with the mapping it already has. Otherwise a memory context
        // is made and owned here, and it must outlive the geometry pass, which works through the
        // plain pointer.
        if (!dc) {
            own = tvplatform::DeviceContext::CreateMemory(m_window.GetDpi());
            PrepareMeasuringContext(*own, chart.GetUnitsPerInch());
            dc = own.get();
        }
        // The background grid was sent after the boxes were measured: its cells are measured
        // now, so that the geometry sizes the bands and lanes from them (else the grid would
        // stay unmeasured and unseen until the next full measure).
        if (style->m_geometry.gridItemCategory > 1)
            chart.Update(CCU_PREPAREFONTS, reinterpret_cast<tvplatform::LParam>(dc));
        // The view's own chart keeps what the pass read and sent, for the pass after an edit.
        ComputeChartGeometry(*dc, *style, SNetworkLayoutContext{m_document, &chart},
                             &chart == &m_chart ? &m_geometryMemo : nullptr);
        Status(m_document.Services().Ui(), "Positioning boxes");
        if (clearPageValues && style->m_geometry.gridItemCategory > 1) {
            SChartPageGrid grid;
            // The page grid is read, its page values zeroed and the record written back, so the
            // break colour and pen stored in it are kept.
            if (chart.GetPageGrid(grid)) {
                std::fill(std::begin(grid.pages), std::end(grid.pages), 0);
                chart.SetPageGrid(grid);
            }
        }
    }
    {
        CWaitCursor wait(m_document.Services().Ui());
        chart.Update(CCU_RELAYOUT, static_cast<tvplatform::LParam>(anchor));
    }
    if (&chart == &m_chart)
        m_window.SyncFromChart();
}

// In network layout mode a relayout also needs the geometry computed, so RelayoutChart runs after
// the chart's own update. It syncs the window itself, which is why the other branch does that
// here.
void CProjectNetworkView::RecalculateChart(unsigned flags, ChartItemHandle item)
{
    CWaitCursor wait(m_document.Services().Ui());
    Status(m_document.Services().Ui(), "Calculating chart");
    // Print layout paginates with the printing pages; until then the normal display stands.
    m_chart.Update(flags, static_cast<tvplatform::LParam>(item));
    if ((flags & CCU_RELAYOUT) && m_chart.GetLayoutMode() == 1)
        RelayoutChart(m_chart, 0, nullptr, false);
    else
        m_window.SyncFromChart();
    Status(m_document.Services().Ui(), "Ready");
}

void CProjectNetworkView::SetDisplayMode(int mode, bool force)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    // The force flag is for the rebuild, which passes the mode the style already has and still
    // needs the options and page grid sent to the new items.
    if (!style || (mode == style->m_displayMode && !force))
        return;
    style->m_displayMode = mode;
    RecalculateChart(CCU_EXTENT, 0);
    ChartOptionsRecord options;
    options.mask = CCOF_SMALLFONT;
    options.smallFont = mode == 1 ? 1 : 0;
    m_chart.Send(CCM_SETOPTIONS, 0, &options);
    // Mode 1 ends here with small fonts on; the page grid and the relayout belong to the other
    // modes.
    if (mode == 1)
        return;
    if (mode == 0) {
        SChartPageGrid grid;
        grid.breakColor = 0xC0C0C0;
        grid.breakPenStyle = 5;
        grid.breakPenWidth = 0;
        m_chart.SetPageGrid(grid);
    }
    // Web page breaks come with the page layouts; mode 2 is drawn as the normal display.
    RelayoutChart(m_chart, 0, nullptr, false);
}

void CProjectNetworkView::LayoutBoxes()
{
    RunLayoutPass(true);
}

void CProjectNetworkView::PositionAllBoxes()
{
    RunLayoutPass(false);
}

// Stored positions go through LayoutNetwork, a fresh placing through PositionBoxes. Both get the
// same memo, which the passes after an edit work from. The background grid follows in either case,
// since the lanes and bands are drawn around the cells just assigned.
void CProjectNetworkView::RunLayoutPass(bool storedPositions)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return;
    const SNetworkLayoutContext context{m_document, &m_chart};
    if (storedPositions)
        LayoutNetwork(*style, context, &m_layoutMemo);
    else
        PositionBoxes(*style, context, &m_layoutMemo);
    BuildBackgroundGrid(m_document, *style, m_chart);
}

// Returns whether the chart has to be laid out again. When the short pass refuses, the full one
// runs and the answer is true. If no cell moved, no critical state changed, no lane was renamed
// and no link changed, the answer is false and the background grid stays as it is.
bool CProjectNetworkView::LayoutBoxesAfterEdit(const std::vector<TaskKey>& keys, bool lanesRenamed, bool linksChanged)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return true;
    SEditLayoutChanges changes;
    if (!PositionBoxesAfterEdit(*style, SNetworkLayoutContext{m_document, &m_chart}, m_layoutMemo, keys, linksChanged,
                                changes)) {
        LayoutBoxes();
        return true;
    }
    if (!changes.cellsMoved && !changes.criticalChanged && !lanesRenamed && !linksChanged)
        return false;
    BuildBackgroundGrid(m_document, *style, m_chart);
    return true;
}

// False means the cards were not placed. Unlike LayoutBoxesAfterEdit there is no full pass to fall
// back on here, so the caller has to run one.
bool CProjectNetworkView::LayoutCardsAfterStructureEdit(const std::vector<TaskKey>& keys)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || !PositionCardsAfterStructureEdit(*style, SNetworkLayoutContext{m_document, &m_chart}, m_layoutMemo, keys))
        return false;
    BuildBackgroundGrid(m_document, *style, m_chart);
    return true;
}

void CProjectNetworkView::SyncNetworkRibbon()
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return;
    tvplatform::IUiServices& ui = m_document.Services().Ui();
    ui.SelectRibbonComboItem(ID_NETWORK_ARRANGE, style->m_arrangement);
    // The list counts from 0 and the bands from 1: three columns per band select entry 2, and a
    // count of 0 is held at entry 0.
    if (style->m_kanban)
        ui.SelectRibbonComboItem(ID_COMBO_COLUMNS_PER_BAND, std::max(0, style->m_bandStyle.m_count - 1));
    ui.SetRibbonText(ID_SPACE_ROWS, style->m_numbers.FormatLength(style->m_vspacing, DefaultLengthUnit()));
    ui.SetRibbonText(ID_SPACE_COLS, style->m_numbers.FormatLength(style->m_hspacing, DefaultLengthUnit()));
}

// ---- The rebuild ------------------------------------------------------------------------------------

void CProjectNetworkView::ForgetItems()
{
    // Drops the state tied to chart items. It has to run before the items are deleted, or a later
    // redraw could use a handle that no longer exists.
    ForgetTransientState();
    m_hotItem = 0;
    m_hotPart = 0;
    m_editCell = -1;
    m_editText.clear();
}

// Builds the chart items from the records. Under resource grouping one task can appear in several
// rows with keys of their own, so the rows of the hinted task are listed before and after the
// build and matched by parent. Without such a hint the pairing is skipped and just the build and
// the overrides remain.
void CProjectNetworkView::RebuildForResourceGrouping(CNetworkViewStyle& style, CProjectUpdateHint* hint)
{
    CProjectRecords& records = m_document.GetRecords();
    CGroupSpec& spec = style.GetEffectiveGroupSpec(&m_document);
    const bool pairKeys = hint && (hint->m_code == HINT_REGROUP || hint->m_code == HINT_RESOURCES_CHANGED) &&
                          hint->m_value >= 0 && records.Rows().GetRowCount() > 0 && spec.GroupsByResourceField();
    // The rows that show a task and their parents, before and after the rebuild: a task moved
    // between resource lanes changes its row keys, and its overrides and current state follow.
    const TaskKey real = pairKeys ? records.GetRealTaskKey(static_cast<TaskKey>(hint->m_value)) : kNoTaskKey;
    // Fills two parallel lists: the row keys that show the task, and at the same index the key of
    // each row's parent, or kNoTaskKey for a row without one.
    auto collect = [&](std::vector<TaskKey>& keys, std::vector<TaskKey>& parents) {
        for (int row = 0; row < records.Rows().GetRowCount(); ++row) {
            if (records.GetRealTaskKey(records.GetRowTaskKey(row)) != real)
                continue;
            keys.push_back(records.GetRowTaskKey(row));
            const int parent = records.GetParentRow(row);
            parents.push_back(parent >= 0 ? records.GetRowTaskKey(parent) : kNoTaskKey);
        }
    };
    std::vector<TaskKey> beforeKeys, beforeParents, afterKeys, afterParents;
    if (pairKeys)
        collect(beforeKeys, beforeParents);
    style.BuildChartItems(m_document, m_chart);
    if (pairKeys) {
        collect(afterKeys, afterParents);
        std::vector<TaskKey> oldKeys, newKeys;
        // The side with a single row is paired with the first row under the same parent on the
        // other side. Say key 12 was in lane A, and afterwards 12 is in lane B and 31 in lane A:
        // 12 is paired with 31, so the overrides stay with the row in lane A. With no common
        // parent nothing is paired.
        if (beforeKeys.size() > 1 || afterKeys.size() > 1) {
            if (beforeKeys.size() == 1) {
                for (std::size_t i = 0; i < afterKeys.size(); ++i)
                    if (afterParents[i] == beforeParents[0]) {
                        oldKeys.push_back(beforeKeys[0]);
                        newKeys.push_back(afterKeys[i]);
                        break;
                    }
            } else if (afterKeys.size() == 1) {
                for (std::size_t i = 0; i < beforeKeys.size(); ++i)
                    if (beforeParents[i] == afterParents[0]) {
                        oldKeys.push_back(beforeKeys[i]);
                        newKeys.push_back(afterKeys[0]);
                        break;
                    }
            } else {
                TV_CHECK_IN(kSource, false);
            }
        }
        if (!oldKeys.empty() && oldKeys != newKeys) {
            style.RenumberOverrides(oldKeys, newKeys);
            // The remembered current key moves along, so that RestoreGroupState selects the same
            // box as before.
            if (spec.GetCurrentKey() == oldKeys[0])
                spec.SetCurrentKey(newKeys[0]);
        }
    }
    // Applied after the renumbering, so that the overrides reach the boxes under their new keys.
    style.ApplyOverridesToChart(m_document, m_chart);
    style.SetOverrides(std::string());
}

// Deletes the chart items and makes them again, in a fixed order: remember the scroll position,
// forget handles, build, measure, restore the lanes, place the boxes, then bring back display
// mode, scroll position and current box. A hint with a task key makes that task current, and one
// with several ids marks them.
void CProjectNetworkView::RebuildChart(CProjectUpdateHint* hint)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style) {
        // Another class of style: an empty chart.
        ForgetItems();
        m_chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        m_currentItem = 0;
        m_window.SyncFromChart();
        return;
    }
    CWaitCursor wait(m_document.Services().Ui());
    m_formatWatch.Forget(); // every box made anew
    // Callout changes leave the boxes standing; value -5 just needs the window brought into step.
    if (IsCalloutHint(hint)) {
        if (hint->m_value == -5)
            m_window.SyncFromChart();
        return;
    }
    Status(m_document.Services().Ui(), "Calculating chart");
    // While this is set, OnNotify does not move a lane's item onto its header cell, because the
    // cells have no final place yet.
    m_rebuilding = true;
    style->RebuildFontsAndFieldSets();
    ChartPoint scroll;
    // Without a current item there is no position worth keeping, as on the first build, and the
    // chart stays where the layout leaves it.
    const bool keepScroll = m_currentItem != 0;
    if (keepScroll)
        m_chart.Send(CCM_GETSCROLLPOS, 0, &scroll);
    ForgetItems();
    m_chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
    m_currentItem = 0;

    RebuildForResourceGrouping(*style, hint);

    CProjectRecords& records = m_document.GetRecords();
    const int hintRow = hint && hint->m_value >= 0 ? records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value)) : -1;
    // The hinted task's parent is opened so that the task can be seen. This must come before
    // RestoreGroupState, which closes lanes from the keys the spec holds as collapsed.
    if (hintRow >= 0) {
        const int parent = records.GetParentRow(hintRow);
        if (parent >= 0)
            style->GetEffectiveGroupSpec(&m_document).Expand(records.GetRowTaskKey(parent));
    }

    style->ApplyToChart(m_chart, &m_document, false);
    Status(m_document.Services().Ui(), "Calculating box sizes");
    m_chart.Update(CCU_MEASUREALL);
    // The lanes' open and closed flags have to be back before LayoutBoxes, since it places the
    // boxes according to them.
    RestoreGroupState();
    m_chart.Send(CCM_SETZOOM, static_cast<tvplatform::WParam>(style->m_zoomType),
                 static_cast<tvplatform::LParam>(style->m_zoomLevel));
    m_window.SetZoomSlider(20, static_cast<int>(m_chart.Send(CCM_GETZOOM)));

    if (hint && hint->m_ids.size() > 1)
        MarkTasks(hint->m_ids);
    Status(m_document.Services().Ui(), "Positioning boxes");
    LayoutBoxes();
    RestoreGroupState();
    // Forced, because the mode equals the stored one and the call would otherwise return at once.
    SetDisplayMode(style->m_displayMode, true);

    if (keepScroll)
        m_chart.Send(CCM_SETSCROLLPOS, 0, &scroll);
    // The hinted task takes precedence over the box RestoreGroupState chose. Only the member is
    // set here; ShowCurrentItem does the selecting once m_rebuilding is off.
    if (hintRow >= 0)
        if (const ChartItemHandle item = ItemOfRow(hintRow))
            m_currentItem = item;
    m_rebuilding = false;

    ShowCurrentItem();
    Status(m_document.Services().Ui(), "Ready");

    // Comes last, because it judges the finished layout and may start another rebuild from inside
    // this one.
    ApplyTraceAfterRebuild(hint);
}

// With nothing current the chart's first box is selected, and m_currentItem is then filled in by
// OnNotify. That is why it is tested again before the item's style is read.
void CProjectNetworkView::ShowCurrentItem()
{
    if (m_currentItem)
        SelectItemAndEnsureVisible(m_currentItem);
    else if (const ChartItemHandle first = m_chart.GetNextItem(5, 0))
        m_chart.SelectItem(first);
    m_selectionShown = true;
    if (m_currentItem)
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
    SyncNetworkRibbon();

    m_window.RebuildTaskPane();
    UpdateTaskPanes();
    m_window.SyncFromChart();
}

// Returns true when it rebuilt the chart. RebuildChart ends by calling this method again, so
// m_rebuildDepth bounds the nesting: at depths 0, 1 and 2 another rebuild may start, at 3 the
// method returns at once.
bool CProjectNetworkView::ApplyTraceAfterRebuild(CProjectUpdateHint* hint)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || m_rebuildDepth > 2)
        return false;
    if (style->m_trace && !HasPlacedBox()) {
        m_document.Services().Ui().MessageBox(kTraceEmptyMessage, "", 0);
        // The trace is switched off and its keys emptied before the rebuild, so the nested call
        // does not enter this branch again.
        style->m_trace = 0;
        style->m_traceRecompute = 1;
        style->m_traceSelected.clear();
        style->m_traceHiddenKeys.clear();
        ++m_rebuildDepth;
        RebuildChart(hint);
        --m_rebuildDepth;
        return true;
    }
    // Reloaded records may have other links, so the hidden keys are worked out again from the
    // start tasks.
    if (style->m_trace && m_document.m_reloadRequested)
        style->m_traceRecompute = 1;
    if (style->m_traceRecompute && !style->m_traceSelected.empty()) {
        RecomputeTraceKeys(*style, m_document, style->m_traceSelected.front());
        LayoutBoxes();
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, m_currentItem);
        // The trace is still on here. The nested rebuild ends in this method again, finds no
        // placed box and takes the branch above, which shows the message and turns the trace off.
        if (style->m_trace && !HasPlacedBox()) {
            ++m_rebuildDepth;
            RebuildChart(hint);
            --m_rebuildDepth;
            return true;
        }
    }
    return false;
}

// A box counts as placed when its record yields a cell. The walk stops at the first one; row and
// column are not used. The lookup is built once, so that the records need no search of their own.
bool CProjectNetworkView::HasPlacedBox() const
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return false;
    const CLayoutLookup lookup(*style);
    int row = 0, column = 0;
    for (const auto& record : style->m_positions)
        if (GetRecordCell(*record, *style, row, column, m_document, lookup))
            return true;
    return false;
}

void CProjectNetworkView::SelectItemAndEnsureVisible(ChartItemHandle item)
{
    m_chart.SelectItem(item);
    m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(item));
}

void CProjectNetworkView::UpdateTaskPanes()
{
    const int row = RowOfItem(m_currentItem);
    const TaskKey key = row >= 0 ? m_document.GetRecords().GetRowTaskKey(row) : kNoTaskKey;
    if (row >= 0)
        m_window.SelectTaskInPane(key);
    // Called without a row as well, with kNoTaskKey, so that the notes pane does not keep the text
    // of the previous task.
    m_window.ShowTaskNotes(key);
}

// ---- Group state ------------------------------------------------------------------------------------

void CProjectNetworkView::SaveGroupState()
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return;
    CProjectRecords& records = m_document.GetRecords();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    // Emptied first, so that a lane opened since the last save does not stay listed as collapsed.
    spec.ResetOutlineState();
    m_hiddenGroupKeys.clear();
    const int currentRow = RowOfItem(m_currentItem);
    if (currentRow >= 0) {
        spec.SetCurrentKey(records.GetRowTaskKey(currentRow));
        // The first task reached through first children stands in when the box goes.
        int row = currentRow;
        while (row >= 0 && records.IsRowSummary(row)) {
            const int child = row + 1 < records.Rows().GetRowCount() && records.GetParentRow(row + 1) == row ? row + 1 : -1;
            row = child;
        }
        if (row >= 0)
            spec.SetSecondKey(records.GetRowTaskKey(row));
    }
    // The direct non-summary rows of every shown group whose contents are closed count as
    // hidden, so that the group comes back closed (an open group's rows stay shown); found in
    // one walk over the rows.
    std::unordered_set<TaskKey> closedGroups;
    for (const auto& group : style->m_groups) {
        const CGroup& g = *group;
        if (g.focus)
            spec.SetFocusKey(static_cast<std::uint32_t>(g.id));
        if (g.closed)
            spec.Collapse(static_cast<std::uint32_t>(g.id));
        if (g.hide)
            m_hiddenGroupKeys.insert(g.id);
        if (ShowsHeaderBox(g) && !g.cont)
            closedGroups.insert(static_cast<TaskKey>(g.id));
    }
    // With no closed lane the walk over the rows would add nothing, so it is skipped.
    if (closedGroups.empty())
        return;
    const std::vector<int> parents = ParentRows(records);
    for (int row = 0; row < records.Rows().GetRowCount(); ++row) {
        const int parent = parents[static_cast<std::size_t>(row)];
        if (parent >= 0 && !records.IsRowSummary(row) && closedGroups.count(records.GetRowTaskKey(parent)))
            spec.Hide(records.GetRowTaskKey(row));
    }
}

// Reads back what SaveGroupState wrote: first the current box, then, while lanes are shown, the
// flags of the groups. The flags are set from defaults, hidden rows, hidden groups, collapsed
// groups and focus in that order, each step building on the one before.
void CProjectNetworkView::RestoreGroupState()
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return;
    CProjectRecords& records = m_document.GetRecords();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    if (records.Rows().GetRowCount() == 0 && m_document.m_reloadRequested)
        spec.ResetOutlineState();

    // The remembered box, or the stand-in, becomes current.
    const bool grouping = style->m_groupStyle.m_show;
    const bool summaryShown = style->GetShowProjectSummary();
    int row = spec.GetCurrentKey() != CGroupSpec::kNoKey ? records.FindRowOfTaskKey(spec.GetCurrentKey()) : -1;
    if (row < 0 && spec.GetSecondKey() != CGroupSpec::kNoKey)
        row = records.FindRowOfTaskKey(spec.GetSecondKey());
    ChartItemHandle select = 0;
    if (row >= 0) {
        const ChartItemHandle item = ItemOfRow(row);
        // A summary can be selected only while lanes are shown, and row 0 only with the project
        // summary. Otherwise the chart is asked for another item, starting from this one.
        if ((grouping || !records.IsRowSummary(row)) && (row != 0 || summaryShown))
            select = item;
        else if (item)
            select = m_chart.GetNextItem(16, item);
    }
    if (!select)
        select = m_chart.GetNextItem(5, 0);
    if (select && select != m_currentItem)
        m_chart.SelectItem(select);
    // When the chart has nothing to select, the previous current item stays.
    m_currentItem = select ? select : m_currentItem;

    if (!grouping)
        return;
    GroupList& groups = style->m_groups;
    std::unordered_set<TaskKey> hiddenRows(spec.GetHiddenKeys().begin(), spec.GetHiddenKeys().end());
    // Per group: whether it has direct non-summary rows, and whether all of them were hidden.
    // Without hidden rows no group has all of them hidden: the rows are not walked.
    std::unordered_map<TaskKey, std::pair<int, int>> rowsOfGroup;  // key -> (rows, hidden rows)
    const std::vector<int> parents = hiddenRows.empty() ? std::vector<int>() : ParentRows(records);
    for (int r = 0; !hiddenRows.empty() && r < records.Rows().GetRowCount(); ++r) {
        const int parent = parents[static_cast<std::size_t>(r)];
        if (parent < 0 || records.IsRowSummary(r))
            continue;
        // Counts decide whether a lane's contents come back closed. With three direct tasks, all
        // hidden, the pair is 3, 3 and the lane closes; with two hidden it is 3, 2 and the lane
        // stays open. A lane without direct tasks has no entry and stays open as well.
        auto& counts = rowsOfGroup[records.GetRowTaskKey(parent)];
        ++counts.first;
        if (hiddenRows.count(records.GetRowTaskKey(r)))
            ++counts.second;
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        CGroup& g = *groups[i];
        // Old flags are overwritten before the saved ones are applied, so that the result depends
        // on the saved state and not on what the groups held before.
        g.focus = false;
        g.hide = false;
        g.closed = false;
        g.cont = true;
        g.hdr = i > 0 || summaryShown;
        const auto found = rowsOfGroup.find(static_cast<TaskKey>(g.id));
        if (found != rowsOfGroup.end() && found->second.first > 0 && found->second.first == found->second.second)
            g.cont = false;
    }
    for (auto& group : groups)
        if (m_hiddenGroupKeys.count(group->id))
            group->hide = true;
    // The collapsed groups close, and every group below one of them loses its header, in one
    // pass over the groups (a look-up per key and a walk per collapsed subtree grew with the
    // square of the groups).
    std::unordered_set<int> collapsed;
    for (const auto key : spec.GetCollapsedKeys())
        collapsed.insert(static_cast<int>(key));
    constexpr int kNoLevel = -1;
    int closedLevel = kNoLevel; // level of the collapsed group whose subtree the walk is in
    // Needs the groups in outline order, parents before their subgroups. For levels 1, 2, 3, 1
    // with the second group collapsed, the third loses its header because 3 > 2, and the fourth
    // ends the subtree.
    for (auto& group : groups) {
        if (closedLevel != kNoLevel && group->level > closedLevel) {
            group->hdr = false;
            group->cont = false;
        } else {
            closedLevel = kNoLevel;
        }
        if (collapsed.count(group->id)) {
            group->closed = true;
            group->cont = false;
            // A collapsed group inside a collapsed one must not replace the outer level. With the
            // outer at 1 and the inner at 3, a following group at level 2 would otherwise count as
            // outside and get its header back.
            if (closedLevel == kNoLevel)
                closedLevel = group->level;
        }
    }
    // Applied last, so that focusing works on the lanes' final open and closed flags.
    if (spec.GetFocusKey() != CGroupSpec::kNoKey) {
        const int index = FindGroupIndex(groups, static_cast<int>(spec.GetFocusKey()));
        if (index >= 0)
            FocusGroup(groups, index);
    }
}

// ---- Selection ----------------------------------------------------------------------------------------

int CProjectNetworkView::GroupIndexOfItem(ChartItemHandle item) const
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    const int row = RowOfItem(item);
    if (!style || row < 0)
        return -1;
    return FindGroupIndex(style->m_groups, static_cast<int>(m_document.GetRecords().GetRowTaskKey(row)));
}

void CProjectNetworkView::InvalidateAll()
{
    tvplatform::InvalidateWindow(m_chart.GetSafeHwnd());
}

// Takes over a selection change reported by the chart, whether it came from a click or from
// SelectItem in this class. Other notifications, and those from a window with another id, are
// ignored.
void CProjectNetworkView::OnNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record)
{
    if (header.code != CCN_SELCHANGED || header.id != kChartWindowId || !record)
        return;
    const auto& notify = *reinterpret_cast<const ChartNotifyRecord*>(record);
    if ((notify.itemNew.mask & 0x10) == 0)
        return;
    // A pending click-to-edit belongs to the box that was current before and must not open on the
    // new one.
    CancelClickToEdit();
    m_currentItem = 0;
    InvalidateAll();
    m_currentItem = notify.itemNew.item;
    m_selectionShown = true;
    if (m_currentItem)
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
    // With -1 the field edited last is looked for in the new box, so moving between boxes keeps
    // the same field where the box has it.
    SelectEditCell(-1);
    CNetworkViewStyle* style = GetNetworkStyle();
    const int groupIndex = GroupIndexOfItem(m_currentItem);
    // Limited to lanes without a placed box of their own; moving the item of a placed task would
    // pull its box out of its cell.
    if (!m_rebuilding && style && style->m_groupStyle.m_show && groupIndex >= 0 &&
        !IsTaskPlaced(m_document, m_document.GetRecords().GetRowTaskKey(RowOfItem(m_currentItem)), *style)) {
        // A lane's item sits on its header cell, so that scrolling to it shows the header.
        ChartRect cell;
        // An item already in view is left alone, and an empty rectangle is not sent, as it would
        // give the chart nothing to scroll to.
        if (GroupButtonRect(cell, groupIndex, *style, m_chart, false) && !m_chart.IsItemDisplayed(m_currentItem) &&
            cell.right > cell.left && cell.bottom > cell.top) {
            m_chart.Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&cell),
                         static_cast<tvplatform::LParam>(m_currentItem));
            m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(m_currentItem));
        }
    }
    UpdateTaskPanes();
    m_marksChanged = 1;
    m_window.SyncFromChart();
}

// Finds the cell showing the wanted field, where a negative field means the style's last edited
// one. If the box lacks it, a second pass looks for the name, and without that either the result
// is -1.
void CProjectNetworkView::SelectEditCell(int field)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    const int row = RowOfItem(m_currentItem);
    int found = -1;
    if (style && row >= 0) {
        const CGridStyle& grid = style->GetFieldGrid(m_document.IsSummaryRow(row) ? 0 : 1);
        const int wanted = field < 0 ? style->m_editField : field;
        for (int pass = 0; pass < 2 && found < 0; ++pass) {
            const int target = pass == 0 ? wanted : FID_NAME;
            for (int cell = 0; cell < grid.GetCellCount(); ++cell)
                if (grid.CellAt(cell).m_field == target) {
                    found = cell;
                    break;
                }
        }
    }
    m_editCell = -1;
    SetEditCell(found);
}

void CProjectNetworkView::SetEditCell(int cell)
{
    // With m_firstCell set, a box lacking the wanted field falls back to its first cell instead of
    // having no edit cell.
    if (cell == -1 && m_firstCell)
        cell = 0;
    // Both indexes are set and the text is cleared before the checks below, so a cell outside the
    // grid leaves an empty text and not that of the previous box.
    m_editCell = cell;
    m_currentCell = cell;
    m_editText.clear();
    CNetworkViewStyle* style = GetNetworkStyle();
    const int row = RowOfItem(m_currentItem);
    if (!style || row < 0 || cell < 0)
        return;
    const CGridStyle& grid = style->GetFieldGrid(m_document.IsSummaryRow(row) ? 0 : 1);
    if (cell >= grid.GetCellCount())
        return;
    const int field = grid.CellAt(cell).m_field;
    // Remembered in the style, so that SelectEditCell finds the same field in the next box.
    style->m_editField = field;
    m_editText = m_document.GetRowFieldText(row, field, 1063);
}

// Selects what an update hint names: the first box for a negative value, the box and optionally
// the field for a placed task, or the lane's item for a task without a box while lanes are shown.
// Marks are cleared even when the hint is null.
void CProjectNetworkView::SelectFromHint(CProjectUpdateHint* hint)
{
    ClearMarkedItems();
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!hint || !style)
        return;
    auto selectOrShow = [this](ChartItemHandle item) {
        if (!item)
            return;
        // The current item just needs scrolling into view; selecting is for a change of item.
        if (item == m_currentItem)
            m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(item));
        else
            m_chart.SelectItem(item);
    };
    if (hint->m_value < 0) {
        selectOrShow(m_chart.GetNextItem(5, 0));
        return;
    }
    const TaskKey key = static_cast<TaskKey>(hint->m_value);
    const int row = m_document.GetRecords().FindRowOfTaskKey(key);
    if (IsTaskPlaced(m_document, key, *style)) {
        if (row >= 0) {
            selectOrShow(ItemOfRow(row));
            if (hint->m_value2 >= 0)
                SelectEditCell(hint->m_value2);
            // Setting the same cell again reads its text anew, which matters when the hint follows
            // an edit of that very field.
            SetEditCell(m_editCell);
        }
    } else if (row >= 0 && style->m_groupStyle.m_show) {
        const ChartItemHandle item = ItemOfRow(row);
        if (item && item != m_currentItem)
            m_chart.SelectItem(item);
    }
}

void CProjectNetworkView::MarkTasks(const std::vector<std::uint64_t>& keys)
{
    if (keys.empty())
        return;
    ClearMarkedItems();
    // One pass over the keys, each found through the rows' key index.
    std::unordered_set<std::uint64_t> done;
    for (const std::uint64_t key : keys) {
        // A key too large for TaskKey would be cut down by the cast and could name a different
        // task, so it is skipped, as is a key seen before.
        if (key > std::numeric_limits<TaskKey>::max() || !done.insert(key).second)
            continue;
        std::vector<int> rows;
        // One task can stand in several rows, for instance under several resource lanes, and the
        // boxes of all of them are marked.
        m_document.GetRecords().FindRowsOfTaskKey(static_cast<TaskKey>(key), rows);
        for (int row : rows)
            if (const ChartItemHandle item = ItemOfRow(row))
                m_chart.Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(item));
    }
}

// The item is selected again only on the change from inactive to active, so repeated activations
// do not disturb it. Losing activation ends an open in-place edit.
void CProjectNetworkView::OnActivateView(bool active)
{
    if (active && !m_active && m_currentItem)
        m_chart.SelectItem(m_currentItem);
    if (active)
        m_document.Services().Ui().RefreshPanes(&m_document);
    if (!active)
        EndInPlaceEdit();
    m_active = active;
}

// ---- Hot items ------------------------------------------------------------------------------------------

void CProjectNetworkView::UpdateHotItem(ChartPoint point)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (style) {
        style->m_contextCallout = -1;
        style->m_contextLinkKey = kNoTaskKey;
    }
    ChartHitTestRecord record;
    record.x = point.x;
    record.y = point.y;
    m_chart.Send(CCM_HITTEST, 0, &record);
    ChartItemHandle item = 0;
    int part = kHotBox;
    if (record.flags & CCHT_ONITEM) {
        // An item of category 2 gives no hot item. Lane headers are tested only where the chart
        // reports no item at all.
        if (m_chart.GetItemCategory(record.item) != 2)
            item = record.item;
    } else if (style) {
        const int group = GroupHeaderAtPoint(*style, m_chart, point);
        if (group >= 0) {
            // The group index plus 1 is stored, since 0 means no hot item: lane 0 becomes 1. It is
            // not a real item handle, so m_hotPart must be read along with it.
            item = static_cast<ChartItemHandle>(group + 1);
            part = kHotGroupHeader;
        }
    }
    SetHotItem(item, part);
}

void CProjectNetworkView::RedrawHot(ChartItemHandle item, int part)
{
    if (!item)
        return;
    // A hot header holds a group number and not a chart item, so the chart cannot redraw it by
    // handle and the whole window is repainted.
    if (part == kHotGroupHeader) {
        InvalidateAll();
        return;
    }
    m_chart.Send(CCM_REDRAWITEM, 14, static_cast<tvplatform::LParam>(item));
}

void CProjectNetworkView::SetHotItem(ChartItemHandle item, int part)
{
    if (item == m_hotItem && part == m_hotPart)
        return;
    // The old item is redrawn as well as the new one, or the former would keep its highlight.
    RedrawHot(m_hotItem, m_hotPart);
    m_hotItem = item;
    m_hotPart = part;
    RedrawHot(m_hotItem, m_hotPart);
    m_window.SyncFromChart();
}

// Kind 1 collapses, 2 expands and 3 switches. Returns false without shown lanes, for an unknown
// group or for another kind. The boxes are placed again even if the lane already had the wanted
// state; recalculating the chart and saving the state are left to the caller.
bool CProjectNetworkView::SetGroupCollapse(int groupId, int kind)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || !style->m_groupStyle.m_show)
        return false;
    const int index = FindGroupIndex(style->m_groups, groupId);
    if (index < 0 || kind < 1 || kind > 3)
        return false;
    const bool collapsed = IsGroupCollapsed(*style->m_groups[static_cast<std::size_t>(index)]);
    if ((kind == 1 || kind == 3) && !collapsed)
        CollapseGroup(style->m_groups, index);
    else if ((kind == 2 || kind == 3) && collapsed)
        ExpandGroup(style->m_groups, index);
    PositionAllBoxes();
    return true;
}
