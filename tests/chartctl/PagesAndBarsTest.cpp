/*
 * Checks page fitting, bars, drawing, pictures and the row messages of a chart. Nearly all of it
 * goes through messages to the fixture's chart, with the results read from the window's own lists
 * or from the records the messages fill in. The table tests for rows follow one pattern: build a
 * known chart, send one record, and compare a text or number summary with the expected one; a
 * refused record must leave the summary as it was. One test runs a long seeded sequence of row
 * shifts against a simple model kept beside the chart.
 */
#include "ChartFixture.h"

#include "graphics/Bitmap.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vandrel;
using tvplatform::PointI;
using tvplatform::RectI;

namespace {

// Makes first, middle and last pages the same square size, with one alignment for both directions,
// so a test can reckon page breaks as plain multiples. Sizes are in twips, 1440 to the inch.
void SetPages(ChartFixture& f, tvplatform::WindowHandle chart, int twips, int align, int pageFlag)
{
    ChartPageGridRecord pages;
    pages.mask = CCPF_SIZES | CCPF_ALIGN;
    pages.firstWidth = pages.middleWidth = pages.lastWidth = twips;
    pages.firstHeight = pages.middleHeight = pages.lastHeight = twips;
    pages.horzAlign = pages.vertAlign = align;
    pages.pageFlag = pageFlag;
    pages.breakPenStyle = 0;
    pages.breakColor = 0x0000FF;
    tvplatform::SendWindowMessage(chart, CCM_SETPAGEGRID, 0, reinterpret_cast<tvplatform::LParam>(&pages));
    (void)f;
}

} // namespace

TEST_F(ChartFixture, ChartIsWidenedToWholePagesAndCentred)
{
    SetPages(*this, m_chart, 1440, 1, 0);  // one inch: 144 units
    ChartPageGridRecord read;
    read.mask = CCPF_SIZES | CCPF_ALIGN;
    // The same mask is used for reading back, so the sizes and alignment come from the chart and
    // not from the record's defaults.
    Send(CCM_GETPAGEGRID, 0, &read);
    EXPECT_EQ(read.middleWidth, 1440);
    EXPECT_EQ(read.horzAlign, 1);
    CTreeChartWnd& wnd = Window();
    wnd.SetExtent(RectI{0, 0, 360, 100});  // two and a half pages wide
    wnd.FitWholePages();
    // 360 units need three pages of 144, which is 432. The spare 72 is split evenly, giving -36 to
    // 396. The height of 100 grows to one page, and its spare 44 gives -22 to 122.
    EXPECT_EQ(wnd.m_extent, (RectI{-36, -22, 396, 122}));
}

TEST_F(ChartFixture, BoxesMoveOffVerticalPageBreaks)
{
    SetPages(*this, m_chart, 1440 * 3, 0, 1);  // pages three inches wide
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    // Twelve boxes side by side are there to spread over several pages, so that some of them meet
    // a break.
    for (int i = 0; i < 12; ++i) {
        std::string text = "Task number " + std::to_string(i);
        Insert(root, text.c_str());
    }
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    CTreeChartWnd& wnd = Window();
    // 4320 twips are three inches, and at 144 units to the inch that is 432.
    int page = 432, g = 14;
    RectI extent = wnd.m_extent;
    int breaks = 0;
    for (CTreeItem* item = wnd.FirstDisplayed(); item; item = wnd.NextDisplayed(item)) {
        RectI b = item->BoundsWithOutline(wnd.m_styles);
        // A box of 418 units or more is left out, as it has too little room between two breaks to
        // be moved clear of them.
        if (b.Width() >= page - g)
            continue;
        // Breaks are counted from the left edge of the extent, not from 0, because fitting to
        // whole pages can move that edge.
        for (int x = extent.left + page; x < extent.right; x += page) {
            // Both comparisons are strict: a box may touch a break with either edge, but not lie
            // across it.
            EXPECT_FALSE(b.left < x && x < b.right) << item->m_text << " crosses " << x;
            // Counts boxes that start from 0 to 14 units past a break. Without this count the test
            // would also pass on a chart where no box ever came near one.
            if (b.left >= x && b.left < x + g + 1)
                ++breaks;
        }
    }
    EXPECT_GT(breaks, 0);  // some box was moved to just past a break
    EXPECT_EQ(extent.Width() % page, 0);  // fitted to whole pages as well
}

TEST_F(ChartFixture, BarHitTestingAndRectangles)
{
    Send(CCM_SETZOOM, 0, 100);
    Window().SetExtent(RectI{0, 0, 1000, 1000});
    ChartBarRecord bar;
    // Two bars of row 7 at the same height, 100 to 150 and 200 to 260. The gap between them lets
    // the later query for the whole row be told apart from either bar.
    bar.rowId = 7;
    bar.index = 0;
    bar.rect = {100, 100, 150, 120};
    Send(CCM_ADDBAR, 0, &bar);
    bar.index = 1;
    bar.rect = {200, 100, 260, 120};
    Send(CCM_ADDBAR, 0, &bar);
    struct Case
    {
        const char* name;
        PointI chart;
        int result;
        int part;
    };
    // Near misses still count as a hit, and the part tells where: x 97 is 3 units before the bar's
    // left edge at 100 and gives 1, x 153 is 3 units past the right edge at 150 and gives 2.
    // Inside gives 0, so a miss has to be told by the -1 and not by the part.
    const Case cases[] = {
        {"3 units left of the bar", {97, 110}, 7, 1},
        {"inside", {120, 110}, 7, 0},
        {"right of the bar", {153, 110}, 7, 2},
        {"nothing", {175, 300}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartPoint p{c.chart.x, c.chart.y};
        // The cases are written in chart units but the hit test takes client positions. The point
        // is converted in place, and the result depends on the zoom and extent set above.
        Send(CCM_CHARTTOCLIENT, 0, &p);
        ChartBarHitRecord hit;
        hit.x = p.x;
        hit.y = p.y;
        EXPECT_EQ(Send(CCM_HITTESTBAR, 0, &hit), c.result);
        EXPECT_EQ(hit.part, c.part);
        EXPECT_EQ(hit.rowId, c.result);
    }
    ChartBarHitRecord all;
    all.rowId = 7;
    // Index -2 asks for the rectangle around all bars of the row: left 100 comes from the first
    // bar and right 260 from the second.
    all.index = -2;
    EXPECT_EQ(Send(CCM_GETBARRECT, 0, &all), 7);
    EXPECT_EQ(all.rect.left, 100);
    EXPECT_EQ(all.rect.right, 260);
    ChartBarHitRecord none;
    none.rowId = 8;
    none.index = -2;
    // A row without bars answers -1 and leaves a rectangle of no width.
    EXPECT_EQ(Send(CCM_GETBARRECT, 0, &none), -1);
    EXPECT_EQ(none.rect.right - none.rect.left, 0);
    ChartBarHitRecord missing;
    missing.rowId = 7;
    // The row exists but has no bar with index 5. That is a miss as well, and the part is set to
    // -1.
    missing.index = 5;
    EXPECT_EQ(Send(CCM_GETBARRECT, 0, &missing), -1);
    EXPECT_EQ(missing.part, -1);
}

// Part 3 is the text area of a box on show: once its parent is collapsed, the box's bar is no
// longer found there, with or without the paint index.
TEST_F(ChartFixture, BarHitTestFindsTheLinkedBoxOnlyWhileItShows)
{
    const ChartItemHandle parent = Insert(CCI_ROOT, "Parent");
    const ChartItemHandle child = Insert(parent, "Child");
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    const vandrel::CTreeItem* box = Window().ItemFromHandle(child);
    ASSERT_NE(box, nullptr);
    const RectI text = box->TextRect();
    ChartBarRecord bar;
    bar.rowId = 3;
    bar.index = 0;
    bar.item = child;
    // The bar lies 400 units to the right of the text, so a hit in the middle of the text can come
    // only through the item the bar is linked to.
    bar.rect = {text.right + 400, text.top, text.right + 450, text.top + 10};
    Send(CCM_ADDBAR, 0, &bar);
    // Returns the part, or -1 for a miss. The point is taken from the text area as it was before
    // the collapse, so later calls probe the place where the box used to be.
    auto hitAt = [&](bool indexed) {
        Window().m_paintIndexOn = indexed;
        ChartPoint p{(text.left + text.right) / 2, (text.top + text.bottom) / 2};
        Send(CCM_CHARTTOCLIENT, 0, &p);
        ChartBarHitRecord hit;
        hit.x = p.x;
        hit.y = p.y;
        const int row = static_cast<int>(Send(CCM_HITTESTBAR, 0, &hit));
        return row < 0 ? -1 : hit.part;
    };
    EXPECT_EQ(hitAt(true), 3);
    EXPECT_EQ(hitAt(false), 3);
    // The parent is collapsed and not deleted: the child and its bar still exist, and only the
    // child's being hidden may change the answer.
    Window().CollapseItem(Window().ItemFromHandle(parent));
    Window().Relayout();
    EXPECT_EQ(hitAt(true), -1);
    EXPECT_EQ(hitAt(false), -1);
    // The last probe left the paint index off, so it is switched on again.
    Window().m_paintIndexOn = true;
}

TEST_F(ChartFixture, DrawChartInBlackAndWhiteLeavesTheScreenInColour)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartBorderRecord border;
    border.mask = CCBF_BKCOLOR;
    border.backColor = 0x20C0F0;
    Send(CCM_SETITEMBORDER, root, &border);
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    RectI box = Window().ItemFromHandle(root)->m_boxRect;
    // Draws into a bitmap with a margin of 20 around the box. The shifted origin puts the box's
    // corner at pixel (20, 20), so pixel (23, 23) lies 3 units inside it, in the background near
    // the corner.
    auto draw = [&](int mode) {
        tvplatform::Bitmap picture(box.Width() + 40, box.Height() + 40);
        // The fill is neither of the two expected colours, so a box that was not drawn fails in
        // both modes.
        picture.Fill(0x123456);
        tvplatform::DeviceContext dc(picture);
        dc.SetWindowOrg(box.left - 20, box.top - 20);
        ChartDrawRecord record;
        record.dc = &dc;
        record.rect = {box.left - 20, box.top - 20, box.right + 20, box.bottom + 20};
        record.colorMode = mode;
        Send(CCM_DRAWCHART, 0, &record);
        return picture.PixelAt(23, 23);
    };
    // Black and white comes first, so the colour drawing after it also shows that the mode did not
    // stick.
    EXPECT_EQ(draw(1), 0xFFFFFFu);  // a background colour in black and white
    EXPECT_EQ(draw(0), 0x20C0F0u);
    EXPECT_EQ(Window().m_styles.m_colors.m_colorMode, 0);
}

// The first argument of the picture message picks the action: 0 writes a picture to the stream, 1
// reads one and appends it to the chart, 4 removes the chart's pictures.
TEST_F(ChartFixture, PicturesAreStoredAsPngAndAppended)
{
    tvtest::TempDir dir;
    tvplatform::Bitmap source(60, 30);
    source.Fill(0x00FF00);
    // Kept in a variable because the record holds just a pointer to the characters. A temporary
    // string would be gone before the message is sent.
    std::string file = (dir / "p.png").string();
    ASSERT_TRUE(source.SavePng(file));
    tvplatform::MemoryStream stream;
    ChartPictureRecord record;
    record.fileName = file.c_str();
    record.stream = &stream;
    ASSERT_EQ(Send(CCM_PICTURE, 0, &record), 1);
    EXPECT_EQ(record.width, 90);  // 60 pixels at 96 dpi in 144 units per inch
    EXPECT_EQ(record.height, 45);
    // The first four bytes of a PNG file. The hex escape ends before the P, as P is not a hex
    // digit.
    EXPECT_EQ(stream.Bytes().compare(0, 4, "\x89PNG"), 0);
    // Writing to the stream does not add the picture to the chart. That happens when the stream is
    // read back below.
    EXPECT_TRUE(Window().m_pictures.empty());
    ChartPictureRecord read;
    read.stream = &stream;
    ASSERT_EQ(Send(CCM_PICTURE, 1, &read), 1);
    ASSERT_EQ(Window().m_pictures.size(), 1u);
    EXPECT_EQ(Window().m_pictures[0]->PixelAt(5, 5), 0x00FF00u);
    ChartPictureRecord fromBitmap;
    // A bitmap can be the source in place of a file name, and it is written to a stream of its
    // own.
    fromBitmap.bitmap = &source;
    tvplatform::MemoryStream second;
    fromBitmap.stream = &second;
    EXPECT_EQ(Send(CCM_PICTURE, 0, &fromBitmap), 1);
    ChartPictureRecord missing;
    std::string none = (dir / "none.png").string();
    missing.fileName = none.c_str();
    missing.stream = &second;
    // A file that does not exist gives 0, even though the record has a stream to write to.
    EXPECT_EQ(Send(CCM_PICTURE, 0, &missing), 0);
    Send(CCM_PICTURE, 4, 0);
    EXPECT_TRUE(Window().m_pictures.empty());
}

// Rows opened or closed at a place: boxes, bars and whole lines at or below it move, the rows
// after it are renumbered, the bars of closed rows go; a line across the place stays for its
// caller to route again; a record that would move anything too far is refused whole.
TEST_F(ChartFixture, ShiftingRowsMovesWhatLiesBelowThePlace)
{
    // Four rows of 100 units: an item (its value the row) and a bar each, lines 1 → 2, 2 → 4 and
    // 3 → 4 running from one bar to the other.
    auto build = [&] {
        // Deleting the root takes the rows' items and, with them, the lines between those items.
        // Bars outlive their items, so they need the separate message that follows.
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        Send(CCM_CLEARBARS);
        ChartItemHandle root = Insert(CCI_ROOT, "Root");
        // The root fills place 0, so a row's number is also the index of its item.
        std::vector<ChartItemHandle> items{root};
        for (int row = 1; row <= 4; ++row) {
            const ChartItemHandle item = Insert(root, "Row");
            ChartItemRecord value;
            value.mask = CCIF_PARAM;
            value.item = item;
            value.lParam = row;
            Send(CCM_SETITEM, 0, &value);
            // For row 1 this gives a box from 110 to 140, a bar from 120 to 130 and lines at y
            // 125, so each kind of object has its own number in the summary.
            const ChartRect rect{0, 100 * row + 10, 50, 100 * row + 40};
            Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&rect), static_cast<tvplatform::LParam>(item));
            ChartBarRecord bar;
            bar.rowId = row;
            bar.index = 0;
            bar.rect = {0, 100 * row + 20, 40, 100 * row + 30};
            bar.item = item;
            Send(CCM_ADDBAR, 0, &bar);
            items.push_back(item);
        }
        for (auto [from, to] : {std::pair{1, 2}, std::pair{2, 4}, std::pair{3, 4}}) {
            // The line leaves at the height of one row's bar and ends at that of the other, so its
            // first and last y show whether each end moved.
            const ChartPoint points[] = {{40, 100 * from + 25}, {45, 100 * from + 25}, {45, 100 * to + 25}};
            ChartLinkRecord link;
            link.first = items[static_cast<std::size_t>(from)];
            link.second = items[static_cast<std::size_t>(to)];
            link.routeKind = 1;
            link.pointCount = 3;
            link.points = points;
            Send(CCM_ADDLINK, 0, &link);
        }
    };
    // Each item's value and box top, each bar's row and top, each line's first and last y.
    auto shown = [&] {
        std::vector<std::string> lines;
        // The value is asked through ItemValue and not read from the item, as renumbering may
        // still be pending there.
        for (const CTreeItem* item = Window().m_root->m_firstChild; item; item = item->m_next)
            lines.push_back("item " + std::to_string(Window().ItemValue(*item)) + " " + std::to_string(item->m_boxRect.top));
        for (const auto& bar : Window().m_bars)
            lines.push_back("bar " + std::to_string(bar->m_rowId) + " " + std::to_string(bar->m_rect.top));
        for (const auto& link : Window().m_links)
            lines.push_back("line " + std::to_string(link->m_routePoints.front().y) + " " +
                            std::to_string(link->m_routePoints.back().y));
        return lines;
    };
    build();
    const std::vector<std::string> before = shown();
    ASSERT_EQ(before, (std::vector<std::string>{"item 1 110", "item 2 210", "item 3 310", "item 4 410", "bar 1 120",
                                                "bar 2 220", "bar 3 320", "bar 4 420", "line 125 225", "line 225 425",
                                                "line 325 425"}));
    // Row tops before and after: rows 3 and 4 a row lower, then a row higher (row 2 closed), or
    // one unit lower and two units higher.
    const std::int32_t tops[] = {300, 400}, lower[] = {400, 500}, higher[] = {200, 300}, uneven[] = {301, 398};
    // The second top of the far table moves by one unit more than the limit, while the first does
    // not move at all. The whole record must still be refused.
    const std::int32_t unordered[] = {400, 300}, tooFar[] = {300, 400 + kMaxRowShift + 1};
    struct Case
    {
        const char* name;
        // The fields in order are the number of tops, the tops before, the tops after, the first
        // row to renumber and the amount added to it.
        ChartShiftRecord shift;
        bool nullRecord;
        tvplatform::LResult answer;
        std::vector<std::string> after; // empty: as before
    };
    const Case cases[] = {
        {"a row opened above row 3",
         {2, tops, lower, 3, 1},
         false,
         1,
         {"item 1 110", "item 2 210", "item 4 410", "item 5 510", "bar 1 120", "bar 2 220", "bar 4 420", "bar 5 520",
          "line 125 225", "line 225 425", "line 425 525"}},
        {"row 2 closed: its bar goes, the rows after it move up",
         {2, tops, higher, 3, -1},
         false,
         1,
         {"item 1 110", "item 2 210", "item 2 210", "item 3 310", "bar 1 120", "bar 2 220", "bar 3 320",
          "line 125 225", "line 225 425", "line 225 325"}},
        {"each row by its own move, a line point by point",
         {2, tops, uneven, 0, 0},
         false,
         1,
         {"item 1 110", "item 2 210", "item 3 311", "item 4 408", "bar 1 120", "bar 2 220", "bar 3 321", "bar 4 418",
          "line 125 225", "line 225 425", "line 326 423"}},
        {"rows renumbered, nothing moved",
         {0, nullptr, nullptr, 2, 5},
         false,
         1,
         {"item 1 110", "item 7 210", "item 8 310", "item 9 410", "bar 1 120", "bar 7 220", "bar 8 320", "bar 9 420",
          "line 125 225", "line 225 425", "line 325 425"}},
        {"moved too far", {2, tops, tooFar, 0, 0}, false, 0, {}},
        {"tops that do not ascend", {2, unordered, lower, 0, 0}, false, 0, {}},
        {"a count without tables", {2, nullptr, nullptr, 0, 0}, false, 0, {}},
        {"a negative count", {-1, tops, lower, 0, 0}, false, 0, {}},
        {"renumbered too far", {0, nullptr, nullptr, 0, -kMaxRowShift - 1}, false, 0, {}},
        {"no record", {}, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since an accepted shift changes positions, row numbers and
        // bars together.
        build();
        EXPECT_EQ(Send(CCM_SHIFTROWS, 0, c.nullRecord ? nullptr : &c.shift), c.answer);
        EXPECT_EQ(shown(), c.after.empty() ? before : c.after);
    }
}

// Row shifts one after another, more of them than the chart keeps pending before every item's
// value takes them, with items added and values set between: each item's value, as the item
// messages answer it, and each bar's row are what renumbering everything at every shift gives.
TEST_F(ChartFixture, RowShiftsInARowRenumberAsEachAlone)
{
    // A fixed seed repeats the same sequence on each run with the same standard library, so a
    // failing round can be reached again.
    std::mt19937 rng(29);
    const ChartItemHandle root = Insert(CCI_ROOT, "Root");
    // The model the chart is held against: each item with the value it should have, and the row of
    // each bar in ascending order.
    std::vector<std::pair<ChartItemHandle, int>> values;  // item, value expected
    std::vector<int> barRows;
    auto setValue = [&](ChartItemHandle item, int value) {
        ChartItemRecord record;
        record.mask = CCIF_PARAM;
        record.item = item;
        record.lParam = value;
        Send(CCM_SETITEM, 0, &record);
    };
    // Adds an item for the row and gives the row a single bar. Both the chart and the model are
    // changed, and the two must stay in step.
    auto addRow = [&](int row) {
        const ChartItemHandle item = Insert(root, "Row");
        setValue(item, row);
        values.push_back({item, row});
        ChartBarRecord bar;
        bar.rowId = row;
        bar.item = item;
        bar.rect = {0, 10 * row, 40, 10 * row + 5};
        std::vector<std::int32_t> rows{row};
        ChartRowBarsRecord record;
        record.rowCount = 1;
        record.rows = rows.data();
        record.barCount = 1;
        record.bars = &bar;
        Send(CCM_REPLACEROWBARS, 0, &record);
        // The row's bars, if it had some already, give way to the new one.
        std::erase(barRows, row);
        // Inserting at the upper bound keeps the list ascending, the order in which the chart is
        // expected to hold its bars.
        barRows.insert(std::upper_bound(barRows.begin(), barRows.end(), row), row);
    };
    for (int row = 1; row <= 40; ++row)
        addRow(row);
    // Rows start out as 1 to 40 but shifts may name 0 to 50, so places before the first and after
    // the last row occur. A delta of 0 is allowed too and must change nothing.
    std::uniform_int_distribution<int> rowOf(0, 50), deltaOf(-3, 3);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int row = rowOf(rng), delta = deltaOf(rng);
        ChartShiftRecord shift;
        // Without tables of tops the shift only renumbers and moves nothing.
        shift.row = row;
        shift.rowDelta = delta;
        ASSERT_EQ(Send(CCM_SHIFTROWS, 0, &shift), 1);
        for (auto& [item, value] : values)
            if (value >= row)
                value += delta;
        // A negative delta closes the rows just before the place: with row 10 and delta -3, the
        // bars of 7, 8 and 9 go, and 10 then becomes 7. This must come before the renumbering
        // below, or the bars just moved to 7, 8 and 9 would be removed in their stead. Items are
        // not removed, so several may end up with one value.
        if (delta < 0)
            std::erase_if(barRows, [&](int r) { return r >= row + delta && r < row; });
        for (int& r : barRows)
            if (r >= row)
                r += delta;
        if (round % 7 == 3)
            addRow(rowOf(rng));
        // Sets a value in the middle of the sequence. Shifts sent before this must not be applied
        // to the new value, while those sent later must be.
        if (round % 11 == 5) {
            values[static_cast<std::size_t>(round) % values.size()].second = round;
            setValue(values[static_cast<std::size_t>(round) % values.size()].first, round);
        }
        for (const auto& [item, value] : values) {
            ChartItemRecord record;
            record.mask = CCIF_PARAM;
            record.item = item;
            ASSERT_EQ(Send(CCM_GETITEM, 0, &record), 1);
            EXPECT_EQ(record.lParam, value);
            // The same value is asked through a second message, so both ways of reading it have to
            // take account of the shifts.
            ChartItemLinksRecord links;
            links.item = item;
            ASSERT_EQ(Send(CCM_GETITEMLINKS, 1, &links), 1);
            EXPECT_EQ(links.value, value);
        }
        // Order and repeats count in this comparison, not just which rows have bars.
        std::vector<int> rows;
        for (const auto& bar : Window().m_bars)
            rows.push_back(bar->m_rowId);
        EXPECT_EQ(rows, barRows);
    }
}

TEST_F(ChartFixture, ReplacingRowBarsPutsThemAtTheirRowsPlace)
{
    // Rows 1, 2 and 4 with two bars each, sent in row order; row 3 has none.
    auto bar = [](int row, int index, int top) {
        ChartBarRecord record;
        record.rowId = row;
        record.index = index;
        record.rect = {0, top, 40, top + 10};
        return record;
    };
    // Bars are cleared and sent again for each case. The top is 100 times the row plus 10 times
    // the index, so 2/1 stands at 210, and a replaced bar can be told from an old one by its top.
    auto build = [&] {
        Send(CCM_CLEARBARS);
        for (int row : {1, 2, 4})
            for (int index : {0, 1}) {
                const ChartBarRecord record = bar(row, index, 100 * row + 10 * index);
                Send(CCM_ADDBAR, 0, &record);
            }
    };
    // Each bar's row, index and top, in the chart's order.
    auto shown = [&] {
        std::vector<std::string> lines;
        for (const auto& b : Window().m_bars)
            lines.push_back(std::to_string(b->m_rowId) + "/" + std::to_string(b->m_index) + " " +
                            std::to_string(b->m_rect.top));
        return lines;
    };
    build();
    const std::vector<std::string> before = shown();
    ASSERT_EQ(before, (std::vector<std::string>{"1/0 100", "1/1 110", "2/0 200", "2/1 210", "4/0 400", "4/1 410"}));
    // Row 3 falls in the gap between 2 and 4, and rows 0 and 5 lie outside both ends, so new bars
    // must find their place without any old bar of their row to go by.
    const std::int32_t row0[] = {0}, row2[] = {2}, row3[] = {3}, row5[] = {5}, rows14[] = {1, 4}, rows41[] = {4, 1};
    const ChartBarRecord oneOf2[] = {bar(2, 0, 250)};
    const ChartBarRecord threeOf3[] = {bar(3, 0, 300), bar(3, 1, 310), bar(3, 2, 320)};
    const ChartBarRecord ofRow0[] = {bar(0, 0, 0)}, ofRow5[] = {bar(5, 0, 500)};
    const ChartBarRecord of1And4[] = {bar(1, 0, 150), bar(4, 0, 450)}, of4And1[] = {bar(4, 0, 450), bar(1, 0, 150)};
    ChartBarRecord ofNoItem[] = {bar(3, 0, 300)};
    ofNoItem[0].item = 0x7FFFFFF0u; // no item has this handle
    struct Case
    {
        const char* name;
        // The fields in order are the number of rows, the rows, the number of bars and the bars.
        // Rows that are named lose their old bars, whether or not new ones are given.
        ChartRowBarsRecord record;
        bool nullRecord;
        tvplatform::LResult answer;
        std::vector<std::string> after; // empty: as before
    };
    // With rows 1 and 4 named, row 2 between them keeps both its bars. The refused cases cover
    // order, a bad item, counts without their arrays and a negative count. Both lists must ascend
    // by row.
    const Case cases[] = {
        {"a row's two bars become one",
         {1, row2, 1, oneOf2},
         false,
         1,
         {"1/0 100", "1/1 110", "2/0 250", "4/0 400", "4/1 410"}},
        {"a row without bars gains three between its neighbours",
         {1, row3, 3, threeOf3},
         false,
         1,
         {"1/0 100", "1/1 110", "2/0 200", "2/1 210", "3/0 300", "3/1 310", "3/2 320", "4/0 400", "4/1 410"}},
        {"two rows in one pass", {2, rows14, 2, of1And4}, false, 1, {"1/0 150", "2/0 200", "2/1 210", "4/0 450"}},
        {"a row's bars removed", {1, row2, 0, nullptr}, false, 1, {"1/0 100", "1/1 110", "4/0 400", "4/1 410"}},
        {"before the first row",
         {1, row0, 1, ofRow0},
         false,
         1,
         {"0/0 0", "1/0 100", "1/1 110", "2/0 200", "2/1 210", "4/0 400", "4/1 410"}},
        {"after the last row",
         {1, row5, 1, ofRow5},
         false,
         1,
         {"1/0 100", "1/1 110", "2/0 200", "2/1 210", "4/0 400", "4/1 410", "5/0 500"}},
        {"nothing named, nothing given", {0, nullptr, 0, nullptr}, false, 1, {}},
        {"rows that do not ascend", {2, rows41, 0, nullptr}, false, 0, {}},
        {"bars whose rows do not ascend", {2, rows14, 2, of4And1}, false, 0, {}},
        {"a bar of no item", {1, row3, 1, ofNoItem}, false, 0, {}},
        {"a row count without rows", {1, nullptr, 0, nullptr}, false, 0, {}},
        {"a bar count without bars", {0, nullptr, 1, nullptr}, false, 0, {}},
        {"a negative count", {-1, row2, 0, nullptr}, false, 0, {}},
        {"no record", {}, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        EXPECT_EQ(Send(CCM_REPLACEROWBARS, 0, c.nullRecord ? nullptr : &c.record), c.answer);
        // For a refused record this compares with the chart as built, so a bar removed before the
        // fault was found would show.
        EXPECT_EQ(shown(), c.after.empty() ? before : c.after);
    }
}

TEST_F(ChartFixture, LinesGoWithTheItemsTheyBelongTo)
{
    // Three rows; two lines drawn through their points alone, 1 → 2 and 2 → 3, each belonging to
    // the items of its ends, and a free line that belongs to none.
    struct Case {
        const char* name;
        int removed;     // the row whose links are removed (CCM_REMOVEITEMLINKS), or 0
        int deleted;     // the row whose item is deleted, or 0
        std::vector<int> kept;  // the first y of each line left, in order
    };
    // Row 2 owns an end of both owned lines, so removing its links or deleting its item leaves
    // just the free line, 999. Rows 1 and 3 own one line each, so the other one stays.
    const Case cases[] = {
        {"the links of the first row", 1, 0, {225, 999}},
        {"the links of the middle row", 2, 0, {999}},
        {"the links of the last row", 3, 0, {125, 999}},
        {"the first row's item deleted", 0, 1, {225, 999}},
        {"the middle row's item deleted", 0, 2, {999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        // Deleting the root takes the lines its items own, but the free line belongs to no item
        // and would stay on into the next case.
        Send(CCM_REMOVELINKS, 0, 0);
        const ChartItemHandle root = Insert(CCI_ROOT, "Root");
        std::vector<ChartItemHandle> items{root};
        for (int row = 1; row <= 3; ++row)
            items.push_back(Insert(root, "Row"));
        auto addLine = [&](int from, int to, int y) {
            const ChartPoint points[] = {{40, y}, {45, y}, {45, y + 100}};
            ChartLinkRecord link;
            link.routeKind = 1;
            link.pointCount = 3;
            link.points = points;
            // The lines get owners but no end items, so only ownership can tie them to a row. A
            // row of 0 gives handle 0, a line without an owner.
            link.firstOwner = from ? items[static_cast<std::size_t>(from)] : 0;
            link.secondOwner = to ? items[static_cast<std::size_t>(to)] : 0;
            EXPECT_EQ(Send(CCM_ADDLINK, 0, &link), 1);
        };
        addLine(1, 2, 125);
        addLine(2, 3, 225);
        addLine(0, 0, 999);
        if (c.removed)
            EXPECT_EQ(Send(CCM_REMOVEITEMLINKS, 1, &items[static_cast<std::size_t>(c.removed)]), 1);
        if (c.deleted)
            Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(items[static_cast<std::size_t>(c.deleted)]));
        std::vector<int> kept;
        for (const auto& link : Window().m_links)
            kept.push_back(link->m_routePoints.front().y);
        EXPECT_EQ(kept, c.kept);
    }
    // An owner that names no item refuses the line.
    const ChartItemHandle gone = Insert(CCI_ROOT, "Gone");
    Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(gone));
    // Neither end item nor points are set, so the deleted owner is the one thing this record
    // names.
    ChartLinkRecord stale;
    stale.firstOwner = gone;
    const std::size_t before = Window().m_links.size();
    EXPECT_EQ(Send(CCM_ADDLINK, 0, &stale), 0);
    EXPECT_EQ(Window().m_links.size(), before);
}
