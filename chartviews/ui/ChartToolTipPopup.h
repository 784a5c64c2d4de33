#pragma once

#include "chartviews/ChartToolTipWindow.h"

#include <wx/popupwin.h>
#include <wx/timer.h>

// The chart tooltip's pop-up on the toolkit: a window that never takes the focus, showing a
// bold title over the description on a vertical gradient from white to a light blue-grey
// (red 238, green 238, blue 255), below the pointer, hiding itself after the given time.
class ChartToolTipPopup : public IChartToolTipWindow
{
public:
    ChartToolTipPopup();
    ~ChartToolTipPopup() override;

    void Show(tvplatform::WindowHandle owner, int x, int y, const std::string& title, const std::string& text,
              unsigned autoHideMs) override;
    void Hide() override;
    bool IsShown() const override;

    // The pop-up's window (null before the first Show).
    wxWindow* Window() const;
    // The size the texts take, and their drawing onto a DC of that size.
    static wxSize Measure(wxDC& dc, const wxString& title, const wxString& text);
    static void Render(wxDC& dc, const wxSize& size, const wxString& title, const wxString& text);

private:
    class Popup;
    Popup* m_popup = nullptr;
    wxTimer m_hideTimer;
};

// Makes the toolkit's pop-ups, for the tooltips of the program's chart views.
ChartToolTipWindowFactory ChartToolTipPopups();
