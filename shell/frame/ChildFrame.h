#pragma once

#include <wx/aui/aui.h>

#include <memory>

class CProjectDocument;
class CWBSViewWindow;

// The window of one open document: a tab of the main frame's document area that owns the
// document and shows its view: the WBS chart for a WBS view style, the placeholder for the
// kinds whose views are still to come.
class CChildFrame : public wxAuiMDIChildFrame
{
public:
    CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CProjectDocument> document);
    ~CChildFrame() override;

    CProjectDocument& GetDocument() { return *m_document; }
    // The view's window (the chart's host or the placeholder).
    wxWindow* GetViewWindow() { return m_view; }
    // The WBS chart's window when the frame shows one, else null.
    CWBSViewWindow* GetWBSView() { return m_wbsView; }
    // The view-kind number of the shown view (285 WBS chart); the placeholder stands for the
    // kind it was made for.
    int GetViewClass() const { return m_wbsView ? 285 : m_placeholderClass; }
    // Shows a view of the class in place of the current one; false when the class has no view
    // here (the frame keeps its view).
    bool ReplaceView(int viewClass);
    // Posts command 32860 (view activated) to the main window.
    void PostActivated();
    // The tab and title text: the document's title.
    void UpdateTitle();

    // The view's commands: false when the view has none for the id.
    bool OnViewCommand(int id);
    bool OnUpdateViewCommand(class CCommandUpdate& update);

private:
    void OnActivate(wxActivateEvent& event);
    void ShowView(int viewClass);
    void DestroyView();

    std::unique_ptr<CProjectDocument> m_document;
    wxWindow* m_view = nullptr;
    CWBSViewWindow* m_wbsView = nullptr;
    int m_placeholderClass = 0;
};
