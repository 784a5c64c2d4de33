/*
 * Shows the chart's tooltip as a small wxWidgets pop-up. Show picks a parent, stores the texts in
 * the window, measures them, places the window on the screen and starts the hide timer; the paint
 * handler later draws the stored texts. Measure and Render are static and work on any DC, and they
 * must agree on fonts, margin and gap or the text will not fit its window. The window is made on
 * the first Show and reused until its parent changes.
 */
#include "chartviews/ui/ChartToolTipPopup.h"

#include "platform/ui/HostWindow.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace {

constexpr int kMargin = 6;
constexpr int kTitleGap = 4;
const wxColour kTop(255, 255, 255);
const wxColour kBottom(238, 238, 255);

wxFont TitleFont()
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

wxFont TextFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

} // namespace

// Holds the texts between Show and the paint event, which may come at any later time and must draw
// without Show's arguments.
class ChartToolTipPopup::Popup : public wxPopupWindow
{
public:
    explicit Popup(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_SIMPLE)
    {
        // wxAutoBufferedPaintDC requires this style. The gradient covers the whole client area, so
        // no separate background erase is needed.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            Render(dc, GetClientSize(), m_title, m_text);
        });
    }
    bool AcceptsFocus() const override { return false; }

    wxString m_title;
    wxString m_text;
};

ChartToolTipPopup::ChartToolTipPopup()
{
    m_hideTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Hide(); });
}

ChartToolTipPopup::~ChartToolTipPopup()
{
    m_hideTimer.Stop();
    // Windows are removed with Destroy rather than delete, so wxWidgets can dispose of them
    // properly.
    if (m_popup)
        m_popup->Destroy();
}

wxSize ChartToolTipPopup::Measure(wxDC& dc, const wxString& title, const wxString& text)
{
    wxCoord titleWidth = 0, titleHeight = 0, textWidth = 0, textHeight = 0;
    if (!title.empty()) {
        dc.SetFont(TitleFont());
        dc.GetMultiLineTextExtent(title, &titleWidth, &titleHeight);
    }
    if (!text.empty()) {
        dc.SetFont(TextFont());
        dc.GetMultiLineTextExtent(text, &textWidth, &textHeight);
    }
    const int gap = !title.empty() && !text.empty() ? kTitleGap : 0;
    // For a title of 80 by 16 and a text of 120 by 32 the size is 120 + 12 = 132 by 16 + 4 + 32 +
    // 12 = 64. Render then puts the title at 6 and the text at 26, which ends at 58 and leaves the
    // lower margin of 6.
    return {std::max(titleWidth, textWidth) + 2 * kMargin, titleHeight + gap + textHeight + 2 * kMargin};
}

void ChartToolTipPopup::Render(wxDC& dc, const wxSize& size, const wxString& title, const wxString& text)
{
    dc.GradientFillLinear(wxRect(size), kTop, kBottom, wxSOUTH);
    dc.SetTextForeground(wxColour(0, 0, 0));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int y = kMargin;
    if (!title.empty()) {
        dc.SetFont(TitleFont());
        wxCoord w = 0, h = 0;
        dc.GetMultiLineTextExtent(title, &w, &h);
        dc.DrawText(title, kMargin, y);
        y += h + kTitleGap;
    }
    if (!text.empty()) {
        dc.SetFont(TextFont());
        dc.DrawText(text, kMargin, y);
    }
}

void ChartToolTipPopup::Show(tvplatform::WindowHandle owner, int x, int y, const std::string& title,
                             const std::string& text, unsigned autoHideMs)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    // The window hosting the owner is preferred, as x and y are in its coordinates; without one
    // the top window serves as parent and the mouse position replaces x and y.
    tvplatform::HostWindow* host = tvplatform::HostWindow::ForWindow(owner);
    if (host)
        parent = host;
    if (!parent)
        return;
    // A pop-up of another parent is replaced instead of being moved over.
    if (m_popup && m_popup->GetParent() != parent) {
        m_popup->Destroy();
        m_popup = nullptr;
    }
    if (!m_popup)
        m_popup = new Popup(parent);
    m_popup->m_title = wxString::FromUTF8(title);
    m_popup->m_text = wxString::FromUTF8(text);
    wxClientDC measuring(m_popup);
    const wxSize size = Measure(measuring, m_popup->m_title, m_popup->m_text);
    // Below and right of the pointer, kept on the screen.
    wxPoint at = host ? host->ClientToScreen(wxPoint(x, y)) : wxGetMousePosition();
    at.y += 20;
    const wxRect screen = wxGetClientDisplayRect();
    // The inner min keeps the right edge on the screen, the outer max then the left, so a tip
    // wider than the screen shows its beginning. With a right edge of 1919 and a width of 132, x
    // is at most 1787.
    at.x = std::max(screen.x, std::min(at.x, screen.GetRight() - size.x));
    at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() - size.y));
    m_popup->SetSize(wxRect(at, size));
    m_popup->Show();
    // A pop-up that is already visible would otherwise keep its old text.
    m_popup->Refresh();
    // Starting a running timer restarts it, so a new tip gets its full time.
    if (autoHideMs > 0)
        m_hideTimer.StartOnce(static_cast<int>(autoHideMs));
}

void ChartToolTipPopup::Hide()
{
    // Stopped even when nothing is shown, so a leftover timer cannot hide a later tip early.
    m_hideTimer.Stop();
    if (m_popup && m_popup->IsShown())
        m_popup->Hide();
}

wxWindow* ChartToolTipPopup::Window() const
{
    return m_popup;
}

bool ChartToolTipPopup::IsShown() const
{
    return m_popup && m_popup->IsShown();
}

ChartToolTipWindowFactory ChartToolTipPopups()
{
    // Each call makes a separate object owned by the caller; its window does not exist until the
    // first Show.
    return [] { return std::make_unique<ChartToolTipPopup>(); };
}
