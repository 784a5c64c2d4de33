// The trackers' loops in the Gantt pane: the same drags as on a plain window, with the pane
// scrolling one step at a time while the pointer is held at its edges, and for the line the row
// under its end shown as the pane's hot item.
#include "chartviews/LineTracker.h"
#include "chartviews/Tracker.h"

#include "platform/Window.h"
#include "vandrel/ChartProtocol.h"

using namespace tvplatform;

unsigned GanttScrollCodeAt(const RectI& zone, PointI point, bool xMovable, bool yMovable)
{
    if (xMovable) {
        if (point.x < zone.left)
            return kGanttScrollLeft;
        if (point.x >= zone.right)
            return kGanttScrollRight;
    }
    if (yMovable) {
        if (point.y < zone.top)
            return kGanttScrollUp;
        if (point.y >= zone.bottom)
            return kGanttScrollDown;
    }
    return 0;
}

bool CTracker::TrackMoveInChart(IGanttTrackPane& pane, PointI point)
{
    if (HitTest(point) < 0)
        return false;
    m_rectStart = m_rect;
    return TrackLoop(pane.TrackWindow(), hitMiddle, point, &pane);
}

bool CTracker::TrackInChart(IGanttTrackPane& pane, int handle, PointI point)
{
    if (m_bKeepAspectRatio)
        m_rectStart = m_rect;
    return TrackLoop(pane.TrackWindow(), handle, point, &pane);
}

bool CLineTracker::TrackInGanttChart(IGanttTrackPane& pane)
{
    return TrackLoop(pane.TrackWindow(), &pane);
}

bool CLineTracker::ScrollPaneStep(IGanttTrackPane& pane, WindowHandle window, unsigned code)
{
    if (!pane.ScrollOneStep(false, code))
        return false;
    // The start stays on its chart spot: it goes to chart units before the step and back after.
    InvalidateStrip(window, LineStrip(m_drawnX, m_drawnY));
    ChartPoint start{m_x1, m_y1};
    SendWindowMessage(window, CCM_CLIENTTOCHART, 0, reinterpret_cast<LParam>(&start));
    pane.ClearHotItem();
    pane.ScrollOneStep(true, code);
    InvalidateWindow(window);
    SendWindowMessage(window, CCM_CHARTTOCLIENT, 0, reinterpret_cast<LParam>(&start));
    m_x1 = start.x;
    m_y1 = start.y;
    InvalidateStrip(window, LineStrip(m_drawnX, m_drawnY));
    pane.UpdateHotItem({m_drawnX, m_drawnY});
    return true;
}
