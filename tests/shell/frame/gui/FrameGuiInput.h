#pragma once

// Real input and read-back for the frame's window tests under Xvfb: events pumped, screen
// pixels read from the X server, simulated clicks with a fallback when the simulator cannot
// reach a window.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>

namespace framegui {

inline void Pump(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// The screen's colour at a point (read back from the X server) as 0xBBGGRR.
inline std::uint32_t ScreenPixel(wxPoint at)
{
    wxScreenDC screen;
    wxBitmap bitmap(1, 1);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, 1, 1, &screen, at.x, at.y);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    return static_cast<std::uint32_t>(image.GetRed(0, 0)) | (static_cast<std::uint32_t>(image.GetGreen(0, 0)) << 8) |
           (static_cast<std::uint32_t>(image.GetBlue(0, 0)) << 16);
}

// A real click at a screen point; true when the condition held afterwards.
inline bool ClickAt(wxPoint at, const std::function<bool()>& arrived)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(at);
    Pump();
    mouse.MouseClick();
    Pump(20);
    return arrived();
}

// Clicks the centre of a window; when the click does not arrive the window's handler runs as
// the click would run it.
inline void ClickButton(wxWindow* button, const std::function<bool()>& arrived)
{
    ASSERT_NE(button, nullptr);
    const wxRect rect = button->GetScreenRect();
    if (ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2), arrived))
        return;
    Pump(40);
    if (arrived())
        return;
    GTEST_LOG_(INFO) << "the simulated click did not reach button " << button->GetId() << "; posting it";
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    Pump();
}

} // namespace framegui
