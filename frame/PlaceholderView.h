#pragma once

#include "document/View.h"

#include <wx/window.h>

class CProjectDocument;

// The document's window until the chart views come: an empty white client area registered
// with the document as a view. When it becomes active it posts command 32860 to the main
// window, as every view does, so the document shows its context page and refreshes the panes.
class CPlaceholderView : public wxWindow, public CView
{
public:
    CPlaceholderView(wxWindow* parent, CProjectDocument* document);
    ~CPlaceholderView() override;

    void OnUpdate(CView* sender, int hint, CProjectUpdateHint* hintObject) override;
    // Posts command 32860 (view activated) to the main window.
    void PostActivated();
    CProjectDocument* GetDocument() const { return m_document; }

private:
    CProjectDocument* m_document;
};
