/*
 * Runs task rows through the text writers and compares the whole output, with separators, quotes
 * and CRLF row ends. Each test builds an outline with MakeOutline, sets the task texts and then
 * writes a column set made by Columns. The first three tests fill a TaskRowsTextRequest and send
 * it through Write, while the last two call WriteTasksText and WriteTabDelimitedFile directly. A
 * request holds plain pointers, so the records, fields and stream must outlive the call.
 */
#include "records/AssertionCapture.h"
#include "records/ProjectRecordsFixture.h"
#include "records/TaskRowsText.h"

#include "fielddefs/FieldSet.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class TaskTextTest : public ProjectRecordsTest
{
protected:
    static CFieldSet Columns(const std::vector<std::pair<int, unsigned>>& columns)
    {
        // FindField's result is dropped, so the lookup itself has to add the missing column. Pairs
        // are looked up in order, and that order becomes the column order in the output.
        CFieldSet set;
        for (const auto& [field, format] : columns)
            set.FindField(field, format, "", false);
        return set;
    }
    // The rows' text through the request, with the given settings.
    std::string Write(CProjectRecords& records, const CFieldSet& fields, TaskRowsTextRequest request)
    {
        // The request came by value, so the pointer to this local stream goes into a copy and a
        // test can pass the same request again.
        std::ostringstream out;
        request.records = &records;
        request.output = &out;
        request.fields = &fields;
        EXPECT_TRUE(records.FormatTaskRowsAsText(request));
        return out.str();
    }
};

TEST_F(TaskTextTest, CellsWithLineBreaksAreQuoted)
{
    CProjectRecords& records = MakeOutline({1});
    const CFieldSet fields = Columns({{FID_NAME, 0}, {FID_NOTES, 0}});
    struct SCase {
        const char* name;
        std::string notes;
        bool vt, projectColumns;
        std::string expected;
    };
    // The cell for A and the tab come first in each expected row, so the rest is the notes cell. A
    // line break turns into &vbCrLf& or, with the VT option, into one \v. Curly quotes are doubled
    // like straight ones, but the quotes put around the cell are straight.
    const SCase cases[] = {
        {"line feed in a file", "a\r\nb", false, false, "A\t\"a&vbCrLf&b\"\r\n"},
        {"line feed as VT", "a\r\nb", true, false, "A\t\"a\vb\"\r\n"},
        {"quotes doubled", "say \"hi\"", false, false, "A\t\"say \"\"hi\"\"\"\r\n"},
        {"curly quotes doubled", "\u201Cx\u201D", false, false, "A\t\"\u201C\u201Cx\u201D\u201D\"\r\n"},
        {"the separator", "a\tb", false, false, "A\t\"a\tb\"\r\n"},
        {"plain", "ab", false, false, "A\tab\r\n"},
    };
    records.TaskList().Tasks()[1]->SetText(FID_NAME, "A");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        records.TaskList().Tasks()[1]->SetText(FID_NOTES, c.notes);
        TaskRowsTextRequest request;
        // The range is half-open: 1 to 2 writes task 1 alone.
        request.firstRow = 1;
        request.endRow = 2;
        request.lineBreaksAsVT = c.vt;
        EXPECT_EQ(Write(records, fields, request), c.expected);
    }
}

TEST_F(TaskTextTest, HeadingsCarryMarksAndProjectColumns)
{
    CProjectRecords& records = MakeOutline({1});
    records.SetFieldAlias("Done", FID_PERCENT_COMPLETE);
    const CFieldSet fields = Columns({{FID_PERCENT_COMPLETE, 0}, {FID_NAME, 0}, {FID_START, 0}});
    TaskRowsTextRequest request;
    request.heading = true;
    request.typeMarkers = true;
    // No rows are set in the request, so the heading line is the whole output. The mark after each
    // name differs by field (-, + and =), and the alias follows in brackets.
    std::string text = Write(records, fields, request);
    EXPECT_EQ(text, "Percent Complete-[Done]\tName+\tStart=\r\n");
    records.RemoveFieldAlias(FID_PERCENT_COMPLETE);
    text = Write(records, fields, request);
    // Without an alias the brackets hold the field's own short name. The text is cut at the first
    // tab to compare that heading alone.
    EXPECT_EQ(text.substr(0, text.find('\t')), "Percent Complete-[% Complete]");

    request.typeMarkers = false;
    request.projectColumns = true;
    text = Write(records, fields, request);
    // rfind with position 0 is a prefix test: the project columns must come before the requested
    // ones, and the headings carry no marks now.
    EXPECT_EQ(text.rfind("Company\tManager\tSubject\tAuthor\tTitle\tProject Project Start\tProject Project Finish\t"
                         "Percent Complete\t",
                         0),
              0u)
        << text;
}

TEST_F(TaskTextTest, OutlineLevelsAreRelativeToTheFirstRow)
{
    CProjectRecords& records = MakeOutline({1, 2, 3, 2});
    for (int i = 1; i <= 4; ++i)
        records.TaskList().Tasks()[i]->SetText(FID_NAME, std::string(1, static_cast<char>('A' + i - 1)));
    const CFieldSet indent = Columns({{FID_OUTLINE_LEVEL, 1}, {FID_NAME, 0}});
    TaskRowsTextRequest request;
    // Task 2 at level 2 is the first row and so the base: levels 2, 3, 2 are written as 0, 1, 0.
    // With format 1 the level column gives that many tabs and no cell of its own; with format 0 it
    // gives the number.
    request.rowList = {2, 3, 4};
    request.outlineIndent = true;
    EXPECT_EQ(Write(records, indent, request), "B\r\n\tC\r\nD\r\n") << "n separators stand for the level";
    const CFieldSet numbered = Columns({{FID_NAME, 0}, {FID_OUTLINE_LEVEL, 0}});
    EXPECT_EQ(Write(records, numbered, request), "B\t0\r\nC\t1\r\nD\t0\r\n");
}

TEST_F(TaskTextTest, TasksTextRestoresTheDisplayFormats)
{
    CProjectRecords& records = MakeOutline({1, 2, 1, 1});
    for (int i = 1; i <= 4; ++i)
        records.TaskList().Tasks()[i]->SetText(FID_NAME, "T" + std::to_string(i));
    // These values differ from what the writer may use while it runs, so a format that is not put
    // back shows in the checks after the call.
    records.Settings().DisplayNumbers().decimalSeparator = ",";
    records.Settings().SetDisplayListSeparator(U';');
    records.Resources().SetDisplaySeparator(U'+');
    records.Settings().DisplayDates().noDateText = "NA";
    const CFieldSet fields = Columns({{FID_NAME, 0}, {FID_OUTLINE_LEVEL, 0}});
    std::ostringstream out;
    // Task 1 brings its subtask 2 along, task 3 is not listed and stays out, and task 4 starts a
    // new block at level 0.
    records.WriteTasksText(fields, out, {1, 4}, U'\t', true, false, true, nullptr, nullptr);
    const std::string text = out.str();
    EXPECT_EQ(text, std::string("Name\tOutline Level\r\nT1\t0\r\nT2\t1\r\nT4\t0\r\n") + '\0')
        << "one heading, each block with its subtasks, one zero byte";
    EXPECT_EQ(records.Settings().DisplayNumbers().decimalSeparator, ",");
    EXPECT_EQ(records.Settings().GetDisplayListSeparator(), U';');
    EXPECT_EQ(records.Resources().DisplaySeparator(), U';') << "both separators are the kept list separator";
    EXPECT_EQ(records.Settings().DisplayDates().noDateText, "NA");

    // An empty task list raises one assertion and writes nothing, not even the heading or the
    // closing zero byte.
    CAssertionCapture log;
    std::ostringstream none;
    records.WriteTasksText(fields, none, {}, U'\t', true, false, true, nullptr, nullptr);
    EXPECT_EQ(log.Count(), 1);
    EXPECT_EQ(none.str(), "");
}

TEST_F(TaskTextTest, TabDelimitedFiles)
{
    CProjectRecords& records = MakeOutline({1, 1});
    records.TaskList().Tasks()[1]->SetText(FID_NAME, "A");
    records.TaskList().Tasks()[2]->SetText(FID_NAME, "B");
    const CFieldSet fields = Columns({{FID_NAME, 0}});
    const std::string path = (m_dir.path() / "tasks.txt").string();
    // The empty row list stands for all rows: both tasks are written below the heading.
    ASSERT_TRUE(records.WriteTabDelimitedFile(false, path, fields, {}, false, true, false, false, false, false, 0, 1,
                                              false));
    EXPECT_EQ(tvtest::ReadFile(path), "Name\r\nA\r\nB\r\n") << "cells cut to one character";
    // The folder "no" does not exist, so the file cannot be opened and the failure must come back
    // as false.
    EXPECT_FALSE(records.WriteTabDelimitedFile(false, (m_dir.path() / "no" / "tasks.txt").string(), fields, {}, true,
                                               true, false, false, false, false, 0, 0, false));
}

} // namespace
