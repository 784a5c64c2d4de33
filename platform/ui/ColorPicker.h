#pragma once

#include "values/ColorText.h"

#include <wx/button.h>

#include <string>

// The colour button of the format dialogs: it shows the chosen colour (0x00BBGGRR) and offers,
// when pressed, the automatic entry (its text set by the dialog, "None" for fills; the value
// 0xFF000000, shown in the button face colour) and "More Colors..." (the toolkit's colour
// dialog). A dialog without an automatic entry empties its text. The mixed value of a dialog
// that edits several items (kColorMixed) shows the button face without a text.
class CColorPicker : public wxButton
{
public:
    static constexpr COLORREF kAutomatic = 0xFF000000;

    CColorPicker(wxWindow* parent, wxWindowID id, COLORREF color = kAutomatic);

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    void SetAutomaticText(const std::string& text) { m_automaticText = text; }
    const std::string& GetAutomaticText() const { return m_automaticText; }

    // The toolkit colour of a colour value; the button face for the automatic and mixed values.
    static wxColour ToolkitColour(COLORREF color);
    static COLORREF ColorOf(const wxColour& colour);

private:
    void OnPress(wxCommandEvent& event);
    void ShowColor();

    COLORREF m_color;
    std::string m_automaticText = "Automatic";
};
