#pragma once

#include "document/ActionManager.h"
#include "document/DocumentFixture.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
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

    // A format action of the style of a view kind, with its label and its own code.
    struct SActivationCase
    {
        const char* label;
        int kind;
        int code;
        std::function<std::unique_ptr<CAction>(CBaseViewStyle*)> make;
    };
    // The activation step: done with its view current, the action commits (2) before its change
    // and ends with its own code; undone with another view current, it makes its view current
    // and ends with 1, committing nothing. Both mark the style changed; the action carries its
    // label.
    void ExpectActivation(const SActivationCase& c)
    {
        SCOPED_TRACE(std::string(c.label) + " of view kind " + std::to_string(c.kind));
        const int kind = c.kind;
        const int code = c.code;
        MakeCurrent(kind);
        ViewOfKind(kind).m_changed = 0;
        Add(c.make(&ViewOfKind(kind)));
        EXPECT_EQ(UndoText(), std::string("Undo ") + c.label);
        EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, code}));
        EXPECT_EQ(ViewOfKind(kind).m_changed, 1);
        MakeCurrent(kind == 0 ? 2 : 0);
        ViewOfKind(kind).m_changed = 0;
        Undo();
        EXPECT_EQ(CurrentKind(), kind);
        const std::vector<int> codes = Codes();
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), HINT_REBUILD_VIEW);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), HINT_COMMIT_EDIT), 0);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0);
        EXPECT_EQ(ViewOfKind(kind).m_changed, 1);
    }
};
