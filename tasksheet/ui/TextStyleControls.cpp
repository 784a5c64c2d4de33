/*
 * Builds the font, size, emphasis and rotation controls that text-style dialogs share, with
 * helpers for colour rows and multiple-selection lists. A choice goes to its handler first and
 * `changed` runs after it, so the dialog can call Show with the state's new values. Typed size
 * text goes out alone, without `changed`. The event handlers hold `this` or raw control pointers,
 * so a CTextStyleControls must stay at its address for as long as its controls can send events.
 */
#include "tasksheet/ui/TextStyleControls.h"

#include "platform/ui/ColorPicker.h"
#include "tasksheet/CellFormatValues.h"
#include "tasksheet/FontChoices.h"
#include "tasksheet/SwimlaneHeaderFormatDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

enum : int {
    kRotationId = 452,
    kFontId = 454,
    kSizeId = 455,
    // The box index is added to this id: 456 + 2 = 458 is Underline.
    kBoldId = 456,
    kListId = 1000,
};

wxArrayString ToArray(const std::vector<std::string>& texts)
{
    wxArrayString array;
    for (const std::string& text : texts)
        array.Add(wxString::FromUTF8(text));
    return array;
}

void AddRow(wxFlexGridSizer* rows, wxWindow* parent, const char* label, wxWindow* control)
{
    rows->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(control, 0, wxEXPAND);
}

} // namespace

std::vector<std::string> ToolkitFontFamilies()
{
    std::vector<std::string> names;
    for (const wxString& name : wxFontEnumerator::GetFacenames())
        names.push_back(name.utf8_string());
    return names;
}

CTextStyleControls::CTextStyleControls(wxWindow* parent, wxFlexGridSizer* rows, wxSizer* emphasisRow,
                                       const CFontChoices& fonts, SHandlers handlers)
    : m_fonts(fonts)
{
    // The choice copies the families once, and Show later selects by m_fonts.FaceIndex. The list
    // must therefore be filled before this constructor runs and keep its order afterwards.
    m_face = new wxChoice(parent, kFontId, wxDefaultPosition, wxDefaultSize, ToArray(fonts.Families()));
    m_size = new wxComboBox(parent, kSizeId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            ToArray(CFontChoices::Sizes()));
    AddRow(rows, parent, "Font:", m_face);
    AddRow(rows, parent, "Size:", m_size);
    // An empty handler leaves m_rotation null, which the binding below and Show both test for.
    // HandlersOf never sets this handler.
    if (handlers.rotationChosen) {
        m_rotation = new wxChoice(parent, kRotationId, wxDefaultPosition, wxDefaultSize,
                                  ToArray(CSwimlaneHeaderFormatDlg::RotationNames()));
        AddRow(rows, parent, "Rotate:", m_rotation);
    }
    const char* const labels[] = {"Bold", "Italic", "Underline"};
    for (std::size_t i = 0; i < m_emphasis.size(); ++i) {
        // Without the style that lets the user pick the third state, clicks only switch between
        // checked and unchecked; the mixed state comes from Show.
        m_emphasis[i] = new wxCheckBox(parent, kBoldId + static_cast<int>(i), labels[i], wxDefaultPosition,
                                       wxDefaultSize, wxCHK_3STATE);
        emphasisRow->Add(m_emphasis[i], 0, wxRIGHT, 8);
    }

    // The lambdas copy the handlers they need, because the `handlers` parameter is gone once the
    // constructor returns.
    const std::function<void()> changed = handlers.changed;
    m_face->Bind(wxEVT_CHOICE, [this, chosen = handlers.faceChosen, changed](wxCommandEvent&) {
        chosen(m_face->GetStringSelection().utf8_string());
        changed();
    });
    m_size->Bind(wxEVT_COMBOBOX, [chosen = handlers.sizeChosen, changed](wxCommandEvent& event) {
        chosen(event.GetString().utf8_string());
        changed();
    });
    // Typed text waits for the next choice, which takes it along.
    m_size->Bind(wxEVT_TEXT, [this, typed = handlers.sizeTyped](wxCommandEvent&) {
        // Text events that arise while Show fills the box are not typing and stay out of the
        // state. `changed` is not called here, since showing the values again would rewrite the
        // box during typing.
        if (!m_showing)
            typed(m_size->GetValue().utf8_string());
    });
    for (std::size_t i = 0; i < m_emphasis.size(); ++i)
        m_emphasis[i]->Bind(wxEVT_CHECKBOX, [i, clicked = handlers.emphasisClicked, changed](wxCommandEvent&) {
            clicked(static_cast<int>(i));
            changed();
        });
    if (m_rotation)
        m_rotation->Bind(wxEVT_CHOICE, [this, chosen = handlers.rotationChosen, changed](wxCommandEvent&) {
            chosen(m_rotation->GetSelection());
            changed();
        });
}

void CTextStyleControls::Show(const SCellFormatValues& values)
{
    m_showing = true;
    m_face->SetSelection(m_fonts.FaceIndex(values.faceName));
    // ChangeValue sends no text event, unlike SetValue.
    m_size->ChangeValue(wxString::FromUTF8(values.sizeText));
    for (std::size_t i = 0; i < m_emphasis.size(); ++i) {
        const int state = values.emphasis[i];
        // A state that is neither checked nor mixed shows as unchecked.
        m_emphasis[i]->Set3StateValue(state == SCellFormatValues::kChecked      ? wxCHK_CHECKED
                                      : state == SCellFormatValues::kMixedCheck ? wxCHK_UNDETERMINED
                                                                                : wxCHK_UNCHECKED);
    }
    if (m_rotation) {
        // An index outside the list, such as -1, clears the box instead of reaching SetSelection.
        const bool listed = values.rotation >= 0 && values.rotation < static_cast<int>(m_rotation->GetCount());
        m_rotation->SetSelection(listed ? values.rotation : wxNOT_FOUND);
    }
    m_showing = false;
}

CColorPicker* AddColorRow(wxWindow* parent, wxFlexGridSizer* rows, int id, const char* label,
                          const std::string& automaticText, std::function<void(unsigned)> chosen)
{
    auto* picker = new CColorPicker(parent, id);
    picker->SetAutomaticText(automaticText);
    AddRow(rows, parent, label, picker);
    // The parent window owns the picker; the lambda's pointer is valid because the picker itself
    // sends the event.
    picker->Bind(wxEVT_CHOICE, [picker, chosen](wxCommandEvent&) { chosen(picker->GetColor()); });
    return picker;
}

wxListBox* MakeSelectionList(wxWindow* parent, const std::vector<std::string>& items,
                             std::function<void(const std::vector<int>&)> selected)
{
    auto* list = new wxListBox(parent, kListId, wxDefaultPosition, wxSize(200, 220), ToArray(items), wxLB_EXTENDED);
    list->Bind(wxEVT_LISTBOX, [list, selected](wxCommandEvent&) {
        wxArrayInt positions;
        list->GetSelections(positions);
        // The whole selection is handed on, not just the item clicked, so the receiver can replace
        // what it held.
        selected(std::vector<int>(positions.begin(), positions.end()));
    });
    return list;
}

void ShowListSelection(wxListBox* list, const std::vector<int>& selected)
{
    // SetSelection adds to the marks of a multiple-selection list, so the old ones go first.
    // Neither call sends a list event, so the state does not hear its own selection back.
    list->DeselectAll();
    for (const int item : selected)
        if (item >= 0 && item < static_cast<int>(list->GetCount()))
            list->SetSelection(item);
}
