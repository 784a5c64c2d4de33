// Rows and columns of the network chart (hit tests, grid edits, their commands and undo
// actions) and the lane commands Grouped and Expand All.
#include "NetworkViewFixture.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "document/FormatNetworkGroupsAction.h"
#include "netlayout/NetworkGridEdits.h"
#include "netlayout/NetworkHitTests.h"
#include "network/NetworkGroupCommands.h"
#include "network/NetworkRowColCommands.h"
#include "platform/CommandIds.h"

#include <gtest/gtest.h>

namespace {

// Appends one layout record at the end of m_positions; Cells lists the records in that same order.
// Row and column count within the record's lane and band, so records of different lanes may hold
// the same cell.
void AddRecord(CNetworkViewStyle& style, TaskKey key, int group, int band, int row, int column)
{
    auto record = std::make_unique<CTaskPosition>();
    record->uid = key;
    record->group = group;
    record->band = band;
    record->row = row;
    record->column = column;
    style.m_positions.push_back(std::move(record));
}

std::vector<std::pair<int, int>> Cells(const CNetworkViewStyle& style)
{
    std::vector<std::pair<int, int>> cells;
    for (const auto& record : style.m_positions)
        cells.emplace_back(record->row, record->column);
    return cells;
}

TEST(NetworkHitTestsTest, RowsPastTheLastContinueWithTheMinimumHeight)
{
    CNetworkViewStyle style;
    style.m_geometry.rowHeights = {10, 20, 30};
    style.m_geometry.minRowHeight = 15;
    // The rows start at 0, 10 and 30 and end at 60. Offset 91 lies 31 past the end, which holds
    // two minimum heights of 15, so the answer is row 2 + 2 = 4 starting at 60 + 30 = 90. An
    // offset below 0 gives row 0.
    const struct { int y; int row; int start; } cases[] = {
        {-5, 0, 0}, {0, 0, 0}, {9, 0, 0}, {10, 1, 10}, {59, 2, 30},
        {60, 2, 60},  // just past the last row: the last row again
        {75, 3, 75},  // one minimum height further: the row count
        {91, 4, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        int start = -1, end = -1;
        EXPECT_EQ(RowAtOffset(3, start, style, c.y, 0, end), c.row);
        EXPECT_EQ(start, c.start);
    }
    int start = 0, end = 0;
    // Offset 25 counts from the top of row 1. That row is 20 high, so the point lies in the next
    // one: index 1 counted from the first row, starting at 20.
    EXPECT_EQ(RowAtOffset(2, start, style, 25, 1, end), 1) << "relative to the first row";
    EXPECT_EQ(start, 20);
}

TEST(NetworkHitTestsTest, LanesAndBandsUnderAPoint)
{
    // A band header on top (20), G1 header (10) and lane (50), G2 header only (10), G3 header
    // (10) and lane (40).
    CNetworkViewStyle style;
    style.m_groupStyle.m_show = true;
    style.m_bandStyle.m_show = true;
    style.m_bandStyle.m_position = 0;
    style.m_geometry.topHeaderRows = 1;
    for (int id = 1; id <= 3; ++id)
        style.m_groups.push_back(std::make_unique<CGroup>(id, "G" + std::to_string(id)));
    // Without content G2 takes only its header row, so the six heights split up as 1 + 2 + 1 + 2.
    style.m_groups[1]->cont = false;
    for (int id = 1; id <= 2; ++id) {
        style.m_bands.push_back(std::make_unique<CBand>());
        style.m_bands.back()->id = id;
        style.m_bands.back()->columnCount = 1;
    }
    const std::vector<std::int32_t> heights{20, 10, 50, 10, 10, 40};
    // The rows start at 0, 20, 30, 80, 90 and 100. Offset 40 is 10 into G1's lane, 25 and 85 hit
    // headers and give -1, and 200 lies below the last lane but still counts from its start: 200 -
    // 100 = 100.
    const struct { int y; int group; int inside; } lanes[] = {
        {5, -1, 5}, {25, 1, -1}, {40, 1, 10}, {85, 2, -1}, {95, 3, -1}, {110, 3, 10}, {200, 3, 100},
    };
    for (const auto& c : lanes) {
        SCOPED_TRACE(c.y);
        // The call overwrites its offset argument with the position inside the lane, so each case
        // works on a copy.
        int y = c.y;
        const CGroup* group = GroupAtOffset(style, y, heights);
        EXPECT_EQ(group ? group->id : -1, c.group);
        if (group) {
            EXPECT_EQ(y, c.inside);
        }
    }
    EXPECT_TRUE(IsInBandHeaderRow(style, heights, 5));
    EXPECT_FALSE(IsInBandHeaderRow(style, heights, 25));

    const std::vector<std::int32_t> widths{100, 60};
    // Band 2 starts at 100: 130 gives 30, and 400, past the right end at 160, still gives band 2
    // with 300. Left of 0 there is no band, and the offset is not checked.
    const struct { int x; int band; int inside; } bands[] = {{-1, -1, 0}, {0, 1, 0}, {130, 2, 30}, {400, 2, 300}};
    for (const auto& c : bands) {
        SCOPED_TRACE(c.x);
        int x = c.x;
        const CBand* band = BandAtOffset(style, x, widths);
        EXPECT_EQ(band ? band->id : -1, c.band);
        if (band) {
            EXPECT_EQ(x, c.inside);
        }
    }
}

TEST(NetworkGridEditsTest, RowsAndColumnsMoveTheRecordsOfTheirLaneOrBand)
{
    CNetworkViewStyle style;
    style.m_groupStyle.m_show = true;
    style.m_groups.push_back(std::make_unique<CGroup>(7, "A"));
    style.m_groups.back()->firstRow = 0;
    style.m_groups.push_back(std::make_unique<CGroup>(8, "B"));
    style.m_groups.back()->firstRow = 2;
    style.m_geometry.rowHeights = {10, 20, 30, 40};
    style.m_geometry.columnWidths = {5, 6};
    AddRecord(style, 1, 7, -1, 0, 0);
    AddRecord(style, 2, 7, -1, 1, 1);
    AddRecord(style, 3, 8, -1, 0, 0);
    AddRecord(style, 4, 8, -1, 1, 1);
    // Lane 8 begins at row 2 of the chart, so its row 1 is row 2 + 1 = 3. For a lane that isn't
    // found the row comes back unchanged.
    EXPECT_EQ(GlobalRow(style, 8, 1), 3);
    EXPECT_EQ(GlobalRow(style, 99, 1), 1) << "an unknown lane";

    // The new row goes in at row 1 of lane 8, which is chart row 3. Only lane 8's record at row 1
    // moves, to row 2; lane 7's record at its own row 1 stays. The new entry in rowHeights is 0.
    InsertNetworkRows(1, -1, style, 8, 1);
    EXPECT_EQ(Cells(style), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {0, 0}, {2, 1}}));
    EXPECT_EQ(style.m_geometry.rowHeights, (std::vector<int>{10, 20, 30, 0, 40}));
    DeleteNetworkRows(1, 8, -1, style, 1);
    EXPECT_EQ(Cells(style), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {0, 0}, {1, 1}}));
    EXPECT_EQ(style.m_geometry.rowHeights, (std::vector<int>{10, 20, 30, 40}));

    // Without bands every record is in band -1; a column insert moves every lane's records.
    InsertNetworkColumns(-1, style, -1, 1, 2);
    // Both records at column 1 move by two to column 3, those at column 0 stay, and two widths of
    // 0 enter at index 1.
    EXPECT_EQ(Cells(style), (std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {0, 0}, {1, 3}}));
    EXPECT_EQ(style.m_geometry.columnWidths, (std::vector<int>{5, 0, 0, 6}));
    DeleteNetworkColumns(-1, style, -1, 1, 2);
    EXPECT_EQ(style.m_geometry.columnWidths, (std::vector<int>{5, 6}));
    // Deleting past the end removes what exists.
    DeleteNetworkColumns(-1, style, -1, 1, 5);
    EXPECT_EQ(style.m_geometry.columnWidths, (std::vector<int>{5}));
}

class NetworkRowColTest : public NetworkViewTest
{
protected:
    // The client point at the middle of a task's box.
    ChartPoint BoxMiddle(TaskKey key)
    {
        ChartRect box;
        EXPECT_TRUE(Chart().GetItemRect(-9, ItemOfKey(key), box));
        return ChartPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
};

TEST_F(NetworkRowColTest, InsertRowActsAtTheCurrentBoxAndUndoPutsTheCellsBack)
{
    MakeChains();
    const TaskKey current = CurrentKey();
    const auto cells = AllCells();
    EXPECT_TRUE(Query(ID_INSERT_ROW).m_enabled);
    EXPECT_FALSE(Query(ID_DELETE_ROW).m_enabled) << "no right click remembered";
    EXPECT_FALSE(Query(ID_DELETE_COL).m_enabled);

    View().OnCommand(ID_INSERT_ROW);
    EXPECT_EQ(UndoText(), "Undo Insert Row");
    EXPECT_TRUE(Style().m_locked);
    const int row = cells[static_cast<std::size_t>(current - 1)].first;
    for (TaskKey key = 1; key <= 6; ++key) {
        SCOPED_TRACE(key);
        const auto before = cells[static_cast<std::size_t>(key - 1)];
        // The current box's own row counts as moved: the new row takes its place, while boxes
        // above it and the columns stay.
        EXPECT_EQ(Cell(key), std::make_pair(before.first >= row ? before.first + 1 : before.first, before.second));
    }
    const auto inserted = AllCells();
    Doc().GetActionManager().Undo();
    EXPECT_FALSE(Style().m_locked);
    EXPECT_EQ(AllCells(), cells);
    Doc().GetActionManager().Redo();
    EXPECT_EQ(AllCells(), inserted);
    EXPECT_EQ(UndoText(), "Undo Insert Row");
}

TEST_F(NetworkRowColTest, DeleteColumnNeedsARightClickOnAColumnWithoutBoxes)
{
    MakeChains();
    // On a locked chart the later updates keep the cells, so they can be compared through insert,
    // delete and undo.
    View().OnCommand(ID_ND_LOCK);
    const auto cells = AllCells();
    // Taken before the insert, since the current box then moves one column on and this point falls
    // in the new, empty column.
    const ChartPoint before = BoxMiddle(CurrentKey());
    View().OnCommand(ID_INSERT_COL);
    EXPECT_EQ(UndoText(), "Undo Insert Column");
    const auto inserted = AllCells();

    // A right click on a box: its column holds a box, so Delete Column stays disabled.
    View().SetGridPoint(BoxMiddle(CurrentKey()));
    EXPECT_FALSE(Query(ID_DELETE_COL).m_enabled);
    // OnCommand runs although the query says disabled, so the command itself has to refuse a
    // column with boxes. It drops the remembered point even then; x = -1 means none.
    View().OnCommand(ID_DELETE_COL);
    EXPECT_EQ(AllCells(), inserted) << "nothing deleted";
    EXPECT_EQ(View().GetGridPoint().x, -1) << "the point is used up";

    // A right click where the box stood before the insert: the new column is empty.
    View().SetGridPoint(before);
    EXPECT_TRUE(Query(ID_DELETE_COL).m_enabled);
    EXPECT_FALSE(Query(ID_DELETE_ROW).m_enabled) << "its row holds boxes";
    View().OnCommand(ID_DELETE_COL);
    EXPECT_EQ(UndoText(), "Undo Delete Column");
    EXPECT_EQ(AllCells(), cells);
    Doc().GetActionManager().Undo();
    EXPECT_EQ(AllCells(), inserted);
}

TEST_F(NetworkRowColTest, TheRowAndColumnCommandsAreDisabledOnABoard)
{
    MakeChains(5);
    // With a point remembered, the Delete commands can't be disabled merely for want of a right
    // click.
    View().SetGridPoint(ChartPoint{5, 5});
    for (int id : {ID_INSERT_ROW, ID_INSERT_COL, ID_DELETE_ROW, ID_DELETE_COL}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Query(id).m_enabled);
    }
}

TEST_F(NetworkRowColTest, GroupedTogglesTheLanesThroughUndoAndKeepsALockedChartsCells)
{
    MakeOutline({1, 2, 2, 1, 2});
    SelectView(1, true);
    CreateView();
    EXPECT_TRUE(Query(ID_CHECK_GROUPED).m_checked);
    View().OnCommand(ID_ND_LOCK);
    std::vector<std::pair<int, int>> cells;
    for (TaskKey key = 1; key <= 5; ++key)
        cells.push_back(Cell(key));
    View().OnCommand(ID_CHECK_GROUPED);
    EXPECT_EQ(UndoText(), "Undo Format Groups");
    EXPECT_FALSE(Style().m_groupStyle.m_show);
    EXPECT_FALSE(Style().m_locked) << "new lanes: the chart is laid out anew";
    // One Undo has to bring back three things: the lanes, the lock and each task's cell.
    Doc().GetActionManager().Undo();
    EXPECT_TRUE(Style().m_groupStyle.m_show);
    EXPECT_TRUE(Style().m_locked);
    for (TaskKey key = 1; key <= 5; ++key)
        EXPECT_EQ(Cell(key), cells[static_cast<std::size_t>(key - 1)]) << key;
    Doc().GetActionManager().Redo();
    EXPECT_FALSE(Style().m_groupStyle.m_show);
}

TEST(NetworkGroupCommandsTest, ExpandAllResetsEveryLane)
{
    // The first lane gets no header only when lanes follow the outline (groupby 0) and the project
    // summary is hidden.
    const struct { const char* name; int groupby; bool summary; bool firstHeader; } cases[] = {
        {"outline, summary hidden", 0, false, false},
        {"outline, summary shown", 0, true, true},
        {"fields", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNetworkViewStyle style;
        style.m_groupStyle.m_show = true;
        style.m_groupStyle.m_groupby = c.groupby;
        style.SetShowProjectSummary(c.summary);
        for (int id = 1; id <= 3; ++id) {
            style.m_groups.push_back(std::make_unique<CGroup>(id, "G"));
            CGroup& group = *style.m_groups.back();
            group.hdr = false;
            // cont, hide and closed start as the opposite of what is expected below, so a flag
            // left alone fails the test.
            group.cont = false;
            group.hide = true;
            group.closed = true;
        }
        style.m_traceHiddenKeys = {4, 5};
        EXPECT_TRUE(ExpandAll(style));
        EXPECT_TRUE(style.m_traceHiddenKeys.empty());
        for (std::size_t i = 0; i < 3; ++i) {
            const CGroup& group = *style.m_groups[i];
            EXPECT_TRUE(group.cont);
            EXPECT_FALSE(group.hide);
            EXPECT_FALSE(group.closed);
            EXPECT_EQ(group.hdr, i > 0 || c.firstHeader) << i;
        }
    }
}

} // namespace
