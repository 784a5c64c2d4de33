/*
 * Lays out the Advanced options and moves their values between the controls and m_values.
 * SetValues fills the controls, the spin arrows rewrite the minutes text, and
 * TransferDataFromWindow copies the controls back once the minutes parse. Parsing, stepping and
 * the range itself come from the options logic, so typed text and arrows obey the same limits.
 */
#include "shell/ui/OptionsAdvancedPage.h"

#include "platform/UiServices.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

COptionsAdvancedPage::COptionsAdvancedPage(wxWindow* parent, tvplatform::IUiServices& ui)
    : wxPanel(parent, 1135), m_ui(ui)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* fetch = new wxStaticBoxSizer(wxVERTICAL, this, "Export additional data from Microsoft Project using:");
    const char* fetchTexts[] = {"Save as XML", "Automation", "Don't export additional data"};
    for (int i = 0; i < 3; ++i) {
        // wxRB_GROUP on the first button starts the group that makes the three exclusive. The
        // index i doubles as the stored fetch value, so the order of the texts must not change on
        // its own.
        m_fetch[i] = new wxRadioButton(fetch->GetStaticBox(), 1008 + i, fetchTexts[i], wxDefaultPosition,
                                       wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        fetch->Add(m_fetch[i], 0, wxALL, 3);
    }
    top->Add(fetch, 0, wxEXPAND | wxALL, 6);

    auto* recover = new wxBoxSizer(wxHORIZONTAL);
    m_autoRecover = new wxCheckBox(this, 412, "Save AutoRecover information every");
    m_minutes = new wxTextCtrl(this, kMinutesId, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    m_spin = new wxSpinButton(this, kSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The button's own position is not used, just its direction. The wide range keeps both arrows
    // sending events; the real limits are applied in OnSpin.
    m_spin->SetRange(-1000, 1000);
    recover->Add(m_autoRecover, 0, wxALIGN_CENTER_VERTICAL);
    recover->Add(m_minutes, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    recover->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
    recover->Add(new wxStaticText(this, wxID_ANY, "minutes"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    top->Add(recover, 0, wxALL, 6);
    m_tooltips = new wxCheckBox(this, 413, "Enable Tooltips when Hovering over Tasks, Links and Indicators");
    top->Add(m_tooltips, 0, wxALL, 6);
    m_diagnostics = new wxCheckBox(this, 411, "Generate Logfile");
    top->Add(m_diagnostics, 0, wxALL, 6);
    SetSizer(top);

    m_spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { OnSpin(1); });
    m_spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { OnSpin(-1); });
}

void COptionsAdvancedPage::OnSpin(int delta)
{
    // Parsing leaves minutes alone when it fails, so stepping then starts from the last stored
    // value: with 10 stored and "abc" typed, the up arrow shows 11.
    int minutes = m_values.minutes;
    ParseAutoRecoverMinutes(m_minutes->GetValue().utf8_string(), minutes);
    m_minutes->ChangeValue(wxString::Format("%d", StepAutoRecoverMinutes(minutes, delta)));
}

void COptionsAdvancedPage::SetValues(const AdvancedValues& values)
{
    m_values = values;
    TransferDataToWindow();
}

bool COptionsAdvancedPage::TransferDataToWindow()
{
    // Keeps the index inside the array of three buttons: a value of 7 selects the last one and -2
    // the first.
    m_fetch[std::clamp(m_values.outlineDataFetch, 0, 2)]->SetValue(true);
    m_autoRecover->SetValue(m_values.autoRecover);
    m_minutes->ChangeValue(wxString::Format("%d", m_values.minutes));
    m_tooltips->SetValue(m_values.tooltips);
    m_diagnostics->SetValue(m_values.diagnostics);
    return true;
}

bool COptionsAdvancedPage::Validate()
{
    int minutes = 0;
    if (ParseAutoRecoverMinutes(m_minutes->GetValue().utf8_string(), minutes))
        return true;
    m_ui.MessageBox(AutoRecoverRangeMessage(), "Torvanel", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
    // Takes the user back to the refused text, selected so that typing replaces it.
    m_minutes->SetFocus();
    m_minutes->SelectAll();
    return false;
}

bool COptionsAdvancedPage::TransferDataFromWindow()
{
    int minutes = 0;
    // Parsed before anything is written, so a refusal leaves m_values whole instead of half
    // updated.
    if (!ParseAutoRecoverMinutes(m_minutes->GetValue().utf8_string(), minutes))
        return false;
    // The position of the selected button becomes the value, matching the index used in
    // TransferDataToWindow.
    for (int i = 0; i < 3; ++i)
        if (m_fetch[i]->GetValue())
            m_values.outlineDataFetch = i;
    m_values.autoRecover = m_autoRecover->GetValue();
    m_values.minutes = minutes;
    m_values.tooltips = m_tooltips->GetValue();
    m_values.diagnostics = m_diagnostics->GetValue();
    return true;
}
