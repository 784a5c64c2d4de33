/*
 * Saves and clears task baselines in a six-task plan and checks the field texts, the undo history
 * and the view hints that result. Most tests build and schedule the plan first, then queue a
 * dialog answer and send the tools command, which reads that answer while it runs. In an answer,
 * action 0 saves and 1 clears, scope 0 takes all tasks and 1 the selected ones, and rollup 1 adds
 * their summaries. The last tests drive the dialog, the command update and ApplyBaseline directly.
 */
#include "DocumentFixture.h"

#include "document/Baseline.h"
#include "document/BaselineDlg.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBaselineFields[] = {43, 44, 27, 6, 1};

class BaselineTest : public DocumentTest
{
protected:
    // Summary 1 over 2 and 3, summary 4 over 5, and 6 alone; 3 follows 2.
    void MakePlan()
    {
        MakeOutline({1, 2, 2, 1, 2, 1});
        Records().AddLink(2, 3, 1, 0);
        Records().CalculateSchedule(0);
    }
    void Choose(bool ok, int action, int scope, int rollup)
    {
        // The answer must be queued before the command is sent, because the dialog opens and
        // closes within OnCommand.
        m_ui.baselineAnswers.push_back({ok, action, scope, rollup});
        Doc().OnCommand(ID_TOOLS_BASELINE);
    }
    // Field 43 stands for the whole baseline here: a task without one has an empty text in it.
    bool HasBaseline(TaskKey key) { return !Text(key, 43).empty(); }
    int HistoryCount() { return Doc().GetActionManager().GetCount(); }
};

TEST_F(BaselineTest, SavingForAllTasksTwiceMakesOneStep)
{
    MakePlan();
    Choose(true, 0, 0, 0);
    ASSERT_EQ(HistoryCount(), 1);
    EXPECT_EQ(UndoText(), "Undo Set Baseline");
    for (TaskKey key = 1; key <= 6; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Text(key, 43), Text(key, FID_START));
        EXPECT_EQ(Text(key, 44), Text(key, FID_FINISH));
        EXPECT_EQ(Text(key, 27), Text(key, FID_DURATION));
    }
    // The schedule has not changed, so this save must add no step. If it did, the single undo
    // below would leave the first baseline in place.
    Choose(true, 0, 0, 0);
    EXPECT_EQ(HistoryCount(), 1);
    Doc().OnCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(HasBaseline(3));
}

TEST_F(BaselineTest, NextCalculationAfterASaveGivesZeroVariances)
{
    MakePlan();
    Choose(true, 0, 0, 0);
    // The variances are read after another calculation, which compares the dates with the baseline
    // just saved.
    Records().CalculateSchedule(0);
    for (TaskKey key = 1; key <= 6; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Text(key, FID_START_VARIANCE), "0d");
        EXPECT_EQ(Text(key, FID_FINISH_VARIANCE), "0d");
        EXPECT_EQ(Text(key, FID_DURATION_VARIANCE), "0d");
    }
}

TEST_F(BaselineTest, ClearingGivesEveryBaselineFieldANewTasksTextInOneStep)
{
    MakePlan();
    Choose(true, 0, 0, 0);
    // Read between the save and the clear, so this is the saved text that undoing the clear must
    // bring back.
    const std::string defaultText = Text(6, 27);
    Choose(true, 1, 0, 0);
    ASSERT_EQ(HistoryCount(), 2);
    EXPECT_EQ(UndoText(), "Undo Clear Baseline");
    // A new task in a second document supplies the expected texts, so the test need not assume
    // that cleared fields are empty.
    CProjectDocument fresh(Services());
    fresh.GetRecords().CreateTaskData(1, 1, 1, -1);
    for (TaskKey key = 1; key <= 6; ++key)
        for (const int field : kBaselineFields)
            EXPECT_EQ(Text(key, field), fresh.GetTaskFieldTextByUid(1, field)) << key << " " << field;
    Doc().OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Text(6, 27), defaultText);
    EXPECT_TRUE(HasBaseline(2));
}

TEST_F(BaselineTest, SelectedTasksWithRollupAddEachSharedSummaryOnce)
{
    MakePlan();
    // Row 3 is selected twice, and tasks 2 and 3 share summary 1. Roll-up adds 1 and 4, giving
    // tasks 1 to 5 in one step.
    m_view.selectedRows = {2, 3, 5, 3};
    Choose(true, 0, 1, 1);
    ASSERT_EQ(HistoryCount(), 1);
    for (TaskKey key : {1u, 2u, 3u, 4u, 5u})
        EXPECT_TRUE(HasBaseline(key)) << key;
    EXPECT_FALSE(HasBaseline(6));
    const std::vector<RecordingView::Hint>& hints = m_view.hints;
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front().code, HINT_QUERY_SELECTED_ROWS);

    // Without roll-up only the selected tasks.
    Doc().OnCommand(ID_EDIT_UNDO);
    // The undo removed the earlier baselines, so what is found now comes from this save alone.
    m_view.selectedRows = {2};
    Choose(true, 0, 1, 0);
    EXPECT_TRUE(HasBaseline(2));
    EXPECT_FALSE(HasBaseline(1));
}

TEST_F(BaselineTest, CancelChangesNothing)
{
    MakePlan();
    Choose(false, 0, 0, 0);
    EXPECT_EQ(HistoryCount(), 0);
    EXPECT_FALSE(HasBaseline(2));
    ASSERT_EQ(m_ui.baselineDialogs.size(), 1u);
    // The dialog opens with every choice 0.
    EXPECT_EQ(m_ui.baselineDialogs[0].action, 0);
    EXPECT_EQ(m_ui.baselineDialogs[0].scope, 0);
    EXPECT_EQ(m_ui.baselineDialogs[0].rollup, 0);
}

TEST_F(BaselineTest, DialogEnablesScopeOnlyForSavingAndRollupOnlyForSelectedTasks)
{
    struct Case {
        int action;
        int scope;
        bool scopeEnabled;
        bool rollupEnabled;
    };
    // Roll-up needs both action 0 and scope 1; with action 1, scope 1 does not enable it.
    const Case cases[] = {{0, 0, true, false}, {0, 1, true, true}, {1, 0, false, false}, {1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action * 10 + c.scope);
        tvplatform::BaselineDialogState state;
        state.action = c.action;
        state.scope = c.scope;
        CBaselineDlg::UpdateControls(state);
        EXPECT_EQ(state.scopeEnabled, c.scopeEnabled);
        EXPECT_EQ(state.rollupEnabled, c.rollupEnabled);
    }
    m_ui.baselineAnswers.push_back({true, 0, 1, 1});
    CBaselineDlg dialog(Services().Ui());
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.m_scope, 1);
    EXPECT_EQ(dialog.m_rollup, 1);
    // The choices hold the state after the answer, with scope 1; the dialogs hold it as opened,
    // with scope 0 and roll-up still disabled.
    EXPECT_TRUE(m_ui.baselineChoices.back().rollupEnabled);
    EXPECT_FALSE(m_ui.baselineDialogs.back().rollupEnabled);
}

TEST_F(BaselineTest, CommandIsDisabledForAProjectLinkedToAPlan)
{
    CCommandUpdate update(ID_TOOLS_BASELINE);
    Doc().OnUpdateCommand(update);
    EXPECT_TRUE(update.m_enabled);
    Records().Settings().SetLinkedPlanPath("plan.mpp");
    // The same update object is passed again, so the handler must actively turn off the enabled
    // state left by the first call.
    Doc().OnUpdateCommand(update);
    EXPECT_FALSE(update.m_enabled);
}

TEST_F(BaselineTest, KeysOfMissingTasksAreSkipped)
{
    MakePlan();
    EXPECT_FALSE(ApplyBaseline(Doc(), {99, 100}, true));
    EXPECT_EQ(HistoryCount(), 0);
    // One existing key is enough for success: 99 is passed over and task 2 gets its baseline.
    EXPECT_TRUE(ApplyBaseline(Doc(), {99, 2}, true));
    EXPECT_TRUE(HasBaseline(2));
}

} // namespace
