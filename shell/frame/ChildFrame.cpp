#include "shell/frame/ChildFrame.h"

#include "document/ProjectDocument.h"
#include "shell/frame/PlaceholderView.h"
#include "styles/BaseViewStyle.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"

#include <wx/sizer.h>

namespace {
constexpr int kTaskSheetClass = 287;
} // namespace

CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CProjectDocument> document)
    : wxAuiMDIChildFrame(parent, wxID_ANY, wxString::FromUTF8(document->GetTitle())), m_document(std::move(document))
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    const CBaseViewStyle* style = m_document->GetCurrentViewStyle();
    CreateView(style ? style->GetViewKindId() : 0);
    Bind(wxEVT_ACTIVATE, &CChildFrame::OnActivate, this);
}

CChildFrame::~CChildFrame()
{
    // The view goes before the document it is registered with.
    delete m_view;
    m_view = nullptr;
    delete m_sheet;
    m_sheet = nullptr;
}

void CChildFrame::CreateView(int viewClass)
{
    m_viewClass = viewClass;
    wxWindow* window = nullptr;
    if (viewClass == kTaskSheetClass) {
        m_sheet = new CTaskSheetViewWindow(this, *m_document);
        window = m_sheet;
    } else {
        m_view = new CPlaceholderView(this, m_document.get());
        window = m_view;
    }
    GetSizer()->Add(window, 1, wxEXPAND);
    Layout();
}

bool CChildFrame::ReplaceView(int viewClass)
{
    if (viewClass == m_viewClass)
        return false;
    GetSizer()->Clear(false);
    delete m_view;
    m_view = nullptr;
    delete m_sheet;
    m_sheet = nullptr;
    CreateView(viewClass);
    PostViewActivated();
    return true;
}

void CChildFrame::PostViewActivated()
{
    if (m_sheet)
        m_sheet->PostActivated();
    else if (m_view)
        m_view->PostActivated();
}

void CChildFrame::UpdateTitle()
{
    SetTitle(wxString::FromUTF8(m_document->GetTitle()));
}

void CChildFrame::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive())
        PostViewActivated();
    event.Skip();
}
