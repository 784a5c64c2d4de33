/*
 * Checks which other fields have to change when one field of a task is edited. A test stores the
 * task's current values, then Propagate hands the edited field and its typed text to
 * PropagateFieldEdit and joins the returned numbers and texts into one string. The expected string
 * therefore fixes which fields change, in what order and in what format. An empty string means
 * that the edit stands alone. The last test looks at the calendar instead: it changes the working
 * hours and checks what UpdateCalendarDefaults carries over into the settings and the project
 * dates.
 */
#include "AssertionCapture.h"
#include "ProjectRecordsFixture.h"

#include "structure/DependencyLink.h"
#include "values/ProjectLocale.h"
#include "calendars/Calendar.h"

#include <sstream>

namespace {

// Durations are packed from minutes together with a display unit. A day is 480 minutes, the eight
// hours of the fixture's calendar, so Days(10) holds 4800 and prints as "10d".
constexpr PackedDuration Days(int days) { return MakePackedDuration(days * 480, DU_DAYS); }
constexpr PackedDuration Hours(int hours) { return MakePackedDuration(hours * 60, DU_HOURS); }

// One task (index 1) on the standard calendar (8:00-12:00, 13:00-17:00, Monday to Friday):
// 10d from Monday 2 March 2026 8:00 to Friday 13 March 17:00.
class FieldEditPropagationTest : public ProjectRecordsTest
{
protected:
    FieldEditPropagationTest()
    {
        CProjectRecords& records = MakeOutline({1});
        std::string name = "Standard";
        records.AddCalendar(name, "");
        records.SetProjectCalendarByName(name);
        records.UpdateCalendarDefaults();
        // The three values agree: 2 to 6 and 9 to 13 March are ten working days. Expected texts
        // that derive a date from a duration, or a duration from dates, depend on that.
        records.SetDurationFieldAt(1, FID_DURATION, Days(10));
        records.SetDateFieldAt(1, FID_START, MakeDateValue(2026, 3, 2, 8));
        records.SetDateFieldAt(1, FID_FINISH, MakeDateValue(2026, 3, 13, 17));
    }
    CProjectRecords& Records() { return *m_records; }
    CTaskData* Task() { return m_records->GetTaskDataAt(1); }

    // The pairs as "field=text" joined by "|".
    std::string Propagate(int field, const std::string& text)
    {
        std::vector<std::uint16_t> fields;
        std::vector<std::string> texts;
        // The two lists are parallel, so fields[i] belongs to texts[i].
        m_records->PropagateFieldEdit(Task(), field, text, fields, texts);
        EXPECT_EQ(fields.size(), texts.size());
        std::ostringstream joined;
        for (std::size_t i = 0; i < fields.size(); ++i)
            joined << (i ? "|" : "") << fields[i] << '=' << texts[i];
        return joined.str();
    }
};

TEST_F(FieldEditPropagationTest, PercentCompleteSplitsTheDurationAndSetsActualDates)
{
    struct Case {
        const char* typed;
        const char* pairs;
    };
    // The first pair repeats the text as typed, even "x", which counts as 0 for the rest. 33 % of
    // 4800 minutes is 1584, or 3.3d, and 6.7d remain. Any progress sets the actual start (41) from
    // the start; only 100 % fills the actual finish (42).
    const Case cases[] = {
        {"40%", "32=40%|41=2026-03-02T08:00|42=|28=4d|31=6d"},
        {"100", "32=100|41=2026-03-02T08:00|42=2026-03-13T17:00|28=10d|31=0d"},
        {"0", "32=0|41=|42=|28=0d|31=10d"},
        {"x", "32=x|41=|42=|28=0d|31=10d"},
        {"33", "32=33|41=2026-03-02T08:00|42=|28=3.3d|31=6.7d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Propagate(FID_PERCENT_COMPLETE, c.typed), c.pairs);
    }
}

TEST_F(FieldEditPropagationTest, DurationsKeepActualRemainingAndPercentInStep)
{
    struct Case {
        const char* name;
        PackedDuration duration, actual;
        int percent;
        int field;
        const char* typed;
        const char* pairs;
    };
    // Fields 28, 29 and 31 are actual, total and remaining duration, and 32 is the percentage.
    // With 2d remaining after 4d actual the total is 6d, and 4 of 6 rounds to 67 %. Twelve days
    // from 2 March end on 17 March, which gives the recomputed finish. A zero duration is complete
    // when the actual was edited, but not when the duration was. The remaining prints as 0m where
    // the stored duration is a plain 0 and not a value made with Days.
    const Case cases[] = {
        {"actual within the duration", Days(10), 0, 0, FID_ACTUAL_DURATION, "4d",
         "28=4d|32=40%|41=2026-03-02T08:00|42=|31=6d"},
        {"actual beyond the duration replaces it; finish from the start", Days(10), 0, 0, FID_ACTUAL_DURATION, "12d",
         "28=12d|29=12d|32=100%|41=2026-03-02T08:00|42=2026-03-17T17:00|31=0d"},
        {"actual of a zero duration is complete", 0, 0, 0, FID_ACTUAL_DURATION, "0d",
         "28=0d|32=100%|41=2026-03-02T08:00|42=2026-03-13T17:00|31=0m"},
        {"zero duration over zero actual is not complete", Days(4), 0, 0, FID_DURATION, "0d",
         "29=0d|32=0%|41=|42=|31=0d"},
        {"shorter duration than the actual takes the actual along", Days(10), Days(6), 60, FID_DURATION, "5d",
         "29=5d|28=5d|32=100%|41=2026-03-02T08:00|42=2026-03-13T17:00|31=0d"},
        {"finished task keeps 100 % for a longer duration", Days(10), Days(10), 100, FID_DURATION, "20d",
         "29=20d|28=20d|32=100%|41=2026-03-02T08:00|42=2026-03-13T17:00|31=0d"},
        {"longer duration lowers the percentage", Days(10), Days(5), 50, FID_DURATION, "20d",
         "29=20d|32=25%|41=2026-03-02T08:00|42=|31=15d"},
        {"remaining adds to the actual", Days(10), Days(4), 40, FID_REMAINING_DURATION, "2d",
         "31=2d|29=6d|32=67%|41=2026-03-02T08:00|42="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are written for each case, since the result depends on how they stood
        // before the edit.
        Records().SetDurationFieldAt(1, FID_DURATION, c.duration);
        Records().SetDurationFieldAt(1, FID_ACTUAL_DURATION, c.actual);
        Records().SetPercentFieldAt(1, FID_PERCENT_COMPLETE, c.percent);
        EXPECT_EQ(Propagate(c.field, c.typed), c.pairs);
    }
}

// Starts from a finished task: 100 %, 10d actual, from 2 to 13 March. Empty text and unreadable
// text are different edits here: the first clears the date and adjusts the progress, the second
// yields no pairs at all.
TEST_F(FieldEditPropagationTest, ActualDatesFinishOrReopenTheTask)
{
    Records().SetPercentFieldAt(1, FID_PERCENT_COMPLETE, 100);
    Records().SetDurationFieldAt(1, FID_ACTUAL_DURATION, Days(10));
    Records().SetDateFieldAt(1, FID_ACTUAL_START, MakeDateValue(2026, 3, 2, 8));
    Records().SetDateFieldAt(1, FID_ACTUAL_FINISH, MakeDateValue(2026, 3, 13, 17));
    struct Case {
        const char* name;
        int field;
        const char* typed;
        const char* pairs;
    };
    // Reopening at 99 % leaves 9.9d of 10d done and 0.1d to go. From 2 to 6 March is 5d. A start
    // moved to 9 March keeps the 10d, so the finish lands on 20 March.
    const Case cases[] = {
        {"clearing the actual finish reopens at 99 %", FID_ACTUAL_FINISH, "", "42=|32=99%|28=9.9d|31=0.1d"},
        {"an actual finish measures from the actual start", FID_ACTUAL_FINISH, "3/6/2026",
         "42=3/6/2026|41=2026-03-02T08:00|29=5d|28=5d|31=0d"},
        {"an actual finish before the start is a zero duration", FID_ACTUAL_FINISH, "2/27/2026",
         "42=2/27/2026|41=2026-02-27T17:00|29=0d|28=0d|31=0d"},
        {"an actual finish that is no date changes nothing", FID_ACTUAL_FINISH, "31/31/2026", ""},
        {"an actual start that is no date changes nothing", FID_ACTUAL_START, "31/31/2026", ""},
        {"a new actual start moves the actual finish", FID_ACTUAL_START, "3/9/2026",
         "41=3/9/2026|42=2026-03-20T17:00"},
        {"clearing the actual start clears the progress", FID_ACTUAL_START, "",
         "41=|42=|32=0%|28=0d|31=10d"},
    };
    // Nothing is put back between the cases, so they rely on the edit reporting its pairs without
    // storing them. Had the 5d of the second case been stored, the moved start would finish on 13
    // March, not 20 March.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Propagate(c.field, c.typed), c.pairs);
    }

    // At 99 % already, clearing the finish changes nothing else; a start of an unfinished task
    // stands alone.
    Records().SetPercentFieldAt(1, FID_PERCENT_COMPLETE, 99);
    EXPECT_EQ(Propagate(FID_ACTUAL_FINISH, ""), "42=");
    // Without an actual finish there is nothing for a new actual start to move.
    Records().SetDateFieldAt(1, FID_ACTUAL_FINISH, DateValue::Empty());
    EXPECT_EQ(Propagate(FID_ACTUAL_START, "3/9/2026"), "");
}

TEST_F(FieldEditPropagationTest, DatesAndPredecessorsSetTheConstraint)
{
    struct Case {
        const char* name;
        int scheduleFromStart;
        int currentType;
        int field;
        const char* typed;
        const char* pairs;
    };
    // Field 18 is the constraint date and 17 its type. A typed date has no time, so a start
    // constraint gets 8:00 and a finish constraint 17:00. In the first case the old type 7 is a
    // finish constraint, so the finish stays and the duration is counted anew: 4 to 6 and 9 to 13
    // March make 8d. Clearing the constraint date drops the constraint, while an unreadable date
    // only empties it and keeps the type.
    const Case cases[] = {
        {"start over a finish constraint recomputes the duration", 1, 7, FID_START, "3/4/2026",
         "29=8d|18=2026-03-04T08:00|17=Start No Earlier Than"},
        {"start over a start constraint", 1, 2, FID_START, "3/4/2026", "18=2026-03-04T08:00|17=Start No Earlier Than"},
        {"finish when scheduling from the finish", 0, 0, FID_FINISH, "3/20/2026",
         "18=2026-03-20T17:00|17=Finish No Later Than"},
        {"a start that is no date", 1, 0, FID_START, "nonsense", "18=|17=Start No Earlier Than"},
        {"a constraint date on an as-soon-as-possible task", 1, 0, FID_CONSTRAINT_DATE, "3/5/2026",
         "18=2026-03-05T08:00|17=Start No Earlier Than"},
        {"a constraint date scheduling from the finish", 0, 1, FID_CONSTRAINT_DATE, "3/5/2026",
         "18=2026-03-05T17:00|17=Finish No Later Than"},
        {"clearing the constraint date", 1, 2, FID_CONSTRAINT_DATE, "", "18=|17=As Soon As Possible"},
        {"a constraint date that is no date keeps the type", 1, 3, FID_CONSTRAINT_DATE, "31/31/2026",
         "18=|17=Must Finish On"},
        {"a date type without a date takes the finish", 1, 0, FID_CONSTRAINT_TYPE, "Must Finish On",
         "18=2026-03-13T17:00|17=Must Finish On"},
        {"as late as possible has no date", 1, 2, FID_CONSTRAINT_TYPE, "As Late As Possible",
         "18=|17=As Late As Possible"},
        {"a first predecessor replaces a date constraint", 1, 2, FID_PREDECESSORS, "3",
         "47=3|18=|17=As Soon As Possible"},
        {"a predecessor of a loose task stands alone", 1, 0, FID_PREDECESSORS, "3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings belong to the case: the direction of scheduling decides which constraint a
        // new date leads to, and the old type decides whether the duration changes as well.
        Records().Settings().SetScheduleFromStart(c.scheduleFromStart);
        Records().SetEnumFieldAt(1, FID_CONSTRAINT_TYPE, static_cast<unsigned>(c.currentType));
        EXPECT_EQ(Propagate(c.field, c.typed), c.pairs);
    }

    // A task with a predecessor in the project keeps its constraint; one from another plan
    // does not count.
    Records().Settings().SetScheduleFromStart(1);
    Records().SetEnumFieldAt(1, FID_CONSTRAINT_TYPE, CT_MUST_START_ON);
    // The bits above kSubprojectKeyShift mark the predecessor as belonging to another plan. This
    // link has to come first: once the local link below exists, the edit propagates nothing and
    // the foreign one could no longer be told apart.
    Records().AddLink((3u << kSubprojectKeyShift) | 1u, 1, LT_FINISH_START, 0);
    EXPECT_EQ(Propagate(FID_PREDECESSORS, "3"), "47=3|18=|17=As Soon As Possible");
    Records().AddLink(0, 1, LT_FINISH_START, 0);
    EXPECT_EQ(Propagate(FID_PREDECESSORS, "3"), "");
}

// Fixed cost (8) is kept as actual (7) plus remaining (10). Typing 150 leaves 150 - 30 = 120
// remaining, and typing 20 as remaining gives 30 + 20 = 50 fixed. A remaining cost that comes out
// unchanged is left out of the pairs. When the project calculates costs, only an edit of the cost
// itself propagates.
TEST_F(FieldEditPropagationTest, CostsKeepFixedActualAndRemainingInStep)
{
    struct Case {
        const char* name;
        int calculate;
        int field;
        const char* typed;
        const char* pairs;
    };
    // Fixed 100, actual 30, remaining 70.
    const Case cases[] = {
        {"cost is recorded as fixed cost", 0, FID_COST, "150", "8=150|10=$120.00"},
        {"fixed cost with an unchanged remaining", 0, FID_FIXED_COST, "100", "8=100"},
        {"actual within the fixed cost", 0, FID_ACTUAL_COST, "40", "7=40|10=$60.00"},
        {"actual above the fixed cost raises it", 0, FID_ACTUAL_COST, "130", "7=130|8=130|10=$0.00"},
        {"remaining sets the fixed cost", 0, FID_REMAINING_COST, "20", "10=20|8=$50.00"},
        {"calculated costs: cost still goes to fixed cost", 1, FID_COST, "150", "8=150"},
        {"calculated costs: actual stands alone", 1, FID_ACTUAL_COST, "40", ""},
        {"calculated costs: remaining stands alone", 1, FID_REMAINING_COST, "40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records().Settings().SetCalculateCostProgress(c.calculate);
        // Amounts are stored in ten-thousandths, so 1000000 is $100.00.
        Records().SetCostField(Task(), FID_FIXED_COST, CostValue{1000000, COST_VALID});
        Records().SetCostField(Task(), FID_ACTUAL_COST, CostValue{300000, COST_VALID});
        Records().SetCostField(Task(), FID_REMAINING_COST, CostValue{700000, COST_VALID});
        EXPECT_EQ(Propagate(c.field, c.typed), c.pairs);
    }
}

// Work follows the same rules as duration, with 0 as total, 2 as actual, 4 as remaining and 33 as
// percentage, but it never touches the actual dates in these cases.
TEST_F(FieldEditPropagationTest, WorkKeepsActualRemainingAndPercentInStep)
{
    struct Case {
        const char* name;
        PackedDuration work, actual;
        int percent;
        int field;
        const char* typed;
        const char* pairs;
    };
    // 25 % of 40h is 10h, which leaves 30h. Adding 10h remaining to 10h actual makes 20h in total
    // and so 50 %. As with durations, 0m appears where the stored work is a plain 0.
    const Case cases[] = {
        {"percent of the work", Hours(40), 0, 0, FID_PERCENT_WORK_COMPLETE, "25", "33=25|2=10h|4=30h"},
        {"actual beyond the work replaces it", Hours(40), 0, 0, FID_ACTUAL_WORK, "50h", "2=50h|0=50h|33=100%|4=0h"},
        {"actual of no work is complete", 0, 0, 0, FID_ACTUAL_WORK, "0h", "2=0h|33=100%|4=0m"},
        {"remaining adds to the actual", Hours(40), Hours(10), 25, FID_REMAINING_WORK, "10h", "4=10h|0=20h|33=50%"},
        {"no work over no actual is not complete", Hours(8), 0, 0, FID_WORK, "0h", "0=0h|33=0%|4=0h"},
        {"less work than the actual takes the actual along", Hours(40), Hours(30), 75, FID_WORK, "20h",
         "0=20h|2=20h|33=100%|4=0h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records().SetDurationFieldAt(1, FID_WORK, c.work);
        Records().SetDurationFieldAt(1, FID_ACTUAL_WORK, c.actual);
        Records().SetPercentFieldAt(1, FID_PERCENT_WORK_COMPLETE, c.percent);
        EXPECT_EQ(Propagate(c.field, c.typed), c.pairs);
    }
}

// The href (130) is the address (128) and the sub-address (129) joined by "#", and editing one of
// them rebuilds the others. The display text (127) is filled from the href only if the task has
// none, so "Old" survives a new href.
TEST_F(FieldEditPropagationTest, HyperlinkPartsFollowTheEditedPart)
{
    struct Case {
        const char* name;
        const char* hyperlink;
        const char* href;
        const char* address;
        const char* subAddress;
        int field;
        const char* typed;
        const char* pairs;
    };
    const Case cases[] = {
        {"href with a sub-address", "", "", "", "", FID_HYPERLINK_HREF, "file.doc#Sheet1!A1",
         "127=file.doc#Sheet1!A1|130=file.doc#Sheet1!A1|128=file.doc|129=Sheet1!A1"},
        {"hyperlink on a task without an href is read as the href", "", "", "", "", FID_HYPERLINK, "file.doc#Sheet1!A1",
         "127=file.doc#Sheet1!A1|130=file.doc#Sheet1!A1|128=file.doc|129=Sheet1!A1"},
        {"hyperlink of a task with an href is only its text", "Old", "a.doc", "a.doc", "", FID_HYPERLINK, "Report",
         "127=Report"},
        {"clearing the hyperlink clears every part", "Old", "a.doc#b", "a.doc", "b", FID_HYPERLINK, "",
         "127=|130=|128=|129="},
        {"address keeps the sub-address", "Old", "a.doc#b", "a.doc", "b", FID_HYPERLINK_ADDRESS, "c.doc",
         "130=c.doc#b|128=c.doc"},
        {"sub-address joins the address", "Old", "a.doc", "a.doc", "", FID_HYPERLINK_SUBADDRESS, "s",
         "130=a.doc#s|129=s"},
        {"href without a sub-address empties it", "Old", "a.doc#b", "a.doc", "b", FID_HYPERLINK_HREF, "d.doc",
         "130=d.doc|128=d.doc|129="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four parts are written for each case, because what an edit means depends on them:
        // the same hyperlink field takes an href on a bare task and only a display text on one
        // that has an href.
        Records().SetTextFieldAt(1, FID_HYPERLINK, c.hyperlink);
        Records().SetTextFieldAt(1, FID_HYPERLINK_HREF, c.href);
        Records().SetTextFieldAt(1, FID_HYPERLINK_ADDRESS, c.address);
        Records().SetTextFieldAt(1, FID_HYPERLINK_SUBADDRESS, c.subAddress);
        EXPECT_EQ(Propagate(c.field, c.typed), c.pairs);
    }
}

TEST_F(FieldEditPropagationTest, LinkedProjectsAndOtherFieldsPropagateNothing)
{
    // Runs before the linked path is set, so the empty result comes from the field and not from
    // the link.
    EXPECT_EQ(Propagate(FID_NAME, "Renamed"), "");
    Records().Settings().SetLinkedPlanPath("/plans/linked.mpp");
    // Both of these edits produce pairs in the tests above, so it is the linked path alone that
    // stops them.
    EXPECT_EQ(Propagate(FID_PERCENT_COMPLETE, "40"), "");
    EXPECT_EQ(Propagate(FID_HYPERLINK_HREF, "a#b"), "");
}

TEST_F(FieldEditPropagationTest, CalendarDefaultsFollowTheProjectCalendar)
{
    CProjectRecords& records = Records();
    records.UpdateCalendarDefaults();
    EXPECT_FLOAT_EQ(records.Settings().DisplayNumbers().hoursPerDay, 8.0f);
    EXPECT_FLOAT_EQ(records.Settings().TransferNumbers().hoursPerWeek, 40.0f);

    // The day moves an hour later: a project start at the old day start follows, others stay.
    records.GetProjectCalendar()->SetNormalHours({9 * 60, 13 * 60, 14 * 60, 18 * 60 + 30});
    struct Case {
        int scheduleFromStart;
        DateValue bound;
        DateValue expected;
    };
    // Only a bound that sits exactly on the old day start or end moves: 8:00 becomes 9:00 and
    // 17:00 becomes 18:30, but 10:30 stays, and an empty date stays empty.
    const Case cases[] = {
        {1, MakeDateValue(2026, 3, 2, 8), MakeDateValue(2026, 3, 2, 9)},
        {1, MakeDateValue(2026, 3, 2, 10, 30), MakeDateValue(2026, 3, 2, 10, 30)},
        {0, MakeDateValue(2026, 3, 6, 17), MakeDateValue(2026, 3, 6, 18, 30)},
        {1, DateValue::Empty(), DateValue::Empty()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheduleFromStart);
        // Puts back the old day for each case, so that the update has a change to carry over. Only
        // the time of day matters: the bounds lie in March 2026 and still match these defaults.
        records.Settings().SetDefaultStartTime(MakeDateValue(2000, 1, 1, 8));
        records.Settings().SetDefaultEndTime(MakeDateValue(2000, 1, 1, 17));
        records.Settings().SetScheduleFromStart(c.scheduleFromStart);
        if (c.scheduleFromStart)
            records.Status().SetProjectStart(c.bound);
        else
            records.Status().SetProjectFinish(c.bound);
        records.UpdateCalendarDefaults();
        EXPECT_TRUE(DateValuesEqual(c.scheduleFromStart ? records.Status().GetProjectStart() : records.Status().GetProjectFinish(),
                                    c.expected));
    }
    EXPECT_FLOAT_EQ(records.Settings().DisplayNumbers().hoursPerDay, 8.5f);
    // Adjusting the defaults must not count as a change of the linked plan.
    EXPECT_EQ(records.Settings().GetLinkedPlanChanged(), 0);
}

} // namespace
