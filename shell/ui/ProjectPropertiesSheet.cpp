/*
 * Builds the Options dialog from the pages that the selection and the document allow, and moves
 * values between those pages and the settings. The caller constructs the sheet, calls
 * LoadFromSettings, shows it modally and calls StoreSettings after OK, while the sheet still
 * exists. Pages that are not shown keep a null pointer, which the other methods test before use.
 * Until StoreSettings runs, the values taken from the controls stay in the pages.
 */
#include "shell/ui/ProjectPropertiesSheet.h"

#include "document/ProjectDocument.h"
#include "records/ProjectServices.h"
#include "shell/ApplicationState.h"
#include "shell/ui/OptionsAdvancedPage.h"
#include "shell/ui/OptionsLogic.h"
#include "shell/ui/OptionsViewsPage.h"
#include "shell/ui/ScheduleSettingsPage.h"
#include "shell/ui/SummaryInfoPage.h"

#include <wx/bookctrl.h>
#include <wx/button.h>

CProjectPropertiesSheet::CProjectPropertiesSheet(wxWindow* parent, CApplicationState& app,
                                                 const CProjectServices& services, CProjectDocument* document,
                                                 int initialPage, int pageSelection, const ViewFolderScanner& scan)
    : wxPropertySheetDialog(parent, wxID_ANY, "Options"), m_app(app), m_document(document)
{
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    for (int page : OptionsPagesFor(pageSelection, document != nullptr)) {
        wxWindow* window = nullptr;
        switch (page) {
        case OPTIONS_FILES_VIEWS:
            window = m_viewsPage =
                new COptionsViewsPage(book, services.Ui(), scan ? scan : ViewFolderScannerFor(services.Ui()));
            break;
        case OPTIONS_PROPERTIES: window = m_summaryPage = new CSummaryInfoPage(book); break;
        case OPTIONS_SCHEDULE:
            // The page copies its formats from the project's records, so it cannot be built
            // without a document.
            if (document) {
                const CProjectRecords& records = document->GetRecords();
                window = m_schedulePage =
                    new CScheduleSettingsPage(book, records.Settings().DisplayNumbers(),
                                              records.Settings().DisplayDates(), services.Ui(), services.App());
            }
            break;
        case OPTIONS_ADVANCED: window = m_advancedPage = new COptionsAdvancedPage(book, services.Ui()); break;
        default: break;
        }
        if (window)
            book->AddPage(window, OptionsPageCaption(page));
    }
    // The index counts the pages actually added, not the OptionsPage numbers; one out of range is
    // ignored.
    if (initialPage >= 0 && initialPage < static_cast<int>(book->GetPageCount()))
        book->ChangeSelection(initialPage);
    LayoutDialog();

    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CProjectPropertiesSheet::OnPageChanging, this);
    // The event is not skipped, so the dialog's own OK handling does not run and a refusing page
    // keeps the sheet open. EndModal needs the sheet to be shown with ShowModal.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (AcceptPages())
            EndModal(wxID_OK);
    }, wxID_OK);
}

void CProjectPropertiesSheet::LoadFromSettings()
{
    if (m_viewsPage)
        m_viewsPage->SetValues(ReadFilesViews(m_app), m_app.m_templateFolder);
    if (m_advancedPage)
        m_advancedPage->SetValues(ReadAdvanced(m_app));
    if (m_summaryPage && m_document)
        m_summaryPage->SetTexts(ReadProjectTexts(m_document->GetRecords()));
    if (m_schedulePage && m_document)
        m_schedulePage->SetValues(ReadScheduleSettings(m_document->GetRecords()));
}

void CProjectPropertiesSheet::OnPageChanging(wxBookCtrlEvent& event)
{
    // Leaving a page checks it: the Advanced page refuses minutes outside their range.
    const int old = event.GetOldSelection();
    // There is no page to check when none was selected before.
    if (old < 0)
        return;
    wxWindow* page = GetBookCtrl()->GetPage(old);
    // The schedule page has no separate check: reading its controls is the check, so leaving it
    // also takes its values. The other pages can be left freely.
    if ((page == m_advancedPage && !m_advancedPage->Validate()) ||
        (page == m_schedulePage && !m_schedulePage->TransferDataFromWindow()))
        event.Veto();
}

bool CProjectPropertiesSheet::AcceptPages()
{
    // Advanced is checked before any other page takes its values. If the schedule page refuses
    // later, the earlier pages have already taken theirs, which does no harm because nothing is
    // written to the settings yet.
    if (m_advancedPage && (!m_advancedPage->Validate() || !m_advancedPage->TransferDataFromWindow()))
        return false;
    if (m_viewsPage)
        m_viewsPage->TransferDataFromWindow();
    if (m_summaryPage)
        m_summaryPage->TransferDataFromWindow();
    if (m_schedulePage && !m_schedulePage->TransferDataFromWindow())
        return false;
    return true;
}

void CProjectPropertiesSheet::StoreSettings()
{
    if (m_viewsPage)
        StoreFilesViews(m_app, m_viewsPage->GetValues());
    if (m_advancedPage)
        StoreAdvanced(m_app, m_advancedPage->GetValues());
    if (!m_document)
        return;
    // Without the Properties page the texts go through unchanged.
    const CProjectRecords& records = m_document->GetRecords();
    const CProjectInfoAction::Texts texts = m_summaryPage ? m_summaryPage->GetTexts() : ReadProjectTexts(records);
    // Points into the schedule page's own values, so the page must live until the action is made.
    // Null tells MakeProjectInfoAction to carry the schedule values unchanged.
    const CProjectInfoAction::Settings* settings = m_schedulePage ? &m_schedulePage->GetValues().settings : nullptr;
    m_document->GetActionManager().AddAndDo(MakeProjectInfoAction(records, texts, settings));
}
