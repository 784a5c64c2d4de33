/*
 * Follows project records from their creation out of stored settings, through reset and a new
 * start, to the repair and removal of task records. Settings are read when records are made, so
 * each test writes them first and calls MakeRecords afterwards. That call also destroys the
 * previous records, so a reference from an earlier call must not be used again. Options that are
 * missing or unusable fall back to defaults, which the first test pins down and later ones rely
 * on.
 */
#include "ProjectRecordsFixture.h"

#include "values/ProjectLocale.h"

#include <cmath>
#include <filesystem>

namespace {

TEST_F(ProjectRecordsTest, NewProjectWithEmptySettingsHasTheDefaultOptionsAndOneSummaryTask)
{
    CProjectRecords& records = MakeRecords();
    EXPECT_EQ(records.Settings().GetDefaultDurationUnit(), DU_DAYS);
    EXPECT_EQ(records.Settings().GetDefaultWorkUnit(), DU_HOURS);
    // The numbers used for display and those used for transfer are separate objects, and both must
    // receive the defaults.
    for (const CNumberType* numbers : {&records.Settings().DisplayNumbers(), &records.Settings().TransferNumbers()}) {
        EXPECT_FLOAT_EQ(numbers->hoursPerDay, 8);
        EXPECT_FLOAT_EQ(numbers->hoursPerWeek, 40);
        EXPECT_FLOAT_EQ(numbers->daysPerMonth, 20);
    }
    // Times are fractions of a day, so multiplying by 24 gives hours; the tolerance absorbs the
    // rounding of 8/24 and 17/24.
    EXPECT_NEAR(records.Settings().GetDefaultStartTime().m_dt * 24, 8.0, 1e-9);
    EXPECT_NEAR(records.Settings().GetDefaultEndTime().m_dt * 24, 17.0, 1e-9);
    ASSERT_EQ(records.TaskList().GetTaskCount(), 1);
    ASSERT_EQ(records.TaskList().TaskPool().size(), 1u);
    const CTaskData* summary = records.GetTaskDataAt(0);
    EXPECT_EQ(summary->Id(), 0);
    EXPECT_EQ(summary->UniqueId(), 0u);
    EXPECT_EQ(summary->OutlineLevel(), 0);
    EXPECT_EQ(summary->GetFlag(FID_SUMMARY), 1);
    EXPECT_EQ(summary->GetText(FID_WBS), "0");
    // Key 0 belongs to the project summary, so the first real task gets 1.
    EXPECT_EQ(records.TaskList().GetNextUniqueId(), 1u);
    EXPECT_EQ(records.Settings().GetCalculateCostProgress(), 1);
    EXPECT_EQ(records.Settings().GetMultipleCriticalPaths(), 0);
    EXPECT_EQ(records.GetProgressField(), FID_PERCENT_COMPLETE);
    EXPECT_TRUE(records.Status().GetProjectStart().IsEmpty());
    EXPECT_FALSE(records.TaskList().IsEdited());
    EXPECT_FALSE(records.IsLinkedToMsProject());
}

TEST_F(ProjectRecordsTest, SettingsOverrideTheDefaultsWithinTheirRanges)
{
    // The first four numbers are the stored settings, the last four what the records must make of
    // them.
    struct Case {
        const char* name;
        int durationUnits, workUnits, language, progress;
        int wantDuration, wantWork, wantLanguage, wantProgressField;
    };
    // A value out of range gives the default, not the nearest allowed value: duration unit 7
    // becomes days. The cast to unsigned turns -1 into 4294967295, which is out of range in the
    // same way. Each setting is judged alone, so progress 1 still counts in the last row.
    const Case cases[] = {
        {"in range", 3, 0, 1, 2, 3, 0, 1, FID_PHYSICAL_PERCENT_COMPLETE},
        {"above range", 7, 9, 2, 3, DU_DAYS, DU_HOURS, 0, FID_PERCENT_COMPLETE},
        {"negative reads as a large unsigned value", -1, -1, -1, 1, DU_DAYS, DU_HOURS, 0, FID_PERCENT_WORK_COMPLETE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store lives through the whole loop, so all four entries are written in each round;
        // one left out would keep the value of the previous case.
        SetCalendarSetting("DefaultDurationUnits", c.durationUnits);
        SetCalendarSetting("DefaultWorkUnits", c.workUnits);
        SetCalendarSetting("ScheduleDisplayLanguage", c.language);
        SetCalendarSetting("ProgressFieldOption", c.progress);
        CProjectRecords& records = MakeRecords();
        EXPECT_EQ(records.Settings().GetDefaultDurationUnit(), c.wantDuration);
        EXPECT_EQ(records.Settings().GetDefaultWorkUnit(), c.wantWork);
        EXPECT_EQ(records.Settings().GetScheduleDisplayLanguage(), c.wantLanguage);
        EXPECT_EQ(records.GetProgressField(), c.wantProgressField);
        // The project's own totals carry a unit too, and it must follow the chosen default.
        EXPECT_EQ(DurationUnitOf(records.Status().GetDuration()), c.wantDuration);
        EXPECT_EQ(DurationUnitOf(records.Status().GetWork()), c.wantWork);
    }
}

TEST_F(ProjectRecordsTest, HoursPerDayTextIsReadWithAPointAndNothingButBlanksAfterIt)
{
    struct Case {
        const char* text;
        float want;
    };
    // A text that cannot be read to its end is rejected whole: "7,5" and "7.5h" give the default
    // 8, not 7 or 7.5. Blanks and tabs after the number do no harm.
    const Case cases[] = {{"7.5", 7.5f}, {"7.5  \t", 7.5f}, {"7,5", 8.f}, {"7.5h", 8.f}, {"", 8.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetCalendarSetting("HoursPerDay", std::string(c.text));
        CProjectRecords& records = MakeRecords();
        EXPECT_FLOAT_EQ(records.Settings().DisplayNumbers().hoursPerDay, c.want);
        EXPECT_FLOAT_EQ(records.Settings().TransferNumbers().hoursPerDay, c.want);
    }
}

TEST_F(ProjectRecordsTest, FlagOptionsAndTimesComeFromTheirTexts)
{
    // An empty text leaves the option at its default of 1 and does not count as "No".
    SetCalendarSetting("CalculateCostProgress", std::string(""));
    SetCalendarSetting("MultipleCriticalPaths", std::string("Yes"));
    SetCalendarSetting("DefaultStartTime", std::string("9:30 AM"));
    SetCalendarSetting("DefaultEndTime", std::string("no time"));
    SetCalendarSetting("NADate", std::string("n/a"));
    CProjectRecords& records = MakeRecords();
    EXPECT_EQ(records.Settings().GetCalculateCostProgress(), 1);
    EXPECT_EQ(records.Settings().GetMultipleCriticalPaths(), 1);
    // There are 1440 minutes in a day, so 9:30 is 570. The end time cannot be read as a time and
    // stays at 17:00.
    EXPECT_NEAR(records.Settings().GetDefaultStartTime().m_dt * 1440, 9 * 60 + 30, 1e-6);
    EXPECT_NEAR(records.Settings().GetDefaultEndTime().m_dt * 1440, 17 * 60, 1e-6);
    EXPECT_EQ(records.Settings().DisplayDates().noDateText, "n/a");

    SetCalendarSetting("CalculateCostProgress", std::string("No"));
    // New records are needed to see the changed text, and making them ends the life of the ones
    // referred to above.
    EXPECT_EQ(MakeRecords().Settings().GetCalculateCostProgress(), 0);
}

TEST_F(ProjectRecordsTest, WrittenCalendarOptionsAreReadByTheNextProject)
{
    // The switches and units differ from what an empty store gives, so an option that was not
    // written or not read back would show up as its default.
    WriteCalendarOptions(Services().App(), 0, "Standard", MakePackedDuration(2 * 480, DU_DAYS), "none", 1, DU_WEEKS, DU_MINUTES, 1, 1);
    CProjectRecords& records = MakeRecords();
    EXPECT_EQ(records.Settings().GetCalculateCostProgress(), 0);
    EXPECT_EQ(records.Settings().GetMultipleCriticalPaths(), 1);
    // A packed duration carries its unit, so two days must come back as days and not merely as the
    // same length.
    EXPECT_EQ(records.Settings().GetCriticalSlack(), MakePackedDuration(2 * 480, DU_DAYS));
    EXPECT_EQ(records.Settings().DisplayDates().noDateText, "none");
    EXPECT_EQ(records.Settings().GetDefaultDurationUnit(), DU_WEEKS);
    EXPECT_EQ(records.Settings().GetDefaultWorkUnit(), DU_MINUTES);
    EXPECT_EQ(records.Settings().GetScheduleDisplayLanguage(), 1);
    EXPECT_EQ(records.GetProgressField(), FID_PERCENT_WORK_COMPLETE);
}

TEST_F(ProjectRecordsTest, ResetAndNewProjectLeaveOnlyTheSummaryTaskAndDeleteTheLineFile)
{
    CProjectRecords& records = MakeOutline({1, 2, 1});
    records.Settings().SetProjectName("Plan");
    // Sets the edited flag so that its clearing below is a real change.
    records.TaskList().MarkEdited();
    const auto lineFile = m_dir / "lines.txt";
    tvtest::WriteFile(lineFile, "x");
    // The reset can only delete a file that the records have open, so the test stops here if
    // opening fails.
    ASSERT_TRUE(records.TaskLines().OpenTaskLineFile(lineFile.string(), 1, true));
    // The reset leaves no task at all, not even the project summary; InitNewProject must follow
    // before position 0 can be used.
    records.ResetContents();
    EXPECT_FALSE(std::filesystem::exists(lineFile));
    EXPECT_TRUE(records.TaskLines().File().TemporaryPath().empty());
    EXPECT_EQ(records.TaskList().GetTaskCount(), 0);
    EXPECT_TRUE(records.TaskList().TaskPool().empty());
    records.InitNewProject();
    EXPECT_EQ(records.TaskList().GetTaskCount(), 1);
    EXPECT_TRUE(records.Settings().GetProjectName().empty());
    EXPECT_FALSE(records.TaskList().IsEdited());
    // Key 0 finds the new summary, while key 1 from the old outline must not be remembered.
    EXPECT_EQ(records.FindTaskIndexByUid(0), 0);
    EXPECT_EQ(records.FindTaskIndexByUid(1), -1);
}

TEST_F(ProjectRecordsTest, SummaryFlagsFollowTheOutline)
{
    CProjectRecords& records = MakeOutline({1, 2, 1});
    records.RecomputeSummaryFlags();
    // Levels 0, 1, 2, 1: a task is a summary when the next one is deeper, which holds for
    // positions 0 and 1 only.
    const int want[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(records.IsSummaryAt(i), want[i]) << "task " << i;
}

TEST_F(ProjectRecordsTest, RangeDatesAndWeekStarts)
{
    CProjectRecords& records = MakeRecords();
    records.Status().SetProjectStart(MakeDateValue(2024, 1, 8, 8));
    records.Status().SetProjectFinish(MakeDateValue(2024, 2, 9, 17));
    const DateValue date = MakeDateValue(2024, 1, 20);
    // A date that is given comes back unchanged in all six modes; the mode matters only when the
    // date is empty.
    for (int mode = 0; mode < 6; ++mode)
        EXPECT_EQ(records.ResolveRangeDate(date, DateValue::Empty(), mode, false).m_dt, date.m_dt);
    // Without a date, mode 2 takes the project start and mode 3 the project finish. For mode 5
    // only a valid date is required.
    EXPECT_EQ(records.ResolveRangeDate(DateValue::Empty(), DateValue::Empty(), 2, false).m_dt,
              records.Status().GetProjectStart().m_dt);
    EXPECT_EQ(records.ResolveRangeDate(DateValue::Empty(), DateValue::Empty(), 3, false).m_dt,
              records.Status().GetProjectFinish().m_dt);
    EXPECT_TRUE(records.ResolveRangeDate(DateValue::Empty(), DateValue::Empty(), 5, false).IsValid());

    records.Settings().DisplayDates().firstDayOfWeek = 5; // Saturday
    const DateValue saturday = MakeDateValue(2024, 1, 20, 10);
    const DateValue sunday = MakeDateValue(2024, 1, 21, 10);
    struct Case {
        const char* name;
        DateValue date;
        bool forward;
        double shift;
    };
    // 20 January 2024 is a Saturday and so already starts a week, which leaves it alone in both
    // directions. Sunday goes back one day to the 20th or forward six to the 27th. Shifts are
    // whole days, so 10:00 is kept.
    const Case cases[] = {{"Saturday back", saturday, false, 0}, {"Saturday forward", saturday, true, 0},
                          {"Sunday back", sunday, false, -1},    {"Sunday forward", sunday, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The date is changed in place, so a copy is passed and the original stays for the
        // comparison.
        DateValue moved = c.date;
        records.SnapDateToWeekStart(moved, 1, DU_WEEKS, c.forward);
        EXPECT_DOUBLE_EQ(moved.m_dt, c.date.m_dt + c.shift);
    }
}

TEST_F(ProjectRecordsTest, ProjectTitleComesFromTheSummaryTaskNameWhenTheTitleIsEmpty)
{
    CProjectRecords& records = MakeRecords();
    records.GetTaskDataAt(0)->SetText(FID_NAME, "Bridge");
    // The title is still empty, so the summary's name wins over the given text for both the title
    // and the project name. The project also gets a valid start date.
    records.SetProjectTitle("file.tvp");
    EXPECT_EQ(records.Settings().GetTitle(), "Bridge");
    EXPECT_EQ(records.Settings().GetProjectName(), "Bridge");
    EXPECT_TRUE(records.Status().GetProjectStart().IsValid());
    // Now the title is set and stays, and only the project name takes the given text.
    records.SetProjectTitle("other");
    EXPECT_EQ(records.Settings().GetTitle(), "Bridge");
    EXPECT_EQ(records.Settings().GetProjectName(), "other");
}

TEST_F(ProjectRecordsTest, RepairTaskIdsMakesIdsIncreasingInPoolOrder)
{
    struct Case {
        const char* name;
        std::vector<int> ids, want;
        bool changed;
    };
    // An ID not above the one before it becomes that one plus 1. In 0, 3, 1, 2 the 3 stays, 1
    // becomes 4 and 2 becomes 5. In the first case the second 2 becomes 3, which pushes the old 3
    // to 4. Gaps already increase, so nothing changes and the result is false.
    const Case cases[] = {
        {"repeated id", {0, 1, 2, 2, 3}, {0, 1, 2, 3, 4}, true},
        {"gaps stay", {0, 1, 5, 6}, {0, 1, 5, 6}, false},
        {"id falling back", {0, 3, 1, 2}, {0, 3, 4, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeRecords();
        // Starts at 1 because MakeRecords has already made the summary with ID 0. Keys come from
        // the loop counter, so only the IDs can repeat.
        for (std::size_t i = 1; i < c.ids.size(); ++i)
            records.CreateTaskData(c.ids[i], static_cast<TaskKey>(i), 1, -1);
        EXPECT_EQ(records.RepairTaskIds(), c.changed);
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(records.TaskList().TaskPool()[i]->Id(), c.want[i]) << "record " << i;
    }
}

TEST_F(ProjectRecordsTest, RepairTaskIdsGivesUnstartedTasksTheirDurationAsRemainingDuration)
{
    CProjectRecords& records = MakeOutline({1});
    CTaskData* task = records.GetTaskDataAt(1);
    // Only the duration is set, and no progress is recorded, so the repair treats the task as not
    // started.
    task->SetDuration(FID_DURATION, MakePackedDuration(960, DU_DAYS));
    records.RepairTaskIds();
    EXPECT_EQ(task->GetDuration(FID_REMAINING_DURATION), MakePackedDuration(960, DU_DAYS));
}

TEST_F(ProjectRecordsTest, DropOrphanTaskDataDeletesOnlyRecordsOutsideTheOutline)
{
    CProjectRecords& records = MakeOutline({1, 1});
    // Task 1 is still in the outline, so the call must do nothing: the pool keeps the summary and
    // both tasks.
    records.DropOrphanTaskData(1);
    EXPECT_EQ(records.TaskList().TaskPool().size(), 3u);
    records.TaskList().EraseFromOutline(1);
    // Out of the outline, the record is still found by key in the pool but has no position. Only
    // now may it be deleted.
    EXPECT_NE(records.FindTaskDataByUid(1), nullptr);
    EXPECT_EQ(records.FindTaskIndexByUid(1), -1);
    records.DropOrphanTaskData(1);
    EXPECT_EQ(records.TaskList().TaskPool().size(), 2u);
    EXPECT_EQ(records.FindTaskDataByUid(1), nullptr);
}

} // namespace
