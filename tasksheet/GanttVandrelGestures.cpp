// The mouse gestures of the Gantt pane: what lies under a point, the press on a bar or a
// callout, the cursor that announces the gesture, the drag of a callout, the slow second click
// and the double click. The sheet's operations do what a gesture ends in.
#include "tasksheet/GanttVandrel.h"

#include "chartviews/CalloutCommands.h"
#include "chartviews/LineTracker.h"
#include "chartviews/Tracker.h"
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/CursorNumbers.h"
#include "platform/SystemMetrics.h"
#include "records/ProjectRecords.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/EdgeHitTest.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <climits>

namespace {

// The tracker handle that resizes a callout from a zone of its box (1 top ... 8 bottom-right).
int HandleOfZone(int zone)
{
    static constexpr int kHandles[9] = {-1, CRectTracker::hitTop, CRectTracker::hitLeft, CRectTracker::hitBottom,
                                        CRectTracker::hitRight, CRectTracker::hitTopLeft, CRectTracker::hitTopRight,
                                        CRectTracker::hitBottomLeft, CRectTracker::hitBottomRight};
    return zone >= 1 && zone <= 8 ? kHandles[zone] : -1;
}

// A callout's box grows by this much for its tracker, and shrinks back after.
constexpr int kCalloutBand = 4;
// The least size a callout is resized to, in pixels.
constexpr int kMinimumCalloutPixels = 25;
// Bars narrower or lower than this are tracked widened to it.
constexpr int kLeastTrackedSide = 10;

tvplatform::RectI ToRect(const ChartRect& r) { return {r.left, r.top, r.right, r.bottom}; }

} // namespace

int CGanttVandrel::HitTestBarAt(ChartPoint point, SBarHit& hit) const
{
    ChartBarHitRecord record;
    record.x = point.x;
    record.y = point.y;
    const int row = GetSafeHwnd() ? static_cast<int>(Send(CCM_HITTESTBAR, 0, &record)) : -1;
    hit = SBarHit{};
    hit.part = record.part;
    if (row >= 0) {
        hit.rowId = row;
        hit.index = record.index;
        hit.cell = record.cell;
        hit.rect = record.rect;
    } else if (record.part == 4) {
        hit.item = record.item;
        hit.itemPart = record.target;
    }
    return hit.rowId;
}

ChartRect CGanttVandrel::ClientToChartRect(const tvplatform::RectI& rect) const
{
    ChartPoint topLeft{rect.left, rect.top}, bottomRight{rect.right, rect.bottom};
    Send(CCM_CLIENTTOCHART, 0, &topLeft);
    Send(CCM_CLIENTTOCHART, 0, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

ChartItemHandle CGanttVandrel::ItemOfRow(int row) const
{
    if (!m_pOwner)
        return 0;
    const CProjectRecords& records = m_pOwner->GetDocument().GetRecords();
    return row >= 0 && row < records.Rows().GetRowCount() ? static_cast<ChartItemHandle>(records.GetRowData(row)) : 0;
}

// ---- Press ---------------------------------------------------------------------------------------

void CGanttVandrel::OnLButtonDown(unsigned keys, ChartPoint p)
{
    tvplatform::KillWindowTimer(GetSafeHwnd(), kSlowClickTimer);
    const bool ctrl = (keys & tvplatform::kMouseControl) != 0;
    const bool shift = (keys & tvplatform::kMouseShift) != 0;
    m_clickedRow = -1;
    m_lastGesture = SGesture{};
    if (!m_pOwner)
        return;
    CProjectTaskSheetView& view = *m_pOwner;
    view.TakeFocusFromGanttPane();
    // The grid passes F2 and typed characters to the view only while a chart item is selected.
    if (CMyGridCtrl* grid = view.GetGrid())
        grid->options.keysToOwner = false;
    SBarHit hit;
    HitTestBarAt(p, hit);
    if (hit.rowId < 0) {
        // A press on empty chart space does nothing; on an item (a callout) it selects it, and a
        // drag may follow.
        if (hit.part == 4 && hit.item) {
            view.SelectChartItem(hit.item);
            m_pressPoint = p;
            if (CTaskSheetViewStyle* style = view.GetTaskSheetViewStyle())
                style->ClearContextCalloutLink();
        }
        return;
    }
    const int row = hit.rowId;
    m_clickedRow = row;
    view.SelectGanttRow(row, hit.cell, ctrl, shift);
    // Summary bars are never dragged.
    if (row >= view.GetDocument().GetRecords().Rows().GetRowCount() || view.GetDocument().IsSummaryRow(row))
        return;
    switch (hit.part) {
    case 0:
    case 3:
        if (ctrl)
            TrackBarMove(hit, p);
        else
            TrackLinkLine(hit, p);
        break;
    case 1:
        // The left end sets the progress only on the main bar.
        if (hit.index == 0)
            TrackBarEnd(hit, p, true);
        break;
    case 2:
        TrackBarEnd(hit, p, false);
        break;
    default:
        break;
    }
}

void CGanttVandrel::TrackBarMove(const SBarHit& hit, ChartPoint p)
{
    // A narrow bar is tracked widened, so that it can be taken; the widening comes off again.
    tvplatform::RectI rect = ToRect(hit.rect);
    const int barWidth = rect.Width();
    const int dx = std::max(0, kLeastTrackedSide - rect.Width());
    const int dy = std::max(0, kLeastTrackedSide - rect.Height());
    rect.Inflate(dx, dy);
    CTracker tracker;
    tracker.m_rect = rect;
    tracker.m_nStyle = CRectTracker::hatchedBorder;
    tracker.m_bYMovable = false;
    tracker.SetBounds({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    tracker.m_sizeMin = {barWidth, 0};
    m_lastGesture = SGesture{SGesture::kMove, rect, -1, false};
    const int row = hit.rowId;
    if (!tracker.TrackMoveInChart(*this, {p.x, p.y}))
        return;
    m_lastGesture.completed = true;
    tvplatform::RectI moved = tracker.m_rect;
    moved.left += dx;
    moved.right -= dx;
    const ChartRect chart = ClientToChartRect(moved);
    if (m_pOwner)
        m_pOwner->SetBarStartFromX(chart.left, row, chart.right);
}

void CGanttVandrel::TrackBarEnd(const SBarHit& hit, ChartPoint p, bool progressFromStart)
{
    const tvplatform::RectI bar = ToRect(hit.rect);
    CTracker tracker;
    // From the start a thin rectangle at the bar's left edge; at the end the bar itself. Either
    // way its right edge follows the pointer.
    tracker.m_rect = progressFromStart ? tvplatform::RectI{bar.left, bar.top + 4, bar.left + 2, bar.bottom - 4} : bar;
    tracker.m_sizeMin = {0, 0};
    m_lastGesture = SGesture{progressFromStart ? SGesture::kProgress : SGesture::kEnd, tracker.m_rect,
                             CRectTracker::hitRight, false};
    const int row = hit.rowId;
    const bool progress = progressFromStart || hit.index == 1;
    if (!tracker.TrackInChart(*this, CRectTracker::hitRight, {p.x, p.y}))
        return;
    m_lastGesture.completed = true;
    const ChartRect chart = ClientToChartRect(tracker.m_rect);
    if (!m_pOwner)
        return;
    if (progress)
        m_pOwner->SetProgressFromX(row, chart.left, chart.right);
    else
        m_pOwner->SetBarFinishFromX(chart.right, row);
}

void CGanttVandrel::TrackLinkLine(const SBarHit& hit, ChartPoint p)
{
    CLineTracker line;
    line.m_x1 = line.m_x2 = p.x;
    line.m_y1 = line.m_y2 = p.y;
    m_lastGesture = SGesture{SGesture::kLink, {p.x, p.y, p.x, p.y}, -1, false};
    const int row = hit.rowId;
    if (!line.TrackInGanttChart(*this) || !m_pOwner)
        return;
    m_lastGesture.completed = true;
    const ChartPoint end{line.m_x2, line.m_y2};
    SBarHit target;
    if (HitTestBarAt(end, target) >= 0) {
        if (target.rowId != row)
            m_pOwner->LinkRowsFromGesture(row, target.rowId);
        return;
    }
    if (target.part == 4)
        return;
    // Onto an empty row: that row becomes a task that follows the first.
    ChartPoint chart = end;
    Send(CCM_CLIENTTOCHART, 0, &chart);
    const int gridRow = m_pOwner->RowAtChartY(chart.y);
    if (gridRow >= 1)
        m_pOwner->CreateTaskFromDrawnBar(row, gridRow, INT_MIN, INT_MIN);
}

// ---- Callout drag ------------------------------------------------------------------------------

void CGanttVandrel::OnMouseMove(ChartPoint q)
{
    if ((m_pressPoint.x == -1 && m_pressPoint.y == -1) || (m_pressPoint.x == q.x && m_pressPoint.y == q.y))
        return;
    if (!m_currentItem || GetItemCategory(m_currentItem) != 2)
        return;
    DragCallout(q);
    m_pressPoint = {-1, -1};
}

void CGanttVandrel::DragCallout(ChartPoint q)
{
    if (!m_pOwner)
        return;
    CTaskSheetViewStyle* style = m_pOwner->GetTaskSheetViewStyle();
    ChartRect box;
    if (!style || !GetItemRect(-5, m_currentItem, box))
        return;
    const ChartItemHandle callout = m_currentItem;
    const int zone = HitTestRectEdgeOrHalf(box, m_pressPoint);
    CProjectDocument& document = m_pOwner->GetDocument();
    if (zone >= 0 && zone <= 8) {
        CTracker tracker;
        tracker.m_rect = ToRect(box);
        tracker.m_rect.Inflate(kCalloutBand, kCalloutBand);
        tracker.m_nStyle = CRectTracker::hatchedBorder;
        int width = 0, height = 0;
        tvplatform::ClientSize(GetSafeHwnd(), width, height);
        tracker.SetBounds({0, 0, width, height});
        bool done = false;
        if (zone == 0) {
            m_lastGesture = SGesture{SGesture::kCalloutMove, tracker.m_rect, CRectTracker::hitMiddle, false};
            done = tracker.TrackMove(GetSafeHwnd(), {q.x, q.y});
        } else {
            tracker.m_sizeMin = {kMinimumCalloutPixels, kMinimumCalloutPixels};
            tracker.m_bKeepAspectRatio = style->CalloutHasImage(callout);
            m_lastGesture = SGesture{SGesture::kCalloutResize, tracker.m_rect, HandleOfZone(zone), false};
            done = tracker.TrackHandle(GetSafeHwnd(), HandleOfZone(zone), {q.x, q.y});
        }
        if (!done)
            return;
        m_lastGesture.completed = true;
        tvplatform::RectI placed = tracker.m_rect;
        placed.Inflate(-kCalloutBand, -kCalloutBand);
        MoveResizeCallout(*style, callout, document, ClientToChartRect(placed));
        return;
    }
    if (zone == 9) {
        CLineTracker line;
        line.m_x1 = line.m_x2 = q.x;
        line.m_y1 = line.m_y2 = q.y;
        m_lastGesture = SGesture{SGesture::kCalloutLink, {q.x, q.y, q.x, q.y}, -1, false};
        if (!line.TrackInGanttChart(*this))
            return;
        m_lastGesture.completed = true;
        SBarHit target;
        if (HitTestBarAt({line.m_x2, line.m_y2}, target) >= 0 &&
            target.rowId < document.GetRecords().Rows().GetRowCount())
            AddCalloutLink(*style, callout, document, document.GetRecords().GetRowTaskKey(target.rowId));
    }
}

// ---- Cursor ------------------------------------------------------------------------------------

int CGanttVandrel::CursorAt(ChartPoint point) const
{
    using namespace tvplatform;
    SBarHit hit;
    HitTestBarAt(point, hit);
    if (hit.rowId >= 0) {
        if (m_pOwner && hit.rowId < m_pOwner->GetDocument().GetRecords().Rows().GetRowCount() &&
            m_pOwner->GetDocument().IsSummaryRow(hit.rowId))
            return kCursorBarBody;
        if (hit.part == 1 && hit.index == 0)
            return kCursorBarStart;
        if (hit.part == 2)
            return hit.index == 1 ? kCursorBarStart : kCursorBarFinish;
        return kCursorBarBody;
    }
    ChartRect box;
    if (hit.part != 4 || !hit.item || !GetItemRect(-5, hit.item, box))
        return kCursorArrow;
    switch (HitTestRectEdgeOrHalf(box, point)) {
    case 0: return kCursorSizeAll;
    case 1: case 3: return kCursorSizeNS;
    case 2: case 4: return kCursorSizeWE;
    case 5: case 8: return kCursorSizeNWSE;
    case 6: case 7: return kCursorSizeNESW;
    case 9: return kCursorLink;
    default: return kCursorArrow;
    }
}

// ---- Slow click and double click ------------------------------------------------------------------

void CGanttVandrel::OnLButtonUp(ChartPoint point)
{
    tvplatform::KillWindowTimer(GetSafeHwnd(), kSlowClickTimer);
    m_pressPoint = {-1, -1};
    SBarHit hit;
    // A release on the item that was current before the press: a second click, which opens
    // the editor unless a double click comes first (the release after a double click, whose
    // editor is open, starts nothing).
    if (!m_editing && HitTestBarAt(point, hit) < 0 && hit.part == 4 && hit.item && hit.item == m_rememberedHitItem)
        tvplatform::SetWindowTimer(GetSafeHwnd(), kSlowClickTimer, tvplatform::DoubleClickTime());
}

void CGanttVandrel::OnTimer(unsigned id)
{
    if (id != kSlowClickTimer)
        return;
    tvplatform::KillWindowTimer(GetSafeHwnd(), kSlowClickTimer);
    BeginCalloutEdit(1);
}

void CGanttVandrel::OnLButtonDblClk(ChartPoint point)
{
    tvplatform::KillWindowTimer(GetSafeHwnd(), kSlowClickTimer);
    if (!m_pOwner)
        return;
    SBarHit hit;
    HitTestBarAt(point, hit);
    if (hit.rowId < 0 && hit.part == 4 && hit.item) {
        // A callout's editor opens at once (other items have none).
        m_currentItem = hit.item;
        BeginCalloutEdit(1);
        return;
    }
    m_pOwner->OnGanttDoubleClickAt(hit.rowId, {point.x, point.y});
}
