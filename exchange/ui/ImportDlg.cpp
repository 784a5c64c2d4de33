/*
 * Lets the user pick where an import comes from and then runs that import. The constructor builds
 * the controls, fills the project list from m_choice and binds the events. Browse and the list
 * store their pick in m_choice first, and ShowChoice then sets the radio buttons from it; a click
 * on a radio button only has to update m_choice. OK closes the dialog when Confirm accepts the
 * choice, and the two import methods work from that same choice afterwards.
 */
#include "exchange/ui/ImportDlg.h"

#include "document/ImportSourceDocument.h"
#include "platform/UiServices.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CImportDlg::CImportDlg(wxWindow* parent, const std::vector<SImportProject>& openProjects, const void* leaveOut,
                       const std::string& title, const CProjectServices& services)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(title.empty() ? "Import" : title)), m_services(services)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("&Import from:")), 0, wxALL, 8);
    m_openProjectButton = new wxRadioButton(this, IDC_OPEN_PROJECT, wxString::FromUTF8("a currently open project:"),
                                            wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    top->Add(m_openProjectButton, 0, wxLEFT | wxRIGHT, 8);
    m_projectList = new wxChoice(this, IDC_PROJECT_LIST);
    top->Add(m_projectList, 0, wxLEFT | wxRIGHT | wxEXPAND, 24);
    m_externalFileButton = new wxRadioButton(this, IDC_EXTERNAL_FILE, wxString::FromUTF8("an external file:"));
    top->Add(m_externalFileButton, 0, wxALL, 8);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    m_fileName = new wxTextCtrl(this, IDC_FILE_NAME);
    // The box only displays: a file is picked through Browse, FileChosen hands the full path to
    // m_choice, and the box shows the shorter FileTitle().
    m_fileName->Disable();
    fileRow->Add(m_fileName, 1, wxRIGHT, 8);
    fileRow->Add(new wxButton(this, IDC_BROWSE, wxString::FromUTF8("Browse...")));
    top->Add(fileRow, 0, wxLEFT | wxRIGHT | wxEXPAND, 24);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, IDC_OK, wxString::FromUTF8("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, IDC_CANCEL, wxString::FromUTF8("Cancel")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_HELP, wxString::FromUTF8("Help")));
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(top);

    m_choice.SetUp(openProjects, leaveOut);
    // Appended in the order of m_projects, so a position in the list equals a position there and
    // ProjectSelected can pass the list's index on unchanged.
    for (const SImportProject& project : m_choice.m_projects)
        m_projectList->Append(wxString::FromUTF8(project.title));
    if (!m_choice.m_listEnabled) {
        m_projectList->Disable();
        m_openProjectButton->Disable();
    } else {
        m_projectList->SetSelection(m_choice.m_listIndex);
    }
    ShowChoice();

    Bind(wxEVT_BUTTON, &CImportDlg::OnBrowse, this, IDC_BROWSE);
    Bind(wxEVT_BUTTON, &CImportDlg::OnOk, this, IDC_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, IDC_CANCEL);
    Bind(wxEVT_CHOICE, &CImportDlg::OnListSelection, this, IDC_PROJECT_LIST);
    Bind(wxEVT_RADIOBUTTON, &CImportDlg::OnRadio, this, IDC_OPEN_PROJECT);
    Bind(wxEVT_RADIOBUTTON, &CImportDlg::OnRadio, this, IDC_EXTERNAL_FILE);
}

void CImportDlg::ShowChoice()
{
    // SetValue sends no radio event, so this does not come back through OnRadio. The two buttons
    // form one group, so setting one clears the other.
    if (m_choice.m_choice == CImportSourceChoice::CHOICE_EXTERNAL_FILE)
        m_externalFileButton->SetValue(true);
    else
        m_openProjectButton->SetValue(true);
}

void CImportDlg::FileChosen(const std::string& path)
{
    m_choice.FileChosen(path);
    // For "/plans/2nd/site.mpx" the last slash is at 10 and the folder becomes "/plans/2nd", where
    // the next Browse starts. A path without a slash leaves the folder as it was.
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos)
        m_lastFolder = path.substr(0, slash);
    // ChangeValue, unlike SetValue, sends no text event.
    m_fileName->ChangeValue(wxString::FromUTF8(m_choice.FileTitle()));
    ShowChoice();
}

void CImportDlg::ProjectSelected(int index)
{
    m_choice.ProjectSelected(index);
    ShowChoice();
}

bool CImportDlg::Confirm()
{
    std::string message;
    if (m_choice.Confirm(message))
        return true;
    m_services.Ui().MessageBox(message, "", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
    return false;
}

void CImportDlg::OnBrowse(wxCommandEvent&)
{
    // The choice moves to the external file before the file dialog opens and is not moved back:
    // cancelling the file dialog leaves that radio button set and the file name as it was.
    m_choice.m_choice = CImportSourceChoice::CHOICE_EXTERNAL_FILE;
    ShowChoice();
    wxFileDialog dialog(this, wxString::FromUTF8("Choose File"), wxString::FromUTF8(m_lastFolder), wxEmptyString,
                        wxString::FromUTF8("All Files (*.*)|*|WBS Charts (*.tvs)|*.tvs|Ravelwick Charts (*.rvw)|*.rvw|"
                                           "Microsoft Project Plans (*.mpp;*.mpd)|*.mpp;*.mpd|MPX (*.mpx)|*.mpx"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // The index counts from 0 over the pairs of text and pattern, so 1 preselects the *.tvs entry.
    // It must be set before ShowModal to take effect.
    dialog.SetFilterIndex(1);
    if (dialog.ShowModal() == wxID_OK)
        FileChosen(dialog.GetPath().utf8_string());
}

void CImportDlg::OnListSelection(wxCommandEvent& event) { ProjectSelected(event.GetSelection()); }

void CImportDlg::OnRadio(wxCommandEvent& event)
{
    // Both radio buttons are bound to this handler, so the event's id tells them apart. The list
    // selection and the file name stay, and switching back and forth loses neither.
    m_choice.m_choice = event.GetId() == IDC_EXTERNAL_FILE ? CImportSourceChoice::CHOICE_EXTERNAL_FILE
                                                           : CImportSourceChoice::CHOICE_OPEN_PROJECT;
}

void CImportDlg::OnOk(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}

bool CImportDlg::ImportResources(std::vector<std::string>& names, std::vector<std::string>& initials,
                                 std::vector<std::string>& groups)
{
    // The source exists for this call only, so whatever the caller needs must be in its three
    // lists on return.
    CImportSourceDocument source(m_services);
    return m_choice.ImportResources(source, names, initials, groups);
}

bool CImportDlg::ImportValueList(CValueList& target)
{
    CImportSourceDocument source(m_services);
    return m_choice.ImportValueList(source, target);
}
