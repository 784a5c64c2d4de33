// The update hints of field edits name the tasks the edit and its reschedule changed.
#include "DocumentFixture.h"

#include "document/ChangedTasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Keeps what the last hint with a record of changed tasks said.
class CChangesView : public CView
{
public:
    void OnUpdate(CView*, int code, CProjectUpdateHint* hint) override
    {
        if (!hint || !hint->m_changed)
            return;
        seen = true;
        this->code = code;
        keys = hint->m_changed->Keys();
        what = hint->m_changed->What();
        everything = hint->m_changed->IsEverything();
    }
    bool Names(TaskKey key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

    bool seen = false;
    int code = -1;
    std::vector<TaskKey> keys;
    unsigned what = 0;
    bool everything = false;
};

class ChangedTasksHintTest : public DocumentTest
{
public:
    int RowOf(TaskKey key) { return Records().FindRowOfTaskKey(key); }
};

TEST_F(ChangedTasksHintTest, FieldEditsNameWhatTheyChanged)
{
    struct SCase
    {
        const char* name;
        std::function<void(CProjectDocument&, ChangedTasksHintTest&)> edit;
        unsigned what;                 // must be among What()
        bool everything;
        std::vector<TaskKey> named, notNamed;
    };
    const SCase cases[] = {
        // A text without schedule: the task alone.
        {"name", [](CProjectDocument& d, ChangedTasksHintTest& t) { d.EditTaskField(t.RowOf(3), FID_NAME, "N", 0); },
         CChangedTasks::kTexts, false, {3}, {2, 4, 1}},
        // The reschedule moved the chain after the task and the summaries above it.
        {"duration", [](CProjectDocument& d, ChangedTasksHintTest& t) { d.EditTaskField(t.RowOf(3), FID_DURATION, "5d", 0); },
         CChangedTasks::kDates, false, {3, 4, 7, 9, 28, 1, 8}, {2}},
        {"duration undone",
         [](CProjectDocument& d, ChangedTasksHintTest& t) {
             d.EditTaskField(t.RowOf(3), FID_DURATION, "5d", 0);
             d.OnEditUndo();
         },
         CChangedTasks::kDates, false, {3, 4, 7, 9, 28, 1, 8}, {2}},
        // Both ends of the new link.
        {"link added", [](CProjectDocument& d, ChangedTasksHintTest& t) { d.EditTaskField(t.RowOf(20), FID_PREDECESSORS, "19,4", 0); },
         CChangedTasks::kLinks, false, {20, 19, 4}, {2}},
        // The end of the removed link too.
        {"link removed", [](CProjectDocument& d, ChangedTasksHintTest& t) { d.EditTaskField(t.RowOf(20), FID_PREDECESSORS, "", 0); },
         CChangedTasks::kLinks, false, {20, 19}, {2}},
        // Summaries gain or lose tasks: the views rebuild.
        {"outline level", [](CProjectDocument& d, ChangedTasksHintTest& t) { d.EditTaskField(t.RowOf(17), FID_OUTLINE_LEVEL, "3", 0); },
         CChangedTasks::kOutline, true, {17}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeChainedGroups();
        CChangesView changes;
        Doc().AddView(&changes);
        c.edit(Doc(), *this);
        Doc().RemoveView(&changes);
        ASSERT_TRUE(changes.seen);
        EXPECT_EQ(changes.everything, c.everything);
        EXPECT_TRUE((changes.what & c.what) == c.what) << changes.what;
        for (const TaskKey key : c.named)
            EXPECT_TRUE(changes.Names(key)) << key;
        for (const TaskKey key : c.notNamed)
            EXPECT_FALSE(changes.Names(key)) << key;
    }
}

} // namespace
