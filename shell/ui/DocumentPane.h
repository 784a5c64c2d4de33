#pragma once

#include "document/DocumentCloseObserver.h"

#include <wx/panel.h>

class CProjectDocument;
class wxToolBar;

// What the docked panes of a document share: a toolbar across the top at its own height, the
// pane's main window below it one pixel inside on every side, framed in the button-shadow
// colour, and the document shown, forgotten when it closes.
class CDocumentPane : public wxPanel, private IDocumentCloseObserver
{
public:
    ~CDocumentPane() override;

    CProjectDocument* GetDocument() const { return m_document; }

protected:
    CDocumentPane(wxWindow* parent, wxWindowID id, const wxString& name);

    // The two windows to lay out, children of the pane; called once by the pane's constructor.
    void SetPaneWindows(wxToolBar* toolBar, wxWindow* body);
    // Starts or stops watching a document for its closing.
    void SetDocument(CProjectDocument* document);
    // The shown document is closing; it is already forgotten.
    virtual void OnShownDocumentClosed() = 0;

private:
    void OnDocumentClosing(CProjectDocument* document) override;
    void AdjustLayout();

    wxToolBar* m_toolBar = nullptr;
    wxWindow* m_body = nullptr;
    CProjectDocument* m_document = nullptr; // not owned; forgotten when it closes
};
