#pragma once

#include "platform/ui/HostWindow.h"

namespace tvplatform {

// The on-screen window of a grid control: a host of a window of class "TorvanelGridCtrl" (the
// class is registered by the grid library before the first host is made), with control id 100.
// The grid's client area excludes the scroll bars it shows.
class GridHostWindow : public HostWindow
{
public:
    GridHostWindow(wxWindow* parent, wxWindowID id, std::uintptr_t gridId = 100,
                   const std::string& className = "TorvanelGridCtrl")
        : HostWindow(parent, id, gridId, className, true)
    {
    }

    WindowHandle Grid() const { return Child(); }
};

} // namespace tvplatform
