/*
 * Gives small Project XML texts to the import and checks the records that result: rows, UIDs,
 * outline levels, durations, links, calendars, lookup tables and the refusal of unusable input. A
 * test usually calls Import, which makes a new project and fills it, and then reads that project
 * through R and Row. Two tests call NewProject themselves, one to run the parser alone and one to
 * put calendars in place before the import. Tests that change the locale or capture the log must
 * set this up before the import runs.
 */
#include "ExchangeFixture.h"

#include "calendars/Calendar.h"
#include "exchange/MSProjectXMLImport.h"
#include "exchange/MSProjectXMLImportParser.h"
#include "records/TaskData.h"
#include "structure/ValueList.h"
#include "values/FieldIds.h"

#include <memory>
#include <optional>
#include <string>

namespace {

class MSProjectXMLImport : public ExchangeTest
{
protected:
    // Imports the text into a new project; the result, with the reason kept.
    bool Import(const std::string& xml)
    {
        // A new project for each call lets a test import several texts in a loop without rows or
        // links left from the one before.
        CProjectRecords& records = NewProject();
        return ImportMSProjectXMLText(records, xml, m_reason);
    }
    CProjectRecords& R() { return *m_records; }
    // Row 0 is the project summary, so the first ordinary task of a text is at index 1.
    CTaskData* Row(int index) { return R().GetTaskDataAt(index); }
    std::string m_reason;
};

// The first two arguments of TaskXml are the UID and the outline level. Four tasks give four rows
// and not five, because the task of UID 0 goes into the row the new project already has. Its empty
// name does not replace the "Plan" taken from the title.
TEST_F(MSProjectXMLImport, SummaryTaskMergesIntoRowZeroAndWbsFollowsTheOutline)
{
    ASSERT_TRUE(Import(ProjectXml("<Title>Plan</Title><Tasks>" +
                                  TaskXml(0, 0, "<Name></Name><Summary>1</Summary>") +
                                  TaskXml(1, 1, "<Name>A</Name>") + TaskXml(2, 2, "<Name>B</Name>") +
                                  TaskXml(3, 1, "<Name>C</Name><WBS></WBS>") + "</Tasks>")))
        << m_reason;
    ASSERT_EQ(R().TaskList().GetTaskCount(), 4);
    EXPECT_EQ(Row(0)->GetText(FID_NAME), "Plan");
    // These two tasks have no "WBS" element, so their codes come from the outline: A at level 1 is
    // "1", and B one level below it is "1.1".
    EXPECT_EQ(Row(1)->GetText(FID_WBS), "1");
    EXPECT_EQ(Row(2)->GetText(FID_WBS), "1.1");
    EXPECT_EQ(Row(3)->GetText(FID_WBS), ""); // an empty "WBS" element stays empty
}

// Microsoft Project 2016-2019 files hold "Views", "Filters", ... with "Name" children: a reader
// that only skipped the unknown element itself took their names as the project's.
TEST_F(MSProjectXMLImport, UnknownElementsAreSkippedWithTheirChildren)
{
    ASSERT_TRUE(Import(ProjectXml("<Name>plan.xml</Name><Views><View><Name>ThisProject</Name></View></Views>"
                                  "<Tasks>" +
                                  TaskXml(4, 1, "<OutlineCode><UID>9</UID><FieldID>188744096</FieldID></OutlineCode>") +
                                  "</Tasks>")));
    EXPECT_EQ(R().Settings().GetProjectName(), "plan.xml");
    // No title is passed in, so it comes from the project name without the extension: "plan.xml"
    // gives "plan".
    EXPECT_EQ(R().Settings().GetTitle(), "plan");
    ASSERT_EQ(R().TaskList().GetTaskCount(), 2);
    // The UID 9 inside the task's "OutlineCode" belongs to that element and must not overwrite the
    // task's own UID 4.
    EXPECT_EQ(Row(1)->UniqueId(), 4u);
}

// Both cases hold 16 hours, 16 * 60 = 960 minutes, shown in days. Format 39 sets the estimated
// flag along with the unit; an "Estimated" of 0 that follows clears the flag and leaves the unit
// alone.
TEST_F(MSProjectXMLImport, DurationFormatAndEstimatedFlag)
{
    struct SCase { const char* name; const char* more; bool estimated; };
    const SCase kCases[] = {
        {"estimated days", "<DurationFormat>39</DurationFormat>", true},
        {"estimated cleared after", "<DurationFormat>39</DurationFormat><Estimated>0</Estimated>", false},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Import(ProjectXml("<DurationFormat>7</DurationFormat><Tasks>" +
                                      TaskXml(1, 1, std::string("<Duration>PT16H0M0S</Duration>") + c.more) +
                                      "</Tasks>")));
        const PackedDuration duration = Row(1)->GetDuration(FID_DURATION);
        EXPECT_EQ(DurationAmount(duration), 960);
        EXPECT_EQ(DurationUnitOf(duration), DU_DAYS);
        EXPECT_EQ(DurationIsEstimated(duration), c.estimated);
    }
}

// A link is written inside its successor's element. The one from 1 to 2 goes with the null task
// that holds it, and the one from 2 to 3 goes because its predecessor did not come in. Only the
// link from 1 to 3 is left, and the log has to mention the loss. The three rows are the summary,
// task 1 and task 3.
TEST_F(MSProjectXMLImport, NullTasksAndLinksToThemAreDropped)
{
    tvtest::LogCapture log;
    const std::string link2 = "<PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type></PredecessorLink>";
    const std::string link1 = "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink>";
    ASSERT_TRUE(Import(ProjectXml("<Tasks>" + TaskXml(1, 1) + "<Task><UID>2</UID><IsNull>1</IsNull>" + link1 +
                                  "</Task>" + TaskXml(3, 1, link2 + link1) + "</Tasks>")));
    EXPECT_EQ(R().TaskList().GetTaskCount(), 3);
    ASSERT_EQ(R().Links().Count(), 1);
    EXPECT_EQ(R().Links().At(0).m_predecessor, 1u);
    EXPECT_EQ(R().Links().At(0).m_successor, 3u);
    EXPECT_NE(log.Text().find("dropped"), std::string::npos);
}

TEST_F(MSProjectXMLImport, LagsInPercentAndTenthsOfMinutes)
{
    struct SCase { const char* format; const char* lag; int amount; int unit; };
    // The stored number is divided by ten whatever the unit: 250 becomes 25 percent, and 4800
    // becomes 480 minutes shown in days. The last lag is still 9,999,999,999 after the division,
    // more than 32 bits hold; it has to become 0 and keep its unit, not wrap to some other length.
    const SCase kCases[] = {{"19", "250", 25, DU_PERCENT}, {"7", "4800", 480, DU_DAYS}, {"7", "99999999999", 0, DU_DAYS}};
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.lag);
        ASSERT_TRUE(Import(ProjectXml("<Tasks>" + TaskXml(1, 1) +
                                      TaskXml(2, 1, std::string("<PredecessorLink><PredecessorUID>1</PredecessorUID>"
                                                                "<Type>1</Type><LinkLag>") +
                                                        c.lag + "</LinkLag><LagFormat>" + c.format +
                                                        "</LagFormat></PredecessorLink>") +
                                      "</Tasks>")));
        ASSERT_EQ(R().Links().Count(), 1);
        EXPECT_EQ(DurationAmount(R().Links().At(0).m_lag), c.amount);
        EXPECT_EQ(DurationUnitOf(R().Links().At(0).m_lag), c.unit);
    }
}

TEST_F(MSProjectXMLImport, AssignmentUnitsReadWithAPointInAnyLocale)
{
    // With these separators a reader that followed the locale could not take "0.5" as one half,
    // since the point would group thousands.
    tvplatform::LocaleInfo german = tvplatform::EnUsLocale();
    german.decimalSeparator = ",";
    german.thousandSeparator = ".";
    struct SCase { const char* name; bool pinGerman; };
    for (const SCase& c : {SCase{"en-US", false}, SCase{"de-DE", true}}) {
        SCOPED_TRACE(c.name);
        // The optional lets only the German case pin a locale. It is made anew in each turn of the
        // loop, so the pin ends before the next case starts.
        std::optional<tvplatform::ScopedLocale> pin;
        if (c.pinGerman)
            pin.emplace(german);
        const std::string resources = "<Resources><Resource><UID>3</UID><ID>1</ID><Name>Ann</Name></Resource>"
                                      "<Resource><UID>5</UID><ID>2</ID><Name>Bob</Name></Resource>"
                                      "<Resource><UID>6</UID><ID>3</ID><IsNull>1</IsNull></Resource></Resources>";
        const std::string assignments =
            "<Assignments><Assignment><TaskUID>1</TaskUID><ResourceUID>3</ResourceUID><Units>0.5</Units></Assignment>"
            "<Assignment><TaskUID>1</TaskUID><ResourceUID>5</ResourceUID><Units>1</Units></Assignment>"
            "<Assignment><TaskUID>1</TaskUID><ResourceUID>6</ResourceUID></Assignment></Assignments>";
        ASSERT_TRUE(Import(ProjectXml("<Tasks>" + TaskXml(1, 1) + "</Tasks>" + resources + assignments)));
        // Resources are listed by UID with the character 7 between them. Units of 0.5 show as
        // [50%], while units of 1 show no brackets. The assignment to the null resource 6 is gone.
        // The literal is split before the 5 because a hex escape takes in every hex digit that
        // follows it.
        EXPECT_EQ(Row(1)->Assignments(), "3[50%]\x07" "5");
        EXPECT_EQ(R().Resources().GetCount(), 2); // the placeholder is no resource
    }
}

// A table reaches its field in two ways. The first has only a Guid, and the extended attribute
// whose "Ltuid" is G-1 ties it to a field; since the tables come before the attributes, that tie
// can be made only later. The third names its field directly. Nothing refers to G-2, so its equal
// values must not disturb the other two.
TEST_F(MSProjectXMLImport, LookupTablesFindTheirFields)
{
    const std::string values = "<Values><Value><ValueID>1</ValueID><ParentValueID>0</ParentValueID><Value>A</Value>"
                               "<Description>Alpha</Description></Value>"
                               "<Value><ValueID>2</ValueID><ParentValueID>1</ParentValueID><Value>B</Value></Value>"
                               "</Values>";
    ASSERT_TRUE(Import(ProjectXml(
        "<OutlineCodes>"
        "<OutlineCode><Guid>G-1</Guid>" + values + "</OutlineCode>"
        "<OutlineCode><Guid>G-2</Guid>" + values + "</OutlineCode>"
        "<OutlineCode><FieldID>188743743</FieldID><OnlyTableValuesAllowed>1</OnlyTableValuesAllowed>" + values +
        "</OutlineCode></OutlineCodes>"
        "<ExtendedAttributes><ExtendedAttribute><FieldID>188744098</FieldID><Ltuid>G-1</Ltuid>"
        "<Alias>Region</Alias></ExtendedAttribute></ExtendedAttributes>")));
    const CValueList* code2 = R().FindValueList(FID_OUTLINE_CODE2);
    ASSERT_NE(code2, nullptr);
    ASSERT_EQ(code2->Values().size(), 2u);
    EXPECT_EQ(code2->Descriptions()[0], "Alpha");
    // Levels count from 0. The second value names the first as its parent and is at level 1; a
    // parent of 0 marks a top value.
    EXPECT_EQ(code2->Levels()[1], 1);
    // This table has no "OnlyTableValuesAllowed" element, which leaves the list open to other
    // values; the Text5 table sets it to 1.
    EXPECT_EQ(code2->GetRestricted(), 0);
    // FieldID 188743743 is Text5 (field 63): the export writes every custom field's list so.
    const CValueList* text5 = R().FindValueList(FID_TEXT5);
    ASSERT_NE(text5, nullptr);
    EXPECT_EQ(text5->Values().size(), 2u);
    EXPECT_EQ(text5->GetRestricted(), 1);
    EXPECT_EQ(R().FindFieldByAlias("Region"), FID_OUTLINE_CODE2);
}

TEST_F(MSProjectXMLImport, HeaderValuesStandWhileTheFileIsRead)
{
    CProjectRecords& records = NewProject();
    // Read before parsing, so the check below can show that the file's 3 digits did not change the
    // setting, whatever it was.
    const int digits = records.Settings().DisplayCurrency().digits;
    // The parser is used directly, so the checks see the settings as they stand after parsing,
    // without the rest of the import.
    CMSProjectXMLImportParser parser(records);
    ASSERT_TRUE(parser.ParseText(ProjectXml("<MinutesPerDay>450</MinutesPerDay><CurrencyDigits>3</CurrencyDigits>"
                                            "<CurrencySymbolPosition>2</CurrencySymbolPosition>")));
    EXPECT_TRUE(parser.ReachedEnd());
    // 450 minutes are 7.5 hours, but the setting is expected as whole hours with the half dropped.
    EXPECT_FLOAT_EQ(records.Settings().DisplayNumbers().hoursPerDay, 7.0f);
    EXPECT_EQ(records.Settings().DisplayCurrency().digits, digits);
    // The file has one symbol position, which sets the order for positive and negative amounts
    // alike.
    EXPECT_EQ(records.Settings().DisplayCurrency().positiveOrder, 2);
    EXPECT_EQ(records.Settings().DisplayCurrency().negativeOrder, 2);
}

// Each text must make the import return false and also leave a reason for the user. The truncated
// one is cut after 120 characters, so its elements are never closed. In the last one each entity
// from b to f repeats the one before it twenty times, so the single &f; in the name would grow to
// 20^5 = 3,200,000 copies of a.
TEST_F(MSProjectXMLImport, FilesOfOtherKindsAreRefusedWithAReason)
{
    struct SCase { const char* name; std::string xml; };
    const SCase kCases[] = {
        {"another root", "<?xml version=\"1.0\"?><Foo><Name>x</Name></Foo>"},
        {"truncated", ProjectXml("<Tasks>" + TaskXml(1, 1)).substr(0, 120)},
        {"entity amplification",
         "<?xml version=\"1.0\"?><!DOCTYPE Project [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
         "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
         "<Project><Name>&f;</Name></Project>"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Import(c.xml));
        EXPECT_FALSE(m_reason.empty());
    }
}

TEST_F(MSProjectXMLImport, UnusableUidsAndLevelsAreReplaced)
{
    tvtest::LogCapture log;
    // Each task tests one rule: a repeated UID, one too large to use, a negative one, two that
    // collide with numbers already handed out, and one that does not fit 32 bits. The levels 5 and
    // 0 are out of range for their places.
    ASSERT_TRUE(Import(ProjectXml("<Tasks>" + TaskXml(7, 1) + TaskXml(7, 1) + TaskXml(2143289345, 1) +
                                  TaskXml(-3, 1) + TaskXml(8, 5) + TaskXml(9, 0) +
                                  "<Task><UID>99999999999</UID><OutlineLevel>1</OutlineLevel></Task></Tasks>")));
    // Seven task elements give six rows besides row 0, as the last element adds none.
    ASSERT_EQ(R().TaskList().GetTaskCount(), 7); // the UID beyond 32 bits counts as missing
    EXPECT_EQ(Row(1)->UniqueId(), 7u);
    // Replacements count on from the UIDs in use: the second 7 becomes 8, the oversized UID 9 and
    // the negative one 10.
    EXPECT_EQ(Row(2)->UniqueId(), 8u);
    EXPECT_EQ(Row(3)->UniqueId(), 9u);
    EXPECT_EQ(Row(4)->UniqueId(), 10u);
    EXPECT_EQ(Row(5)->UniqueId(), 11u); // 8 was taken by the second task 7
    // A task can be only one level deeper than the row above it, so 5 after a level 1 task becomes
    // 2. The level 0 of the next task is raised to 1.
    EXPECT_EQ(Row(5)->OutlineLevel(), 2);
    EXPECT_EQ(Row(6)->OutlineLevel(), 1);
    EXPECT_NE(log.Text().find("used twice"), std::string::npos);
}

// The project's calendar is chosen by UID, here 4. A task's calendar is shown by name, and -1
// means the task has none of its own, which reads as empty text.
TEST_F(MSProjectXMLImport, CalendarsOfTheProjectAndOfTasks)
{
    const std::string calendars = "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
                                  "</Calendar><Calendar><UID>4</UID><Name>Night</Name><IsBaseCalendar>1</IsBaseCalendar>"
                                  "</Calendar></Calendars>";
    ASSERT_TRUE(Import(ProjectXml("<CalendarUID>4</CalendarUID>" + calendars + "<Tasks>" +
                                  TaskXml(1, 1, "<CalendarUID>1</CalendarUID>") +
                                  TaskXml(2, 1, "<CalendarUID>-1</CalendarUID>") + "</Tasks>")));
    EXPECT_EQ(R().Calendars().GetProjectCalendarUid(), 4);
    EXPECT_EQ(Row(1)->GetText(FID_CALENDAR), "Standard");
    EXPECT_EQ(Row(2)->GetText(FID_CALENDAR), "");
}

// A new project holds the calendar library's calendars (UIDs from 0, "Night Shift" at 1) once
// anything asked for its calendar (stood in for here: the headless tests have no library): the
// file's calendars replace them, so the file's project
// calendar UID finds the file's calendar and not a library one of the same UID.
TEST_F(MSProjectXMLImport, TheFilesCalendarsReplaceTheNewProjectsOnes)
{
    CProjectRecords& records = NewProject();
    // Starts from an empty list, so the UIDs given below begin at 0.
    records.DeleteCalendars();
    for (const char* name : {"Standard", "Night Shift"}) {
        auto library = std::make_unique<CCalendar>();
        library->SetName(name);
        // The list's size before the append serves as the UID: "Standard" gets 0 and "Night Shift"
        // 1. The append takes ownership, so name and UID are set before it.
        library->SetUID(static_cast<std::int32_t>(records.Calendars().List().size()));
        records.Calendars().AppendCalendar(std::move(library));
    }
    records.Calendars().StoreProjectCalendarName("Standard");
    // UID 1 is "Standard" in the file but "Night Shift" among the calendars already there, so the
    // name found at the end tells which set was used.
    const std::string xml = ProjectXml(
        "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
        "<WeekDays><WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
        "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay></WeekDays></Calendar>"
        "<Calendar><UID>2</UID><Name>Night Shift</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar></Calendars>");
    // Called directly because the fixture's Import would make another new project, without the
    // calendars prepared above.
    ASSERT_TRUE(ImportMSProjectXMLText(records, xml, m_reason)) << m_reason;
    const CCalendar* calendar = records.GetProjectCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetName(), "Standard");
    EXPECT_EQ(calendar->GetUID(), 1);
    // 0x41 is bits 0 and 6 of the weekday mask, the two days the file marks with a "DayWorking" of
    // 0; a working day has its bit set.
    EXPECT_EQ(calendar->GetWeekdayMask() & 0x41, 0) << "Saturday and Sunday are the file's non-working days";
    // Two and not four: the earlier calendars are gone, not merely joined by the file's.
    EXPECT_EQ(records.Calendars().List().size(), 2u);
}

// The file's default start time, equal to its project start, used to make the import's update
// of the calendar defaults move the project start to the calendar's 08:00.
TEST_F(MSProjectXMLImport, TheProjectStartStaysAtTheFilesTime)
{
    ASSERT_TRUE(Import(ProjectXml("<StartDate>2008-11-03T09:00:00</StartDate><DefaultStartTime>09:00:00</DefaultStartTime>"
                                  "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
                                  "<WeekDays>" + std::string("<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking>"
                                  "<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime>"
                                  "</WorkingTime></WorkingTimes></WeekDay>") + "</WeekDays></Calendar></Calendars>")));
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    ASSERT_TRUE(GetDateValueParts(R().Status().GetProjectStart(), y, mo, d, h, mi));
    // 9 * 60 = 540 minutes after midnight. A start moved to the calendar's 08:00 would give 480.
    EXPECT_EQ(h * 60 + mi, 540);
}

TEST_F(MSProjectXMLImport, NumberFieldsReadWithAPointInAnyLocale)
{
    tvplatform::LocaleInfo german = tvplatform::EnUsLocale();
    german.decimalSeparator = ",";
    german.thousandSeparator = ".";
    // Pinned for the rest of the test, so the import runs with a comma as decimal separator and
    // the value "1.5" must still come in as one and a half.
    tvplatform::ScopedLocale pin(german);
    ASSERT_TRUE(Import(ProjectXml("<Tasks>" +
                                  TaskXml(1, 1, "<ExtendedAttribute><FieldID>188743767</FieldID><Value>1.5</Value>"
                                                "</ExtendedAttribute>") +
                                  "</Tasks>")));
    EXPECT_DOUBLE_EQ(Row(1)->GetNumber(FID_NUMBER1), 1.5);
}

} // namespace
