#pragma once

#include "document/ActionManager.h"
#include "document/DocumentFixture.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"

#include <memory>
#include <vector>

// A document without windows with a view of each kind (0 WBS, 1 network, 2 sheet, 3 Gantt,
// 4 swim lane, 5 Kanban), the WBS chart current, and the recording view; format actions run
// through the document's history.
class StyleActionTest : public DocumentTest
{
protected:
    StyleActionTest()
    {
        Views().EnsureViewOfEachKind(0);
        MakeCurrent(0);
        m_view.hints.clear();
    }

    CViewManager& Views() { return Doc().GetViewManager(); }
    CBaseViewStyle& ViewOfKind(int kind) { return *Views().GetViewStyle(Views().GetLastViewName(kind), 0); }
    CWBSViewStyle& Wbs() { return dynamic_cast<CWBSViewStyle&>(ViewOfKind(0)); }
    CNetworkViewStyle& Network() { return dynamic_cast<CNetworkViewStyle&>(ViewOfKind(1)); }
    CTaskSheetViewStyle& Sheet(int kind = 2) { return dynamic_cast<CTaskSheetViewStyle&>(ViewOfKind(kind)); }
    // Makes the view of the kind current without undo.
    void MakeCurrent(int kind) { Views().SetCurrentViewName(Views().GetLastViewName(kind)); }
    int CurrentKind() { return CViewManager::ViewKindOf(*Doc().GetCurrentViewStyle()); }

    CActionManager& Actions() { return Doc().GetActionManager(); }
    // The history's steps, each with the recording view's hints emptied first.
    void Add(std::unique_ptr<CAction> action)
    {
        m_view.hints.clear();
        Actions().AddAndDo(std::move(action));
    }
    void Undo()
    {
        m_view.hints.clear();
        Actions().Undo();
    }
    void Redo()
    {
        m_view.hints.clear();
        Actions().Redo();
    }
    std::vector<int> Codes() const { return m_view.Codes(); }
    // The last hint the view received.
    const RecordingView::Hint& LastHint() const { return m_view.hints.back(); }
};
