/*
 * Shows two drop-down lists, language and date order, preset from the constructor's arguments. The
 * choices stay in the controls until OK, when TransferChoices copies them into the public members
 * m_language and m_dateOrder; after Cancel these still hold the values passed in.
 */
#include "exchange/ui/TextImportOptionsDlg.h"

#include "exchange/TextImportOptions.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

namespace {

// Each entry's language id rides on the entry as its client data.
void* LanguageData(int language) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(language)); }
// The id was widened to pointer size before it became a pointer, so it is taken back by the same
// route; the pointer is a plain number and must not be dereferenced.
int LanguageOf(void* data) { return static_cast<int>(reinterpret_cast<std::intptr_t>(data)); }

} // namespace

CTextImportOptionsDlg::CTextImportOptionsDlg(wxWindow* parent, int language, int dateOrder)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Text Import Options")), m_language(language),
      m_dateOrder(dateOrder)
{
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Language:")), 0, wxALIGN_CENTER_VERTICAL);
    m_languageList = new wxChoice(this, IDC_LANGUAGE);
    grid->Add(m_languageList, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Date Order:")), 0, wxALIGN_CENTER_VERTICAL);
    m_dateOrderList = new wxChoice(this, IDC_DATE_ORDER);
    grid->Add(m_dateOrderList, 1, wxEXPAND);

    auto* ok = new wxButton(this, IDC_OK, wxString::FromUTF8("OK"));
    ok->SetDefault();
    auto* cancel = new wxButton(this, IDC_CANCEL, wxString::FromUTF8("Cancel"));
    // Escape is answered as if the button with this id were pressed, so it takes the same path as
    // Cancel.
    SetEscapeId(IDC_CANCEL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(cancel, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizerAndFit(top);

    const std::vector<SImportLanguageEntry> entries = TextImportLanguageEntries();
    for (const SImportLanguageEntry& entry : entries)
        m_languageList->Append(wxString::FromUTF8(entry.name), LanguageData(entry.language));
    // The search runs over the same entries, in the same order, as the list was filled from, so
    // its result serves as a list position.
    m_languageList->SetSelection(FindImportLanguageEntry(entries, language));
    for (const std::string& text : DateOrderTexts())
        m_dateOrderList->Append(wxString::FromUTF8(text));
    // A date order outside the list leaves it without a selection; TransferChoices then reads back
    // wxNOT_FOUND, which is -1.
    if (dateOrder >= 0 && dateOrder < static_cast<int>(m_dateOrderList->GetCount()))
        m_dateOrderList->SetSelection(dateOrder);

    Bind(wxEVT_BUTTON, &CTextImportOptionsDlg::OnOk, this, IDC_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, IDC_CANCEL);
}

void CTextImportOptionsDlg::TransferChoices()
{
    const int index = m_languageList->GetSelection();
    // Without a selection there is no entry to ask for client data, so 9 is used as the language.
    m_language = index == wxNOT_FOUND ? 9 : LanguageOf(m_languageList->GetClientData(static_cast<unsigned>(index)));
    m_dateOrder = m_dateOrderList->GetSelection();
}

void CTextImportOptionsDlg::OnOk(wxCommandEvent&)
{
    // The members must be filled before EndModal, because the caller reads them once ShowModal has
    // returned.
    TransferChoices();
    EndModal(wxID_OK);
}
