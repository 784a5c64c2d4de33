// The network view's commands that exist so far (layout, lock, trace) with their update
// handlers and status panes, and its painting over the chart.
#include "network/ProjectNetworkView.h"

#include "document/ActionManager.h"
#include "document/CommandTable.h"
#include "document/CommandUpdate.h"
#include "document/FormatNetworkTimebandsAction.h"
#include "document/ProjectDocument.h"
#include "network/NetworkBandCommands.h"
#include "network/KanbanFormatCommand.h"
#include "network/NetworkGroupButtons.h"
#include "network/NetworkGroupCommands.h"
#include "network/NetworkLayoutCommands.h"
#include "network/NetworkRowColCommands.h"
#include "network/NetworkTrace.h"
#include "network/NetworkViewHost.h"
#include "network/TraceDlg.h"
#include "platform/CommandIds.h"
#include "platform/UiServices.h"
#include "graphics/DeviceContext.h"
#include "records/ProjectRecords.h"
#include "viewstyles/NetworkLayoutRecords.h"
#include "viewstyles/NetworkViewStyle.h"
#include "chartviews/ChartViewWindow.h"

#include <memory>

namespace {

// Colour values keep red in the low byte, so 0x0000FF is full red.
constexpr tvplatform::ColorValue kRed = 0x0000FF;

tvplatform::RectI ToRect(const ChartRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// Grows the rectangle by the given pixels on each side before framing it: {100, 50, 200, 90} with
// 4 is framed at {96, 46, 204, 94}, so the frame stays clear of the box's own border.
void FrameOutside(tvplatform::DeviceContext& dc, const ChartRect& rect, int by)
{
    dc.FrameRect({rect.left - by, rect.top - by, rect.right + by, rect.bottom + by}, kRed);
}

} // namespace

// An empty text means no lock to show. It is also the answer without a network style and during
// print preview, whether the view's own flag or the document's is set, because the pane is updated
// in those states too.
std::string CProjectNetworkView::GetLockIndicatorText() const
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || m_printPreview || m_document.m_printPreview)
        return {};
    // The board does not read m_locked: there a non-empty card sequence counts as the lock.
    const bool locked = style->m_kanban ? !style->m_cardSequence.empty() : style->m_locked;
    return locked ? "LOCKED" : std::string();
}

// Follows m_trace alone, so the pane reads TRACE even when the trace was turned on with nothing
// selected and no keys were computed.
std::string CProjectNetworkView::GetTraceIndicatorText() const
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || m_printPreview || m_document.m_printPreview)
        return {};
    return style->m_trace ? "TRACE" : std::string();
}

// The table is built on the first call and shared by every view of the class, so its handlers keep
// no state and work on the view passed in. Except for the two panes, several handlers use
// GetNetworkStyle() without a null check. They rely on OnCommand and OnUpdateCommand to hold them
// back while there is no style, so run the table through those two.
const CCommandTable<CProjectNetworkView>& CProjectNetworkView::Commands()
{
    using T = CCommandTable<CProjectNetworkView>;
    using V = CProjectNetworkView;
    static const T table = {
        {ID_INDICATOR_LOCKED,
         [](V& v, CCommandUpdate& update) {
             update.Enable();
             update.SetText(v.GetLockIndicatorText());
         },
         nullptr},
        {ID_INDICATOR_TRACE,
         [](V& v, CCommandUpdate& update) {
             update.Enable();
             update.SetText(v.GetTraceIndicatorText());
         },
         nullptr},
        // Box positioning.
        {ID_LAYOUT_NOW, UpdateLayoutCommand, [](V& v, int) { AutoLayout(v); }},
        {ID_RESET_BOX_POSITIONS, UpdateLayoutCommand, [](V& v, int) { AutoLayout(v); }},
        {ID_LAYOUT_SELECTED, UpdateLayoutCommand, [](V& v, int) { LayoutSelected(v); }},
        {ID_ND_LOCK, UpdateLayoutCommand, [](V& v, int) { ToggleLock(v); }},
        // Rows and columns.
        {ID_INSERT_ROW, [](V& v, CCommandUpdate& update) { update.Enable(CanEditRowColumn(v, true, false)); },
         [](V& v, int) { InsertRowOrColumn(v, true); }},
        {ID_INSERT_COL, [](V& v, CCommandUpdate& update) { update.Enable(CanEditRowColumn(v, false, false)); },
         [](V& v, int) { InsertRowOrColumn(v, false); }},
        {ID_DELETE_ROW, [](V& v, CCommandUpdate& update) { update.Enable(CanEditRowColumn(v, true, true)); },
         [](V& v, int) { DeleteRowOrColumn(v, true); }},
        {ID_DELETE_COL, [](V& v, CCommandUpdate& update) { update.Enable(CanEditRowColumn(v, false, true)); },
         [](V& v, int) { DeleteRowOrColumn(v, false); }},
        // Swim lanes.
        {ID_CHECK_GROUPED,
         [](V& v, CCommandUpdate& update) {
             update.Enable();
             update.SetCheck(v.GetNetworkStyle()->m_groupStyle.m_show);
         },
         [](V& v, int) { ToggleGroups(v); }},
        {ID_OUTLINE_EXPANDALL, nullptr, [](V& v, int) { ExpandAllLanes(v); }},
        // Timescale bands: on or off as one undoable format change.
        {ID_ND_TIMEBAND,
         [](V& v, CCommandUpdate& update) {
             const CNetworkViewStyle* style = v.GetNetworkStyle();
             update.Enable(!style->m_kanban);
             update.SetCheck(style->m_bandStyle.m_show);
         },
         [](V& v, int) {
             CNetworkViewStyle* style = v.GetNetworkStyle();
             // The same test as in the update handler, repeated so that the command does nothing
             // on the board even when it is run without its state having been asked first.
             if (style->m_kanban)
                 return;
             auto action = std::make_unique<CFormatNetworkTimebandsAction>(style);
             // The new state goes into the action, not into the style, which this handler never
             // writes itself. It must be set before the positions are captured, and the action is
             // handed over last because the move leaves the pointer empty.
             action->After().m_show = !style->m_bandStyle.m_show;
             action->CapturePositionsIfChanged(*style);
             v.m_document.GetActionManager().AddAndDo(std::move(action));
         }},
        {ID_FORMAT_TIMEBANDS,
         [](V& v, CCommandUpdate& update) {
             update.Enable(!v.GetNetworkStyle()->m_kanban && v.m_chart.GetLayoutMode() == 1);
         },
         [](V& v, int) { FormatTimescale(v); }},
        // Trace.
        {ID_ND_TRACE,
         [](V& v, CCommandUpdate& update) {
             update.Enable(v.m_currentItem != 0);
             update.SetCheck(v.GetNetworkStyle()->m_trace != 0);
         },
         [](V& v, int) { v.ToggleTrace(); }},
        {ID_TOOLS_TRACE, [](V& v, CCommandUpdate& update) { update.Enable(v.m_currentItem != 0); },
         T::Call<&V::TraceOptions>},
        {ID_KANBAN_FORMAT, [](V& v, CCommandUpdate& update) { update.Enable(v.m_chart.GetLayoutMode() == 1); },
         [](V& v, int) { FormatKanbanBands(v); }},
    };
    return table;
}

bool CProjectNetworkView::OnCommand(int id)
{
    // Without a network style the chart's commands wait for one.
    if (!GetNetworkStyle())
        return false;
    // The view's own table comes first; the base class sees the id only when Run returns false.
    return Commands().Run(*this, id) || CZEZadoView::OnCommand(id);
}

bool CProjectNetworkView::OnUpdateCommand(CCommandUpdate& update)
{
    // Without a network style every command of the chart is disabled; the status panes stay.
    const int id = update.m_id;
    // Only ids found in one of the two tables are disabled here. Any other id goes on to the
    // normal update below, as do the two panes, whose texts come out empty without a style.
    if (!GetNetworkStyle() && id != ID_INDICATOR_LOCKED && id != ID_INDICATOR_TRACE &&
        (Commands().Has(id) || CZEZadoView::Commands().Has(id))) {
        update.Enable(false);
        return true;
    }
    return Commands().Update(*this, update) || CZEZadoView::OnUpdateCommand(update);
}

// Needs a network style, which OnCommand makes sure of when the call comes from the command table.
void CProjectNetworkView::ToggleTrace()
{
    CNetworkViewStyle* style = GetNetworkStyle();
    m_document.Services().Ui().BeginWaitCursor();
    if (style->m_trace) {
        style->m_trace = 0;
        style->m_traceHiddenKeys.clear();
    } else {
        style->m_trace = 1;
        std::vector<TaskKey> keys;
        // The selection replaces the former one even when it is empty. The trace is then on, but
        // no keys are recomputed, since there is no first key to start from.
        GetSelectedTaskKeys(keys);
        style->m_traceSelected = keys;
        if (!keys.empty())
            RecomputeTraceKeys(*style, m_document, keys.front());
    }
    ShowTraceChange();
    m_document.Services().Ui().EndWaitCursor();
}

// The order matters: the boxes get their places, the chart is recalculated from them, and only
// then can the current item be scrolled into view at its new position. The window follows the
// chart last, so that it picks up that scrolling too.
void CProjectNetworkView::ShowTraceChange()
{
    LayoutBoxes();
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, m_currentItem);
    if (m_currentItem)
        m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(m_currentItem));
    m_window.SyncFromChart();
}

// Does nothing when the window does not offer INetworkViewWindow, since the cast then gives null.
// This method writes to the style only after the dialog has returned true.
void CProjectNetworkView::TraceOptions()
{
    CNetworkViewStyle* style = GetNetworkStyle();
    auto* host = dynamic_cast<INetworkViewWindow*>(&m_window);
    if (!style || !host)
        return;
    CTraceDlg dialog;
    dialog.LoadFromStyle(*style);
    if (!host->RunTraceDialog(dialog))
        return;
    m_document.Services().Ui().BeginWaitCursor();
    // Showing all turns the trace off and leaves the dialog's other choices unstored.
    if (dialog.m_showAll) {
        style->m_trace = 0;
        style->m_traceHiddenKeys.clear();
    } else {
        style->m_trace = 1;
        // The choices are stored before the keys are recomputed below, so that the recomputation
        // finds them in the style.
        dialog.StoreToStyle(*style);
        std::vector<TaskKey> keys;
        GetSelectedTaskKeys(keys);
        style->m_traceSelected = keys;
        style->m_traceHiddenKeys.clear();
        if (!keys.empty())
            RecomputeTraceKeys(*style, m_document, kNoTaskKey);
    }
    ShowTraceChange();
    m_document.Services().Ui().EndWaitCursor();
}

// ---- Painting -----------------------------------------------------------------------------------------

void CProjectNetworkView::DrawHotFrame(tvplatform::DeviceContext& dc, const ChartRect& clip)
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || !m_hotItem)
        return;
    ChartRect rect;
    // For a lane header m_hotItem is not a chart item but the lane's index plus one, because 0
    // means that nothing is hot: lane 0 is held as 1. Both branches return before dc.Save(), so no
    // saved state is left open.
    if (m_hotPart == kHotGroupHeader) {
        if (!GroupButtonRect(rect, static_cast<int>(m_hotItem) - 1, *style, m_chart, false))
            return;
        // The whole client width less 6 pixels a side; the frame, drawn 4 pixels outside, runs
        // along the header's top and bottom edges, clear of its text at every zoom.
        rect.left = 6;
        // In a client area 800 wide the rectangle runs from 6 to 794 and its frame from 2 to 798.
        rect.right = m_window.GetClientWidth() - 6;
        rect.top += 4;
        rect.bottom -= 4;
    } else if (!m_chart.GetItemRect(-5, m_hotItem, rect)) {
        return;
    }
    dc.Save();
    dc.IntersectClip(ToRect(clip));
    FrameOutside(dc, rect, 4);
    // Insertion markers of a drop: red triangles outside the middle of an edge.
    tvplatform::BrushSpec brush;
    brush.color = kRed;
    dc.SelectBrush(brush);
    tvplatform::PenSpec pen;
    pen.color = kRed;
    dc.SelectPen(pen);
    const int midX = (rect.left + rect.right) / 2;
    const int midY = (rect.top + rect.bottom) / 2;
    // m_hotPart is tested bit by bit, so several edges can be marked at once: 1 top, 4 bottom, 2
    // left, 8 right. Each triangle points at the box, with its tip on the frame line. For a top
    // edge at 50 the base lies at 38 and the tip at 46.
    if (m_hotPart & 1)
        dc.Polygon({{midX - 4, rect.top - 12}, {midX + 4, rect.top - 12}, {midX, rect.top - 4}});
    if (m_hotPart & 4)
        dc.Polygon({{midX - 4, rect.bottom + 12}, {midX + 4, rect.bottom + 12}, {midX, rect.bottom + 4}});
    if (m_hotPart & 2)
        dc.Polygon({{rect.left - 12, midY - 4}, {rect.left - 12, midY + 4}, {rect.left - 4, midY}});
    if (m_hotPart & 8)
        dc.Polygon({{rect.right + 12, midY - 4}, {rect.right + 12, midY + 4}, {rect.right + 4, midY}});
    dc.Restore();
}

void CProjectNetworkView::PaintOverChart(tvplatform::DeviceContext& dc, const ChartRect& clip)
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return;
    dc.Save();
    dc.IntersectClip(ToRect(clip));
    if (style->m_outlineSymbols)
        DrawGroupButtons(*style, m_chart, dc, clip);
    dc.Restore();

    // With m_hotItem at 0, DrawHotFrame returns at once, so this branch also serves charts without
    // lanes where nothing is hot.
    if (!style->m_groupStyle.m_show || m_hotItem) {
        DrawHotFrame(dc, clip);
    } else {
        // A lane's item as current: its header is drawn hot for this paint, and nothing more.
        const int row = RowOfItem(m_currentItem);
        const int group = GroupIndexOfItem(m_currentItem);
        if (row >= 0 && group >= 0 && !IsTaskPlaced(m_document, m_document.GetRecords().GetRowTaskKey(row), *style)) {
            // DrawHotFrame reads its target from the members, so they are lent to it and put back
            // at once. If they stayed set, the next paint would find a hot item and take the
            // branch above. Lane 2 is stored as 3, which DrawHotFrame turns back into 2.
            const ChartItemHandle hot = m_hotItem;
            const int part = m_hotPart;
            m_hotItem = static_cast<ChartItemHandle>(group + 1);
            m_hotPart = kHotGroupHeader;
            DrawHotFrame(dc, clip);
            m_hotItem = hot;
            m_hotPart = part;
            return;
        }
    }

    ChartRect box;
    // GetItemRect comes last, as it fills the box used below; if any test fails, no current frame
    // is drawn.
    if (!m_currentItem || !m_chart.IsItemDisplayed(m_currentItem) || !m_chart.GetItemRect(-5, m_currentItem, box))
        return;
    dc.Save();
    dc.IntersectClip(ToRect(clip));
    const int row = RowOfItem(m_currentItem);
    if (m_editCell >= 0 && row >= 0) {
        // The cast only takes off the const that this method's own pointer added. Summary rows use
        // grid 0, other rows grid 1.
        const CGridStyle& grid =
            const_cast<CNetworkViewStyle*>(style)->GetFieldGrid(m_document.IsSummaryRow(row) ? 0 : 1);
        ChartRect cell;
        // A box with a single cell gets no dotted mark, since the frame around the box already
        // points it out.
        if (grid.GetCellCount() > 1 && m_chart.GetItemRect(m_editCell, m_currentItem, cell)) {
            tvplatform::PenSpec pen;
            pen.style = tvplatform::kPenDot;
            pen.color = 0x000000;
            dc.SelectPen(pen);
            // The hollow brush keeps the rectangle from covering the cell's text.
            tvplatform::BrushSpec hollow;
            hollow.hollow = true;
            dc.SelectBrush(hollow);
            dc.SetBkColor(0xFFFF00);
            // Drawn inside the cell: {10, 10, 60, 30} becomes {12, 12, 59, 29}.
            dc.Rectangle({cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1});
        }
    }
    FrameOutside(dc, box, 4);
    dc.Restore();
}
