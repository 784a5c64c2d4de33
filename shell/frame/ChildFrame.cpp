#include "shell/frame/ChildFrame.h"

#include "document/ProjectDocument.h"
#include "shell/frame/PlaceholderView.h"

#include <wx/sizer.h>

CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CProjectDocument> document)
    : wxAuiMDIChildFrame(parent, wxID_ANY, wxString::FromUTF8(document->GetTitle())), m_document(std::move(document))
{
    m_view = new CPlaceholderView(this, m_document.get());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_ACTIVATE, &CChildFrame::OnActivate, this);
}

CChildFrame::~CChildFrame()
{
    // The view goes before the document it is registered with.
    delete m_view;
    m_view = nullptr;
}

void CChildFrame::UpdateTitle()
{
    SetTitle(wxString::FromUTF8(m_document->GetTitle()));
}

void CChildFrame::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive() && m_view)
        m_view->PostActivated();
    event.Skip();
}
