/*
 * Exports small projects built in memory to MPX text and compares the resulting records with what
 * is expected. MakeProject builds the tasks, Export writes them to a string, and RecordsOf picks
 * out the lines of one record number. Further tests let the output stream fail partway, to see
 * that the project's number formatter gets its settings back, and read an export in again through
 * the header pass. The project's own language is 9 unless a test changes it, while the language
 * given to Export is that of the file.
 */
#include "MPXFixture.h"

#include "calendars/Calendar.h"
#include "exchange/MPXExport.h"
#include "fielddefs/FieldSet.h"
#include "values/NumberType.h"
#include "values/Utf8.h"

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <vector>

namespace {

// Splits at CR LF only, so a lone line feed stays inside its line. A final CR LF adds no empty
// line: "a\r\nb\r\n" gives a and b, and so does the same text without the last CR LF.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The comma after the number keeps 7 from matching 70, and the second test accepts a record
// without fields. It finds records with fields only in files delimited by commas.
std::vector<std::string> RecordsOf(const std::string& text, const std::string& number)
{
    std::vector<std::string> found;
    for (const std::string& line : Lines(text))
        if (line.rfind(number + ",", 0) == 0 || line == number)
            found.push_back(line);
    return found;
}

class MPXExportTest : public MPXTest
{
protected:
    // Project task, then the tasks at the levels given, IDs and unique IDs from 1.
    CProjectRecords& MakeProject(const std::vector<int>& levels)
    {
        // Replaces the fixture's previous records, so a test must not go on using a project made
        // earlier.
        CProjectRecords& records = MakeRecords();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            records.CreateTaskData(n, static_cast<TaskKey>(n), levels[i], -1);
            records.GetTaskDataAt(n)->SetText(FID_NAME, "Task " + std::to_string(n));
        }
        // The levels were set task by task, and which tasks are summaries follows from all of them
        // together. The flat export depends on these flags.
        records.RecomputeSummaryFlags();
        return records;
    }

    std::string Export(CProjectRecords& records, int language, bool flat, int version = 4)
    {
        std::ostringstream out;
        CFieldSet fields;
        EXPECT_TRUE(ExportMPX(records, out, fields, version, language, flat));
        return out.str();
    }
};

TEST_F(MPXExportTest, HeaderLine)
{
    CProjectRecords& records = MakeProject({1});
    EXPECT_EQ(Lines(Export(records, 9, false))[0], "MPX,Torvanel,4.0,ANSI");
    EXPECT_EQ(Lines(Export(records, 9, false, 3))[0], "MPX,Torvanel,3.0,ANSI");
    records.Settings().SetDisplayListSeparator(U';');
    // The delimiter comes from the project's display list separator, not from the language.
    EXPECT_EQ(Lines(Export(records, 9, false))[0], "MPX;Torvanel;4.0;ANSI");
}

TEST_F(MPXExportTest, AssignmentRecordsShareWorkOrScaleDuration)
{
    CProjectRecords& records = MakeProject({1, 1});
    // The first number is the unique ID, which the assignment strings use, and the second the ID,
    // which record 75 writes. Unique ID 3 therefore appears below as resource 1, and 5 as resource
    // 2.
    records.Resources().SetResource(3, 1, "Ann", "A", "");
    records.Resources().SetResource(5, 2, "Bob", "B", "");
    // Without work there is nothing to share, so each assignment gets the duration times its
    // units: 4800 at 50% is 2400, and at 100% it stays 4800.
    records.GetTaskDataAt(1)->SetWork(FID_WORK, MakePackedDuration(0, DU_HOURS));
    records.GetTaskDataAt(1)->SetDuration(FID_DURATION, MakePackedDuration(4800, DU_DAYS));
    // Byte 07 separates the entries. The literal is split after it because the compiler would
    // otherwise read the following 5 as part of the hex escape.
    records.SetTaskAssignments(1, "3[50%]\x07" "5");
    records.GetTaskDataAt(2)->SetWork(FID_WORK, MakePackedDuration(960, DU_HOURS));
    // With work present the units do not weigh the shares: 960 minutes over three entries is 320
    // each, for the 50% entry too. Entry 77 counts in the division although it gets no record.
    records.SetTaskAssignments(2, "3[50%]\x07" "5\x07" "77");
    const CNumberType& numbers = records.Settings().DisplayNumbers();
    const std::string text = Export(records, 9, false);
    const std::vector<std::string> expected = {
        "75,1,0.5," + numbers.FormatDuration(MakePackedDuration(2400, DU_DAYS), 0),
        "75,2,1," + numbers.FormatDuration(MakePackedDuration(4800, DU_DAYS), 0),
        // 16 hours among three entries; the unknown resource 77 is left out. The file holds the
        // share to places that read back as its 320 minutes.
        "75,1,0.5,5.333333h",
        "75,2,1,5.333333h",
    };
    EXPECT_EQ(RecordsOf(text, "75"), expected);
}

TEST_F(MPXExportTest, RecordsByLanguageAndResources)
{
    CProjectRecords& records = MakeProject({1});
    std::string english = Export(records, 9, false);
    // Without resources their name, number and data records are all left out, while the task
    // column names are written.
    EXPECT_TRUE(RecordsOf(english, "40").empty());
    EXPECT_TRUE(RecordsOf(english, "41").empty());
    EXPECT_TRUE(RecordsOf(english, "50").empty());
    EXPECT_EQ(RecordsOf(english, "60").size(), 1u);

    records.Resources().SetResource(1, 1, "Ann", "A", "Dev");
    english = Export(records, 9, false);
    EXPECT_EQ(RecordsOf(english, "40"), std::vector<std::string>{"40,ID,Unique ID,Name,Initials,Group"});
    EXPECT_EQ(RecordsOf(english, "41"), std::vector<std::string>{"41,40,49,1,2,3"});
    EXPECT_EQ(RecordsOf(english, "50"), std::vector<std::string>{"50,1,1,Ann,A,Dev"});

    // A French file gets no column names, neither 40 nor 60. The number records 41 and 61 alone
    // say what the columns hold.
    const std::string french = Export(records, 12, false);
    EXPECT_TRUE(RecordsOf(french, "40").empty());
    EXPECT_TRUE(RecordsOf(french, "60").empty());
    EXPECT_EQ(RecordsOf(french, "41").size(), 1u);
    // The Milestone column holds the French no word.
    const std::vector<std::string> model = RecordsOf(french, "61");
    ASSERT_EQ(model.size(), 1u);
    std::vector<std::string> numbers, task;
    // A plain split that knows nothing of quotes, which is enough because the values in this
    // project contain no commas. Empty fields in the middle are kept, so the positions stay
    // aligned.
    auto split = [](const std::string& line) {
        std::vector<std::string> parts;
        std::stringstream stream(line);
        std::string part;
        while (std::getline(stream, part, ','))
            parts.push_back(part);
        return parts;
    };
    numbers = split(model[0]);
    // Entry 0 is the project task, entry 1 the task made by the test.
    task = split(RecordsOf(french, "70")[1]);
    bool found = false;
    // Both lines start with their record number, so the same index means the same column in each.
    for (std::size_t i = 0; i < numbers.size() && i < task.size(); ++i)
        if (numbers[i] == "81") {
            EXPECT_TRUE(EqualNoCase(task[i], UnitWordSetFor(12).noWord)) << task[i];
            found = true;
        }
    EXPECT_TRUE(found);
    // The formatter's own language is back.
    EXPECT_EQ(records.Settings().DisplayNumbers().language, 9);
}

TEST_F(MPXExportTest, FlatExportLeavesOutSummariesWithoutLinks)
{
    // Task 1 has 2 and 3 beneath it, and task 3 has 4, so 1 and 3 are the summaries.
    CProjectRecords& records = MakeProject({1, 2, 2, 3});
    records.GetTaskDataAt(1)->SetText(FID_NOTES, "summary note");
    records.GetTaskDataAt(2)->SetText(FID_NOTES, "kept note");
    const std::string text = Export(records, 9, true);
    const std::vector<std::string> tasks = RecordsOf(text, "70");
    ASSERT_EQ(tasks.size(), 3u); // tasks 0, 2 and 4; 1 and 3 are summaries
    // The note of a summary goes with it. Were it still written, it would follow the record of
    // another task and be read as that task's note.
    EXPECT_EQ(RecordsOf(text, "71"), std::vector<std::string>{"71,kept note"});
    // Outline levels: the column after Duration and Fixed in the flat set (ID, UID, Name, Duration, Fixed, Level).
    auto level = [](const std::string& line) {
        std::vector<std::string> parts;
        std::stringstream stream(line);
        std::string part;
        while (std::getline(stream, part, ','))
            parts.push_back(part);
        // Part 0 is the record number 70, which moves Level, the sixth column, to index 6. A line
        // too short for it gives an empty string.
        return parts.size() > 6 ? parts[6] : std::string();
    };
    EXPECT_EQ(level(tasks[0]), "0");
    EXPECT_EQ(level(tasks[1]), "1");
    // Task 4 stood at level 3 and moves up to 1, because its summaries are no longer in the file.
    EXPECT_EQ(level(tasks[2]), "1");
}

TEST_F(MPXExportTest, QuotingAndCalendarDays)
{
    CProjectRecords& records = MakeProject({1});
    records.GetTaskDataAt(1)->SetText(FID_NAME, "a, \"b\"");
    records.GetTaskDataAt(1)->SetText(FID_NOTES, "one\r\ntwo");
    const std::string text = Export(records, 9, false);
    // The commas on both sides show that the quoted text is one whole field, with the inner quotes
    // doubled.
    EXPECT_NE(RecordsOf(text, "70")[1].find(",\"a, \"\"b\"\"\","), std::string::npos);
    // The line break inside a note becomes the single byte 7F, since a real one would end the
    // record.
    EXPECT_EQ(RecordsOf(text, "71"), std::vector<std::string>{"71,one\x7Ftwo"});
    // Sunday of the standard calendar: no periods and its bit clear.
    EXPECT_EQ(RecordsOf(text, "25")[0], "25,1");
    // Seven days of each of the three built-in calendars that a project without calendars takes.
    EXPECT_EQ(RecordsOf(text, "25").size(), 21u);
}

TEST_F(MPXExportTest, CodePageOfTheProjectLanguage)
{
    CProjectRecords& records = MakeProject({1});
    // The project is Czech while the file is written once as Czech and once as English. Both come
    // out in the Czech code page, where c caron is E8, and the character that page lacks becomes a
    // question mark.
    records.Settings().DisplayNumbers().SetUnitLanguage(5);
    records.GetTaskDataAt(1)->SetText(FID_NAME, "\xC4\x8D\xE4\xB8\xAD"); // c caron, a CJK character
    for (int language : {5, 9}) {
        SCOPED_TRACE(language);
        const std::string task = RecordsOf(Export(records, language, false), "70")[1];
        EXPECT_NE(task.find(",\xE8?,"), std::string::npos);
    }
}

// A file that stops taking bytes after a while.
class CFailingBuffer : public std::streambuf
{
public:
    // The limit is a number of bytes counted over the whole life of the buffer.
    explicit CFailingBuffer(std::size_t limit) : m_limit(limit) {}

protected:
    // No put area is set, so single characters arrive here one at a time. Returning eof makes the
    // stream set its badbit.
    int overflow(int c) override
    {
        if (m_written >= m_limit)
            return traits_type::eof();
        ++m_written;
        return c;
    }
    // Takes a block whole or not at all. The count of 0 tells the stream that the write failed,
    // and the bytes themselves are only counted, not kept.
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        if (m_written + static_cast<std::size_t>(n) > m_limit)
            return 0;
        m_written += static_cast<std::size_t>(n);
        return n;
    }

private:
    std::size_t m_limit;
    std::size_t m_written = 0;
};

TEST_F(MPXExportTest, FailingWriterRestoresTheFormatter)
{
    CProjectRecords& records = MakeProject({1, 1});
    // Given known values before the export, so that a setting left changed shows up at the end.
    records.Settings().DisplayNumbers().showEstimated = 1;
    records.Settings().DisplayNumbers().useMonths = 1;
    // The export can end in two ways, by returning false or by an exception leaving it from the
    // middle of a write. The formatter has to be restored on both.
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the file throws" : "the file reports the error");
        CFailingBuffer buffer(200);
        std::ostream out(&buffer);
        if (throws)
            out.exceptions(std::ios::badbit);
        CFieldSet fields;
        // Starts as true so that only a reported error or a caught exception can turn it false.
        bool result = true;
        try {
            result = ExportMPX(records, out, fields, 4, 12, false);
        } catch (const std::ios::failure&) {
            result = false;
        }
        EXPECT_FALSE(result);
        // The export ran in language 12, so 9 and its yes word show that the language was switched
        // back.
        EXPECT_EQ(records.Settings().DisplayNumbers().language, 9);
        EXPECT_EQ(records.Settings().DisplayNumbers().yesWord, UnitWordSetFor(9).yesWord);
        EXPECT_EQ(records.Settings().DisplayNumbers().showEstimated, 1);
        EXPECT_EQ(records.Settings().DisplayNumbers().useMonths, 1);
    }
}

TEST_F(MPXExportTest, ProjectCalendarNameAndDefaultTimeSurviveAReimport)
{
    CProjectRecords& records = MakeProject({1});
    std::string name = "Night";
    CCalendar* night = records.AddCalendar(name, "");
    ASSERT_NE(night, nullptr);
    // Weekday 0 is Sunday. It adds bit 0 to the Monday to Friday mask, 0x3E, which makes the 0x3F
    // expected after the reimport.
    night->SetWeekdayWorking(0, true);
    records.SetProjectCalendarByName("Night");
    // With no valid default start time the file still gets one: 480 minutes after midnight, 8:00.
    records.Settings().SetDefaultStartTime(DateValue::Invalid());
    const std::string text = Export(records, 9, false);
    EXPECT_EQ(RecordsOf(text, "20")[0].rfind("20,Night,1,", 0), 0u);
    EXPECT_NE(RecordsOf(text, "12")[0].find(",480,"), std::string::npos);

    bool reached = false;
    // The fixture makes new records here and destroys the exported ones, so the earlier reference
    // must not be used from this point on.
    CProjectRecords& again = ReadHeader(text, &reached);
    ASSERT_TRUE(reached);
    ASSERT_NE(again.GetProjectCalendar(), nullptr);
    EXPECT_EQ(again.GetProjectCalendar()->GetName(), "Night");
    EXPECT_EQ(again.GetProjectCalendar()->GetWeekdayMask(), 0x3F);
}

} // namespace
