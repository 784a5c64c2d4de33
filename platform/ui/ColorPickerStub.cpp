/*
 * Combines a swatch button with an optional "None" box. The colour lives in m_color and "none"
 * only in the box, so ticking the box hides the colour without losing it, and clearing the box
 * brings it back.
 */
#include "platform/ui/ColorPickerStub.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/sizer.h>

namespace tvplatform {

namespace {

wxColour ToColour(std::uint32_t color)
{
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

CColorPickerStub::CColorPickerStub(wxWindow* parent, int id, bool offerNone) : wxPanel(parent, id)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_swatch = new wxButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(48, -1));
    sizer->Add(m_swatch, 0, wxALIGN_CENTER_VERTICAL);
    // Without the offer m_none stays null, which is why the other methods test it.
    if (offerNone) {
        m_none = new wxCheckBox(this, wxID_ANY, "None");
        sizer->Add(m_none, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        m_none->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ShowSwatch(); });
    }
    SetSizerAndFit(sizer);
    m_swatch->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxColourData data;
        data.SetColour(ToColour(m_color));
        wxColourDialog dialog(this, &data);
        if (dialog.ShowModal() != wxID_OK)
            return;
        const wxColour chosen = dialog.GetColourData().GetColour();
        m_color = static_cast<std::uint32_t>(chosen.Red()) | (static_cast<std::uint32_t>(chosen.Green()) << 8) |
                  (static_cast<std::uint32_t>(chosen.Blue()) << 16);
        // SetValue sends no checkbox event, so the swatch is redrawn explicitly below.
        if (m_none)
            m_none->SetValue(false);
        ShowSwatch();
    });
    ShowSwatch();
}

void CColorPickerStub::SetColor(std::uint32_t color)
{
    const bool none = color == kNoColor;
    if (m_none)
        m_none->SetValue(none);
    // "None" leaves the previous colour in m_color. The mask clears the top byte, so a stored
    // colour never equals kNoColor.
    if (!none)
        m_color = color & 0xFFFFFF;
    ShowSwatch();
}

std::uint32_t CColorPickerStub::GetColor() const
{
    return m_none && m_none->GetValue() ? kNoColor : m_color;
}

void CColorPickerStub::ShowSwatch()
{
    const bool none = m_none && m_none->GetValue();
    // wxNullColour gives the button its default background back.
    m_swatch->SetBackgroundColour(none ? wxNullColour : ToColour(m_color));
    m_swatch->Refresh();
}

} // namespace tvplatform
