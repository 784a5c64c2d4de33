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
    virtual int ScrollOneStep(bool doScroll, unsigned code) = 0;
    // The row item under a client point becomes the hot item (none when no bar is there).
    virtual void UpdateHotItem(tvplatform::PointI point) = 0;
    // Forgets the hot item, redrawing where it was.
    virtual void ClearHotItem() = 0;
};
