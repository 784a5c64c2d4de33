/*
 * Lays out a toolbar and a body window, paints the frame around the body and watches the shown
 * document. The pane is registered as close observer while m_document is set, so changes to that
 * pointer go through SetDocument, except when the document itself is closing.
 */
#include "shell/ui/DocumentPane.h"

#include "document/ProjectDocument.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toolbar.h>

#include <algorithm>

CDocumentPane::CDocumentPane(wxWindow* parent, wxWindowID id, const wxString& name)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name)
{
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        AdjustLayout();
        event.Skip();
    });
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        // Created before the early return because a paint handler must create a wxPaintDC even
        // when it draws nothing.
        wxPaintDC dc(this);
        if (!m_body)
            return;
        const wxRect body = m_body->GetRect();
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(body.x - 1, body.y - 1, body.width + 2, body.height + 2);
    });
}

CDocumentPane::~CDocumentPane()
{
    // Unregisters the pane, so the document does not call a destroyed observer.
    SetDocument(nullptr);
}

void CDocumentPane::SetPaneWindows(wxToolBar* toolBar, wxWindow* body)
{
    m_toolBar = toolBar;
    m_body = body;
    AdjustLayout();
}

void CDocumentPane::AdjustLayout()
{
    // A size event may come before SetPaneWindows.
    if (!m_toolBar || !m_body)
        return;
    const wxSize client = GetClientSize();
    const int barHeight = m_toolBar->GetBestSize().GetHeight();
    m_toolBar->SetSize(0, 0, client.GetWidth(), barHeight);
    // In a 200 by 300 pane with a 30 pixel bar the body is 198 by 268 at (1, 31), leaving one
    // pixel around it for the frame.
    m_body->SetSize(1, barHeight + 1, std::max(0, client.GetWidth() - 2), std::max(0, client.GetHeight() - barHeight - 2));
}

void CDocumentPane::SetDocument(CProjectDocument* document)
{
    if (document == m_document)
        return;
    if (m_document)
        m_document->RemoveCloseObserver(this);
    m_document = document;
    if (m_document)
        m_document->AddCloseObserver(this);
}

void CDocumentPane::OnDocumentClosing(CProjectDocument* document)
{
    if (document != m_document)
        return;
    // The document dropped us from its list already.
    m_document = nullptr;
    // Called last, so the derived pane already sees GetDocument() return null.
    OnShownDocumentClosed();
}
