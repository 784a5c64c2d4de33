/*
 * Checks how body rows are sorted by the text of a column and what a sort does to row heights,
 * selection, focus and the remembered sort column. Column fills a heading and one row per text,
 * and Texts reads a column back below the heading, so a test can compare whole orders. The second
 * column keeps the "row,column" texts that Fill writes, which tell where a row stood before the
 * sort. The later tests cover virtual grids, large ordered inputs and the agreement of two ways of
 * comparing.
 */
#include "GridFixture.h"

#include "grid/GridCell.h"

using namespace gridtest;
using namespace tvplatform;

namespace {

class GridSortTest : public GridFixture
{
protected:
    void Column(const std::vector<std::string>& texts)
    {
        // One row more than there are texts, since row 0 is the fixed heading and takes no part in
        // the sort.
        Fill(static_cast<int>(texts.size()) + 1, 2, 1, 0);
        for (size_t i = 0; i < texts.size(); ++i)
            grid->SetItemText(static_cast<int>(i) + 1, 0, texts[i]);
    }
    std::vector<std::string> Texts(int col = 0)
    {
        std::vector<std::string> texts;
        for (int r = 1; r < grid->GetRowCount(); ++r)
            texts.push_back(grid->GetItemText(r, col));
        return texts;
    }
};

} // namespace

TEST_F(GridSortTest, TextsSortByTheirUnsignedBytes)
{
    struct Case { const char* name; bool ascending; std::vector<std::string> input, output; };
    // Capitals come before small letters, as 'A' is 65 and 'a' is 97. The byte 0xC3 is 195 and
    // sorts after 'z', 122; compared as a signed char it would be negative and come first.
    const Case cases[] = {
        {"ascending", true, {"banana", "Apple", "apple", "Banana"}, {"Apple", "Banana", "apple", "banana"}},
        {"descending puts b before a", false, {"apple", "banana"}, {"banana", "apple"}},
        {"ascending keeps a before b", true, {"banana", "apple"}, {"apple", "banana"}},
        {"code points", true, {"\xC3\xA9t\xC3\xA9", "zoo", "Zoo"}, {"Zoo", "zoo", "\xC3\xA9t\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Column(c.input);
        EXPECT_TRUE(grid->SortTextItems(0, c.ascending));
        EXPECT_EQ(Texts(), c.output);
        // The other column moved with its rows.
        for (int r = 1; r < grid->GetRowCount(); ++r) {
            std::string other = grid->GetItemText(r, 1);
            EXPECT_EQ(other.substr(other.find(',')), ",1");
        }
    }
}

TEST_F(GridSortTest, AHeadingClickSortsAscendingThenDescendingAndAnotherColumnAscending)
{
    Fill(6, 3, 1, 0);
    grid->options.headerSort = true;
    struct Step { int col; bool ascending; };
    // A repeated click on a column turns the direction round, and a click on another column starts
    // ascending. The last step returns to column 1, which was left descending, and it starts
    // ascending again.
    const Step steps[] = {{1, true}, {1, false}, {2, true}, {2, false}, {1, true}};
    for (const Step& s : steps) {
        GridCellId heading(0, s.col);
        grid->OnFixedRowClick(heading);
        // Puts the grid back to its idle mouse mode, so that each step begins as a fresh click.
        grid->SetMouseMode(GRM_NOTHING);
        EXPECT_EQ(grid->GetSortColumn(), s.col);
        EXPECT_EQ(grid->GetSortAscending(), s.ascending);
    }
}

TEST_F(GridSortTest, EditingTheSortColumnDropsItWhileOtherColumnsKeepIt)
{
    Column({"c", "a", "b"});
    grid->SortItems(0, true);
    grid->SetItemText(2, 1, "x");
    EXPECT_EQ(grid->GetSortColumn(), 0);
    // A new text in the sort column may break its order, so the grid forgets the column and
    // reports -1. The edit in column 1 above could not do that.
    grid->SetItemText(2, 0, "x");
    EXPECT_EQ(grid->GetSortColumn(), -1);
    grid->SortItems(0, true);
    grid->DeleteRow(1);
    EXPECT_EQ(grid->GetSortColumn(), -1);
}

TEST_F(GridSortTest, GridsWithoutTwoRowsToSortStayAsTheyAre)
{
    // All three rows are fixed, which leaves no body row to sort.
    Fill(3, 2, 3, 0);
    EXPECT_FALSE(grid->SortItems(0, false));
    EXPECT_EQ(grid->GetItemText(0, 0), "0,0");
    Column({"only"});
    EXPECT_FALSE(grid->SortItems(0, false));
    EXPECT_EQ(Texts(), std::vector<std::string>{"only"});
    EXPECT_FALSE(grid->SortItems(5, true));
    CGridCell cell;
    // A missing cell compares as equal on either side, so the compare function copes with a null
    // pointer.
    EXPECT_EQ(CGridCtrl::SortTextItems(&cell, nullptr, 0), 0);
    EXPECT_EQ(CGridCtrl::SortTextItems(nullptr, &cell, 0), 0);
}

TEST_F(GridSortTest, RowHeightsAndSelectionFollowTheSort)
{
    Column({"b", "a"});
    grid->SetRowHeight(1, 33);
    grid->SetFocusCell(1, 1);
    grid->SetSelectedRange(1, 0, 2, 1);
    grid->SortItems(0, true);
    // Row 1 held "b" at a height of 33. It ends up as row 2 and brings its height along.
    EXPECT_EQ(grid->GetRowHeight(2), 33);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId());
    EXPECT_EQ(grid->GetSelectedCount(), 0u);
}

// In virtual mode every comparison meets the grid's one shared cell twice: no row moves, while
// the sort column, the selection and the focus change as for a stored grid.
TEST_F(GridSortTest, AVirtualGridKeepsItsRowsButTakesTheSortColumn)
{
    grid->SetVirtualMode(true);
    // Row 1 reads "99" and row 19 reads "81", so an ascending sort that really moved rows would
    // not leave "99" at the top.
    owner->fill = [](GridDispInfo& info) { info.item.text = std::to_string(100 - info.item.row); };
    Fill(20, 2, 1, 0);
    grid->SetRowHeight(3, 40);
    grid->SetFocusCell(2, 1);
    grid->SetSelectedRange(2, 0, 4, 1);
    EXPECT_TRUE(grid->SortItems(0, true));
    EXPECT_EQ(grid->GetSortColumn(), 0);
    EXPECT_EQ(grid->GetRowHeight(3), 40);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId());
    EXPECT_EQ(grid->GetSelectedCount(), 0u);
    EXPECT_EQ(grid->GetItemText(1, 0), "99");
}

TEST_F(GridSortTest, ManyEqualOrOrderedRowsSortWithoutDeepCalls)
{
    // Rows already in order or in reverse are the inputs on which a simple recursive quicksort
    // goes one call deeper per row, and 50000 such calls could exhaust the stack.
    for (bool descendingInput : {false, true}) {
        std::vector<std::string> texts;
        // Both ranges, 40001 to 90000 and 10000 to 59999, have five digits throughout, so text
        // order and number order agree.
        for (int i = 0; i < 50000; ++i)
            texts.push_back(std::to_string(descendingInput ? 90000 - i : 10000 + i));
        Column(texts);
        ASSERT_TRUE(grid->SortItems(0, true));
        std::vector<std::string> sorted = Texts();
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
        grid->DeleteAllItems();
    }
}

namespace {

// Gives the same results as SortTextItems but has an address of its own, so the grid cannot
// recognise it as the text compare and has to call it cell by cell.
int SameAsTextCompare(const CGridCellBase* first, const CGridCellBase* second, LParam data)
{
    return CGridCtrl::SortTextItems(first, second, data);
}

} // namespace

TEST_F(GridSortTest, TheCompactTextSortMakesTheSameSwapsAsTheCellCompare)
{
    std::vector<std::vector<std::string>> results;
    for (GridCompareFunc compare : {GridCompareFunc(&CGridCtrl::SortTextItems), GridCompareFunc(&SameAsTextCompare)}) {
        std::vector<std::string> texts;
        unsigned seed = 12345;
        for (int i = 0; i < 2000; ++i) {
            // Unsigned arithmetic wraps by definition, so the fixed seed yields the same texts in
            // both rounds. Only the letters a to g occur, which makes nearly 300 rows tie on each.
            seed = seed * 1103515245u + 12345u;
            texts.push_back(std::string(1, static_cast<char>('a' + (seed >> 16) % 7)));  // many ties
        }
        Column(texts);
        // The heights repeat every five rows and move with them, so they check that both ways
        // carry a row's height along as well.
        for (int r = 1; r < grid->GetRowCount(); ++r)
            grid->SetRowHeight(r, 10 + r % 5);
        ASSERT_TRUE(grid->SortItems(compare, 0, false));
        // Column 1 still names each row's original place. Tied rows that were swapped differently
        // would look alike in column 0 but differ here.
        std::vector<std::string> order = Texts(1);
        for (int r = 1; r < grid->GetRowCount(); ++r)
            order.push_back(std::to_string(grid->GetRowHeight(r)));
        results.push_back(order);
        grid->DeleteAllItems();
    }
    EXPECT_EQ(results[0], results[1]);
}
