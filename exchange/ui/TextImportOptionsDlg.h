#pragma once

#include <wx/dialog.h>

class wxChoice;

// The Text Import Options dialog: the language and the date order of a delimited text file.
// Both are given in and read back after OK; Cancel (or Escape) ends the import.
class CTextImportOptionsDlg : public wxDialog
{
public:
    enum ControlId : int { IDC_LANGUAGE = 1012, IDC_DATE_ORDER = 442, IDC_OK = 1, IDC_CANCEL = 2 };

    CTextImportOptionsDlg(wxWindow* parent, int language, int dateOrder);

    // Takes the chosen values (OK).
    void TransferChoices();

    int m_language;
    int m_dateOrder;

private:
    void OnOk(wxCommandEvent& event);

    wxChoice* m_languageList = nullptr;
    wxChoice* m_dateOrderList = nullptr;
};
