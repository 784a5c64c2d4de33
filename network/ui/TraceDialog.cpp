/*
 * Shows the Trace dialog over a CTraceDlg and reports whether the user confirmed it. Edits to the
 * limit reach the state at once, so that they can tick the limit box; the other controls are read
 * by one shared step when OK or Show All Tasks is pressed. That step validates the limit first,
 * and a refusal keeps the dialog open.
 */
#include "network/ui/TraceDialog.h"

#include "network/TraceDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

enum : int {
    kTraceDialogId = 399,
    kForwardsId = 1008,
    kBackwardsId = 1009,
    kBothId = 1010,
    kCriticalId = 413,
    kLimitOnId = 414,
    kLimitEditId = 431,
    kLimitSpinId = 1016,
    kShowAllId = 1001,
};

} // namespace

bool RunTraceDialog(wxWindow* parent, CTraceDlg& state)
{
    wxDialog dialog(parent, kTraceDialogId, "Trace");
    auto* directionBox = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Direction from selected tasks");
    wxRadioButton* radios[3] = {
        new wxRadioButton(directionBox->GetStaticBox(), kForwardsId, "&Forwards", wxDefaultPosition, wxDefaultSize,
                          wxRB_GROUP),
        new wxRadioButton(directionBox->GetStaticBox(), kBackwardsId, "&Backwards"),
        new wxRadioButton(directionBox->GetStaticBox(), kBothId, "Forwards &and Backwards"),
    };
    for (wxRadioButton* radio : radios)
        directionBox->Add(radio, 0, wxALL, 2);
    // A stored direction outside 0 to 2 falls back to 2, forwards and backwards, so one button is
    // set in any case.
    radios[state.m_direction >= 0 && state.m_direction <= 2 ? state.m_direction : 2]->SetValue(true);
    auto* critical = new wxCheckBox(&dialog, kCriticalId, "Trace only &critical tasks");
    critical->SetValue(state.m_criticalOnly);
    auto* limitOn = new wxCheckBox(&dialog, kLimitOnId, "&Limit trace to");
    limitOn->SetValue(state.m_limitOn);
    auto* edit = new wxTextCtrl(&dialog, kLimitEditId, wxString::FromUTF8(state.m_limitText));
    auto* spin = new wxSpinButton(&dialog, kLimitSpinId);
    spin->SetRange(CTraceDlg::kMinLimit, CTraceDlg::kMaxLimit);
    // Only the spin position is clamped: a stored limit of 1500 puts it at 999, while the edit
    // keeps the state's text for Validate to judge.
    spin->SetValue(std::clamp(state.m_limit, CTraceDlg::kMinLimit, CTraceDlg::kMaxLimit));
    auto* limitRow = new wxBoxSizer(wxHORIZONTAL);
    limitRow->Add(limitOn, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    limitRow->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    limitRow->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    limitRow->Add(new wxStaticText(&dialog, wxID_ANY, "tasks forward or backward"), 0, wxALIGN_CENTER_VERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(&dialog, kShowAllId, "Show All Tasks"), 0);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(directionBox, 0, wxEXPAND | wxALL, 8);
    sizer->Add(critical, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(limitRow, 0, wxALL, 8);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);

    // The spin steps the number within 1-999; any typed change ticks the limit.
    spin->Bind(wxEVT_SPIN, [edit](wxSpinEvent& event) { edit->SetValue(wxString::Format("%d", event.GetPosition())); });
    // SetValue in the spin handler raises this text event too, so a spin step ticks the limit just
    // as typing does.
    edit->Bind(wxEVT_TEXT, [&state, edit, limitOn](wxCommandEvent&) {
        state.OnLimitTextChanged(edit->GetValue().utf8_string());
        limitOn->SetValue(state.m_limitOn);
    });
    // Until this call OnLimitTextChanged stores the text without turning the limit on, so it comes
    // after the controls are filled.
    state.SetInitialised();

    // Returns false when the limit is refused, before the other controls are copied. The number is
    // checked even with the limit unticked, so an empty edit blocks both buttons.
    auto exchange = [&]() {
        state.m_limitText = edit->GetValue().utf8_string();
        std::string message;
        if (!state.Validate(message)) {
            wxMessageBox(wxString::FromUTF8(message), "Trace", wxOK | wxICON_WARNING, &dialog);
            edit->SetFocus();
            edit->SelectAll();
            return false;
        }
        state.m_criticalOnly = critical->GetValue();
        state.m_limitOn = limitOn->GetValue();
        for (int i = 0; i < 3; ++i)
            if (radios[i]->GetValue())
                state.m_direction = i;
        return true;
    };
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        if (exchange())
            event.Skip();
    }, wxID_OK);
    // This id has no default handling in the toolkit, so the dialog is ended here, with wxID_OK to
    // make the function return true. The choice is recorded only after the exchange succeeds.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        if (!exchange())
            return;
        state.ChooseShowAll();
        dialog.EndModal(wxID_OK);
    }, kShowAllId);
    return dialog.ShowModal() == wxID_OK;
}
