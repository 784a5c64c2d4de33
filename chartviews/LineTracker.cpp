/*
 * Hit-tests a line and lets the user drag its end point in a modal input loop. Track checks that a
 * drag can start, takes the mouse capture, registers the tracker as the window's feedback and runs
 * the loop; each move invalidates the old and the new strip of the line, and DrawFeedback paints
 * it from the start point to the drawn end. The drawn end is kept apart from the stored end, which
 * is what callers read back. However the loop ends, the timer, feedback, capture and cursor are
 * put back before the answer is given.
 */
#include "chartviews/LineTracker.h"

#include "graphics/DeviceContext.h"
#include "platform/ModalInputLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace tvplatform;

// The handles are tested before the line and the start before the end, so on a very short line
// whose handles overlap the start wins.
int CLineTracker::HitTest(PointI point) const
{
    auto handle = [&](int x, int y) {
        const int left = x - m_handleWidth / 2, top = y - m_handleHeight / 2;
        return RectI{left, top, left + m_handleWidth, top + m_handleHeight}.Contains(point);
    };
    if (handle(m_x1, m_y1))
        return 0;
    if (handle(m_x2, m_y2))
        return 2;
    const long long left = std::min(m_x1, m_x2), right = std::max(m_x1, m_x2);
    const long long top = std::min(m_y1, m_y2), bottom = std::max(m_y1, m_y2);
    const long long px = point.x, py = point.y, tol = m_tolerance;
    // The box round the line is widened on one axis at a time. With a line from (0,0) to (100,0)
    // and tolerance 10, point (50,8) passes through inTall and gives projection 50 and distance 8,
    // so the answer is 8; (105,8) fails both tests.
    const bool inWide = px >= left - tol && px <= right + tol && py >= top && py <= bottom;
    const bool inTall = px >= left && px <= right && py >= top - tol && py <= bottom + tol;
    if (!inWide && !inTall)
        return -1;
    const double dx = static_cast<double>(m_x2) - m_x1, dy = static_cast<double>(m_y2) - m_y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Both divisions below need a length above zero.
    if (length == 0)
        return -1;
    const double projection = (dx * (px - m_x1) + dy * (py - m_y1)) / length;
    // The cross product divided by the length is the signed distance from the line, hence the test
    // against both signs of the tolerance.
    const double distance = (dx * (py - m_y1) - dy * (px - m_x1)) / length;
    if (projection >= 0 && projection <= length && distance >= -m_tolerance && distance <= m_tolerance)
        return 8;
    return -1;
}

int CLineTracker::GetDragDirection() const
{
    const long long dx = static_cast<long long>(m_x2) - m_x1, dy = static_cast<long long>(m_y2) - m_y1;
    const long long ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    if (ax < 5 && ay < 5)
        return 0;
    if (ax < ay)
        return dy < 0 ? 2 : 4;
    return dx < 0 ? 1 : 3;
}

RectI CLineTracker::LineStrip(int x2, int y2) const
{
    // Leaves room for the dark under-line, which is 2 pixels wider than the pen. With width 0, a
    // line from (10,10) to (50,10) gives the strip (8,8)-(53,13).
    const int grow = std::max(1, m_penWidth) + 1;
    RectI strip{std::min(m_x1, x2), std::min(m_y1, y2), std::max(m_x1, x2) + 1, std::max(m_y1, y2) + 1};
    strip.Inflate(grow, grow);
    return strip;
}

void CLineTracker::DrawFeedback(DeviceContext& dc) const
{
    // Drawn over the chart without inverting: a dark line under the tracker's own colour keeps
    // it visible on white boxes too.
    const int width = std::max(1, m_penWidth);
    dc.SelectPen({kPenSolid, width + 2, 0x000000, true});
    dc.MoveTo(m_x1, m_y1);
    dc.LineTo(m_drawnX, m_drawnY);
    dc.SelectPen({m_penStyle, width, m_penColor, width > 1});
    dc.MoveTo(m_x1, m_y1);
    dc.LineTo(m_drawnX, m_drawnY);
}

bool CLineTracker::Track(WindowHandle window)
{
    return TrackLoop(window, nullptr);
}

bool CLineTracker::TrackLoop(WindowHandle window, IGanttTrackPane* pane)
{
    if (!IsWindowHandle(window) || ModalInputWindow() != 0)
        return false;
    const WindowHandle holder = CaptureWindow();
    if (holder != 0 && holder != window)
        return false;
    if (!m_bounds.IsEmpty() && (!m_bounds.Contains({m_x1, m_y1}) || !m_bounds.Contains({m_x2, m_y2})))
        return false;
    RectI clip = m_bounds;
    if (clip.IsEmpty()) {
        int width = 0, height = 0;
        ClientSize(window, width, height);
        clip = {0, 0, width, height};
    }
    if (clip.IsEmpty())
        return false;

    const int startX2 = m_x2, startY2 = m_y2;
    const int cursor = CursorNumber();
    m_drawnX = m_x2;
    m_drawnY = m_y2;
    // In the Gantt pane the pointer held near an edge scrolls the pane (the zone: the clip area
    // less the margin).
    RectI zone = clip;
    // A clip area of 200 by 100 leaves the zone (10,10)-(190,90).
    zone.Inflate(-kGanttScrollMargin, -kGanttScrollMargin);
    unsigned scrollCode = 0;
    SetCaptureWindow(window);
    SetTrackerFeedback(window, this);
    InvalidateStrip(window, LineStrip(m_drawnX, m_drawnY));
    if (pane)
        SetWindowTimer(window, kModalLoopTimer, kGanttScrollIntervalMs);
    bool cancelled = false;
    RunModalInputLoop(window, [&](const ModalInput& input) {
        if (pane && input.message == kMsgTimer && input.wParam == kModalLoopTimer) {
            // A step that cannot be taken clears the code, so the timer does nothing more until a
            // mouse move sets it again.
            if (scrollCode != 0 && !ScrollPaneStep(*pane, window, scrollCode))
                scrollCode = 0;
            return true;
        }
        if (input.message == kMsgKeyDown) {
            if (input.wParam != kVkEscape)
                return true;
            cancelled = true;
            return false;
        }
        if (input.message == kMsgRButtonDown) {
            cancelled = true;
            return false;
        }
        if (input.message != kMsgMouseMove && input.message != kMsgLButtonUp)
            return true;
        // The pointer stays in the clip area, as if it were confined to it.
        const int x = std::clamp(PointParamX(input.lParam), clip.left, clip.right - 1);
        // The right and bottom edges lie outside the area: a client height of 100 lets y run from
        // 0 to 99.
        const int y = std::clamp(PointParamY(input.lParam), clip.top, clip.bottom - 1);
        if (pane)
            scrollCode = GanttScrollCodeAt(zone, {x, y}, true, true);
        if (x != m_drawnX || y != m_drawnY) {
            // The old strip must be invalidated before the drawn end changes, or the old line
            // would stay on the screen.
            InvalidateStrip(window, LineStrip(m_drawnX, m_drawnY));
            m_drawnX = x;
            m_drawnY = y;
            InvalidateStrip(window, LineStrip(m_drawnX, m_drawnY));
            if (m_bounds.IsEmpty() || (m_bounds.Contains({m_x1, m_y1}) && m_bounds.Contains({x, y}))) {
                m_x2 = x;
                m_y2 = y;
            }
            if (pane)
                pane->UpdateHotItem({x, y});
        }
        SetCursorNumber(kTrackCursor);
        // The button-up message has moved the end point like any other move before it ends the
        // loop.
        return input.message != kMsgLButtonUp;
    });
    if (pane) {
        KillWindowTimer(window, kModalLoopTimer);
        pane->ClearHotItem();
    }
    InvalidateStrip(window, LineStrip(m_drawnX, m_drawnY));
    // The window holds a pointer to this tracker until here, and a caller may keep the tracker on
    // its stack.
    SetTrackerFeedback(window, nullptr);
    // The loop may have ended because another window took the capture, which must then be left
    // alone.
    if (CaptureWindow() == window)
        ReleaseCaptureWindow();
    SetCursorNumber(cursor);
    if (cancelled) {
        m_x2 = startX2;
        m_y2 = startY2;
        return false;
    }
    return true;
}
