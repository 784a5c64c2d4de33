/*
 * Shows the gridlines dialog over a state object that holds the selected items, line style, colour
 * and row frequency. Selecting items updates the state and redraws the controls from it, while a
 * changed line, colour or row choice copies the controls into the state through Store(). The state
 * can refuse the frequency, in which case a message appears and the field is selected for
 * correction. OK goes through the same check and closes the dialog only if it passes.
 */
#include "tasksheet/ui/GanttGridlinesDialog.h"

#include "platform/ui/ColorPicker.h"
#include "platform/ui/LinePicker.h"
#include "tasksheet/GanttGridlinesDlg.h"
#include "tasksheet/ui/GanttDialogControls.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

namespace {

using namespace ganttdialogs;

enum : int {
    kGridlinesDialogId = 617,
    kItemsId = 1000,
    kSelectAllId = 1001,
    kLineId = 1002,
    kColorId = 1003,
    kEveryId = 1008,
    kBeforeSummaryId = 1009,
    kFrequencyId = 431,
    kFrequencySpinId = 1016,
};
// 1 << 20 is 1048576, so the spin button can move that far either way from its resting value of 0.
constexpr int kSpinRange = 1 << 20;

class GridlinesDialog : public wxDialog
{
public:
    GridlinesDialog(wxWindow* parent, CGanttGridlinesDlg& state);

private:
    void ShowValues();
    // The controls into the state; false (after the message) when the frequency is refused.
    bool Store();
    // Shows the message, then puts the focus in the frequency field with its text selected, so
    // that typing replaces it.
    void Refuse(const std::string& message);

    // Belongs to the caller and is changed while the dialog is open, not just on OK.
    CGanttGridlinesDlg& m_state;
    wxListBox* m_items = nullptr;
    CLinePicker* m_line = nullptr;
    CColorPicker* m_color = nullptr;
    wxTextCtrl* m_frequency = nullptr;
    wxSpinButton* m_spin = nullptr;
    wxStaticText* m_rows = nullptr;
    std::unique_ptr<RadioGroup> m_choice;
};

GridlinesDialog::GridlinesDialog(wxWindow* parent, CGanttGridlinesDlg& state)
    : wxDialog(parent, kGridlinesDialogId, "Gridlines"), m_state(state)
{
    m_items = new wxListBox(this, kItemsId, wxDefaultPosition, wxSize(180, 150),
                            ToArray(CGanttGridlinesDlg::ItemNames()), wxLB_EXTENDED);
    auto* selectAll = new wxButton(this, kSelectAllId, "Select All");

    auto* styleBox = new wxStaticBoxSizer(wxVERTICAL, this, "Style");
    wxWindow* style = styleBox->GetStaticBox();
    auto* styleGrid = new wxFlexGridSizer(2, 4, 8);
    m_line = new CLinePicker(style, kLineId, "None");
    m_color = new CColorPicker(style, kColorId);
    m_color->SetAutomaticText("");
    AddRow(styleGrid, style, "Line:", m_line);
    AddRow(styleGrid, style, "Color:", m_color);
    styleBox->Add(styleGrid, 0, wxALL, 4);

    auto* rowBox = new wxStaticBoxSizer(wxVERTICAL, this, "Row Options");
    wxWindow* rows = rowBox->GetStaticBox();
    auto* radios = new wxBoxSizer(wxVERTICAL);
    // The button order gives the stored number: 0 for Every, 1 for Before Summary/Header.
    m_choice = std::make_unique<RadioGroup>(rows, radios, std::vector<int>{kEveryId, kBeforeSummaryId},
                                            std::vector<std::string>{"Every", "Before Summary/Header"});
    m_frequency = new wxTextCtrl(rows, kFrequencyId, wxEmptyString, wxDefaultPosition, wxSize(60, -1), wxTE_RIGHT);
    m_spin = new wxSpinButton(rows, kFrequencySpinId);
    // The arrows step the typed number, not a position of the control's own: it rests in the
    // middle of a wide range so that neither arrow is ever disabled.
    m_spin->SetRange(-kSpinRange, kSpinRange);
    m_spin->SetValue(0);
    m_rows = new wxStaticText(rows, wxID_ANY, "rows");
    auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
    frequencyRow->Add(m_frequency, 0, wxALIGN_CENTER_VERTICAL);
    frequencyRow->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    frequencyRow->Add(m_rows, 0, wxALIGN_CENTER_VERTICAL);
    rowBox->Add(radios, 0, wxALL, 4);
    rowBox->Add(frequencyRow, 0, wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Items"), 0, wxBOTTOM, 2);
    left->Add(m_items, 1, wxEXPAND | wxBOTTOM, 4);
    left->Add(selectAll, 0);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(styleBox, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(rowBox, 0, wxEXPAND);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, 8);
    columns->Add(right, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 1, wxEXPAND | wxALL, 8);
    sizer->Add(MakeButtons(this), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(sizer);

    // The state takes the new selection before the redraw, so the controls show the values that go
    // with it.
    m_items->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        m_state.SetSelection(ListSelection(m_items));
        ShowValues();
    });
    selectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_state.SelectAll();
        ShowValues();
    });
    // The pickers tell of a choice as a choice of the control.
    m_line->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        event.Skip();
        // Store() is put off until the current event has been handled, as it may open a message
        // box. The skipped event can finish its way through the picker first.
        CallAfter([this] { Store(); });
    });
    m_color->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Store(); });
    m_choice->OnClick([this](int) { Store(); });
    // Steps the frequency by one in either direction. The typed text is copied first, since typing
    // has no handler of its own and the step must start from what the field shows.
    auto step = [this](int delta) {
        m_state.m_frequencyText = m_frequency->GetValue().utf8_string();
        std::string message;
        const bool stored = m_state.Spin(delta, message);
        // Redrawn before any message, because replacing the text afterwards would undo the
        // selection that Refuse() makes in the field.
        ShowValues();
        if (!stored)
            Refuse(message);
    };
    m_spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& event) {
        step(1);
        // The veto keeps the button at 0 while the number in the text field changes, so the range
        // is not used up however often an arrow is pressed.
        event.Veto();
    });
    m_spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& event) {
        step(-1);
        event.Veto();
    });
    // wxDialog closes only if the event is skipped on to it. When Store() refuses, the event stops
    // here and the dialog stays open with the field ready to correct.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        if (Store())
            event.Skip();
    }, wxID_OK);

    ShowList(m_items, CGanttGridlinesDlg::ItemNames(), m_state.Selection());
    ShowValues();
}

// Copies the state into the controls and greys the row options when the state does not allow them.
// ChangeValue() is used for the text because, unlike SetValue(), it sends no text event.
void GridlinesDialog::ShowValues()
{
    ShowList(m_items, CGanttGridlinesDlg::ItemNames(), m_state.Selection());
    const bool rowOptions = m_state.AreRowOptionsEnabled();
    m_choice->Enable(rowOptions);
    m_frequency->Enable(rowOptions);
    m_spin->Enable(rowOptions);
    m_choice->Show(m_state.m_choice);
    m_frequency->ChangeValue(wxString::FromUTF8(m_state.m_frequencyText));
    m_line->SetLine(m_state.m_penStyle, m_state.m_width);
    m_color->SetColor(m_state.m_color);
}

// All controls are copied before the state checks them, so even a refused text is in
// m_frequencyText and a redraw would show it again.
bool GridlinesDialog::Store()
{
    m_state.m_frequencyText = m_frequency->GetValue().utf8_string();
    // Only the second button gives 1. The first button gives 0, and so does a group with nothing
    // checked, where Checked() returns -1.
    m_state.m_choice = m_choice->Checked() == 1 ? 1 : 0;
    m_state.m_penStyle = m_line->GetLineStyle();
    m_state.m_width = m_line->GetLineWidth();
    m_state.m_color = m_color->GetColor();
    std::string message;
    if (m_state.Store(message))
        return true;
    Refuse(message);
    return false;
}

void GridlinesDialog::Refuse(const std::string& message)
{
    wxMessageBox(wxString::FromUTF8(message), "Gridlines", wxOK | wxICON_WARNING, this);
    m_frequency->SetFocus();
    m_frequency->SelectAll();
}

} // namespace

bool RunGanttGridlinesDialog(wxWindow* parent, CGanttGridlinesDlg& state)
{
    // The constructor fills the controls from the state, so the state must be ready before this
    // call.
    GridlinesDialog dialog(parent, state);
    return dialog.ShowModal() == wxID_OK;
}
