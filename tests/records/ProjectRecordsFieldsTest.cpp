/*
 * Checks the way between the typed values of task fields and their texts. Most tests build a small
 * outline, store values through the typed setters or SetTaskFieldFromText, and read them back with
 * TaskFieldTextByIndex in one of several formats. Setting from text answers changed, unchanged or
 * refused, and its last argument decides whether anything is stored. Record 0 of an outline is the
 * project summary task, whose values are also those of the project; the tasks made from the levels
 * start at 1. The display format fills gaps with defaults, while the stored format shows them as
 * empty.
 */
#include "ProjectRecordsFixture.h"

#include "records/InvalidValueMessages.h"
#include "values/ProjectLocale.h"

namespace {

// Field ids whose text is not their stored value: Project shows the subproject name, Outline
// Number is computed.
bool ShowsStoredValue(int field) { return field != 84 && field != 102; }

// Gives the field of the task a sample value of its type.
void StoreSample(CProjectRecords& records, int index, int field)
{
    // Some setters take the index and others the record, so both are kept at hand.
    CTaskData* task = records.GetTaskDataAt(index);
    switch (FieldValueType(field)) {
    case FT_TEXT: records.SetTextFieldAt(index, field, "Cost Center 7"); break;
    case FT_FLAG: records.SetFlagFieldAt(index, field, 1); break;
    case FT_DATE: records.SetDateFieldAt(index, field, MakeDateValue(2024, 3, 4, 10, 30)); break;
    // Durations are packed from minutes and a display unit: 3 * 480 + 240 = 1680 minutes are 3.5
    // days of 480 minutes. The half day checks that fractions survive the text.
    case FT_DURATION: records.SetDurationFieldAt(index, field, MakePackedDuration(3 * 480 + 240, DU_DAYS)); break;
    case FT_WORK: records.SetDurationFieldAt(index, field, MakePackedDuration(90, DU_HOURS)); break;
    // Costs count ten-thousandths of the currency unit, so 12345600 stands for 1,234.56.
    case FT_COST: records.SetCostField(task, field, CostValue{12345600, COST_VALID}); break;
    case FT_INTEGER: records.SetIntegerFieldAt(index, field, 42); break;
    case FT_NUMBER: records.SetNumberField(task, field, -3.25); break;
    case FT_ENUM: records.SetEnumFieldAt(index, field, 1); break;
    case FT_PERCENT: records.SetPercentFieldAt(index, field, 37); break;
    default: break;
    }
}

// Sweeps over the field ids instead of naming them, so a new field of a known type is checked as
// soon as it lies within the range. Storing a field's own text must be recognised as no change; a
// result of changed means that text and parser disagree.
TEST_F(ProjectRecordsTest, EveryStoredTaskFieldRoundTripsThroughItsText)
{
    CProjectRecords& records = MakeOutline({1});
    int checked = 0;
    for (int field = 0; field <= kLastTaskField; ++field) {
        // The comparison relies on the order of the type codes: the ones after FT_WORK have no
        // sample in StoreSample and are passed over.
        const FieldTypeCode type = FieldValueType(field);
        if (type > FT_WORK || !ShowsStoredValue(field))
            continue;
        SCOPED_TRACE(DefaultFieldTitleRef(field));
        StoreSample(records, 1, field);
        // Dates show their time of day in the neutral form only.
        for (int format :
             {type == FT_DATE ? static_cast<int>(FIELD_FORMAT_PLAIN) : 0, static_cast<int>(FIELD_FORMAT_PLAIN)}) {
            const std::string text = records.TaskFieldTextByIndex(1, field, format);
            // An empty text would make the check below meaningless, since it could match a value
            // that was never stored.
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(records.SetTaskFieldFromText(1, field, text, true), FTR_UNCHANGED) << text;
        }
        ++checked;
    }
    // Keeps the test from passing without having done its work, should the filter above begin to
    // skip most fields.
    EXPECT_GT(checked, 200);
}

TEST_F(ProjectRecordsTest, TextsOfEachValueTypeAreStoredAndShown)
{
    CProjectRecords& records = MakeOutline({1});
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    // The typed text and the shown one differ where the display has its own form: "2.5 days"
    // becomes "2.5d" and "1234.5" becomes "$1,234.50". Work keeps the unit it was typed in, so 90
    // minutes are not turned into hours.
    const Case cases[] = {
        {FID_NAME, "Pour concrete", "Pour concrete"},
        {FID_MILESTONE, "Yes", "Yes"},
        {35, "3/4/2024", "3/4/2024"},
        {FID_DURATION, "2.5 days", "2.5d"},
        {FID_WORK, "90m", "90m"},
        {5, "1234.5", "$1,234.50"},
        {87, "3.14", "3.14"},
        {FID_CONSTRAINT_TYPE, "Must Start On", "Must Start On"},
        {FID_PERCENT_COMPLETE, "50 %", "50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(records.SetTaskFieldFromText(1, c.field, c.typed, true), FTR_CHANGED);
        EXPECT_EQ(records.TaskFieldTextByIndex(1, c.field, 0), c.shown);
        // Typing back what is shown must count as unchanged; otherwise leaving a cell without an
        // edit would mark the project as edited.
        EXPECT_EQ(records.SetTaskFieldFromText(1, c.field, c.shown, true), FTR_UNCHANGED);
    }
    EXPECT_TRUE(records.TaskList().IsEdited());
}

TEST_F(ProjectRecordsTest, RefusedTextsLeaveTheValueUnchanged)
{
    CProjectRecords& records = MakeOutline({1});
    records.SetPercentFieldAt(1, FID_PERCENT_COMPLETE, 20);
    records.SetIntegerFieldAt(1, FID_OBJECTS, 7);
    struct Case {
        int field;
        const char* text;
        int result;
        const char* shown;
    };
    // The rows share one task and run in order, so each starts from the value the last accepted
    // row left. The percentage stays at 20 through four refusals, then "  50  " is taken. "49.5"
    // rounds to the 50 already there and is unchanged, while "49.4" rounds to 49. In the integer
    // rows blanks at the end are accepted, but a letter, an empty text or a number too large for
    // 32 bits is refused.
    const Case cases[] = {
        {FID_PERCENT_COMPLETE, "%50", FTR_REFUSED, "20%"},
        {FID_PERCENT_COMPLETE, "101", FTR_REFUSED, "20%"},
        {FID_PERCENT_COMPLETE, "-5", FTR_REFUSED, "20%"},
        {FID_PERCENT_COMPLETE, "50x", FTR_REFUSED, "20%"},
        {FID_PERCENT_COMPLETE, "  50  ", FTR_CHANGED, "50%"},
        {FID_PERCENT_COMPLETE, "50%", FTR_UNCHANGED, "50%"},
        {FID_PERCENT_COMPLETE, "49.5", FTR_UNCHANGED, "50%"},
        {FID_PERCENT_COMPLETE, "49.4", FTR_CHANGED, "49%"},
        {FID_OBJECTS, "12 \t", FTR_CHANGED, "12"},
        {FID_OBJECTS, "13a", FTR_REFUSED, "12"},
        {FID_OBJECTS, "99999999999", FTR_REFUSED, "12"},
        {FID_OBJECTS, "", FTR_REFUSED, "12"},
        {FID_MILESTONE, "perhaps", FTR_REFUSED, "No"},
        {FID_DURATION, "-2d", FTR_REFUSED, "0d"},
        {FID_DURATION, "50%", FTR_REFUSED, "0d"},
        {FID_WORK, "3ed", FTR_REFUSED, "0h"},
        {87, "1.5 kg", FTR_REFUSED, "0"},
        {FID_CONSTRAINT_TYPE, "Whenever", FTR_REFUSED, "As Soon As Possible"},
        {35, "not a date", FTR_REFUSED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(records.SetTaskFieldFromText(1, c.field, c.text, true), c.result);
        EXPECT_EQ(records.TaskFieldTextByIndex(1, c.field, 0), c.shown);
    }
    // The outline has records 0 and 1 only, so there is no task 9 to write to.
    EXPECT_EQ(records.SetTaskFieldFromText(9, FID_NAME, "no task", true), FTR_REFUSED);
}

// With false as the last argument the text is parsed and compared as usual and the answer is that
// of a real change, but neither the value nor the edited mark may move.
TEST_F(ProjectRecordsTest, DryRunsReportWithoutStoring)
{
    CProjectRecords& records = MakeOutline({1});
    EXPECT_EQ(records.SetTaskFieldFromText(1, FID_PERCENT_COMPLETE, "60", false), FTR_CHANGED);
    EXPECT_EQ(records.GetPercentFieldAt(1, FID_PERCENT_COMPLETE), 0);
    EXPECT_FALSE(records.TaskList().IsEdited());
}

// Index -1 stands for a task that does not exist yet. A dry run can still judge the text by the
// type of the field, which lets an input be checked before the task is made; storing is refused.
TEST_F(ProjectRecordsTest, TextsForATaskNotYetCreatedAreCheckedWithoutATask)
{
    CProjectRecords& records = MakeOutline({1});
    struct Case {
        const char* name;
        int field;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"a duration", FID_DURATION, "3d", true},
        {"no duration", FID_DURATION, "abc", false},
        {"a date", FID_START, "3/4/2024", true},
        {"no date", FID_START, "not a date", false},
        {"a name", FID_NAME, "Review", true},
        {"a percentage", FID_PERCENT_COMPLETE, "40", true},
        {"too much percent", FID_PERCENT_COMPLETE, "140", false},
        {"a flag", FID_MILESTONE, "Yes", true},
        {"a cost", FID_COST, "12.50", true},
        // A link list is read against its own task: the new task keeps the links that hold.
        {"links", FID_PREDECESSORS, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only refusal counts as invalid here: without a task there is no old value, so the test
        // does not distinguish changed from unchanged.
        EXPECT_EQ(records.SetTaskFieldFromText(-1, c.field, c.text, false) != FTR_REFUSED, c.valid);
    }
    // Nothing can be stored without a task, and nothing was.
    EXPECT_EQ(records.SetTaskFieldFromText(-1, FID_NAME, "Review", true), FTR_REFUSED);
    EXPECT_FALSE(records.TaskList().IsEdited());
}

TEST_F(ProjectRecordsTest, EachRefusalMessageIdHasItsText)
{
    CProjectRecords& records = MakeOutline({1});
    struct Case {
        int field;
        int id;
        const char* text;
    };
    const Case cases[] = {
        {FID_NAME, 254, "The field value is invalid"},
        {FID_MILESTONE, 260, "Invalid Flag value"},
        {FID_START, 261, "Invalid Date or Time"},
        {FID_DURATION, 262, "Invalid Duration"},
        {FID_WORK, 262, "Invalid Duration"},
        {FID_COST, 263, "Invalid Currency Value"},
        {FID_PERCENT_COMPLETE, 265, "Invalid Percentage"},
        {FID_PREDECESSORS, 255, "Invalid Dependency"},
        {FID_RESOURCE_NAMES, 258, "Resource does not exist."},
        {FID_RESOURCE_INITIALS, 259, "Invalid Resource Initials."},
    };
    // The message id depends on the field alone, not on the text that was refused. Duration and
    // work share 262.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(records.GetInvalidValueMessageId(c.field), c.id);
        // Compares just the beginning, as long as the expected text, so a message may go on with
        // further explanation.
        EXPECT_EQ(InvalidValueMessageText(c.id).substr(0, std::string_view(c.text).size()), c.text);
    }
    EXPECT_EQ(InvalidValueMessageText(264), "Invalid Number");
    EXPECT_EQ(InvalidValueMessageText(266).substr(0, 23), "The value is not valid.");
    // 267 is an empty entry of the string table; other ids have no text.
    EXPECT_TRUE(InvalidValueMessageText(267).empty());
    EXPECT_TRUE(InvalidValueMessageText(101).empty());
}

// Texts show no fractions of a second, so a date read back from its text can differ slightly from
// the stored one. Such a difference must not count as an edit.
TEST_F(ProjectRecordsTest, SameDateWithinHalfASecondIsUnchanged)
{
    CProjectRecords& records = MakeOutline({1});
    DateValue start = MakeDateValue(2024, 3, 4, 10, 30);
    // Dates count in days, and a day has 86400 seconds, so this adds 0.3 seconds.
    start.m_dt += 0.3 / 86400.0;
    records.SetDateFieldAt(1, FID_START, start);
    EXPECT_EQ(records.SetTaskFieldFromText(1, FID_START, "3/4/2024 10:30 AM", true), FTR_UNCHANGED);
    // The stored value still has its 0.3 seconds: an unchanged result writes nothing, not even the
    // rounded date.
    EXPECT_DOUBLE_EQ(records.GetTaskDataAt(1)->GetDatePtr(FID_START)->m_dt, start.m_dt);
    // A date typed without a time takes the field's default time: the end of the day for Finish.
    ASSERT_EQ(records.SetTaskFieldFromText(1, FID_FINISH, "3/5/2024", true), FTR_CHANGED);
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_FINISH, FIELD_FORMAT_PLAIN), "3/5/24 5:00 PM");
}

// Storing a duration sets the flag both ways, whatever it was before: 480 minutes clear the flag
// that was set by hand, and 0 minutes set it again.
TEST_F(ProjectRecordsTest, MilestoneFollowsTheDurationAmount)
{
    CProjectRecords& records = MakeOutline({1});
    records.SetFlagFieldAt(1, FID_MILESTONE, 1);
    records.SetDurationFieldAt(1, FID_DURATION, MakePackedDuration(480, DU_DAYS));
    EXPECT_EQ(records.GetFlagFieldAt(1, FID_MILESTONE), 0);
    records.SetDurationFieldAt(1, FID_DURATION, MakePackedDuration(0, DU_DAYS));
    EXPECT_EQ(records.GetFlagFieldAt(1, FID_MILESTONE), 1);
}

// The plain format fills an empty field with a zero, the text for a missing date, a computed
// outline number or the project default. The stored format leaves these empty, so the two can be
// told apart.
TEST_F(ProjectRecordsTest, StoredFormatGivesNoFallbacks)
{
    SetCalendarSetting("NADate", std::string("NA"));
    CProjectRecords& records = MakeOutline({1, 2});
    struct Case {
        int field, index;
        const char* stored;
        const char* plain;
    };
    // Task 2 lies one level below task 1, hence its computed number 1.1. The parentheses after
    // "Project Default" are empty because this project has no calendars. A flag has no empty
    // state, so both formats say "No".
    const Case cases[] = {
        {FID_WORK, 1, "", "0h"},
        {35, 1, "", "NA"},
        {16, 2, "", "1.1"},
        {FID_CALENDAR, 1, "", "Project Default ()"},
        {FID_MILESTONE, 1, "No", "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DefaultFieldTitleRef(c.field));
        EXPECT_EQ(records.TaskFieldTextByIndex(c.index, c.field, FIELD_FORMAT_STORED), c.stored);
        EXPECT_EQ(records.TaskFieldTextByIndex(c.index, c.field, FIELD_FORMAT_PLAIN), c.plain);
    }
    records.SetDurationFieldAt(1, FID_WORK, MakePackedDuration(120, DU_HOURS));
    // Once a value is stored the two formats agree; they differ in the fallbacks.
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_WORK, FIELD_FORMAT_STORED),
              records.TaskFieldTextByIndex(1, FID_WORK, FIELD_FORMAT_PLAIN));
    // The computed number for this task would be 1.1, so seeing 7.7 shows that the stored text is
    // preferred.
    records.GetTaskDataAt(2)->SetText(FID_OUTLINE_NUMBER, "7.7");
    EXPECT_EQ(records.TaskFieldTextByIndex(2, FID_WBS, 0), "7.7") << "the stored outline number comes first";
}

// Setting a field of record 0 writes through to the project's settings and status, which is where
// the project texts are read from. 960 minutes give "2d" at 480 a day, and a cost of 50000 gives
// "$5.00" at 10000 to the currency unit.
TEST_F(ProjectRecordsTest, ProjectSummaryTaskCarriesTheProjectValues)
{
    CProjectRecords& records = MakeOutline({1});
    CTaskData* summary = records.GetTaskDataAt(0);
    records.SetTextField(summary, FID_NAME, "Harbour");
    records.SetDurationFieldAt(0, FID_DURATION, MakePackedDuration(960, DU_DAYS));
    records.SetPercentFieldAt(0, FID_PERCENT_COMPLETE, 40);
    records.SetCostField(summary, FID_COST, CostValue{50000, COST_VALID});
    records.SetDateFieldAt(0, FID_ACTUAL_START, MakeDateValue(2024, 1, 2, 8));
    EXPECT_EQ(records.Settings().GetTitle(), "Harbour");
    EXPECT_EQ(records.Settings().GetProjectName(), "Harbour");
    EXPECT_EQ(records.Status().GetDuration(), MakePackedDuration(960, DU_DAYS));
    EXPECT_EQ(records.Status().GetPercentComplete(), 40);
    EXPECT_EQ(records.Status().GetCost().m_amount, 50000);
    EXPECT_TRUE(records.Status().GetActualStart().IsValid());
    EXPECT_EQ(records.GetProjectDurationText(0), "2d");
    EXPECT_EQ(records.GetPercentCompleteText(), "40%");
    EXPECT_EQ(records.GetProjectCostText(), "$5.00");
    EXPECT_EQ(records.TaskFieldTextByIndex(0, FID_NAME, FIELD_FORMAT_NAME_WITH_CODE), "Harbour");
    // A task other than the summary leaves the project values alone.
    records.SetPercentFieldAt(1, FID_PERCENT_COMPLETE, 90);
    // Still the 40 set on the summary, although task 1 now has 90.
    EXPECT_EQ(records.Status().GetPercentComplete(), 40);
}

// The three percentages differ, so the text tells which one is shown: option 0 the percentage
// complete, 1 that of work and 2 the physical one.
TEST_F(ProjectRecordsTest, ProgressFieldFollowsTheOption)
{
    CProjectRecords& records = MakeOutline({1});
    records.SetPercentFieldAt(1, FID_PERCENT_COMPLETE, 10);
    records.SetPercentFieldAt(1, FID_PERCENT_WORK_COMPLETE, 20);
    records.SetPercentFieldAt(1, FID_PHYSICAL_PERCENT_COMPLETE, 30);
    const char* want[] = {"10%", "20%", "30%"};
    for (int option = 0; option < 3; ++option) {
        records.Settings().SetProgressFieldOption(option);
        EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_PROGRESS_FIELD, 0), want[option]);
    }
}

// The code is the outline number, 1.1 for the second task. The second argument of FormatTaskLabel
// chooses how much of it is shown: 0 gives the name alone, 2 the last part. The summary task has
// no code, so its label is the bare name, and an index without a task gives an empty text.
TEST_F(ProjectRecordsTest, TaskLabelsShowTheCodeBeforeTheName)
{
    CProjectRecords& records = MakeOutline({1, 2});
    records.SetTextField(records.GetTaskDataAt(0), FID_NAME, "Plan");
    records.SetTextFieldAt(2, FID_NAME, "Walls");
    EXPECT_EQ(records.GetTaskNavigatorLabel(2), "1.1 Walls");
    EXPECT_EQ(records.FormatTaskLabel(2, 0), "Walls");
    EXPECT_EQ(records.FormatTaskLabel(2, 2), "1 Walls") << "only the last part";
    EXPECT_EQ(records.FormatTaskLabel(0, 1), "Plan");
    EXPECT_EQ(records.FormatTaskLabel(42, 1), "");
    EXPECT_EQ(records.TaskFieldTextByIndex(2, FID_NAME, FIELD_FORMAT_NAME_WITH_CODE), "1.1 Walls");
}

TEST_F(ProjectRecordsTest, GroupHeaderRowsShowNoIds)
{
    CProjectRecords& records = MakeOutline({1});
    // The row set takes ownership and hands back a plain pointer, which is valid until the working
    // set is cleared at the end of the test.
    CTaskData* header = records.Rows().WorkingSet().Rows().AdoptGroupRecord(std::make_unique<CTaskData>(DU_DAYS, DU_HOURS));
    header->SetUniqueId(kFirstDummyTaskKey + 1);
    // A real value, so the empty text below shows that the id is hidden and not just missing.
    header->SetId(5);
    header->SetText(FID_NAME, "Group");
    // The header is placed between the summary task and task 1, which makes it row 1, the row
    // found by its key further down.
    records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[0], 0);
    records.Rows().WorkingSet().Rows().AppendRow(header, 1);
    records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[1], 2);
    records.Rows().WorkingSet().Rows().SetGroupFields({51});
    std::string text;
    records.TaskFieldText(text, header, FID_ID, 0, 1);
    EXPECT_EQ(text, "");
    records.TaskFieldText(text, header, FID_NAME, 0, 1);
    EXPECT_EQ(text, "Group");
    records.TaskFieldText(text, header, FID_OUTLINE_LEVEL, 0, 1);
    EXPECT_EQ(text, "1");
    // The outline level of a header is shown until this switch is turned off; the record itself
    // does not change.
    records.FieldTexts().TextState().SetGroupRowOutline(false);
    records.TaskFieldText(text, header, FID_OUTLINE_LEVEL, 0, 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(records.FindRowOfTaskKey(header->UniqueId()), 1);
    // Must stay the last use of the header, as its pointer is invalid from here on.
    records.ClearWorkingTaskSet(); // deletes the header record
}

// The work is stored as 60 minutes first, so its empty text comes from the kind of project and not
// from an empty field. Duration still shows, even with its zero value.
TEST_F(ProjectRecordsTest, ActivityProjectsShowOnlyTheirFields)
{
    CProjectRecords& records = MakeOutline({1});
    records.SetDurationFieldAt(1, FID_WORK, MakePackedDuration(60, DU_HOURS));
    records.Settings().SetProjectKind(1);
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_WORK, 0), "");
    EXPECT_EQ(records.TaskFieldTextByIndex(1, FID_DURATION, 0), "0d");
}

// The outline ends at index 1, so 9 and -1 name no task. The zero that comes back still carries
// the usual unit of its field, days for a duration and hours for work, and callers can format it
// without a special case.
TEST_F(ProjectRecordsTest, GettersOfTheWrongTypeOrWithoutATaskGiveEmptyValues)
{
    CProjectRecords& records = MakeOutline({1});
    EXPECT_EQ(records.GetDurationFieldAt(9, FID_DURATION), MakePackedDuration(0, DU_DAYS));
    EXPECT_EQ(records.GetWorkFieldAt(9, FID_WORK), MakePackedDuration(0, DU_HOURS));
    DateValue date = records.GetDateFieldAt(9, FID_START);
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_EQ(records.GetPercentFieldAt(-1, FID_PERCENT_COMPLETE), 0);
    // Compares addresses, not times: the function must hand out the object in the settings itself,
    // so that a later change of the default time is seen through the reference.
    EXPECT_EQ(&records.Fields().GetDefaultTimeForDateField(36), &records.Settings().GetDefaultEndTime());
    EXPECT_EQ(&records.Fields().GetDefaultTimeForDateField(227), &records.Settings().GetDefaultEndTime());
    EXPECT_EQ(&records.Fields().GetDefaultTimeForDateField(224), &records.Settings().GetDefaultStartTime());
}

} // namespace
