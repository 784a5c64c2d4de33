/*
 * Checks what a chart document and its project records answer about rows, the grouping field, the
 * line of field titles and the subset. Each test builds a small project from a list of outline
 * levels. Some then start a working set, after which row numbers refer to the set and no longer to
 * the tasks.
 */
#include "ViewsFixture.h"

#include "fielddefs/FieldSet.h"

#include <gtest/gtest.h>

namespace {

using RowHelpersTest = ViewsTest;

// Rows count from 1, so with three tasks rows -1, 4 and 9 lie outside. They answer with task 0 and
// level 0 and count as non-summary rows.
TEST_F(RowHelpersTest, RowsOutsideTheSetAnswerNeutrally)
{
    CProjectRecords& records = MakeProject({1, 2, 1});
    CChartDocument& document = Document();
    EXPECT_EQ(document.GetRowTaskId(2), 2);
    EXPECT_EQ(document.GetRowTaskId(4), 0);
    EXPECT_EQ(document.GetRowTaskId(-1), 0);
    EXPECT_EQ(document.GetRowLevel(2), 2);
    EXPECT_EQ(document.GetRowLevel(9), 0);
    EXPECT_TRUE(document.IsNonSummaryRow(9)) << "a row without a task";
    records.UpdateRowStyleKey(1);
    EXPECT_FALSE(document.IsNonSummaryRow(1));
    EXPECT_TRUE(document.IsSummaryRow(1));
    EXPECT_FALSE(document.IsSummaryRow(9));
    EXPECT_EQ(document.GetRowTaskKeyText(3), "3");

    // With a working set the rows are its rows.
    StartSet(records, {});
    TaskRow(1, 3);
    // Row 2 of the set has no task, so it counts as a row yet answers 0 for both id and level.
    EXPECT_EQ(document.GetRowCount(), 2);
    EXPECT_EQ(document.GetRowTaskId(1), 3);
    EXPECT_EQ(document.GetRowTaskId(2), 0);
    EXPECT_EQ(document.GetRowLevel(1), 1);
    EXPECT_EQ(document.GetRowLevel(2), 0);
}

TEST_F(RowHelpersTest, HierarchyCodeFieldOfTheGrouping)
{
    CProjectRecords& records = MakeProject({1});
    struct SCase
    {
        const char* name;
        std::vector<std::uint16_t> fields;
        int expected;
    };
    // Only a grouping by exactly one field can give a code field: 16 is answered with 102, and 230
    // with itself.
    const SCase cases[] = {
        {"by WBS: the outline field", {16}, 102},
        {"by an outline code", {230}, 230},
        {"by another field", {14}, FID_BLANK},
        {"by two fields, whatever they are", {16, 230}, FID_BLANK},
        {"not grouped", {}, FID_BLANK},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartSet(records, c.fields);
        EXPECT_EQ(records.GetHierarchyCodeField(), c.expected);
    }
}

TEST_F(RowHelpersTest, FieldTitlesLine)
{
    MakeProject({1});
    CFieldSet fields;
    // The last argument puts the text before the title when false, as in "Task: Name", and after
    // it when true, as in "Duration days".
    fields.FindField(FID_NAME, 0, "Task: ", false);
    fields.FindField(FID_BLANK, 0, "note", false);
    fields.FindField(FID_BLANK, 0, "", false);
    fields.FindField(29, 0, " days", true);
    fields.FindField(249, 0, "Legend", false);
    const CChartDocument& document = Document();
    const std::string blank = DefaultFieldTitleRef(FID_BLANK);
    const std::string legend = DefaultFieldTitleRef(249);
    EXPECT_EQ(document.GetFieldTitlesLine(fields, false, false), "Name\tnote\t \tDuration\t" + legend);
    EXPECT_EQ(document.GetFieldTitlesLine(fields, true, false),
              "Task: Name\tnote\t \tDuration days\tLegend\r\n" + legend);
    EXPECT_EQ(document.GetFieldTitlesLine(fields, false, true), "Name\t" + blank + "\t" + blank + "\tDuration\t" + legend);
    CFieldSet empty;
    EXPECT_EQ(document.GetFieldTitlesLine(empty, true, false), "");
}

} // namespace

namespace {

TEST_F(RowHelpersTest, SubsetListAndFlag)
{
    CProjectRecords& records = MakeProject({1, 1});
    EXPECT_TRUE(records.OutlineState().IsSubsetActive()) << "set when the records are made";
    EXPECT_FALSE(records.SubsetIsUsable()) << "set, with nothing in the list";
    records.OutlineState().SetSubsetActive(0);
    // An empty list is a problem only while the flag is on. With the flag off, or with task 2 in
    // the list, the subset is usable.
    EXPECT_TRUE(records.SubsetIsUsable());
    records.OutlineState().SetSubsetActive(1);
    records.OutlineState().Hide(2);
    EXPECT_TRUE(records.SubsetIsUsable());
    EXPECT_TRUE(records.IsInSubset(2));
    EXPECT_FALSE(records.IsInSubset(1));
}

} // namespace
