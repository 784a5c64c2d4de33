/*
 * Ties the view's registration with its document to the window's lifetime, so the document must
 * outlive the window; activation is posted rather than sent, so the main window handles it after
 * the caller returns.
 */
#include "frame/PlaceholderView.h"

#include "document/ProjectDocument.h"

#include <wx/app.h>
#include <wx/event.h>

CPlaceholderView::CPlaceholderView(wxWindow* parent, CProjectDocument* document)
    : wxWindow(parent, wxID_ANY), m_document(document)
{
    SetBackgroundColour(*wxWHITE);
    m_document->AddView(this);
}

CPlaceholderView::~CPlaceholderView()
{
    m_document->RemoveView(this);
}

void CPlaceholderView::OnUpdate(CView*, int, CProjectUpdateHint*) {}

void CPlaceholderView::PostActivated()
{
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
        wxCommandEvent event(wxEVT_MENU, ID_VIEW_ACTIVATED);
        wxPostEvent(main, event);
    }
}
