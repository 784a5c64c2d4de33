// What the Gantt pane's gestures do to the sheet and the project: the clicked row selected in
// the grid (or marked in a swim-lane chart), a moved bar's constraint date rounded by the lower
// tier's unit, a stretched bar's duration, a progress drag's percent complete and a line's new
// predecessor, each one undo step, a refused value answered by the field's message.
#include "GanttViewFixture.h"

#include "document/ActionManager.h"
#include "grid/MyGridCtrl.h"
#include "records/InvalidValueMessages.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/GridStyle.h"
#include "values/DateType.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

DateValue D(int y, int m, int d, int h = 0, int mi = 0) { return MakeDateValue(y, m, d, h, mi, 0); }

// A Gantt view over a plan on the standard calendar from Monday 2003-01-06 08:00, default times
// 08:00 and 17:00, the lower tier in days (count 1), no project summary row.
class GanttGesturesTest : public GanttViewTest
{
protected:
    // The kind picks the view under test; SwimLaneGesturesTest passes 4 to run the same helpers on
    // a swim-lane chart.
    explicit GanttGesturesTest(int kind = 3) : GanttViewTest(kind) {}

    // Tasks at level 1 with the durations in days (keys and IDs from 1, names T1, T2, ...),
    // the links (predecessor, successor) finish-to-start, scheduled.
    void MakePlan(const std::vector<int>& days, const std::vector<std::pair<TaskKey, TaskKey>>& links = {})
    {
        CProjectRecords& records = Records();
        // Default times are given on 1899-12-30, the zero day of the date count, so they carry a
        // time of day and no date.
        records.Settings().SetDefaultStartTime(MakeDateValue(1899, 12, 30, 8, 0, 0));
        records.Settings().SetDefaultEndTime(MakeDateValue(1899, 12, 30, 17, 0, 0));
        records.Status().SetProjectStart(D(2003, 1, 6, 8));
        for (std::size_t i = 0; i < days.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            // The number serves as both ID and key, so tests can name a task by its place in the
            // list, counted from 1.
            CTaskData* task = records.GetTaskDataAt(records.CreateTaskData(n, static_cast<TaskKey>(n), 1, -1));
            task->SetText(FID_NAME, "T" + std::to_string(n));
            // Durations are in minutes with 480 to a working day, so 2 days are packed as 960 and
            // shown in days.
            task->SetDuration(FID_DURATION, MakePackedDuration(480 * days[i], DU_DAYS));
        }
        // Links come after the loop because a pair may name a task that is created later than its
        // partner.
        for (const auto& [from, to] : links)
            records.AddLink(from, to, 1, 0);
        records.RecomputeSummaryFlags();
        // Start and finish dates come from this pass, so it has to follow the durations and links.
        // Bars measured before it would not reflect the plan.
        records.CalculateSchedule(0);
        // The keys were handed out by hand, so the counter is moved past the last one; otherwise a
        // new task could get a key already in use.
        records.TaskList().SetNextUniqueId(static_cast<TaskKey>(days.size() + 1));
        Style().SetShowProjectSummary(false);
        DayTier();
    }
    // Looked up by key at the time of the call, since gestures take rows while the tests think in
    // tasks.
    int RowOf(TaskKey key) { return Records().FindRowOfTaskKey(key); }
    // Chart units of a timescale column as the last build measured them.
    int Column() const { return m_sheet->m_ganttGeometry.ChartUnitsPerColumn(); }
    DateValue Date(TaskKey key, int field) { return Records().GetRowDateField(RowOf(key), field); }
    int History() { return Doc().GetActionManager().GetCount(); }
    // The main bar of a task as the chart has it (chart units).
    ChartRect Bar(TaskKey key)
    {
        ChartBarHitRecord hit;
        // The row and index go in through the record and the rectangle comes back in it. The
        // message answers with the row ID, so another result means the bar was not found.
        hit.rowId = RowOf(key);
        hit.index = 0;
        EXPECT_EQ(m_sheet->m_pGanttPane->Send(CCM_GETBARRECT, 0, &hit), hit.rowId);
        return hit.rect;
    }
    // After a gesture: the deferred rebuilds run.
    void Settle() { tvplatform::DispatchPostedMessages(); }
    // Every field's text of every task, to compare before and after an undo.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        // Starts at 1, so the entry at index 0 is not part of the comparison.
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i) {
            const TaskKey key = Records().GetTaskDataAt(i)->UniqueId();
            // Each text is prefixed with its key and field number, so a failed comparison names
            // the field that differs.
            for (int field = 0; field < FID_BLANK; ++field)
                texts.push_back(std::to_string(key) + "/" + std::to_string(field) + " " +
                                Doc().GetTaskFieldTextByUid(key, field));
        }
        return texts;
    }
    // Message boxes are collected by the fixture's UI rather than shown, so a refusal can be
    // counted and its text read.
    std::size_t Boxes() const { return m_ui.boxes.size(); }
};

TEST_F(GanttGesturesTest, MovedBarTakesItsConstraintDateRoundedByTheTier)
{
    struct Case {
        const char* name;
        int units;
        bool fromStart;
        DateValue dropped;  // where the moved bar's start (or finish) lands
        DateValue expected;
    };
    // Hours round to the nearest, with the half hour going up, and may carry into the next day.
    // For days and weeks the time of day is replaced by 08:00 or 17:00 and the date stays:
    // Wednesday 15 January at 03:00 becomes 08:00 that day, not the start of its week.
    const Case cases[] = {
        {"hours: 10:29 drops the minutes", TSU_HOUR, true, D(2003, 1, 8, 10, 29), D(2003, 1, 8, 10)},
        {"hours: 10:30 goes to the next hour", TSU_HOUR, true, D(2003, 1, 8, 10, 30), D(2003, 1, 8, 11)},
        {"hours: 23:45 to the next day", TSU_HOUR, true, D(2003, 1, 8, 23, 45), D(2003, 1, 9)},
        {"days from the start: the calendar's day start", TSU_DAY, true, D(2003, 1, 9, 13), D(2003, 1, 9, 8)},
        {"days from the finish: the calendar's day end", TSU_DAY, false, D(2003, 1, 9, 13), D(2003, 1, 9, 17)},
        {"weeks: as days", TSU_WEEK, true, D(2003, 1, 15, 3), D(2003, 1, 15, 8)},
        {"minutes: unchanged", TSU_MINUTE, true, D(2003, 1, 8, 10, 29), D(2003, 1, 8, 10, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet is released before NewDocument replaces the document it shows. Each case
        // starts afresh, so an earlier constraint cannot influence the next.
        m_sheet.reset();
        NewDocument();
        // The new document needs its views, and one of kind 3 made current, before MakePlan
        // changes the style.
        Doc().GetViewManager().EnsureViewOfEachKind(0);
        Doc().GetViewManager().SetCurrentViewName(Doc().GetViewManager().GetLastViewName(3));
        MakePlan({2});
        // Has to follow MakePlan, which sets the tier back to days.
        DayTier(c.units, 1, 0);
        Records().SetScheduleFromStart(c.fromStart ? 1 : 0);
        CProjectTaskSheetView& view = Open();
        // Converted by the view itself, so the case holds whatever the width of a column is.
        const int x = view.DateToChartX(c.dropped);
        const int before = History();
        // Scheduled from the finish the bar's right end counts, one unit past the instant.
        view.SetBarStartFromX(c.fromStart ? x : x - 300, RowOf(1), c.fromStart ? x + 300 : x + 1);
        Settle();
        EXPECT_TRUE(DateValuesEqual(Date(1, FID_CONSTRAINT_DATE), c.expected))
            << Records().Settings().DisplayDates().FormatDateValue(37, Date(1, FID_CONSTRAINT_DATE));
        EXPECT_EQ(History(), before + 1);
        EXPECT_EQ(Boxes(), 0u);
    }
}

TEST_F(GanttGesturesTest, BarDroppedWhereItWasKeepsItsDay)
{
    // A bar's right end lies on the boundary after its finish day: that day, not the next.
    struct Case {
        const char* name;
        bool fromStart;
        DateValue expected;
    };
    // The two-day task covers 6 and 7 January. Its right edge stands at midnight of the 8th, and
    // taking that instant literally would give the wrong finish day.
    const Case cases[] = {
        {"from the start", true, D(2003, 1, 6, 8)},
        {"from the finish", false, D(2003, 1, 7, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sheet.reset();
        NewDocument();
        Doc().GetViewManager().EnsureViewOfEachKind(0);
        Doc().GetViewManager().SetCurrentViewName(Doc().GetViewManager().GetLastViewName(3));
        MakePlan({2});
        // Changed after MakePlan has scheduled from the start, so both cases begin with the same
        // bar.
        Records().SetScheduleFromStart(c.fromStart ? 1 : 0);
        CProjectTaskSheetView& view = Open();
        const ChartRect bar = Bar(1);
        view.SetBarStartFromX(bar.left, RowOf(1), bar.right);
        Settle();
        EXPECT_TRUE(DateValuesEqual(Date(1, FID_CONSTRAINT_DATE), c.expected))
            << Records().Settings().DisplayDates().FormatDateValue(37, Date(1, FID_CONSTRAINT_DATE));
    }
}

TEST_F(GanttGesturesTest, CtrlDragByColumnsMovesTheConstraintByDays)
{
    MakePlan({1, 3, 2}, {{1, 2}});
    CProjectTaskSheetView& view = Open();
    std::mt19937 random(49);
    // No move, one column and the far ends of the range are tried first, then 25 drawn values.
    std::vector<int> ks{0, 1, -1, 1000, -1000};
    for (int i = 0; i < 25; ++i)
        ks.push_back(std::uniform_int_distribution<int>(-1000, 1000)(random));
    for (const int k : ks) {
        SCOPED_TRACE(k);
        // Masking makes a negative k usable for the remainder: -1 becomes 32767, and 32767 % 3 = 1
        // picks task 2.
        const TaskKey key = static_cast<TaskKey>(1 + (k & 0x7FFF) % 3);
        // The bar and its start are read anew in each round, because earlier moves have already
        // shifted the task.
        const ChartRect bar = Bar(key);
        const DateValue start = Date(key, FID_START);
        DateParts day;
        ASSERT_TRUE(SplitDateValue(start, day));
        // Both edges move by the same whole number of columns, so the bar keeps its length and one
        // column means one day.
        view.SetBarStartFromX(bar.left + k * Column(), RowOf(key), bar.right + k * Column());
        Settle();
        DateParts moved;
        ASSERT_TRUE(SplitDateValue(Date(key, FID_CONSTRAINT_DATE), moved));
        // Counting through day numbers works across months and years. These are calendar days: a
        // constraint may land on a weekend and is not pushed to a working day.
        EXPECT_EQ(DaysFromCivil(moved.year, moved.month, moved.day) - DaysFromCivil(day.year, day.month, day.day), k);
        EXPECT_EQ(moved.hour, 8);
        EXPECT_EQ(moved.minute, 0);
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(GanttGesturesTest, ProgressFromTheDraggedLength)
{
    struct Case {
        const char* name;
        int mode;
        int twelfths;  // of the bar's width, from its left edge
        int field;
        const char* expected;
    };
    // 16 twelfths reach a third of the width past the end and are capped at 100%. Three twelfths
    // give 25%.
    const Case cases[] = {
        {"beyond the bar's end", 0, 16, FID_PERCENT_COMPLETE, "100%"},
        {"to its start", 0, 0, FID_PERCENT_COMPLETE, "0%"},
        {"half way", 0, 6, FID_PERCENT_COMPLETE, "50%"},
        {"work complete by mode 1", 1, 6, FID_PERCENT_WORK_COMPLETE, "50%"},
        {"physical by mode 2", 2, 3, FID_PHYSICAL_PERCENT_COMPLETE, "25%"},
    };
    MakePlan({2});
    CProjectTaskSheetView& view = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The option decides which of the three percent fields the same drag writes, so it is set
        // before the gesture.
        Records().Settings().SetProgressFieldOption(c.mode);
        const ChartRect bar = Bar(1);
        const int before = History();
        // Multiplying before dividing by 12 keeps the fraction; the other way round, integer
        // division would lose units of the bar's width.
        view.SetProgressFromX(RowOf(1), bar.left, bar.left + (bar.right - bar.left) * c.twelfths / 12);
        Settle();
        EXPECT_EQ(Text(1, c.field), c.expected);
        EXPECT_LE(History(), before + 1);
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(GanttGesturesTest, StretchSetsTheDurationToTheNewEnd)
{
    MakePlan({1});
    CProjectTaskSheetView& view = Open();
    // Measured once, before the first stretch. The cases are therefore absolute positions counted
    // from the one-day bar, however long the bar has become since.
    const ChartRect bar = Bar(1);
    struct Case {
        const char* name;
        int right;
        const char* duration;
    };
    // The original right edge is the end of Monday the 6th. One column and 50 units reach into
    // Wednesday, and a day begun counts in full: 3d. Six columns end on Sunday the 12th, leaving
    // the five working days from Monday to Friday.
    const Case cases[] = {
        {"where it was", bar.right, "1d"},
        {"one column on", bar.right + Column(), "2d"},
        {"into the next day's middle", bar.right + Column() + 50, "3d"},
        {"over the weekend", bar.right + 6 * Column(), "5d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetBarFinishFromX(c.right, RowOf(1));
        Settle();
        EXPECT_EQ(Text(1, FID_DURATION), c.duration);
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(GanttGesturesTest, StretchedFinishLandsWithinAColumnOfThePointer)
{
    MakePlan({1, 2, 4}, {{1, 2}, {2, 3}});
    CProjectTaskSheetView& view = Open();
    std::mt19937 random(7);
    for (int i = 0; i < 40; ++i) {
        const TaskKey key = static_cast<TaskKey>(1 + i % 3);
        const ChartRect bar = Bar(key);
        // From half a column to 60 columns right of the start, so the finish stays after the start
        // and no stretch is refused for being too short.
        const int x = bar.left + std::uniform_int_distribution<int>(Column() / 2, 60 * Column())(random);
        // A finish dropped on a weekend ends on the Friday before it: working days only.
        DateValue dropped;
        // The right edge lies one unit past the finish, so x - 1 gives the day the bar really ends
        // on.
        view.ChartXToDate(x - 1, dropped);
        DateParts day;
        ASSERT_TRUE(SplitDateValue(dropped, day));
        // Weekdays count from Sunday as 1 to Saturday as 7. Skipping comes before the gesture, so
        // the plan is unchanged in such a round.
        if (day.weekday == 1 || day.weekday == 7)
            continue;
        SCOPED_TRACE(testing::Message() << "task " << key << ", x " << x);
        view.SetBarFinishFromX(x, RowOf(key));
        Settle();
        // The finish is moved to the end of a working day, which can take it up to a column away
        // from the pointer.
        EXPECT_NEAR(view.DateToChartX(Date(key, FID_FINISH)), x, Column());
    }
}

// A refused value leaves the task and the history as they were and shows the field's message.
// (A progress drag gives 0-100 %, which the document takes; it goes through the same checked edit.)
TEST_F(GanttGesturesTest, RefusedEditsShowTheFieldsMessage)
{
    MakePlan({1, 2});
    CProjectTaskSheetView& view = Open();
    struct Case {
        const char* name;
        TaskKey key;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // view and row when the case runs.
        void (*gesture)(CProjectTaskSheetView&, int row);
        int field;
    };
    // 2 January lies before the project start on the 6th, so the new end would precede the task's
    // start. The position 1000000000 is too far out to give a valid date.
    const Case cases[] = {
        {"a stretch to before the start", 2,
         [](CProjectTaskSheetView& v, int row) { v.SetBarFinishFromX(v.DateToChartX(D(2003, 1, 2, 12)), row); },
         FID_DURATION},
        {"a move far outside the valid years", 2,
         [](CProjectTaskSheetView& v, int row) { v.SetBarStartFromX(1000000000, row, 1000000100); },
         FID_CONSTRAINT_DATE},
        {"a stretch far outside the valid years", 2,
         [](CProjectTaskSheetView& v, int row) { v.SetBarFinishFromX(1000000000, row); }, FID_DURATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the single box counted below belongs to this gesture.
        m_ui.boxes.clear();
        const std::vector<std::string> before = Texts();
        const int history = History();
        c.gesture(view, RowOf(c.key));
        Settle();
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(History(), history);
        ASSERT_EQ(Boxes(), 1u);
        // The expected text is looked up from the edited field, which ties a move to the
        // constraint date's message and a stretch to the duration's.
        EXPECT_EQ(m_ui.boxes[0].text, InvalidValueMessageText(Records().GetInvalidValueMessageId(c.field)));
    }
}

TEST_F(GanttGesturesTest, LineBetweenBarsAddsAPredecessor)
{
    MakePlan({1, 1, 1, 1}, {{1, 3}});
    CProjectTaskSheetView& view = Open();
    const std::string predecessorsOf4 = Text(4, FID_UNIQUE_ID_PREDECESSORS);
    struct Case {
        const char* name;
        TaskKey from, to;
        bool suppressed;  // an earlier check reported the problem already
        std::string predecessors;  // of `to` afterwards
        int steps;
        const char* message;
    };
    // The cases build on each other: task 4 gets predecessor 2 first, then 1, giving "2,1". Task 1
    // already leads to task 3, so repeating that link changes nothing and is silent, while the
    // reverse from 3 to 1 would close a loop.
    const Case cases[] = {
        {"to its own row", 2, 2, false, "", 0, nullptr},
        {"to another bar", 2, 4, false, "2", 1, nullptr},
        {"a second predecessor after the separator", 1, 4, false, "2,1", 1, nullptr},
        {"to a task that already depends on it", 1, 3, false, "1", 0, nullptr},
        {"a loop is refused", 3, 1, false, "", 0, "Invalid Dependency"},
        {"refused after an earlier report: silent", 3, 1, true, "", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.boxes.clear();
        // Set right before the gesture, because it covers just the next refusal.
        if (c.suppressed)
            Records().SuppressNextInvalidMessage();
        const int before = History();
        view.LinkRowsFromGesture(RowOf(c.from), RowOf(c.to));
        Settle();
        EXPECT_EQ(Text(c.to, FID_UNIQUE_ID_PREDECESSORS), c.predecessors);
        EXPECT_EQ(History(), before + c.steps);
        if (c.message) {
            ASSERT_EQ(Boxes(), 1u);
            EXPECT_EQ(m_ui.boxes[0].text, c.message);
        } else {
            EXPECT_EQ(Boxes(), 0u);
        }
        // The flag is spent: the next refusal speaks again.
        if (c.suppressed)
            EXPECT_NE(Records().GetInvalidValueMessageId(FID_UNIQUE_ID_PREDECESSORS), 0);
    }
    EXPECT_TRUE(predecessorsOf4.empty());
    // Looks at the link itself, not at the text of the predecessor field.
    EXPECT_TRUE(Records().LinkExists(2, 4));
    EXPECT_TRUE(Date(4, FID_START).m_dt > Date(2, FID_FINISH).m_dt - 0.5) << "rescheduled after its predecessor";
    // The cases after "2,1" recorded nothing, so this undo takes back the second predecessor and
    // leaves the first.
    const int done = Doc().GetActionManager().GetDoneCount();
    Doc().OnEditUndo();
    EXPECT_EQ(Text(4, FID_UNIQUE_ID_PREDECESSORS), "2");
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), done - 1);
}

TEST_F(GanttGesturesTest, GesturesWithoutTheirRowsDoNothing)
{
    MakePlan({1, 1});
    CProjectTaskSheetView& view = Open();
    const std::vector<std::string> before = Texts();
    const int history = History();
    // Two negative rows, the first row past the end and one far beyond it.
    for (const int row : {-1, -5, Records().Rows().GetRowCount(), 99999}) {
        SCOPED_TRACE(row);
        view.SetBarStartFromX(0, row, 100);
        view.SetBarFinishFromX(300, row);
        view.SetProgressFromX(row, 0, 100);
        // A link needs two rows, so the bad one is tried at either end.
        view.LinkRowsFromGesture(row, RowOf(1));
        view.LinkRowsFromGesture(RowOf(1), row);
        view.SelectGanttRow(row, -1, false, true);
        view.OnGanttDoubleClickAt(row, {5, 5});
    }
    // The row exists this time, but a double click at this point must not edit anything either.
    view.OnGanttDoubleClickAt(RowOf(1), {5, 5});
    Settle();
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(History(), history);
    EXPECT_EQ(Boxes(), 0u);
}

// Over a generated plan, every gesture adds at most one step and its undo brings every field's
// text back.
TEST_F(GanttGesturesTest, EveryGestureIsOneUndoStep)
{
    std::mt19937 random(4949);
    std::vector<int> days;
    std::vector<std::pair<TaskKey, TaskKey>> links;
    for (int i = 0; i < 12; ++i) {
        days.push_back(std::uniform_int_distribution<int>(1, 5)(random));
        // A link runs from a lower key to a higher one: for i = 3 it goes from one of tasks 1 to 3
        // to task 4. That rules out loops in the starting plan.
        if (i > 0 && random() % 2)
            links.emplace_back(static_cast<TaskKey>(1 + random() % static_cast<unsigned>(i)), static_cast<TaskKey>(i + 1));
    }
    MakePlan(days, links);
    CProjectTaskSheetView& view = Open();
    const char* kinds[] = {"move", "stretch", "progress", "link"};
    for (int round = 0; round < 24; ++round) {
        const int kind = static_cast<int>(random() % 4);
        const TaskKey key = static_cast<TaskKey>(1 + random() % 12);
        // May be the same task or one that would close a loop, so link gestures that are refused
        // or do nothing are covered too.
        const TaskKey other = static_cast<TaskKey>(1 + random() % 12);
        // Up to 20 columns either way, in whole columns.
        const int shift = std::uniform_int_distribution<int>(-20, 20)(random) * Column();
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << kinds[kind] << " of " << key);
        const std::vector<std::string> before = Texts();
        const int history = History();
        const ChartRect bar = Bar(key);
        m_ui.boxes.clear();
        switch (kind) {
        case 0: view.SetBarStartFromX(bar.left + shift, RowOf(key), bar.right + shift); break;
        case 1: view.SetBarFinishFromX(bar.right + shift, RowOf(key)); break;
        // Progress needs a length, so the sign is dropped. An eighth of the shift is at most two
        // and a half columns, which can still exceed a short bar.
        case 2: view.SetProgressFromX(RowOf(key), bar.left, bar.left + (shift < 0 ? -shift : shift) / 8); break;
        default: view.LinkRowsFromGesture(RowOf(key), RowOf(other)); break;
        }
        Settle();
        ASSERT_LE(History(), history + 1);
        // With no step recorded there is nothing of this round to take back, and an undo here
        // would remove the step of an earlier round.
        if (History() == history)
            continue;
        Doc().OnEditUndo();
        Settle();
        EXPECT_EQ(Texts(), before);
        // Putting the step back lets the next rounds start from a changed plan instead of the
        // first one again.
        Doc().OnEditRedo();
        Settle();
    }
}

TEST_F(GanttGesturesTest, ClickedBarSelectsItsGridRow)
{
    MakePlan({1, 1, 1, 1, 1});
    CProjectTaskSheetView& view = Open();
    CMyGridCtrl& grid = *view.GetGrid();
    // The focus goes to the first data column, right of the fixed columns and the header columns.
    const int firstData = grid.GetFixedColumnCount() + view.m_nHeaderColumns;
    struct Case {
        const char* name;
        TaskKey key;
        bool ctrl, shift;
        std::vector<int> fullRows;  // grid rows fully selected afterwards
    };
    // The order matters, as the selection and focus carry over. The click on 2 sets the focus, and
    // Shift on 4 takes 2 to 4 and moves the focus there. Shift on 1 then takes 1 to 4.
    const Case cases[] = {
        {"a click", 2, false, false, {view.RowToGridRow(RowOf(2))}},
        {"Shift: whole rows from the focus row down", 4, false, true,
         {view.RowToGridRow(RowOf(2)), view.RowToGridRow(RowOf(3)), view.RowToGridRow(RowOf(4))}},
        {"Shift upward", 1, false, true,
         {view.RowToGridRow(RowOf(1)), view.RowToGridRow(RowOf(2)), view.RowToGridRow(RowOf(3)),
          view.RowToGridRow(RowOf(4))}},
        {"Ctrl adds to the selection", 5, true, false,
         {view.RowToGridRow(RowOf(1)), view.RowToGridRow(RowOf(5))}},
    };
    // Shift upward runs from the focus row the click before left: row of task 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain click on task 1 first replaces the four rows left by the Shift case, so Ctrl on
        // 5 gives just 1 and 5.
        if (c.ctrl)
            view.SelectGanttRow(RowOf(1), -1, false, false);
        view.SelectGanttRow(RowOf(c.key), -1, c.ctrl, c.shift);
        EXPECT_EQ(view.m_nCurrentRow, RowOf(c.key));
        // The chart knows rows by item handle, which is the row's data value, so grid and chart
        // must agree on the current task.
        EXPECT_EQ(view.m_pGanttPane->m_currentItem, static_cast<ChartItemHandle>(Records().GetRowData(RowOf(c.key))));
        EXPECT_EQ(grid.GetFocusCell().row, view.RowToGridRow(RowOf(c.key)));
        EXPECT_EQ(grid.GetFocusCell().col, firstData);
        std::vector<int> full(grid.FullySelectedRows().begin(), grid.FullySelectedRows().end());
        // Sorted so that the comparison does not depend on the order in which the grid lists its
        // rows.
        std::sort(full.begin(), full.end());
        EXPECT_EQ(full, c.fullRows);
        // The click was on the chart, but the keyboard goes to the grid.
        EXPECT_EQ(tvplatform::FocusWindow(), grid.GetSafeHwnd());
    }
}

TEST_F(GanttGesturesTest, ShiftClickFarDownKeepsTheWholeRowCodes)
{
    // Large enough that the clicked rows have grid numbers above 4096; a row number cut to 12 bits
    // would select another row.
    MakePlan(std::vector<int>(5001, 1));
    CProjectTaskSheetView& view = Open();
    CMyGridCtrl& grid = *view.GetGrid();
    view.SelectGanttRow(RowOf(4990), -1, false, false);
    view.SelectGanttRow(RowOf(5000), -1, false, true);
    const int target = view.RowToGridRow(RowOf(5000));
    ASSERT_GT(target, 4096) << "past what 12 bits of a row hold";
    EXPECT_EQ(grid.GetFocusCell().row, target);
    // Tasks 4990 to 5000 with both ends included make 11 rows.
    EXPECT_EQ(grid.FullySelectedRows().size(), 11u);
    EXPECT_TRUE(grid.IsRowFullySelected(target));
    EXPECT_TRUE(grid.IsRowFullySelected(view.RowToGridRow(RowOf(4990))));
}

TEST_F(GanttGesturesTest, ChartItemSelectionPassesKeysToTheView)
{
    MakePlan({1});
    CProjectTaskSheetView& view = Open();
    const ChartItemHandle item = static_cast<ChartItemHandle>(Records().GetRowData(RowOf(1)));
    view.SelectGanttRow(RowOf(1), -1, false, false);
    // A selected row leaves the keys with the grid, the state the next call has to change.
    EXPECT_FALSE(view.GetGrid()->options.keysToOwner);
    view.SelectChartItem(item);
    EXPECT_TRUE(view.GetGrid()->options.keysToOwner) << "F2 and typed characters go to the view";
    // A chart item takes the place of the row selection: no row is current and the grid has none
    // selected.
    EXPECT_EQ(view.m_nCurrentRow, -1);
    EXPECT_TRUE(view.GetGrid()->FullySelectedRows().empty());
}

class SwimLaneGesturesTest : public GanttGesturesTest
{
protected:
    SwimLaneGesturesTest() : GanttGesturesTest(4) {}
};

TEST_F(SwimLaneGesturesTest, CtrlClickMarksTheCurrentRowToo)
{
    MakePlan({1, 1, 1});
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    // Marks are kept by item handle, so tasks are translated from key to row to handle.
    auto item = [&](TaskKey key) { return static_cast<ChartItemHandle>(Records().GetRowData(RowOf(key))); };
    view.SelectGanttRow(RowOf(1), -1, false, false);
    EXPECT_FALSE(pane.IsItemMarked(item(1))) << "a plain click marks nothing";
    // The plain click left row 1 current but unmarked. Ctrl marks it together with row 2, so the
    // group includes the item the user began with.
    view.SelectGanttRow(RowOf(2), -1, true, false);
    EXPECT_TRUE(pane.IsItemMarked(item(1))) << "the row that was current";
    EXPECT_TRUE(pane.IsItemMarked(item(2)));
    view.SelectGanttRow(RowOf(2), -1, true, false);
    EXPECT_FALSE(pane.IsItemMarked(item(2))) << "Ctrl toggles";
    EXPECT_TRUE(pane.IsItemMarked(item(1)));
    // Row 1 is still marked from the Ctrl clicks, which is what separates this click from the next
    // one on row 3.
    view.SelectGanttRow(RowOf(1), -1, false, false);
    EXPECT_TRUE(pane.IsItemMarked(item(1))) << "a click on a marked item keeps the marks";
    view.SelectGanttRow(RowOf(3), -1, false, false);
    // Handle 0 stands for no marked item.
    EXPECT_EQ(pane.GetFirstMarkedItem(), 0u) << "a click on an unmarked one clears them";

    // The text cell is kept only where the row's bar texts show a field.
    CGridStyle grid;
    // The test reads the same field grid as an adjusted copy, so it can tell for each cell whether
    // the view should accept it.
    CGridStyle::CopyAdjusted(Style().GetFieldGrid(1), grid);
    ASSERT_GT(grid.GetCellCount(), 0);
    for (int cell = 0; cell < grid.GetCellCount(); ++cell) {
        SCOPED_TRACE(cell);
        view.SelectGanttRow(RowOf(3), cell, false, false);
        // A cell with a blank field has no text to select, so the pane falls back to -1, the value
        // for no cell.
        EXPECT_EQ(pane.m_currentTextCell, grid.CellAt(cell).m_field != FID_BLANK ? cell : -1);
    }
    // The cell count is the first index past the end.
    view.SelectGanttRow(RowOf(3), grid.GetCellCount(), false, false);
    EXPECT_EQ(pane.m_currentTextCell, -1) << "past the grid's cells";
    view.SelectGanttRow(RowOf(3), grid.FindPreferredCell(FID_NAME), false, false);
    EXPECT_NE(pane.m_currentTextCell, -1) << "the Name cell";
}

} // namespace
