#pragma once

#include "platform/GdiTypes.h"
#include "platform/Window.h"

// What the trackers' chart loops need of the Gantt pane, which lies in a higher layer: its
// window, one auto-scroll step and the hot item that follows a line being drawn.
class IGanttTrackPane
{
public:
    virtual ~IGanttTrackPane() = default;

    virtual tvplatform::WindowHandle TrackWindow() const = 0;
    // One scroll step: code 0xFF00 left, 0xFF01 right, 0x00FF up, 0x01FF down. With doScroll
    // false it only answers whether the step is possible; nonzero when it is (or was taken).
    // The trackers mark the pane for repainting after a step.
    virtual int ScrollOneStep(bool doScroll, unsigned code) = 0;
    // The row item under a client point becomes the hot item (none when no bar is there).
    virtual void UpdateHotItem(tvplatform::PointI point) = 0;
    // Forgets the hot item, redrawing where it was.
    virtual void ClearHotItem() = 0;
};

// The one-step scroll codes: a line up, down, left or right (0xFF: no scrolling on that axis).
enum : unsigned {
    kGanttScrollUp = 0x00FF,
    kGanttScrollDown = 0x01FF,
    kGanttScrollLeft = 0xFF00,
    kGanttScrollRight = 0xFF01,
};
// A drag held this many pixels or fewer from an edge of the pane scrolls it, one step every
// kGanttScrollIntervalMs.
constexpr int kGanttScrollMargin = 10;
constexpr unsigned kGanttScrollIntervalMs = 100;

// The step a drag at a client point asks for, 0 for none. zone: the client rectangle less the
// margin. Left or right of the zone (when x may move) wins over above or below it (when y may).
unsigned GanttScrollCodeAt(const tvplatform::RectI& zone, tvplatform::PointI point, bool xMovable, bool yMovable);
