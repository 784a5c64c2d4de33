// The records' indent and outdent: levels, the children a count lets move, the WBS codes that
// follow; and the small services beside it (links between copies, one link reference, the
// calendar edited last).
#include "AssertionCapture.h"
#include "StructureEditFixture.h"

#include "records/ProjectFieldTexts.h"
#include "records/ScheduleCalculator.h"

#include <gtest/gtest.h>

namespace {

// As an entry of the counts it lets all direct children of the moved task move with it; a smaller
// number in the tables below stops the level pass after that many children.
constexpr std::uint32_t kAll = CProjectRecords::kAllChildRows;

// A scheduler that counts its full runs.
class CountingScheduler : public IScheduleCalculator
{
public:
    int CalculateSchedule(CProjectRecords&, int) override { return ++runs; }
    // Not counted, so runs tells of full runs alone.
    bool CalculateSummarySchedule(CProjectRecords&) override { return true; }
    int runs = 0;
};

class IndentTest : public StructureEditTest
{
protected:
    // The body runs after m_scheduler is constructed, so the base gets the address of a finished
    // object before a test makes its records.
    IndentTest() { m_projectScheduler = &m_scheduler; }
    CountingScheduler m_scheduler;
};

TEST_F(IndentTest, IndentAndOutdentMoveTasksWithTheirSubtrees)
{
    struct Case {
        const char* name;
        std::vector<int> levels;
        std::vector<TaskKey> keys;
        bool indent;
        // Runs parallel to keys, one count for each key in the same order; lists of unequal length
        // are refused as a whole, as the last indent test shows.
        std::vector<std::uint32_t> counts;
        std::vector<int> levelsAfter;
    };
    // The levels alone decide who is a child. Outdenting task 2 of {1, 2, 2, 1} changes just its
    // own level, and task 3, still at 2, thereby falls under it. In the undo case task 2 goes to
    // 2, its first two children go to 3, and the third stays at 2 as a sibling of task 2.
    const Case cases[] = {
        {"indent under the previous sibling", {1, 1, 1}, {2}, true, {kAll}, {1, 2, 1}},
        {"indent takes the subtree along", {1, 1, 2, 2, 1}, {2}, true, {kAll}, {1, 2, 3, 3, 1}},
        {"indent without a previous sibling is refused", {1, 2, 1}, {2}, true, {kAll}, {1, 2, 1}},
        {"the first task cannot be indented", {1, 1}, {1}, true, {kAll}, {1, 1}},
        {"refused task beside an indented one", {1, 2, 1, 1}, {2, 4}, true, {kAll, kAll}, {1, 2, 1, 2}},
        {"outdent takes its siblings after it as children", {1, 2, 2, 1}, {2}, false, {kAll}, {1, 1, 2, 1}},
        {"outdent of a summary keeps its children", {1, 2, 3, 3, 2}, {2}, false, {kAll}, {1, 1, 2, 2, 2}},
        {"outdent at level 1 does nothing", {1, 1, 2}, {2}, false, {kAll}, {1, 1, 2}},
        {"the count stops the level pass", {1, 1, 2, 2}, {2}, true, {1}, {1, 2, 3, 2}},
        {"undo of a summary's outdent", {1, 1, 2, 2, 2}, {2}, true, {2}, {1, 2, 3, 3, 2}},
        {"keys that name no task", {1, 1}, {0, 99}, true, {kAll, kAll}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeCodedOutline(c.levels);
        const std::vector<TaskKey> keys = Keys(records);
        records.IndentOutdentTasks(c.keys, c.indent, c.counts);
        EXPECT_EQ(Levels(records), c.levelsAfter);
        // Tasks keep their places and IDs; with all children moving, codes follow the outline.
        EXPECT_EQ(Keys(records), keys);
        // Looking at the first count is enough: the cases with two keys pass kAll for both.
        ExpectConsistent(records, c.counts[0] == kAll);
    }
}

TEST_F(IndentTest, GeneratedCodesFollowTheNewOutline)
{
    struct Case {
        const char* name;
        std::vector<int> levels;
        TaskKey key;
        bool indent;
        std::uint32_t count;
        std::vector<std::string> codesAfter;
    };
    // In the last case, count 0 moves task 3 alone: it goes to level 2 and becomes 1.2, while its
    // former child stays at level 2 and becomes 1.3, its next sibling.
    const Case cases[] = {
        {"indent recodes the following siblings", {1, 1, 1}, 2, true, kAll, {"1", "1.1", "2"}},
        {"indent recodes the subtree", {1, 1, 2, 2, 1}, 2, true, kAll, {"1", "1.1", "1.1.1", "1.1.2", "2"}},
        {"outdent: the siblings after it become its children", {1, 2, 2, 2}, 3, false, kAll, {"1", "1.1", "2", "2.1"}},
        // The level pass stops at the first child beyond the count; the prefix pass gives the
        // children left behind the new parent's code, and they take their places among its children.
        {"children left behind", {1, 1, 2, 2}, 2, true, 1, {"1", "1.1", "1.1.1", "1.2"}},
        {"undo of an outdent", {1, 2, 1, 2}, 3, true, 0, {"1", "1.1", "1.2", "1.3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeCodedOutline(c.levels);
        // The outline as the earlier edit left it: codes generated for it.
        records.IndentOutdentTasks({c.key}, c.indent, {c.count});
        EXPECT_EQ(Codes(records), c.codesAfter);
        // Rows of the outline start at 1; GetTaskCount also counts row 0, which is none of its
        // tasks.
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            EXPECT_TRUE(records.WbsCodes().IsWBSCodeGenerated(i)) << i;
    }
}

TEST_F(IndentTest, OutdentThenIndentWithTheOldChildCountRestoresTheOutline)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 3, 3, 2, 2, 1});
    const std::vector<int> levels = Levels(records);
    const std::vector<std::string> codes = Codes(records);
    const int row = records.FindTaskIndexByUid(2);
    // Must be counted before the outdent: task 2 has the two children 3 and 4 now, but four once
    // tasks 5 and 6 have fallen under it.
    const std::uint32_t children = static_cast<std::uint32_t>(records.CountDirectChildren(row));
    records.IndentOutdentTasks({2}, false, {kAll});
    EXPECT_EQ(Levels(records), (std::vector<int>{1, 1, 2, 2, 2, 2, 1}));
    // With the count 2, tasks 3 and 4 go back to level 3, and tasks 5 and 6 stay at level 2 as
    // siblings again. Passing kAll here would take them down too.
    records.IndentOutdentTasks({2}, true, {children});
    EXPECT_EQ(Levels(records), levels);
    EXPECT_EQ(Codes(records), codes);
    ExpectConsistent(records);
}

TEST_F(IndentTest, IndentRollsUpAndSchedules)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 1});
    records.IndentOutdentTasks({2}, true, {kAll});
    // Task 1 got its first child, so the indent also has to turn it into a summary.
    EXPECT_TRUE(records.IsSummaryAt(1));
    EXPECT_FALSE(records.IsSummaryAt(2));
    EXPECT_TRUE(records.TaskList().IsEdited());
    EXPECT_EQ(m_scheduler.runs, 1);
    // Nothing moved: no schedule.
    records.IndentOutdentTasks({2}, true, {kAll});
    EXPECT_EQ(m_scheduler.runs, 1);
    // A project linked to a plan takes its dates from the plan.
    records.Settings().SetLinkedPlanPath("plan.mpp");
    // The changed levels below prove that the indent itself went through, so the unchanged run
    // count is due to the linked plan and not to a refusal.
    records.IndentOutdentTasks({3}, true, {kAll});
    EXPECT_EQ(Levels(records), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(m_scheduler.runs, 1);
}

TEST_F(IndentTest, IndentWithUnequalListsChangesNothing)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 1});
    // Has to exist before the call, to catch the assertion that the call raises.
    CAssertionCapture capture;
    // Two keys with one count: neither task moves, not even task 2, which has a count at its own
    // place.
    records.IndentOutdentTasks({2, 3}, true, {kAll});
    EXPECT_EQ(capture.Count(), 1);
    EXPECT_EQ(Levels(records), (std::vector<int>{1, 1, 1}));
}

TEST_F(ProjectRecordsTest, CopyLinksBetweenCopiesJoinsTheCopies)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1, 1, 1});
    records.AddLink(1, 2, 1, 0);
    records.AddLink(2, 3, 1, 0); // 3 has no copy: its link is not copied
    // The lists pair up by position: 5 is the copy of 1 and 6 the copy of 2, so 1>2 gives 5>6.
    // With the two links above that makes three.
    records.CopyLinksBetweenCopies({5, 6}, {1, 2});
    EXPECT_TRUE(records.LinkExists(5, 6));
    EXPECT_FALSE(records.LinkExists(6, 3));
    EXPECT_EQ(records.Links().Count(), 3);

    CAssertionCapture capture;
    // One copy for two originals cannot be paired, so an assertion is raised and the list stays at
    // three links.
    records.CopyLinksBetweenCopies({5}, {1, 2});
    EXPECT_EQ(capture.Count(), 1);
    EXPECT_EQ(records.Links().Count(), 3);
}

TEST_F(ProjectRecordsTest, QualifiedNumberReadsOneLinkReference)
{
    CProjectRecords& records = MakeRecords();
    const CNumberType& numbers = records.Settings().DisplayNumbers();
    struct Case {
        const char* text;
        bool ok;
        const char* qualifier;
        std::int32_t number;
        int linkType;
        int lagMinutes;
    };
    // The last backslash ends the qualifier, so a path may hold others. Without letters the type
    // is 1, finish to start; FF gives 0 and SS gives 3. The lag +1d is a working day, 480 minutes.
    const Case cases[] = {
        {"12", true, "", 12, 1, 0},
        {"Sub\\12SS", true, "Sub", 12, 3, 0},
        {"C:\\plans\\a.tvs\\7FF+1d", true, "C:\\plans\\a.tvs", 7, 0, 480},
        {" 3 ", true, "", 3, 1, 0},
        {"", false, "", 0, 0, 0},
        {"x", false, "", 0, 0, 0},
        {"0", false, "", 0, 0, 0},
        {"99999999999", false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew for each text, so no value of an earlier case can pass for a result.
        SQualifiedNumber reference;
        ASSERT_EQ(ParseQualifiedNumber(c.text, numbers, reference), c.ok);
        if (!c.ok) {
            // A refused text leaves no number behind, even one that starts with digits but is too
            // large for 32 bits.
            EXPECT_EQ(reference.number, 0);
            continue;
        }
        EXPECT_EQ(reference.qualifier, c.qualifier);
        EXPECT_EQ(reference.number, c.number);
        EXPECT_EQ(reference.linkType, c.linkType);
        EXPECT_EQ(DurationAmount(reference.lag), c.lagMinutes);
    }
}

TEST_F(ProjectRecordsTest, LastEditedCalendarNameIsKeptUntilANewProject)
{
    CProjectRecords& records = MakeRecords();
    // New records start with no name.
    EXPECT_EQ(records.GetLastEditedCalendarName(), "");
    records.SetLastEditedCalendarName("Night Shift");
    EXPECT_EQ(records.GetLastEditedCalendarName(), "Night Shift");
}

} // namespace
