#pragma once

// What the view manager asks of the window side to show a view of another class in the active
// frame. The program hands its main frame to the documents it shows; without one (tests, tools,
// a hidden document) the manager shows nothing.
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
