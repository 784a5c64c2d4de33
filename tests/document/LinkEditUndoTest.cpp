#include "DocumentFixture.h"

#include "document/ActionManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// Undoing an edit of a task's link text gives back the link list as it was, its order included,
// and with it every task's Predecessors and Successors texts; Redo gives what the edit gave.

namespace {

class LinkEditUndoTest : public DocumentTest
{
protected:
    // Ten tasks of one day. Task 1 leads to 3, 5, 10 and 9 (in that order), task 5 follows 1 and
    // 2, task 8 follows 4, 7 (SS+2d) and 6 (FF-1d), task 6 follows 2 with a lag of a day and a
    // minute. The lags of nothing are in minutes, as a file may give them, not in the default unit
    // in which a text reads them back; the text of the odd lag rounds it.
    void MakePlan()
    {
        MakeOutline(std::vector<int>(10, 1));
        CProjectRecords& records = Records();
        const PackedDuration none = 0;
        records.AddLink(1, 3, LT_FINISH_START, none);
        records.AddLink(2, 5, LT_FINISH_START, none);
        records.AddLink(1, 5, LT_FINISH_START, none);
        records.AddLink(4, 8, LT_FINISH_START, none);
        records.AddLink(1, 10, LT_FINISH_START, none);
        records.AddLink(7, 8, LT_START_START, MakePackedDuration(2 * 480, DU_DAYS));
        records.AddLink(1, 9, LT_FINISH_START, none);
        records.AddLink(2, 6, LT_FINISH_START, MakePackedDuration(481, DU_DAYS));
        records.AddLink(6, 8, LT_FINISH_FINISH, MakePackedDuration(-480, DU_DAYS));
        records.AddLink(3, 7, LT_FINISH_START, none);
        records.CalculateSchedule(0);
        ASSERT_EQ(Text(1, FID_SUCCESSORS), "3,5,10,9");
        ASSERT_EQ(Text(5, FID_PREDECESSORS), "2,1");
        ASSERT_EQ(Text(6, FID_PREDECESSORS), "2FS+1d");
    }
    // The list in order, then every task's four link texts.
    std::string State()
    {
        std::ostringstream state;
        for (const DependencyLink& link : Records().Links())
            state << link.m_predecessor << '>' << link.m_successor << ':' << link.m_type << ':' << link.m_lag << ' ';
        for (TaskKey key = 1; key <= 10; ++key) {
            state << "\n" << key;
            for (int field : {FID_PREDECESSORS, FID_SUCCESSORS, FID_UNIQUE_ID_PREDECESSORS, FID_UNIQUE_ID_SUCCESSORS})
                state << " [" << Text(key, field) << ']';
        }
        return state.str();
    }
    // The task's links at the edited end are the last of the list, in the order of its text.
    void ExpectEditedLinksLast(TaskKey key, int field)
    {
        const bool ownIsSuccessor = field == FID_PREDECESSORS || field == FID_UNIQUE_ID_PREDECESSORS;
        const CProjectLinks& links = Records().Links();
        int own = 0;
        for (const DependencyLink& link : links)
            own += (ownIsSuccessor ? link.m_successor : link.m_predecessor) == key;
        for (int i = links.Count() - own; i < links.Count(); ++i)
            EXPECT_EQ(ownIsSuccessor ? links.At(i).m_successor : links.At(i).m_predecessor, key) << "position " << i;
    }
    void Undo() { Doc().OnCommand(ID_EDIT_UNDO); }
    void Redo() { Doc().OnCommand(ID_EDIT_REDO); }
    int History() { return Doc().GetActionManager().GetDoneCount(); }
};

struct SEdit {
    TaskKey task;
    int field;
    const char* text;
};

TEST_F(LinkEditUndoTest, UndoGivesBackTheListInItsOrderAndRedoTheEditsResult)
{
    struct Case {
        const char* name;
        std::vector<SEdit> edits; // made one after the other, then all undone and redone
        const char* edited;       // the last edit's field text afterwards
    };
    const Case cases[] = {
        {"predecessor added", {{5, FID_PREDECESSORS, "2,1,4"}}, "2,1,4"},
        {"predecessor removed", {{5, FID_PREDECESSORS, "2"}}, "2"},
        {"every predecessor removed", {{5, FID_PREDECESSORS, ""}}, ""},
        {"first predecessor of a task without one", {{4, FID_PREDECESSORS, "1"}}, "1"},
        {"predecessor replaced", {{5, FID_PREDECESSORS, "2,4"}}, "2,4"},
        {"reordered in the text", {{5, FID_PREDECESSORS, "1,2"}}, "1,2"},
        {"type and lag changed", {{5, FID_PREDECESSORS, "2,1SS+2d"}}, "2,1SS+2d"},
        {"with lags and types, by unique id", {{8, FID_UNIQUE_ID_PREDECESSORS, "6FF-1d,4,7SS+3d"}}, "6FF-1d,4,7SS+3d"},
        {"predecessor with a lag its text rounds replaced", {{6, FID_PREDECESSORS, "4"}}, "4"},
        {"successors edited", {{1, FID_SUCCESSORS, "9,3,4"}}, "9,3,4"},
        {"unique id successors removed", {{1, FID_UNIQUE_ID_SUCCESSORS, "10"}}, "10"},
        {"two edits of one task",
         {{5, FID_PREDECESSORS, "1"}, {5, FID_PREDECESSORS, "4,1,2"}}, "4,1,2"},
        {"edits of tasks sharing predecessors",
         {{5, FID_PREDECESSORS, "2,4"}, {8, FID_PREDECESSORS, "7SS+2d,1"}, {1, FID_SUCCESSORS, "10,5"}}, "10,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakePlan();
        const std::string before = State();
        const int history = History();
        std::vector<std::string> states;
        for (const SEdit& edit : c.edits) {
            states.push_back(State());
            ASSERT_TRUE(Doc().EditTaskField(static_cast<int>(edit.task), edit.field, edit.text, 0));
            ExpectEditedLinksLast(edit.task, edit.field);
        }
        EXPECT_EQ(Text(c.edits.back().task, c.edits.back().field), c.edited);
        ASSERT_EQ(History(), history + static_cast<int>(c.edits.size()));
        const std::string after = State();
        for (std::size_t i = c.edits.size(); i-- > 0;) {
            Undo();
            EXPECT_EQ(State(), states[i]) << "undo of edit " << i;
        }
        EXPECT_EQ(State(), before);
        for (std::size_t i = 0; i < c.edits.size(); ++i)
            Redo();
        EXPECT_EQ(State(), after);
        // Once more: the redone edits are taken back as exactly.
        for (std::size_t i = 0; i < c.edits.size(); ++i)
            Undo();
        EXPECT_EQ(State(), before);
    }
}

// The list changed outside the history since the edit: the undo still gives back the task's old
// links (at the end of the list, as any edit puts them) and keeps the other change.
TEST_F(LinkEditUndoTest, ListChangedOutsideTheHistoryStillUndoesTheLinks)
{
    MakePlan();
    ASSERT_TRUE(Doc().EditTaskField(5, FID_PREDECESSORS, "4", 0));
    Records().AddLink(9, 10, LT_FINISH_START, MakePackedDuration(0, DU_DAYS));
    Undo();
    EXPECT_EQ(Text(5, FID_PREDECESSORS), "2,1");
    EXPECT_EQ(Text(9, FID_SUCCESSORS), "10");
    EXPECT_EQ(Text(4, FID_SUCCESSORS), "8");
    const CProjectLinks& links = Records().Links();
    ASSERT_EQ(links.Count(), 11);
    EXPECT_EQ(links.At(links.Count() - 1).m_predecessor, 1u);
    EXPECT_EQ(links.At(links.Count() - 2).m_predecessor, 2u);
}

// An edit that brings other fields with it (a first predecessor replaces a date constraint) is
// one step whose undo gives back the list as exactly.
TEST_F(LinkEditUndoTest, EditWithPropagatedConstraintUndoesTheListExactly)
{
    MakePlan();
    CProjectRecords& records = Records();
    ASSERT_EQ(records.SetTaskFieldFromText(4, FID_CONSTRAINT_TYPE, "Start No Earlier Than", true), FTR_CHANGED);
    const std::string before = State();
    const std::string constraint = Text(4, FID_CONSTRAINT_TYPE);
    ASSERT_TRUE(Doc().EditTaskField(4, FID_PREDECESSORS, "2", 0));
    ASSERT_NE(Text(4, FID_CONSTRAINT_TYPE), constraint);
    const std::string after = State();
    Undo();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Text(4, FID_CONSTRAINT_TYPE), constraint);
    Redo();
    EXPECT_EQ(State(), after);
}

} // namespace
