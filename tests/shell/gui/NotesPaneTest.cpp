/*
 * Checks the notes pane in a real frame against a document of three tasks. A test shows a task's
 * notes, puts text in the edit, then runs a command or moves the focus, and reads the result from
 * the document, its undo history and the hints sent to the views. The fixture's view both records
 * those hints and tells the pane which task is current. The last test covers the enabling rules
 * without a window.
 */
#include "shell/ui/NotesEdit.h"
#include "shell/ui/NotesPane.h"

#include "document/DocumentFixture.h"
#include "document/EditTaskFieldAction.h"
#include "support/WxTestApp.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace {

// Several short rounds, since handling one event can queue others and the display needs a moment
// to answer.
void Pump()
{
    for (int i = 0; i < 3; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// The recording view that also answers the current-task query with its current row.
class CurrentRowView : public RecordingView
{
public:
    // Fills in the answer before the base class records the hint, so the query also appears among
    // the recorded codes.
    void OnUpdate(CView* sender, int hint, CProjectUpdateHint* record) override
    {
        if (record && hint == HINT_QUERY_CURRENT_TASK)
            record->m_result = currentRow;
        RecordingView::OnUpdate(sender, hint, record);
    }
    // -1 means that no task is current.
    int currentRow = -1;
};

// A bare frame holding the pane beside another window that can take the focus; a project of
// three tasks under the summary, without a working set (rows are task indexes), the view
// pointing at task 1.
class NotesPaneTest : public DocumentTest
{
protected:
    NotesPaneTest()
    {
        // The base fixture's own view is taken out so that the one which answers the current-task
        // query stands in its place.
        Doc().RemoveView(&m_view);
        Doc().AddView(&m_currentView);
        MakeOutline({1, 1, 1});
        // Gives task 2 notes while tasks 1 and 3 have none. This change does not enter the undo
        // history: the tests count a single action after their first edit.
        Doc().ApplyTaskFieldChange(2, FID_NOTES, "second");
        m_currentView.currentRow = 1;
        // Drops the hints caused by the setup, so that tests count only their own.
        m_currentView.hints.clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Notes", wxPoint(40, 40), wxSize(400, 300)); // deleted by Destroy
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_pane = new CNotesPane(m_frame);
        m_other = new wxTextCtrl(m_frame, wxID_ANY);
        sizer->Add(m_pane, 1, wxEXPAND);
        sizer->Add(m_other, 0, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        Pump();
    }
    ~NotesPaneTest() override
    {
        // Destroy puts off deleting a frame until events are handled, so pumping follows while the
        // base fixture's document is still there.
        m_frame->Destroy();
        Pump();
    }

    CNotesEdit& Edit() { return *m_pane->GetEdit(); }
    std::string EditText() { return Edit().GetValue().utf8_string(); }
    // ChangeValue sets the text without sending a text event and works on a read-only edit too.
    void Type(const std::string& text) { Edit().ChangeValue(wxString::FromUTF8(text)); }
    // The edit loses the focus to a window, as the toolkit reports it.
    void LoseFocusTo(wxWindow* window)
    {
        // In a kill-focus event the window is the one receiving the focus, which is what the pane
        // has to judge by.
        wxFocusEvent event(wxEVT_KILL_FOCUS, Edit().GetId());
        event.SetEventObject(&Edit());
        event.SetWindow(window);
        Edit().ProcessWindowEvent(event);
    }
    // The actions applied.
    int HistoryCount() { return Doc().GetActionManager().GetDoneCount(); }
    void Undo() { Doc().GetActionManager().Undo(); }
    // Counts how often one hint code was recorded.
    int Codes(int code)
    {
        int count = 0;
        for (int c : m_currentView.Codes())
            count += c == code;
        return count;
    }

    CurrentRowView m_currentView;
    wxFrame* m_frame = nullptr;
    CNotesPane* m_pane = nullptr;
    wxTextCtrl* m_other = nullptr;
};

TEST_F(NotesPaneTest, TheActiveViewNamesTheTaskAndAGroupHeaderShowsNothing)
{
    m_currentView.currentRow = 2;
    // Row -1 makes the pane ask the views for the current task: a single query, answered with 2.
    m_pane->ShowTaskNotes(-1, &Doc(), true);
    EXPECT_EQ(Codes(HINT_QUERY_CURRENT_TASK), 1);
    EXPECT_EQ(m_pane->GetShownRow(), 2);
    EXPECT_EQ(EditText(), "second");
    EXPECT_TRUE(Edit().IsEnabled());
    EXPECT_TRUE(Edit().IsEditable());

    // The grouping remembers task 3's key as a group-header row.
    Doc().GetGroupSpec().AddGroupRow(3, 1, "A");
    m_pane->ShowTaskNotes(3, &Doc(), false);
    EXPECT_EQ(m_pane->GetShownRow(), -1);
    EXPECT_EQ(EditText(), "");
    EXPECT_FALSE(Edit().IsEnabled());
    const NotesCommandStates states = m_pane->GetCommandStates();
    // Relies on the command ids being consecutive from Cut to Next.
    for (int id = ID_NOTES_CUT; id <= ID_NOTES_NEXT; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsNotesCommandEnabled(states, id));
        EXPECT_FALSE(m_pane->GetToolBar()->GetToolEnabled(id));
    }
}

TEST_F(NotesPaneTest, ALinkedProjectKeepsExistingNotesReadOnly)
{
    Records().SetDataSourcePath("/plans/Big.mpp");
    struct Case {
        TaskKey key;
        bool readOnly;
    };
    // Task 2 already has notes, so they are locked; task 1 has none and stays open for editing.
    // Copy, Previous and Next work for both.
    const Case cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        m_pane->ShowTaskNotes(static_cast<int>(c.key), &Doc(), true);
        EXPECT_EQ(!Edit().IsEditable(), c.readOnly);
        const NotesCommandStates states = m_pane->GetCommandStates();
        for (int id : {ID_NOTES_CUT, ID_NOTES_PASTE, ID_NOTES_APPLY, ID_NOTES_CLEAR}) {
            EXPECT_EQ(IsNotesCommandEnabled(states, id), !c.readOnly) << id;
            EXPECT_EQ(m_pane->GetToolBar()->GetToolEnabled(id), !c.readOnly) << id;
        }
        for (int id : {ID_NOTES_COPY, ID_NOTES_PREVIOUS, ID_NOTES_NEXT}) {
            EXPECT_TRUE(IsNotesCommandEnabled(states, id)) << id;
            EXPECT_TRUE(m_pane->GetToolBar()->GetToolEnabled(id)) << id;
        }
    }
    // Apply on read-only notes writes nothing.
    m_pane->ShowTaskNotes(2, &Doc(), true);
    // The text does change in the edit, so it is Apply itself that must refuse to write.
    Type("changed");
    m_pane->RunCommand(ID_NOTES_APPLY);
    EXPECT_EQ(Text(2, FID_NOTES), "second");
}

TEST_F(NotesPaneTest, ApplyAndClearRecordOneActionEach)
{
    m_pane->ShowTaskNotes(1, &Doc(), false);
    Type("first notes");
    m_pane->RunCommand(ID_NOTES_APPLY);
    // Applying the same text again must not record a second action, hence the count of 1 below.
    m_pane->RunCommand(ID_NOTES_APPLY);
    EXPECT_EQ(Text(1, FID_NOTES), "first notes");
    EXPECT_EQ(UndoText(), "Undo Edit Task Field");
    EXPECT_EQ(HistoryCount(), 1);
    Undo();
    EXPECT_EQ(Text(1, FID_NOTES), "");

    m_pane->ShowTaskNotes(2, &Doc(), true);
    m_pane->RunCommand(ID_NOTES_CLEAR);
    EXPECT_EQ(EditText(), "");
    EXPECT_EQ(Text(2, FID_NOTES), "");
    // Still 1, because the undo above took back the earlier action.
    EXPECT_EQ(HistoryCount(), 1);
    Undo();
    EXPECT_EQ(Text(2, FID_NOTES), "second");
}

TEST_F(NotesPaneTest, PreviousAppliesBeforeTheViewsMove)
{
    m_pane->ShowTaskNotes(1, &Doc(), false);
    Type("edited");
    m_currentView.hints.clear();
    m_pane->RunCommand(ID_NOTES_PREVIOUS);
    EXPECT_EQ(Text(1, FID_NOTES), "edited");
    // The changed-task hint must be among the codes and the move hint last: once the views have
    // moved, the typed text could no longer be matched to its task.
    const std::vector<int> codes = m_currentView.Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), HINT_PREVIOUS_TASK);
    EXPECT_NE(std::find(codes.begin(), codes.end(), HINT_TASK_CHANGED), codes.end());
    m_pane->RunCommand(ID_NOTES_NEXT);
    EXPECT_EQ(m_currentView.Codes().back(), HINT_NEXT_TASK);
}

// Escape affects the edit alone: it brings back "second" while the document keeps the applied "new
// text".
TEST_F(NotesPaneTest, EscapeAfterApplyShowsTheTextShownBefore)
{
    m_pane->ShowTaskNotes(2, &Doc(), true);
    Type("new text");
    m_pane->RunCommand(ID_NOTES_APPLY);
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(&Edit());
    Edit().ProcessWindowEvent(escape);
    EXPECT_EQ(EditText(), "second");
    EXPECT_EQ(Text(2, FID_NOTES), "new text");
}

// Moving to the toolbar or to the pane itself keeps the edit pending; otherwise a click on a tool
// would already apply it. Leaving for the other control applies it once.
TEST_F(NotesPaneTest, OnlyFocusLeavingThePaneApplies)
{
    m_pane->ShowTaskNotes(1, &Doc(), true);
    Type("typed");
    LoseFocusTo(m_pane->GetToolBar());
    LoseFocusTo(m_pane);
    EXPECT_EQ(Text(1, FID_NOTES), "");
    LoseFocusTo(m_other);
    EXPECT_EQ(Text(1, FID_NOTES), "typed");
    EXPECT_EQ(HistoryCount(), 1);
}

TEST_F(NotesPaneTest, TheRealFocusMovingAwayApplies)
{
    m_pane->ShowTaskNotes(1, &Doc(), true);
    m_frame->Raise();
    Edit().SetFocus();
    Pump();
    // Not every display gives the focus to a test window, and without it the test would prove
    // nothing.
    if (wxWindow::FindFocus() != &Edit())
        GTEST_SKIP() << "the display gives no keyboard focus to the test frame";
    Type("typed");
    m_other->SetFocus();
    Pump();
    EXPECT_EQ(Text(1, FID_NOTES), "typed");
}

TEST_F(NotesPaneTest, AClosedDocumentIsForgotten)
{
    struct Case {
        const char* name;
        bool destroy;
    };
    // A closed document still exists as an object, a destroyed one does not; the pane has to let
    // go of its pointer in both cases.
    for (const Case c : {Case{"closed", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        m_pane->ShowTaskNotes(1, &Doc(), true);
        Type("typed");
        if (c.destroy)
            m_document.reset();
        else
            Doc().OnCloseDocument();
        EXPECT_EQ(m_pane->GetDocument(), nullptr);
        EXPECT_FALSE(Edit().IsEnabled());
        // With text still in the edit, losing the focus and running commands must not reach the
        // former document.
        LoseFocusTo(m_other);
        m_pane->RunCommand(ID_NOTES_APPLY);
        m_pane->RunCommand(ID_NOTES_NEXT);
        EXPECT_FALSE(IsNotesCommandEnabled(m_pane->GetCommandStates(), ID_NOTES_COPY));
        // Only a document that was closed but not destroyed can still be asked whether something
        // was recorded.
        if (!c.destroy) {
            EXPECT_FALSE(Doc().GetActionManager().CanUndo());
        }
        // Sets up a fresh document for the next pass, with the answering view attached again and a
        // task 1 to show.
        NewDocument();
        Doc().RemoveView(&m_view);
        Doc().AddView(&m_currentView);
        MakeOutline({1});
    }
}

TEST(NotesCommands, EnablingFollowsDocumentRowAndEditability)
{
    struct Case {
        bool document;
        int row;
        bool editable;
        bool copy;
        bool apply;
    };
    // Row 0 counts as a shown row, -1 does not. Copy, Previous and Next need a document and a row;
    // Apply, Cut, Paste and Clear need an editable text as well. So {true, 0, false} allows the
    // first group only.
    const Case cases[] = {
        {false, -1, true, false, false},
        {true, -1, true, false, false},
        {true, 0, false, true, false},
        {true, 0, true, true, true},
        {false, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.document << " " << c.row << " " << c.editable);
        const NotesCommandStates states = DecideNotesCommands(c.document, c.row, c.editable);
        EXPECT_EQ(states.copy, c.copy);
        EXPECT_EQ(states.previous, c.copy);
        EXPECT_EQ(states.next, c.copy);
        EXPECT_EQ(states.apply, c.apply);
        EXPECT_EQ(states.cut, c.apply);
        EXPECT_EQ(states.paste, c.apply);
        EXPECT_EQ(states.clear, c.apply);
    }
}

} // namespace
