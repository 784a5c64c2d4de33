#include "DocumentFixture.h"

#include "document/ActionManager.h"

#include <gtest/gtest.h>

namespace {

class UndoTest : public DocumentTest
{
protected:
    // Adds a counting action named "A<n>"; the action (owned by the history).
    CountingAction* Add(int n)
    {
        auto action = std::make_unique<CountingAction>("A" + std::to_string(n), &m_state);
        CountingAction* raw = action.get();
        Doc().GetActionManager().AddAndDo(std::move(action));
        return raw;
    }
    bool Enabled(int id)
    {
        CCommandUpdate update(id);
        Doc().OnUpdateCommand(update);
        return update.m_enabled;
    }
    int m_state = 0;
};

TEST_F(UndoTest, FreshDocumentCanNeitherUndoNorRedo)
{
    EXPECT_EQ(UndoText(), "Can't Undo");
    EXPECT_EQ(RedoText(), "Can't Redo");
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(UndoTest, NewActionAfterUndoDropsTheRedoTail)
{
    for (int n = 1; n <= 5; ++n)
        Add(n);
    EXPECT_EQ(m_state, 5);
    Doc().OnCommand(ID_EDIT_UNDO);
    Doc().OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(m_state, 3);
    EXPECT_EQ(UndoText(), "Undo A3");
    EXPECT_EQ(RedoText(), "Redo A4");
    Add(6);
    CActionManager& manager = Doc().GetActionManager();
    EXPECT_EQ(manager.GetCount(), 4);
    EXPECT_EQ(manager.GetDoneCount(), 4);
    EXPECT_EQ(UndoText(), "Undo A6");
    EXPECT_EQ(RedoText(), "Can't Redo");
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
}

TEST_F(UndoTest, RedoAfterUndoingEverythingAppliesTheFirstAction)
{
    CountingAction* first = Add(1);
    Add(2);
    Add(3);
    for (int i = 0; i < 5; ++i) // more than there is: the extra ones do nothing
        Doc().OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(m_state, 0);
    EXPECT_EQ(first->undoCount, 1);
    EXPECT_EQ(UndoText(), "Can't Undo");
    EXPECT_EQ(RedoText(), "Redo A1");
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    Doc().OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(first->doCount, 2);
    EXPECT_EQ(m_state, 1);
    EXPECT_EQ(UndoText(), "Undo A1");
    EXPECT_EQ(RedoText(), "Redo A2");
}

TEST_F(UndoTest, ClearLeavesNothingToUndoOrRedo)
{
    Add(1);
    Add(2);
    Doc().OnCommand(ID_EDIT_UNDO);
    Doc().GetActionManager().Clear();
    EXPECT_EQ(UndoText(), "Can't Undo");
    EXPECT_EQ(RedoText(), "Can't Redo");
    EXPECT_EQ(m_state, 1); // clearing reverts nothing
}

TEST_F(UndoTest, FullScreenDisablesBothCommands)
{
    Add(1);
    Add(2);
    Doc().OnCommand(ID_EDIT_UNDO);
    ASSERT_TRUE(Enabled(ID_EDIT_UNDO));
    ASSERT_TRUE(Enabled(ID_EDIT_REDO));
    m_ui.fullScreen = true;
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    EXPECT_EQ(UndoText(), "Undo A1"); // the texts stay
}

// An action, a save and Undo of that action: the data differ from the file, so the document
// is modified (an action without field setters, which would hide the fault by setting the
// records' detached flag).
TEST_F(UndoTest, UndoAndRedoAfterASaveLeaveTheDocumentModified)
{
    Add(1);
    EXPECT_TRUE(Doc().IsModified());
    Doc().MarkSavedState();
    EXPECT_FALSE(Doc().IsModified());
    Doc().OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Doc().IsModified());

    Doc().MarkSavedState(); // saved without the action
    Doc().OnCommand(ID_EDIT_REDO);
    EXPECT_TRUE(Doc().IsModified());

    // Undo back to the saved state does not clear the flag: only a save does.
    Doc().OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(UndoTest, SavedStateIsForgottenWhenItsActionsAreDiscarded)
{
    Add(1);
    Add(2);
    Doc().MarkSavedState(); // two applied
    Doc().OnCommand(ID_EDIT_UNDO);
    Add(3); // two applied again, but not the saved ones
    Doc().SetModifiedFlag(false);
    Doc().OnCommand(ID_EDIT_UNDO);
    Doc().OnCommand(ID_EDIT_REDO);
    EXPECT_TRUE(Doc().IsModified());
}

TEST(ProjectUpdateHintTest, NewRecordHasNeutralAnswers)
{
    const CProjectUpdateHint hint(HINT_QUERY_ITEM_COUNT, 7, 9);
    EXPECT_EQ(hint.m_code, HINT_QUERY_ITEM_COUNT);
    EXPECT_EQ(hint.m_value, 7);
    EXPECT_EQ(hint.m_value2, 9);
    EXPECT_EQ(hint.m_count, 0);
    EXPECT_EQ(hint.m_result, -1);
    EXPECT_TRUE(hint.m_ids.empty());
}

} // namespace
