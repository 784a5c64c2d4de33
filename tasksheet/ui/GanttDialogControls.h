#pragma once

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

class wxListBox;
class wxWindow;

// Small pieces the Gantt format dialogs share.
namespace ganttdialogs {

wxArrayString ToArray(const std::vector<std::string>& texts);
// A drop-down list of the texts showing the item (none for -1).
wxChoice* MakeChoice(wxWindow* parent, int id, const std::vector<std::string>& texts, int item);
// Shows an item, or none for -1.
void ShowChoice(wxChoice* choice, int item);
// A label and its control as one row of a two-column grid.
void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const char* label, wxWindow* control);
// OK, Cancel and Help (which is shown and does nothing) in a row.
wxSizer* MakeButtons(wxWindow* dialog);

// The flags of a list box's selected items.
std::vector<bool> ListSelection(wxListBox* list);
// The list's items and selection.
void ShowList(wxListBox* list, const std::vector<std::string>& items, const std::vector<bool>& selected);

// A group of radio buttons that can also show none checked (for a value that fits no button):
// the toolkit always keeps one button of a group checked, so the group ends in a hidden one.
class RadioGroup
{
public:
    // The buttons with their ids and labels, the first starting the group, added to the sizer.
    RadioGroup(wxWindow* parent, wxSizer* sizer, const std::vector<int>& ids, const std::vector<std::string>& labels);
    // Checks a button, or none for -1.
    void Show(int index);
    // The checked button; -1 for none.
    int Checked() const;
    // Calls the handler with the index of a button the user checked.
    template <class Handler>
    void OnClick(Handler handler)
    {
        for (std::size_t i = 0; i < m_buttons.size(); ++i)
            m_buttons[i]->Bind(wxEVT_RADIOBUTTON, [handler, i](wxCommandEvent&) { handler(static_cast<int>(i)); });
    }
    void Enable(bool enable);

private:
    std::vector<wxRadioButton*> m_buttons;
    wxRadioButton* m_none = nullptr;
};

} // namespace ganttdialogs
