#include "AssertionCapture.h"
#include "ProjRoot.h"
#include "ProjectRecordsFixture.h"

#include "calendars/Calendar.h"
#include "records/ProjReader.h"
#include "records/ProjWriter.h"
#include "records/ProjectCode.h"
#include "records/ScheduleCalculator.h"
#include "structure/ValueList.h"
#include "values/TaskKey.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Counts the schedule calculations that reading asks for.
struct SCountingScheduler : IScheduleCalculator {
    int CalculateSchedule(CProjectRecords&, int) override { return ++runs; }
    bool CalculateSummarySchedule(CProjectRecords&) override { return true; }
    int runs = 0;
};

// The attribute names of the first element of that name, in document order.
std::vector<std::string> AttributeNames(const std::string& xml, const std::string& element)
{
    const std::size_t start = xml.find("<" + element + " ");
    if (start == std::string::npos)
        return {};
    const std::size_t end = xml.find('>', start);
    const std::string tag = xml.substr(start, end - start);
    std::vector<std::string> names;
    const std::regex attribute(R"(([A-Za-z]+)=")");
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribute); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

} // namespace

class ProjElementTest : public ProjectRecordsTest
{
protected:
    ProjElementTest() { m_projectScheduler = &m_scheduler; }

    // Records with the standard calendar as the project calendar and tasks at the levels.
    CProjectRecords& MakeProject(const std::vector<int>& levels = {})
    {
        CProjectRecords& records = MakeOutline(levels);
        records.Calendars().AppendCalendar(std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD));
        records.Calendars().SetProjectCalendarUid(1);
        return records;
    }
    static std::string Write(CProjectRecords& records, bool withDataSource = false)
    {
        std::string text;
        CXMLOutputStream stream(text);
        WriteProjElement(records, stream, withDataSource);
        return text;
    }
    // Reads a "proj" element into fresh records.
    CProjectRecords& Read(const std::string& proj)
    {
        m_read = std::make_unique<CProjectRecords>(Services());
        CProjReader reader(*m_read);
        SProjRoot root(reader);
        CXMLInputStream input;
        EXPECT_TRUE(input.ParseBuffer("<project version=\"5\">" + proj + "</project>", root)) << input.GetErrorText();
        EXPECT_TRUE(reader.WasProjRead());
        return *m_read;
    }
    // A "proj" element around a "tasks" element with the task elements given.
    static std::string WithTasks(const std::string& tasks, const std::string& projAttributes = "")
    {
        return "<proj" + projAttributes +
               "><calendar name=\"Standard\" uid=\"1\"/><tasks><task ID=\"0\" UniqueID=\"0\" OutlineLevel=\"0\"/>" +
               tasks + "</tasks></proj>";
    }

    SCountingScheduler m_scheduler;
    std::unique_ptr<CProjectRecords> m_read;
};

TEST_F(ProjElementTest, NewProjectWritesSettingsInOrderWithTheirDefaults)
{
    CProjectRecords& records = MakeProject();
    const std::string xml = Write(records);
    const std::vector<std::string> expected = {"ListSeperator", "DefaultDurationUnits", "DefaultWorkUnits",
                                               "HoursPerDay", "HoursPerWeek", "DaysPerMonth", "ScheduleDisplay",
                                               "DefaultStartTime", "DefaultFinishTime", "NADate", "uimode",
                                               "lockwbs", "CalendarUID", "NavigatorCodes", "projUID"};
    EXPECT_EQ(AttributeNames(xml, "proj"), expected);
    for (const char* pair : {"DefaultDurationUnits=\"days\"", "DefaultWorkUnits=\"hours\"", "HoursPerDay=\"8\"",
                             "HoursPerWeek=\"40\"", "DaysPerMonth=\"20\"", "uimode=\"normal\""}) {
        SCOPED_TRACE(pair);
        EXPECT_NE(xml.find(pair), std::string::npos);
    }
    EXPECT_EQ(records.Settings().GetPermissionCode().size(), kProjectCodeLength);
}

TEST_F(ProjElementTest, EmptySummaryWritesOnlyFlagsSlackAndProgress)
{
    CProjectRecords& records = MakeProject();
    const std::string xml = Write(records);
    const std::vector<std::string> expected = {"ScheduleFromStart", "CalculateCostProgress", "MultipleCriticalPaths",
                                               "CriticalSlack", "Progress"};
    EXPECT_EQ(AttributeNames(xml, "summary"), expected);
}

TEST_F(ProjElementTest, FirstEnumerationValuesAreNotWrittenAndReadBackAsDefaults)
{
    CProjectRecords& records = MakeProject({1});
    CTaskData* task = records.GetTaskDataAt(1);
    task->SetEnum(FID_PRIORITY, 0);
    task->SetEnum(FID_CONSTRAINT_TYPE, 0);
    task->SetEnum(FID_TYPE, 0);
    task->SetDuration(FID_DURATION, MakePackedDuration(480, DU_DAYS));
    const std::string xml = Write(records);
    for (const char* name : {"Priority=", "ConstraintType=", "Type="}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(xml.find(name), std::string::npos);
    }
    CProjectRecords& read = Read(xml);
    ASSERT_EQ(read.TaskList().GetTaskCount(), 2);
    const CTaskData fresh(DU_DAYS, DU_HOURS);
    for (const int field : {FID_PRIORITY, FID_CONSTRAINT_TYPE, FID_TYPE}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(read.GetTaskDataAt(1)->GetEnum(field), fresh.GetEnum(field));
    }
}

TEST_F(ProjElementTest, ListSeparatorJoinsAssignmentsInTheFile)
{
    CProjectRecords& records = MakeProject({1});
    records.Settings().SetTransferListSeparator(U';');
    records.GetTaskDataAt(1)->SetAssignments("1\x07" "2");
    const std::string xml = Write(records);
    EXPECT_NE(xml.find("ListSeperator=\";\""), std::string::npos);
    EXPECT_NE(xml.find("Resources=\"1;2\""), std::string::npos);
    CProjectRecords& read = Read(xml);
    EXPECT_EQ(read.Settings().GetTransferListSeparator(), U';');
    EXPECT_EQ(read.GetTaskDataAt(1)->Assignments(), "1\x07" "2");
}

TEST_F(ProjElementTest, UnprintableSeparatorBecomesTheLocales)
{
    CProjectRecords& records = MakeProject();
    records.Settings().SetTransferListSeparator(U'\x07');
    const std::string xml = Write(records);
    EXPECT_NE(xml.find("ListSeperator=\",\""), std::string::npos);
    EXPECT_EQ(records.Settings().GetTransferListSeparator(), U',');
}

TEST_F(ProjElementTest, DurationFromStartAndFinishLeavesTheScheduleAlone)
{
    CProjectRecords& read =
        Read(WithTasks("<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Start=\"2024-01-08T08:00\" "
                       "Finish=\"2024-01-09T17:00\"/>"));
    ASSERT_EQ(read.TaskList().GetTaskCount(), 2);
    const PackedDuration duration = read.GetTaskDataAt(1)->GetDuration(FID_DURATION);
    EXPECT_EQ(DurationAmount(duration), 2 * 480);
    EXPECT_EQ(DurationUnitOf(duration), DU_DAYS);
    EXPECT_EQ(m_scheduler.runs, 0);

    // Every task with its Duration, the summary task's included: the schedule is calculated.
    Read("<proj><tasks><task ID=\"0\" UniqueID=\"0\" OutlineLevel=\"0\" Duration=\"2d\"/><task ID=\"1\" "
         "UniqueID=\"1\" OutlineLevel=\"1\" Duration=\"2d\"/></tasks></proj>");
    EXPECT_EQ(m_scheduler.runs, 1);
}

TEST_F(ProjElementTest, OutlineKeepsCollapsedKeysAndDropsHiddenOnes)
{
    CProjectRecords& read = Read("<proj><outline current=\"3\" focus=\"2\"><collapse uid=\"4\"/><hidden uid=\"5\"/>"
                                 "</outline></proj>");
    EXPECT_EQ(read.OutlineState().CollapsedKeys(), std::vector<TaskKey>{4});
    EXPECT_TRUE(read.OutlineState().HiddenKeys().empty());
}

TEST_F(ProjElementTest, UnknownFieldNameTitlesTheBlankField)
{
    CProjectRecords& read = Read("<proj><fields><field name=\"No Such Field\" title=\"Mine\"/></fields></proj>");
    EXPECT_EQ(read.GetFieldAlias(FID_BLANK), "Mine");
    // Only fields 0..243 are written: no empty "fields" element for it.
    EXPECT_EQ(Write(read).find("<fields"), std::string::npos);
}

TEST_F(ProjElementTest, PercentTextsOfTasks)
{
    const struct {
        const char* text;
        int expected; // -1: left at 0
    } cases[] = {{"50 %", 50}, {"50%", 50}, {"%50", -1}, {"-5", -1}, {"101", -1}, {"99.5", 100}, {"50 % x", -1},
                 {"  7", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CProjectRecords& read = Read(WithTasks(std::string("<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" "
                                                           "Duration=\"1d\" PercentComplete=\"") +
                                               c.text + "\"/>"));
        EXPECT_EQ(read.GetTaskDataAt(1)->GetPercent(FID_PERCENT_COMPLETE), c.expected < 0 ? 0 : c.expected);
    }
}

TEST_F(ProjElementTest, NegativeActualDurationReadsAsZeroDays)
{
    CProjectRecords& read =
        Read(WithTasks("<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Duration=\"3d\" ActualDuration=\"-2d\"/>"));
    const PackedDuration actual = read.GetTaskDataAt(1)->GetDuration(FID_ACTUAL_DURATION);
    EXPECT_EQ(DurationAmount(actual), 0);
    EXPECT_EQ(DurationUnitOf(actual), DU_DAYS);
}

// Before, a negative "Duration" was taken as it stood; the scheduler then finished the task in
// 1899 and the next open of the saved file gave other dates again.
TEST_F(ProjElementTest, NegativeDurationReadsAsZeroWithItsUnitAndMark)
{
    CProjectRecords& read =
        Read(WithTasks("<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Duration=\"-26892.5ed?\"/>"));
    const PackedDuration duration = read.GetTaskDataAt(1)->GetDuration(FID_DURATION);
    EXPECT_EQ(DurationAmount(duration), 0);
    EXPECT_EQ(DurationUnitOf(duration), DU_ELAPSED_DAYS);
    EXPECT_TRUE(DurationIsEstimated(duration));
}

// A task without "Duration" takes the working time from its start to its finish, only when both
// read. Before, a finish that did not read (month 00) counted as given: the task took the time
// from its start back to the empty date, -26892.5 days.
TEST_F(ProjElementTest, ADurationFromStartAndFinishNeedsBothDatesToRead)
{
    const struct {
        const char* finish;
        int minutes;
    } cases[] = {{"2024-01-10T17:00", 3 * 480}, {"2024-00-10T17:00", 0}, {"", 0}, {"NA", 0}, {"soon", 0},
                 // A finish before the start gave a negative duration, which a save wrote and the
                 // next open read as zero: the plan changed between two opens.
                 {"2024-01-03T17:00", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finish);
        CProjectRecords& read = Read(WithTasks(std::string("<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" "
                                                           "Start=\"2024-01-08T08:00\" Finish=\"") +
                                               c.finish + "\"/>"));
        EXPECT_EQ(DurationAmount(read.GetTaskDataAt(1)->GetDuration(FID_DURATION)), c.minutes);
    }
}

// A file without "CalendarUID" takes the project calendar the summary names. Before, the uid
// stayed -1 (the scheduler used its fallback calendar) unless a task without a duration asked
// for the calendar, so a save and an open changed it.
TEST_F(ProjElementTest, TheSummarysCalendarIsTheProjectCalendarOfAFileWithoutItsUid)
{
    CProjectRecords& read = Read("<proj><calendar name=\"Standard\" uid=\"1\"/><calendar name=\"Night\" uid=\"5\"/>"
                                 "<summary Calendar=\"Night\"/><tasks><task ID=\"0\" UniqueID=\"0\" "
                                 "OutlineLevel=\"0\" Duration=\"1d\"/><task ID=\"1\" UniqueID=\"1\" "
                                 "OutlineLevel=\"1\" Duration=\"1d\"/></tasks></proj>");
    EXPECT_EQ(read.Calendars().GetProjectCalendarUid(), 5);
    EXPECT_NE(Write(read).find("CalendarUID=\"5\""), std::string::npos);
}

TEST_F(ProjElementTest, ProjectCodeCarriesPermissionsOnlyAtTwelveCharacters)
{
    CProjectRecords& records = MakeProject();
    records.Settings().SetPermitOutlining(0);
    records.Settings().SetPermitTaskInfo(0);
    const std::string xml = Write(records);
    CProjectRecords& read = Read(xml);
    EXPECT_EQ(read.Settings().GetPermitOutlining(), 0);
    EXPECT_EQ(read.Settings().GetPermitTaskInfo(), 0);
    EXPECT_EQ(read.Settings().GetPermitViewSwitch(), 1);

    for (const char* code : {"P0000", "P0000ABCDEF12", ""}) {
        SCOPED_TRACE(code);
        CProjectRecords& other = Read(std::string("<proj projUID=\"") + code + "\"/>");
        EXPECT_EQ(other.Settings().GetPermitOutlining(), 1);
        EXPECT_EQ(other.Settings().GetPermitViewSwitch(), 1);
        EXPECT_EQ(other.Settings().GetPermitHyperlinks(), 1);
        EXPECT_EQ(other.Settings().GetPermitTaskInfo(), 1);
    }
}

TEST_F(ProjElementTest, DataSourceIsWrittenOnlyWhenLinkedAndThePathIsKept)
{
    CProjectRecords& records = MakeProject();
    records.SetDataSourcePath("/plans/source.mpx");
    EXPECT_EQ(Write(records, false).find("<DataSource"), std::string::npos);
    EXPECT_EQ(records.Settings().GetDataSourcePath(), "/plans/source.mpx");
    const std::string linked = Write(records, true);
    EXPECT_NE(linked.find("<DataSource path=\"/plans/source.mpx\"/>"), std::string::npos);
}

// The WBS value list's suffix flag follows "lockwbs" although the lists come after it, also in a
// linked plan, whose codes are not checked on reading: a saved plan reads back the same.
TEST_F(ProjElementTest, WbsListSuffixFollowsLockWbsInLinkedPlans)
{
    for (const bool lock : {false, true}) {
        SCOPED_TRACE(lock ? "lockwbs yes" : "lockwbs no");
        const std::string proj = std::string("<proj lockwbs=\"") + (lock ? "yes" : "no") +
                                 "\"><valuelist name=\"WBS\" autosuffix=\"no\"/><DataSource path=\"x.mpx\"/></proj>";
        CProjectRecords& read = Read(proj);
        ASSERT_NE(read.FindValueList(FID_WBS), nullptr);
        EXPECT_EQ(read.Settings().GetGenerateWbsCodes(), lock ? 1 : 0);
        EXPECT_EQ(read.FindValueList(FID_WBS)->GetAutoSuffix(), lock ? 1 : 0);
        const std::string once = Write(read, true);
        EXPECT_EQ(Write(Read(once), true), once);
    }
}

// Task elements from outside: whatever their keys and levels, each task gets its own key
// outside the dummy range, the summary task keeps level 0 and no task lies more than one level
// below the one before.
TEST_F(ProjElementTest, HostileTaskElementsLoadIntoDistinctKeysAndValidLevels)
{
    const struct {
        const char* name;
        const char* tasks;
    } cases[] = {
        {"missing UniqueID", "<task ID=\"1\" OutlineLevel=\"1\"/><task ID=\"2\" OutlineLevel=\"1\"/>"},
        {"dummy range", "<task ID=\"1\" UniqueID=\"2143289344\" OutlineLevel=\"1\"/>"
                        "<task ID=\"2\" UniqueID=\"2147483647\" OutlineLevel=\"1\"/>"},
        {"repeated", "<task ID=\"1\" UniqueID=\"5\" OutlineLevel=\"1\"/><task ID=\"2\" UniqueID=\"5\" "
                     "OutlineLevel=\"1\"/><task ID=\"3\" UniqueID=\"6\" OutlineLevel=\"1\"/>"},
        {"second zero", "<task ID=\"1\" UniqueID=\"0\" OutlineLevel=\"3\"/>"},
        {"negative", "<task ID=\"1\" UniqueID=\"-7\" OutlineLevel=\"-4\"/>"},
        {"level jump", "<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\"/><task ID=\"2\" UniqueID=\"2\" "
                       "OutlineLevel=\"9\"/><task ID=\"3\" UniqueID=\"3\" OutlineLevel=\"12\"/>"},
        {"highest key", "<task ID=\"1\" UniqueID=\"2143289343\" OutlineLevel=\"1\"/><task ID=\"2\" "
                        "OutlineLevel=\"1\"/><task ID=\"3\" UniqueID=\"2143289343\" OutlineLevel=\"1\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAssertionCapture capture;
        CProjectRecords& read = Read(WithTasks(c.tasks));
        ASSERT_GE(read.TaskList().GetTaskCount(), 2);
        EXPECT_EQ(read.GetTaskUidAt(0), 0u);
        EXPECT_EQ(read.GetTaskLevelAt(0), 0);
        std::set<TaskKey> keys;
        for (int i = 0; i < read.TaskList().GetTaskCount(); ++i) {
            const TaskKey key = read.GetTaskUidAt(i);
            EXPECT_TRUE(keys.insert(key).second) << "key " << key << " twice";
            EXPECT_FALSE(IsDummyTaskKey(key));
            if (i > 0) {
                EXPECT_GE(read.GetTaskLevelAt(i), 1);
                EXPECT_LE(read.GetTaskLevelAt(i), read.GetTaskLevelAt(i - 1) + 1);
            }
        }
        EXPECT_FALSE(IsDummyTaskKey(read.TaskList().GetNextUniqueId()));
    }
}

// What the writer produces reads back into the same element: after one load (which checks the
// WBS codes and rolls up) writing and reading no longer change anything.
TEST_F(ProjElementTest, WrittenProjectReadsBackToTheSameText)
{
    CProjectRecords& records = MakeProject({1, 2, 2, 1});
    records.Settings().SetCompany("Werk & Co");
    records.Settings().SetTitle("Plan \xC3\xA9t\xC3\xA9");
    records.SetFieldAlias("Owner", FID_TEXT1);
    records.Settings().RollupRules()[FID_COST1] = 3;
    records.Settings().SetTransferListSeparator(U';');
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
        CTaskData* task = records.GetTaskDataAt(i);
        task->SetText(FID_NAME, "Task " + std::to_string(i));
        task->SetText(FID_TEXT1, "<x>\n\"y\"");
        task->SetDuration(FID_DURATION, MakePackedDuration(480 * i, DU_DAYS));
        task->SetPercent(FID_PERCENT_COMPLETE, 10 * i);
        task->SetDate(FID_START, MakeDateValue(2024, 1, 8 + i, 8, 0));
        task->SetEnum(FID_PRIORITY, 6);
        task->SetCost(FID_COST, CostValue{125000 * i, COST_VALID});
    }
    records.GetTaskDataAt(2)->SetAssignments("1\x07" "2");
    records.AddLink(2, 3, 1, MakePackedDuration(480, DU_DAYS));
    const std::string once = Write(Read(Write(records)));
    EXPECT_NE(once.find("UniqueIDPredecessors=\"2"), std::string::npos);
    EXPECT_NE(once.find("Resources=\"1;2\""), std::string::npos);
    EXPECT_NE(once.find("<field name=\"Cost1\" calc=\"max\"/>"), std::string::npos);
    EXPECT_EQ(Write(Read(once)), once);
}

// Before, the "resources" element was handed to the resource set, which did not take it: every
// resource of a saved document was lost when it was opened again.
TEST_F(ProjElementTest, ResourcesWithGroupsAndCalendarsReadBack)
{
    CProjectRecords& records = MakeProject({1});
    records.Resources().SetResource(1000101574, 1, "Engineer", "E", "R&D");
    records.Resources().SetResource(5, 2, "Buyer", "B", "");
    records.Resources().SetResourceCalendar(1000101574, 1);
    CProjectRecords& read = Read(Write(records));
    ASSERT_EQ(read.Resources().GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read.Resources().GetUID(i), records.Resources().GetUID(i));
        EXPECT_EQ(read.Resources().GetID(i), records.Resources().GetID(i));
        EXPECT_EQ(read.Resources().GetName(i), records.Resources().GetName(i));
        EXPECT_EQ(read.Resources().GetInitials(i), records.Resources().GetInitials(i));
        EXPECT_EQ(read.Resources().GetGroup(i), records.Resources().GetGroup(i));
    }
    EXPECT_EQ(read.Resources().GetResourceCalendar(1000101574), 1);
}
