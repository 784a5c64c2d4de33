/*
 * Shows and edits the folder and default-view settings on a private copy, m_values, which the
 * caller supplies and reads back. SetValues scans the views folder into m_lists and then fills the
 * controls; TransferDataFromWindow goes the other way and looks each chosen name up in m_lists by
 * the selected index. The two must stay in step: after m_lists is refilled, the controls have to
 * be refilled before they are read. Both Browse handlers read the controls first, change one
 * folder and show everything again.
 */
#include "shell/ui/OptionsViewsPage.h"

#include "platform/UiServices.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The view lists take their ids from ViewListControlId instead, so the ids here must stay distinct
// from those.
enum : int { ID_DOCUMENTS = 203, ID_BROWSE_DOCUMENTS = 1003, ID_VIEWS = 542, ID_BROWSE_VIEWS = 1001,
             ID_SAVE_VIEWS = 443, ID_VIEW_TYPE = 1013 };

} // namespace

COptionsViewsPage::COptionsViewsPage(wxWindow* parent, tvplatform::IUiServices& ui, const ViewFolderScanner& scan)
    : wxPanel(parent, 336), m_ui(ui), m_scan(scan)
{
    // The standard chooser, which SetFolderChooser can replace. It writes the folder only on OK,
    // so a cancelled dialog leaves the caller's text as it was.
    m_chooseFolder = [this](const std::string& title, std::string& folder) {
        wxDirDialog dialog(this, wxString::FromUTF8(title), wxString::FromUTF8(folder),
                           wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        folder = dialog.GetPath().utf8_string();
        return true;
    };

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* files = new wxStaticBoxSizer(wxVERTICAL, this, "File Locations");
    auto* fileGrid = new wxFlexGridSizer(3, 4, 6);
    fileGrid->AddGrowableCol(1);
    auto addFolder = [&](int editId, int buttonId, const char* label, const char* button) {
        fileGrid->Add(new wxStaticText(files->GetStaticBox(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(files->GetStaticBox(), editId);
        fileGrid->Add(edit, 1, wxEXPAND);
        fileGrid->Add(new wxButton(files->GetStaticBox(), buttonId, button));
        return edit;
    };
    m_documents = addFolder(ID_DOCUMENTS, ID_BROWSE_DOCUMENTS, "Documents:", "&Browse...");
    m_views = addFolder(ID_VIEWS, ID_BROWSE_VIEWS, "Views && Layouts:", "B&rowse...");
    files->Add(fileGrid, 0, wxEXPAND | wxALL, 4);
    top->Add(files, 0, wxEXPAND | wxALL, 6);

    auto* views = new wxStaticBoxSizer(wxVERTICAL, this, "Views");
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    wxWindow* box = views->GetStaticBox();
    m_saveViews = AddChoice(box, grid, ID_SAVE_VIEWS, "When closing a chart:");
    for (const char* choice : SaveViewsChoices())
        m_saveViews->Append(choice);
    m_viewType = AddChoice(box, grid, ID_VIEW_TYPE, "Initial View Type:");
    for (const ViewTypeItem& item : ViewTypeItems())
        m_viewType->Append(item.text);
    for (int list = 0; list < VL_COUNT; ++list)
        m_viewLists[list] = AddChoice(box, grid, ViewListControlId(list), ViewListLabel(list));
    views->Add(grid, 0, wxEXPAND | wxALL, 4);
    top->Add(views, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(top);

    // Button clicks are command events and travel up from the static box to the panel, so binding
    // here by id is enough.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseDocuments(); }, ID_BROWSE_DOCUMENTS);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseViews(); }, ID_BROWSE_VIEWS);
}

wxChoice* COptionsViewsPage::AddChoice(wxWindow* parent, wxSizer* grid, int id, const char* label)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* choice = new wxChoice(parent, id);
    grid->Add(choice, 1, wxEXPAND);
    return choice;
}

void COptionsViewsPage::SetValues(const FilesViewsValues& values, const std::string& appTemplateFolder)
{
    m_values = values;
    m_appTemplateFolder = appTemplateFolder;
    FillLists();
    TransferDataToWindow();
}

void COptionsViewsPage::FillLists()
{
    const std::string folder = m_values.templateFolder.empty() ? m_appTemplateFolder : m_values.templateFolder;
    m_lists = FillViewLists(m_ui, folder, m_scan);
}

bool COptionsViewsPage::TransferDataToWindow()
{
    m_documents->ChangeValue(wxString::FromUTF8(m_values.documentFolder));
    m_views->ChangeValue(wxString::FromUTF8(m_values.templateFolder));
    // A stored choice outside the list shows as no selection, and TransferDataFromWindow then
    // keeps it: with three choices, a stored 5 selects nothing and is read back as 5.
    m_saveViews->SetSelection(m_values.saveViews >= 0 && m_values.saveViews < static_cast<int>(m_saveViews->GetCount())
                                  ? m_values.saveViews
                                  : wxNOT_FOUND);
    // A kind that no item has shows as the first item, and reading the page back then stores that
    // item's kind.
    m_viewType->SetSelection(ViewTypeItemOfKind(m_values.viewType));
    for (int list = 0; list < VL_COUNT; ++list) {
        wxChoice* choice = m_viewLists[list];
        choice->Clear();
        for (const std::string& name : m_lists[list])
            choice->Append(wxString::FromUTF8(name));
        // When the stored name is not in the folder, the fallback is selected if the list has it,
        // and the next read of the controls makes that fallback the stored name.
        const int selected = SelectViewName(m_lists[list], m_values.viewNames[list], list);
        choice->SetSelection(selected >= 0 ? selected : wxNOT_FOUND);
    }
    return true;
}

bool COptionsViewsPage::TransferDataFromWindow()
{
    m_values.documentFolder = m_documents->GetValue().utf8_string();
    m_values.templateFolder = m_views->GetValue().utf8_string();
    if (m_saveViews->GetSelection() != wxNOT_FOUND)
        m_values.saveViews = m_saveViews->GetSelection();
    const int type = m_viewType->GetSelection();
    if (type != wxNOT_FOUND)
        m_values.viewType = ViewTypeItems()[type].kind;
    // A list without a selection keeps the stored name rather than storing an empty one.
    for (int list = 0; list < VL_COUNT; ++list) {
        const int selected = m_viewLists[list]->GetSelection();
        // The choice controls are unsorted, so an index in the control is the same index in
        // m_lists.
        if (selected != wxNOT_FOUND)
            m_values.viewNames[list] = m_lists[list][selected];
    }
    return true;
}

// Reads the controls first, so the caller gets the latest edits without a transfer of its own. The
// reference is to the page's own values and lasts only as long as the page.
const FilesViewsValues& COptionsViewsPage::GetValues()
{
    TransferDataFromWindow();
    return m_values;
}

void COptionsViewsPage::BrowseDocuments()
{
    // Takes over unsaved edits first; otherwise the TransferDataToWindow at the end would
    // overwrite them with the older values. The chooser works on a copy, so cancelling changes no
    // folder.
    TransferDataFromWindow();
    std::string folder = m_values.documentFolder;
    if (!m_chooseFolder || !m_chooseFolder("Choose the Project folder:", folder))
        return;
    m_values.documentFolder = folder;
    TransferDataToWindow();
}

void COptionsViewsPage::BrowseViews()
{
    TransferDataFromWindow();
    std::string folder = m_values.templateFolder;
    if (!m_chooseFolder || !m_chooseFolder("Choose the folder containing initial Views:", folder))
        return;
    std::vector<std::string> names;
    std::vector<int> kinds;
    // This scan only finds out whether the folder holds views; FillLists scans again once the
    // folder is accepted. An empty folder text is not scanned and so leads to the question as
    // well.
    if (!folder.empty() && m_scan)
        m_scan(folder, names, kinds);
    if (names.empty() &&
        m_ui.MessageBox(NoViewsQuestion(), "Torvanel", tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION) !=
            tvplatform::IDYES)
        return;
    // The folder must be set before FillLists, which reads it from m_values. The stored view names
    // are kept and looked up again in the new lists.
    m_values.templateFolder = folder;
    FillLists();
    TransferDataToWindow();
}
