// Rectangles found by where they lie, against the plain walk over all of them.
#include "graphics/RectLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using tvplatform::RectI;

namespace {

// The lookup answers a superset of the rectangles meeting the area, in sequence order, and
// never one lying clear of it; the reference is the plain walk.
TEST(RectLookup, FindsWhatAPlainWalkFinds)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-2000, 2000), size(0, 300), tall(0, 9);
    for (int round = 0; round < 20; ++round) {
        std::vector<RectI> rects;
        tvplatform::RectLookup lookup;
        for (int i = 0; i < 500; ++i) {
            int x = coord(rng), y = coord(rng);
            // Now and then a tall one, as a link across many rows; now and then reversed.
            int h = tall(rng) == 0 ? 4000 : size(rng);
            RectI r{x, y, x + size(rng), y + h};
            if (tall(rng) == 1)
                std::swap(r.left, r.right);
            rects.push_back(r);
            lookup.Add(r, i);
        }
        lookup.Finish();
        for (int query = 0; query < 20; ++query) {
            int x = coord(rng), y = coord(rng);
            RectI area{x, y, x + size(rng), y + size(rng)};
            std::vector<int> found;
            lookup.Find(area, 5, found);
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
            const RectI grown{area.left - 5, area.top - 5, area.right + 5, area.bottom + 5};
            for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
                RectI r = rects[static_cast<size_t>(i)];
                RectI n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
                bool touches = n.left <= grown.right && grown.left <= n.right && n.top <= grown.bottom && grown.top <= n.bottom;
                EXPECT_EQ(std::binary_search(found.begin(), found.end(), i), touches) << "rect " << i;
            }
        }
    }
}

} // namespace
