/*
 * Runs the modal Text Styles dialog over a state object whose text and fill pages hold the
 * choices. Both notebook pages use CPolicyControls for the policy buttons and the category list,
 * with their own value controls beside it. An event goes to the page state first; the page's show
 * function then reads the values back into the controls. The page states are initialised before
 * any control is built, since the controls read them during construction.
 */
#include "tasksheet/ui/TextStylesDialog.h"

#include "platform/ui/ColorPicker.h"
#include "tasksheet/SheetTextFormatDialog.h"
#include "tasksheet/ui/TextStyleControls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <array>
#include <functional>

namespace {

enum : int {
    kFillPageId = 597,
    kTextPageId = 598,
    kRemoveFromLegendId = 413,
    // The policy index is added to this id: 474 + 3 = 477 is the Level button.
    kCriticalPathId = 474,
    kSelectAllId = 487,
    kTextColorId = 1001,
    kFillColorId = 1003,
};

// What both pages show of their page state: the policy's radio buttons, the list of its
// categories with "Select &All", and the hidden "Remove from Legend". `show` shows the page's
// values again after the selection or the policy changed.
class CPolicyControls
{
public:
    // `show` is only stored here, not called, because the caller's value controls may not exist
    // yet. The handlers capture `this`, so the object must not be copied or moved while its page
    // can send events.
    CPolicyControls(wxWindow* page, CSheetTextStylePage& state, std::function<void()> show)
        : m_state(state), m_show(std::move(show))
    {
        const char* const labels[] = {"C&ritical Path", "&Flags", "&Progress", "&Level"};
        for (std::size_t i = 0; i < m_policies.size(); ++i) {
            // wxRB_GROUP on the first button opens the group; the buttons created after it, the
            // hidden one included, join by creation order.
            m_policies[i] = new wxRadioButton(page, kCriticalPathId + static_cast<int>(i), labels[i], wxDefaultPosition,
                                              wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
            m_policies[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
                m_state.SelectPolicy(static_cast<int>(i));
                // The new policy brings its own categories, so the list is refilled before the
                // values are shown. Setting a radio button from code sends no event, so this does
                // not call itself again.
                ShowPolicy();
                m_show();
            });
        }
        // The toolkit keeps one button of a group checked: a hidden last one stands for a
        // policy that fits none of the four.
        m_noPolicy = new wxRadioButton(page, wxID_ANY, wxEmptyString);
        m_noPolicy->Hide();
        m_list = MakeSelectionList(page, m_state.ListTitles(), [this](const std::vector<int>& items) {
            m_state.OnSelectionChanged(items);
            m_show();
        });
        m_selectAll = new wxButton(page, kSelectAllId, "Select &All");
        m_selectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            m_state.OnSelectAll();
            // The marks come from the state's selection, so the list shows what the state
            // accepted.
            ShowListSelection(m_list, m_state.Selection().Items());
            m_show();
        });
        auto* remove = new wxCheckBox(page, kRemoveFromLegendId, "Remove from Legend");
        remove->Hide();
        ShowPolicy();
    }

    // The radio buttons, then the list of the policy's categories with its selection.
    void ShowPolicy()
    {
        bool none = true;
        for (std::size_t i = 0; i < m_policies.size(); ++i)
            if (m_state.IsPolicyChecked(static_cast<int>(i))) {
                m_policies[i]->SetValue(true);
                none = false;
            }
        if (none)
            m_noPolicy->SetValue(true);
        wxArrayString titles;
        for (const std::string& title : m_state.ListTitles())
            titles.Add(wxString::FromUTF8(title));
        // Set replaces the items and loses their marks, so the selection has to be applied after
        // it.
        m_list->Set(titles);
        ShowListSelection(m_list, m_state.Selection().Items());
    }

    // The page's layout: the policies in a row above the list and its button, the rest beside.
    wxSizer* Layout(wxSizer* rest) const
    {
        auto* policies = new wxBoxSizer(wxHORIZONTAL);
        for (wxRadioButton* policy : m_policies)
            policies->Add(policy, 0, wxRIGHT, 10);
        auto* list = new wxBoxSizer(wxVERTICAL);
        list->Add(m_list, 1, wxEXPAND | wxBOTTOM, 4);
        list->Add(m_selectAll, 0);
        auto* body = new wxBoxSizer(wxHORIZONTAL);
        body->Add(list, 1, wxEXPAND | wxRIGHT, 10);
        body->Add(rest, 0);
        auto* page = new wxBoxSizer(wxVERTICAL);
        page->Add(policies, 0, wxALL, 8);
        page->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
        return page;
    }

private:
    // Held by reference: the page state must outlive these controls.
    CSheetTextStylePage& m_state;
    std::function<void()> m_show;
    std::array<wxRadioButton*, CSheetTextStylePage::kPolicyCount> m_policies{};
    wxRadioButton* m_noPolicy = nullptr;
    wxListBox* m_list = nullptr;
    wxButton* m_selectAll = nullptr;
};

} // namespace

bool RunTextStylesDialog(wxWindow* parent, CSheetTextFormatDialog& state)
{
    CSheetTextFontPage& text = state.m_fontPage;
    CSheetTextFillPage& fill = state.m_fillPage;
    // The face box copies the families when it is built, so they are set before the text page's
    // controls are made.
    text.m_fonts.SetFamilies(ToolkitFontFamilies());
    text.OnInitDialog();
    fill.OnInitDialog();

    wxDialog dialog(parent, wxID_ANY, "Text Styles");
    auto* notebook = new wxNotebook(&dialog, wxID_ANY);

    // ---- Text ----
    auto* textPage = new wxPanel(notebook, kTextPageId);
    CColorPicker* textColor = nullptr;
    std::unique_ptr<CTextStyleControls> fonts;
    // Captures both controls by reference while they are still null; it may run only after `fonts`
    // and `textColor` are set below. CPolicyControls can take it earlier because it calls it only
    // from events.
    auto showText = [&] {
        fonts->Show(text.Values());
        textColor->SetColor(text.Values().textColor);
    };
    CPolicyControls textPolicy(textPage, text, showText);
    auto* textRows = new wxFlexGridSizer(2, 4, 8);
    auto* emphasis = new wxBoxSizer(wxHORIZONTAL);
    fonts = std::make_unique<CTextStyleControls>(textPage, textRows, emphasis, text.m_fonts,
                                                 CTextStyleControls::HandlersOf(text, showText));
    // AddColorRow has no `changed` handler, so the lambda shows the values again itself.
    textColor = AddColorRow(textPage, textRows, kTextColorId, "&Color:", "None", [&](COLORREF color) {
        text.OnColorChosen(color);
        showText();
    });
    auto* textRest = new wxBoxSizer(wxVERTICAL);
    textRest->Add(textRows, 0, wxBOTTOM, 8);
    textRest->Add(emphasis, 0);
    textPage->SetSizer(textPolicy.Layout(textRest));
    showText();

    // ---- Fill ----
    auto* fillPage = new wxPanel(notebook, kFillPageId);
    CColorPicker* fillColor = nullptr;
    // As on the Text page, the picker is still null here; the first call comes after AddColorRow.
    auto showFill = [&] { fillColor->SetColor(fill.Values().fillColor); };
    CPolicyControls fillPolicy(fillPage, fill, showFill);
    auto* fillRows = new wxFlexGridSizer(2, 4, 8);
    fillColor = AddColorRow(fillPage, fillRows, kFillColorId, "&Color:", "None", [&](COLORREF color) {
        fill.OnColorChosen(color);
        showFill();
    });
    fillPage->SetSizer(fillPolicy.Layout(fillRows));
    showFill();

    notebook->AddPage(textPage, "Text");
    notebook->AddPage(fillPage, "Fill");
    // Page numbers follow the AddPage order, 0 for Text and 1 for Fill, and OnDestroy gets the
    // same numbering. The pages must be added before one is selected.
    notebook->SetSelection(static_cast<std::size_t>(state.GetStartPage()));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 4);
    // Window ids stop at 32,767: Help carries the toolkit's own id. It does nothing.
    buttons->Add(new wxButton(&dialog, wxID_HELP, "Help"), 0);
    dialog.Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_HELP);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 8);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    dialog.SetSizerAndFit(sizer);

    // The page states heard each choice while the dialog was open, and nothing here rolls them
    // back on Cancel; the false result is what tells the caller.
    const bool ok = dialog.ShowModal() == wxID_OK;
    // Runs for OK and Cancel alike. The notebook can still be asked, since ending the modal loop
    // only hides a dialog that lives on the stack.
    state.OnDestroy(notebook->GetSelection());
    return ok;
}
