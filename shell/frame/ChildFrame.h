#pragma once

#include <wx/aui/aui.h>

#include <memory>

class CProjectDocument;
class CPlaceholderView;
class CTaskSheetViewWindow;

// The window of one open document: a tab of the main frame's document area that owns the
// document and shows its view.
class CChildFrame : public wxAuiMDIChildFrame
{
public:
    CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CProjectDocument> document);
    ~CChildFrame() override;

    CProjectDocument& GetDocument() { return *m_document; }
    CPlaceholderView* GetView() { return m_view; }
    CTaskSheetViewWindow* GetSheetView() { return m_sheet; }
    // The view-kind number of the view shown (285 WBS, 286 network, 287 task sheet).
    int GetViewClass() const { return m_viewClass; }
    // Shows a new view of the class at the old view's place; false for a class it cannot show.
    bool ReplaceView(int viewClass);
    // The shown view posts that it became active.
    void PostViewActivated();
    // The tab and title text: the document's title.
    void UpdateTitle();

private:
    void OnActivate(wxActivateEvent& event);
    // Makes the view of the class, the old one already gone.
    void CreateView(int viewClass);

    std::unique_ptr<CProjectDocument> m_document;
    CPlaceholderView* m_view = nullptr;
    CTaskSheetViewWindow* m_sheet = nullptr;
    int m_viewClass = 0;
};
