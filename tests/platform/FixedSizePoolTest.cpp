#include "platform/FixedSizePool.h"
#include "platform/LargePageBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace {

// Slots of one pool never overlap, keep what is written into them, are aligned for any object,
// and the blocks go back to the system as their slots are freed (one empty block kept), over
// sizes that fill a block unevenly and over orders of freeing.
TEST(FixedSizePoolTest, SlotsAreDistinctAlignedAndTheirBlocksGoBack)
{
    struct Case {
        const char* name;
        std::size_t size;
        bool shuffled;
    };
    const Case cases[] = {
        {"a task record's size, freed in order", 1264, false},
        {"an odd size, freed shuffled", 1000, true},
        {"smaller than a pointer", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tvplatform::FixedSizePool pool(c.size);
        ASSERT_GE(pool.SlotSize(), c.size);
        const std::size_t count = 2 * pool.SlotsPerBlock() + 7; // three blocks, the last one begun
        std::vector<unsigned char*> slots;
        for (std::size_t i = 0; i < count; ++i) {
            auto* slot = static_cast<unsigned char*>(pool.Allocate());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slot) % alignof(std::max_align_t), 0u);
            std::memset(slot, static_cast<int>(i & 0xff), c.size);
            slots.push_back(slot);
        }
        EXPECT_EQ(pool.BlockCount(), 3u);
        std::vector<unsigned char*> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i)
            ASSERT_GE(static_cast<std::size_t>(sorted[i] - sorted[i - 1]), c.size) << "slots overlap";
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(slots[i][c.size - 1], static_cast<unsigned char>(i & 0xff)) << "a slot was overwritten";

        if (c.shuffled)
            std::shuffle(slots.begin(), slots.end(), std::mt19937(5));
        for (std::size_t i = 0; i + 1 < slots.size(); ++i)
            pool.Free(slots[i]);
        EXPECT_LE(pool.BlockCount(), 2u); // the block still in use and at most one empty one
        pool.Free(slots.back());
        EXPECT_EQ(pool.BlockCount(), 1u);

        // Freed slots serve new ones without a new block.
        std::set<void*> again;
        for (std::size_t i = 0; i < pool.SlotsPerBlock(); ++i)
            again.insert(pool.Allocate());
        EXPECT_EQ(again.size(), pool.SlotsPerBlock());
        EXPECT_EQ(pool.BlockCount(), 1u);
        for (void* slot : again)
            pool.Free(slot);
    }
}

// A pool that empties and refills one slot across a block's edge keeps its empty block instead of
// giving it back and asking for it again each time.
TEST(FixedSizePoolTest, ShrinkingAndGrowingAcrossABlockEdgeKeepsTheEmptyBlock)
{
    tvplatform::FixedSizePool pool(512);
    std::vector<void*> slots;
    for (std::size_t i = 0; i < pool.SlotsPerBlock(); ++i)
        slots.push_back(pool.Allocate());
    EXPECT_EQ(pool.BlockCount(), 1u);
    for (int round = 0; round < 3; ++round) {
        void* extra = pool.Allocate();
        EXPECT_EQ(pool.BlockCount(), 2u);
        pool.Free(extra);
        EXPECT_EQ(pool.BlockCount(), 2u);
    }
    for (void* slot : slots)
        pool.Free(slot);
    EXPECT_EQ(pool.BlockCount(), 1u);
}

} // namespace
