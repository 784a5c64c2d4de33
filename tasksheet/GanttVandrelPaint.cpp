// What the Gantt pane paints over the chart: the red frames of the hot item (the row under a
// link line being drawn) and of the current callout or swim-lane box, the focus of the text
// cell that keyboard editing addresses, and the band of a running drag.
#include "tasksheet/GanttVandrel.h"

#include "chartviews/TrackerFeedback.h"
#include "document/ProjectDocument.h"
#include "graphics/DeviceContext.h"
#include "records/ProjectRecords.h"
#include "styles/GridStyle.h"
#include "tasksheet/GanttBarKind.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/TaskSheetViewStyle.h"

namespace {

constexpr tvplatform::ColorValue kFrameRed = 0x0000FF;
// RGB(0, 255, 255) under the focus rectangle's dots.
constexpr tvplatform::ColorValue kFocusBackground = 0xFFFF00;
// The frames stand this many pixels outside the item.
constexpr int kFrameGap = 4;

} // namespace

void CGanttVandrel::OnPaint(tvplatform::DeviceContext& dc, const tvplatform::RectI* update)
{
    CallChart(tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), reinterpret_cast<tvplatform::LParam>(update));
    int width = 0, height = 0;
    tvplatform::ClientSize(GetSafeHwnd(), width, height);
    const tvplatform::RectI clip = update ? *update : tvplatform::RectI{0, 0, width, height};
    const int level = dc.Save();
    dc.IntersectClip(clip);
    if (m_hotItem)
        DrawItemFrame(dc, m_hotItem);
    const CTaskSheetViewStyle* style = m_pOwner ? m_pOwner->GetTaskSheetViewStyle() : nullptr;
    if (m_currentItem && (GetItemCategory(m_currentItem) == 2 || (style && style->m_swimlanechart))) {
        DrawItemFrame(dc, m_currentItem);
        DrawTextCellFocus(dc);
    }
    dc.Restore(level);
    // A running drag's band lies over everything.
    DrawTrackerFeedback(GetSafeHwnd(), dc);
}

void CGanttVandrel::DrawItemFrame(tvplatform::DeviceContext& dc, ChartItemHandle item) const
{
    ChartRect r;
    if (!GetItemRect(-10, item, r))
        return;
    // The rectangle grown by the gap, its right and bottom edges a pixel further out.
    tvplatform::PenSpec pen;
    pen.color = kFrameRed;
    dc.SelectPen(pen);
    tvplatform::BrushSpec none;
    none.hollow = true;
    dc.SelectBrush(none);
    dc.Rectangle({r.left - kFrameGap, r.top - kFrameGap, r.right + kFrameGap + 1, r.bottom + kFrameGap + 1});
}

void CGanttVandrel::DrawTextCellFocus(tvplatform::DeviceContext& dc) const
{
    if (!m_pOwner || m_currentTextCell < 0)
        return;
    CProjectTaskSheetView& view = *m_pOwner;
    const CProjectRecords& records = view.GetDocument().GetRecords();
    const int row = GetItemData(m_currentItem);
    CTaskSheetViewStyle* style = view.GetTaskSheetViewStyle();
    if (!style || row < 0 || row >= records.Rows().GetRowCount())
        return;
    const CGridStyle& grid = style->GetFieldGrid(GanttBarKindOfTask(records.Rows().GetRowTask(row)));
    ChartRect cell;
    if (grid.GetCellCount() <= 1 || !GetItemRect(m_currentTextCell, m_currentItem, cell))
        return;
    // A dotted focus frame over the focus background colour.
    const tvplatform::RectI focus{cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1};
    dc.FrameRect(focus, kFocusBackground);
    tvplatform::PenSpec dots;
    dots.style = tvplatform::kPenDot;
    dc.SelectPen(dots);
    tvplatform::BrushSpec none;
    none.hollow = true;
    dc.SelectBrush(none);
    dc.Rectangle(focus);
}

void CGanttVandrel::UpdateHotItem(tvplatform::PointI point)
{
    SBarHit hit;
    const int row = HitTestBarAt({point.x, point.y}, hit);
    const ChartItemHandle hot = row >= 0 ? ItemOfRow(row) : 0;
    if (hot == m_hotItem)
        return;
    const ChartItemHandle old = m_hotItem;
    m_hotItem = hot;
    for (const ChartItemHandle item : {old, hot})
        if (item)
            Send(CCM_REDRAWITEM, kHotInflate, static_cast<tvplatform::LParam>(item));
    tvplatform::InvalidateWindow(GetSafeHwnd());
}

void CGanttVandrel::ClearHotItem()
{
    if (!m_hotItem)
        return;
    const ChartItemHandle old = m_hotItem;
    m_hotItem = 0;
    Send(CCM_REDRAWITEM, kHotInflate, static_cast<tvplatform::LParam>(old));
}
