#pragma once

#include <wx/statusbr.h>

namespace tvplatform {

// A frame's status bar that shows a field's new text once the bar has its size. Until the first
// layout its fields have negative heights; a text set then (the frame's idle update of its
// elements came first at random) had the toolkit redraw a negative rectangle, which pixman
// reported as an invalid rectangle on standard error. The texts set early show with the bar's
// first paint.
class FrameStatusBar : public wxStatusBar
{
public:
    explicit FrameStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE) {}

protected:
    void DoUpdateStatusText(int number) override;
};

} // namespace tvplatform
