#pragma once

#include "chartviews/GanttTrackPane.h"
#include "chartviews/TrackerFeedback.h"

#include "platform/GdiTypes.h"
#include "platform/Window.h"

// A rubber-band line the user drags from a start point (links from a box, a callout's link):
// set the two points, Track, read the points back. The line is drawn in the owner's paint pass
// (DrawTrackerFeedback); the loop takes the window's input from its host.
class CLineTracker : private ITrackerFeedback
{
public:
    CLineTracker() = default;
    virtual ~CLineTracker() = default;

    // 0 on the start handle, 2 on the end handle, 8 on the line (within the tolerance), -1
    // elsewhere.
    int HitTest(tvplatform::PointI point) const;
    // 0 when the line is shorter than 5 pixels both ways; else 2 up or 4 down when it is more
    // vertical, 1 left or 3 right otherwise (equal counts as horizontal).
    int GetDragDirection() const;
    // Drags the end point: true when the left button ends the drag, or when the window loses the
    // capture; false on Escape or the right button (the points come back) or when tracking
    // cannot start (a point outside a non-empty bounding rectangle, an empty clip area, another
    // window holding the capture, another drag running).
    bool Track(tvplatform::WindowHandle window);
    // The same in the Gantt pane: always scrolling at the edges, cursor 315 throughout, the
    // row under the end point shown as the pane's hot item (cleared when the drag ends).
    bool TrackInGanttChart(IGanttTrackPane& pane);

    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    int m_penStyle = 0;  // solid
    int m_penWidth = 0;
    std::uint32_t m_penColor = 0xFFFFFF;
    int m_handleWidth = 8, m_handleHeight = 8;
    std::uint32_t m_handleColor = 0xFFFFFF;
    int m_tolerance = 10;
    // Limits both points while tracking; empty: the window's client area.
    tvplatform::RectI m_bounds;

    // The cursor shown while dragging.
    static constexpr int kTrackCursor = 315;

private:
    // Track's loop; with a pane it scrolls the pane at the edges and keeps its hot item.
    bool TrackLoop(tvplatform::WindowHandle window, IGanttTrackPane* pane);
    // One auto-scroll step of the pane with the line kept on its chart spot; false when the
    // pane cannot scroll that way.
    bool ScrollPaneStep(IGanttTrackPane& pane, tvplatform::WindowHandle window, unsigned code);
    void DrawFeedback(tvplatform::DeviceContext& dc) const override;
    tvplatform::RectI LineStrip(int x2, int y2) const;

    // The end of the line as drawn (it may differ from the stored end outside the bounds).
    int m_drawnX = 0, m_drawnY = 0;
};
