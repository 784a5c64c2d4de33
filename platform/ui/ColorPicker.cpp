/*
 * Shows a colour as a swatch on a button and changes it through a popup menu. SetColor stores the
 * value and redraws the swatch, both for callers and for a press. Only a press that really changes
 * the value sends wxEVT_CHOICE.
 */
#include "platform/ui/ColorPicker.h"

#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace {

enum : int { kAutomaticItem = 1, kMoreItem = 2 };

} // namespace

CColorPicker::CColorPicker(wxWindow* parent, wxWindowID id, COLORREF color)
    : wxButton(parent, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1)), m_color(color)
{
    Bind(wxEVT_BUTTON, &CColorPicker::OnPress, this);
    ShowColor();
}

wxColour CColorPicker::ToolkitColour(COLORREF color)
{
    if (color == kAutomatic || color == kColorMixed)
        return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // Red is in the lowest byte: 0x0000FF is pure red.
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

COLORREF CColorPicker::ColorOf(const wxColour& colour)
{
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

void CColorPicker::SetColor(COLORREF color)
{
    m_color = color;
    ShowColor();
}

void CColorPicker::ShowColor()
{
    wxBitmap swatch(40, 12);
    {
        // The inner scope destroys the DC, and so releases the bitmap, before the button takes it.
        wxMemoryDC dc(swatch);
        dc.SetBackground(wxBrush(ToolkitColour(m_color)));
        dc.Clear();
        dc.SetPen(*wxGREY_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, 40, 12);
    }
    SetBitmap(swatch);
    SetLabel(m_color == kAutomatic ? wxString::FromUTF8(m_automaticText) : wxString());
}

void CColorPicker::OnPress(wxCommandEvent&)
{
    wxMenu menu;
    if (!m_automaticText.empty())
        menu.AppendCheckItem(kAutomaticItem, wxString::FromUTF8(m_automaticText))->Check(m_color == kAutomatic);
    menu.Append(kMoreItem, "More Colors...");
    // Blocks until the menu closes. Dismissing it matches neither entry, so the colour stays the
    // same and no event is sent.
    const int chosen = GetPopupMenuSelectionFromUser(menu, 0, GetSize().GetHeight());
    COLORREF color = m_color;
    if (chosen == kAutomaticItem) {
        color = kAutomatic;
    } else if (chosen == kMoreItem) {
        wxColourData data;
        data.SetChooseFull(true);
        // The automatic and mixed values are no real colours, so the dialog then opens without a
        // preset.
        if (m_color != kAutomatic && m_color != kColorMixed)
            data.SetColour(ToolkitColour(m_color));
        wxColourDialog dialog(this, &data);
        if (dialog.ShowModal() != wxID_OK)
            return;
        color = ColorOf(dialog.GetColourData().GetColour());
    }
    if (color == m_color)
        return;
    SetColor(color);
    // The dialog hears of the new colour as a choice of the control.
    wxCommandEvent changed(wxEVT_CHOICE, GetId());
    changed.SetEventObject(this);
    ProcessWindowEvent(changed);
}
