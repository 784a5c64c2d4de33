/*
 * Checks how a network chart turns tasks, links and styles into row and column sizes, a background
 * grid and routed link lines. Some tests call single functions on literal numbers; the others fill
 * the fixture's records and m_style first, then run Layout or BuildChart, and read the outcome
 * from m_style.m_geometry, m_style.m_linkLines or the chart's items. Settings therefore have to be
 * in place before the build they are meant to affect. The routing tests skip the layout and write
 * task cells or link lines directly, so that each expected kind, track or slot follows from a few
 * visible coordinates.
 */
#include "FixedDrawing.h"
#include "NetworkLayoutFixture.h"

#include "netlayout/NetworkRouting.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/GridStyle.h"
#include "viewstyles/NetworkPositions.h"

#include <gtest/gtest.h>

TEST(NetworkGeometry, ChannelPitchBySize)
{
    // The pitch depends on the size setting as well as on the resolution, here 144 units to the
    // inch; a larger setting spreads the lines further.
    EXPECT_EQ(ChannelPitch(2, 144), 16);
    EXPECT_EQ(ChannelPitch(1, 144), 10);
    EXPECT_EQ(ChannelPitch(0, 144), 5);
}

TEST(NetworkGeometry, ExpandButtonSquare)
{
    const ChartRect box{0, 0, 100, 40};
    const ChartRect r = SymbolRect(11, box);
    // The square is 9 units wide and high, starts 2 below the box's bottom edge at 40 and reaches
    // 1 past its right edge at 100.
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}), std::vector<int>({92, 42, 101, 51}));
    const ChartRect left = SymbolRect(-2, box);
    EXPECT_EQ(left.left, 12);
    EXPECT_EQ(left.top, 16);
}

TEST(NetworkGeometry, PageBreaksPushStraddlingRows)
{
    // Pages of 100 units; a row that straddles 100 starts at 100 plus its leading channel.
    std::vector<int> sizes{60, 30, 30, 30}, leading{0, 0, 5, 0}, extras(4, 0);
    // Rows 0 and 1 end at 90, so row 2 would run from 90 to 120 across the break at 100. It has to
    // start at 100 + 5 = 105, and the missing 15 go to the row before: row 1 grows from 30 to 45
    // and its extra records the 15.
    AvoidPageBreaks(100, 100, 100, sizes, leading, extras);
    EXPECT_EQ(sizes, (std::vector<int>{60, 45, 30, 30}));
    EXPECT_EQ(extras, (std::vector<int>{0, 15, 0, 0}));
    // The second row runs from 150 to 180, inside the second page, so it gives no reason for a
    // push either.
    std::vector<int> tall{150, 30}, none(2, 0), tallExtras(2, 0);
    AvoidPageBreaks(100, 100, 100, tall, none, tallExtras);
    EXPECT_EQ(tall, (std::vector<int>{150, 30})) << "a row taller than a page is never moved";
}

TEST(NetworkGeometry, PageBreaksOverAGridKeepHeadersWithTheirLanes)
{
    // Grid entries of span 0 are header entries; pages of equal size.
    struct SCase
    {
        const char* name;
        int page;
        bool columns;
        // The grid list has one size per grid entry, headers included, and spans tells how many
        // network entries lie in each. The sizes and extras lists count network entries only, so
        // they are shorter wherever there are headers.
        std::vector<std::int32_t> grid, spans;
        std::vector<int> sizes;
        std::vector<std::int32_t> gridAfter;
        std::vector<int> sizesAfter, extrasAfter;
    };
    // First case: the second header would lie at 80 to 90 across 85, so the lane before it grows
    // by 5 and no row changes. Second case: the last row would lie at 100 to 140 across 120; its
    // header at 90 moves along to 120, so lane and row before grow by 30. Third case: the lane has
    // 10 units to spare, the header starts at 100 and only 20 are needed.
    const SCase cases[] = {
        {"a header that straddles is pushed by the lane before it", 85, false, {10, 70, 10, 35}, {0, 2, 0, 1},
         {35, 35, 35}, {10, 75, 10, 35}, {35, 35, 35}, {0, 0, 0}},
        {"a lane row that straddles takes its header along", 120, false, {10, 80, 10, 40}, {0, 2, 0, 1},
         {40, 40, 40}, {10, 110, 10, 40}, {40, 70, 40}, {0, 30, 0}},
        {"room at the end of a lane counts, headers move with the row", 120, false, {10, 90, 10, 40}, {0, 2, 0, 1},
         {40, 40, 40}, {10, 110, 10, 40}, {40, 60, 40}, {0, 20, 0}},
        {"the first network entry is never pushed", 60, false, {50, 40}, {0, 1}, {40}, {50, 40}, {40}, {0}},
        {"nothing straddles", 100, false, {10, 40, 10, 40}, {0, 1, 0, 1}, {40, 40}, {10, 40, 10, 40}, {40, 40}, {0, 0}},
        {"columns in grid columns apart grow the grid column between", 100, true, {50, 20, 40}, {1, 0, 1}, {50, 40},
         {50, 50, 40}, {50, 40}, {0, 0}},
        {"rows in grid rows apart grow the row before", 100, false, {50, 20, 40}, {1, 0, 1}, {50, 40},
         {100, 20, 40}, {100, 40}, {50, 0}},
        {"an entry taller than a page stays", 100, false, {10, 150}, {0, 1}, {150}, {10, 150}, {150}, {0}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The function edits its lists in place, so each case works on copies and the expected
        // values stay untouched.
        std::vector<std::int32_t> grid = c.grid;
        std::vector<int> sizes = c.sizes, extras(c.sizes.size(), 0);
        AvoidPageBreaksInGrid(c.page, c.page, c.page, grid, c.spans, sizes, extras, c.columns);
        EXPECT_EQ(grid, c.gridAfter);
        EXPECT_EQ(sizes, c.sizesAfter);
        EXPECT_EQ(extras, c.extrasAfter);
    }
    // Grid and span lists that do not match change nothing.
    std::vector<std::int32_t> grid{10, 20};
    std::vector<int> sizes{20}, extras{0};
    AvoidPageBreaksInGrid(15, 15, 15, grid, {0}, sizes, extras, false);
    EXPECT_EQ(grid, (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(sizes, (std::vector<int>{20}));
}

TEST_F(NetworkChartTest, NoGroupsNoBandsGiveAPlainChart)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        Tasks(2);
        Dates(2, 1, 2);
        m_style.m_locked = locked;
        BuildChart();
        // This item exists although the geometry reports no background grid; its data of -1 keeps
        // it apart from the boxes of tasks.
        const ChartItemHandle grid = m_chart.GetNextItem(22, 0);
        EXPECT_EQ(m_chart.GetItemData(grid), -1);
        ChartItemRecord record;
        // The mask names the fields wanted from the chart, so it has to be set before the message
        // is sent. The options record below works the same way.
        record.mask = CCIF_POSCATEGORY;
        record.item = grid;
        m_chart.Send(CCM_GETITEM, 0, &record);
        EXPECT_EQ(record.poscategory, locked ? 1 : 0);
        ChartOptionsRecord options;
        options.mask = CCOF_MARGINS;
        m_chart.Send(CCM_GETOPTIONS, 0, &options);
        EXPECT_EQ(options.marginX, 36);
        EXPECT_FALSE(m_style.m_geometry.HasBackgroundGrid());
        EXPECT_EQ(m_style.m_geometry.RowCount(), 1);
        EXPECT_EQ(m_style.m_geometry.ColumnCount(), 2);
        EXPECT_EQ(m_style.m_placedBoxCount, 2);
    }
}

// The lines' labels are measured by the drawing layer of the document's project.
TEST_F(NetworkChartTest, LineLabelsAreMeasuredByTheProjectsDrawingLayer)
{
    // The 7 and 11 come back below as the width of one character and the height of a label, which
    // shows that this drawing did the measuring.
    CFixedDrawing drawing(96, 7, 11);
    m_projectDrawing = &drawing;
    Tasks(2);
    Dates(2, 1, 2);
    Link(1, 2);
    m_style.m_dependencyStyle.m_label = 1; // the link type
    BuildChart();
    EXPECT_EQ(m_style.m_dependencyStyle.m_labelHeight, 11);
    ASSERT_EQ(m_style.m_linkLines.size(), 1u);
    const CLinkLine& line = m_style.m_linkLines.front();
    // An empty label would meet the width check with 0 = 7 * 0, so it is ruled out first.
    ASSERT_FALSE(line.label.empty());
    EXPECT_EQ(line.labelWidth, 7 * static_cast<int>(line.label.size()));
}

TEST_F(NetworkChartTest, BoxesLieInsideTheirCellsWithoutOverlap)
{
    Tasks(6);
    for (int task = 2; task <= 6; ++task)
        Dates(task, task, task + 1);
    Link(1, 2);
    Link(1, 3);
    Link(2, 4);
    Link(3, 4);
    Link(4, 6, 3);
    Critical(1);
    Critical(2);
    Critical(4);
    BuildChart();
    const SNetworkGeometry& g = m_style.m_geometry;
    // Strictly rising tops also mean that no row before the last has collapsed to a height of
    // zero; the columns are held to the same rule.
    for (int row = 1; row < g.RowCount(); ++row)
        EXPECT_GT(g.rowTops[static_cast<std::size_t>(row)], g.rowTops[static_cast<std::size_t>(row) - 1]);
    for (int column = 1; column < g.ColumnCount(); ++column)
        EXPECT_GT(g.columnLefts[static_cast<std::size_t>(column)], g.columnLefts[static_cast<std::size_t>(column) - 1]);
    std::vector<ChartRect> placed;
    for (int task = 1; task <= 6; ++task) {
        SCOPED_TRACE(task);
        const CTaskPosition* record = Record(task);
        ASSERT_NE(record, nullptr);
        const ChartRect box = Box(task);
        const int top = g.rowTops[static_cast<std::size_t>(record->row)];
        const int left = g.columnLefts[static_cast<std::size_t>(record->column)];
        EXPECT_GE(box.left, left);
        EXPECT_GE(box.top, top);
        EXPECT_LE(box.right, left + g.columnWidths[static_cast<std::size_t>(record->column)]);
        EXPECT_LE(box.bottom, top + g.rowHeights[static_cast<std::size_t>(record->row)]);
        // The overlap check uses this rectangle instead of the plain box. Its comparisons are
        // strict, so two rectangles that only touch along an edge do not count as overlapping.
        const ChartRect bounds = Box(task, -9);
        for (const ChartRect& other : placed)
            EXPECT_FALSE(bounds.left < other.right && other.left < bounds.right && bounds.top < other.bottom &&
                         other.top < bounds.bottom);
        placed.push_back(bounds);
    }
    // Every link is one line; consecutive route points differ in one coordinate only.
    EXPECT_EQ(m_style.m_linkLines.size(), 5u);
    for (const CLinkLine& link : m_style.m_linkLines) {
        ChartPoint points[12];
        ChartPoint anchor;
        int align = 0;
        // RouteLink writes its points into the array and returns how many there are; only that
        // many are compared, each with the one before it.
        const int count = RouteLink(anchor, align, m_style, link, m_chart, m_style.m_channelPitch, points);
        for (int i = 1; i < count; ++i)
            EXPECT_TRUE(points[i].x == points[i - 1].x || points[i].y == points[i - 1].y) << link.kind;
    }
}

TEST_F(NetworkChartTest, EmptyRowsTakeTheSmallestBoxUnlessTheyTrail)
{
    Tasks(3);
    // Rows 0, 2 and 3 are taken and row 1 stays empty. The build steps are called one by one here,
    // because a record has to lose its box between placing and measuring.
    StorePositions(m_style, {Key(1), Key(2), Key(3)}, {0, 2, 3}, {0, 0, 0});
    m_style.ApplyToChart(m_chart, &Document(), false);
    m_style.BuildChartItems(Document(), m_chart);
    const SNetworkLayoutContext context{Document(), &m_chart};
    PositionBoxes(m_style, context);
    m_records->SetRowData(m_records->FindRowOfTaskKey(Key(3)), 0); // row 3 has no measurable box
    BuildBackgroundGrid(Document(), m_style, m_chart);
    m_chart.Update(CCU_MEASUREALL);
    // A resolution of 144 makes one inch 144 units, the value the fallback sizes are checked
    // against further down.
    const auto dc = tvplatform::DeviceContext::CreateMemory(144);
    ComputeChartGeometry(*dc, m_style, context);
    // A reference, so the checks after the second ComputeChartGeometry call read the new sizes
    // without fetching them again.
    const SNetworkGeometry& g = m_style.m_geometry;
    ASSERT_EQ(g.RowCount(), 4);
    // An empty row between others keeps a minimum height, while an empty one at the end takes no
    // room. Row 3 counts as empty because its task's row data was cleared.
    EXPECT_EQ(g.rowHeights[1], g.minRowHeight) << "an empty middle row";
    EXPECT_EQ(g.rowHeights[3], 0) << "an empty last row";
    EXPECT_LT(g.minRowHeight, 144 * 3);

    // Without any box the smallest row and column are an inch.
    m_records->SetRowData(m_records->FindRowOfTaskKey(Key(1)), 0);
    m_records->SetRowData(m_records->FindRowOfTaskKey(Key(2)), 0);
    ComputeChartGeometry(*dc, m_style, context);
    EXPECT_EQ(g.minRowHeight, 144);
    EXPECT_EQ(g.minColumnWidth, 144);
}

TEST_F(NetworkLayoutTest, BackgroundGridOfGroupsAndBands)
{
    Outline({1, 2, 1, 2});
    m_style.m_groupStyle.m_show = true;
    m_style.m_bandStyle.m_show = true;
    m_style.m_bandStyle.m_field = FID_START;
    m_style.m_bandStyle.m_units = 2;
    Layout();
    // A deep group uses the last level's cell and is indented by its level.
    m_style.m_groups[1]->level = 12;
    CGridStyle grid;
    std::string text;
    int lastGroupRow = 0;
    ASSERT_TRUE(MakeBackgroundGrid(Document(), m_style, 144, grid, text, lastGroupRow));
    const SNetworkGeometry& g = m_style.m_geometry;
    EXPECT_EQ(g.topHeaderRows, 1);
    EXPECT_EQ(g.gridItemCategory, 4);
    // Rows: band header, the project's lane (its header hidden), T1 header and lane, T3 header
    // and lane, bottom band header.
    EXPECT_EQ(grid.GetRows(), 1 + 5 + 1);
    // Row 0 is the band header, 1 the project's lane, 2 and 3 header and lane of T1, 4 and 5 those
    // of T3, and 6 the bottom header. The last group row is therefore T3's lane.
    EXPECT_EQ(lastGroupRow, 5);
    const int headerRow = 2;
    const CCellStyle& deep = m_style.m_groupStyle.m_levelCells[9];
    // Level 12 has no cell of its own and takes the one at index 9, but the indent still counts
    // all twelve levels: 216 + 144 * 12 = 1944 on top of the cell's padding.
    EXPECT_EQ(grid.CellAt(headerRow, 0).m_leftPadding, deep.m_leftPadding + 216 + 144 * 12);
    // The list is indexed by grid row. The project's lane holds no network row and has span 0 like
    // a header, while T1's lane holds one.
    EXPECT_EQ(g.laneRowSpans[1], 0);
    EXPECT_EQ(g.laneRowSpans[3], 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t') + 1, 2 + grid.GetCols()) << "one part per header";
}

TEST_F(NetworkLayoutTest, KanbanHeadersShowTheWorkInProgressColours)
{
    struct SCase
    {
        int cards, limit;
        COLORREF expected; // kColorNone: the header's own fill
    };
    // Reaching the limit gives one colour and passing it another; below the limit, or with a limit
    // of 0, the header keeps its own fill. COLORREF has blue in its high byte, so 0x00A5FF is
    // orange and 0x5555FF a light red.
    const std::vector<SCase> cases = {{3, 3, 0x00A5FF}, {4, 3, 0x5555FF}, {4, 0, kColorNone}, {2, 3, kColorNone}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.cards) + " of " + std::to_string(test.limit));
        Tasks(test.cards);
        m_style.m_kanban = true;
        // The style lives through all the rounds, so each one starts again from the defaults
        // before it adds its band with the limit under test.
        m_style.m_bandStyle.ResetDefaults();
        m_style.m_bandStyle.m_show = true;
        m_style.m_bandStyle.m_field = FID_PERCENT_COMPLETE;
        m_style.m_bandStyle.AddProgressBand("Doing", 0, 0, test.limit, 3);
        Layout();
        CGridStyle grid;
        std::string text;
        int lastGroupRow = 0;
        ASSERT_TRUE(MakeBackgroundGrid(Document(), m_style, 144, grid, text, lastGroupRow));
        const COLORREF own = m_style.m_bandStyle.m_headerCell.m_bkcolor;
        EXPECT_EQ(grid.CellAt(0, 0).m_bkcolor, test.expected == kColorNone ? own : test.expected);
    }
}

// A lane's header spans every band column of its row; lane rows and band headers stay plain.
TEST_F(NetworkLayoutTest, LaneHeadersSpanTheBandColumns)
{
    Outline({1, 2, 2, 1, 2});
    m_style.m_kanban = true;
    m_style.m_groupStyle.m_show = true;
    m_style.m_bandStyle.ResetDefaults();
    m_style.m_bandStyle.m_show = true;
    m_style.m_bandStyle.m_field = FID_PERCENT_COMPLETE;
    m_style.m_bandStyle.m_empty = true;
    m_style.m_bandStyle.AddProgressBand("To do", 0, 0, 0, 1);
    m_style.m_bandStyle.AddProgressBand("Doing", 1, 50, 0, 1);
    m_style.m_bandStyle.AddProgressBand("Done", 100, 100, 0, 1);
    Layout();
    CGridStyle grid;
    std::string text;
    int lastGroupRow = 0;
    ASSERT_TRUE(MakeBackgroundGrid(Document(), m_style, 144, grid, text, lastGroupRow));
    const int columns = grid.GetCols();
    // With a single column the loop over covered cells would have nothing to check.
    ASSERT_GT(columns, 1);
    int headers = 0;
    for (int row = 0; row < grid.GetRows(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // A row counts as a lane header when its first cell owns a range. That range must stay
        // within the row and reach the last column, and every cell after the first must be
        // covered; in other rows no cell may be.
        const bool header = grid.IsRangeOwner(grid.CellIndex(row, 0));
        headers += header ? 1 : 0;
        const SSpanRect first = grid.SpanRectOfCell(grid.CellIndex(row, 0));
        EXPECT_EQ(first.top, row);
        EXPECT_EQ(first.bottom, row);
        EXPECT_EQ(first.right, header ? columns - 1 : 0);
        for (int column = 1; column < columns; ++column)
            EXPECT_EQ(grid.IsCovered(grid.CellIndex(row, column)), header);
    }
    EXPECT_EQ(headers, 2) << "the two summaries' lanes have headers";
}

// ---- Routing --------------------------------------------------------------------------------

namespace {

// Records at given cells (one group, one band) for the routing steps.
class RoutingTest : public NetworkLayoutTest
{
protected:
    // Puts task i + 1 on the i-th cell by writing the position records directly, without a layout.
    // Old records are cleared first, because a test may place several arrangements in turn. It
    // also sets m_path to 2, so a test that needs another path has to set it afterwards.
    void Place(const std::vector<std::pair<int, int>>& cells)
    {
        Tasks(static_cast<int>(cells.size()));
        m_style.m_positions.clear();
        m_style.m_dependencyStyle.m_path = 2;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            auto record = std::make_unique<CTaskPosition>();
            record->uid = Key(static_cast<int>(i) + 1);
            record->rowIndex = static_cast<int>(i) + 1;
            record->row = cells[i].first;
            record->column = cells[i].second;
            m_style.m_positions.push_back(std::move(record));
        }
    }
    // Runs the routing steps up to the final kinds. The order matters: the records must exist
    // before ClassifyLinks can give them kinds, and FixLinkKinds then works on those kinds from
    // the list alone.
    LinkLineList Classified()
    {
        LinkLineList links;
        BuildLinkRecords(m_style, links, Document());
        ClassifyLinks(m_style, links, Document());
        FixLinkKinds(links);
        return links;
    }
    // Gives -1 when no line joins the two tasks, a value that none of the expected kinds has.
    int KindOf(const LinkLineList& links, int predecessor, int successor) const
    {
        for (const CLinkLine& link : links)
            if (link.predecessor == Key(predecessor) && link.successor == Key(successor))
                return link.kind;
        return -1;
    }
};

} // namespace

TEST_F(RoutingTest, KindsOfFinishToStartLines)
{
    {
        SCOPED_TRACE("the free next cell of the row");
        Place({{0, 0}, {0, 1}});
        Link(1, 2);
        EXPECT_EQ(KindOf(Classified(), 1, 2), 0);
    }
    {
        SCOPED_TRACE("two into the next column");
        Place({{0, 0}, {1, 1}, {2, 1}});
        Link(1, 2);
        Link(1, 3);
        const LinkLineList links = Classified();
        EXPECT_EQ(KindOf(links, 1, 2), 3);
        EXPECT_EQ(KindOf(links, 1, 3), 3);
    }
    {
        SCOPED_TRACE("beside a line routed through the right channel");
        Place({{0, 0}, {1, 1}, {2, 1}, {0, 2}, {2, 3}});
        Link(1, 2);
        Link(1, 3);
        Link(1, 5);
        // Tasks 1, 2 and 3 stand on the same cells as in the arrangement before, where both lines
        // had kind 3. The added line from 1 to 5 takes kind 1 and turns the other two into kind 2.
        const LinkLineList links = Classified();
        EXPECT_EQ(KindOf(links, 1, 5), 1);
        EXPECT_EQ(KindOf(links, 1, 2), 2);
        EXPECT_EQ(KindOf(links, 1, 3), 2);
    }
}

TEST_F(RoutingTest, ConnectorTextsAreCutToTheLimit)
{
    Place({{0, 0}});
    CProjectRecords& records = *m_records;
    // Tasks 2 and 3 have no box: their lines end in connectors with their names.
    records.CreateTaskData(2, 2, 1, -1);
    records.CreateTaskData(3, 3, 1, -1);
    records.GetTaskDataAt(2)->SetText(FID_NAME, "Foundation works");
    records.GetTaskDataAt(3)->SetText(FID_NAME, "");
    Link(1, 2);
    Link(1, 3);
    m_style.m_dependencyStyle.m_hidden = true;
    m_style.m_dependencyStyle.m_hiddenField = FID_NAME;
    m_style.m_dependencyStyle.m_limit = true;
    // The limit counts the kept characters and not the dots: the 10 letters of Foundation stay and
    // three dots follow. An empty name becomes a single space.
    m_style.m_dependencyStyle.m_limitCount = 10;
    LinkLineList links;
    BuildLinkRecords(m_style, links, Document());
    ASSERT_EQ(links.size(), 2u);
    // The non-critical lines stand newest first.
    EXPECT_EQ(links[1].connector, "Foundation...");
    EXPECT_EQ(links[0].connector, " ");
    EXPECT_EQ(links[0].kind, 16) << "routed, at the predecessor";
    // No box exists at the successor's end, so there is no item to point to.
    EXPECT_EQ(links[0].successorItem, 0u);
}

TEST(NetworkRoutingTracks, TouchingSegmentsShareATrackOnlyAtTheStart)
{
    struct SCase
    {
        const char* name;
        int from, to;
        int track;
    };
    // The first line covers rows 0 to 2, and each second line also spans two rows, so the tie
    // leaves the first one in front on track 0. The second shares that track when it starts at 2
    // or later, but a line from -2 to 0 touches at its own end and moves to track 1.
    const std::vector<SCase> cases = {{"touching at the later one's start", 2, 4, 0},
                                      {"touching at its end", -2, 0, 1},
                                      {"apart", 3, 5, 0},
                                      {"overlapping", 1, 3, 1}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        LinkLineList links(2);
        for (int i = 0; i < 2; ++i) {
            CLinkLine& link = links[static_cast<std::size_t>(i)];
            // Four different keys keep the lines without a common end, so spans and extents alone
            // decide.
            link.predecessor = static_cast<TaskKey>(10 + i);
            link.successor = static_cast<TaskKey>(20 + i);
            link.kind = 2;
            link.predecessorColumn = 0;
            link.successorColumn = 1;
        }
        links[0].predecessorRow = 0;
        links[0].successorRow = 2;
        links[0].segments[0] = {0, 0, 4, 0, 2};
        links[1].predecessorRow = test.from;
        links[1].successorRow = test.to;
        links[1].segments[0] = {0, 0, 4, test.from, test.to};
        AssignTracks(links);
        EXPECT_EQ(links[0].segments[0].track, 0);
        EXPECT_EQ(links[1].segments[0].track, test.track);
    }
}

TEST_F(RoutingTest, LabelsIntoOneSuccessorStackAboveIt)
{
    Place({{0, 0}});
    LinkLineList links(5);
    const std::vector<std::string> labels{"FS", "SS", "FF", "", ""};
    for (std::size_t i = 0; i < links.size(); ++i) {
        CLinkLine& link = links[i];
        link.predecessor = static_cast<TaskKey>(100 + i);
        link.successor = 7;
        link.kind = 17;
        link.label = labels[i];
        link.predecessorRow = 0;
        link.successorRow = 3;
        link.successorColumn = 2;
        // The first value runs from 5 down to 1 along the list, while the slots expected below
        // rise from 1. The first three lines have text and take a slot each; the last two are
        // empty and both get 4.
        link.segments[0] = {static_cast<int>(links.size() - i), 2, 3, 3, 3};
    }
    // A line of kind 0 into the same successor joins the list but must not shift the others'
    // slots. It is added before the call, because sortList holds pointers to link lines.
    CLinkLine plain;
    plain.successor = 7;
    plain.kind = 0;
    links.push_back(plain);
    std::vector<CLinkLine*> sortList;
    // Set after Place, which leaves the path at 2.
    m_style.m_dependencyStyle.m_path = 1;
    ReserveLabelSpace(m_style, links, 10, m_chart, sortList);
    std::vector<int> slots;
    for (std::size_t i = 0; i < 5; ++i)
        slots.push_back(links[i].slot);
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 4})) << "lines without text share one";
}

TEST_F(NetworkChartTest, ApplyingTheStyleToTheChart)
{
    Tasks(3);
    m_style.m_bkcolor = 0x336699;
    m_style.ApplyToChart(m_chart, &Document(), false);
    EXPECT_EQ(m_style.m_calloutBoxStyleBase, 3) << "summaries, tasks, the background grid, then callouts";
    EXPECT_EQ(m_chart.GetLayoutMode(), 1);
    EXPECT_EQ(m_chart.GetBackgroundColor(), 0x336699u);
    // One band is enough to make the chart ignore m_bkcolor. It is removed again before
    // BuildChart, so the override checks run on a chart without it.
    m_style.m_bands.push_back(std::make_unique<CBand>());
    m_style.ApplyToChart(m_chart, &Document(), false);
    EXPECT_EQ(m_chart.GetBackgroundColor(), 0xFFFFFFu) << "bands draw on white";
    m_style.m_bands.clear();

    BuildChart();
    m_style.RebuildOverrideBlob(m_chart, Document());
    // A chart whose boxes all follow the style writes no box entries, though the nd_diff part is
    // still there.
    EXPECT_EQ(m_style.GetOverrides().find("boxdiff"), std::string::npos) << m_style.GetOverrides();
    EXPECT_NE(m_style.GetOverrides().find("nd_diff"), std::string::npos);
    // A box with a border of its own gets one entry, which a new chart takes over.
    CBorderStyle border;
    border.m_color = 0x123456;
    border.m_width = 40;
    ApplyBorderStyleToItem(m_chart.GetSafeHwnd(), ItemOfTask(2), border);
    m_style.RebuildOverrideBlob(m_chart, Document());
    // Kept to compare with the text written after a rebuild. Equal texts mean the border survived
    // the whole way: written out, chart built anew, overrides applied, written out again.
    const std::string text = m_style.GetOverrides();
    EXPECT_NE(text.find("id=\"" + std::to_string(Key(2)) + "\""), std::string::npos) << text;
    BuildChart();
    EXPECT_TRUE(m_style.ApplyOverridesToChart(Document(), m_chart));
    m_style.RebuildOverrideBlob(m_chart, Document());
    EXPECT_EQ(m_style.GetOverrides(), text);
}

TEST_F(NetworkChartTest, PagedLanesKeepTheirHeaderRowsOffPageBreaks)
{
    // Three summaries with four tasks each in a chain, one lane per summary, on pages two
    // chart inches high: every header row of the grid lies on one page.
    std::vector<int> levels;
    for (int group = 0; group < 3; ++group)
        levels.insert(levels.end(), {1, 2, 2, 2, 2});
    Outline(levels);
    // Each summary with its children takes five tasks, so the first children are 2, 7 and 12. The
    // links join the children in pairs: 2 to 3 and 4 to 5 in the first group.
    for (const int first : {2, 7, 12}) {
        Link(first, first + 1);
        Link(first + 2, first + 3);
    }
    m_style.m_groupStyle.m_show = true;
    m_style.m_arrangement = 0;
    const int units = m_chart.GetUnitsPerInch();
    SChartPageGrid pages;
    pages.pageFlag = 1;
    for (int& value : pages.pages)
        value = 2 * 1440;
    m_chart.SetPageGrid(pages);
    BuildChart();
    const SNetworkGeometry& g = m_style.m_geometry;
    ASSERT_TRUE(g.HasBackgroundGrid());
    std::vector<std::int32_t> widths(static_cast<std::size_t>(g.gridColumnCount)),
        heights(static_cast<std::size_t>(g.gridRowCount));
    m_chart.GetGridSizes(widths, heights);
    const long long page = 2LL * units;
    long long start = 0;
    int headers = 0;
    for (std::size_t row = 0; row < heights.size(); ++row) {
        const long long end = start + heights[row];
        // Span 0 alone is not enough: hidden rows have no height, and a row as tall as a page
        // could not be kept off a break.
        if (g.laneRowSpans[row] == 0 && heights[row] > 0 && heights[row] < page) {
            ++headers;
            // The end is exclusive, hence the - 1. With a page of 288, a row from 270 to 288 lies
            // on page 0, but 288 / 288 would already give 1.
            EXPECT_EQ(start / page, (end - 1) / page) << "grid row " << row << " from " << start << " to " << end;
        }
        start = end;
    }
    EXPECT_GE(headers, 3);
    // On a single page no header could meet a break and the loop would prove nothing.
    EXPECT_GT(start, page) << "the chart spans more than one page";
}

TEST_F(NetworkChartTest, RefreshingABoxFollowsItsTaskAndKeepsItsOwnFormat)
{
    CProjectRecords& records = Tasks(2);
    m_style.m_borderPolicy = m_style.m_borderFillPolicy = m_style.m_borderShadowPolicy = 2; // progress
    m_style.m_borderStyles[29].m_bkcolor = 0xAAAAAA; // task not started
    m_style.m_borderStyles[29].m_color = 0x000001;
    m_style.m_borderStyles[34].m_bkcolor = 0x00FF00; // task completed
    m_style.m_borderStyles[34].m_color = 0x000002;
    BuildChart();
    const ChartItemHandle item = ItemOfTask(2);
    // Reads the border back from the chart on each call, so every check sees the box as it stands
    // at that moment.
    const auto borderOf = [this](ChartItemHandle box) {
        CBorderStyle border;
        EXPECT_TRUE(ReadBorderStyleFromItem(border, box, m_chart.GetSafeHwnd()));
        return border;
    };
    EXPECT_EQ(borderOf(item).m_bkcolor, 0xAAAAAAu);
    // Copies the box's present border and changes the colour alone. The fill still equals that of
    // the category, which is why the refresh may replace the one and has to keep the other.
    CBorderStyle own = borderOf(item);
    own.m_color = 0x0000FF;
    ApplyBorderStyleToItem(m_chart.GetSafeHwnd(), item, own);

    CTaskData* task = records.GetTaskDataAt(2);
    // Full progress moves the task from the category at index 29 to the one at 34, so both fill
    // and colour have a new value to offer.
    task->SetPercent(FID_PERCENT_COMPLETE, 100);
    task->SetText(FID_NAME, "Done");
    m_style.RefreshItem(m_chart, item, Document(), false);
    EXPECT_EQ(borderOf(item).m_bkcolor, 0x00FF00u) << "the category's fill follows the new category";
    EXPECT_EQ(borderOf(item).m_color, 0x0000FFu) << "the box's own colour stays";
    const int row = records.FindRowOfTaskKey(Key(2));
    EXPECT_EQ(ItemText(item), Document().FormatRowField(m_style.m_fieldSets[1], row));
    EXPECT_NE(ItemText(item).find("Done"), std::string::npos);
    const ChartItemRecord flags = ItemRecord(item, CCIF_PROGRESS1 | CCIF_PROGRESS2);
    EXPECT_EQ(flags.progress1, 1);
    EXPECT_EQ(flags.progress2, 1);

    records.GetTaskDataAt(1)->SetText(FID_NAME, "First");
    // Task boxes do not belong to box style 0, so the new name must not show yet; the refresh of
    // all items then brings it in.
    m_style.RefreshItemTexts(m_chart, Document(), 0);
    EXPECT_EQ(ItemText(ItemOfTask(1)).find("First"), std::string::npos) << "box style 0 holds no task box";
    m_style.RefreshAllItems(m_chart, Document());
    EXPECT_NE(ItemText(ItemOfTask(1)).find("First"), std::string::npos);

    m_style.ApplyBorderStylesToItems(m_chart, Document());
    EXPECT_EQ(borderOf(item).m_color, 0x000002u) << "the box format command overwrites the own colour";
}

TEST_F(NetworkLayoutTest, LegendListsTheCategoriesOfBoxesWithACell)
{
    for (const int projectKind : {0, 1}) {
        SCOPED_TRACE(projectKind);
        CNetworkViewStyle style;
        style.m_projectKind = projectKind;
        style.m_borderPolicy = 1;     // flags
        style.m_borderFillPolicy = 0; // criticalpath
        style.m_borderShadowPolicy = 1;
        std::vector<std::uint16_t> categories, expected;
        // Without a document the whole range of each policy is listed. The border's flags 7 to 28
        // come first, then the fill's categories; the shadow repeats the border's policy and adds
        // nothing. That makes 22 + 7 = 29 entries for kind 0 and 28 for kind 1.
        style.CollectLegendCategories(categories, nullptr);
        for (int c = 7; c <= 28; ++c)
            expected.push_back(static_cast<std::uint16_t>(c));
        for (int c = 0; c <= (projectKind == 1 ? 5 : 6); ++c)
            expected.push_back(static_cast<std::uint16_t>(c));
        EXPECT_EQ(categories, expected);
    }
    // With a document: no box has a cell before a layout, so nothing is listed.
    Tasks(2);
    std::vector<std::uint16_t> categories;
    m_style.CollectLegendCategories(categories, &Document());
    EXPECT_TRUE(categories.empty());
    Layout();
    m_style.CollectLegendCategories(categories, &Document());
    EXPECT_FALSE(categories.empty());
}
