#include "tasksheet/ui/TaskSheetViewWindow.h"

#include "document/ProjectDocument.h"
#include "platform/ui/GridHostWindow.h"
#include "tasksheet/view/ProjectTaskSheetView.h"

#include <wx/app.h>
#include <wx/sizer.h>

CTaskSheetViewWindow::CTaskSheetViewWindow(wxWindow* parent, CProjectDocument& document, STaskSheetFrameHooks hooks)
    : wxWindow(parent, wxID_ANY)
{
    CProjectTaskSheetView::RegisterGridClass();
    m_host = new tvplatform::GridHostWindow(this, wxID_ANY, kGridControlId, kMyGridWindowClass);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_host, 1, wxEXPAND);
    SetSizer(sizer);
    m_view = std::make_unique<CProjectTaskSheetView>(document);
    m_view->AttachGridWindow(m_host->Grid());
    m_view->SetFrameHooks(std::move(hooks));
    CProjectTaskSheetView* view = m_view.get();
    m_host->SetOwnerNotifyHandler(
        [view](const tvplatform::NotifyHeader& header, tvplatform::LParam record) { return view->OnGridNotify(header, record); });
    m_view->OnInitialUpdate();
    m_host->SyncFromChild();
}

CTaskSheetViewWindow::~CTaskSheetViewWindow()
{
    // The view leaves the document before the grid's window goes.
    m_view.reset();
}

void CTaskSheetViewWindow::PostActivated()
{
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
        wxCommandEvent event(wxEVT_MENU, ID_VIEW_ACTIVATED);
        wxPostEvent(main, event);
    }
    if (m_host)
        m_host->SetFocus();
}
