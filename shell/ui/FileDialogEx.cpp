/*
 * Adds an optional link panel to the toolkit's file dialog and keeps its controls in step with
 * CLinkPanelState, which holds the panel's real state. The constructor registers the hook when the
 * panel is asked for. Selection changes and check box clicks go to the state object, and after a
 * selection change Show copies the state back into the controls.
 */
#include "shell/ui/FileDialogEx.h"

#include <wx/filedlgcustomize.h>

// The panel's controls, added through the dialog's customisation hook: the toolkit lays them
// out itself (no visual groups), in the order "Linked to: " with its box and "Details...",
// "Using: " with its box, then the check box.
class CFileDialogEx::LinkPanelHook : public wxFileDialogCustomizeHook
{
public:
    explicit LinkPanelHook(CFileDialogEx& dialog) : m_dialog(dialog) {}

    void AddCustomControls(wxFileDialogCustomize& customizer) override
    {
        customizer.AddStaticText("Linked to: ");
        m_linkedTo = customizer.AddTextCtrl();
        m_details = customizer.AddButton("Details...");
        customizer.AddStaticText("Using: ");
        m_using = customizer.AddTextCtrl();
        customizer.AddStaticText(" ");
        m_check = customizer.AddCheckBox("Link to another datasource");
        // Both boxes are for display: Show fills them from the panel state and nothing reads them
        // back.
        m_linkedTo->Disable();
        m_using->Disable();
        m_details->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_dialog.m_panel.OnDetailsButton(m_dialog.m_ui); });
        m_check->Bind(wxEVT_CHECKBOX,
                      [this](wxCommandEvent& event) { m_dialog.m_panel.OnLinkCheckToggled(event.IsChecked()); });
        Show();
    }

    // Called when the selection changes.
    void UpdateCustomControls() override
    {
        m_dialog.m_panel.OnSelectedFileChanged(m_dialog.GetCurrentlySelectedFilename().utf8_string());
        Show();
    }

    // Runs when the dialog is accepted, while the controls still exist; afterwards the state
    // object is the place to read the choice from.
    void TransferDataFromCustomControls() override { m_dialog.m_panel.OnLinkCheckToggled(m_check->GetValue()); }

private:
    void Show()
    {
        const CLinkPanelState& panel = m_dialog.m_panel;
        m_linkedTo->SetValue(wxString::FromUTF8(panel.LinkedTo()));
        m_using->SetValue(wxString::FromUTF8(panel.Using()));
        m_check->SetValue(panel.GetLinkToAnother());
        m_check->Enable(panel.IsLinkEnabled());
        m_details->Enable(panel.IsLinkEnabled());
    }

    CFileDialogEx& m_dialog;
    // The toolkit owns the controls; these pointers are null until AddCustomControls has run.
    wxFileDialogTextCtrl* m_linkedTo = nullptr;
    wxFileDialogButton* m_details = nullptr;
    wxFileDialogTextCtrl* m_using = nullptr;
    wxFileDialogCheckBox* m_check = nullptr;
};

CFileDialogEx::CFileDialogEx(tvplatform::IUiServices& ui, bool open, bool linkPanel)
    : wxFileDialog(nullptr, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, wxFileSelectorDefaultWildcardStr,
                   open ? wxFD_OPEN : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT)),
      m_ui(ui), m_linkPanel(linkPanel)
{
    if (m_linkPanel) {
        m_hook = std::make_unique<LinkPanelHook>(*this);
        // The dialog does not take ownership of the hook, which must outlive ShowModal, so m_hook
        // keeps it.
        SetCustomizeHook(*m_hook);
    }
}

// Defined here because the header leaves LinkPanelHook incomplete, and unique_ptr needs the full
// type to delete it.
CFileDialogEx::~CFileDialogEx() = default;
