/*
 * Passes a field's text update on to wxStatusBar only when the field has a positive size.
 */
#include "platform/ui/FrameStatusBar.h"

namespace tvplatform {

void FrameStatusBar::DoUpdateStatusText(int number)
{
    wxRect field;
    if (GetFieldRect(number, field) && field.width > 0 && field.height > 0)
        wxStatusBar::DoUpdateStatusText(number);
}

} // namespace tvplatform
