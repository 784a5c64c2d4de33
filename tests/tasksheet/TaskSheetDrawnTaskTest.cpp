// A task drawn in the Gantt pane onto a row without one: where it goes, the date constraint and
// duration a drawn bar gives it (days: the calendar's day start and end), the link to the task
// the line came from, and the linked plan's refusal of blank rows.
#include "SheetEditFixture.h"

#include "platform/UiServices.h"
#include "values/DateType.h"
#include "values/ProjectLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

DateValue D(int y, int m, int d, int h = 0, int mi = 0) { return MakeDateValue(y, m, d, h, mi, 0); }

// The tests find a drawn task by difference: OpenPlan records the keys of the plan in m_keys, and
// NewTask returns the task whose key isn't among them. So OpenPlan must run before the drawing,
// and m_keys must be emptied whenever the document is renewed.
class TaskSheetDrawnTaskTest : public SheetEditTest
{
protected:
    void SetUp() override
    {
        SheetEditTest::SetUp();
        // Only the times of day matter here. They are the 8:00 and 17:00 that the expected
        // constraint dates carry.
        Records().Settings().SetDefaultStartTime(MakeDateValue(1899, 12, 30, 8, 0, 0));
        Records().Settings().SetDefaultEndTime(MakeDateValue(1899, 12, 30, 17, 0, 0));
        UseViewKind(3);
        // With a tier of single days the drawn ends go to whole days: 11:20 on 3 June becomes that
        // day's start, 9:45 on 6 June that day's end.
        CGanttTimescale::STier& tier = Style().m_timescale.m_tiers[0];
        tier.units = TSU_DAY;
        tier.count = 1;
    }
    // Tasks of the keys 1 to 3 with the IDs 1, 2 and 4 (ID 3 a blank row), each one day.
    CProjectTaskSheetView& OpenPlan()
    {
        // The missing ID 3 is what gives the sheet its blank row, between the tasks of keys 2 and
        // 3.
        MakeTasks({1, 1, 1}, {1, 2, 4});
        CProjectTaskSheetView& view = Open();
        for (int i = 0; i < Records().TaskList().GetTaskCount(); ++i)
            m_keys.insert(Records().TaskList().Tasks()[static_cast<std::size_t>(i)]->UniqueId());
        return view;
    }
    // The task the drawing made (null when none).
    const CTaskData* NewTask()
    {
        // The first unknown key wins, so the answer is clear only while a single task has been
        // added since OpenPlan.
        for (int i = 0; i < Records().TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = Records().TaskList().Tasks()[static_cast<std::size_t>(i)];
            if (!m_keys.count(task->UniqueId()))
                return task;
        }
        return nullptr;
    }
    // The key must belong to a task of the plan, as the result of the search is used without a
    // check.
    int IdOfKey(TaskKey key) { return Records().GetTaskDataAt(Records().FindTaskIndexByUid(key))->Id(); }
    // The cast isn't checked at run time: it holds only while the document's services are the
    // scripted ones.
    tvplatform::ScriptedUiServices& Ui() { return static_cast<tvplatform::ScriptedUiServices&>(Doc().Services().Ui()); }

    std::set<TaskKey> m_keys;
};

TEST_F(TaskSheetDrawnTaskTest, ADrawnBarGivesTheConstraintAndTheDuration)
{
    struct Case {
        const char* name;
        bool fromStart;
        bool rightToLeft;
        int type;
        DateValue constraint;
    };
    // Two choices combine. The direction picks the edge: left to right constrains the start (3
    // June, 8:00), right to left the finish (6 June, 17:00). The schedule direction picks the
    // kind: "no earlier than" from the project's start, "no later than" from its finish.
    const Case cases[] = {
        {"left to right, from the start", true, false, CT_START_NO_EARLIER_THAN, D(2003, 6, 3, 8)},
        {"right to left, from the start", true, true, CT_FINISH_NO_EARLIER_THAN, D(2003, 6, 6, 17)},
        {"left to right, from the finish", false, false, CT_START_NO_LATER_THAN, D(2003, 6, 3, 8)},
        {"right to left, from the finish", false, true, CT_FINISH_NO_LATER_THAN, D(2003, 6, 6, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view kind, the tier and the recorded keys belong to the document just replaced, so
        // each case sets them up again.
        RenewDocument();
        UseViewKind(3);
        Style().m_timescale.m_tiers[0].units = TSU_DAY;
        m_keys.clear();
        Records().Settings().SetScheduleFromStart(c.fromStart ? 1 : 0);
        Records().Status().SetProjectFinish(MakeDateValue(2024, 3, 1, 17));
        CProjectTaskSheetView& view = OpenPlan();
        // Tuesday 3 June to Friday 6 June, at times of day the day units round away.
        const int left = view.DateToChartX(D(2003, 6, 3, 11, 20));
        const int right = view.DateToChartX(D(2003, 6, 6, 9, 45));
        // Key 2 has ID 2, so the row right below it is the blank one of ID 3.
        const int blankRow = GridRowOfKey(2) + 1;
        // The sheet holds a blank row as the complement of its ID, here ~3 = -4. The smallest ID,
        // 1, gives -2, hence the limit.
        ASSERT_LE(view.GridRowToRow(blankRow), -2) << "the row of ID 3 is blank";
        EXPECT_TRUE(view.CreateTaskFromDrawnBar(view.GridRowToRow(GridRowOfKey(1)), blankRow,
                                                c.rightToLeft ? right : left, c.rightToLeft ? left : right));
        const CTaskData* task = NewTask();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->GetEnum(FID_CONSTRAINT_TYPE), static_cast<unsigned>(c.type));
        EXPECT_TRUE(DateValuesEqual(task->GetDate(FID_CONSTRAINT_DATE), c.constraint));
        // Field texts are read by row, not by key, so the new task's row is looked up first.
        const int row = Records().FindRowOfTaskKey(task->UniqueId());
        // Tuesday to Friday: four days of working time, as the project writes durations.
        const PackedDuration fourDays = MakePackedDuration(4 * 480, DU_DAYS);
        // The amount is compared first, then the displayed text, which shows the unit too.
        EXPECT_EQ(DurationAmount(task->GetDuration(FID_DURATION)), DurationAmount(fourDays));
        EXPECT_EQ(Records().GetRowFieldText(row, FID_DURATION, 0),
                  Records().Settings().DisplayNumbers().FormatDuration(fourDays, 0));
        EXPECT_EQ(task->Id(), 3) << "the blank row's ID";
        EXPECT_EQ(IdOfKey(3), 4) << "the task after the blank row keeps its ID";
        EXPECT_TRUE(Records().LinkExists(1, task->UniqueId())) << "it follows the task the line came from";
    }
}

TEST_F(TaskSheetDrawnTaskTest, WhereTheLineEndsDecidesWhetherATaskIsMade)
{
    struct Case {
        const char* name;
        int rowsBelowLast; // 0: the blank row of ID 3
        bool linked;
        bool made;
        int id;
        std::size_t messages;
    };
    // Below the last task, ID 4, the new ID is 4 plus the distance: one row gives 5, three rows
    // give 7. A linked plan refuses only the blank row between tasks; a task below the last one is
    // still made.
    const Case cases[] = {
        {"blank row", 0, false, true, 3, 0},
        {"blank row of a linked plan", 0, true, false, 0, 1},
        {"the first empty row below the last", 1, false, true, 5, 0},
        {"three rows below the last", 3, false, true, 7, 0},
        {"below the last row of a linked plan", 1, true, true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenewDocument();
        UseViewKind(3);
        m_keys.clear();
        if (c.linked)
            Records().Settings().SetLinkedPlanPath("plan.mpp");
        CProjectTaskSheetView& view = OpenPlan();
        // Emptied after the plan is opened, so that the count below covers the drawing alone.
        Ui().boxes.clear();
        const int gridRow = c.rowsBelowLast == 0 ? GridRowOfKey(2) + 1 : GridRowOfKey(3) + c.rowsBelowLast;
        const int from = view.GridRowToRow(GridRowOfKey(2));
        // INT_MIN for both x values means that no horizontal positions are given; the task and its
        // link are made all the same.
        EXPECT_EQ(view.CreateTaskFromDrawnBar(from, gridRow, INT_MIN, INT_MIN), c.made);
        ASSERT_EQ(Ui().boxes.size(), c.messages);
        if (c.messages)
            EXPECT_EQ(Ui().boxes[0].text,
                      "You cannot convert a blank row into a task when linked to a Microsoft Project plan.");
        const CTaskData* task = NewTask();
        ASSERT_EQ(task != nullptr, c.made);
        // A refused case ends here, as there is no task whose ID and link could be checked.
        if (!task)
            continue;
        EXPECT_EQ(task->Id(), c.id);
        EXPECT_TRUE(Records().LinkExists(2, task->UniqueId()));
        // Without x values: no constraint taken from a drawing.
        EXPECT_FALSE(IsDatedConstraint(static_cast<int>(task->GetEnum(FID_CONSTRAINT_TYPE))));
    }
}

TEST_F(TaskSheetDrawnTaskTest, ARowThatShowsATaskIsLeftToTheBarGestures)
{
    CProjectTaskSheetView& view = OpenPlan();
    // The count is compared with itself afterwards, so the test doesn't depend on what opening the
    // plan left in the history.
    const int steps = Doc().GetActionManager().GetCount();
    EXPECT_FALSE(view.CreateTaskFromDrawnBar(view.GridRowToRow(GridRowOfKey(1)), GridRowOfKey(2), INT_MIN, INT_MIN));
    EXPECT_FALSE(view.CreateTaskFromDrawnBar(-1, 0, INT_MIN, INT_MIN)) << "the heading row";
    EXPECT_EQ(NewTask(), nullptr);
    EXPECT_EQ(Doc().GetActionManager().GetCount(), steps);
}

} // namespace
