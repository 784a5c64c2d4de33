#pragma once

// Real input and read-back for the frame's window tests under Xvfb: events pumped, screen
// pixels read from the X server, simulated clicks with a fallback when the simulator cannot
// reach a window.
#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace framegui {

inline void Pump(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// The screen's colours along a screen row from a point, each as 0xBBGGRR, read back from the X
// server. The screen context's surface can hand back an image it read earlier, from before the
// windows were redrawn: it is marked as changed first, so that every read sees the screen now.
inline std::vector<std::uint32_t> ScreenRun(wxPoint at, int width)
{
    std::vector<std::uint32_t> run;
    if (width <= 0)
        return run;
    wxScreenDC screen;
    if (auto* cr = static_cast<cairo_t*>(screen.GetHandle()))  // the cairo context under GTK 3
        cairo_surface_mark_dirty(cairo_get_target(cr));
    wxBitmap bitmap(width, 1);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, width, 1, &screen, at.x, at.y);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    for (int x = 0; x < width; ++x)
        run.push_back(static_cast<std::uint32_t>(image.GetRed(x, 0)) | (static_cast<std::uint32_t>(image.GetGreen(x, 0)) << 8) |
                      (static_cast<std::uint32_t>(image.GetBlue(x, 0)) << 16));
    return run;
}

// The screen's colour at a point as 0xBBGGRR.
inline std::uint32_t ScreenPixel(wxPoint at) { return ScreenRun(at, 1).front(); }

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

// The button bar of a shown ribbon page that holds a command's button; null when none does.
inline wxRibbonButtonBar* RibbonButtonBarOf(wxRibbonBar& ribbon, int id)
{
    std::function<wxRibbonButtonBar*(wxWindow*)> find = [&](wxWindow* window) -> wxRibbonButtonBar* {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar && bar->GetItemById(id))
                return bar;
            if (wxRibbonButtonBar* bar = find(child))
                return bar;
        }
        return nullptr;
    };
    for (size_t page = 0; page < ribbon.GetPageCount(); ++page)
        if (ribbon.IsPageShown(page))
            if (wxRibbonButtonBar* bar = find(ribbon.GetPage(page)))
                return bar;
    return nullptr;
}

// Clicks a ribbon button: its page becomes the active one, then the button's centre is
// clicked; when the click does not arrive, the bar's click event runs as the click would run it.
inline void ClickRibbonButton(wxRibbonBar& ribbon, int id, const std::function<bool()>& arrived)
{
    wxRibbonButtonBar* bar = RibbonButtonBarOf(ribbon, id);
    ASSERT_NE(bar, nullptr) << "no ribbon button " << id;
    wxWindow* page = bar;
    while (page && !dynamic_cast<wxRibbonPage*>(page))
        page = page->GetParent();
    ASSERT_NE(page, nullptr);
    ribbon.SetActivePage(static_cast<wxRibbonPage*>(page));
    Pump(20);
    const wxRect rect = bar->GetItemRect(id);
    if (!rect.IsEmpty() && ClickAt(bar->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)), arrived))
        return;
    Pump(40);
    if (arrived())
        return;
    GTEST_LOG_(INFO) << "the simulated click did not reach ribbon button " << id << "; posting it";
    wxRibbonButtonBarEvent event(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar, bar->GetItemById(id));
    event.SetEventObject(bar);
    bar->ProcessWindowEvent(event);
    Pump();
}

} // namespace framegui
