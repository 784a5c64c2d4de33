/*
 * Runs three modal dialogs for the chart views: going to a task, choosing a zoom and confirming a
 * deletion. Each is built on the stack, filled from the caller's arguments and shown. The
 * arguments are written only after OK, so a cancelled dialog leaves them as they were. The
 * controls and sizers made with new belong to their dialog and go with it.
 */
#include "chartviews/ui/ChartDialogs.h"

#include "chartviews/ChartZoom.h"
#include "chartviews/ConfirmDeleteDlg.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum : int { kGotoDialogId = 103, kGotoEditId = 431, kZoomDialogId = 330, kZoomEditId = 1020 };

} // namespace

bool RunGotoDialog(wxWindow* parent, bool networkLabel, std::string& text)
{
    wxDialog dialog(parent, kGotoDialogId, "Go To");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, networkLabel ? "&Activity ID:" : "&Task ID or WBS:"), 0,
               wxALL, 8);
    // Enter in the box is OK, as the dialog's default button would take it.
    auto* edit = new wxTextCtrl(&dialog, kGotoEditId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER);
    edit->Bind(wxEVT_TEXT_ENTER, [&dialog](wxCommandEvent&) { dialog.EndModal(wxID_OK); });
    sizer->Add(edit, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    edit->SetFocus();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Handed on as typed, in UTF-8: it is neither trimmed nor checked, and may be empty.
    text = edit->GetValue().utf8_string();
    return true;
}

bool RunChartZoomDialog(wxWindow* parent, int& mode, int& percent)
{
    wxDialog dialog(parent, kZoomDialogId, "Zoom");
    // The order is a contract with ZoomDialogIndex and ZoomDialogChoice, which translate between
    // these positions and the mode and percent. Adding or moving an entry also affects the count
    // of 9 below and the index 8 used for Custom.
    const wxString choices[] = {"20&0%", "&100%", "&75%", "&50%", "&25%", "Fit Chart &Height",
                                "Fit Chart &Width", "&Fit Chart", "&Custom:"};
    auto* radios = new wxRadioBox(&dialog, wxID_ANY, "Magnification", wxDefaultPosition, wxDefaultSize, 9, choices,
                                  1, wxRA_SPECIFY_COLS);
    const int openingPercent = percent;
    radios->SetSelection(ZoomDialogIndex(mode, percent));
    auto* edit = new wxTextCtrl(&dialog, kZoomEditId, wxString::Format("%d", percent));
    // Typing a percent selects Custom, the entry at index 8. The handler is bound after the box
    // has received its opening text, so filling it does not move the selection away from, say, Fit
    // Chart.
    edit->Bind(wxEVT_TEXT, [radios](wxCommandEvent&) {
        if (radios->GetSelection() != 8)
            radios->SetSelection(8);
    });
    auto* custom = new wxBoxSizer(wxHORIZONTAL);
    custom->Add(edit, 1, wxRIGHT, 4);
    custom->Add(new wxStaticText(&dialog, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(radios, 0, wxEXPAND | wxALL, 8);
    sizer->Add(custom, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    int customPercent = percent;
    // OK is intercepted before the dialog closes. The text is read whichever button is selected,
    // and a good one leaves its number in customPercent for use after ShowModal. For a text such
    // as "abc" the handler shows the message, selects the text for retyping and returns without
    // Skip, which keeps the dialog open.
    dialog.Bind(
        wxEVT_BUTTON,
        [&](wxCommandEvent& event) {
            std::string message;
            if (!ReadZoomPercentText(edit->GetValue().utf8_string(), customPercent, message)) {
                wxMessageBox(message, "Zoom", wxOK | wxICON_WARNING, &dialog);
                edit->SetFocus();
                edit->SelectAll();
                return;
            }
            // Passes the click on to the dialog's own OK handling, which ends the modal loop;
            // without it a valid entry would not close the dialog.
            event.Skip();
        },
        wxID_OK);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Takes the opening percent as well as the typed one, so both are kept apart from the caller's
    // percent until the choice is made.
    const SZoomChoice choice = ZoomDialogChoice(radios->GetSelection(), customPercent, openingPercent);
    mode = choice.mode;
    percent = choice.percent;
    return true;
}

bool RunConfirmDeleteDialog(wxWindow* parent, CConfirmDeleteDlg& state)
{
    wxDialog dialog(parent, CConfirmDeleteDlg::kDialogId, CConfirmDeleteDlg::kCaption);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, CConfirmDeleteDlg::kLabelId,
                                wxControl::EscapeMnemonics(wxString::FromUTF8(state.LabelText()))),
               0, wxALL, 8);
    // Kept by index so the same number serves for the text, the control's id and the choice. Only
    // the first button carries wxRB_GROUP; the next two join its group, which makes the three
    // exclude one another.
    wxRadioButton* radios[3] = {};
    for (int choice = 0; choice < 3; ++choice) {
        // The texts hold the task's name: an ampersand in it is shown, not taken as a mnemonic.
        radios[choice] = new wxRadioButton(&dialog, CConfirmDeleteDlg::kFirstChoiceId + choice,
                                           wxControl::EscapeMnemonics(wxString::FromUTF8(state.ChoiceText(choice))),
                                           wxDefaultPosition,
                                           wxDefaultSize, choice == 0 ? wxRB_GROUP : 0);
        sizer->Add(radios[choice], 0, wxLEFT | wxRIGHT | wxTOP, 8);
    }
    // A stored choice outside 0 to 2, such as -1 or 3, selects the first button, so the array is
    // never indexed out of range.
    radios[state.m_choice >= 0 && state.m_choice < 3 ? state.m_choice : 0]->SetValue(true);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The buttons exclude one another, so at most one assignment happens, and it happens only
    // after OK.
    for (int choice = 0; choice < 3; ++choice)
        if (radios[choice]->GetValue())
            state.m_choice = choice;
    return true;
}
