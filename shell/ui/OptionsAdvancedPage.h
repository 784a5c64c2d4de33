#pragma once

#include "shell/ui/OptionsLogic.h"

#include <wx/panel.h>

#include <array>

class wxCheckBox;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

// The Options sheet's "Advanced" page: how more data is fetched from Microsoft Project, the
// auto-recover interval, tooltips and the log file. Minutes outside 1 to 30 are refused when
// the page is left.
class COptionsAdvancedPage : public wxPanel
{
public:
    static constexpr int kMinutesId = 431;
    static constexpr int kSpinId = 1016;

    // Refusals go to the user interface given.
    COptionsAdvancedPage(wxWindow* parent, tvplatform::IUiServices& ui);

    void SetValues(const AdvancedValues& values);
    const AdvancedValues& GetValues() const { return m_values; }

    // Refuses minutes outside the range with a message; the values are unchanged then.
    bool Validate() override;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxTextCtrl* GetMinutesEdit() const { return m_minutes; }

private:
    void OnSpin(int delta);

    tvplatform::IUiServices& m_ui;
    AdvancedValues m_values;
    std::array<wxRadioButton*, 3> m_fetch{};
    wxCheckBox* m_autoRecover = nullptr;
    wxTextCtrl* m_minutes = nullptr;
    wxSpinButton* m_spin = nullptr;
    wxCheckBox* m_tooltips = nullptr;
    wxCheckBox* m_diagnostics = nullptr;
};
