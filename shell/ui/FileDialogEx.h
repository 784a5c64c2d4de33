#pragma once

#include "shell/LinkPanelState.h"

#include <memory>
#include <wx/filedlg.h>

namespace tvplatform {
class IUiServices;
}

// The program's file dialog for opening or saving: no read-only box, a prompt before
// overwriting, no default extension, name or filter (the caller sets them), no parent. With
// the link panel on, it shows below the file list whether the selected project file is linked
// to a data source ("Linked to: ", "Using: ", "Details...") and offers "Link to another
// datasource".
class CFileDialogEx : public wxFileDialog
{
public:
    // The panel's "Details..." box goes to the user interface given.
    CFileDialogEx(tvplatform::IUiServices& ui, bool open, bool linkPanel);
    ~CFileDialogEx() override;

    bool HasLinkPanel() const { return m_linkPanel; }
    // The check box's state after the dialog (false without the panel).
    bool GetLinkToAnother() const { return m_panel.GetLinkToAnother(); }
    const std::string& GetDataSource() const { return m_panel.GetDataSource(); }

    // The logic behind the panel, for the hook and for tests.
    CLinkPanelState& Panel() { return m_panel; }

private:
    class LinkPanelHook;

    tvplatform::IUiServices& m_ui;
    bool m_linkPanel;
    CLinkPanelState m_panel;
    std::unique_ptr<LinkPanelHook> m_hook;
};
