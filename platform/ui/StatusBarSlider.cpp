/*
 * Builds a horizontal slider whose vertical padding is stripped by CSS under GTK 3.
 */
#include "platform/ui/StatusBarSlider.h"

namespace tvplatform {

StatusBarSlider::StatusBarSlider(wxWindow* parent, wxWindowID id, int value, int minimum, int maximum, const wxSize& size)
    : wxSlider(parent, id, value, minimum, maximum, wxDefaultPosition, size, wxSL_HORIZONTAL)
{
#ifdef __WXGTK3__
    GTKApplyCssStyle("scale { padding-top: 0; padding-bottom: 0; margin-top: 0; margin-bottom: 0; }");
    // Drops a cached best size that still counts the padding.
    InvalidateBestSize();
#endif
}

} // namespace tvplatform
