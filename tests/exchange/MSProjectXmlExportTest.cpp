/*
 * Fills project records, writes them as one exchange document and searches the text for expected
 * pieces. A test changes the data through Records() and AddTask(), calls Export(), and checks the
 * whole text with Holds() or a single task with TaskElement(). Many expected pieces span several
 * neighbouring elements, so they fix the order of the elements as well as their values, and they
 * match only because the export is written without indentation. Where a test exports inside a
 * loop, the records carry over from case to case.
 */
#include "MSProjectXmlExportFixture.h"

#include "structure/AssignmentText.h"
#include "structure/ValueList.h"

#include <gtest/gtest.h>

// The records always hold the lists of the outline codes, which define those fields.
TEST_F(MSProjectXmlExportTest, EmptyProjectHasTheFixedSectionsOnly)
{
    const std::string text = Export();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this piece.
    EXPECT_EQ(text.rfind(std::string(CXMLOutputStream::kDeclaration) + "\n<Project xmlns=\""
                         "http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion><Name>", 0), 0u);
    EXPECT_TRUE(Holds(text, "<CalendarUID>1</CalendarUID>"));
    EXPECT_TRUE(Holds(text, "<Calendars><Calendar><UID>1</UID><Name>Standard</Name>"));
    EXPECT_TRUE(Holds(text, "<OutlineCodes><OutlineCode><Guid>"));
    // A task with UID 0 and outline level 0 is written even though no task was added; it stands
    // for the project itself.
    EXPECT_TRUE(Holds(text, "</ExtendedAttributes><Tasks><Task><UID>0</UID>"));
    EXPECT_TRUE(Holds(text, "<OutlineNumber>0</OutlineNumber><OutlineLevel>0</OutlineLevel>"));
    // Resources and assignments get no empty section when there are none, and Text1 gets no
    // definition while nothing uses it.
    for (const char* absent : {"<Resources>", "<Assignments>", "<Title>", "<ExtendedAttribute><FieldID>188743731"}) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(Holds(text, absent));
    }
    EXPECT_TRUE(text.ends_with("</Tasks></Project>")) << text.substr(text.size() - 60);
}

TEST_F(MSProjectXmlExportTest, HeaderTakesTheProjectsOptions)
{
    // Hours become minutes, 7.5 * 60 = 450, and days per month are rounded to the nearest whole
    // number: 20.5 gives 21 and 20.4 gives 20.
    const struct {
        float hoursPerDay;
        float daysPerMonth;
        const char* minutesPerDay;
        const char* daysPerMonthText;
    } cases[] = {{7.5f, 20.5f, "<MinutesPerDay>450</MinutesPerDay>", "<DaysPerMonth>21</DaysPerMonth>"},
                 {8.0f, 20.4f, "<MinutesPerDay>480</MinutesPerDay>", "<DaysPerMonth>20</DaysPerMonth>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutesPerDay);
        Records().Settings().TransferNumbers().hoursPerDay = c.hoursPerDay;
        Records().Settings().TransferNumbers().daysPerMonth = c.daysPerMonth;
        const std::string text = Export();
        EXPECT_TRUE(Holds(text, c.minutesPerDay));
        EXPECT_TRUE(Holds(text, c.daysPerMonthText));
    }
    Records().Settings().SetProjectName("Plan & Co");
    Records().Settings().SetDefaultDurationUnit(DU_WEEKS);
    Records().Settings().SetDefaultWorkUnit(DU_HOURS);
    const std::string text = Export();
    // The ampersand is escaped, and the empty subject, company, manager and author are still
    // written as empty elements.
    EXPECT_TRUE(Holds(text, "<Name>Plan &amp; Co</Name><Subject></Subject><Company></Company><Manager></Manager>"
                            "<Author></Author><ScheduleFromStart>1</ScheduleFromStart><CalendarUID>1</CalendarUID>"));
    // The two formats number their units separately: weeks are 9 as a DurationFormat, hours are 2
    // as a WorkFormat.
    EXPECT_TRUE(Holds(text, "<DurationFormat>9</DurationFormat><WorkFormat>2</WorkFormat>"));
}

// The project calendar and a task's calendar are written by their UIDs.
TEST_F(MSProjectXmlExportTest, CalendarsAreNamedByUid)
{
    Records().Calendars().AppendCalendar(std::make_unique<CCalendar>("Night", 7, CALPATTERN_NIGHT_SHIFT));
    Records().Calendars().SetProjectCalendarUid(7);
    Records().Calendars().StoreProjectCalendarName("Night");
    // A task holds its calendar by name, and the export looks up the UID: "Standard" gives 1. The
    // second task names no calendar and gets -1.
    AddTask().SetText(FID_CALENDAR, "Standard");
    AddTask();
    const std::string text = Export();
    // Tasks have a CalendarUID too, so the elements before it are part of the search to make sure
    // that the one in the project header is meant.
    EXPECT_TRUE(Holds(text, "<Author></Author><ScheduleFromStart>1</ScheduleFromStart><CalendarUID>7</CalendarUID>"));
    EXPECT_TRUE(Holds(TaskElement(text, 1), "<CalendarUID>1</CalendarUID>"));
    EXPECT_TRUE(Holds(TaskElement(text, 2), "<CalendarUID>-1</CalendarUID>"));
}

TEST_F(MSProjectXmlExportTest, TaskFlagsConstraintsAndBaseline)
{
    // The levels 1, 2, 2, 1 give the outline numbers 1, 1.1, 1.2 and 2 expected below. The
    // references are used again after more tasks were added, so the records must not move a task's
    // data when they grow.
    CTaskData& summary = AddTask(1, true);
    CTaskData& asap = AddTask(2);
    // Constraint type 1 is written without a date although one is set here.
    asap.SetEnum(FID_CONSTRAINT_TYPE, 1);
    asap.SetDate(FID_CONSTRAINT_DATE, MakeDateValue(2024, 3, 1, 8));
    CTaskData& undated = AddTask(2);
    undated.SetEnum(FID_CONSTRAINT_TYPE, 4);
    // Type 4 is written with its date when there is one to write; with an empty date the type
    // stands alone and no empty ConstraintDate appears.
    undated.SetDate(FID_CONSTRAINT_DATE, DateValue::Empty());
    CTaskData& dated = AddTask(1);
    dated.SetEnum(FID_CONSTRAINT_TYPE, 2);
    dated.SetDate(FID_CONSTRAINT_DATE, MakeDateValue(2024, 3, 1, 8));
    // A start date alone is enough for a Baseline element, whose duration is then written as zero.
    // The tasks without baseline data get no such element.
    dated.SetDate(FID_BASELINE_START, MakeDateValue(2024, 2, 1, 8));
    dated.SetEnum(FID_PRIORITY, 7);
    const std::string text = Export();

    const struct {
        TaskKey uid;
        const char* part;
        bool present;
    } cases[] = {
        {summary.UniqueId(), "<OutlineNumber>1</OutlineNumber><OutlineLevel>1</OutlineLevel><Summary>1</Summary>"
                             "<IsNull>0</IsNull><Active>1</Active><Manual>0</Manual><Rollup>0</Rollup>", true},
        {asap.UniqueId(), "<OutlineNumber>1.1</OutlineNumber><OutlineLevel>2</OutlineLevel><Summary>0</Summary>", true},
        {asap.UniqueId(), "<Rollup>1</Rollup>", true},
        {asap.UniqueId(), "<ConstraintType>1</ConstraintType>", true},
        {asap.UniqueId(), "<ConstraintDate>", false},
        {undated.UniqueId(), "<OutlineNumber>1.2</OutlineNumber>", true},
        {undated.UniqueId(), "<ConstraintType>4</ConstraintType>", true},
        {undated.UniqueId(), "<ConstraintDate>", false},
        {undated.UniqueId(), "<Baseline>", false},
        {dated.UniqueId(), "<OutlineNumber>2</OutlineNumber>", true},
        {dated.UniqueId(), "<ConstraintType>2</ConstraintType><ConstraintDate>2024-03-01T08:00:00</ConstraintDate>", true},
        {dated.UniqueId(), "<Priority>800</Priority>", true},
        {dated.UniqueId(), "<Baseline><Number>0</Number><Start>2024-02-01T08:00:00</Start><Duration>PT0H0M0S</Duration>", true},
        {dated.UniqueId(), "<Regular>PT0H0M0S</Regular><Baseline>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.uid) + " " + c.part);
        EXPECT_EQ(Holds(TaskElement(text, c.uid), c.part), c.present);
    }
}

TEST_F(MSProjectXmlExportTest, LinksCarryLagInTenthsOfMinutesAndItsFormat)
{
    // The amount is multiplied by ten whatever its unit: 480 minutes give 4800, and 25 percent
    // gives 250. An estimated lag adds 32 to the format, so days go from 7 to 39.
    const struct {
        PackedDuration lag;
        const char* expected;
    } cases[] = {
        {MakePackedDuration(480, DU_DAYS), "<LinkLag>4800</LinkLag><LagFormat>7</LagFormat>"},
        {MakePackedDuration(480, DU_DAYS, true), "<LinkLag>4800</LinkLag><LagFormat>39</LagFormat>"},
        {MakePackedDuration(-60, DU_ELAPSED_HOURS), "<LinkLag>-600</LinkLag><LagFormat>6</LagFormat>"},
        {MakePackedDuration(25, DU_PERCENT), "<LinkLag>250</LinkLag><LagFormat>19</LagFormat>"},
    };
    const TaskKey first = AddTask().UniqueId();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case links a new successor to the same first task. Links of earlier cases stay in
        // the records, so only the new task's element is searched.
        const TaskKey next = AddTask().UniqueId();
        Records().AddLink(first, next, 3, c.lag);
        EXPECT_TRUE(Holds(TaskElement(Export(), next),
                          "<PredecessorLink><PredecessorUID>" + std::to_string(first) +
                              "</PredecessorUID><Type>3</Type><CrossProject>0</CrossProject>" + c.expected +
                              "</PredecessorLink>"));
    }
}

TEST_F(MSProjectXmlExportTest, ResourceGapsBecomePlaceholders)
{
    // IDs 1, 2 and 5 leave 3 and 4 open, and each gap is filled with an empty resource. Their UIDs
    // go on from the highest one in use, 7, which gives 8 and 9. The second case has no gap and
    // expects no placeholder.
    const struct {
        std::vector<std::pair<int, int>> resources;   // unique ID, ID
        std::vector<std::string> placeholders;
    } cases[] = {
        {{{1, 1}, {2, 2}, {7, 5}},
         {"<Resource><UID>8</UID><ID>3</ID><IsNull>1</IsNull></Resource>",
          "<Resource><UID>9</UID><ID>4</ID><IsNull>1</IsNull></Resource>"}},
        {{{1, 1}, {2, 2}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources.size());
        // The records are shared by the cases, so resources of the case before would otherwise
        // remain and change the gaps.
        Records().Resources().RemoveAll();
        for (auto [uid, id] : c.resources)
            Records().Resources().SetResource(uid, id, "R" + std::to_string(uid), "", "Crew");
        // Resource 2 exists in both cases and must be set before it gets a calendar. Resource 1 is
        // left without one and is written with -1.
        Records().Resources().SetResourceCalendar(2, 1);
        const std::string text = Export();
        EXPECT_TRUE(Holds(text, "<Resources><Resource><UID>1</UID><ID>1</ID><Name>R1</Name><Type>1</Type>"
                                "<IsNull>0</IsNull><Initials></Initials><Group>Crew</Group><CalendarUID>-1"
                                "</CalendarUID></Resource><Resource><UID>2</UID>"));
        EXPECT_TRUE(Holds(text, "<Name>R2</Name><Type>1</Type><IsNull>0</IsNull><Initials></Initials><Group>Crew"
                                "</Group><CalendarUID>1</CalendarUID>"));
        std::size_t nulls = 0;
        for (std::size_t at = text.find("<IsNull>1</IsNull>"); at != std::string::npos;
             at = text.find("<IsNull>1</IsNull>", at + 1))
            ++nulls;
        // The count covers the whole text and catches placeholders too many, which the searches
        // below would miss.
        EXPECT_EQ(nulls, c.placeholders.size());
        for (const std::string& placeholder : c.placeholders)
            EXPECT_TRUE(Holds(text, placeholder)) << placeholder;
    }
}

TEST_F(MSProjectXmlExportTest, AssignmentsSplitWorkByProgress)
{
    CTaskData& task = AddTask();
    task.SetDuration(FID_DURATION, MakePackedDuration(960, DU_DAYS));
    task.SetPercent(FID_PERCENT_COMPLETE, 50);
    // Resource 3 works at half units; resource 4 has no bracket and counts as 1. The separator
    // constant keeps the text in the form that the records use.
    task.SetAssignments(std::string("3[50%]") + kAssignmentSeparator + "4");
    AddTask();
    const std::string text = Export();
    // 960 minutes are 16 hours, and 50 percent complete splits them into 8 done and 8 remaining.
    // Both assignments share this piece because units do not scale the work: resource 3 at 0.5
    // still gets 16 hours.
    const char* work = "<ActualWork>PT8H0M0S</ActualWork><RemainingWork>PT8H0M0S</RemainingWork>"
                       "<Work>PT16H0M0S</Work></Assignment>";
    // Assignment UIDs count from 0. The list closes right after the second one, so the task
    // without assignments adds nothing.
    EXPECT_TRUE(Holds(text, std::string("</Tasks><Assignments><Assignment><UID>0</UID><TaskUID>1</TaskUID>"
                                        "<ResourceUID>3</ResourceUID><Units>0.5</Units>") + work +
                                "<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>4</ResourceUID>"
                                "<Units>1</Units>" + work + "</Assignments></Project>"));
}

// A linked plan leaves out the tasks still to be fetched; their assignments and the links that
// name them are written all the same.
TEST_F(MSProjectXmlExportTest, TaskLeftOutOfALinkedPlanStillGivesLinksAndAssignments)
{
    CTaskData& pending = AddTask();
    pending.SetAssignments("5");
    const TaskKey next = AddTask().UniqueId();
    Records().AddLink(pending.UniqueId(), next, 1, 0);
    // The path makes this a linked plan, and hiding the task marks it as still to be fetched. Both
    // must be set before the export.
    Records().Settings().SetLinkedPlanPath("/plans/linked.mpp");
    Records().OutlineState().Hide(pending.UniqueId());
    const std::string text = Export();
    EXPECT_TRUE(TaskElement(text, pending.UniqueId()).empty());
    // The link still names UID 1, although the text holds no Task element with that UID.
    EXPECT_TRUE(Holds(TaskElement(text, next), "<PredecessorUID>1</PredecessorUID>"));
    EXPECT_TRUE(Holds(text, "<TaskUID>1</TaskUID><ResourceUID>5</ResourceUID>"));
}
