/*
 * Converts between plain C++ values and wxWidgets controls for the Gantt dialogs: UTF-8 strings to
 * list items, indexes to selections, and flags to selected rows. The showing helpers accept
 * indexes that fit no item and then show nothing selected, so callers can pass -1 for a value that
 * is undecided. New controls belong to the parent window they are given.
 */
#include "tasksheet/ui/GanttDialogControls.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

namespace ganttdialogs {

wxArrayString ToArray(const std::vector<std::string>& texts)
{
    wxArrayString array;
    for (const std::string& text : texts)
        array.Add(wxString::FromUTF8(text));
    return array;
}

wxChoice* MakeChoice(wxWindow* parent, int id, const std::vector<std::string>& texts, int item)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, ToArray(texts));
    ShowChoice(choice, item);
    return choice;
}

void ShowChoice(wxChoice* choice, int item)
{
    // With three items, 2 selects the last, while 3 and -1 both clear the selection. The test
    // matters because wxWidgets rejects positions past the end.
    choice->SetSelection(item >= 0 && item < static_cast<int>(choice->GetCount()) ? item : wxNOT_FOUND);
}

void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const char* label, wxWindow* control)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxEXPAND);
}

// wxDialog itself ends the modal loop for the OK and Cancel ids. A dialog that must check input
// first handles wxID_OK and skips the event only when closing is allowed.
wxSizer* MakeButtons(wxWindow* dialog)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 4);
    // The toolkit takes ids below 32767 only: Help carries the toolkit's own id.
    buttons->Add(new wxButton(dialog, wxID_HELP, "Help"), 0);
    return buttons;
}

std::vector<bool> ListSelection(wxListBox* list)
{
    // One flag per row: rows 1 and 3 selected out of four give {false, true, false, true}.
    std::vector<bool> selected(list->GetCount(), false);
    wxArrayInt items;
    list->GetSelections(items);
    for (int item : items)
        if (item >= 0 && static_cast<std::size_t>(item) < selected.size())
            selected[static_cast<std::size_t>(item)] = true;
    return selected;
}

namespace {

bool ListShows(wxListBox* list, const std::vector<std::string>& items)
{
    if (list->GetCount() != items.size())
        return false;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->GetString(i).utf8_string() != items[i])
            return false;
    return true;
}

} // namespace

void ShowList(wxListBox* list, const std::vector<std::string>& items, const std::vector<bool>& selected)
{
    // Rows are replaced only when the texts differ, so a mere selection change does not rebuild
    // the list.
    if (!ListShows(list, items))
        list->Set(ToArray(items));
    // In a multiple-selection list SetSelection adds to what is selected, so the old rows are
    // cleared first. Rows without a flag stay unselected and surplus flags are ignored.
    list->DeselectAll();
    for (std::size_t i = 0; i < items.size() && i < selected.size(); ++i)
        if (selected[i])
            list->SetSelection(static_cast<int>(i));
}

RadioGroup::RadioGroup(wxWindow* parent, wxSizer* sizer, const std::vector<int>& ids,
                       const std::vector<std::string>& labels)
{
    // Each id needs a label at the same position. Only the first button carries wxRB_GROUP; those
    // created after it join its group.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* button = new wxRadioButton(parent, ids[i], wxString::FromUTF8(labels[i]), wxDefaultPosition,
                                         wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        sizer->Add(button, 0, wxALL, 2);
        m_buttons.push_back(button);
    }
    // Created last without a group flag, so it joins the same group. It is in neither the sizer
    // nor m_buttons: it takes no space, and Checked() returns -1 while it is the one set.
    m_none = new wxRadioButton(parent, wxID_ANY, wxEmptyString);
    m_none->Hide();
}

void RadioGroup::Show(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < m_buttons.size())
        m_buttons[static_cast<std::size_t>(index)]->SetValue(true);
    else
        m_none->SetValue(true);
}

int RadioGroup::Checked() const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->GetValue())
            return static_cast<int>(i);
    return -1;
}

void RadioGroup::Enable(bool enable)
{
    for (wxRadioButton* button : m_buttons)
        button->Enable(enable);
}

} // namespace ganttdialogs
