// Inserting one task through the document: where it goes, its ID, the IDs after it, the link
// after a predecessor, and undo and redo.
#include "DocumentFixture.h"

#include "records/ProjectRecords.h"
#include "records/TaskData.h"

#include <gtest/gtest.h>

namespace {

class InsertTaskTest : public DocumentTest
{
protected:
    // Outline keys in order, with their IDs and levels, as "key:id/level" words.
    std::string Outline()
    {
        return OutlineWords(true, true);
    }
};

TEST_F(InsertTaskTest, InsertsBesideTheReferenceAndUndoes)
{
    struct SCase
    {
        const char* name;
        TaskKey reference;
        int mode;
        const char* outline; // the new task is key 5
    };
    const SCase cases[] = {
        {"before", 3, IP_BEFORE, "1:1/1 2:2/2 5:3/2 3:4/2 4:5/1"},
        {"after the subtree", 1, IP_AFTER_SUBTREE, "1:1/1 2:2/2 3:3/2 5:4/1 4:5/1"},
        {"first child", 1, IP_FIRST_CHILD, "1:1/1 5:2/2 2:3/2 3:4/2 4:5/1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline({1, 2, 2, 1});
        Records().TaskList().SetNextUniqueId(5);
        const std::string before = Outline();
        ASSERT_TRUE(Doc().InsertTask(c.reference, c.mode, 0));
        EXPECT_EQ(Outline(), c.outline);
        EXPECT_EQ(UndoText(), "Undo Insert Task");
        Doc().OnEditUndo();
        EXPECT_EQ(Outline(), before);
        EXPECT_EQ(Records().FindTaskDataByUid(5), nullptr);
        // Redo makes the task again with the same key.
        Doc().OnEditRedo();
        EXPECT_EQ(Outline(), c.outline);
    }
}

TEST_F(InsertTaskTest, FollowsThePredecessorAndIsRescheduled)
{
    MakeOutline({1, 1});
    Records().TaskList().SetNextUniqueId(3);
    ASSERT_TRUE(Doc().InsertTask(2, IP_AFTER_SUBTREE, 2));
    EXPECT_TRUE(Records().LinkExists(2, 3));
    // Rescheduled: it starts after task 2 starts.
    EXPECT_GT(Records().FindTaskDataByUid(3)->GetDate(FID_START).m_dt, Records().FindTaskDataByUid(2)->GetDate(FID_START).m_dt);
    Doc().OnEditUndo();
    EXPECT_FALSE(Records().LinkExists(2, 3));
    EXPECT_FALSE(Doc().InsertTask(99, IP_BEFORE, 0));
}

} // namespace
