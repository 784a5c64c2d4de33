#include "GanttViewFixture.h"

#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/SystemMetrics.h"
#include "platform/Window.h"
#include "values/DateType.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <random>

namespace {

DateValue Day(int offset, int hour = 8)
{
    DateValue date = MakeDateValue(2003, 1, 6, hour, 0, 0);
    date.m_dt += offset;
    return date;
}

// A swim-lane view (kind 4, `packbars` on) with day columns.
class GanttPackedLanesTest : public GanttViewTest
{
protected:
    GanttPackedLanesTest() : GanttViewTest(4) {}
    void SetUp() override
    {
        GanttViewTest::SetUp();
        DayTier();
    }
    // A task below the last one; its full-list index (the row, without a working set).
    int Add(int level, int from, int to, bool milestone = false)
    {
        CProjectRecords& records = Records();
        const int n = records.TaskList().GetTaskCount();
        const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), level, -1);
        CTaskData* task = records.GetTaskDataAt(index);
        task->SetText(FID_NAME, "T" + std::to_string(n));
        task->SetDate(FID_START, Day(from));
        task->SetDate(FID_FINISH, milestone ? Day(from) : Day(to, 17));
        if (milestone)
            task->SetFlag(FID_MILESTONE, 1);
        return index;
    }
    int Line(int row) const { return m_sheet->m_RowToGrid[static_cast<std::size_t>(row)]; }
    int Slot(int row) const { return m_sheet->m_LaneSlots[static_cast<std::size_t>(row)]; }
};

TEST_F(GanttPackedLanesTest, BarsShareTheLaneRowsTheyFitIn)
{
    ASSERT_TRUE(Style().m_packbars);
    const int lane = Add(1, 0, 0);
    const int first = Add(2, 0, 3);   // [0, 3]
    const int second = Add(2, 2, 5);  // overlaps the first
    const int third = Add(2, 30, 33); // long after the first ends
    const int linked = Add(2, 60, 61);
    const int other = Add(2, 1, 4);   // overlaps the first two: a third row
    Records().RecomputeSummaryFlags();
    // Linked to the second bar: tried on the second bar's row first, though the first row is free.
    Records().AddLink(static_cast<TaskKey>(second), static_cast<TaskKey>(linked), 1, 0);
    CProjectTaskSheetView& view = Open();
    ASSERT_GE(Line(lane), 0);
    EXPECT_EQ(Line(first), Line(lane) + 1);
    EXPECT_EQ(Line(third), Line(lane) + 1);
    // Bars are placed by ascending start: `other` before `second`.
    EXPECT_EQ(Line(other), Line(lane) + 2);
    EXPECT_EQ(Line(second), Line(lane) + 3);
    EXPECT_EQ(Line(linked), Line(lane) + 3);
    EXPECT_EQ((std::vector<int>{Slot(first), Slot(third), Slot(other), Slot(second), Slot(linked)}),
              (std::vector<int>{0, 1, 0, 0, 1}));
    // Each packed line is listed under the first bar placed on it; the lane is one span.
    EXPECT_EQ(view.m_RowID[static_cast<std::size_t>(Line(lane) + 1)], first);
    EXPECT_EQ(view.m_RowID[static_cast<std::size_t>(Line(lane) + 2)], other);
    EXPECT_EQ(view.m_RowID[static_cast<std::size_t>(Line(lane) + 3)], second);
    const auto span = std::find(view.m_SpanRows.begin(), view.m_SpanRows.end(), lane);
    ASSERT_NE(span, view.m_SpanRows.end());
    const std::size_t s = static_cast<std::size_t>(span - view.m_SpanRows.begin());
    EXPECT_EQ(view.m_SpanFirstRows[s], Line(lane));
    EXPECT_EQ(view.m_SpanLengths[s], 3);
    // A dependency between stacked neighbours of one line is marked adjacent.
    ASSERT_EQ(view.m_GanttLinks.size(), 1u);
    EXPECT_TRUE(view.m_GanttLinks[0].adjacent);
}

TEST_F(GanttPackedLanesTest, EqualStartsKeepTheirOutlineOrder)
{
    const int lane = Add(1, 0, 0);
    const int longer = Add(2, 5, 9);
    const int shorter = Add(2, 5, 6); // same start, overlapping: the row below the longer bar
    const int later = Add(2, 40, 41);
    Records().RecomputeSummaryFlags();
    Open();
    EXPECT_EQ(Line(longer), Line(lane) + 1);
    EXPECT_EQ(Line(shorter), Line(lane) + 2);
    EXPECT_EQ(Line(later), Line(lane) + 1);
}

TEST_F(GanttPackedLanesTest, MilestonesFirstAndOneLaneWithoutGroups)
{
    const int lane = Add(1, 0, 0);
    const int task = Add(2, 0, 3);
    const int milestone = Add(2, 10, 10, true);
    const int lane2 = Add(1, 0, 0);
    const int task2 = Add(2, 40, 43);
    Records().RecomputeSummaryFlags();
    Style().m_packmilestones = 1;
    CProjectTaskSheetView& view = Open();
    EXPECT_EQ(Line(milestone), Line(lane) + 1);
    EXPECT_EQ(Line(task), Line(lane) + 2);
    EXPECT_EQ(Line(task2), Line(lane2) + 1);

    // Without groups the first summary is the only lane; every task is packed in it.
    Style().m_packmilestones = 0;
    Style().m_nogroups = 1;
    view.RebuildSheet(nullptr, false);
    EXPECT_EQ(view.m_SpanRows.size(), 1u);
    EXPECT_LT(Line(lane2), 0); // a summary without links has no bar of its own
    EXPECT_EQ(Line(task), Line(task2));
    EXPECT_EQ(Line(task), Line(milestone));
    EXPECT_EQ((std::vector<int>{Slot(task), Slot(milestone), Slot(task2)}), (std::vector<int>{0, 1, 2}));
}

TEST_F(GanttPackedLanesTest, HiddenSummaryBarsGiveUpTheirLines)
{
    const int lane = Add(1, 0, 0);
    const int task = Add(2, 0, 3);
    const int lane2 = Add(1, 0, 0);
    const int task2 = Add(2, 40, 43);
    Records().RecomputeSummaryFlags();
    Style().m_hidesummarybars = 1;
    CProjectTaskSheetView& view = Open();
    EXPECT_LT(Line(lane), 0);
    EXPECT_LT(Line(lane2), 0);
    ASSERT_GE(Line(task), 0);
    ASSERT_GE(Line(task2), 0);
    for (std::size_t s = 0; s < view.m_SpanRows.size(); ++s) {
        const int first = view.m_SpanFirstRows[s];
        ASSERT_GE(first, 0);
        ASSERT_LT(first + view.m_SpanLengths[s], static_cast<int>(view.m_RowID.size()) + 1);
        if (view.m_SpanRows[s] == lane)
            EXPECT_EQ(view.m_RowID[static_cast<std::size_t>(first)], task); // the lane starts with its subtask
        if (view.m_SpanRows[s] == lane2)
            EXPECT_EQ(view.m_RowID[static_cast<std::size_t>(first)], task2);
    }
    // Every line still in the list shows a bar.
    std::vector<int> bars(view.m_RowID.size(), 0);
    for (const int row : {task, task2})
        ++bars[static_cast<std::size_t>(Line(row))];
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 0), 0);
}

TEST_F(GanttPackedLanesTest, LaneHeadsAreMeasuredAndFitted)
{
    const int lane = Add(1, 0, 0);
    Add(2, 0, 3);
    Records().GetTaskDataAt(lane)->SetText(FID_NAME, std::string(60, 'W'));
    Records().RecomputeSummaryFlags();
    // The lane heading turned by 90 degrees: its long name needs a tall lane.
    for (int category = 37; category < kStyleCategoryCount; ++category)
        Style().m_cellStyles[static_cast<std::size_t>(category)].m_font.SetOrientation(FO_BOTTOM_TOP);
    CProjectTaskSheetView& view = Open();
    std::vector<int> heights, widths;
    view.MeasureLaneHeaders(heights, widths);
    ASSERT_EQ(heights.size(), view.m_SpanRows.size());
    for (std::size_t s = 0; s < widths.size(); ++s)
        EXPECT_GE(widths[s], 20);
    const auto it = std::find(view.m_SpanRows.begin(), view.m_SpanRows.end(), lane);
    ASSERT_NE(it, view.m_SpanRows.end());
    const std::size_t s = static_cast<std::size_t>(it - view.m_SpanRows.begin());
    const int first = view.m_SpanFirstRows[s] + 1, last = first + view.m_SpanLengths[s];
    int sum = 0;
    for (int r = first; r <= last; ++r)
        sum += view.GetGrid()->GetRowHeight(r);
    EXPECT_GE(sum, heights[s]);
    // The grown row keeps its height before, and its bar stays in that band.
    EXPECT_EQ(view.m_AdjustedLines.count(last), 1u);

    // Horizontal headings are at least 100 wide.
    for (int category = 37; category < kStyleCategoryCount; ++category)
        Style().m_cellStyles[static_cast<std::size_t>(category)].m_font.SetOrientation(FO_NORMAL);
    view.RebuildSheet(nullptr, false);
    view.MeasureLaneHeaders(heights, widths);
    for (const int width : widths)
        EXPECT_GE(width, 100);
}

// Generated lanes: random extents, links and milestones, both clearance settings, milestones
// packed first or not. The bars that share a line keep their slots in order and, as the chart
// draws them, never overlap; every bar lies in its line's band.
TEST_F(GanttPackedLanesTest, GeneratedLanesKeepTheirInvariants)
{
    std::mt19937 random(20030106);
    std::vector<int> tasks;
    for (int lane = 0; lane < 4; ++lane) {
        Add(1, 0, 0);
        const int count = 5 + static_cast<int>(random() % 20);
        for (int i = 0; i < count; ++i) {
            const int from = static_cast<int>(random() % 60);
            const bool milestone = random() % 6 == 0;
            tasks.push_back(Add(2, from, from + static_cast<int>(random() % 8), milestone));
            if (i > 0 && random() % 3 == 0)
                Records().AddLink(static_cast<TaskKey>(tasks[tasks.size() - 2]), static_cast<TaskKey>(tasks.back()), 1, 0);
        }
    }
    Records().RecomputeSummaryFlags();
    for (int path = 0; path <= 1; ++path)
        for (int packMilestones = 0; packMilestones <= 1; ++packMilestones) {
            Style().m_dependencies.m_path = path;
            Style().m_packmilestones = packMilestones;
            CProjectTaskSheetView& view = Open();
            const int c = path ? 1 : -1;
            std::map<int, std::vector<int>> byLine;
            for (const int row : tasks) {
                ASSERT_GE(Line(row), 0) << row;
                ASSERT_LT(Line(row), static_cast<int>(view.m_RowID.size()));
                byLine[Line(row)].push_back(row);
            }
            for (auto& [line, rows] : byLine) {
                std::sort(rows.begin(), rows.end(), [&](int a, int b) { return Slot(a) < Slot(b); });
                for (std::size_t k = 0; k < rows.size(); ++k)
                    ASSERT_EQ(Slot(rows[k]), static_cast<int>(k)) << "line " << line;
                for (std::size_t k = 1; k < rows.size(); ++k) {
                    const int prev = rows[k - 1], next = rows[k];
                    const int kindPrev = Records().GetRowFlag(prev, FID_MILESTONE) ? 2 : 1;
                    const int kindNext = Records().GetRowFlag(next, FID_MILESTONE) ? 2 : 1;
                    int s1, e1, s2, e2;
                    view.GetBarExtent(prev, kindPrev, s1, e1);
                    view.GetBarExtent(next, kindNext, s2, e2);
                    EXPECT_LT(e1 + c, s2 - c) << "line " << line;
                    ChartBarHitRecord a, b;
                    a.rowId = prev;
                    b.rowId = next;
                    a.index = b.index = 0;
                    ASSERT_EQ(view.m_pGanttPane->Send(CCM_GETBARRECT, 0, &a), static_cast<tvplatform::LResult>(prev));
                    ASSERT_EQ(view.m_pGanttPane->Send(CCM_GETBARRECT, 0, &b), static_cast<tvplatform::LResult>(next));
                    EXPECT_LE(a.rect.right, b.rect.left) << "line " << line;
                }
                for (const int row : rows) {
                    ChartBarHitRecord bar;
                    bar.rowId = row;
                    bar.index = 0;
                    ASSERT_EQ(view.m_pGanttPane->Send(CCM_GETBARRECT, 0, &bar), static_cast<tvplatform::LResult>(row));
                    EXPECT_GE(bar.rect.top, view.GetRowTop(line + 1));
                    EXPECT_LE(bar.rect.bottom, view.GetRowTop(line + 2));
                }
            }
            // Every listed line carries its bar; spans stay inside the list.
            for (std::size_t i = 0; i < view.m_RowID.size(); ++i)
                EXPECT_EQ(Line(view.m_RowID[i]), static_cast<int>(i)) << i;
            for (std::size_t s = 0; s < view.m_SpanRows.size(); ++s)
                EXPECT_LT(view.m_SpanFirstRows[s] + view.m_SpanLengths[s], static_cast<int>(view.m_RowID.size()));
        }
}

} // namespace

// Select All over a swim-lane chart (the grid passes it on, only spans being selectable): every
// item of the chart pane is marked.
TEST_F(GanttPackedLanesTest, SelectAllMarksEveryItemOfThePane)
{
    const int lane = Add(1, 0, 0);
    Add(2, 0, 3);
    Add(2, 5, 6);
    Add(1, 0, 0);
    Add(2, 1, 2, true);
    Records().RecomputeSummaryFlags();
    CProjectTaskSheetView& view = Open();
    ASSERT_NE(view.m_pGanttPane, nullptr);
    CGanttVandrel& pane = *view.m_pGanttPane;
    ASSERT_EQ(pane.GetFirstMarkedItem(), 0u);
    tvplatform::SendWindowMessage(view.GetGrid()->GetSafeHwnd(), tvplatform::kMsgCommand, ID_SELECT_ALL, 0);
    int items = 0;
    for (ChartItemHandle item = pane.GetNextItem(5, 0); item != 0; item = pane.GetNextItem(16, item)) {
        EXPECT_TRUE(pane.IsItemMarked(item)) << "item " << item;
        ++items;
    }
    EXPECT_GE(items, 4) << "the tasks' items";
    EXPECT_TRUE(pane.IsItemMarked(Records().GetRowData(lane + 1)));
}
