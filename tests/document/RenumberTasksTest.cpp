// The Renumber command: children in order of their Start, IDs from their places, one undo step.
#include "DocumentFixture.h"

#include "platform/CommandIds.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"

#include <gtest/gtest.h>

namespace {

class RenumberTasksTest : public DocumentTest
{
protected:
    // Keys in outline order with their IDs, as "key:id" words.
    std::string Order()
    {
        return OutlineWords(true, false);
    }

    bool Enabled()
    {
        CCommandUpdate update(ID_TOOLS_RENUMBER);
        EXPECT_TRUE(Doc().OnUpdateCommand(update));
        return update.m_enabled;
    }
};

TEST_F(RenumberTasksTest, OrdersByStartAndUndoes)
{
    // Three tasks starting 5 May, 1 May and 3 May; the second has a subtask that moves with it.
    MakeOutline({1, 1, 2, 1});
    const int days[] = {5, 1, 1, 3};
    for (int i = 1; i <= 4; ++i)
        Records().GetTaskDataAt(i)->SetDate(FID_START, MakeDateValue(2024, 5, days[i - 1], 8));
    ASSERT_TRUE(Enabled());
    ASSERT_TRUE(Doc().OnCommand(ID_TOOLS_RENUMBER));
    EXPECT_EQ(Order(), "2:1 3:2 4:3 1:4");
    EXPECT_EQ(Records().GetTaskLevelAt(2), 2);
    EXPECT_EQ(UndoText(), "Undo Renumber Tasks");
    EXPECT_EQ(m_view.Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_RECALCULATE}));
    Doc().OnEditUndo();
    EXPECT_EQ(Order(), "1:1 2:2 3:3 4:4");
    EXPECT_EQ(Records().GetTaskLevelAt(3), 2);
    Doc().OnEditRedo();
    EXPECT_EQ(Order(), "2:1 3:2 4:3 1:4");
}

TEST_F(RenumberTasksTest, DisabledAndIdleForAProjectLinkedToAPlan)
{
    MakeOutline({1, 1});
    Records().GetTaskDataAt(1)->SetDate(FID_START, MakeDateValue(2024, 5, 5, 8));
    Records().Settings().SetLinkedPlanPath("plan.mpp");
    EXPECT_FALSE(Enabled());
    Doc().OnRenumberTasks();
    EXPECT_EQ(Order(), "1:1 2:2");
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
}

} // namespace
