/*
 * Edits the document's summary texts through one text box per entry, with m_texts as the copy
 * passed in and out. SetTexts fills the copy and the boxes; GetTexts returns that copy, so typed
 * text appears there after TransferDataFromWindow has run.
 */
#include "shell/ui/SummaryInfoPage.h"

#include "shell/ui/OptionsLogic.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CSummaryInfoPage::CSummaryInfoPage(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    // The order must follow the TEXT_ constants, since the same index picks the label, the box and
    // the stored text.
    const char* labels[CProjectInfoAction::TEXT_COUNT] = {"&Title:",   "&Subject:",  "&Author:",  "&Manager:",
                                                          "C&ompany:", "&Keywords:", "&Comments:"};
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    for (int i = 0; i < CProjectInfoAction::TEXT_COUNT; ++i) {
        const bool comments = i == CProjectInfoAction::TEXT_COMMENTS;
        grid->Add(new wxStaticText(this, wxID_ANY, labels[i]), 0, comments ? wxALIGN_TOP : wxALIGN_CENTER_VERTICAL);
        m_edits[i] = new wxTextCtrl(this, 431 + i, wxEmptyString, wxDefaultPosition,
                                    comments ? wxSize(-1, 100) : wxDefaultSize, comments ? wxTE_MULTILINE : 0);
        grid->Add(m_edits[i], 1, wxEXPAND);
    }
    // With two cells per text, the grid row number equals the text index, so the constant also
    // names the row to stretch.
    grid->AddGrowableRow(CProjectInfoAction::TEXT_COMMENTS);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    SetSizer(top);
}

void CSummaryInfoPage::SetTexts(const CProjectInfoAction::Texts& texts)
{
    m_texts = texts;
    TransferDataToWindow();
}

bool CSummaryInfoPage::TransferDataToWindow()
{
    for (int i = 0; i < CProjectInfoAction::TEXT_COUNT; ++i)
        m_edits[i]->ChangeValue(wxString::FromUTF8(m_texts[i]));
    return true;
}

bool CSummaryInfoPage::TransferDataFromWindow()
{
    for (int i = 0; i < CProjectInfoAction::TEXT_COUNT; ++i) {
        m_texts[i] = TabsToBlanks(m_edits[i]->GetValue().utf8_string());
        m_edits[i]->ChangeValue(wxString::FromUTF8(m_texts[i]));
    }
    return true;
}
