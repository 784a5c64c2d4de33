#pragma once

// What the view manager asks of the window side to show a view of another class in the active
// frame. The window code installs its implementation; without one (no main frame window, as
// in tests and tools) the manager shows nothing.
class IViewFrameHost
{
public:
    virtual ~IViewFrameHost() = default;
    // The view-kind number (CBaseViewStyle::GetViewKindId: 285 WBS chart, 286 network chart,
    // 287 task sheet) of the view the active frame shows; -1 when there is no frame or no
    // active view.
    virtual int GetActiveViewClass() const = 0;
    // Replaces the active frame's view by a new view of that class for the same document, at
    // the old view's place, the document kept alive while its last view goes; false when the
    // class is unknown or the view could not be made.
    virtual bool ReplaceFrameView(int viewClass) = 0;
};

// The installed host, or null.
IViewFrameHost* ViewFrameHost();
// Installs a host (null removes it); the caller keeps it alive while installed.
void SetViewFrameHost(IViewFrameHost* host);
