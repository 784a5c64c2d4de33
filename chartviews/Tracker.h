#pragma once

#include "chartviews/RectTracker.h"
#include "chartviews/GanttTrackPane.h"
#include "chartviews/TrackerFeedback.h"

#include "platform/Window.h"

// The rectangle tracker of the chart surfaces: moves or resizes a rectangle with the mouse
// (callouts, boxes), within bounds, with per-axis locks and an aspect-ratio lock for resizing.
// Set it up on the stack (m_rect, m_nStyle, bounds, locks, minimum size, aspect flag), track,
// read m_rect. The band is drawn in the owner's paint pass (DrawTrackerFeedback); the loop takes
// the window's input from its host and ends on a button release, on Escape or the right button
// (cancel: the start rectangle comes back) or when the window loses the capture.
class CTracker : public CRectTracker, private ITrackerFeedback
{
public:
    CTracker() = default;

    void SetBounds(const tvplatform::RectI& bounds) { m_rectBounds = bounds; }
    // Moves the rectangle when the point hits it; false when it misses or nothing changed.
    bool TrackMove(tvplatform::WindowHandle window, tvplatform::PointI point);
    // Resizes by a handle (0-8); false when nothing changed.
    bool TrackHandle(tvplatform::WindowHandle window, int handle, tvplatform::PointI point);
    // The loop: answers whether the final rectangle differs from the start. False at once for
    // a handle outside 0-8, while another window holds the capture or another drag runs.
    bool TrackInWindow(tvplatform::WindowHandle window, int handle, tvplatform::PointI point);
    // The same in the Gantt pane: the pane scrolls when the pointer leaves it.
    bool TrackMoveInChart(IGanttTrackPane& pane, tvplatform::PointI point);
    bool TrackInChart(IGanttTrackPane& pane, int handle, tvplatform::PointI point);

    // Keeps a moved rectangle in the bounds and on its start position along a locked axis; with
    // the aspect ratio kept, a resized rectangle keeps the start rectangle's proportions (not
    // when the start rectangle has no width or height).
    void AdjustRect(int handle, tvplatform::RectI& rect) override;

    tvplatform::RectI m_rectBounds;
    tvplatform::RectI m_rectStart;
    bool m_bXMovable = true;
    bool m_bYMovable = true;
    bool m_bKeepAspectRatio = false;

private:
    // TrackInWindow's loop; with a pane it scrolls the pane at the edges.
    bool TrackLoop(tvplatform::WindowHandle window, int handle, tvplatform::PointI point, IGanttTrackPane* pane);
    void DrawFeedback(tvplatform::DeviceContext& dc) const override { Draw(dc); }
    void InvalidateBand(tvplatform::WindowHandle window, const tvplatform::RectI& rect) const;

    bool m_drawn = false;
};
