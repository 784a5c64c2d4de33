/*
 * Drags a rectangle with the mouse and leaves the result in m_rect. The entry points settle the
 * start rectangle and hand over to one loop, which turns mouse positions into new edges, passes
 * them through AdjustRect for bounds, locks and proportions, and marks the old and new band for
 * repainting. Painting happens in the owner's paint pass, through the feedback object that the
 * loop registers for its duration. AdjustRect measures locked axes and proportions against
 * m_rectStart, so that must be set before the loop runs.
 */
#include "chartviews/Tracker.h"

#include "platform/GdiTypes.h"
#include "platform/LogTarget.h"
#include "platform/ModalInputLoop.h"

#include <algorithm>
#include <cstdint>

using namespace tvplatform;

namespace {

constexpr const char* kSource = "Tracker";

// One axis of a move: within [low, high] of the bounds, a span larger than the bounds ends at
// their high edge.
void KeepInBounds(int& a, int& b, int low, int high)
{
    // The span is shifted, not cut, so its length stays. With bounds 0 to 100, -10..40 becomes
    // 0..50. A span of -10..140 first becomes 0..150 and then -50..100, because the high edge is
    // tested last.
    if (a < low) {
        b += low - a;
        a = low;
    }
    if (b > high) {
        a -= b - high;
        b = high;
    }
}

} // namespace

// The start is saved before the loop because AdjustRect puts a locked axis back on it. Whatever
// handle HitTest answers, the drag is a move.
bool CTracker::TrackMove(WindowHandle window, PointI point)
{
    if (HitTest(point) < 0)
        return false;
    m_rectStart = m_rect;
    return TrackInWindow(window, hitMiddle, point);
}

bool CTracker::TrackHandle(WindowHandle window, int handle, PointI point)
{
    // The proportions come from the rectangle as it is when this drag begins, not from an earlier
    // drag.
    if (m_bKeepAspectRatio)
        m_rectStart = m_rect;
    return TrackInWindow(window, handle, point);
}

void CTracker::AdjustRect(int handle, RectI& rect)
{
    // A move returns before the resizing rules below, so minimum size and proportions do not touch
    // it.
    if (handle == hitMiddle) {
        if (m_bXMovable) {
            KeepInBounds(rect.left, rect.right, m_rectBounds.left, m_rectBounds.right);
        } else {
            rect.left = m_rectStart.left;
            rect.right = m_rectStart.right;
        }
        if (m_bYMovable) {
            KeepInBounds(rect.top, rect.bottom, m_rectBounds.top, m_rectBounds.bottom);
        } else {
            rect.top = m_rectStart.top;
            rect.bottom = m_rectStart.bottom;
        }
        return;
    }
    CRectTracker::AdjustRect(handle, rect);
    const int w0 = m_rectStart.Width(), h0 = m_rectStart.Height();
    // Without a start width or height there are no proportions to keep.
    if (!m_bKeepAspectRatio || w0 <= 0 || h0 <= 0 || handle < hitTopLeft || handle > hitLeft)
        return;
    int w = rect.Width(), h = rect.Height();
    // A side handle sets one dimension; the other follows from the start proportions.
    if (handle == hitTop || handle == hitBottom) {
        w = MulDiv(h, w0, h0);
    } else if (handle == hitRight || handle == hitLeft) {
        h = MulDiv(w, h0, w0);
    } else {
        // A corner takes the largest size of the right proportions that fits in the dragged one.
        // With a 200 x 100 start dragged to 300 x 120, the width asks for height 150; 120 is less,
        // so the result is 240 x 120.
        const int draggedHeight = h;
        h = MulDiv(w, h0, w0);
        if (draggedHeight < h) {
            h = draggedHeight;
            w = MulDiv(h, w0, h0);
        }
    }
    // The proportions never take a side below the minimum size: the other side grows instead.
    if (h < m_sizeMin.cy) {
        // With a 40 x 40 minimum and a 200 x 100 start, 60 x 30 becomes 80 x 40.
        h = m_sizeMin.cy;
        w = std::max(w, MulDiv(h, w0, h0));
    }
    if (w < m_sizeMin.cx) {
        w = m_sizeMin.cx;
        h = std::max(h, MulDiv(w, h0, w0));
    }
    // The corrected size is laid out from the corner or side opposite the handle, which stays
    // still under the drag.
    switch (handle) {
    case hitTopLeft: rect.left = rect.right - w, rect.top = rect.bottom - h; break;
    case hitTopRight: rect.right = rect.left + w, rect.top = rect.bottom - h; break;
    case hitBottomRight: rect.right = rect.left + w, rect.bottom = rect.top + h; break;
    case hitBottomLeft: rect.left = rect.right - w, rect.bottom = rect.top + h; break;
    case hitTop:
    case hitBottom: {
        // The width changes evenly about the centre. For 100..300 and a new width of 241 the edges
        // become 80 and 321; taking right from left keeps an odd width exact.
        const int centre = (rect.left + rect.right) / 2;
        rect.left = centre - w / 2;
        rect.right = rect.left + w;
        if (handle == hitTop)
            rect.top = rect.bottom - h;
        else
            rect.bottom = rect.top + h;
        break;
    }
    default: {
        const int centre = (rect.top + rect.bottom) / 2;
        rect.top = centre - h / 2;
        rect.bottom = rect.top + h;
        if (handle == hitRight)
            rect.right = rect.left + w;
        else
            rect.left = rect.right - w;
        break;
    }
    }
}

void CTracker::InvalidateBand(WindowHandle window, const RectI& rect) const
{
    for (const RectI& strip : BandStrips(rect))
        InvalidateStrip(window, strip);
}

bool CTracker::TrackInWindow(WindowHandle window, int handle, PointI point)
{
    return TrackLoop(window, handle, point, nullptr);
}

bool CTracker::TrackLoop(WindowHandle window, int handle, PointI point, IGanttTrackPane* pane)
{
    if (!TV_CHECK_IN(kSource, handle >= hitTopLeft && handle <= hitMiddle))
        return false;
    // Capture held by this same window is accepted. These tests come before any state changes, so
    // a refused drag leaves the rectangle and the capture as they were.
    const WindowHandle holder = CaptureWindow();
    if ((holder != 0 && holder != window) || !IsWindowHandle(window))
        return false;
    // One modal loop at a time: a drag started from inside another would replace the registered
    // feedback.
    if (!TV_CHECK_IN(kSource, ModalInputWindow() == 0))
        return false;
    // In the Gantt pane the pointer held within 10 pixels of an edge (or beyond it) scrolls the
    // pane one step every 100 ms, as long as it can scroll that way.
    RectI zone;
    if (pane) {
        int clientWidth = 0, clientHeight = 0;
        ClientSize(window, clientWidth, clientHeight);
        if (clientWidth <= 0 || clientHeight <= 0)
            return false;
        // A client area of 300 x 200 with a margin of 10 gives 10..290 by 10..190.
        zone = {kGanttScrollMargin, kGanttScrollMargin, clientWidth - kGanttScrollMargin, clientHeight - kGanttScrollMargin};
    }
    unsigned scrollCode = 0;

    const int width = m_rect.Width(), height = m_rect.Height();
    const RectI start = m_rect;
    const Edges edges = EdgesOfHandle(handle);
    // Offsets between the point and the edges the handle moves.
    const int offLeft = point.x - m_rect.left, offRight = point.x - m_rect.right;
    const int offTop = point.y - m_rect.top, offBottom = point.y - m_rect.bottom;

    SetCaptureWindow(window);
    // Registered before the loop so that paint passes during the drag find the band.
    SetTrackerFeedback(window, this);
    if (pane)
        SetWindowTimer(window, kModalLoopTimer, kGanttScrollIntervalMs);
    m_drawn = false;
    bool moved = false;
    bool cancelled = false;
    // The handler answers true to go on and false to end the loop.
    RunModalInputLoop(window, [&](const ModalInput& input) {
        if ((input.message == kMsgKeyDown && input.wParam == kVkEscape) || input.message == kMsgRButtonDown) {
            cancelled = true;
            return false;
        }
        if (pane && input.message == kMsgTimer && input.wParam == kModalLoopTimer) {
            if (scrollCode == 0)
                return true;
            // Called with false, the pane just answers whether it can scroll. On a no the code is
            // dropped, and scrolling rests until a mouse move sets it again.
            if (!pane->ScrollOneStep(false, scrollCode)) {
                scrollCode = 0;
                return true;
            }
            // The band stays where the pointer is while the chart moves under it.
            if (m_drawn)
                InvalidateBand(window, m_rect);
            pane->ScrollOneStep(true, scrollCode);
            InvalidateWindow(window);
            if (m_drawn)
                InvalidateBand(window, m_rect);
            return true;
        }
        if (input.message != kMsgMouseMove && input.message != kMsgLButtonUp)
            return true;
        const bool final = input.message == kMsgLButtonUp;
        const int x = PointParamX(input.lParam), y = PointParamY(input.lParam);
        if (pane)
            scrollCode = GanttScrollCodeAt(zone, {x, y}, m_bXMovable, m_bYMovable);
        const RectI last = m_rect;
        if (edges.left)
            m_rect.left = x - offLeft;
        if (edges.right)
            m_rect.right = x - offRight;
        if (edges.top)
            m_rect.top = y - offTop;
        if (edges.bottom)
            m_rect.bottom = y - offBottom;
        if (handle == hitMiddle) {
            // A move follows left and top alone; the start size gives the other two edges.
            m_rect.right = m_rect.left + width;
            m_rect.bottom = m_rect.top + height;
        }
        AdjustRect(handle, m_rect);
        if (!(m_rect == last)) {
            // The old band goes, the new one is drawn in the next paint pass.
            InvalidateBand(window, last);
            // On the release the new band is not marked, since the drag is over.
            if (!final) {
                InvalidateBand(window, m_rect);
                m_drawn = true;
            }
            moved = true;
        }
        return !final;
    });
    if (pane)
        KillWindowTimer(window, kModalLoopTimer);
    // The band goes with the next paint pass.
    if (m_drawn)
        InvalidateBand(window, m_rect);
    // The start comes back after the band was invalidated, as that needs the last dragged
    // position. Losing the capture is no cancel: the last rectangle stays.
    if (cancelled) {
        m_rect = start;
        moved = false;
    }
    SetTrackerFeedback(window, nullptr);
    // If the capture went to another window during the drag, it must not be taken from it.
    if (CaptureWindow() == window)
        ReleaseCaptureWindow();
    if (!moved)
        m_rect = start;
    m_drawn = false;
    // A drag that ends where it began answers false, even if the band moved in between.
    return !(m_rect == start);
}
