#pragma once

#include <wx/aui/aui.h>

#include <memory>

class CProjectDocument;
class CPlaceholderView;

// The window of one open document: a tab of the main frame's document area that owns the
// document and shows its view.
class CChildFrame : public wxAuiMDIChildFrame
{
public:
    CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CProjectDocument> document);
    ~CChildFrame() override;

    CProjectDocument& GetDocument() { return *m_document; }
    CPlaceholderView* GetView() { return m_view; }
    // The tab and title text: the document's title.
    void UpdateTitle();

private:
    void OnActivate(wxActivateEvent& event);

    std::unique_ptr<CProjectDocument> m_document;
    CPlaceholderView* m_view = nullptr;
};
