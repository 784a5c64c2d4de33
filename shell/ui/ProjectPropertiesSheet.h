#pragma once

#include "shell/TemplateFolder.h"

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

class CApplicationState;
class CProjectServices;
class COptionsAdvancedPage;
class COptionsViewsPage;
class CScheduleSettingsPage;
class CProjectDocument;
class CSummaryInfoPage;

// The "Options" sheet: the program's own settings (folders, default views, closing, data from
// Microsoft Project, auto-recover, tooltips, log file) and the active document's summary
// information and schedule settings. The caller fills it (LoadFromSettings), shows it and, after OK, stores it
// (StoreSettings): the settings take the pages' values, and an active document records one
// "Project Information" action, whichever pages were shown. Cancel changes nothing.
class CProjectPropertiesSheet : public wxPropertySheetDialog
{
public:
    // The pages for the selection (-1 all the document allows; 0 Files && Views; 1 Properties
    // and 2 the schedule page, with a document); initialPage is the index of the page shown first.
    // The pages report to the services' user interface and write its profile; the views folder
    // is listed by scan (without one, by ScanViewFolder with that user interface).
    CProjectPropertiesSheet(wxWindow* parent, CApplicationState& app, const CProjectServices& services,
                            CProjectDocument* document, int initialPage, int pageSelection,
                            const ViewFolderScanner& scan = {});

    void LoadFromSettings();
    void StoreSettings();
    // What OK does before the sheet closes: every page checks and takes its controls' values;
    // false (the sheet stays open) when one refuses.
    bool AcceptPages();

    COptionsViewsPage* GetViewsPage() const { return m_viewsPage; }
    CSummaryInfoPage* GetSummaryPage() const { return m_summaryPage; }
    CScheduleSettingsPage* GetSchedulePage() const { return m_schedulePage; }
    COptionsAdvancedPage* GetAdvancedPage() const { return m_advancedPage; }

private:
    void OnPageChanging(wxBookCtrlEvent& event);

    CApplicationState& m_app;
    CProjectDocument* m_document;
    COptionsViewsPage* m_viewsPage = nullptr;
    CSummaryInfoPage* m_summaryPage = nullptr;
    CScheduleSettingsPage* m_schedulePage = nullptr;
    COptionsAdvancedPage* m_advancedPage = nullptr;
};
