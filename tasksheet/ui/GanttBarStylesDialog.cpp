/*
 * Shows the bar style and bar rename dialogs as thin wxWidgets views over state objects that hold
 * the data and the rules. A user event is passed to the page's state object, and after most events
 * ShowValues redraws the controls from that state. Plain choices in the lists, pickers and bar
 * kind buttons are only passed on, without a redraw. Both pages share one set of bar controls,
 * which reads and shows a whole value set at once. A page must be opened before it shows data,
 * which happens when it first comes to the front.
 */
#include "tasksheet/ui/GanttBarStylesDialog.h"

#include "platform/ui/ColorPicker.h"
#include "tasksheet/GanttBarFormatDialog.h"
#include "tasksheet/GanttBarRenameDlg.h"
#include "tasksheet/ui/GanttDialogControls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace ganttdialogs;
using Values = SGanttBarStyleValues;

// Some ids serve twice: 1000 is the list on both pages, and 487 is Select All on one and Rename on
// the other. This does not mix them up, because the handlers are bound to the controls themselves
// and not to ids on the dialog.
enum : int {
    kBarStylesPageId = 1106,
    kExtraBarsPageId = 1107,
    kRenameDialogId = 386,
    kListId = 1000,
    kSelectAllId = 487,
    kNewId = 1001,
    kDeleteId = 1002,
    kRenameId = 487,
    kFromId = 1019,
    kToId = 1020,
    kOnRowId = 1021,
    kRemoveFromLegendId = 413,
    kNameId = 431,
};

// "Left", "Middle" and "Right" with "Remove from Legend": the bar-style controls both pages
// show, with the same ids and lists.
class BarStyleControls
{
public:
    // Creates the controls as children of the parent and adds them to the given sizer. The object
    // keeps plain pointers to them and must not be used after the parent window is destroyed.
    BarStyleControls(wxWindow* parent, wxSizer* sizer)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        const auto left = AddBox(parent, row, "Left",
                                 {{"Shape:", 1012, &Values::ShapeNames}, {"Style:", 1016, &Values::MarkerStyleNames}},
                                 1004, "Same As Bar", m_startColor);
        // AddBox returns the lists in the order they were described, so these indexes must follow
        // the braces above: 0 is Shape, 1 is Style.
        m_startShape = left[0];
        m_startStyle = left[1];
        const auto middle = AddBox(parent, row, "Middle",
                                   {{"Size:", 1013, &Values::SizeNames},
                                    {"Style:", 1015, &Values::BarStyleNames},
                                    {"Align: ", 1018, &Values::AlignNames}},
                                   1003, "", m_color);
        m_width = middle[0];
        m_style = middle[1];
        m_align = middle[2];
        const auto right = AddBox(parent, row, "Right",
                                  {{"Shape:", 1014, &Values::ShapeNames}, {"Style:", 1017, &Values::MarkerStyleNames}},
                                  1005, "Same As Bar", m_endColor);
        m_endShape = right[0];
        m_endStyle = right[1];
        sizer->Add(row, 0, wxALL, 4);
        // The third state can be set from code only, since the style that lets the user reach it
        // is not given. After a click the box is therefore either checked or unchecked.
        m_remove = new wxCheckBox(parent, kRemoveFromLegendId, "Remove from Legend", wxDefaultPosition, wxDefaultSize,
                                  wxCHK_3STATE);
        sizer->Add(m_remove, 0, wxALL, 4);
    }

    // Puts a value set into the controls after passing it through Shown(). Lists given a value
    // outside their items show nothing selected. Setting wxWidgets lists and check boxes from code
    // sends no choice or click event, so this does not lead back into the change handlers through
    // them.
    void Show(const Values& values, bool removeThreeState)
    {
        const Values shown = values.Shown();
        ShowChoice(m_width, shown.width);
        ShowChoice(m_style, shown.style);
        ShowChoice(m_align, shown.align);
        ShowChoice(m_startShape, shown.startShape);
        ShowChoice(m_startStyle, shown.startStyle);
        ShowChoice(m_endShape, shown.endShape);
        ShowChoice(m_endStyle, shown.endStyle);
        m_color->SetColor(shown.color);
        m_startColor->SetColor(shown.startColor);
        m_endColor->SetColor(shown.endColor);
        // The indeterminate mark needs both the mixed value and the caller's permission. With
        // removeThreeState false a mixed value falls to the else branch and shows as unchecked,
        // and RemoveState() then reports 0.
        if (removeThreeState && shown.removeFromLegend == Values::kMixedCheck)
            m_remove->Set3StateValue(wxCHK_UNDETERMINED);
        else
            m_remove->Set3StateValue(shown.removeFromLegend == 1 ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    }

    // What the controls show: mixed where a list shows no item or the box is indeterminate.
    Values Read() const
    {
        Values values;
        // GetSelection() gives wxNOT_FOUND, which is -1, for a list with nothing selected, so that
        // is the value an undecided list hands back.
        values.width = m_width->GetSelection();
        values.style = m_style->GetSelection();
        values.align = m_align->GetSelection();
        values.startShape = m_startShape->GetSelection();
        values.startStyle = m_startStyle->GetSelection();
        values.endShape = m_endShape->GetSelection();
        values.endStyle = m_endStyle->GetSelection();
        values.color = m_color->GetColor();
        values.startColor = m_startColor->GetColor();
        values.endColor = m_endColor->GetColor();
        values.removeFromLegend = RemoveState();
        return values;
    }
    // Turns the box into the number used in the value set: 1 checked, 0 unchecked, kMixedCheck for
    // the indeterminate state. The click handlers use it alone, without reading the other
    // controls.
    int RemoveState() const
    {
        switch (m_remove->Get3StateValue()) {
        case wxCHK_CHECKED: return 1;
        case wxCHK_UNCHECKED: return 0;
        default: return Values::kMixedCheck;
        }
    }

    void Enable(bool enable)
    {
        for (wxWindow* window : Windows())
            window->Enable(enable);
    }
    // A final choice in a list or a picker, and a click on "Remove from Legend".
    void OnChange(const std::function<void()>& change, const std::function<void()>& removeClicked)
    {
        // The lists and the colour pickers all report through wxEVT_CHOICE, so one loop covers
        // them. The check box is left out because it sends another event and has its own callback.
        for (wxWindow* window : Windows())
            if (window != m_remove)
                window->Bind(wxEVT_CHOICE, [change](wxCommandEvent& event) {
                    // Skipping lets the event go on to further handlers, such as one inside the
                    // picker itself.
                    event.Skip();
                    change();
                });
        m_remove->Bind(wxEVT_CHECKBOX, [removeClicked](wxCommandEvent&) { removeClicked(); });
    }

private:
    // Describes one list of a group box: its label, its control id and the static function that
    // supplies its texts. The function is called when the list is made.
    struct SList
    {
        const char* label;
        int id;
        const std::vector<std::string>& (*names)();
    };
    // A group box of lists and a colour picker; returns the lists.
    static std::vector<wxChoice*> AddBox(wxWindow* parent, wxSizer* row, const char* title,
                                         const std::vector<SList>& lists, int colorId, const char* automatic,
                                         CColorPicker*& picker)
    {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
        wxWindow* inside = box->GetStaticBox();
        auto* grid = new wxFlexGridSizer(2, 4, 8);
        std::vector<wxChoice*> made;
        for (const SList& list : lists) {
            // Lists start with nothing selected (-1); Show() sets them later.
            made.push_back(MakeChoice(inside, list.id, list.names(), -1));
            AddRow(grid, inside, list.label, made.back());
        }
        // The picker is handed back through the reference parameter, as the return value carries
        // the lists only.
        picker = new CColorPicker(inside, colorId);
        picker->SetAutomaticText(automatic);
        AddRow(grid, inside, "&Color:", picker);
        box->Add(grid, 0, wxALL, 4);
        row->Add(box, 0, wxEXPAND | wxRIGHT, 4);
        return made;
    }
    // The controls that Enable and OnChange work on. A control added to the boxes has to be added
    // here too, or it stays enabled with the others greyed and its changes go unreported.
    std::vector<wxWindow*> Windows() const
    {
        return {m_width, m_style, m_align, m_startShape, m_startStyle, m_endShape, m_endStyle,
                m_color, m_startColor, m_endColor, m_remove};
    }

    // The windows belong to their wxWidgets parents, which delete them, so there is no cleanup
    // here.
    wxChoice* m_width = nullptr;
    wxChoice* m_style = nullptr;
    wxChoice* m_align = nullptr;
    wxChoice* m_startShape = nullptr;
    wxChoice* m_startStyle = nullptr;
    wxChoice* m_endShape = nullptr;
    wxChoice* m_endStyle = nullptr;
    CColorPicker* m_color = nullptr;
    CColorPicker* m_startColor = nullptr;
    CColorPicker* m_endColor = nullptr;
    wxCheckBox* m_remove = nullptr;
};

// A page's layout: its own controls on the left, the bar-style controls on the right.
std::unique_ptr<BarStyleControls> LayOutPage(wxWindow* page, wxSizer* left)
{
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto bar = std::make_unique<BarStyleControls>(page, right);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(left, 0, wxEXPAND | wxALL, 8);
    sizer->Add(right, 0, wxALL, 4);
    // The page takes over the sizer and, through it, both columns. The caller owns only the
    // returned wrapper, not the controls behind it.
    page->SetSizer(sizer);
    return bar;
}

// The "Bar Styles" page.
class BarStylePage : public wxPanel
{
public:
    // Builds the controls and connects them, but shows no values yet; that waits for Open(). The
    // state is held by reference and has to outlive the page.
    BarStylePage(wxWindow* parent, CGanttBarStylePage& state) : wxPanel(parent, kBarStylesPageId), m_state(state)
    {
        auto* basedOn = new wxStaticBoxSizer(wxHORIZONTAL, this, "Based on:");
        m_groups = std::make_unique<RadioGroup>(basedOn->GetStaticBox(), basedOn, std::vector<int>{474, 475, 476, 477},
                                                std::vector<std::string>{"C&ritical Path", "&Flags", "&Progress", "&Level"});
        m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(200, 260), wxArrayString(), wxLB_EXTENDED);
        auto* selectAll = new wxButton(this, kSelectAllId, "Select &All");
        auto* left = new wxBoxSizer(wxVERTICAL);
        left->Add(basedOn, 0, wxEXPAND | wxBOTTOM, 4);
        left->Add(m_list, 1, wxEXPAND | wxBOTTOM, 4);
        left->Add(selectAll, 0);
        m_bar = LayOutPage(this, left);

        // Another group can bring other list items, so the state switches first and the whole page
        // is then redrawn from it.
        m_groups->OnClick([this](int group) {
            m_state.OnGroupChanged(group);
            ShowValues();
        });
        // The state receives one flag per list row, for example {false, true, true} when the last
        // two of three rows are selected. The redraw then shows the values for that selection.
        m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
            m_state.SetSelection(ListSelection(m_list));
            ShowValues();
        });
        selectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            m_state.SelectAll();
            ShowValues();
        });
        // A plain choice sends all bar values to the state, including those of lists that show
        // nothing, and does not redraw. A legend click does redraw, so the box ends up showing
        // what the state made of the click.
        m_bar->OnChange([this] { m_state.Change(m_bar->Read()); },
                        [this] {
                            m_state.OnRemoveFromLegendClicked(m_bar->RemoveState());
                            ShowValues();
                        });
    }

    // The page is shown for the first time.
    void Open()
    {
        m_state.Open();
        ShowValues();
    }

private:
    // Redraws everything from the state. The list keeps its rows if the texts are unchanged, so it
    // can be called from the list's own selection handler.
    void ShowValues()
    {
        m_groups->Show(m_state.Group());
        ShowList(m_list, m_state.Items(), m_state.Selection());
        m_bar->Show(m_state.Values(), m_state.IsRemoveThreeState());
    }

    CGanttBarStylePage& m_state;
    std::unique_ptr<RadioGroup> m_groups;
    wxListBox* m_list = nullptr;
    std::unique_ptr<BarStyleControls> m_bar;
};

// The "Additional Bars" page.
class ExtraBarsPage : public wxPanel
{
public:
    // Builds and connects the controls. The From and To lists stay empty until Open(), because
    // their titles come from the state and not from a static function.
    ExtraBarsPage(wxWindow* parent, CGanttFlexBarStylePage& state) : wxPanel(parent, kExtraBarsPageId), m_state(state)
    {
        m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(200, 200), wxArrayString(), wxLB_EXTENDED);
        m_new = new wxButton(this, kNewId, "New");
        m_delete = new wxButton(this, kDeleteId, "Delete");
        m_rename = new wxButton(this, kRenameId, "Rename");
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        for (wxButton* button : {m_new, m_delete, m_rename})
            buttons->Add(button, 0, wxRIGHT, 4);
        auto* applyTo = new wxStaticBoxSizer(wxVERTICAL, this, "Apply To:");
        // The button order must match ApplyToNames(), which has to supply a label for each of the
        // three ids. The position of the checked button is what goes into applyTo.
        m_applyTo = std::make_unique<RadioGroup>(applyTo->GetStaticBox(), applyTo, std::vector<int>{474, 475, 476},
                                                 CGanttFlexBarStylePage::ApplyToNames());
        m_from = new wxChoice(this, kFromId);
        m_to = new wxChoice(this, kToId);
        m_row = MakeChoice(this, kOnRowId, CGanttFlexBarStylePage::RowNames(), -1);
        auto* fields = new wxFlexGridSizer(2, 4, 8);
        AddRow(fields, this, "From:", m_from);
        AddRow(fields, this, "To:", m_to);
        AddRow(fields, this, "On Row", m_row);
        auto* left = new wxBoxSizer(wxVERTICAL);
        left->Add(new wxStaticText(this, wxID_ANY, "Bar Name:"), 0, wxBOTTOM, 2);
        left->Add(m_list, 1, wxEXPAND | wxBOTTOM, 4);
        left->Add(buttons, 0, wxBOTTOM, 4);
        left->Add(applyTo, 0, wxEXPAND | wxBOTTOM, 4);
        left->Add(fields, 0);
        m_bar = LayOutPage(this, left);

        // Besides the flags of the selected rows, the state is given the row the event names,
        // which the flags alone do not tell when several rows are selected.
        m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
            m_state.SetSelection(ListSelection(m_list), event.GetSelection());
            ShowValues();
        });
        m_new->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            m_state.New();
            ShowValues();
        });
        m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            m_state.Delete();
            ShowValues();
        });
        m_rename->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Rename(); });
        // One handler serves the bar kind, dates, row and bar style: whichever changed, the full
        // set is read again and passed on. The index from the radio group is ignored because
        // Read() asks the group itself.
        auto change = [this] { m_state.Change(Read()); };
        m_applyTo->OnClick([change](int) { change(); });
        for (wxChoice* list : {m_from, m_to, m_row})
            list->Bind(wxEVT_CHOICE, [change](wxCommandEvent&) { change(); });
        m_bar->OnChange(change,
                        [this] {
                            m_state.OnRemoveFromLegendClicked(m_bar->RemoveState());
                            ShowValues();
                        });
    }

    // The page is shown for the first time: the date fields listed, the bars shown.
    void Open()
    {
        // The state opens first, then the date lists are filled, then the values are shown.
        // Showing them earlier would leave From and To blank, since ShowChoice finds no valid
        // position in an empty list.
        m_state.Open();
        for (wxChoice* list : {m_from, m_to})
            list->Set(ToArray(m_state.FieldTitles()));
        ShowValues();
    }

private:
    // Collects the page's controls into one value set for Change(). A list with nothing selected
    // and a radio group with nothing checked both yield -1.
    CGanttFlexBarStylePage::SValues Read() const
    {
        CGanttFlexBarStylePage::SValues values;
        values.rowIndex = m_row->GetSelection();
        const int from = m_from->GetSelection();
        const int to = m_to->GetSelection();
        // The list position is translated to a field id, so FieldIds() must run parallel to
        // FieldTitles(). Choosing the third title gives position 2 and stores FieldIds()[2]; no
        // choice stores -1.
        values.startField = from == wxNOT_FOUND ? -1 : m_state.FieldIds()[static_cast<std::size_t>(from)];
        values.endField = to == wxNOT_FOUND ? -1 : m_state.FieldIds()[static_cast<std::size_t>(to)];
        values.applyTo = m_applyTo->Checked();
        values.bar = m_bar->Read();
        return values;
    }

    // Redraws the list, fields and buttons from the state, and also decides what is enabled. New
    // is not touched here and stays available even when the other controls are greyed.
    void ShowValues()
    {
        ShowList(m_list, m_state.Names(), m_state.Selection());
        const CGanttFlexBarStylePage::SValues shown = m_state.Shown();
        ShowChoice(m_row, shown.rowIndex);
        // The reverse of Read(): the state turns a field id back into a list position.
        ShowChoice(m_from, m_state.FieldChoice(shown.startField));
        ShowChoice(m_to, m_state.FieldChoice(shown.endField));
        m_applyTo->Show(shown.applyTo);
        // Takes the bar from Values() and not from the shown copy above, because
        // BarStyleControls::Show applies Shown() itself.
        m_bar->Show(m_state.Values().bar, m_state.IsRemoveThreeState());
        const bool some = m_state.AreBarControlsEnabled();
        // Rename has its own condition, while Delete and the fields share the one for the bar
        // controls.
        m_rename->Enable(m_state.IsRenameEnabled());
        m_delete->Enable(some);
        m_applyTo->Enable(some);
        for (wxChoice* list : {m_from, m_to, m_row})
            list->Enable(some);
        m_bar->Enable(some);
    }

    void Rename()
    {
        // A negative target means there is no bar to rename, and it must be ruled out before it is
        // used as an index into Names().
        const int target = m_state.RenameTarget();
        if (target < 0)
            return;
        CGanttBarRenameDlg rename;
        rename.m_name = m_state.Names()[static_cast<std::size_t>(target)];
        // The result is not needed: on Cancel the dialog leaves m_name alone, so the state is
        // handed the name it gave out.
        RunGanttBarRenameDialog(this, rename);
        m_state.Rename(rename.m_name);
        ShowValues();
    }

    CGanttFlexBarStylePage& m_state;
    wxListBox* m_list = nullptr;
    wxButton* m_new = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_rename = nullptr;
    std::unique_ptr<RadioGroup> m_applyTo;
    wxChoice* m_from = nullptr;
    wxChoice* m_to = nullptr;
    wxChoice* m_row = nullptr;
    std::unique_ptr<BarStyleControls> m_bar;
};

} // namespace

bool RunGanttBarStylesDialog(wxWindow* parent, CGanttBarFormatDialog& state)
{
    // The dialog lives on the stack and destroys the notebook and pages with it, while the pages
    // work directly on the caller's state.
    wxDialog dialog(parent, wxID_ANY, "Bar Styles");
    auto* notebook = new wxNotebook(&dialog, wxID_ANY);
    auto* barPage = new BarStylePage(notebook, state.m_barPage);
    auto* extraPage = new ExtraBarsPage(notebook, state.m_flexPage);
    // The order of these calls sets the page numbers that the state's page constants are compared
    // with below, and that Close() receives.
    notebook->AddPage(barPage, "Bar Styles");
    notebook->AddPage(extraPage, "Additional Bars");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 8);
    sizer->Add(MakeButtons(&dialog), 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);

    // A page is set up when it is first shown, as the dialog's first page or when chosen.
    auto open = [&state, barPage, extraPage](int page) {
        // IsOpen() keeps a page from being set up again when the user switches back to it, so its
        // selection and edits stay.
        if (page == CGanttBarFormatDialog::kBarStylePage && !state.m_barPage.IsOpen())
            barPage->Open();
        else if (page == CGanttBarFormatDialog::kExtraBarsPage && !state.m_flexPage.IsOpen())
            extraPage->Open();
    };
    notebook->SetSelection(static_cast<std::size_t>(state.StartPage()));
    // Called directly because the handler is not bound yet, and because selecting the page that is
    // already in front sends no change event.
    open(state.StartPage());
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [open](wxBookCtrlEvent& event) {
        open(event.GetSelection());
        event.Skip();
    });
    const bool ok = dialog.ShowModal() == wxID_OK;
    // Runs for Cancel as well as OK, and before the dialog goes out of scope, since it asks the
    // notebook for its current page. Edits went into the state while the dialog was up, so the
    // return value is what tells the caller whether they were accepted.
    state.Close(notebook->GetSelection());
    return ok;
}

bool RunGanttBarRenameDialog(wxWindow* parent, CGanttBarRenameDlg& state)
{
    // This dialog builds its own button row with OK and Cancel only, without the Help button that
    // MakeButtons adds.
    wxDialog dialog(parent, kRenameDialogId, "Rename Bar");
    auto* name = new wxTextCtrl(&dialog, kNameId, wxString::FromUTF8(state.m_name), wxDefaultPosition, wxSize(220, -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(&dialog, wxID_ANY, "Bar Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(name, 1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 8);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    // Any way of closing other than OK leaves before Store(), so the name in the state stays as it
    // was.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The text field still exists after ShowModal() returns, as it is destroyed only with the
    // dialog object.
    state.Store(name->GetValue().utf8_string());
    return true;
}
