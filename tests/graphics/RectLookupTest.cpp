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

namespace {

// Rectangles kept with their keys and moved (most by a little, as rows shifted by rounded
// amounts, now and then far), some dropped and some added: what the lookup then finds is what a
// plain walk over the rectangles it should hold finds, whether the moves kept the order nearly
// or scattered it.
TEST(RectLookup, KeptMovedAndAddedRectanglesAreFoundAsByAPlainWalk)
{
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> coord(-3000, 3000), size(0, 200), pick(0, 99);
    for (const int farShare : {0, 3, 60}) {
        SCOPED_TRACE(testing::Message() << "moved far: " << farShare << "%");
        for (int round = 0; round < 10; ++round) {
            std::vector<RectI> rects;  // by key
            std::vector<bool> held;
            tvplatform::RectLookup lookup;
            auto add = [&](int key) {
                const int x = coord(rng), y = coord(rng);
                rects.push_back({x, y, x + size(rng), y + size(rng)});
                held.push_back(true);
                lookup.Add(rects.back(), key);
            };
            for (int key = 0; key < 400; ++key)
                add(key);
            lookup.Finish();
            lookup.KeepIf([&](int key, RectI& rect) {
                const std::size_t at = static_cast<std::size_t>(key);
                if (pick(rng) < 10) {
                    held[at] = false;
                    return false;
                }
                const int dy = pick(rng) < farShare ? coord(rng) : pick(rng) % 3 - 1 + (key % 2 ? 76 : 77);
                rect.Offset(0, dy);
                rects[at] = rect;
                return true;
            });
            for (int key = 400; key < 440; ++key)
                add(key);
            lookup.Finish();
            for (int query = 0; query < 20; ++query) {
                const int x = coord(rng), y = coord(rng);
                const RectI area{x, y, x + size(rng) * 3, y + size(rng) * 3};
                std::vector<int> found;
                lookup.Find(area, 0, found);
                std::vector<int> walked;
                for (int key = 0; key < static_cast<int>(rects.size()); ++key) {
                    const RectI& r = rects[static_cast<std::size_t>(key)];
                    if (held[static_cast<std::size_t>(key)] && r.left <= area.right && area.left <= r.right &&
                        r.top <= area.bottom && area.top <= r.bottom)
                        walked.push_back(key);
                }
                EXPECT_EQ(found, walked);
            }
        }
    }
}

} // namespace
