// The band of a row shift found in a few steps gives the move a search of the ascending tops
// gives, for tops spaced evenly, alternating by a unit as rounded rows are, clustered, with one
// far gap, or spread over the whole coordinate range, asked in row order and at random.
#include "chartctl/RowShiftBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <vector>

namespace {

int SearchedMove(const std::vector<int>& tops, const std::vector<int>& newTops, int y)
{
    if (tops.empty() || y < tops.front())
        return 0;
    const std::size_t band = static_cast<std::size_t>(std::upper_bound(tops.begin(), tops.end(), y) - tops.begin()) - 1;
    return newTops[band] - tops[band];
}

TEST(RowShiftBands, FindTheMoveASearchOfTheTopsFinds)
{
    struct SCase
    {
        const char* name;
        std::function<std::vector<int>(std::mt19937&)> tops;
    };
    const SCase cases[] = {
        {"one band", [](std::mt19937&) { return std::vector<int>{500}; }},
        {"rows of 76 and 77 units",
         [](std::mt19937&) {
             std::vector<int> tops;
             for (int i = 0, y = 1000; i < 5000; ++i, y += i % 2 ? 76 : 77)
                 tops.push_back(y);
             return tops;
         }},
        {"clustered, then one far gap",
         [](std::mt19937& rng) {
             std::vector<int> tops;
             int y = -4000;
             for (int i = 0; i < 3000; ++i) {
                 y += 1 + static_cast<int>(rng() % 3);
                 tops.push_back(y);
             }
             tops.push_back(50000000);
             for (int i = 0; i < 10; ++i)
                 tops.push_back(tops.back() + 1 + static_cast<int>(rng() % 1000));
             return tops;
         }},
        {"spread over the whole range",
         [](std::mt19937& rng) {
             std::vector<int> tops;
             std::uniform_int_distribution<int> any(INT_MIN / 2, INT_MAX / 2);
             for (int i = 0; i < 2000; ++i)
                 tops.push_back(any(rng));
             std::sort(tops.begin(), tops.end());
             tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
             tops.front() = INT_MIN + 1;
             tops.back() = INT_MAX - 1;
             return tops;
         }},
    };
    std::mt19937 rng(5);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> tops = c.tops(rng);
        std::vector<int> newTops;
        std::uniform_int_distribution<int> move(-200, 200);
        for (const int top : tops)
            newTops.push_back(static_cast<int>(std::clamp<long long>(static_cast<long long>(top) + move(rng), INT_MIN, INT_MAX)));
        vandrel::CRowShiftBands bands(tops, newTops);
        // In row order, as boxes and bars come: each top, the unit before and after it.
        for (const int top : tops)
            for (const long long y : {static_cast<long long>(top) - 1, static_cast<long long>(top), static_cast<long long>(top) + 1})
                if (y >= INT_MIN && y <= INT_MAX)
                    ASSERT_EQ(bands.MoveAt(static_cast<int>(y)), SearchedMove(tops, newTops, static_cast<int>(y))) << "y " << y;
        // At random, as the points of links come, over and beyond the bands.
        std::uniform_int_distribution<long long> near(static_cast<long long>(tops.front()) - 1000,
                                                      static_cast<long long>(tops.back()) + 1000);
        for (int i = 0; i < 20000; ++i) {
            const int y = static_cast<int>(std::clamp<long long>(near(rng), INT_MIN, INT_MAX));
            ASSERT_EQ(bands.MoveAt(y), SearchedMove(tops, newTops, y)) << "y " << y;
        }
        for (const int y : {INT_MIN, INT_MAX})
            EXPECT_EQ(bands.MoveAt(y), SearchedMove(tops, newTops, y)) << "y " << y;
    }
}

} // namespace
