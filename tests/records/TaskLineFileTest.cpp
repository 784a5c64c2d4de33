/*
 * Exercises the way from raw text to task lines: splitting a line into tab-separated fields,
 * reading a task-line file in turn or by task, and turning heading titles into fields, aliases and
 * grouping. The file tests share one pattern: a sequential pass creates a task per task line and
 * stores the line's offset with it, and later loads go back by that offset. The reading position
 * and the current line are state of the file object inside the records, so the order of calls
 * matters and the checks look at the current line after each move.
 */
#include "ProjectRecordsFixture.h"
#include "records/StructureEdits.h"

#include "values/ProjectLocale.h"

namespace {

TEST(TaskLineSplit, QuotesSeparatorsTabsAndCarriageReturns)
{
    // The text is rewritten in place: split is what it must hold afterwards, with tabs between the
    // fields, and fields is the expected return value.
    struct Case {
        const char* name;
        const char* text;
        char32_t separator;
        const char* split;
        int fields;
    };
    // A tab in the result always means a field border, which is why tabs in the data turn into
    // blanks: "a\tb,c" split at commas gives two fields, not three. The literal with the two-byte
    // separator is written in two pieces because a hex escape would otherwise take the following b
    // as another digit.
    const Case cases[] = {
        {"plain fields", "a,b,c", U',', "a\tb\tc", 3},
        {"comma and doubled quote inside quotes", "x,\"a, \"\"b\"\"\",y", U',', "x\ta, \"b\"\ty", 3},
        {"empty quoted field is empty", "a\t\"\"\tb", U'\t', "a\t\tb", 3},
        {"four quotes are one quote", "\"\"\"\"", U'\t', "\"", 1},
        {"separator after a closing quote splits", "\"a\",b", U',', "a\tb", 2},
        {"data tab becomes a blank with another separator", "a\tb,c", U',', "a b\tc", 2},
        {"tab inside quotes becomes a blank", "\"a\tb\"\tc", U'\t', "a b\tc", 2},
        {"carriage return dropped", "a\tb\r", U'\t', "a\tb", 2},
        {"line feed kept inside quotes", "\"l1\nl2\"\tz", U'\t', "l1\nl2\tz", 2},
        {"several-byte separator", "a\xC2\xA7" "b", U'\u00A7', "a\tb", 2},
        {"empty text", "", U'\t', "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for the call to change; the table entry stays as it is.
        std::string text = c.text;
        EXPECT_EQ(ReplaceCharOutsideQuotes(text, c.separator, U'"'), c.fields);
        EXPECT_EQ(text, c.split);
    }
}

// Single-byte separators and quotes take a byte-wise path; several-byte ones the general one.
// Generated lines split alike through both once the several-byte characters are mapped back.
TEST(TaskLineSplit, SingleByteAndSeveralByteSeparatorsSplitAlike)
{
    // Neither character can come from the alphabet below, so mapping it back after the split
    // restores exactly what was replaced.
    const std::string section = "\xC2\xA7"; // U+00A7, two bytes
    const std::string guillemet = "\xC2\xAB"; // U+00AB, two bytes
    const auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text, so a replacement is not searched again.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    const char alphabet[] = {'a', 'b', ';', '"', '\t', '\r', '\n', ' '};
    // A fixed start value and unsigned arithmetic, which wraps around by definition, give the same
    // lines in every run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string line;
        // Lengths run from 0 to 23; the first round has 12345 % 24 = 9 characters. An empty line
        // is a wanted case.
        const int length = static_cast<int>(seed % 24);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Uses the bits from 16 upwards, because the low bits of such a generator repeat after
            // few steps.
            line += alphabet[(seed >> 16) % sizeof alphabet];
        }
        // Steps the seed once more outside the inner loop. Without this, a length of 0 would leave
        // the seed unchanged and all later rounds would be empty too.
        seed = seed * 1103515245u + 12345u;
        SCOPED_TRACE(line);
        std::string bytewise = line;
        const int fields = ReplaceCharOutsideQuotes(bytewise, U';', U'"');
        // Only the separator is widened here and only the quote further down, so each comparison
        // varies one of the two. Separators inside quotes survive the split as two-byte characters
        // and are mapped back before comparing.
        std::string wideSeparator = replaceAll(line, ";", section);
        EXPECT_EQ(ReplaceCharOutsideQuotes(wideSeparator, U'\u00A7', U'"'), fields);
        EXPECT_EQ(replaceAll(wideSeparator, section, ";"), bytewise);
        std::string wideQuote = replaceAll(line, "\"", guillemet);
        EXPECT_EQ(ReplaceCharOutsideQuotes(wideQuote, U';', U'\u00AB'), fields);
        EXPECT_EQ(replaceAll(wideQuote, guillemet, "\""), bytewise);
    }
}

TEST(TaskLineSplit, TabFieldsAndWordIndex)
{
    // Field indexes count from zero. An index behind the last field gives the same empty string as
    // an empty field, so a caller cannot tell the two apart by the result.
    EXPECT_EQ(GetTabField(0, "a\tb\tc"), "a");
    EXPECT_EQ(GetTabField(2, "a\tb\tc"), "c");
    EXPECT_EQ(GetTabField(3, "a\tb\tc"), "");
    EXPECT_EQ(GetTabField(1, "a\t\tc"), "");
    // The result is the position in the list, counted from zero, or -1 for a value that is not in
    // it.
    EXPECT_EQ(FindWordIndex({23, 85, 14}, 85), 1);
    EXPECT_EQ(FindWordIndex({23, 85, 14}, 16), -1);
}

// Opens a given text as a task-line file and reads it through as an importer would, so that the
// tests can then load lines by task.
class TaskLineFileTest : public ProjectRecordsTest
{
protected:
    // Opens a file of the given text as the task-line file with ID, Name, Outline Level and
    // Notes columns (a heading line for kind 1).
    CProjectRecords& OpenFile(const std::string& text, int kind)
    {
        CProjectRecords& records = MakeRecords();
        const auto path = m_dir / "tasks.txt";
        tvtest::WriteFile(path, text);
        EXPECT_TRUE(records.TaskLines().OpenTaskLineFile(path.string(), kind, false));
        std::vector<std::uint16_t> columns = {FID_ID, FID_NAME, FID_OUTLINE_LEVEL, FID_NOTES};
        // The extra column moves the others up by one: Name goes from index 1 to 2 and Notes from
        // 3 to 4. Tests of kind 2 must use these higher indexes.
        if (kind == 2) {
            // The record number column comes first in an MPX task record.
            columns.insert(columns.begin(), 0xFFFF);
            records.TaskLines().File().SetFieldSeparator(U',');
        }
        records.TaskLines().File().SetFieldIds(std::move(columns));
        return records;
    }

    // Reads the file sequentially, creating a task per task line as an importer does.
    std::vector<std::string> ReadAll(CProjectRecords& records, int nameColumn)
    {
        std::vector<std::string> names;
        // Rewinding already makes the first task line current, hence the do loop: asking for the
        // next line first would lose it.
        if (!records.RewindTaskFile())
            return names;
        do {
            // The numbers come from the count of names read so far, so this must run before the
            // name is added: the first task gets 1 and 1. Each task gets outline level 1, whatever
            // the file says; a test that needs a real outline has to create the tasks itself.
            records.CreateTaskData(static_cast<int>(names.size()) + 1, static_cast<TaskKey>(names.size()) + 1, 1,
                                   static_cast<std::int32_t>(records.TaskLines().File().LastLinePosition()));
            names.push_back(GetTabField(nameColumn, records.TaskLines().File().CurrentLine()));
        } while (records.NextTaskLine());
        return names;
    }
};

TEST_F(TaskLineFileTest, SequentialReadingJoinsQuotedLineBreaksAndStopsAtABlankLine)
{
    // The row named Skipped has no outline level and yields no task, so Third becomes task 2. The
    // blank line ends the reading, and the row after it is not reached.
    CProjectRecords& records = OpenFile("ID\tName\tOutline Level\tNotes\n"
                                        "1\tFirst\t1\t\"one\r\ntwo\r\nthree\"\n"
                                        "2\tSkipped\t\t\n"
                                        "3\tThird\t2\t\"\"\n"
                                        "\n"
                                        "4\tAfter blank\t1\t\n",
                                        1);
    EXPECT_EQ(ReadAll(records, 1), (std::vector<std::string>{"First", "Third"}));
    // ReadAll numbers its tasks from 1, so -2 stands for none of them once the reading has run to
    // its end.
    EXPECT_EQ(records.TaskLines().GetCurrentLineTask(), -2);

    // Random access by task reads the whole logical line, not only its first physical line.
    ASSERT_TRUE(records.LoadTaskLine(1));
    EXPECT_EQ(GetTabField(3, records.TaskLines().File().CurrentLine()), "one\ntwo\nthree");
    EXPECT_EQ(GetTabField(1, records.TaskLines().File().CurrentLine()), "First");
    // Task 2 is the row named Third; its notes are an empty pair of quotes and must read as an
    // empty field.
    ASSERT_TRUE(records.LoadTaskLine(2));
    EXPECT_EQ(GetTabField(3, records.TaskLines().File().CurrentLine()), "");
}

TEST_F(TaskLineFileTest, MultiLineNotesLoadedByIndexAreNotCut)
{
    CProjectRecords& records = OpenFile("ID\tName\tOutline Level\tNotes\n1\tA\t1\t\"a\nb\"\n", 1);
    ReadAll(records, 1);
    // The line of the only task may still be current after the pass. Setting the marker to a value
    // that is no task's index makes the next load go back to the file by offset.
    records.TaskLines().SetCurrentLineTask(-1);
    ASSERT_TRUE(records.LoadTaskLine(1));
    EXPECT_EQ(GetTabField(3, records.TaskLines().File().CurrentLine()), "a\nb");
}

TEST_F(TaskLineFileTest, LoadingTheSameTaskAgainReadsNothing)
{
    CProjectRecords& records = OpenFile("ID\tName\tOutline Level\tNotes\n1\tA\t1\t\n2\tB\t1\t\n", 1);
    ReadAll(records, 1);
    ASSERT_TRUE(records.LoadTaskLine(1));
    EXPECT_EQ(GetTabField(1, records.TaskLines().File().CurrentLine()), "A");
    // A changed cache proves that the second call did not read the file again.
    records.TaskLines().File().SetCurrentLine("cached");
    EXPECT_TRUE(records.LoadTaskLine(1));
    EXPECT_EQ(records.TaskLines().File().CurrentLine(), "cached");
    // Only two tasks exist at this point, so index 99 is refused.
    EXPECT_FALSE(records.LoadTaskLine(99));
    // A task without a line gets an empty current line.
    records.CreateTaskData(9, 9, 1, -1);
    // Loading goes by the place in the list: the task created with the number 9 is the third one
    // and is loaded as 3. Having no line still counts as success.
    EXPECT_TRUE(records.LoadTaskLine(3));
    EXPECT_EQ(records.TaskLines().File().CurrentLine(), "");
}

TEST_F(TaskLineFileTest, NewTaskDoesNotInheritTheCachedLineOfItsIndex)
{
    CProjectRecords& records = OpenFile("ID\tName\tOutline Level\tNotes\n1\tA\t1\t\n", 1);
    ReadAll(records, 1);
    // ReadAll has given key 1 to the existing task, so new keys have to start at 2.
    records.TaskList().SetNextUniqueId(2);
    // Makes A's line the cached line of index 1. The insertion then puts a new task at that index
    // and moves A to 2, so a cache that went by the index alone would hand A's line to the new
    // task.
    ASSERT_TRUE(records.LoadTaskLine(1));
    std::vector<TaskKey> changed;
    records.InsertTask(1, 0, IP_BEFORE, 0, 1, 0, {}, {}, changed);
    ASSERT_TRUE(records.LoadTaskLine(1));
    EXPECT_EQ(records.TaskLines().File().CurrentLine(), "");
    // The stored offset has moved along with A to its new index.
    ASSERT_TRUE(records.LoadTaskLine(2));
    EXPECT_EQ(GetTabField(1, records.TaskLines().File().CurrentLine()), "A");
}

TEST_F(TaskLineFileTest, MpxTaskLinesAreRecordSeventy)
{
    // Of these records only the two that start with 70 become tasks; the heading and the records
    // 50 and 51 are passed over without ending the reading, as the blank line does in a text file.
    // The quoted comma stays inside the name.
    CProjectRecords& records = OpenFile("MPX,Program,4.0,ANSI\n"
                                        "50,Resource one\n"
                                        "70,1,\"Build, test\",1,\n"
                                        "51,note\n"
                                        "70,2,Ship,2,\"say \"\"hi\"\"\"\n",
                                        2);
    EXPECT_EQ(ReadAll(records, 2), (std::vector<std::string>{"Build, test", "Ship"}));
    ASSERT_TRUE(records.LoadTaskLine(2));
    EXPECT_EQ(GetTabField(4, records.TaskLines().File().CurrentLine()), "say \"hi\"");
}

// The importers keep each task line as they read it and go back to it by offset; a line kept
// in memory must read like the file's own line, and reading on continues after it.
TEST_F(TaskLineFileTest, KeptLinesReadLikeTheFileAndReadingGoesOnAfterThem)
{
    CProjectRecords& records = OpenFile("ID,Name\n1,\"a, b\"\n2,\"multi\nline\"\n3,c\n", 1);
    CTaskLineFile& file = records.TaskLines().File();
    // OpenFile sets the comma for kind 2 only, so this comma-separated text of kind 1 needs it set
    // here.
    file.SetFieldSeparator(U',');
    file.Rewind();
    // Reading at this level does not pass over the heading, so it is taken before the loop to keep
    // it out of the offsets and lines.
    ASSERT_TRUE(file.ReadLine()); // the heading line
    std::vector<std::int64_t> offsets;
    std::vector<std::string> lines;
    while (file.ReadLine()) {
        // The split has to come before keeping the line, because going back to an offset must give
        // the line in its split form.
        file.SplitCurrentLine();
        file.KeepCurrentLine();
        offsets.push_back(file.LastLinePosition());
        lines.push_back(file.CurrentLine());
    }
    ASSERT_EQ(lines, (std::vector<std::string>{"1\ta, b", "2\tmulti\nline", "3\tc"}));
    // Going back to the second line and reading on gives the third, then the end.
    ASSERT_TRUE(file.ReadLineAt(offsets[1]));
    EXPECT_EQ(file.CurrentLine(), lines[1]);
    EXPECT_FALSE(file.AtEnd());
    ASSERT_TRUE(file.ReadLine());
    // Plain reading gives the line as it stands in the file, with its comma, even though a split
    // copy was kept; ReadLineAt gives the split form.
    EXPECT_EQ(file.CurrentLine(), "3,c");
    EXPECT_EQ(file.LastLinePosition(), offsets[2]);
    EXPECT_FALSE(file.ReadLine());
    EXPECT_TRUE(file.AtEnd());
    // Another file opened in the same records does not see the first file's lines.
    const auto path = m_dir / "other.txt";
    tvtest::WriteFile(path, "ID,Name\n7,x\n");
    ASSERT_TRUE(records.TaskLines().OpenTaskLineFile(path.string(), 1, false));
    CTaskLineFile& other = records.TaskLines().File();
    other.SetFieldSeparator(U',');
    // Both files start with the same heading, so the first data line has the same offset in each.
    // A line left over from the first file would show up here as "1\ta, b".
    ASSERT_TRUE(other.ReadLineAt(offsets[0]));
    EXPECT_EQ(other.CurrentLine(), "7\tx");
    other.KeepCurrentLine();
    // Kept lines no longer hold once the separator changes: the file's line is split anew.
    other.SetFieldSeparator(U'\t');
    ASSERT_TRUE(other.ReadLineAt(offsets[0]));
    // With the tab as separator the comma is ordinary data, so the line stays one field.
    EXPECT_EQ(other.CurrentLine(), "7,x");
}

// Each line is read into the room of the line before it: a short line after a long one, a line
// decoded from its code page between lines of ASCII alone and the last line without its line
// feed all read as they stand in the file.
TEST_F(TaskLineFileTest, LinesReadInTurnKeepNothingOfTheLineBefore)
{
    // Much longer than the line "ab" that follows it, so any rest of it left behind would show in
    // the comparison.
    const std::string longLine(300, 'x');
    // The byte E9 is U+00E9 in code page 1252 and passes unchanged with code page 0. It stands in
    // two lines with pure ASCII lines around them. Quotes stay in the expected lines because
    // nothing splits them here.
    CProjectRecords& records = OpenFile(longLine + "\nab\ncaf\xE9 \"q\nr\"\nz\n\"\xE9\"\nend", 1);
    CTaskLineFile& file = records.TaskLines().File();
    struct Case {
        const char* name;
        int codePage;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"raw bytes", 0, {longLine, "ab", "caf\xE9 \"q\nr\"", "z", "\"\xE9\"", "end"}},
        {"Western code page", 1252, {longLine, "ab", "caf\u00E9 \"q\nr\"", "z", "\"\u00E9\"", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before rewinding, so that the whole pass runs under one code page; both cases read
        // through the same open file.
        file.SetCodePage(c.codePage);
        file.Rewind();
        std::vector<std::string> lines;
        while (file.ReadLine())
            lines.push_back(file.CurrentLine());
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(file.AtEnd());
    }
}

TEST_F(TaskLineFileTest, ChildAndSiblingLinesFollowTheOutline)
{
    CProjectRecords& records = OpenFile("ID\tName\tOutline Level\tNotes\n1\tA\t1\t\n2\tB\t2\t\n3\tC\t1\t\n", 1);
    ASSERT_TRUE(records.RewindTaskFile());
    // B at level 2 is the child of A, and C at level 1 is A's next sibling. ReadAll would put all
    // three at level 1, so the tasks are created here.
    const int levels[] = {1, 2, 1};
    int k = 0;
    do {
        records.CreateTaskData(k + 1, static_cast<TaskKey>(k + 1), levels[k],
                               static_cast<std::int32_t>(records.TaskLines().File().LastLinePosition()));
        ++k;
    } while (records.NextTaskLine());
    ASSERT_TRUE(records.LoadTaskLine(1));
    ASSERT_TRUE(records.LoadFirstChildLine());
    EXPECT_EQ(GetTabField(1, records.TaskLines().File().CurrentLine()), "B");
    // The call before made B the current line, and B has no child: the next task, C, is at a
    // higher level of the outline.
    EXPECT_FALSE(records.LoadFirstChildLine());
    // Back to A, as child and sibling are looked up from the current line. The sibling search has
    // to pass over B to reach C.
    ASSERT_TRUE(records.LoadTaskLine(1));
    ASSERT_TRUE(records.LoadNextSiblingLine());
    EXPECT_EQ(GetTabField(1, records.TaskLines().File().CurrentLine()), "C");
    EXPECT_FALSE(records.LoadNextSiblingLine());
    // An index outside the list gives -1, the same value as a task without a line.
    EXPECT_EQ(records.GetTaskLineOffsetAt(-1), -1);

    // Closing forgets every line offset and deletes a temporary file.
    records.TaskLines().CloseTaskLineFile();
    EXPECT_FALSE(records.TaskLines().IsTaskLineFileOpen());
    EXPECT_EQ(records.GetTaskLineOffsetAt(1), -1);
    const auto temporary = m_dir / "temporary.txt";
    tvtest::WriteFile(temporary, "x\n");
    // The last argument marks the file as temporary; OpenFile passes false, so its files are not
    // deleted this way. Here resetting the records is enough to close and delete the file.
    ASSERT_TRUE(records.TaskLines().OpenTaskLineFile(temporary.string(), 1, true));
    records.ResetContents();
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(ProjectRecordsTest, ImportHeadingsGiveAliasesGroupingAndPlusMinusColumns)
{
    // The numbers in fields are the field IDs per column, with -1 for an unknown title; plus and
    // minus are column indexes counted from zero, or -1 if no column has the mark.
    struct Case {
        const char* name;
        const char* headings;
        std::vector<int> fields;
        std::vector<std::uint16_t> grouping;
        int plus, minus;
    };
    // In "Text1 [Region;1+]" the part before the semicolon is the alias, 1 the place in the
    // grouping and + the mark of the plus column. As this is the second column, plus is 1, and the
    // grouping holds field 51. Without such an order the grouping falls back to field 102 if there
    // is an outline column or a plus and minus column.
    const Case cases[] = {
        {"option names alias, order and plus", "Name\tText1 [Region;1+]\tOutline Level", {14, 51, 85}, {51}, 1, -1},
        {"outline level alone groups by outline number", "Name\tText1\tOutline Level", {14, 51, 85}, {102}, -1, -1},
        {"outline number becomes WBS without a WBS column", "Outline Number\tName", {16, 14}, {102}, -1, -1},
        {"plus and minus columns group by outline number", "Name [;+]\tDuration [;-]", {14, 29}, {102}, 0, 1},
        {"non-text grouping fields before the last are dropped", "Duration [;1]\tText2 [;2]", {29, 54}, {54}, -1, -1},
        {"resource duplicates dropped", "Resource Names [;1]\tResource Initials [;2]\tText1 [;3]",
         {49, 50, 51}, {49, 51}, -1, -1},
        {"unknown title", "No such field\tName", {-1, 14}, {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeRecords();
        std::vector<int> fields;
        // Zero is a valid column index, so an expected -1 shows that the parser sets both values
        // itself when no column is marked.
        int plus = 0;
        int minus = 0;
        std::string line = c.headings;
        // The parser takes titles already separated by tabs together with their count, so the line
        // is split first.
        const int count = ReplaceCharOutsideQuotes(line, U'\t', U'"');
        records.ParseImportHeadings(line, count, fields, plus, minus);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(records.TaskLines().ImportGroupFields(), c.grouping);
        EXPECT_EQ(plus, c.plus);
        EXPECT_EQ(minus, c.minus);
        EXPECT_EQ(records.TaskLines().GetImportHasHeadings(), 1);
    }
    // One records object for both calls below, because they check what happens to an alias that
    // already exists.
    CProjectRecords& records = MakeRecords();
    std::vector<int> fields;
    int plus = 0;
    int minus = 0;
    records.SetFieldAlias("Old", 51);
    // The bracket's alias replaces "Old", and the asterisk after the order number sets a flag of
    // its own.
    records.ParseImportHeadings("Text1 [Region;1*]\tText2", 2, fields, plus, minus);
    EXPECT_EQ(records.GetFieldAlias(FID_TEXT1), "Region");
    EXPECT_EQ(records.TaskLines().GetImportAsterisk(), 1);
    // A bare title clears the alias of its field, even though the second title here is that very
    // alias.
    records.ParseImportHeadings("Text1\tRegion", 2, fields, plus, minus);
    EXPECT_EQ(records.GetFieldAlias(FID_TEXT1), "");
}

} // namespace
