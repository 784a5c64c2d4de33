#pragma once

#include <wx/control.h>

// A static text that shows a file path shortened to fit: with a path ellipsis (the middle of the
// path left out) when asked, else cut at the end. It paints on the button face with its parent's
// font, one pixel inside its edges, vertically centred.
class CStaticFilespec : public wxControl
{
public:
    CStaticFilespec(wxWindow* parent, wxWindowID id, const wxString& text = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetPathEllipsis(bool on);
    bool HasPathEllipsis() const { return m_pathEllipsis; }
    // Repaints the whole control.
    void SetLabel(const wxString& text) override;
    // The text as drawn in a width (pixels) with the control's font.
    wxString GetShownText(int width) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);

    bool m_pathEllipsis = false;
};
