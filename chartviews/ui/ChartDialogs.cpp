#include "chartviews/ui/ChartDialogs.h"

#include "chartviews/ChartZoom.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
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
    auto* edit = new wxTextCtrl(&dialog, kGotoEditId);
    sizer->Add(edit, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    edit->SetFocus();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    text = edit->GetValue().utf8_string();
    return true;
}

bool RunChartZoomDialog(wxWindow* parent, int& mode, int& percent)
{
    wxDialog dialog(parent, kZoomDialogId, "Zoom");
    const wxString choices[] = {"20&0%", "&100%", "&75%", "&50%", "&25%", "Fit Chart &Height",
                                "Fit Chart &Width", "&Fit Chart", "&Custom:"};
    auto* radios = new wxRadioBox(&dialog, wxID_ANY, "Magnification", wxDefaultPosition, wxDefaultSize, 9, choices,
                                  1, wxRA_SPECIFY_COLS);
    const int openingPercent = percent;
    radios->SetSelection(ZoomDialogIndex(mode, percent));
    auto* edit = new wxTextCtrl(&dialog, kZoomEditId, wxString::Format("%d", percent));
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
            event.Skip();
        },
        wxID_OK);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const SZoomChoice choice = ZoomDialogChoice(radios->GetSelection(), customPercent, openingPercent);
    mode = choice.mode;
    percent = choice.percent;
    return true;
}
