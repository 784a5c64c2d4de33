/*
 * Edits four cell margins in a modal dialog, each as text in an edit with a spin button beside it.
 * DDX_Length fills the edits from m_paddings when the dialog is built and reads them back on OK,
 * while the spin buttons change the text through m_numbers. The margins are replaced only after
 * all four have been read and the dialog has closed with OK.
 */
#include "platform/ui/PaddingDlg.h"

#include "values/NumberType.h"
#include "values/TextHelpers.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum : int { kPaddingDialogId = 513 };

// A dialog edit as the value exchange sees it.
class CTextEdit : public IEditControl
{
public:
    // The edit is borrowed: its parent window destroys it, so this adapter must not be used after
    // the dialog is gone.
    explicit CTextEdit(wxTextCtrl* edit) : m_edit(edit) {}
    std::string GetText() const override { return m_edit->GetValue().utf8_string(); }
    void SetText(const std::string& text) override { m_edit->ChangeValue(wxString::FromUTF8(text)); }

private:
    wxTextCtrl* m_edit;
};

struct SSideControls
{
    int editId;
    int spinId;
    const char* label;
};
// The order is that of m_paddings: 0 left, 1 right, 2 top, 3 bottom.
const SSideControls kSides[4] = {
    {431, 1016, "&Left:"}, {432, 504, "&Right:"}, {433, 505, "&Top:"}, {434, 506, "&Bottom:"}};

} // namespace

bool CPaddingDlg::DoModal(wxWindow* parent)
{
    wxDialog dialog(parent, kPaddingDialogId, "Margins");
    auto* group = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Cell Margins");
    auto* rows = new wxFlexGridSizer(3, 4, 4);
    wxTextCtrl* edits[4] = {};
    for (int side = 0; side < 4; ++side) {
        wxWindow* box = group->GetStaticBox();
        edits[side] = new wxTextCtrl(box, kSides[side].editId);
        auto* spin = new wxSpinButton(box, kSides[side].spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        spin->SetRange(-1000, 1000);
        rows->Add(new wxStaticText(box, wxID_ANY, kSides[side].label), 0, wxALIGN_CENTER_VERTICAL);
        rows->Add(edits[side], 0);
        rows->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
        CTextEdit exchange(edits[side]);
        DDX_Length(m_ui, false, exchange, m_paddings[side], m_numbers);
        wxTextCtrl* edit = edits[side];
        spin->Bind(wxEVT_SPIN_UP, [this, edit](wxSpinEvent& event) {
            CTextEdit target(edit);
            m_numbers.SpinLength(1, target);
            // The value lives in the edit, so the button's own position is kept from moving. It
            // stays inside its range, and neither arrow ever runs into an end.
            event.Veto();
        });
        spin->Bind(wxEVT_SPIN_DOWN, [this, edit](wxSpinEvent& event) {
            CTextEdit target(edit);
            m_numbers.SpinLength(-1, target);
            event.Veto();
        });
    }
    group->Add(rows, 0, wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxALL, 8);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);

    // A working copy: if the first two sides read well and the third fails, m_paddings still holds
    // the old four, as it does after Cancel.
    std::array<int, 4> read = m_paddings;
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        for (int side = 0; side < 4; ++side) {
            CTextEdit exchange(edits[side]);
            // The first side that cannot be read gets the focus with its text selected. Returning
            // without Skip keeps the dialog open, and the next OK reads all four again.
            if (!DDX_Length(m_ui, true, exchange, read[side], m_numbers)) {
                edits[side]->SetFocus();
                edits[side]->SelectAll();
                return;
            }
        }
        event.Skip();
    }, wxID_OK);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    m_paddings = read;
    return true;
}
