/*
 * Tests the task navigator in two layers. The planning tests set up an outline and a grouping, let
 * PlanNavigatorTree turn them into a flat list of items and compare that list as a short text;
 * key, menu and command decisions are checked as plain functions. The pane tests put a real pane
 * in a shown frame, attach it to the document and drive its tree by calls and events. Their
 * results show in three places: hints received by the view, commands passed to the sender, and the
 * document's list of done actions.
 */
#include "platform/CommandIds.h"
#include "shell/ui/TaskNavigatorPane.h"

#include "shell/ui/ViewTree.h"

#include "document/DocumentFixture.h"
#include "support/PopupMenuWatch.h"
#include "support/WxTestApp.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Handles pending events in three rounds with a short sleep between, so that events which arrive
// late, or which a handler posts in an earlier round, are handled as well.
void Pump()
{
    for (int i = 0; i < 3; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// A project of six tasks without a working set (rows are task indexes, keys 1-6):
// T1 (summary) with T2 and T3, T4 (summary) with T5, then T6.
class TaskNavigatorTest : public DocumentTest
{
protected:
    // Each number is the outline level of one task: a 2 hangs under the closest 1 before it.
    TaskNavigatorTest() { MakeOutline({1, 2, 2, 1, 2, 1}); }
    CGroupSpec& Grouping() { return Doc().GetGroupSpec(); }
};

// The tree in pre-order: each key (or "..."), "-" after a collapsed parent, its children in
// brackets.
std::string Shape(const NavigatorTree& tree)
{
    // A std::function, because the lambda calls itself and therefore needs a named type to capture
    // by reference. Each call scans the whole list for items with the given parent, so siblings
    // come out in list order.
    std::function<std::string(int)> children = [&](int parent) {
        std::string text;
        for (std::size_t i = 0; i < tree.items.size(); ++i) {
            const NavigatorItem& item = tree.items[i];
            // parent is an index into tree.items, not a task key, and -1 marks the top level.
            if (item.parent != parent)
                continue;
            if (!text.empty())
                text += ',';
            text += item.placeholder ? std::string("...") : std::to_string(item.key);
            const std::string inner = children(static_cast<int>(i));
            // The "-" is written along with the brackets, so a collapsed item without children
            // looks like an expanded one.
            if (!inner.empty())
                text += (item.expanded ? "" : "-") + ("[" + inner + "]");
        }
        return text;
    };
    return children(-1);
}

TEST_F(TaskNavigatorTest, TheTreeFollowsTheViewsOutlineState)
{
    struct Case {
        const char* name;
        std::function<void(CGroupSpec&, CProjectRecords&)> setUp;
        const char* shape;
        std::vector<TaskKey> hiddenParents;
        TaskKey current; // the key of the current item; kNoTaskKey for none
    };
    // When some subtasks are hidden they are left out: hiding 2 gives "1[3]". When all of them are
    // hidden they stay in the tree under a collapsed parent, "1-[2,3]", so that expanding it can
    // bring them back. A hidden task of the top level counts for parent key 0, which is why hiding
    // 6 and 5 reports {0, 4}. A summary without child rows gets a placeholder child to expand.
    // With the project summary shown, item 0 is current although the case sets no current key.
    const Case cases[] = {
        {"everything", [](CGroupSpec&, CProjectRecords&) {}, "1[2,3],4[5],6", {}, kNoTaskKey},
        {"the project summary at the top",
         [](CGroupSpec& g, CProjectRecords&) { g.SetProjectSummary(true); }, "0[1[2,3],4[5],6]", {}, 0},
        {"a collapsed summary", [](CGroupSpec& g, CProjectRecords&) { g.SetCollapsedKeys({4}); }, "1[2,3],4-[5],6",
         {}, kNoTaskKey},
        {"one subtask hidden", [](CGroupSpec& g, CProjectRecords&) { g.SetHiddenKeys({2}); }, "1[3],4[5],6", {1},
         kNoTaskKey},
        {"every subtask hidden: collapsed with them",
         [](CGroupSpec& g, CProjectRecords&) { g.SetHiddenKeys({3, 2}); }, "1-[2,3],4[5],6", {1}, kNoTaskKey},
        {"hidden under a collapsed summary",
         [](CGroupSpec& g, CProjectRecords&) {
             g.SetCollapsedKeys({1});
             g.SetHiddenKeys({2});
         },
         "1-[2,3],4[5],6", {1}, kNoTaskKey},
        {"hidden by the records", [](CGroupSpec&, CProjectRecords& r) { r.OutlineState().SetHiddenKeys({6, 5}); }, "1[2,3],4-[5]",
         {0, 4}, kNoTaskKey},
        {"a focus branch at the top",
         [](CGroupSpec& g, CProjectRecords&) {
             g.SetFocusKey(4);
             g.SetCurrentKey(5);
         },
         "4[5]", {}, 5},
        {"a summary without child rows",
         [](CGroupSpec&, CProjectRecords& r) { r.GetTaskDataAt(6)->SetFlag(FID_SUMMARY, 1); }, "1[2,3],4[5],6-[...]",
         {}, kNoTaskKey},
        {"a hidden current task", [](CGroupSpec& g, CProjectRecords&) {
             g.SetCurrentKey(3);
             g.SetHiddenKeys({3});
         },
         "1[2],4[5],6", {1}, kNoTaskKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupSpec& grouping = Grouping();
        // The cases share one document, so the state that an earlier case may have changed is put
        // back before setUp runs. A new case that touches other state needs its reset here.
        grouping.ResetOutlineState();
        grouping.SetProjectSummary(false);
        Records().OutlineState().ClearHiddenKeys();
        Records().GetTaskDataAt(6)->SetFlag(FID_SUMMARY, 0);
        c.setUp(grouping, Records());
        const NavigatorTree tree = PlanNavigatorTree(Records(), grouping);
        EXPECT_EQ(Shape(tree), c.shape);
        EXPECT_EQ(tree.keysWithHiddenSubtasks, c.hiddenParents);
        // currentItem is an index into items and negative when there is none, so it is translated
        // to a key before comparing.
        const TaskKey current = tree.currentItem < 0 ? kNoTaskKey : tree.items[tree.currentItem].key;
        EXPECT_EQ(current, c.current);
        for (const NavigatorItem& item : tree.items) {
            // Task 6 is a summary in just one case, which is recognised by the placeholder at the
            // end of the list. The placeholder itself is not bold.
            const bool summary = item.key == 0 || item.key == 1 || item.key == 4 || (item.key == 6 && tree.items.back().placeholder);
            EXPECT_EQ(item.bold, !item.placeholder && summary) << item.key;
        }
    }
}

TEST_F(TaskNavigatorTest, ARowHiddenBelowAHiddenParentHangsUnderTheOutlineAbove)
{
    // T4 hidden with a subtask of its own left shown: the subtask cannot hang under T4 and
    // must not hang under T2, the last item of its level in an earlier branch.
    NewDocument();
    // The levels give T1[T2] and T3[T4[T5],T6]. With T4 hidden, T5 moves up to T3 and stands
    // beside T6, hence "1[2],3[5,6]".
    MakeOutline({1, 2, 1, 2, 3, 2});
    Grouping().SetHiddenKeys({4});
    EXPECT_EQ(Shape(PlanNavigatorTree(Records(), Grouping())), "1[2],3[5,6]");
}

TEST_F(TaskNavigatorTest, KeysMenusAndCommands)
{
    struct KeyCase {
        int code;
        bool control;
        NavigatorKeyAction action;
    };
    // Ctrl+C is swallowed, while a plain C keeps its default handling and can serve the search by
    // first letter.
    const KeyCase keys[] = {
        {WXK_DELETE, false, NavigatorKeyAction::SendDelete}, {WXK_INSERT, false, NavigatorKeyAction::SendInsert},
        {WXK_F2, false, NavigatorKeyAction::EditLabel},      {'C', true, NavigatorKeyAction::Swallow},
        {'C', false, NavigatorKeyAction::Default},           {WXK_DOWN, false, NavigatorKeyAction::Default},
    };
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(DecideNavigatorKey(k.code, k.control), k.action);
    }
    // Both arguments have to be true for the task menu; the other combinations tested give the
    // code menu.
    EXPECT_EQ(DecideNavigatorMenu(true, true), NavigatorMenu::TaskActions);
    EXPECT_EQ(DecideNavigatorMenu(true, false), NavigatorMenu::Codes);
    EXPECT_EQ(DecideNavigatorMenu(false, true), NavigatorMenu::Codes);
    // The modes are 0 for no codes, 1 for full and 2 for short ones. A command that is not a code
    // command, such as 135, gives -1.
    EXPECT_EQ(CodeModeOfCommand(ID_NAVIGATOR_FULL_CODES), 1);
    EXPECT_EQ(CodeModeOfCommand(ID_NAVIGATOR_SHORT_CODES), 2);
    EXPECT_EQ(CodeModeOfCommand(ID_NAVIGATOR_NO_CODES), 0);
    EXPECT_EQ(CodeModeOfCommand(135), -1);
}

// The pane in a bare frame, with a recorder of the commands sent to the views.
class TaskNavigatorPaneTest : public TaskNavigatorTest
{
protected:
    TaskNavigatorPaneTest()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Tasks", wxPoint(40, 40), wxSize(300, 400)); // deleted by Destroy
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_pane = new CTaskNavigatorPane(m_frame);
        // The sender takes the place of real command routing: it checks that the fixture's view is
        // addressed and keeps the command numbers in order of arrival.
        m_pane->SetViewCommandSender([this](CView* view, int command) {
            EXPECT_EQ(view, &m_view);
            sent.push_back(command);
        });
        sizer->Add(m_pane, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        // The frame is shown and its events are handled before the tree is filled, so the pane has
        // its size by then. The hints are cleared last, so tests see just those they cause.
        Pump();
        m_pane->RebuildTree(&Doc());
        m_view.hints.clear();
    }
    ~TaskNavigatorPaneTest() override
    {
        // Destroy queues a top-level frame for deletion. Pump gives the event loop time to carry
        // it out while the fixture's members and the document still exist.
        m_frame->Destroy();
        Pump();
    }

    CViewTree& Tree() { return *m_pane->GetTree(); }
    // Gives a negative number for a key without an item. Look items up again after a rebuild, as
    // their numbers may change.
    int Item(TaskKey key) { return m_pane->FindItem(key); }
    std::string Label(TaskKey key) { return Tree().GetItemText(Item(key)).utf8_string(); }
    int Count(int code)
    {
        int count = 0;
        for (int c : m_view.Codes())
            count += c == code;
        return count;
    }
    // Builds the key event by hand and hands it to the tree directly, so the test depends on
    // neither the keyboard focus nor the display. It sends a key-down event; arrows and letters
    // are tested with wxEVT_CHAR instead.
    void PressKey(int code, bool control)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_controlDown = control;
        event.SetEventObject(&Tree());
        Tree().GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_frame = nullptr;
    CTaskNavigatorPane* m_pane = nullptr;
    std::vector<int> sent;
};

TEST_F(TaskNavigatorPaneTest, LabelsFollowTheCodeModeAndTheSameModeDoesNotRedraw)
{
    ASSERT_EQ(Records().Settings().GetNavigatorCodes(), 1);
    EXPECT_EQ(Label(2), "1.1 T2");
    EXPECT_TRUE(Tree().IsBold(Item(1)));
    EXPECT_FALSE(Tree().IsBold(Item(2)));
    // Setting the mode that is already active returns false.
    EXPECT_FALSE(m_pane->SetCodeMode(1));
    struct Case {
        int command;
        const char* label;
    };
    const Case cases[] = {
        {ID_NAVIGATOR_SHORT_CODES, "1 T2"}, {ID_NAVIGATOR_NO_CODES, "T2"}, {ID_NAVIGATOR_FULL_CODES, "1.1 T2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        m_pane->RunCommand(c.command);
        EXPECT_EQ(Label(2), c.label);
        // Exactly one of the three commands is checked at a time, the one run last.
        for (int id : {ID_NAVIGATOR_FULL_CODES, ID_NAVIGATOR_SHORT_CODES, ID_NAVIGATOR_NO_CODES}) {
            bool enabled = false, checked = false;
            m_pane->GetCommandState(id, enabled, checked);
            EXPECT_TRUE(enabled);
            EXPECT_EQ(checked, id == c.command) << id;
        }
    }
    m_pane->RebuildTree(nullptr);
    // Starts as true, so the check below passes only if GetCommandState clears it for a pane
    // without a document.
    bool enabled = true, checked = true;
    m_pane->GetCommandState(ID_NAVIGATOR_FULL_CODES, enabled, checked);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(Tree().GetCount(), 0u);
}

TEST_F(TaskNavigatorPaneTest, RenamingEditsTheNameAloneAndEscapeKeepsIt)
{
    const int before = Doc().GetActionManager().GetDoneCount();
    // Escape: the edit showed the Name alone and nothing changes.
    Tree().EditLabel(Item(2));
    // The test stops here if no edit control opened, since the next lines dereference it.
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    EXPECT_EQ(Tree().GetEditControl()->GetValue(), "T2");
    Tree().GetEditControl()->SetValue("Walls");
    // The argument means cancel: true drops the typed text as Escape does, and false further down
    // accepts it.
    Tree().EndEditLabel(true);
    Pump();
    EXPECT_EQ(Text(2, FID_NAME), "T2");
    EXPECT_EQ(Label(2), "1.1 T2");
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), before);

    Tree().EditLabel(Item(2));
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    Tree().GetEditControl()->SetValue("Walls");
    Tree().EndEditLabel(false);
    Pump();
    EXPECT_EQ(Text(2, FID_NAME), "Walls");
    EXPECT_EQ(Label(2), "1.1 Walls");
    // The rename is a single action, so one Undo brings "T2" back.
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), before + 1);
    Doc().GetActionManager().Undo();
    EXPECT_EQ(Text(2, FID_NAME), "T2");
}

TEST_F(TaskNavigatorPaneTest, OnlyTheUsersSelectionAndExpansionReachTheViews)
{
    // SelectTask and ExpandTask are calls from the program: they change the tree but send no hint,
    // so a change that came from a view is not reported back to the views. The 1 collapses the
    // item.
    m_pane->SelectTask(3);
    EXPECT_EQ(Tree().GetSelection(), Item(3));
    m_pane->ExpandTask(4, 1);
    EXPECT_FALSE(Tree().IsExpanded(Item(4)));
    EXPECT_TRUE(m_view.hints.empty());

    // A selection made on the tree itself counts as the user's and reaches the view with the task
    // key as its value.
    Tree().SelectItem(Item(2));
    ASSERT_EQ(Count(HINT_SELECT_TASK), 1);
    EXPECT_EQ(m_view.hints.back().value, 2);
    Tree().Expand(Item(4));
    ASSERT_FALSE(m_view.hints.empty());
    EXPECT_EQ(m_view.hints.back().code, HINT_EXPAND_TASK);
    EXPECT_EQ(m_view.hints.back().value, 4);
    // The result field carries the new state: 2 for expanded, where ExpandTask above took 1 for
    // collapsed.
    EXPECT_EQ(m_view.hints.back().result, 2);
}

TEST_F(TaskNavigatorPaneTest, ExpandingASummaryWithHiddenSubtasksUnhidesThem)
{
    Grouping().SetHiddenKeys({2, 3});
    // The grouping was changed directly, so the tree has to be rebuilt before it shows both
    // subtasks under a collapsed T1.
    m_pane->RebuildTree(&Doc());
    EXPECT_FALSE(Tree().IsExpanded(Item(1)));
    EXPECT_EQ(m_pane->GetKeysWithHiddenSubtasks(), std::vector<TaskKey>{1});
    Tree().Expand(Item(1));
    Pump();
    // Expanding T1 clears the hidden keys of both subtasks, and T1 then leaves the list of parents
    // with hidden subtasks.
    EXPECT_TRUE(Grouping().GetHiddenKeys().empty());
    EXPECT_TRUE(m_pane->GetKeysWithHiddenSubtasks().empty());
    ASSERT_GE(Item(2), 0);
    EXPECT_TRUE(Tree().IsExpanded(Item(1)));
    // T1 stays expanded through the change, yet the view hears of the expansion once.
    EXPECT_EQ(Count(HINT_EXPAND_TASK), 1);
}

TEST_F(TaskNavigatorPaneTest, KeysGoToTheFirstView)
{
    Tree().SelectItem(Item(2));
    PressKey(WXK_DELETE, false);
    PressKey(WXK_INSERT, false);
    PressKey('C', true);
    // Ctrl+C is missing here because the navigator swallows it; Delete and Insert arrive as
    // commands in the order pressed.
    EXPECT_EQ(sent, (std::vector<int>{ID_EDIT_DELETE_TASK, ID_EDIT_INSERT_AFTER}));
}

TEST_F(TaskNavigatorPaneTest, ArrowsAndLettersMoveTheSelectionAndTheExpansion)
{
    // Sends a character event with the code in both the key and the Unicode field, so letters and
    // special keys take the same way in.
    auto type = [this](int code) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_uniChar = code;
        event.SetEventObject(&Tree());
        Tree().GetEventHandler()->ProcessEvent(event);
    };
    // Without codes the labels begin with "T", which the step 't' needs; with codes they would
    // begin with a digit.
    m_pane->SetCodeMode(0);
    Tree().SelectItem(Item(1));
    struct Step {
        int key;
        TaskKey selected;
        bool oneExpanded;
    };
    // Each step starts where the last one ended. Left on the childless T2 goes up to T1, and a
    // second Left collapses T1, so Down skips 2 and 3 and lands on 4. Right works in two stages as
    // well: first it expands T1, then it enters T2.
    const Step steps[] = {
        {WXK_DOWN, 2, true}, {WXK_LEFT, 1, true},  // no children: up to the parent
        {WXK_LEFT, 1, false}, {WXK_DOWN, 4, false}, // the collapsed rows are skipped
        {'t', 5, false},                            // the next label starting with the letter
        {WXK_HOME, 1, false}, {WXK_RIGHT, 1, true}, {WXK_RIGHT, 2, true}, {WXK_END, 6, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        type(step.key);
        EXPECT_EQ(Tree().GetSelection(), Item(step.selected));
        EXPECT_EQ(Tree().IsExpanded(Item(1)), step.oneExpanded);
    }
    // Two steps change the expansion, the Left that collapses T1 and the Right that expands it.
    // The other steps add no expansion hint.
    EXPECT_EQ(Count(HINT_EXPAND_TASK), 2);
    EXPECT_EQ(m_view.hints.back().value, 6);

    // Collapsing the parent of the selected item selects the parent.
    Tree().SelectItem(Item(5));
    Tree().Collapse(Item(4));
    EXPECT_EQ(Tree().GetSelection(), Item(4));
    // Five of the six tasks have a row now: T5 is out of sight under T4, while T1 is expanded
    // again.
    EXPECT_EQ(Tree().GetRows().GetRowCount(), 5);
}

// A right click on an item opens the task menu: items of ids the toolkit takes, the commands the
// view does not take greyed, a chosen one sent with its own number. Before, every item whose
// command number lies above 32,767 raised an assertion, and every command was offered enabled.
TEST_F(TaskNavigatorPaneTest, TheTaskMenuOffersWhatTheViewTakesUnderItsOwnNumbers)
{
    m_pane->SetViewCommandQuery([this](CView* view, int command) {
        EXPECT_EQ(view, &m_view);
        return command == ID_EDIT_COPY || command == ID_EDIT_INSERT_AFTER; // Copy, Insert Task After
    });
    std::vector<std::string> assertions;
    // The assert handler is a plain function pointer, so its lambda cannot capture; it reaches the
    // local vector through this static pointer.
    static std::vector<std::string>* s_assertions = nullptr;
    s_assertions = &assertions;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString& file, int line, const wxString&, const wxString& condition, const wxString&) {
            s_assertions->push_back(file.utf8_string() + "(" + std::to_string(line) + "): " + condition.utf8_string());
        });
    // A point on the label of T2.
    wxPoint onLabel = wxDefaultPosition;
    for (int y = 1; y < Tree().GetClientSize().y && onLabel == wxDefaultPosition; y += 2)
        for (int x = 1; x < Tree().GetClientSize().x && onLabel == wxDefaultPosition; x += 3) {
            int flags = 0;
            // The area is searched in steps of 3 by 2 pixels until a point hits the label of T2,
            // so the test needs no knowledge of fonts or indents. The 6 pixels added move the
            // click off the edge of the label.
            if (Tree().HitTest(wxPoint(x, y), flags) == Item(2) && (flags & CViewTree::HIT_ON_LABEL))
                onLabel = wxPoint(x + 6, y);
        }
    ASSERT_NE(onLabel, wxDefaultPosition);

    tvtest::PopupMenuWatch menu(Tree(), "Copy");
    m_frame->Raise();
    wxUIActionSimulator mouse;
    mouse.MouseMove(Tree().ClientToScreen(onLabel));
    Pump();
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    // Waits for the chosen command for at most 100 rounds, which is at least 1.5 seconds of
    // sleeping, and stops as soon as one is sent.
    for (int i = 0; i < 100 && sent.empty(); ++i)
        Pump();
    // Put back before the results are checked, so later assertions go to the earlier handler and
    // not to this test's vector.
    wxSetAssertHandler(previous);
    if (!menu.Opened())
        GTEST_SKIP() << "the simulated right click did not reach the tree on this display";
    EXPECT_EQ(assertions, std::vector<std::string>{});
    for (const auto& [label, enabled] : menu.Items()) {
        SCOPED_TRACE(label);
        // Commands the query refuses stay in the menu but are greyed; the two it takes are
        // enabled.
        EXPECT_EQ(enabled, label == "Copy" || label == "Insert Task After");
    }
    EXPECT_EQ(sent, std::vector<int>{ID_EDIT_COPY});
}

TEST_F(TaskNavigatorPaneTest, AClosedDocumentEmptiesTheTree)
{
    ASSERT_GT(Tree().GetCount(), 0u);
    NewDocument(); // the old document is destroyed
    // The pane lets go of the document by itself: the test makes no RebuildTree(nullptr) call.
    EXPECT_EQ(m_pane->GetDocument(), nullptr);
    EXPECT_EQ(Tree().GetCount(), 0u);
    // Both calls have to cope with a pane that has no document, and neither may bring an item
    // back.
    m_pane->SetCodeMode(0);
    m_pane->InvalidateTaskItem(2, true);
    EXPECT_LT(Item(2), 0);
}

} // namespace
