#pragma once

#include <wx/slider.h>

namespace tvplatform {

// A horizontal slider that fits a status bar's line. The desktop theme pads its sliders for a
// dialog (over 30 pixels high); in a status bar field of about 18 pixels the toolkit had no room
// for the track and warned at every layout. This one keeps the theme's track and knob without
// the padding above and below.
class StatusBarSlider : public wxSlider
{
public:
    StatusBarSlider(wxWindow* parent, wxWindowID id, int value, int minimum, int maximum, const wxSize& size);
};

} // namespace tvplatform
