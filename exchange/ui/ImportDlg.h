#pragma once

#include "exchange/ImportSourceChoice.h"
#include "records/ProjectServices.h"

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

// The Import dialog: resources or a code list come from another open project or from a file.
// The caller hands in the open projects and its own document (left out of the list), the
// title ("Import Resources", "Import Codes") and the last folder; after OK it calls one of the
// two imports.
class CImportDlg : public wxDialog
{
public:
    enum ControlId : int {
        IDC_OPEN_PROJECT = 1008, IDC_EXTERNAL_FILE = 1010, IDC_PROJECT_LIST = 1012, IDC_FILE_NAME = 432,
        IDC_BROWSE = 1003, IDC_OK = 1, IDC_CANCEL = 2,
    };
    // The Help button carries the toolkit's help id: window ids stop at 32,767.

    // A file read to import from is opened with the services of the importing project.
    CImportDlg(wxWindow* parent, const std::vector<SImportProject>& openProjects, const void* leaveOut,
               const std::string& title, const CProjectServices& services);

    bool ImportResources(std::vector<std::string>& names, std::vector<std::string>& initials,
                         std::vector<std::string>& groups);
    bool ImportValueList(CValueList& target);

    // What Browse does once a file was picked: the external file is chosen and shown.
    void FileChosen(const std::string& path);
    // What picking an entry of the list does.
    void ProjectSelected(int index);
    // OK: false (after the message) when the dialog must stay open.
    bool Confirm();

    CImportSourceChoice m_choice;
    std::string m_lastFolder; // the folder Browse starts in, and the chosen file's after it

private:
    void OnBrowse(wxCommandEvent& event);
    void OnListSelection(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void ShowChoice();

    wxRadioButton* m_openProjectButton = nullptr;
    wxRadioButton* m_externalFileButton = nullptr;
    wxChoice* m_projectList = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    CProjectServices m_services;
};
