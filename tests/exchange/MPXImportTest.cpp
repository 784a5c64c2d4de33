/*
 * Feeds short MPX texts to the two passes of the import and checks the settings, calendars,
 * resources, notes and assignments that result. ReadHeader opens the text in new records and runs
 * the header pass, which stops at the first task record. Tests of the body then need
 * MakeTasksFromRecords before ImportMPXBody, since the body pass fills tasks that already exist.
 * Each ReadHeader or OpenFile replaces the fixture's records, so references from before it must
 * not be used afterwards.
 */
#include "MPXFixture.h"

#include "calendars/Calendar.h"
#include "exchange/MPXFormat.h"
#include "exchange/MPXLanguage.h"
#include "values/NumberType.h"
#include "values/Utf8.h"

namespace {

// A time of day is a fraction of a day with no whole days: 8:00 is 480 / 1440, a third.
DateValue Time(int hour, int minute) { return DateValue{(hour * 60 + minute) / 1440.0, DATE_VALID}; }

TEST_F(MPXTest, HeaderLineDelimiterAndQuotes)
{
    bool reached = false;
    // The character after MPX sets the delimiter for the whole file. Inside quotes it is plain
    // text, and a doubled quote stands for one.
    CProjectRecords& records = ReadHeader(MPXHead(";") +
                                              "30;\"a;b\";\"say \"\"hi\"\"\"\r\n"
                                              "61;90;1\r\n"
                                              "70;1;One\r\n",
                                          &reached);
    ASSERT_TRUE(reached);
    EXPECT_EQ(records.TaskLines().File().FieldSeparator(), U';');
    EXPECT_EQ(records.Settings().GetTransferListSeparator(), U';');
    EXPECT_EQ(records.Settings().GetProjectName(), "a;b");
    EXPECT_EQ(records.Settings().GetCompany(), "say \"hi\"");
    // The first task record is current, split at tabs, and the column map names its fields.
    EXPECT_EQ(records.TaskLines().File().CurrentLine(), "70\t1\tOne");
    // Column 0 is the record number 70 itself, which names no field, so the list is one longer
    // than the numbers in record 61.
    ASSERT_EQ(records.TaskLines().File().FieldIds().size(), 3u);
    EXPECT_EQ(records.TaskLines().File().FieldIds()[0], kMPXUnknownColumn);
    EXPECT_EQ(records.TaskLines().File().FieldIds()[1], FID_ID);
    EXPECT_EQ(records.TaskLines().File().FieldIds()[2], FID_NAME);
}

TEST_F(MPXTest, FilesThatAreNotReadAsMPX)
{
    // Apart from the empty file, these texts hold some ordinary records but lack a usable header
    // line or a task record, and the pass must answer false.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no MPX header", "ID,Name\r\n1,A\r\n"},
        {"header too short", "MPX\r\n70,1\r\n"},
        {"lower-case mpx", "mpx,x,4.0,ANSI\r\n61,90\r\n70,1\r\n"},
        {"no task record", MPXHead() + "30,Title\r\n61,90,1\r\n"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true so that the false has to come from the pass.
        bool reached = true;
        ReadHeader(c.bytes, &reached);
        EXPECT_FALSE(reached);
    }
}

TEST_F(MPXTest, LanguageDetection)
{
    // Columns 90, 3 and 1 are ID, Outline Level and Name. The names in record 60 are matched to
    // these numbers by position.
    const std::string model3 = "61,90,3,1\r\n";
    // A known column name decides first, whatever the case of its letters. If the names are
    // English, the yes word in a flag column of the first task can decide, with the constraint
    // text beside it where there is one. The last case has two names for three numbers, so the
    // names cannot be paired with columns and the language stays 0, undecided.
    const struct {
        const char* name;
        std::string body;
        int language;
    } cases[] = {
        {"French Outline Level name", "60,ID,Niveau hi\xE9rarchique,Nom\r\n" + model3 + "70,1,1,A\r\n", 12},
        {"French name, other case", "60,ID,NIVEAU HI\xE9RARCHIQUE,Nom\r\n" + model3 + "70,1,1,A\r\n", 12},
        {"Czech Outline Level bytes", "60,ID,\xDA\x72\x6F\x76\x65\xF2\x20\x6F\x73\x6E\x6F\x76\x79,N\r\n" + model3 + "70,1,1,A\r\n", 5},
        {"Russian Start column first", "60,ID,\xCD\xE0\xF7\xE0\xEB\xEE,N\r\n61,90,50,1\r\n70,1,,A\r\n", 25},
        {"Japanese Start bytes", "60,ID,\x8A\x4A\x8E\x6E\x93\xFA\r\n61,90,50\r\n70,1,\r\n", 17},
        {"English names, French yes word", "60,ID,Summary\r\n61,90,120\r\n70,1,Oui\r\n", 12},
        {"English names, German yes word and constraint", "60,ID,Summary,Constraint Type\r\n61,90,120,91\r\n"
                                                          "70,1,Ja,Anfang nicht fr\xFCher als\r\n", 7},
        {"German yes word without constraint column", "61,90,82\r\n70,1,Ja\r\n", 7},
        {"English yes word", "61,90,120\r\n70,1,Yes\r\n", 9},
        {"traditional Chinese yes in 950 bytes", "61,90,120\r\n70,1,\xAC\x4F\r\n", 31748},
        {"simplified Chinese yes in 936 bytes", "61,90,120\r\n70,1,\xCA\xC7\r\n", 4},
        {"undecided", "61,90,1\r\n70,1,A\r\n", 0},
        {"names and numbers of different lengths", "60,ID,Niveau hi\xE9rarchique\r\n61,90,3,1\r\n70,1,1,A\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = OpenFile(MPXHead() + c.body);
        char32_t delimiter = 0;
        std::string program;
        // The header line has to be read first, because detection continues from the records after
        // it and needs their delimiter.
        ASSERT_TRUE(ReadMPXHeaderLine(records.TaskLines().File(), delimiter, program));
        EXPECT_EQ(DetectMPXLanguage(records), c.language);
    }
}

TEST_F(MPXTest, DetectedLanguageSetsWordsDatesAndCodePage)
{
    CProjectRecords& records = ReadHeader(MPXHead() + "30,\xE8t\xE9\r\n60,ID,Niveau hi\xE9rarchique,Nom\r\n"
                                                      "61,90,3,1\r\n70,1,1,\xE9t\xE9\r\n");
    EXPECT_EQ(records.Settings().TransferNumbers().language, 12);
    EXPECT_EQ(records.Settings().TransferNumbers().yesWord, UnitWordSetFor(12).yesWord);
    EXPECT_EQ(LocaleIdOfLanguage(12), 0x40C);
    // For French the locale is the language plus 0x400, 12 giving 0x40C. 41 does not follow that
    // sum, which would be 1065, but stands for 1046.
    EXPECT_EQ(LocaleIdOfLanguage(41), 1046);
    // The byte E8 of the file arrives as the two UTF-8 bytes of the same letter.
    EXPECT_EQ(records.Settings().GetProjectName(), "\xC3\xA8t\xC3\xA9");
    EXPECT_EQ(records.TaskLines().File().CurrentLine(), "70\t1\t1\t\xC3\xA9t\xC3\xA9");
}

TEST_F(MPXTest, LinesDecodedFromTheLanguageCodePage)
{
    // The title in record 30 comes before the column names that give the language away. It can
    // only be right if the language is found from later lines before the title is decoded.
    const std::string czechModel = "60,ID,\xDA\x72\x6F\x76\x65\xF2\x20\x6F\x73\x6E\x6F\x76\x79\r\n61,90,3\r\n";
    // The same byte E8 gives different letters depending on the language found. A byte that 1252
    // does not define is kept as the character of that number, 81 becoming U+0081. In the 932 case
    // the lead byte 81 cannot pair with a space, so it alone is replaced and the space survives.
    const struct {
        const char* name;
        std::string bytes;
        const char* title;
    } cases[] = {
        {"Czech file: E8 is c with caron", MPXHead() + "30,\xE8\r\n" + czechModel + "70,1,1\r\n", "\xC4\x8D"},
        {"English file: E8 is e grave", MPXHead() + "30,\xE8\r\n61,90\r\n70,1\r\n", "\xC3\xA8"},
        {"Russian file: names from 1251", MPXHead() + "30,\xCD\xE0\r\n60,ID,\xCD\xE0\xF7\xE0\xEB\xEE\r\n61,90,50\r\n70,1,\r\n",
         "\xD0\x9D\xD0\xB0"},
        {"1252 undefined byte kept", MPXHead() + "30,a\x81z\r\n61,90\r\n70,1\r\n", "a\xC2\x81z"},
        {"932 broken pair replaced, rest read", MPXHead() + "30,\x81\x20z\r\n60,ID,\x8A\x4A\x8E\x6E\x93\xFA\r\n61,90,50\r\n70,1,\r\n",
         "\xEF\xBF\xBD z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool reached = false;
        CProjectRecords& records = ReadHeader(c.bytes, &reached);
        EXPECT_TRUE(reached);
        EXPECT_EQ(records.Settings().GetProjectName(), c.title);
    }
}

TEST_F(MPXTest, SettingsRecords)
{
    // Record 10 must take effect before record 11, whose "7,5" is 7.5 only with the decimal comma
    // set there. The comma itself has to be quoted because it is also the delimiter.
    CProjectRecords& records = ReadHeader(MPXHead() +
                                          "10,EUR,3,2,.,\",\"\r\n"
                                          "11,1,0,2,\"7,5\",\"37,5\",x,x,1,1\r\n"
                                          "12,1,0,480,/,:,vorm.,nachm.,0,0\r\n"
                                          "61,90\r\n70,1\r\n");
    EXPECT_EQ(records.Settings().DisplayCurrency().symbol, "EUR");
    // The 3 in the file is not stored as it stands: the order and the digits both come out as 2.
    EXPECT_EQ(records.Settings().DisplayCurrency().positiveOrder, 2);
    EXPECT_EQ(records.Settings().DisplayCurrency().digits, 2);
    EXPECT_EQ(records.Settings().DisplayCurrency().thousandsSeparator, ".");
    EXPECT_EQ(records.Settings().DisplayCurrency().decimalSeparator, ",");
    EXPECT_EQ(records.Settings().TransferCurrency().decimalSeparator, ",");
    EXPECT_EQ(records.Settings().TransferNumbers().decimalSeparator, ",");
    EXPECT_EQ(records.Settings().TransferNumbers().thousandsSeparator, ".");
    EXPECT_EQ(records.Settings().GetDefaultDurationUnit(), 1);
    EXPECT_EQ(records.Settings().GetDefaultWorkUnit(), 2);
    EXPECT_FLOAT_EQ(records.Settings().TransferNumbers().hoursPerDay, 7.5f);
    EXPECT_FLOAT_EQ(records.Settings().DisplayNumbers().hoursPerWeek, 37.5f);
    EXPECT_EQ(records.Settings().TransferDates().dateOrder, 1);
    EXPECT_EQ(records.Settings().TransferDates().amText, "vorm.");
    EXPECT_EQ(records.Settings().TransferDates().pmText, "nachm.");
    EXPECT_TRUE(DateValuesEqual(records.Settings().GetDefaultStartTime(), Time(8, 0)));
    // The end is the start plus the hours per day plus one hour: 480 + 450 + 60 is 990 minutes,
    // 16:30.
    EXPECT_TRUE(DateValuesEqual(records.Settings().GetDefaultEndTime(), Time(16, 30)));
}

TEST_F(MPXTest, DefaultTimesFromRecord12)
{
    CProjectRecords& records = ReadHeader(MPXHead() + "11,2,0,1,8,40\r\n12,0,0,480,/,:,AM,PM\r\n61,90\r\n70,1\r\n");
    EXPECT_TRUE(DateValuesEqual(records.Settings().GetDefaultStartTime(), Time(8, 0)));
    // The same sum with 8 hours a day: 480 + 480 + 60 is 1020 minutes, 17:00.
    EXPECT_TRUE(DateValuesEqual(records.Settings().GetDefaultEndTime(), Time(17, 0)));
}

TEST_F(MPXTest, HostileSettingsLeaveTheDefaults)
{
    // The defaults are copied out as values now, because the first ReadHeader below destroys these
    // records.
    CProjectRecords& fresh = MakeRecords();
    const int durationUnit = fresh.Settings().GetDefaultDurationUnit();
    const int workUnit = fresh.Settings().GetDefaultWorkUnit();
    const float hoursPerDay = fresh.Settings().TransferNumbers().hoursPerDay;
    const float hoursPerWeek = fresh.Settings().TransferNumbers().hoursPerWeek;
    const DateValue start = fresh.Settings().GetDefaultStartTime();
    // Values out of range are dropped field by field and the default stays. A day has no more than
    // 24 hours and a week no more than 168, so 25 and 200 are refused, and 1440 is one past the
    // last minute of the day, 1439.
    const struct {
        const char* name;
        std::string records;
    } cases[] = {
        {"units 9, hours 0 and 200", "11,9,0,-1,0,200\r\n"},
        {"huge numbers", "11,99999999999999,0,99999999999999,-5,999\r\n"},
        {"hours per day 25", "11,9,0,9,25,0\r\n"},
        {"default time past the day", "12,0,0,1440\r\n"},
        {"negative default time", "12,0,0,-61\r\n"},
        {"AM text longer than 15 characters", "12,0,0,,/,:,\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9,PM\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = ReadHeader(MPXHead() + c.records + "61,90\r\n70,1\r\n");
        EXPECT_EQ(records.Settings().GetDefaultDurationUnit(), durationUnit);
        EXPECT_EQ(records.Settings().GetDefaultWorkUnit(), workUnit);
        EXPECT_FLOAT_EQ(records.Settings().TransferNumbers().hoursPerDay, hoursPerDay);
        EXPECT_FLOAT_EQ(records.Settings().TransferNumbers().hoursPerWeek, hoursPerWeek);
        EXPECT_TRUE(DateValuesEqual(records.Settings().GetDefaultStartTime(), start));
        // The bound is on characters, so accented text within it may take more than 15 bytes.
        EXPECT_LE(Utf8Length(records.Settings().TransferDates().amText), 15u);
    }
}

// Before, a base calendar under another name than the header's was ignored, with its hours:
// every base calendar but the project's was lost on the way through MPX.
TEST_F(MPXTest, EveryBaseCalendarIsKeptAndTheHeaderNamesTheProjectCalendar)
{
    // The seven flags run from Sunday to Saturday, so these mark Monday to Friday: bits 1 to 5,
    // 0x3E. Record 25 counts days from 1, which makes its day 2 the calendar's weekday 1, Monday.
    // The hours become minutes after midnight, 1200 to 1380.
    const std::string night = "20,Night,0,1,1,1,1,1,0\r\n25,2,8:00 PM,11:00 PM\r\n";
    {
        CProjectRecords& records = ReadHeader(MPXHead() + night + "30,P,,,Standard\r\n61,90\r\n70,1\r\n");
        const int index = records.FindCalendarIndexByName("Night");
        ASSERT_GE(index, 0);
        EXPECT_EQ(records.Calendars().List()[static_cast<std::size_t>(index)]->GetWeekdayHours(1), (PeriodList{1200, 1380}));
        // The header's calendar, which the file does not define, is the standard one.
        const CCalendar* calendar = records.GetProjectCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetName(), "Standard");
        EXPECT_EQ(calendar->GetWeekdayMask(), 0x3E);
        // The Monday hours belong to Night and must not end up here. An empty list on a working
        // day means that the calendar has no hours of its own for it.
        EXPECT_TRUE(calendar->GetWeekdayHours(1).empty());
    }
    {
        // Night is defined twice, first with only the weekend working. The second definition must
        // replace the first, not add to it.
        CProjectRecords& records = ReadHeader(MPXHead() + "20,Night,1,0,0,0,0,0,1\r\n" + night + "30,P,,,Night\r\n61,90\r\n70,1\r\n");
        const CCalendar* calendar = records.GetProjectCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetName(), "Night");
        EXPECT_EQ(records.GetProjectCalendarName(), "Night");
        // The last record 20 reset the calendar: Monday to Friday, Monday 20:00-23:00.
        EXPECT_EQ(calendar->GetWeekdayMask(), 0x3E);
        EXPECT_EQ(calendar->GetWeekdayHours(1), (PeriodList{1200, 1380}));
    }
}

TEST_F(MPXTest, CalendarExceptions)
{
    // Record 12 comes first because it sets the order and separators by which the dates of record
    // 26 are read, here month before day.
    const std::string head = MPXHead() + "12,0,0,480,/,:,AM,PM\r\n20,Standard,0,1,1,1,1,1,0\r\n";
    // A range covers both its ends, so the 28th to the 30th makes three exceptions. A range that
    // is reversed or goes beyond the bound is dropped whole, not cut short. In the last case two
    // single days are followed by a range over the 28th and 29th: the 29th is replaced, the 28th
    // added, and three remain.
    const struct {
        const char* name;
        std::string record;
        int exceptions;
        bool working;
    } cases[] = {
        {"empty to date, not working", "26,12/25/2026,,0\r\n", 1, false},
        {"range, working with hours", "26,12/28/2026,12/30/2026,1,9:00 AM,1:00 PM\r\n", 3, true},
        {"to date before from date", "26,12/28/2026,12/20/2026,0\r\n", 0, false},
        {"from date unreadable", "26,hello,,0\r\n", 0, false},
        {"range beyond the date bound", "26,1/1/1900,12/31/9999,0\r\n", 0, false},
        {"dates in falling order, the later record wins", "26,12/30/2026,,0\r\n26,12/29/2026,,0\r\n"
                                                          "26,12/28/2026,12/29/2026,1,9:00 AM,1:00 PM\r\n", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = ReadHeader(head + c.record + "30,P\r\n61,90\r\n70,1\r\n");
        const CCalendar* calendar = records.GetProjectCalendar();
        ASSERT_NE(calendar, nullptr);
        ASSERT_EQ(calendar->GetExceptionCount(), c.exceptions);
        if (c.exceptions > 0) {
            // Set to the wrong answer first, so that GetException has to fill it in.
            bool working = !c.working;
            const PeriodList* periods = nullptr;
            // Exceptions are not kept in file order. In the last case the first record, for the
            // 30th, is not working, yet entry 0 is a working day.
            const DateValue date = calendar->GetException(0, working, periods);
            EXPECT_TRUE(date.IsValid());
            EXPECT_EQ(working, c.working);
        }
    }
}

TEST_F(MPXTest, ProjectHeaderValues)
{
    CProjectRecords& records = ReadHeader(MPXHead() + "12,0,0,480,/,:,AM,PM\r\n"
                                          "30,Title,Company,Manager,Standard,1/5/2026,2/6/2026,1,x,Comments,$10.00,,,"
                                          "16h,,,50%,2d,,,25%,,,,,,,Subject,Author,Keywords\r\n61,90\r\n70,1\r\n");
    EXPECT_EQ(records.Settings().GetProjectName(), "Title");
    EXPECT_EQ(records.Settings().GetCompany(), "Company");
    EXPECT_EQ(records.Settings().GetManager(), "Manager");
    EXPECT_EQ(records.Settings().GetComments(), "Comments");
    EXPECT_EQ(records.Settings().GetSubject(), "Subject");
    EXPECT_EQ(records.Settings().GetAuthor(), "Author");
    EXPECT_EQ(records.Settings().GetKeywords(), "Keywords");
    // The flag is turned round: 1 in the file means that the project is not scheduled from its
    // start.
    EXPECT_EQ(records.Settings().GetScheduleFromStart(), 0);
    // The file gives only a date. The 8:00 is the default start time, the 480 minutes of record
    // 12.
    EXPECT_TRUE(DateValuesEqual(records.Status().GetProjectStart(), MakeDateValue(2026, 1, 5, 8, 0)));
    // Amounts are held in ten-thousandths, so 10.00 is 100000.
    EXPECT_EQ(records.Status().GetCost().m_amount, 100000);
    EXPECT_EQ(records.Status().GetWork(), MakePackedDuration(960, DU_HOURS));
    EXPECT_EQ(records.Status().GetPercentWorkComplete(), 50);
    EXPECT_EQ(records.Status().GetPercentComplete(), 25);
    // Fields left empty in the record leave their values empty instead of taking on some date.
    EXPECT_TRUE(records.Status().GetBaselineStart().IsEmpty());
}

// The body pass: tasks stand in for the driver's task building.
TEST_F(MPXTest, NotesGoToTasksByTheFirstTaskNumbers)
{
    // An ID or unique ID of 0 in the first task record marks it as the project task, so its note
    // belongs to task 0. Otherwise that record is task 1. An ID that is not a number does not
    // count as 0.
    const struct {
        const char* name;
        const char* firstTask;
        int firstIndex;
    } cases[] = {
        {"first task ID 1, unique ID 1", "70,1,1,A\r\n", 1},
        {"first task ID 0", "70,0,5,A\r\n", 0},
        {"first task unique ID 0", "70,4,0,A\r\n", 0},
        {"ID that does not convert counts as missing", "70,x,1,A\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool reached = false;
        CProjectRecords& records = ReadHeader(MPXHead() + "61,90,98,1\r\n" + c.firstTask +
                                                  "71,\"first\x7Fline, two\"\r\n70,2,2,B\r\n71,second\r\n",
                                              &reached);
        ASSERT_TRUE(reached);
        MakeTasksFromRecords(records, c.firstIndex);
        ImportMPXBody(records);
        // Two task records, plus the project task where the first record is not that task itself.
        ASSERT_EQ(records.TaskList().GetTaskCount(), c.firstIndex + 2);
        EXPECT_EQ(records.GetTaskDataAt(c.firstIndex)->GetText(FID_NOTES), "first\r\nline, two");
        EXPECT_EQ(records.GetTaskDataAt(c.firstIndex + 1)->GetText(FID_NOTES), "second");
    }
}

TEST_F(MPXTest, ResourcesAndAssignmentRecords)
{
    bool reached = false;
    // Columns 40, 49, 1 and 3 are ID, unique ID, Name and Group. The resource whose ID is not a
    // number is dropped, which leaves two.
    CProjectRecords& records = ReadHeader(MPXHead() +
                                              "41,40,49,1,3\r\n"
                                              "50,1,3,Ann Lee,Dev\r\n50,2,5,Bob,\r\n50,x,6,Bad ID,\r\n"
                                              "61,90,98,1\r\n70,1,1,A\r\n75,1,0.5,4d\r\n75,2,1,8d\r\n75,9,1,1d\r\n"
                                              "70,2,2,B\r\n75,2,50%,1d,,,,,,,,,,5\r\n",
                                          &reached);
    ASSERT_TRUE(reached);
    MakeTasksFromRecords(records, 1);
    ImportMPXBody(records);
    ASSERT_EQ(records.Resources().GetCount(), 2);
    // The file has no initials column, so they are formed from the first letters of the name.
    EXPECT_EQ(records.Resources().GetInitials(0), "AL");
    EXPECT_EQ(records.Resources().GetGroup(0), "Dev");
    // Record 75 names resources by ID, the task keeps them by unique ID: 1 becomes 3 and 2 becomes
    // 5. Units of 1 are the full share and need no bracket, while the record for the unknown
    // resource 9 adds nothing.
    EXPECT_EQ(records.GetTaskAssignments(1), "3[50%]\x07" "5");
    // Units may also be written as a percentage. The last field of this record is the unique ID,
    // and it agrees with resource ID 2.
    EXPECT_EQ(records.GetTaskAssignments(2), "5[50%]");
}

TEST_F(MPXTest, ResourceBeforeItsModelEndsTheBody)
{
    bool reached = false;
    // Without record 41 the columns of a resource are unknown. The body pass stops there, so the
    // valid resource and the note further down are not read either.
    CProjectRecords& records = ReadHeader(MPXHead() + "50,1,3,Ann\r\n41,40,49,1\r\n50,2,4,Bob\r\n"
                                                      "61,90,98,1\r\n70,1,1,A\r\n71,note\r\n",
                                          &reached);
    ASSERT_TRUE(reached);
    MakeTasksFromRecords(records, 1);
    ImportMPXBody(records);
    EXPECT_EQ(records.Resources().GetCount(), 0);
    EXPECT_EQ(records.GetTaskDataAt(1)->GetText(FID_NOTES), "");
}

TEST_F(MPXTest, ResourceNamesColumnLeavesAssignmentRecordsAlone)
{
    bool reached = false;
    // Column 72 holds resource names in the task records themselves.
    CProjectRecords& records = ReadHeader(MPXHead() + "41,40,49,1\r\n50,1,3,Ann\r\n61,90,98,1,72\r\n"
                                                      "70,1,1,A,Ann\r\n75,1,1,1d\r\n",
                                          &reached);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(MPXTaskModelHasResourceNames(records));
    MakeTasksFromRecords(records, 1);
    ImportMPXBody(records);
    // With that column present the body pass ignores record 75. It does not turn the names into
    // assignments either, so the task has none at this point.
    EXPECT_EQ(records.GetTaskAssignments(1), "");
}

} // namespace

// Before, hours that record 25 gave a day record 20 marks non-working made that day work: a
// file of a five-day week (written with hours for every day) scheduled over weekends.
TEST_F(MPXTest, HoursOfADayMarkedNonWorkingLeaveItNonWorking)
{
    // Days 1 and 7 of record 25 are Sunday and Saturday, both marked 0 in record 20, so their
    // hours are dropped. Monday works and takes its hours, 9:00 to 11:00, as 540 to 660.
    CProjectRecords& records = ReadHeader(MPXHead() + "20,DefaultCalendar,0,1,1,1,1,1,0\r\n"
                                          "25,1,08:00 AM,12:00 PM\r\n25,2,09:00 AM,11:00 AM\r\n"
                                          "25,7,08:00 AM,12:00 PM\r\n61,90\r\n70,1\r\n");
    const CCalendar* calendar = records.GetProjectCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetName(), "DefaultCalendar"); // the file's only calendar, no header
    EXPECT_EQ(calendar->GetWeekdayMask(), 0x3E);
    EXPECT_TRUE(calendar->GetWeekdayHours(0).empty());
    EXPECT_TRUE(calendar->GetWeekdayHours(6).empty());
    EXPECT_EQ(calendar->GetWeekdayHours(1), (PeriodList{540, 660}));
}
