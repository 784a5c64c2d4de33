#pragma once

#include <wx/panel.h>

#include <cstdint>

class wxButton;
class wxCheckBox;

namespace tvplatform {

// The least colour chooser the dialogs need until the full picker exists: a swatch button that
// opens the toolkit's colour dialog and, where the caller offers it, a "None" box. Values are
// 0x00BBGGRR; "none" reads 0xFF000000.
class CColorPickerStub : public wxPanel
{
public:
    static constexpr std::uint32_t kNoColor = 0xFF000000;

    CColorPickerStub(wxWindow* parent, int id, bool offerNone);
    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const;

private:
    void ShowSwatch();

    wxButton* m_swatch;
    wxCheckBox* m_none = nullptr;
    std::uint32_t m_color = 0;
};

} // namespace tvplatform
