/*
 * Draws a path label that is shortened at paint time, so the label kept by the control stays
 * complete. OnPaint asks GetShownText for the version that fits the inner width, while
 * DoGetBestSize measures the full text.
 */
#include "shell/ui/StaticFilespec.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

CStaticFilespec::CStaticFilespec(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                                 const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE)
{
    // OnPaint fills the whole background itself, so the toolkit need not erase it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(parent->GetFont());
    wxControl::SetLabel(text);
    Bind(wxEVT_PAINT, &CStaticFilespec::OnPaint, this);
}

void CStaticFilespec::SetPathEllipsis(bool on)
{
    m_pathEllipsis = on;
    Refresh();
}

void CStaticFilespec::SetLabel(const wxString& text)
{
    wxControl::SetLabel(text);
    Refresh();
}

wxString CStaticFilespec::GetShownText(int width) const
{
    wxClientDC dc(const_cast<CStaticFilespec*>(this));
    dc.SetFont(GetFont());
    return wxControl::Ellipsize(GetLabel(), dc, m_pathEllipsis ? wxELLIPSIZE_MIDDLE : wxELLIPSIZE_END, width,
                                wxELLIPSIZE_FLAGS_NONE);
}

wxSize CStaticFilespec::DoGetBestSize() const
{
    wxClientDC dc(const_cast<CStaticFilespec*>(this));
    dc.SetFont(GetFont());
    const wxSize text = dc.GetTextExtent(GetLabel());
    // The 2 extra pixels match the one-pixel inset in OnPaint: a text of 100 by 13 asks for 102 by
    // 15 and is drawn uncut.
    return wxSize(text.x + 2, text.y + 2);
}

void CStaticFilespec::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
    wxRect inside = GetClientRect();
    inside.Deflate(1);
    if (inside.width <= 0 || inside.height <= 0)
        return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetClippingRegion(inside);
    dc.DrawLabel(GetShownText(inside.width), inside, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}
