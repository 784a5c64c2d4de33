#pragma once

#include "document/ProjectInfoAction.h"

#include <wx/panel.h>

#include <array>

class wxTextCtrl;

// The Options sheet's "Properties" page: the seven summary texts of the document. Tabs typed
// into them are stored as blanks.
class CSummaryInfoPage : public wxPanel
{
public:
    explicit CSummaryInfoPage(wxWindow* parent);

    void SetTexts(const CProjectInfoAction::Texts& texts);
    const CProjectInfoAction::Texts& GetTexts() const { return m_texts; }
    wxTextCtrl* GetEdit(int text) const { return m_edits[text]; }

    bool TransferDataToWindow() override;
    // Takes the texts with every tab as a blank, and shows them so.
    bool TransferDataFromWindow() override;

private:
    CProjectInfoAction::Texts m_texts;
    std::array<wxTextCtrl*, CProjectInfoAction::TEXT_COUNT> m_edits{};
};
