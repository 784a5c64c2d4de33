/*
 * Builds WBS charts from small, generated and very deep outlines and compares the resulting items
 * with what the records say. A test makes a project, marks rows as filtered or hidden, sends a
 * style and builds; the checks then go from a row to its item through the handle kept as row data.
 * Later groups carry state across such builds: box formats as override text, collapsed, focused
 * and selected boxes as outline state, and category borders as progress changes. Building makes
 * new items, so whatever has to survive is saved before the next build and put back after it.
 */
#include "ViewsFixture.h"

#include "xml/XMLOutput.h"
#include "styles/Annotation.h"
#include "styles/StylesTestSupport.h"
#include "styles/ChartStyleTransfer.h"
#include "support/TestSupport.h"
#include "viewstyles/RowChildren.h"
#include "viewstyles/WBSOutlineState.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Works out the expected tree from row levels alone, apart from the code under test, so that
// generated outlines can be checked without listing their parents by hand.
class WBSChartBuildTest : public ViewsTest
{
protected:
    // The row each shown row's item must hang under: the nearest earlier row of a lower
    // level when it is shown and one level up, else the project row (level 0).
    int ExpectedParentRow(int row, const std::vector<bool>& shown) const
    {
        const int level = Document().GetRowLevel(row);
        // Only the nearest earlier row of a lower level counts; the search never goes on past it
        // to a shown one. With levels 1, 2, 1, 2 in rows 1 to 4 and row 3 skipped, row 4 stops at
        // row 3 and gets row 0, not row 1.
        for (int before = row - 1; before >= 0; --before) {
            const int beforeLevel = Document().GetRowLevel(before);
            if (beforeLevel >= level)
                continue;
            return shown[static_cast<std::size_t>(before)] && beforeLevel == level - 1 ? before : 0;
        }
        // Reached by the project row, which has no row before it; the caller takes a negative row
        // as "no parent item".
        return -1;
    }

    // Every shown row has one item carrying its row, under the item of its expected parent,
    // with the row's box text and the started and completed flags; skipped rows have none.
    void ExpectChartOfRows(const std::vector<bool>& shown, CWBSViewStyle& style)
    {
        CProjectRecords& records = *m_records;
        int items = 0;
        // Counts the items by walking the tree, independently of the row data, so that an item no
        // row refers to shows up as a difference from shownCount at the end.
        for (ChartItemHandle item = m_chart.GetRootItem(); item; item = m_chart.GetNextItemPreorder(item))
            ++items;
        int shownCount = 0;
        for (int row = 0; row < Document().GetRowCount(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const ChartItemHandle item = ItemOfRow(row);
            if (!shown[static_cast<std::size_t>(row)]) {
                EXPECT_EQ(item, 0u);
                continue;
            }
            ++shownCount;
            // Ends this helper only, not the test that called it; a caller that loops has to look
            // at HasFailure itself.
            ASSERT_NE(item, 0u) << "level " << Document().GetRowLevel(row);
            EXPECT_EQ(m_chart.GetItemData(item), row);
            const int parentRow = ExpectedParentRow(row, shown);
            const ChartItemHandle parent = m_chart.GetParentItem(item);
            EXPECT_EQ(parent, parentRow < 0 ? 0u : ItemOfRow(parentRow))
                << "level " << Document().GetRowLevel(row) << ", expected parent row " << parentRow;
            const CTaskData* task = records.Rows().GetRowTask(row);
            const bool summary = (task->GetStyleKey() & kStyleKeySummaryBit) != 0;
            // Field set and item style use the same split: 0 for summaries, 1 for other tasks.
            EXPECT_EQ(ItemText(item), Document().FormatRowField(style.m_fieldSets[summary ? 0 : 1], row));
            EXPECT_EQ(m_chart.GetItemStyle(item), summary ? 0 : 1);
            const int progress = task->GetStyleCategory(SP_PROGRESS);
            const ChartItemRecord flags = ItemRecord(item, CCIF_PROGRESS1 | CCIF_PROGRESS2);
            // The first flag is off only for the not started categories 29 to 31, the second on
            // only for the completed ones 34 to 36. A half-done task therefore has 1 and 0, a
            // completed one 1 and 1.
            EXPECT_EQ(flags.progress1, progress >= 29 && progress <= 31 ? 0 : 1);
            EXPECT_EQ(flags.progress2, progress >= 34 && progress <= 36 ? 1 : 0);
        }
        EXPECT_EQ(items, shownCount);
    }

    ChartItemHandle Selected() const { return m_chart.GetNextItem(9, 0); }
};

// Checks 40 random outlines against the expected tree. The seed is fixed and the raw generator
// output is used with a modulo, so a failing round number names the same outline on each run.
TEST_F(WBSChartBuildTest, GeneratedOutlinesWithFilteredAndSubsetRows)
{
    std::mt19937 random(26);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<int> levels;
        int level = 0;
        const int count = 5 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            // Mostly one deeper or back up; now and then a jump of two or three levels.
            const int step = static_cast<int>(random() % 10);
            // Steps 0 to 3 go one deeper, 4 goes two or three deeper, and 5 to 9 stay or go back
            // by up to two, never above level 1. From level 2, step 7 with a draw of 2 gives
            // max(1, 0) = 1.
            level = step < 4 ? level + 1 : step < 5 ? level + 2 + static_cast<int>(random() % 2)
                                                    : std::max(1, level - static_cast<int>(random() % 3));
            levels.push_back(std::max(1, level));
        }
        CProjectRecords& records = MakeProject(levels);
        std::vector<bool> shown(static_cast<std::size_t>(records.TaskList().GetTaskCount()), true);
        for (int index = 1; index < records.TaskList().GetTaskCount(); ++index) {
            // One draw sets both progress and visibility: 0 to 2 not started, 3 to 5 completed,
            // the rest half done. Picks 0 and 1 also drop the row, once by the filter and once by
            // the subset, so both ways of skipping occur among rows that are not started.
            const int pick = static_cast<int>(random() % 10);
            CTaskData* task = records.GetTaskDataAt(index);
            task->SetPercent(FID_PERCENT_COMPLETE, pick < 3 ? 0 : pick < 6 ? 100 : 50);
            if (pick == 0) {
                task->SetFilterHits(1);
                shown[static_cast<std::size_t>(index)] = false;
            } else if (pick == 1) {
                records.OutlineState().Hide(task->UniqueId());
                shown[static_cast<std::size_t>(index)] = false;
            }
        }
        CWBSViewStyle style;
        StartStyle(style);
        Build(style);
        ExpectChartOfRows(shown, style);
        // The later rounds would only bury the first failing outline under more messages.
        if (HasFailure())
            return;
    }
}

TEST_F(WBSChartBuildTest, RowUnderASkippedLevelGoesUnderTheProjectNotAnEarlierBranch)
{
    // A (1) with A1 (2); B (1) filtered out with B1 (2); C (1) with C2 at level 3 after C1 (2)
    // in the subset.
    CProjectRecords& records = MakeProject({1, 2, 1, 2, 1, 2, 3});
    // Rows count from the project at 0, so B is row 3 with B1 at 4, and C1 is row 6 with C2 at 7.
    records.GetTaskDataAt(3)->SetFilterHits(1);
    records.OutlineState().Hide(records.GetTaskUidAt(6));
    CWBSViewStyle style;
    StartStyle(style);
    Build(style);
    const ChartItemHandle root = ItemOfRow(0);
    EXPECT_EQ(m_chart.GetParentItem(ItemOfRow(4)), root) << "B1, not under A";
    EXPECT_EQ(m_chart.GetParentItem(ItemOfRow(7)), root) << "C2, not under C";
    EXPECT_EQ(m_chart.GetParentItem(ItemOfRow(2)), ItemOfRow(1));
    EXPECT_EQ(ItemOfRow(3), 0u);
    EXPECT_EQ(ItemOfRow(6), 0u);
    // The whole list is compared, so a second status text would fail as well.
    EXPECT_EQ(m_ui.statusTexts, (std::vector<std::string>{"Creating chart"}));
}

// Rows here come from a working set, so row numbers and task indexes differ. Task 3 stands in both
// groups, as rows 3 and 7, and each of the two rows must get an item of its own.
TEST_F(WBSChartBuildTest, GroupedWorkingSetRows)
{
    CProjectRecords& records = MakeProject({1, 1, 1, 1});
    StartSet(records, {14});
    GroupRow(1, "Group one");
    TaskRow(2, 1);
    TaskRow(2, 3, true);
    GroupRow(1, "Group two");
    TaskRow(2, 2);
    TaskRow(3, 4); // one level deeper than its neighbour
    TaskRow(2, 3, true);
    // Task 2 is row 5. Row 6, at level 3, finds that skipped row as its nearest lower level and so
    // goes under the project instead of under "Group two".
    records.GetTaskDataAt(2)->SetFilterHits(1);
    CWBSViewStyle style;
    StartStyle(style);
    Build(style);
    std::vector<bool> shown(8, true);
    shown[5] = false;
    ExpectChartOfRows(shown, style);
    EXPECT_EQ(m_chart.GetParentItem(ItemOfRow(6)), ItemOfRow(0)) << "under the project after the filtered row";
    EXPECT_EQ(ItemText(ItemOfRow(1)), "Group one");
}

TEST_F(WBSChartBuildTest, EmptyProjectsMakeNoItemsAndLeaveTheStatus)
{
    CProjectRecords& records = MakeProject({});
    // MakeProject leaves the project summary task even for an empty outline; only the reset brings
    // the row count down to 0.
    records.ResetContents();
    ASSERT_EQ(records.Rows().GetRowCount(), 0);
    CWBSViewStyle style;
    StartStyle(style);
    Build(style);
    EXPECT_EQ(m_chart.GetRootItem(), 0u);
    EXPECT_TRUE(m_ui.statusTexts.empty());
}

TEST_F(WBSChartBuildTest, RefusedInsertsLeaveTheRowWithoutItem)
{
    CProjectRecords& records = MakeProject({1, 2});
    records.GetTaskDataAt(0)->SetFilterHits(1); // no project box: nothing to hang the others under
    // A leftover handle that belongs to no item. The build must put 0 in its place, or ItemOfRow
    // would return 99 as though the row had a box.
    records.SetRowData(1, 99);
    CWBSViewStyle style;
    StartStyle(style);
    Build(style);
    EXPECT_EQ(m_chart.GetRootItem(), 0u);
    EXPECT_EQ(records.GetRowData(1), 0u);
    EXPECT_EQ(records.GetRowData(2), 0u);
}

// A single chain of 10000 levels, each task under the one before, where a call per level could
// exhaust the stack.
TEST_F(WBSChartBuildTest, DeepOutlinesNeedNoRecursion)
{
    std::vector<int> levels;
    for (int i = 1; i <= 10000; ++i)
        levels.push_back(i);
    MakeProject(levels);
    CWBSViewStyle style;
    StartStyle(style);
    // An older file's list mode for every task: each becomes its parent's arrangement.
    std::vector<std::uint32_t> ids;
    std::vector<std::uint16_t> modes;
    for (std::uint32_t key = 1; key <= 10000; ++key) {
        ids.push_back(key);
        // The last task, the only one without children, gets 3, and that becomes the arrangement
        // of its parent 9999. The other keys are summaries with mode 1, which matches no
        // arrangement, so 4999 stays at 0.
        modes.push_back(key == 10000 ? 3 : 1);
    }
    style.GetPendingListModes().Assign(ids, modes);
    // The style is sent again because the list modes were assigned after StartStyle had already
    // sent it. Build is not used, since measuring and layout add nothing to these checks.
    style.ApplyToChart(m_chart, m_document.get(), false);
    style.BuildChartItems(*m_document, m_chart);
    EXPECT_EQ(m_chart.GetParentItem(ItemOfRow(10000)), ItemOfRow(9999));
    EXPECT_EQ(m_chart.GetParentItem(ItemOfRow(5000)), ItemOfRow(4999));
    EXPECT_EQ(style.GetItemArrangement(4999), 0) << "a summary under a summary, stemleft: no arrangement matches";
    EXPECT_EQ(style.GetItemArrangement(9999), 3) << "a task stemcenter";
}

// Compares the child lists that CRowChildren holds with a walk over the records' own first-child
// and next-sibling calls, which end at a negative row.
TEST_F(WBSChartBuildTest, RowChildrenAnswerAsTheRecordsNavigation)
{
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> levels;
        int level = 0;
        for (int i = 0; i < 30; ++i) {
            // Moves by -2 to +2 levels, held at 1 or deeper.
            level = std::max(1, level + static_cast<int>(random() % 5) - 2);
            levels.push_back(level);
        }
        CProjectRecords& records = MakeProject(levels);
        // The order matters: the second pass adds working-set rows to the same records, and
        // nothing in the loop takes them away again.
        for (const bool withRows : {false, true}) {
            if (withRows) {
                StartSet(records, {});
                for (int index = 1; index < records.TaskList().GetTaskCount(); ++index)
                    TaskRow(std::max(1, records.GetTaskLevelAt(index) + static_cast<int>(random() % 3) - 1), index);
            }
            // Made inside the loop, after the rows are in place, so that it reflects the rows of
            // this pass.
            const CRowChildren rows(Document());
            for (int row = 0; row < Document().GetRowCount(); ++row) {
                std::vector<int> children;
                for (int child = records.GetFirstChildRow(row); child >= 0; child = records.GetNextSiblingRow(child))
                    children.push_back(child);
                ASSERT_EQ(rows.Of(row), children) << "row " << row;
                ASSERT_EQ(rows.ParentOf(row), records.GetParentRow(row)) << "row " << row;
            }
        }
    }
}

TEST_F(WBSChartBuildTest, ListModesFollowTheArrangements)
{
    // 1 summary (2 summary (3), 4), 5 summary (6 summary (7), 8)
    MakeProject({1, 2, 3, 2, 1, 2, 3, 2});
    CWBSViewStyle style;
    StartStyle(style);
    std::vector<TaskKey> removed;
    style.SetDefaultArrangement(1, removed); // "wbs"
    // Only summary 5 departs from the default. Rows 2 and 6 are both summaries on level 2, and
    // their differing modes, 0 and 1, come from their parents' arrangements alone.
    style.SetItemArrangement(5, 2);          // "listall"
    Build(style);
    auto listMode = [&](int row) { return ItemRecord(ItemOfRow(row), CCIF_LISTMODE).listmode; };
    EXPECT_EQ(listMode(2), 0) << "a summary under wbs";
    EXPECT_EQ(listMode(4), 1) << "a task under wbs";
    EXPECT_EQ(listMode(6), 1) << "a summary under listall";
    EXPECT_EQ(listMode(8), 1) << "a task under listall";
    EXPECT_EQ(listMode(1), 0) << "a summary under the project (the default)";
}

// Tests of formats given to single boxes, kept as text with one entry per task while the chart is
// built anew. Entries whose box is not in the chart are parked in a snapshot until it returns.
class WBSOverridesTest : public WBSChartBuildTest
{
protected:
    // The caller's cycle: build, apply the text, free it.
    void Rebuild(CWBSViewStyle& style)
    {
        // The build comes first because the text is applied to the items it makes. Emptying the
        // text at the end means that a later RebuildOverrideBlob has to get its entries from the
        // chart and the parked snapshot, not from the previous text.
        Build(style);
        EXPECT_TRUE(style.ApplyOverridesToChart(*m_document, m_chart));
        style.SetOverrides({});
    }
    std::uint32_t FillOf(ChartItemHandle item) const
    {
        CBorderStyle border;
        EXPECT_TRUE(ReadBorderStyleFromItem(border, item, m_chart.GetSafeHwnd()));
        return border.m_bkcolor;
    }
    // Reads the current border first and changes only the fill, so the box differs from its style
    // in that one value.
    void Format(ChartItemHandle item, std::uint32_t fill) const
    {
        CBorderStyle border;
        ReadBorderStyleFromItem(border, item, m_chart.GetSafeHwnd());
        border.m_bkcolor = fill;
        ApplyBorderStyleToItem(m_chart.GetSafeHwnd(), item, border);
    }
    // Reads the written XML into a new style, so that the returned overrides can only have come
    // through the saved text.
    std::string SavedAndRead(CWBSViewStyle& style)
    {
        std::string text;
        CXMLOutputStream stream(text);
        style.WriteXml(stream, "v", true, false);
        CWBSViewStyle back;
        EXPECT_TRUE(stylestest::ReadInto(back, text));
        return back.GetOverrides();
    }
};

TEST_F(WBSOverridesTest, AFormattedBoxKeepsItsFormatAcrossRebuildsAndFiltering)
{
    CProjectRecords& records = MakeProject({1, 2, 2, 1});
    CWBSViewStyle style;
    StartStyle(style);
    Rebuild(style);
    ASSERT_TRUE(style.RebuildOverrideBlob(m_chart, *m_document));
    EXPECT_EQ(style.GetOverrides(), "<wbs_diff></wbs_diff>\n") << "boxes equal to the style write nothing";

    // The entry's id is the task's key, which equals the row number in this outline: row 2 is
    // written as id 2.
    Format(ItemOfRow(2), 0x00FF00);
    ASSERT_TRUE(style.RebuildOverrideBlob(m_chart, *m_document));
    EXPECT_NE(style.GetOverrides().find("<treediff id=\"2\">"), std::string::npos);
    Rebuild(style);
    EXPECT_EQ(FillOf(ItemOfRow(2)), 0x00FF00u);
    EXPECT_EQ(FillOf(ItemOfRow(3)), 0xFFFFFFu);

    // Filtered out: parked under snapshot 1, back in the text after a rebuild, saved with it.
    ASSERT_TRUE(style.RebuildOverrideBlob(m_chart, *m_document));
    records.GetTaskDataAt(2)->SetFilterHits(1);
    Rebuild(style);
    ASSERT_NE(style.FindOverrideSnapshot(CBaseViewStyle::kCopySnapshotKey), nullptr);
    EXPECT_NE(style.FindOverrideSnapshot(CBaseViewStyle::kCopySnapshotKey)->find("id=\"2\""), std::string::npos);
    // Besides being checked, this brings the parked entry back into the text that Rebuild had
    // emptied. The unfiltered build further down depends on it to colour box 2 again.
    ASSERT_TRUE(style.RebuildOverrideBlob(m_chart, *m_document));
    EXPECT_NE(style.GetOverrides().find("id=\"2\""), std::string::npos);
    EXPECT_NE(SavedAndRead(style).find("id=\"2\""), std::string::npos) << "survives a save";

    records.GetTaskDataAt(2)->SetFilterHits(0);
    Rebuild(style);
    EXPECT_EQ(FillOf(ItemOfRow(2)), 0x00FF00u);
    EXPECT_EQ(style.FindOverrideSnapshot(CBaseViewStyle::kCopySnapshotKey), nullptr) << "nothing left to park";
}

TEST_F(WBSOverridesTest, ArrangementsOtherThanTheDefaultAreWrittenOnTheSummary)
{
    MakeProject({1, 2, 2, 1, 2});
    CWBSViewStyle style;
    StartStyle(style);
    std::vector<TaskKey> removed;
    style.SetDefaultArrangement(1, removed);
    style.SetItemArrangement(1, 2);
    // Task 4 is a summary too, so only its being equal to the default keeps it out of the text.
    style.SetItemArrangement(4, 1); // equal to the default: no entry
    Rebuild(style);
    ASSERT_TRUE(style.RebuildOverrideBlob(m_chart, *m_document));
    // Boxes laid out as their parent's arrangement says are not formats of their own: the
    // text holds the arrangement only, so that changing it later is not undone by entries.
    EXPECT_EQ(style.GetOverrides(), "<wbs_diff><treediff id=\"1\" arrange=\"listall\"></treediff></wbs_diff>\n");

    CWBSViewStyle fresh;
    StartStyle(fresh);
    // The text holds only departures from the default, so the fresh style has to be given the same
    // default separately.
    fresh.SetDefaultArrangement(1, removed);
    fresh.SetOverrides(style.GetOverrides());
    Rebuild(fresh);
    EXPECT_EQ(fresh.GetItemArrangement(1), 2);
    EXPECT_EQ(ItemRecord(ItemOfRow(2), CCIF_LISTMODE).listmode, 1);
}

TEST_F(WBSOverridesTest, UnknownRepeatedAndMalformedEntries)
{
    CProjectRecords& records = MakeProject({1, 2, 1});
    CWBSViewStyle style;
    StartStyle(style);
    Build(style);
    // Box 2 goes red and then green by its second entry, whose border counts although its
    // arrangement word is unknown. Key 999 has no task, and "wbs2col" gives summary 1 arrangement
    // 3.
    style.SetOverrides("<wbs_diff><treediff id=\"2\"><border bkcolor=\"#FF0000\"/></treediff>"
                       "<treediff id=\"999\"><border bkcolor=\"#0000FF\"/></treediff>"
                       "<treediff id=\"2\" arrange=\"sideways\"><border bkcolor=\"#00FF00\"/></treediff>"
                       "<treediff id=\"1\" arrange=\"wbs2col\"></treediff></wbs_diff>\n");
    ASSERT_TRUE(style.ApplyOverridesToChart(*m_document, m_chart));
    EXPECT_EQ(FillOf(ItemOfRow(2)), 0x00FF00u) << "a repeated key applies in file order";
    EXPECT_EQ(style.GetItemArrangement(1), 3);
    EXPECT_EQ(style.GetItemArrangement(2), 0) << "an unknown word is skipped";
    const std::string* parked = style.FindOverrideSnapshot(CBaseViewStyle::kCopySnapshotKey);
    ASSERT_NE(parked, nullptr);
    EXPECT_NE(parked->find("id=\"999\""), std::string::npos);
    // The unknown entry is moved, not copied: it now stands in the snapshot and no longer in the
    // text.
    EXPECT_EQ(style.GetOverrides().find("999"), std::string::npos);

    // A text that does not parse stays byte for byte, changes no box and parks nothing.
    style.FreeOverrideSnapshots();
    // The first entry is complete and names an existing box; the cut comes in the second. Had
    // entries been applied while reading, box 1 would turn red before the error was met.
    const std::string truncated = "<wbs_diff><treediff id=\"1\"><border bkcolor=\"#FF0000\"/></treediff><treediff id=\"3\"";
    style.SetOverrides(truncated);
    Format(ItemOfRow(1), 0xABCDEF);
    tvtest::LogCapture log;
    EXPECT_FALSE(style.ApplyOverridesToChart(*m_document, m_chart));
    EXPECT_EQ(style.GetOverrides(), truncated);
    EXPECT_EQ(FillOf(ItemOfRow(1)), 0xABCDEFu);
    EXPECT_EQ(style.GetSnapshotCount(), 0);
    EXPECT_NE(log.Text().find("not applied"), std::string::npos);
    (void)records;
}

// The parameter says whether the rows come from a working set; both runs must give the same
// results.
class WBSOutlineStateTest : public WBSChartBuildTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(WBSOutlineStateTest, CollapsedFocusedAndSelectedBoxesComeBack)
{
    // 1 (2 (3), 4), 5 (6 (7)), 8
    CProjectRecords& records = MakeProject({1, 2, 3, 2, 1, 2, 3, 1});
    const bool withRows = GetParam();
    if (withRows) {
        // Working-set rows keep an outline state only while the subset flag is clear (new
        // records have it set).
        records.OutlineState().SetSubsetActive(0);
        StartSet(records, {});
        // Each task becomes one row at its own level, so row numbers equal task indexes in both
        // runs and the checks below need no distinction.
        for (int index = 1; index < records.TaskList().GetTaskCount(); ++index)
            TaskRow(records.GetTaskLevelAt(index), index);
    }
    CWBSViewStyle style;
    StartStyle(style);
    Build(style);
    // Code 1 collapses a box and code 4 focuses its branch. The box selected next, 6, lies inside
    // the focused branch of 5.
    m_chart.Expand(1, ItemOfRow(2));
    m_chart.Expand(1, ItemOfRow(6));
    m_chart.Expand(4, ItemOfRow(5));
    m_chart.SelectItem(ItemOfRow(6));
    const ChartItemHandle focus = m_chart.GetNextItem(10, 0);
    ASSERT_EQ(focus, ItemOfRow(5));
    // Has to run before the next Build, while the items still show what is collapsed, focused and
    // selected.
    SaveChartOutlineState(Selected(), m_chart, style, Document());

    // A new chart of the same rows.
    Build(style);
    // The new chart starts expanded, so the collapsed boxes found afterwards are the work of the
    // restore.
    ASSERT_TRUE(m_chart.IsItemExpanded(ItemOfRow(2)));
    RestoreChartOutlineState(style, m_chart, Document());
    EXPECT_FALSE(m_chart.IsItemExpanded(ItemOfRow(2)));
    EXPECT_FALSE(m_chart.IsItemExpanded(ItemOfRow(6)));
    EXPECT_TRUE(m_chart.IsItemExpanded(ItemOfRow(1)));
    EXPECT_EQ(m_chart.GetNextItem(10, 0), ItemOfRow(5));
    EXPECT_EQ(Selected(), ItemOfRow(6));
    const CGroupSpec& spec = style.GetEffectiveGroupSpec(m_document.get());
    EXPECT_EQ(spec.GetCurrentKey(), 6u);
    // The second key is reached from 6 through its first child 7, where the descent ends because 7
    // has no children.
    EXPECT_EQ(spec.GetSecondKey(), 7u) << "down the first children of the current summary";
    EXPECT_EQ(records.OutlineState().GetChartCurrentKey(), 6u);

    // Reset: without working-set rows into the records' saved outline, which the document
    // then asks charts to restore.
    Document().m_restoreRecordsOutline = true;
    // Key 8 replaces the old selection, and the collapsed boxes and the focus on 5 are dropped, as
    // the checks after the next build and restore show.
    ResetChartOutlineState(style, Document(), 8, -1);
    Build(style);
    RestoreChartOutlineState(style, m_chart, Document());
    EXPECT_TRUE(m_chart.IsItemExpanded(ItemOfRow(2)));
    EXPECT_EQ(m_chart.GetNextItem(10, 0), 0u);
    EXPECT_EQ(Selected(), ItemOfRow(8));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWorkingSetRows, WBSOutlineStateTest, ::testing::Bool());

TEST_F(WBSChartBuildTest, HiddenBoxesOutsideTheFocusedBranchAreNotKept)
{
    // 1 (2, 3), 4 (5)
    CProjectRecords& records = MakeProject({1, 2, 2, 1, 2});
    CWBSViewStyle style;
    StartStyle(style);
    Build(style);
    // Code 5 hides a box. Boxes 3 and 5 are both hidden, but the focus then goes to 1, whose
    // branch holds only 2 and 3, so key 3 alone is kept. No selection is passed, hence no current
    // key.
    m_chart.Expand(5, ItemOfRow(3));
    m_chart.Expand(5, ItemOfRow(5));
    m_chart.Expand(4, ItemOfRow(1));
    SaveChartOutlineState(0, m_chart, style, Document());
    const CGroupSpec& spec = style.GetEffectiveGroupSpec(m_document.get());
    EXPECT_EQ(spec.GetHiddenKeys(), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(spec.GetCurrentKey(), CGroupSpec::kNoKey);

    // The subset flag with working-set rows keeps the state as it was.
    StartSet(records, {});
    TaskRow(1, 1);
    records.OutlineState().SetSubsetActive(1);
    // 42 is the key of no task here and the chart's focus is on 1, so finding 42 after the save
    // proves that nothing was written.
    style.GetEffectiveGroupSpec(m_document.get()).SetFocusKey(42);
    SaveChartOutlineState(0, m_chart, style, Document());
    EXPECT_EQ(style.GetEffectiveGroupSpec(m_document.get()).GetFocusKey(), 42u);
}

} // namespace

namespace {

// Tests of a finished chart whose boxes are updated in place after the records or the style
// change.
class WBSChartRefreshTest : public WBSChartBuildTest
{
protected:
    CBorderStyle BorderOf(ChartItemHandle item) const
    {
        CBorderStyle border;
        EXPECT_TRUE(ReadBorderStyleFromItem(border, item, m_chart.GetSafeHwnd()));
        return border;
    }
};

TEST_F(WBSChartRefreshTest, ComposedBordersTakeFillAndShadowFromTheirCategories)
{
    CWBSViewStyle style;
    style.m_borderStyles[3].m_color = 0x0000FF;
    style.m_borderStyles[3].m_bkcolor = 0x111111;
    style.m_borderStyles[3].m_shdepth = 30;
    style.m_borderStyles[8].m_bkcolor = 0x00FF00;
    style.m_borderStyles[8].m_color = 0xFF0000;
    style.m_borderStyles[40].m_shdepth = 90;
    style.m_borderStyles[40].m_shcolor = 0x808080;
    CBorderStyle same;
    style.ComposeBorderStyle(3, same, 3, 3);
    EXPECT_TRUE(same.IsEqual(style.m_borderStyles[3])) << "all three equal: the category's border unchanged";
    CBorderStyle mixed;
    // The categories are passed as fill, outline and shadow around the output border. With 8, 3
    // and 40, the fill comes from 8, the line colour from 3, and shadow depth and colour from 40,
    // so 90 replaces the 30 of category 3.
    style.ComposeBorderStyle(8, mixed, 3, 40);
    EXPECT_EQ(mixed.m_color, 0x0000FFu);
    EXPECT_EQ(mixed.m_bkcolor, 0x00FF00u);
    EXPECT_EQ(mixed.m_shdepth, 90);
    EXPECT_EQ(mixed.m_shcolor, 0x808080u);
    tvtest::LogCapture log;
    CBorderStyle outside;
    // 78 and -1 lie outside the categories and log once each; 3 is valid and logs nothing.
    style.ComposeBorderStyle(78, outside, -1, 3);
    EXPECT_EQ(log.Count(), 2);
}

TEST_F(WBSChartRefreshTest, RefreshingAnItemKeepsItsOwnFormat)
{
    CProjectRecords& records = MakeProject({1, 2, 2});
    CWBSViewStyle style;
    StartStyle(style);
    // All three parts of the border follow progress, so completing the task moves fill, outline
    // and shadow together from category 29 to 34.
    style.m_borderPolicy = style.m_borderFillPolicy = style.m_borderShadowPolicy = 2; // progress
    style.m_borderStyles[29].m_bkcolor = 0xAAAAAA; // task not started
    style.m_borderStyles[29].m_color = 0x000001;
    style.m_borderStyles[34].m_bkcolor = 0x00FF00; // task completed
    style.m_borderStyles[34].m_color = 0x000002;
    Build(style);
    const ChartItemHandle item = ItemOfRow(2);
    EXPECT_EQ(BorderOf(item).m_bkcolor, 0xAAAAAAu);
    // The user gave the box an outline colour of its own.
    CBorderStyle own = BorderOf(item);
    own.m_color = 0x0000FF;
    ApplyBorderStyleToItem(m_chart.GetSafeHwnd(), item, own);

    CTaskData* task = records.GetTaskDataAt(2);
    task->SetPercent(FID_PERCENT_COMPLETE, 100);
    task->SetText(FID_NAME, "Done");
    // The fill still equals that of category 29 and changes to that of 34. The outline, 0x0000FF,
    // no longer equals the category's 0x000001, so it is taken as the box's own and kept.
    style.RefreshItem(m_chart, item, Document(), true);
    EXPECT_EQ(BorderOf(item).m_bkcolor, 0x00FF00u) << "the category's fill follows the new category";
    EXPECT_EQ(BorderOf(item).m_color, 0x0000FFu) << "the box's own colour stays";
    EXPECT_EQ(ItemText(item), "Done");
    const ChartItemRecord flags = ItemRecord(item, CCIF_PROGRESS1 | CCIF_PROGRESS2);
    EXPECT_EQ(flags.progress1, 1);
    EXPECT_EQ(flags.progress2, 1);

    records.GetTaskDataAt(1)->SetText(FID_NAME, "Summary");
    records.GetTaskDataAt(3)->SetText(FID_NAME, "Task");
    // The 0 selects the summary boxes. Both names were changed beforehand, so box 3 still showing
    // "T3" proves the restriction, and refreshing all items then catches it up.
    style.RefreshItemTexts(m_chart, Document(), 0);
    EXPECT_EQ(ItemText(ItemOfRow(1)), "Summary");
    EXPECT_EQ(ItemText(ItemOfRow(3)), "T3") << "task boxes are not asked for";
    style.RefreshAllItems(m_chart, Document());
    EXPECT_EQ(ItemText(ItemOfRow(3)), "Task");

    style.ApplyBorderStylesToItems(m_chart, Document());
    EXPECT_EQ(BorderOf(item).m_color, 0x000002u) << "the box format command overwrites the own colour";
}

TEST_F(WBSChartRefreshTest, StyleReachesTheChart)
{
    MakeProject({1});
    CWBSViewStyle style;
    // Called directly instead of through StartStyle, which would send the style before the
    // settings below are made.
    style.InitNewView(0, 0);
    style.m_orient = 2;
    style.m_progress = true;
    style.m_bkcolor = 0x102030;
    style.SetShowProjectSummary(true, m_document.get());
    for (const char* text : {"first", "second"}) {
        style.GetCallouts().push_back(std::make_unique<CAnnotation>(&style, true));
        style.GetCallouts().back()->m_cell.m_font.m_size = -14;
        style.GetCallouts().back()->m_text = text;
    }
    EXPECT_EQ(style.ApplyToChart(m_chart, m_document.get(), false), 1);
    // Box styles 0 and 1 belong to the summary and task boxes, so those of the callouts begin at
    // 2.
    EXPECT_EQ(style.m_calloutBoxStyleBase, 2);
    EXPECT_EQ(m_chart.Send(CCM_GETORIENTATION), 2);
    EXPECT_EQ(m_chart.Send(CCM_GETPROGRESSMARKS), 1);
    EXPECT_EQ(m_chart.Send(CCM_GETSHOWROOT), 1);
    EXPECT_EQ(m_chart.GetBackgroundColor(), 0x102030u);
    EXPECT_EQ(m_chart.GetLayoutMode(), 0);
    const CCellStyle& cell = style.GetCallouts()[1]->m_cell;
    // The second callout is the one inspected: both use size -14 and share one font entry behind
    // the grids' font at 0, so its index is 1 and not 2.
    EXPECT_EQ(cell.m_type, 1) << "callouts wrap their text";
    EXPECT_EQ(cell.m_fontIndex, 1) << "the callouts' font after the grids' one";
}

} // namespace
