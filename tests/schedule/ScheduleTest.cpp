/*
 * Pins down the results of the schedule calculation on small projects around Monday 8 January
 * 2024: dates, slack, critical flags, summary values, costs, variances and the link list. A
 * typical test makes a project, adds tasks by outline level and minutes, calls Outlined, adds
 * links and constraints, calculates and reads the task fields back through the fixture. The
 * fixture works on the project made last, so task indexes from before a further MakeProject no
 * longer apply. The last tests compare the link list before and after a run, also when an
 * allocation fails halfway.
 */
#include "FailingAllocations.h"
#include "ScheduleTestSupport.h"

#include "records/AssertionCapture.h"
#include "structure/DependencyLink.h"

#include <gtest/gtest.h>

#include <new>
#include <tuple>
#include <vector>

namespace {

// Minutes in a working day. The expected spans run from 08:00 to 17:00 with a break from 12:00 to
// 13:00, which leaves 8 hours.
constexpr int kDay = 480;

TEST_F(ScheduleTest, FinishToStartChainInBothDirections)
{
    for (const bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart ? "from the start" : "from the finish");
        CProjectRecords& p = MakeProject();
        const int a = AddTask(1, 2 * kDay);
        const int b = AddTask(1, kDay);
        Outlined();
        Link(a, b);
        if (!fromStart) {
            p.Settings().SetScheduleFromStart(0);
            // The start is cleared so that the value checked at the end can only come from the
            // calculation: three working days back from Wednesday 17:00 is Monday 08:00. The
            // finish is the one the forward run gives, so both directions must produce the same
            // spans.
            p.Status().SetProjectStart(DateValue::Empty());
            p.Status().SetProjectFinish(At(10, 17));
            Outlined();
        }
        EXPECT_EQ(p.CalculateSchedule(0), 1);
        EXPECT_EQ(Span(a), "2024-01-08 08:00 - 2024-01-09 17:00");
        EXPECT_EQ(Span(b), "2024-01-10 08:00 - 2024-01-10 17:00");
        for (int t : {a, b}) {
            EXPECT_EQ(TotalSlack(t), 0);
            EXPECT_TRUE(Critical(t));
        }
        if (fromStart)
            EXPECT_EQ(Text(p.Status().GetProjectFinish()), "2024-01-10 17:00");
        else
            EXPECT_EQ(Text(p.Status().GetProjectStart()), "2024-01-08 08:00");
    }
}

TEST_F(ScheduleTest, LinkTypesAndLagsPlaceTheSuccessor)
{
    struct Case {
        const char* name;
        // 0 is finish-to-finish, 1 finish-to-start, 2 start-to-finish and 3 start-to-start.
        int type;
        PackedDuration lag;
        const char* successor;   // B (1 day) after A (2 days, Monday 08:00 - Tuesday 17:00)
    };
    // A ends Tuesday 17:00. A lag of 50 % is half of A's 960 minutes, so B waits one day and
    // starts Thursday. Four hours after A's start is 12:00, where the break begins, so B starts at
    // 13:00 and ends at 12:00 the next day. For start-to-finish, A's start on Monday 08:00 plus
    // two days is Tuesday 17:00, the finish of B.
    const Case cases[] = {
        {"finish-to-start", 1, 0, "2024-01-10 08:00 - 2024-01-10 17:00"},
        {"50 % lag is one day of A", 1, MakePackedDuration(50, DU_PERCENT), "2024-01-11 08:00 - 2024-01-11 17:00"},
        {"lead of one day", 1, MakePackedDuration(-kDay, DU_DAYS), "2024-01-09 08:00 - 2024-01-09 17:00"},
        {"start-to-start", 3, 0, "2024-01-08 08:00 - 2024-01-08 17:00"},
        {"start-to-start with 4 hours", 3, MakePackedDuration(240, DU_HOURS), "2024-01-08 13:00 - 2024-01-09 12:00"},
        {"finish-to-finish", 0, 0, "2024-01-09 08:00 - 2024-01-09 17:00"},
        {"start-to-finish", 2, MakePackedDuration(2 * kDay, DU_DAYS), "2024-01-09 08:00 - 2024-01-09 17:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProject();
        const int a = AddTask(1, 2 * kDay);
        const int b = AddTask(1, kDay);
        Outlined();
        Link(a, b, c.type, c.lag);
        m_records->CalculateSchedule(0);
        EXPECT_EQ(Span(b), c.successor);
        EXPECT_EQ(Span(a), "2024-01-08 08:00 - 2024-01-09 17:00");
    }
}

TEST_F(ScheduleTest, CriticalFlagFollowsSlackAndCompletion)
{
    CProjectRecords& p = MakeProject();
    // The limit is inclusive. Beside a task of 960 minutes, one of 480 has 480 minutes of slack
    // and is critical, while one of 479 has 481 and is not. A completed task is not critical even
    // with a slack of 0.
    p.Settings().SetCriticalSlack(MakePackedDuration(480, DU_MINUTES));
    const int longTask = AddTask(1, 2 * kDay);
    const int slack480 = AddTask(1, 480);
    const int slack481 = AddTask(1, 479);
    const int done = AddTask(1, 2 * kDay);
    Outlined();
    Task(done).SetPercent(FID_PERCENT_COMPLETE, 100);
    p.CalculateSchedule(0);
    EXPECT_EQ(TotalSlack(longTask), 0);
    EXPECT_TRUE(Critical(longTask));
    EXPECT_EQ(TotalSlack(slack480), 480);
    EXPECT_TRUE(Critical(slack480));
    EXPECT_EQ(TotalSlack(slack481), 481);
    EXPECT_FALSE(Critical(slack481));
    EXPECT_EQ(TotalSlack(done), 0);
    EXPECT_FALSE(Critical(done));
}

TEST_F(ScheduleTest, AsLateAsPossibleTaskRunsAtItsLateDates)
{
    MakeProject();
    const int longTask = AddTask(1, 10 * kDay);
    const int alap = AddTask(1, kDay);
    const int next = AddTask(1, kDay);
    Outlined();
    Task(alap).SetEnum(FID_CONSTRAINT_TYPE, CT_AS_LATE_AS_POSSIBLE);
    Link(alap, next);
    m_records->CalculateSchedule(0);
    EXPECT_EQ(Span(longTask), "2024-01-08 08:00 - 2024-01-19 17:00");
    // The long task ends the project on 19 January, so the successor can start on the 19th at the
    // latest and this task takes the 18th. The early dates still show the first possible position,
    // but the slack is 0 because the task already stands at its late dates.
    EXPECT_EQ(Span(alap), "2024-01-18 08:00 - 2024-01-18 17:00");
    EXPECT_EQ(EarlySpan(alap), "2024-01-08 08:00 - 2024-01-08 17:00");
    EXPECT_EQ(TotalSlack(alap), 0);
    EXPECT_TRUE(Critical(alap));
    // The successor has no constraint itself; it follows because the link counts from the dates
    // its predecessor really takes, not from the early ones.
    EXPECT_EQ(Span(next), "2024-01-19 08:00 - 2024-01-19 17:00");
}

TEST_F(ScheduleTest, MultipleCriticalPathsEndEveryChainAtItsOwnFinish)
{
    for (const int multiple : {0, 1}) {
        SCOPED_TRACE(multiple);
        CProjectRecords& p = MakeProject();
        p.Settings().StoreMultipleCriticalPaths(multiple);
        const int a = AddTask(1, 3 * kDay);
        const int b = AddTask(1, kDay);
        const int side = AddTask(1, kDay);
        Outlined();
        Link(a, b);
        p.CalculateSchedule(0);
        // The chain of a and b lasts four days. With one critical path the side task is measured
        // against the end of that chain and has three days left; with several it is measured
        // against its own finish and has none.
        EXPECT_EQ(TotalSlack(side), multiple ? 0 : 3 * kDay);
        EXPECT_EQ(Critical(side), multiple != 0);
        EXPECT_TRUE(Critical(b));
    }
}

TEST_F(ScheduleTest, ConstraintTypesOnAOneDayTaskBesideATenDayTask)
{
    struct Case {
        int type;
        const char* early;
        const char* shown;
        int slack;
    };
    // Slack is counted in working minutes up to the late dates. Type 4 ends on the 11th at 10:30:
    // 330 minutes remain that day, 480 on the 12th and 2400 in the week to the 19th, together
    // 3210. Type 5 may start as late as the 10th at 10:30, two days and 150 minutes after its
    // early start, which is 1110. Type 7 must end by then, 480 + 150 = 630 minutes after its early
    // finish.
    const Case cases[] = {
        {0, "2024-01-08 08:00 - 2024-01-08 17:00", "2024-01-08 08:00 - 2024-01-08 17:00", 4320},
        {1, "2024-01-08 08:00 - 2024-01-08 17:00", "2024-01-19 08:00 - 2024-01-19 17:00", 0},
        {2, "2024-01-10 10:30 - 2024-01-11 10:30", "2024-01-10 10:30 - 2024-01-11 10:30", 0},
        {3, "2024-01-09 10:30 - 2024-01-10 10:30", "2024-01-09 10:30 - 2024-01-10 10:30", 0},
        {4, "2024-01-10 10:30 - 2024-01-11 10:30", "2024-01-10 10:30 - 2024-01-11 10:30", 3210},
        {5, "2024-01-08 08:00 - 2024-01-08 17:00", "2024-01-08 08:00 - 2024-01-08 17:00", 1110},
        {6, "2024-01-09 10:30 - 2024-01-10 10:30", "2024-01-09 10:30 - 2024-01-10 10:30", 3690},
        {7, "2024-01-08 08:00 - 2024-01-08 17:00", "2024-01-08 08:00 - 2024-01-08 17:00", 630},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MakeProject();
        AddTask(1, 10 * kDay);
        const int t = AddTask(1, kDay);
        Outlined();
        Constrain(t, c.type, At(10, 10, 30));
        m_records->CalculateSchedule(0);
        EXPECT_EQ(EarlySpan(t), c.early);
        EXPECT_EQ(Span(t), c.shown);
        EXPECT_EQ(TotalSlack(t), c.slack);
        EXPECT_EQ(Critical(t), c.slack == 0);
    }
}

TEST_F(ScheduleTest, ConstraintWithoutValidDateActsAsSoonOrLateAsPossible)
{
    for (const bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart);
        CProjectRecords& p = MakeProject();
        p.Settings().SetScheduleFromStart(fromStart ? 1 : 0);
        // Ten working days from the 8th end exactly here, so the project covers the same days in
        // both directions and only the fallback for the missing date decides where the short task
        // goes.
        p.Status().SetProjectFinish(At(19, 17));
        AddTask(1, 10 * kDay);
        const int t = AddTask(1, kDay);
        Outlined();
        Constrain(t, CT_MUST_START_ON, DateValue::Empty());
        // Created just before the run, so that the text it collects belongs to the calculation: a
        // missing constraint date must not raise an assertion.
        CAssertionCapture log;
        p.CalculateSchedule(0);
        EXPECT_EQ(log.Text(), "");
        // As soon as possible from the start, as late as possible from the finish.
        EXPECT_EQ(Span(t), fromStart ? "2024-01-08 08:00 - 2024-01-08 17:00" : "2024-01-19 08:00 - 2024-01-19 17:00");
    }
}

TEST_F(ScheduleTest, StartNoEarlierThanBeforeProjectStartPullsTheTask)
{
    MakeProject();
    const int t = AddTask(1, kDay);
    Outlined();
    // Friday, one working day before the project starts. The task has no predecessor, so it goes
    // to its own date even though that lies before the project start.
    Constrain(t, CT_START_NO_EARLIER_THAN, At(5, 8));
    m_records->CalculateSchedule(0);
    EXPECT_EQ(Span(t), "2024-01-05 08:00 - 2024-01-05 17:00");
}

// Before, the date before the project's start pulled a start-to-finish successor of a task
// starting on the second day to the first day, before its predecessor's start allowed it.
TEST_F(ScheduleTest, StartNoEarlierThanBeforeProjectStartNeverPullsALinkedTaskBeforeItsLinks)
{
    struct Case {
        const char* name;
        int type;
        const char* successor;
    };
    // A: one day, start no earlier than Tuesday; B: one day, start no earlier than the Friday
    // before the project start (Monday 2024-01-08).
    const Case cases[] = {
        {"start-to-finish", LT_START_FINISH, "2024-01-08 08:00 - 2024-01-08 17:00"},
        {"finish-to-start", LT_FINISH_START, "2024-01-10 08:00 - 2024-01-10 17:00"},
        {"start-to-start", LT_START_START, "2024-01-09 08:00 - 2024-01-09 17:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProject();
        const int a = AddTask(1, kDay);
        const int b = AddTask(1, kDay);
        Outlined();
        Constrain(a, CT_START_NO_EARLIER_THAN, At(9, 8));
        Constrain(b, CT_START_NO_EARLIER_THAN, At(5, 8));
        Link(a, b, c.type);
        m_records->CalculateSchedule(0);
        EXPECT_EQ(Span(a), "2024-01-09 08:00 - 2024-01-09 17:00");
        // A starts Tuesday 08:00, which as a finish is the same working moment as Monday 17:00, so
        // start-to-finish puts B on Monday. Start-to-start puts it on Tuesday and finish-to-start
        // on Wednesday. In none of the cases may B go back to Friday the 5th.
        EXPECT_EQ(Span(b), c.successor);
    }
}

// The mirror when scheduling from the finish: a finish-no-later-than date after the project's
// finish pushed a task past the start its successor needs.
TEST_F(ScheduleTest, FinishNoLaterThanAfterProjectFinishNeverPushesALinkedTaskPastItsLinks)
{
    CProjectRecords& p = MakeProject();
    const int a = AddTask(1, kDay);
    const int b = AddTask(1, kDay);
    Outlined();
    p.Settings().SetScheduleFromStart(0);
    p.Status().SetProjectStart(DateValue::Empty());
    p.Status().SetProjectFinish(At(19, 17));
    Constrain(b, CT_FINISH_NO_LATER_THAN, At(18, 17));
    // This date, Monday the 22nd, lies past the project finish of Friday the 19th. The successor
    // must end on the 18th and therefore starts that morning, so this task has to end on the 17th
    // whatever its own date would allow.
    Constrain(a, CT_FINISH_NO_LATER_THAN, At(22, 17));
    Link(a, b);
    p.CalculateSchedule(0);
    EXPECT_EQ(Span(b), "2024-01-18 08:00 - 2024-01-18 17:00");
    EXPECT_EQ(Span(a), "2024-01-17 08:00 - 2024-01-17 17:00");
}

TEST_F(ScheduleTest, ActualStartBeatsMustStartOn)
{
    MakeProject();
    const int t = AddTask(1, kDay);
    Outlined();
    Constrain(t, CT_MUST_START_ON, At(11, 8));
    // The actual start wins although it is two days before the constraint date. From 09:00 only
    // 420 working minutes are left that day, so the last 60 run to 09:00 on the next.
    Task(t).SetDate(FID_ACTUAL_START, At(9, 9));
    m_records->CalculateSchedule(0);
    EXPECT_EQ(Span(t), "2024-01-09 09:00 - 2024-01-10 09:00");
}

TEST_F(ScheduleTest, LoopAndTasksBehindItStartAtTheProjectStartWithoutMessage)
{
    MakeProject();
    const int a = AddTask(1, kDay);
    const int b = AddTask(1, 2 * kDay);
    const int behind = AddTask(1, kDay);
    Outlined();
    Link(a, b);
    Link(b, a);
    // The third task is not part of the loop, but its predecessor is. The link therefore has no
    // effect on it, and it starts with the project instead of after the two days of b.
    Link(b, behind);
    CAssertionCapture log;
    m_records->CalculateSchedule(0);
    for (int t : {a, b, behind})
        EXPECT_EQ(DateText(t, FID_START), "2024-01-08 08:00");
    // The loop must be passed over quietly: neither a message box nor an assertion may come up
    // during the run.
    EXPECT_TRUE(m_ui.boxes.empty());
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ScheduleTest, LinkToDeletedTaskNeitherHoldsBackNorMoves)
{
    MakeProject();
    const int a = AddTask(1, kDay);
    Outlined();
    // No task has the key 999. The lag of five days makes a wrong result visible: if the missing
    // end were treated as a task at the project start, a would move well past the 8th.
    m_records->AddLink(999, m_records->GetTaskUidAt(a), 1, MakePackedDuration(5 * kDay, DU_DAYS));
    m_records->AddLink(m_records->GetTaskUidAt(a), 998, 1, 0);
    m_records->CalculateSchedule(0);
    EXPECT_EQ(Span(a), "2024-01-08 08:00 - 2024-01-08 17:00");
    // The other link has no successor task, so a counts as a task without successors, whose free
    // slack equals its total slack.
    EXPECT_EQ(Minutes(a, FID_FREE_SLACK), TotalSlack(a));
}

TEST_F(ScheduleTest, LinkToDuplicateRowKeyActsOnItsTask)
{
    MakeProject();
    const int a = AddTask(1, kDay);
    const int b = AddTask(1, kDay);
    Outlined();
    const TaskKey dummy = kFirstDummyTaskKey + 5;
    // Gives the task b a second row under another key. The link below names that key, so it works
    // only if the calculation finds the task through the row list; otherwise b would stay on the
    // 8th and a would keep some free slack.
    m_records->Rows().WorkingSet().Rows().AppendEntry(b, dummy);
    m_records->AddLink(m_records->GetTaskUidAt(a), dummy, 1, 0);
    m_records->CalculateSchedule(0);
    EXPECT_EQ(Span(b), "2024-01-09 08:00 - 2024-01-09 17:00");
    EXPECT_EQ(Minutes(a, FID_FREE_SLACK), 0);
}

TEST_F(ScheduleTest, StatusTextsOfBothCalculations)
{
    MakeProject();
    AddTask(1, kDay);
    Outlined();
    m_records->CalculateSchedule(0);
    EXPECT_EQ(m_ui.statusTexts, (std::vector<std::string>{"Calculating schedule", "Ready"}));
    // Emptied so that the second comparison sees the texts of the summary calculation alone.
    m_ui.statusTexts.clear();
    EXPECT_TRUE(m_records->CalculateSummarySchedule());
    EXPECT_EQ(m_ui.statusTexts, (std::vector<std::string>{"Calculating summary schedule", "Ready"}));
    // A depth of 0 means that each wait display begun was also ended. The count was not reset
    // between the calculations, so it stands at one for each.
    EXPECT_EQ(m_ui.waitDepth, 0);
    EXPECT_EQ(m_ui.waitCount, 2);
}

TEST_F(ScheduleTest, ProjectWithoutTasksComputesNothing)
{
    CProjectRecords& p = MakeProject();
    // A project that still has its summary task is calculated and gives 1; without any task record
    // the result is 0. Even then the status text must return to "Ready".
    p.DeleteAllTaskData();
    EXPECT_EQ(p.CalculateSchedule(0), 0);
    EXPECT_FALSE(p.CalculateSummarySchedule());
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
}

TEST_F(ScheduleTest, SummaryDurationIsItsWorkingSpanAndPercentFromChildren)
{
    for (const bool summaryOnly : {false, true}) {
        SCOPED_TRACE(summaryOnly ? "summary calculation" : "full calculation");
        MakeProject();
        const int s = AddTask(1, 0);
        const int a = AddTask(2, 2 * kDay);
        const int b = AddTask(2, kDay);
        Outlined();
        Task(a).SetDuration(FID_ACTUAL_DURATION, MakePackedDuration(kDay, DU_DAYS));
        if (summaryOnly) {
            m_records->CalculateSchedule(0);
            // The full run has already filled these two fields. Clearing them makes sure that the
            // values checked below come from the summary calculation.
            Task(s).SetDate(FID_START, DateValue::Empty());
            Task(s).SetDuration(FID_DURATION, 0);
            EXPECT_TRUE(m_records->CalculateSummarySchedule());
        } else {
            m_records->CalculateSchedule(0);
        }
        EXPECT_EQ(Span(s), "2024-01-08 08:00 - 2024-01-09 17:00");
        EXPECT_EQ(Minutes(s, FID_DURATION), 960);
        // The percentage is weighted by duration: 480 of the children's 960 + 480 minutes are
        // done, 33.3 % and stored as 33.
        EXPECT_EQ(Task(s).GetPercent(FID_PERCENT_COMPLETE), 33);
        // Derived from the stored whole percentage: 33 % of 960 is 316.8, rounded to 317. Working
        // from the exact third would give 320. The remaining duration is the rest, 643, so that
        // both parts add up to the duration.
        EXPECT_EQ(Minutes(s, FID_ACTUAL_DURATION), 317);
        EXPECT_EQ(Minutes(s, FID_REMAINING_DURATION), 960 - 317);
        EXPECT_EQ(Span(b), "2024-01-08 08:00 - 2024-01-08 17:00");
        EXPECT_EQ(Span(0), "2024-01-08 08:00 - 2024-01-09 17:00");
    }
}

TEST_F(ScheduleTest, SummaryTakesActualDatesFromItsChildren)
{
    MakeProject();
    const int s = AddTask(1, 0);
    const int a = AddTask(2, kDay);
    const int b = AddTask(2, kDay);
    Outlined();
    Task(a).SetDate(FID_ACTUAL_START, At(8, 8));
    m_records->CalculateSchedule(0);
    EXPECT_EQ(DateText(s, FID_ACTUAL_START), "2024-01-08 08:00");
    // One started child is enough for an actual start, but the summary gets an actual finish only
    // when its children have all finished; here a is still open and b has not begun.
    EXPECT_EQ(DateText(s, FID_ACTUAL_FINISH), "empty");
    Task(a).SetDate(FID_ACTUAL_FINISH, At(8, 17));
    Task(b).SetDate(FID_ACTUAL_START, At(8, 8));
    Task(b).SetDate(FID_ACTUAL_FINISH, At(8, 17));
    m_records->CalculateSchedule(0);
    EXPECT_EQ(DateText(s, FID_ACTUAL_FINISH), "2024-01-08 17:00");
}

TEST_F(ScheduleTest, FreeSlackIsTheGapToTheEarliestSuccessor)
{
    MakeProject();
    const int a = AddTask(1, kDay);
    const int b = AddTask(1, 3 * kDay);
    const int c = AddTask(1, kDay);
    const int d = AddTask(1, kDay);
    Outlined();
    Link(a, c);
    Link(b, c);
    Link(a, d, 1, MakePackedDuration(-2 * kDay, DU_DAYS));
    m_records->CalculateSchedule(0);
    // D may start before A ends: the gap is negative and the free slack 0.
    EXPECT_EQ(Minutes(a, FID_FREE_SLACK), 0);
    EXPECT_EQ(Minutes(b, FID_FREE_SLACK), 0);
    EXPECT_EQ(Minutes(d, FID_FREE_SLACK), TotalSlack(d));
    MakeProject();
    const int e = AddTask(1, kDay);
    const int f = AddTask(1, 3 * kDay);
    const int g = AddTask(1, kDay);
    Outlined();
    Link(e, g);
    Link(f, g);
    m_records->CalculateSchedule(0);
    // e ends on Monday and f on Wednesday, so g starts on Thursday and e can slip by Tuesday and
    // Wednesday. Its total slack is the same because g ends the project.
    EXPECT_EQ(Minutes(e, FID_FREE_SLACK), 2 * kDay);
    EXPECT_EQ(TotalSlack(e), 2 * kDay);
    EXPECT_EQ(DurationUnitOf(Task(e).GetDuration(FID_FREE_SLACK)), DU_DAYS);
}

// A project of the summary task alone, new or left so by deleting its last task, in both
// directions: every date of task 0 and the project's other end are the anchoring date.
TEST_F(ScheduleTest, ProjectOfTheSummaryTaskAloneEndsWhereItStarts)
{
    for (const bool fromStart : {true, false}) {
        for (const bool deleted : {false, true}) {
            SCOPED_TRACE(std::string(fromStart ? "from the start" : "from the finish") +
                         (deleted ? ", last task deleted" : ", new project"));
            CProjectRecords& p = MakeProject();
            p.Settings().SetScheduleFromStart(fromStart ? 1 : 0);
            // Set in both directions on purpose. From the start, the calculation has to replace
            // this date with the project start, since there is nothing that lasts until the 19th.
            p.Status().SetProjectFinish(At(19, 17));
            if (deleted) {
                AddTask(1, 5 * kDay);
                Outlined();
                // This first run spreads the project over five days. After the deletion those
                // dates are out of date, and the next run must bring them back to the anchor.
                ASSERT_EQ(p.CalculateSchedule(0), 1);
                p.DeleteTaskRows(1, 0);
                ASSERT_EQ(p.TaskList().GetTaskCount(), 1);
            }
            ASSERT_EQ(p.CalculateSchedule(0), 1);
            const std::string anchor = fromStart ? "2024-01-08 08:00" : "2024-01-19 17:00";
            for (const int field : {FID_EARLY_START, FID_EARLY_FINISH, FID_LATE_START, FID_LATE_FINISH, FID_START,
                                    FID_FINISH}) {
                SCOPED_TRACE(field);
                EXPECT_EQ(DateText(0, field), anchor);
            }
            EXPECT_EQ(Text(fromStart ? p.Status().GetProjectFinish() : p.Status().GetProjectStart()), anchor);
            EXPECT_EQ(Text(fromStart ? p.Status().GetProjectStart() : p.Status().GetProjectFinish()), anchor);
            EXPECT_EQ(Minutes(0, FID_DURATION), 0);
            EXPECT_EQ(TotalSlack(0), 0);
            EXPECT_EQ(Minutes(0, FID_FREE_SLACK), 0);
            EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
        }
    }
}

// A predecessor's free slack is the least slack its links leave, whatever the link type and
// the lag: a successor the link drives leaves none, although both tasks have slack beside a
// longer task.
TEST_F(ScheduleTest, FreeSlackOfADrivingLinkIsZeroForEveryTypeAndLag)
{
    struct Row {
        const char* name;
        int type;
        PackedDuration lag;
        // A lead of one day is tried on a two-day predecessor: it ends Tuesday 17:00, so the
        // successor starts Tuesday 08:00, still after the project start, and the link really
        // drives it. The 50 % row also needs two days, to make a lag of one full day.
        int predecessorMinutes;
    };
    const Row rows[] = {
        {"FS 0", LT_FINISH_START, 0, kDay},
        {"FS 1d", LT_FINISH_START, MakePackedDuration(kDay, DU_DAYS), kDay},
        {"FS 2d", LT_FINISH_START, MakePackedDuration(2 * kDay, DU_DAYS), kDay},
        {"FS 1w", LT_FINISH_START, MakePackedDuration(5 * kDay, DU_WEEKS), kDay},
        {"FS 2w", LT_FINISH_START, MakePackedDuration(10 * kDay, DU_WEEKS), kDay},
        {"FS -1d", LT_FINISH_START, MakePackedDuration(-kDay, DU_DAYS), 2 * kDay},
        {"FS 50% of 2d", LT_FINISH_START, MakePackedDuration(50, DU_PERCENT), 2 * kDay},
        {"SS 2d", LT_START_START, MakePackedDuration(2 * kDay, DU_DAYS), kDay},
        {"FF 2d", LT_FINISH_FINISH, MakePackedDuration(2 * kDay, DU_DAYS), kDay},
        {"SF 2d", LT_START_FINISH, MakePackedDuration(2 * kDay, DU_DAYS), kDay},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeProject();
        // Keeps the project open long after the linked pair. Without it the total slack would be 0
        // as well, and a free slack of 0 would prove nothing about the link.
        AddTask(1, 20 * kDay);
        const int predecessor = AddTask(1, row.predecessorMinutes);
        const int successor = AddTask(1, kDay);
        Outlined();
        Link(predecessor, successor, row.type, row.lag);
        m_records->CalculateSchedule(0);
        EXPECT_EQ(Minutes(predecessor, FID_FREE_SLACK), 0);
        EXPECT_GT(TotalSlack(predecessor), 0);
        EXPECT_EQ(Minutes(successor, FID_FREE_SLACK), TotalSlack(successor));
        EXPECT_EQ(DurationUnitOf(Task(predecessor).GetDuration(FID_FREE_SLACK)), DU_DAYS);
    }
}

// Slack a link leaves is measured past its lag; a task without successors keeps its total
// slack; copies of a summary's links made for the run do not count, the summary's own do.
TEST_F(ScheduleTest, FreeSlackIsMeasuredPastTheLagAndOnlyOverTheProjectsOwnLinks)
{
    MakeProject();
    AddTask(1, 20 * kDay);
    const int a = AddTask(1, kDay);
    const int driver = AddTask(1, 3 * kDay);
    const int successor = AddTask(1, kDay);
    Outlined();
    Link(a, successor, LT_FINISH_START, MakePackedDuration(kDay, DU_DAYS));
    Link(driver, successor);
    m_records->CalculateSchedule(0);
    // a ends on Monday and its lag takes up Tuesday, so its link would let the successor start on
    // Wednesday. The driver holds it until Thursday, which leaves one day, not the two that lie
    // between the tasks.
    EXPECT_EQ(Minutes(a, FID_FREE_SLACK), kDay);
    EXPECT_EQ(Minutes(driver, FID_FREE_SLACK), 0);

    MakeProject();
    const int alone = AddTask(1, kDay);
    AddTask(1, 5 * kDay);
    Outlined();
    m_records->CalculateSchedule(0);
    EXPECT_EQ(Minutes(alone, FID_FREE_SLACK), 4 * kDay);
    EXPECT_EQ(TotalSlack(alone), 4 * kDay);

    // s holds a short and a long task and is linked to after; a long task beside gives slack.
    MakeProject();
    AddTask(1, 20 * kDay);
    const int s = AddTask(1, 0);
    const int shortTask = AddTask(2, kDay);
    AddTask(2, 3 * kDay);
    const int after = AddTask(1, kDay);
    Outlined();
    Link(s, after);
    m_records->CalculateSchedule(0);
    EXPECT_EQ(Minutes(s, FID_FREE_SLACK), 0);
    EXPECT_EQ(Minutes(shortTask, FID_FREE_SLACK), TotalSlack(shortTask));
    // The summary ends on Wednesday and the task after it starts on Thursday, two free days after
    // the short task ends. A copied link counted for the short task would limit its free slack to
    // those two days; a larger total slack shows that the check above can tell the difference.
    EXPECT_GT(TotalSlack(shortTask), 2 * kDay);
    EXPECT_EQ(m_records->Links().Count(), 1);
}

TEST_F(ScheduleTest, TaskCalendarIsFoundByNameInAnyCase)
{
    CProjectRecords& p = MakeProject();
    p.Calendars().AppendCalendar(std::make_unique<CCalendar>("Round The Clock", 2, CALPATTERN_24_HOURS));
    const int t = AddTask(1, kDay);
    const int u = AddTask(1, kDay);
    Outlined();
    Task(t).SetText(FID_CALENDAR, "round the CLOCK");
    Task(u).SetText(FID_CALENDAR, "No Such Calendar");
    p.CalculateSchedule(0);
    // The 480 minutes run through the midday break on the calendar of 24 hours and end at 16:00.
    // The unknown name of the other task falls back to the usual working day, which ends at 17:00.
    EXPECT_EQ(Span(t), "2024-01-08 08:00 - 2024-01-08 16:00");
    EXPECT_EQ(Span(u), "2024-01-08 08:00 - 2024-01-08 17:00");
}

TEST_F(ScheduleTest, RemainingFixedCostFollowsTheAccrual)
{
    struct Case {
        int accrual;
        int percent;
        std::int64_t remaining;
    };
    // With accrual 0 nothing remains even at 0 %. With 1 the whole amount remains until the task
    // is at 100 %. With 2 the rest falls with the percentage: at 25 %, 750000 of 1000000 remain.
    const Case cases[] = {{0, 0, 0}, {0, 50, 0}, {1, 0, 1000000}, {1, 99, 1000000}, {1, 100, 0},
                          {2, 0, 1000000}, {2, 25, 750000}, {2, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.accrual << " at " << c.percent << " %");
        ScheduleRecord r;
        r.m_fixedCost = {1000000, COST_VALID};
        r.m_fixedCostAccrual = c.accrual;
        r.m_percentComplete = c.percent;
        EXPECT_EQ(RemainingFixedCost(r).m_amount, c.remaining);
    }
}

TEST_F(ScheduleTest, CostsFromFixedCostAndFoldedCost)
{
    CProjectRecords& p = MakeProject();
    const int s = AddTask(1, 0);
    const int a = AddTask(2, kDay);
    const int b = AddTask(2, kDay);
    Outlined();
    Task(a).SetCost(FID_FIXED_COST, {1000000, COST_VALID});
    Task(a).SetEnum(FID_FIXED_COST_ACCRUAL, 2);
    Task(a).SetPercent(FID_PERCENT_COMPLETE, 50);
    // Only the cost is set here, not the fixed cost. The calculation must turn it into a fixed
    // cost of 300000, so that it is kept and accrues like an amount entered there.
    Task(b).SetCost(FID_COST, {300000, COST_VALID});
    Task(b).SetEnum(FID_FIXED_COST_ACCRUAL, 1);
    p.CalculateSchedule(1);
    CostValue value = Task(b).GetCost(FID_FIXED_COST);
    EXPECT_EQ(value.m_amount, 300000);
    // Field 5 is the sum of fields 7 and 10. Task a is half done with accrual 2 and splits its
    // 1000000 evenly; b has not begun and with accrual 1 all of its 300000 is still open. The
    // summary adds up its children: 500000 + 0 and 500000 + 300000.
    const std::tuple<int, int, std::int64_t> expected[] = {
        {a, 7, 500000}, {a, 10, 500000}, {a, 5, 1000000}, {b, 7, 0}, {b, 10, 300000},
        {s, 7, 500000}, {s, 10, 800000}, {s, 5, 1300000}};
    for (const auto& [task, field, amount] : expected) {
        SCOPED_TRACE(testing::Message() << "task " << task << " field " << field);
        value = Task(task).GetCost(field);
        EXPECT_EQ(value.m_amount, amount);
    }
}

TEST_F(ScheduleTest, BaselineCopiedThroughTextsGivesZeroVariances)
{
    CProjectRecords& p = MakeProject();
    const int s = AddTask(1, 0);
    const int a = AddTask(2, 2 * kDay);
    const int b = AddTask(2, kDay);
    Outlined();
    Link(a, b);
    Task(a).SetCost(FID_FIXED_COST, {1234500, COST_VALID});
    Task(a).SetWork(FID_WORK, MakePackedDuration(600, DU_HOURS));
    p.CalculateSchedule(0);
    // Baseline field first, then the field it is copied from. The calculation before this has
    // filled the sources; the copy goes through the displayed text, so a text that lost precision
    // would show up as a variance after the next run.
    const std::pair<int, int> pairs[] = {{43, 35}, {44, 36}, {27, 29}, {6, 5}, {1, 0}};
    for (int t = 0; t < p.TaskList().GetTaskCount(); ++t)
        for (const auto& [baseline, source] : pairs)
            ASSERT_EQ(p.SetTaskFieldFromText(t, baseline, p.TaskFieldTextByIndex(t, source, 0), true) != FTR_REFUSED,
                      true);
    p.CalculateSchedule(0);
    for (int t : {0, s, a, b}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(DurationAmount(Task(t).GetWork(FID_WORK_VARIANCE)), 0);
        for (int field : {30, 45, 46})
            EXPECT_EQ(Minutes(t, field), 0) << field;
        CostValue variance = Task(t).GetCost(FID_COST_VARIANCE);
        EXPECT_EQ(variance.m_amount, 0);
    }
    // b follows the two days of a and starts on Wednesday the 10th. Against a baseline start on
    // Tuesday it is one working day late, which counts as positive.
    Task(b).SetDate(FID_BASELINE_START, At(9, 8));
    p.CalculateSchedule(0);
    EXPECT_EQ(Minutes(b, FID_START_VARIANCE), 480);
    EXPECT_EQ(DurationUnitOf(Task(b).GetDuration(FID_START_VARIANCE)), DU_DAYS);
}

// The project's link list as it stands: the same link objects with the same values.
struct SLinkSnapshot {
    explicit SLinkSnapshot(const CProjectRecords& project)
    {
        for (const DependencyLink& link : project.Links()) {
            values.push_back(link);
            objects.push_back(&link);
        }
    }
    void ExpectSameList(const CProjectRecords& project) const
    {
        // An ASSERT, because the loop below reads the project's list by the index of the snapshot
        // and must not run past its end.
        ASSERT_EQ(project.Links().Count(), static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            const DependencyLink& link = project.Links().At(static_cast<int>(i));
            // The address is compared besides the values: a list cleared and filled again with
            // equal links would pass the other checks, but pointers to the earlier links would no
            // longer hold. The stored pointer is not followed, so a link that is gone does no harm
            // here.
            EXPECT_EQ(&link, objects[i]);
            EXPECT_EQ(link.m_predecessor, values[i].m_predecessor);
            EXPECT_EQ(link.m_successor, values[i].m_successor);
            EXPECT_EQ(link.m_type, values[i].m_type);
            EXPECT_EQ(link.m_lag, values[i].m_lag);
        }
    }
    std::vector<DependencyLink> values;
    std::vector<const DependencyLink*> objects;
};

// Copying a summary's links to its subtasks deleted the summary's own links for good and left
// copies behind after each calculation.
TEST_F(ScheduleTest, SummaryLinksSurviveTheCalculation)
{
    CProjectRecords& p = MakeProject();
    const auto [before, s, a, b, after] = MakeLinkedSummary();
    const SLinkSnapshot links(p);
    // The second run starts from what the first left behind, so a lost summary link or a remaining
    // copy would also change the dates.
    for (int run = 0; run < 2; ++run) {
        p.CalculateSchedule(0);
        links.ExpectSameList(p);
        // The summary's links still act through its subtasks.
        EXPECT_EQ(Span(a), "2024-01-09 08:00 - 2024-01-09 17:00");
        EXPECT_EQ(Span(b), "2024-01-09 08:00 - 2024-01-10 17:00");
        EXPECT_EQ(Span(s), "2024-01-09 08:00 - 2024-01-10 17:00");
        EXPECT_EQ(Span(after), "2024-01-12 08:00 - 2024-01-12 17:00");
    }
}

// The run copies the summary links onto the subtasks in a list of its own: whatever allocation
// of a run fails, the project's list stays as it was, link for link, and answers its queries.
TEST_F(ScheduleTest, AFailingRunLeavesTheProjectLinksAsTheyWere)
{
    CProjectRecords& p = MakeProject();
    const auto [before, s, a, b, after] = MakeLinkedSummary();
    Constrain(after, CT_AS_LATE_AS_POSSIBLE, DateValue::Empty()); // a second run of the passes
    const SLinkSnapshot links(p);
    int failures = 0;
    // Each round lets one more allocation succeed before one fails, so the failure moves step by
    // step through the whole run. The upper limit only keeps the loop from going on forever.
    for (long count = 0; count < 100000; ++count) {
        SCOPED_TRACE(count);
        bool threw = false;
        FailAllocationAfter(count);
        try {
            p.CalculateSchedule(0);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        // Has to be read before the failure is switched off in the next line. The switching off
        // must in turn come before the checks, since these allocate memory themselves and would
        // otherwise use up a failure still pending.
        const bool spent = AllocationFailureSpent();
        FailAllocationAfter(-1);
        links.ExpectSameList(p);
        // Ends the test at the first damaged list instead of repeating the same report for each
        // later round.
        if (HasFailure())
            return;
        std::vector<TaskKey> keys;
        // The list can look untouched while a lookup by key still answers from the copies of the
        // failed run, so the query is checked as well: the summary has exactly one successor.
        p.GetSuccessorKeys(p.GetTaskUidAt(s), keys);
        ASSERT_EQ(keys, std::vector<TaskKey>{p.GetTaskUidAt(after)});
        // Counted apart from the end of the loop, which depends on whether the failure was used
        // and not on whether an exception came out. The count at the end shows that failures
        // really reached the calculation.
        failures += threw ? 1 : 0;
        if (!spent)
            break; // the run needed fewer allocations: every one of them has failed once
    }
    EXPECT_GT(failures, 10);
}

} // namespace
