// The free stretches of rows and columns between cells, bucketed by line and as sorted pairs,
// against a look at every cell.
#include "netlayout/CellSpanIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// No cell of the line strictly between low and high.
bool PlainFree(const std::vector<std::pair<int, int>>& cells, bool byColumn, int line, int low, int high)
{
    for (const auto& cell : cells) {
        const int at = byColumn ? cell.second : cell.first, place = byColumn ? cell.first : cell.second;
        if (at == line && place > low && place < high)
            return false;
    }
    return true;
}

} // namespace

TEST(NetworkCellSpanIndex, GeneratedCellsGiveTheFreeStretchesOfALookAtEveryCell)
{
    std::mt19937 random(45);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Few rows and columns, repeated cells, now and then a cell far off or below 0 (cells
        // outside the grid), so that both forms are taken.
        const int span = 2 + round % 9;
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < 1 + round % 40; ++i) {
            int row = static_cast<int>(random() % static_cast<unsigned>(span));
            int column = static_cast<int>(random() % static_cast<unsigned>(span));
            if (round % 7 == 0 && i == 0)
                row = round % 2 ? -3 : 100000;
            cells.emplace_back(row, column);
        }
        CCellSpanIndex bucketed, pairs(false);
        for (const auto& cell : cells) {
            bucketed.Add(cell.first, cell.second);
            pairs.Add(cell.first, cell.second);
        }
        bucketed.Seal();
        pairs.Seal();
        for (int line = -4; line <= span + 1; ++line)
            for (int a = -2; a <= span + 1; ++a)
                for (int b = -2; b <= span + 1; ++b) {
                    const bool row = a < b && (b == a + 1 || PlainFree(cells, false, line, a, b));
                    ASSERT_EQ(bucketed.RowSpanFree(line, a, b), row) << line << " " << a << " " << b;
                    ASSERT_EQ(pairs.RowSpanFree(line, a, b), row) << line << " " << a << " " << b;
                    const int low = std::min(a, b), high = std::max(a, b);
                    const bool column = a != b && (high == low + 1 || PlainFree(cells, true, line, low, high));
                    ASSERT_EQ(bucketed.ColumnSpanFree(line, a, b), column) << line << " " << a << " " << b;
                    ASSERT_EQ(pairs.ColumnSpanFree(line, a, b), column) << line << " " << a << " " << b;
                }
    }
}
