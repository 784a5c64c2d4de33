/*
 * Checks which field values a new task starts with and which further fields an edit brings along.
 * The fixture builds a project with one scheduled task, and its helpers turn the parallel lists of
 * field numbers and texts that the records return into one string. The expected strings therefore
 * show both the values and their order. Cases with a row draw on the existing task's dates, while
 * cases for a new task are worked out from the project's start or finish.
 */
#include "AssertionCapture.h"
#include "records/CalendarLibrary.h"
#include "ProjectRecordsFixture.h"

#include "structure/ValueList.h"
#include "values/ProjectLocale.h"

#include <sstream>

namespace {

// One day counts 480, so Days(10) packs 4800 together with the unit.
constexpr PackedDuration Days(int days) { return MakePackedDuration(days * 480, DU_DAYS); }

// The pairs as "field=text" joined by "|".
std::string Joined(const std::vector<std::uint16_t>& fields, const std::vector<std::string>& texts)
{
    EXPECT_EQ(fields.size(), texts.size());
    std::ostringstream joined;
    // Stops at the shorter list, so that lists of unequal length are reported above without
    // reading past an end.
    for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i)
        joined << (i ? "|" : "") << fields[i] << '=' << texts[i];
    return joined.str();
}

// One task (index 1), 10d from Monday 2 March 2026 8:00 to Friday 13 March 17:00, over the
// built-in calendar library (the first calendar works 8:00-12:00 and 13:00-17:00 on weekdays).
class NewTaskDefaultsTest : public ProjectRecordsTest
{
protected:
    NewTaskDefaultsTest()
    {
        // Dropped and built anew, so that a test starts from the built-in calendars whatever ran
        // before it.
        DeleteCalendarLibrary();
        InitCalendarLibrary();
        CProjectRecords& records = MakeOutline({1});
        std::string name = "Standard";
        records.AddCalendar(name, "");
        records.SetProjectCalendarByName(name);
        records.UpdateCalendarDefaults();
        records.SetDurationFieldAt(1, FID_DURATION, Days(10));
        records.SetDateFieldAt(1, FID_START, MakeDateValue(2026, 3, 2, 8));
        records.SetDateFieldAt(1, FID_FINISH, MakeDateValue(2026, 3, 13, 17));
        records.Status().SetProjectStart(MakeDateValue(2026, 3, 2, 8));
        records.Status().SetProjectFinish(MakeDateValue(2026, 3, 13, 17));
        records.TaskList().SetNextUniqueId(2);
    }
    ~NewTaskDefaultsTest() override { DeleteCalendarLibrary(); }

    CProjectRecords& Records() { return *m_records; }

    // Row -1 stands for no row: the answer is then the field's default alone, with no effects on a
    // task.
    std::string NewTaskDefaults(int row, int field)
    {
        std::vector<std::uint16_t> fields;
        std::vector<std::string> texts;
        m_records->GetNewTaskFieldDefaults(row, field, fields, texts);
        return Joined(fields, texts);
    }
    std::string NewTaskDates(int field, const std::string& text)
    {
        std::vector<std::uint16_t> fields;
        std::vector<std::string> texts;
        m_records->ComputeNewTaskDates(field, text, fields, texts);
        return Joined(fields, texts);
    }
};

TEST_F(NewTaskDefaultsTest, ValueListDefaultFillsEmptyTextOfNewTasksOnly)
{
    CProjectRecords& records = Records();
    CValueList* list = records.GetOrCreateValueList(FID_TEXT1);
    list->SetDefaultValue("Ops");
    list->SetRestricted(0); // so that the list accepts the text given with the insertion
    std::vector<TaskKey> changed;
    // Inserting before row 1 puts the new task at index 1 and moves the fixture's task to 2, and
    // after the second insertion to 3.
    records.InsertTask(1, 0, IP_BEFORE, 0, 1, 0, {}, {}, changed);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetText(FID_TEXT1), "Ops");
    // A text given with the insertion wins over the list's default.
    records.InsertTask(1, 0, IP_BEFORE, 0, 1, 0, {FID_TEXT1}, {"Given"}, changed);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetText(FID_TEXT1), "Given");
    // Existing tasks keep what they hold.
    EXPECT_EQ(records.TaskList().Tasks()[3]->GetText(FID_TEXT1), "");
    // The default a new task would show for the field.
    EXPECT_EQ(NewTaskDefaults(-1, FID_TEXT1), "51=Ops");
}

TEST_F(NewTaskDefaultsTest, FieldDefaultsOfANewTaskCarryTheChangesTheyBringToTheRowTask)
{
    struct Case {
        const char* name;
        int row;
        int field;
        const char* pairs;
    };
    // Numbers before the equals sign are field ids: 29 is the duration, 14 the name, 17 the
    // constraint type and 18 its date. The type's default, As Soon As Possible, needs no date, so
    // 18 comes back empty.
    const Case cases[] = {
        {"no row: the default text alone", -1, FID_DURATION, "29=1d"},
        {"a field that brings nothing else", 1, FID_NAME, "14="},
        {"a duration below the row task's actual duration", 1, FID_DURATION,
         "29=1d|28=1d|32=100%|41=2026-03-02T08:00|42=2026-03-13T17:00|31=0d"},
        {"a constraint type takes the row task's dates", 1, FID_CONSTRAINT_TYPE, "18=|17=As Soon As Possible"},
    };
    // The default duration of 1d falls below these 4d, so the third case has to bring 100% and 0d
    // along with the row task's start and finish.
    Records().SetDurationFieldAt(1, FID_ACTUAL_DURATION, Days(4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewTaskDefaults(c.row, c.field), c.pairs);
    }
}

TEST_F(NewTaskDefaultsTest, NewTaskDatesRunFromTheProjectStartOrBackFromTheFinish)
{
    struct Case {
        const char* name;
        int scheduleFromStart;
        const char* typed;
        const char* pairs;
    };
    // The dates fit a task of one working day. Laid from the project start it runs on 2 March from
    // 8:00 to 17:00, laid back from the finish on 13 March from 8:00 to 17:00; the constraint
    // picks the start or the finish of that day.
    const Case cases[] = {
        {"from the start, finish constraint", 1, "Must Finish On", "18=2026-03-02T17:00|17=Must Finish On"},
        {"from the start, start constraint", 1, "Must Start On", "18=2026-03-02T08:00|17=Must Start On"},
        {"from the finish, finish constraint", 0, "Must Finish On", "18=2026-03-13T17:00|17=Must Finish On"},
        {"from the finish, start constraint", 0, "Must Start On", "18=2026-03-13T08:00|17=Must Start On"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting stays in the records between cases, so it is set anew in each.
        Records().Settings().SetScheduleFromStart(c.scheduleFromStart);
        EXPECT_EQ(NewTaskDates(FID_CONSTRAINT_TYPE, c.typed), c.pairs);
    }
}

TEST_F(NewTaskDefaultsTest, RowAndIndexEditsPropagateForTheTaskShownOrNothingOutOfRange)
{
    CProjectRecords& records = Records();
    std::vector<std::uint16_t> fields;
    std::vector<std::string> texts;
    // The existing task runs ten days, so its finish is 13 March, where a new task from the
    // project start would give 2 March 17:00.
    records.PropagateRowFieldEdit(1, FID_CONSTRAINT_TYPE, "Must Finish On", fields, texts);
    EXPECT_EQ(Joined(fields, texts), "18=2026-03-13T17:00|17=Must Finish On");
    fields.clear();
    texts.clear();
    records.PropagateTaskFieldEdit(1, FID_CONSTRAINT_TYPE, "Must Start On", fields, texts);
    EXPECT_EQ(Joined(fields, texts), "18=2026-03-02T08:00|17=Must Start On");

    fields.clear();
    texts.clear();
    CAssertionCapture capture;
    // Row 7 lies past the one task and index -1 before it. The lists were emptied just above, so
    // anything found in them would come from these calls.
    records.PropagateRowFieldEdit(7, FID_CONSTRAINT_TYPE, "Must Finish On", fields, texts);
    records.PropagateTaskFieldEdit(-1, FID_CONSTRAINT_TYPE, "Must Finish On", fields, texts);
    EXPECT_TRUE(fields.empty());
    EXPECT_TRUE(texts.empty());
}

} // namespace
