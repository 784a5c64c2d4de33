// The network view's commands that exist so far (layout, lock, trace) with their update
// handlers and status panes, and its painting over the chart.
#include "network/ProjectNetworkView.h"

#include "document/ActionManager.h"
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

constexpr tvplatform::ColorValue kRed = 0x0000FF;

tvplatform::RectI ToRect(const ChartRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

void FrameOutside(tvplatform::DeviceContext& dc, const ChartRect& rect, int by)
{
    dc.FrameRect({rect.left - by, rect.top - by, rect.right + by, rect.bottom + by}, kRed);
}

} // namespace

std::string CProjectNetworkView::GetLockIndicatorText() const
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || m_printPreview || m_document.m_printPreview)
        return {};
    const bool locked = style->m_kanban ? !style->m_cardSequence.empty() : style->m_locked;
    return locked ? "LOCKED" : std::string();
}

std::string CProjectNetworkView::GetTraceIndicatorText() const
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || m_printPreview || m_document.m_printPreview)
        return {};
    return style->m_trace ? "TRACE" : std::string();
}

bool CProjectNetworkView::OnCommand(int id)
{
    if (!GetNetworkStyle())
        return false;
    if (RunLayoutCommand(*this, id) || RunRowColCommand(*this, id) || RunGroupCommand(*this, id))
        return true;
    if (id == ID_ND_TIMEBAND) {
        // Bands on or off as one undoable format change.
        CNetworkViewStyle* style = GetNetworkStyle();
        if (style->m_kanban)
            return true;
        auto action = std::make_unique<CFormatNetworkTimebandsAction>(style);
        action->After().m_show = !style->m_bandStyle.m_show;
        action->CapturePositionsIfChanged(*style);
        m_document.GetActionManager().AddAndDo(std::move(action));
        return true;
    }
    if (id == ID_FORMAT_TIMEBANDS) {
        FormatTimescale(*this);
        return true;
    }
    if (id == ID_ND_TRACE) {
        CNetworkViewStyle* style = GetNetworkStyle();
        tvplatform::UiServices().BeginWaitCursor();
        if (style->m_trace) {
            style->m_trace = 0;
            style->m_traceHiddenKeys.clear();
        } else {
            style->m_trace = 1;
            std::vector<TaskKey> keys;
            GetSelectedTaskKeys(keys);
            style->m_traceSelected = keys;
            if (!keys.empty())
                RecomputeTraceKeys(*style, m_document, keys.front());
        }
        ShowTraceChange();
        tvplatform::UiServices().EndWaitCursor();
        return true;
    }
    if (id == ID_TOOLS_TRACE) {
        TraceOptions();
        return true;
    }
    if (id == ID_KANBAN_FORMAT) {
        FormatKanbanBands(*this);
        return true;
    }
    return CZEZadoView::OnCommand(id);
}

bool CProjectNetworkView::OnUpdateCommand(CCommandUpdate& update)
{
    switch (update.m_id) {
    case ID_INDICATOR_LOCKED:
        update.Enable();
        update.SetText(GetLockIndicatorText());
        return true;
    case ID_INDICATOR_TRACE:
        update.Enable();
        update.SetText(GetTraceIndicatorText());
        return true;
    default:
        break;
    }
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style) {
        // Without a network style every command of the chart is disabled.
        update.Enable(false);
        return true;
    }
    if (UpdateLayoutCommand(*this, update) || UpdateRowColCommand(*this, update) ||
        UpdateGroupCommand(*this, update))
        return true;
    if (update.m_id == ID_ND_TIMEBAND) {
        update.Enable(!style->m_kanban);
        update.SetCheck(style->m_bandStyle.m_show);
        return true;
    }
    if (update.m_id == ID_FORMAT_TIMEBANDS) {
        update.Enable(!style->m_kanban && m_chart.GetLayoutMode() == 1);
        return true;
    }
    if (update.m_id == ID_TOOLS_TRACE) {
        update.Enable(m_currentItem != 0);
        return true;
    }
    if (update.m_id == ID_KANBAN_FORMAT) {
        update.Enable(m_chart.GetLayoutMode() == 1);
        return true;
    }
    if (update.m_id == ID_ND_TRACE) {
        update.Enable(m_currentItem != 0);
        update.SetCheck(style->m_trace != 0);
        return true;
    }
    return CZEZadoView::OnUpdateCommand(update);
}

void CProjectNetworkView::ShowTraceChange()
{
    LayoutBoxes();
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, m_currentItem);
    if (m_currentItem)
        m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(m_currentItem));
    m_window.SyncFromChart();
}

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
    tvplatform::UiServices().BeginWaitCursor();
    if (dialog.m_showAll) {
        style->m_trace = 0;
        style->m_traceHiddenKeys.clear();
    } else {
        style->m_trace = 1;
        dialog.StoreToStyle(*style);
        std::vector<TaskKey> keys;
        GetSelectedTaskKeys(keys);
        style->m_traceSelected = keys;
        style->m_traceHiddenKeys.clear();
        if (!keys.empty())
            RecomputeTraceKeys(*style, m_document, kNoTaskKey);
    }
    ShowTraceChange();
    tvplatform::UiServices().EndWaitCursor();
}

// ---- Painting -----------------------------------------------------------------------------------------

void CProjectNetworkView::DrawHotFrame(tvplatform::DeviceContext& dc, const ChartRect& clip)
{
    const CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || !m_hotItem)
        return;
    ChartRect rect;
    if (m_hotPart == kHotGroupHeader) {
        if (!GroupButtonRect(rect, static_cast<int>(m_hotItem) - 1, *style, m_chart, false))
            return;
        // The whole client width less 6 pixels a side; the frame, drawn 4 pixels outside, runs
        // along the header's top and bottom edges, clear of its text at every zoom.
        rect.left = 6;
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
        DrawGroupButtons(*style, m_chart, dc);
    dc.Restore();

    if (!style->m_groupStyle.m_show || m_hotItem) {
        DrawHotFrame(dc, clip);
    } else {
        // A lane's item as current: its header is drawn hot for this paint, and nothing more.
        const int row = RowOfItem(m_currentItem);
        const int group = GroupIndexOfItem(m_currentItem);
        if (row >= 0 && group >= 0 && !IsTaskPlaced(m_document, m_document.GetRecords().GetRowTaskKey(row), *style)) {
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
    if (!m_currentItem || !m_chart.IsItemDisplayed(m_currentItem) || !m_chart.GetItemRect(-5, m_currentItem, box))
        return;
    dc.Save();
    dc.IntersectClip(ToRect(clip));
    const int row = RowOfItem(m_currentItem);
    if (m_editCell >= 0 && row >= 0) {
        const CGridStyle& grid =
            const_cast<CNetworkViewStyle*>(style)->GetFieldGrid(m_document.IsSummaryRow(row) ? 0 : 1);
        ChartRect cell;
        if (grid.GetCellCount() > 1 && m_chart.GetItemRect(m_editCell, m_currentItem, cell)) {
            tvplatform::PenSpec pen;
            pen.style = tvplatform::kPenDot;
            pen.color = 0x000000;
            dc.SelectPen(pen);
            tvplatform::BrushSpec hollow;
            hollow.hollow = true;
            dc.SelectBrush(hollow);
            dc.SetBkColor(0xFFFF00);
            dc.Rectangle({cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1});
        }
    }
    FrameOutside(dc, box, 4);
    dc.Restore();
}
