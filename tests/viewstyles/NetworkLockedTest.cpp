/*
 * Checks which boxes stay put when a network layout is computed again. The tests put three tasks
 * side by side, run Layout() for a first arrangement, then lock the style or write cells by task
 * key and look at the cells and the record order. m_style carries positions from one layout to the
 * next, so the calls within a test build on each other.
 */
#include "NetworkLayoutFixture.h"

#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkPositions.h"

#include <gtest/gtest.h>

namespace {

// Three unlinked tasks one after the other: cells (0, 0), (0, 1), (0, 2).
class LockedLayoutTest : public NetworkLayoutTest
{
protected:
    CProjectRecords& ThreeInARow()
    {
        CProjectRecords& records = Tasks(3);
        Dates(2, 1, 2);
        Dates(3, 2, 3);
        return records;
    }
    // Needs the records ThreeInARow() made, because it refills the set from m_records.
    void ShowRows(const std::vector<int>& tasks)
    {
        StartSet(*m_records, {});
        for (const int task : tasks)
            TaskRow(1, task);
    }
};

} // namespace

TEST_F(LockedLayoutTest, ATaskThatLeavesAndReturnsGetsItsOldCell)
{
    ThreeInARow();
    ShowRows({1, 2, 3});
    Layout();
    ASSERT_EQ(Cell(2), std::make_pair(0, 1));
    m_style.m_locked = true;
    // Without task 2, column 1 stays a gap: task 3 must not move up into it.
    ShowRows({1, 3});
    Layout();
    EXPECT_EQ(Record(2), nullptr);
    EXPECT_EQ(Cell(3), std::make_pair(0, 2)) << "kept boxes keep their cells";
    ShowRows({1, 2, 3});
    Layout();
    EXPECT_EQ(Cell(2), std::make_pair(0, 1));
    EXPECT_TRUE(m_style.m_parkedPositions.IsEmpty());
}

TEST_F(LockedLayoutTest, AFieldGroupedTaskWhoseValueChangesIsPlacedAnew)
{
    CProjectRecords& records = ThreeInARow();
    for (int task = 1; task <= 3; ++task)
        records.GetTaskDataAt(task)->SetText(FID_TEXT1, "x");
    m_style.m_groupStyle.m_show = true;
    m_style.m_groupStyle.m_groupby = 1;
    m_style.m_groupStyle.m_fields = {FID_TEXT1, FID_BLANK, FID_BLANK};
    Layout();
    // FindGroupByPath() gives an index into m_groups, whereas a record holds the group's id, hence
    // the lookup.
    const int x = m_style.m_groups[static_cast<std::size_t>(FindGroupByPath(m_style.m_groups, {"x"}))]->id;
    ASSERT_EQ(Record(2)->group, x);
    m_style.m_locked = true;
    records.GetTaskDataAt(2)->SetText(FID_TEXT1, "y");
    Layout();
    const int y = FindGroupByPath(m_style.m_groups, {"y"});
    ASSERT_GE(y, 0);
    EXPECT_EQ(Record(2)->group, m_style.m_groups[static_cast<std::size_t>(y)]->id);
    EXPECT_EQ(Cell(2).first, 0) << "the first row of its new group";
    EXPECT_EQ(Cell(3), std::make_pair(0, 2)) << "the others stay";
    EXPECT_EQ(Order().back(), 2);
}

TEST_F(LockedLayoutTest, CellTransfersForUndo)
{
    ThreeInARow();
    Layout();
    std::vector<TaskKey> keys;
    std::vector<int> rows, columns;
    EXPECT_EQ(SavePositions(m_style, keys, rows, columns), 3);
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2}));

    // Task 1 has both numbers and moves to (4, 4). Task 2 lacks the row and task 3 the column; one
    // -1 is enough to leave a record alone.
    RestorePositions({Key(1), Key(2), Key(3)}, m_style, {4, -1, 5}, {4, 7, -1});
    EXPECT_EQ(Cell(1), std::make_pair(4, 4));
    EXPECT_EQ(Cell(2), std::make_pair(0, 1)) << "a row of -1 leaves the record";
    EXPECT_EQ(Cell(3), std::make_pair(0, 2));

    std::vector<int> groups, bands;
    // Key 99 has no record but still gets entries of -1, which keeps the results parallel to the
    // keys.
    GetCellsOfKeys(groups, {Key(2), 99}, m_style, rows, columns, bands);
    EXPECT_EQ(rows, (std::vector<int>{0, -1}));
    EXPECT_EQ(columns, (std::vector<int>{1, -1}));

    // Of (1, 1), (-1, 1) and (2, -3) just the first has no negative part, so one cell is stored.
    StorePositions(m_style, {Key(1), Key(2), Key(3)}, {1, -1, 2}, {1, 1, -3});
    ASSERT_EQ(m_style.m_storedPositions.GetCount(), 1);
    EXPECT_EQ(m_style.m_storedPositions.KeyAt(0), Key(1));
}

TEST_F(LockedLayoutTest, LayoutSelectedKeepsEveryOtherBox)
{
    ThreeInARow();
    Layout();
    // Cell (3, 5) lies away from the row the layout made, so a box that was wrongly placed again
    // would show.
    RestorePositions({Key(3)}, m_style, {3}, {5});
    ReplaceRecordsOfKeys(m_style, {Key(1)}, Context());
    EXPECT_EQ(Cell(2), std::make_pair(0, 1));
    EXPECT_EQ(Cell(3), std::make_pair(3, 5));
    EXPECT_EQ(Order().back(), 1) << "placed after the records already there";
    EXPECT_GE(Cell(1).first, 0);
    EXPECT_NE(Cell(1), Cell(2));
}
