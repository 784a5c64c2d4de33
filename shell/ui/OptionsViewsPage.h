#pragma once

#include "shell/ui/OptionsLogic.h"

#include <wx/panel.h>

#include <array>
#include <functional>
#include <string>

class wxChoice;
class wxTextCtrl;
namespace tvplatform {
class IUiServices;
}

// The Options sheet's "Files && Views" page: the documents and views folders, what happens to
// changed views on closing, the initial view type and the default view of each kind, chosen
// from the views the folder holds.
class COptionsViewsPage : public wxPanel
{
public:
    // Asks for a folder with a title, starting at the folder given; false when cancelled.
    using FolderChooser = std::function<bool(const std::string& title, std::string& folder)>;

    // Status texts and questions go to the user interface given.
    COptionsViewsPage(wxWindow* parent, tvplatform::IUiServices& ui, const ViewFolderScanner& scan);

    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // The settings to show; the lists are filled from the page's views folder, or from
    // appTemplateFolder when that is empty.
    void SetValues(const FilesViewsValues& values, const std::string& appTemplateFolder);
    // The values as the controls show them.
    const FilesViewsValues& GetValues();
    const ViewNameLists& GetLists() const { return m_lists; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void BrowseDocuments();
    void BrowseViews();

private:
    void FillLists();
    wxChoice* AddChoice(wxWindow* parent, wxSizer* grid, int id, const char* label);

    tvplatform::IUiServices& m_ui;
    ViewFolderScanner m_scan;
    FolderChooser m_chooseFolder;
    FilesViewsValues m_values;
    std::string m_appTemplateFolder;
    ViewNameLists m_lists;
    wxTextCtrl* m_documents = nullptr;
    wxTextCtrl* m_views = nullptr;
    wxChoice* m_saveViews = nullptr;
    wxChoice* m_viewType = nullptr;
    std::array<wxChoice*, VL_COUNT> m_viewLists{};
};
