#pragma once

#include "document/CommandReceiver.h"

#include <wx/aui/aui.h>

#include <memory>

template <class Receiver>
class CCommandTable;
class CProjectDocument;
class CPlaceholderView;
class CTaskSheetViewWindow;
class CWBSViewWindow;
class CNetworkViewWindow;

// The window of one open document: a tab of the main frame's document area that owns the
// document and shows its view: the WBS chart for a WBS view style, the task sheet for the sheet,
// Gantt and swim-lane styles, the placeholder for the kinds whose views are still to come.
class CChildFrame : public wxAuiMDIChildFrame, public ICommandReceiver
{
public:
    CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CProjectDocument> document);
    ~CChildFrame() override;

    CProjectDocument& GetDocument() { return *m_document; }
    const CProjectDocument& GetDocument() const { return *m_document; }
    // The place of the window among those opened since the program started.
    long GetOpenOrder() const { return m_openOrder; }
    // The view's window (the chart's host, the sheet's window or the placeholder).
    wxWindow* GetViewWindow() { return m_view; }
    // The placeholder, the task sheet's or the WBS chart's window when the frame shows it, else null.
    CPlaceholderView* GetView() { return m_placeholder; }
    CTaskSheetViewWindow* GetSheetView() { return m_sheet; }
    CWBSViewWindow* GetWBSView() { return m_wbsView; }
    CNetworkViewWindow* GetNetworkView() { return m_networkView; }
    // The view-kind number of the view shown (285 WBS, 286 network, 287 task sheet); the
    // placeholder stands for the kind it was made for.
    int GetViewClass() const { return m_viewClass; }
    // Shows a new view of the class at the old view's place; false when the class is the one
    // shown.
    bool ReplaceView(int viewClass);
    // The shown view posts that it became active.
    void PostViewActivated();
    // The tab and title texts of the document windows, from their documents' titles.
    void UpdateTitle();

    // The shown view as a receiver of commands: the task sheet, the WBS chart or the network
    // chart; null for the placeholder, a window that takes its commands itself.
    ICommandReceiver* GetCommandView();
    // The window's own commands (it has none yet; print and print preview come to it with the
    // preview); false for every id.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCommandUpdate& update) override;

#ifdef __WXGTK__
    // A document window is a window inside the main frame, not a window of the desktop: what a
    // desktop window does once it is realized (decorations, icons, the busy cursor's check of
    // its modality, the resize grip) asked the toolkit about a window it is not and printed
    // warnings. It does what every child window does.
    void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif

private:
    static const CCommandTable<CChildFrame>& Commands();
    void OnActivate(wxActivateEvent& event);
    // The tab's close button: the document closes as File > Close closes it, asking first
    // whether to save its changes.
    void OnClose(wxCloseEvent& event);
    // Makes the view of the class, the old one already gone.
    void ShowView(int viewClass);
    void DestroyView();

    std::unique_ptr<CProjectDocument> m_document;
    wxWindow* m_view = nullptr;
    CPlaceholderView* m_placeholder = nullptr;
    CTaskSheetViewWindow* m_sheet = nullptr;
    CWBSViewWindow* m_wbsView = nullptr;
    CNetworkViewWindow* m_networkView = nullptr;
    int m_viewClass = 0;
    long m_openOrder = 0;
};
