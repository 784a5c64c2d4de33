#pragma once

#include <cstddef>
#include <mutex>

namespace tvplatform {

// Memory for many objects of one size. The slots are carved out of large-page blocks (see
// LargePageBlocks.h), a freed slot serves the next object of its block, and a block goes back to
// the system when its last object is freed (one empty block is kept against a pool that shrinks
// and grows across a block's edge). Any thread may allocate and free.
class FixedSizePool
{
public:
    explicit FixedSizePool(std::size_t slotSize);
    FixedSizePool(const FixedSizePool&) = delete;
    FixedSizePool& operator=(const FixedSizePool&) = delete;
    ~FixedSizePool();

    // A slot of the pool's size; throws std::bad_alloc when the system has no memory to give.
    void* Allocate();
    // Gives back a slot that Allocate of this pool returned.
    void Free(void* slot);

    std::size_t SlotSize() const { return m_slotSize; }
    // The slots one block holds, and the blocks the pool holds now.
    std::size_t SlotsPerBlock() const { return m_slotsPerBlock; }
    std::size_t BlockCount() const;

private:
    struct SBlock;
    void Link(SBlock* block);
    void Unlink(SBlock* block);

    const std::size_t m_slotSize;
    const std::size_t m_slotsPerBlock;
    mutable std::mutex m_mutex;
    SBlock* m_open = nullptr; // blocks with a free slot, the one used last first
    SBlock* m_all = nullptr;  // every block, for the destructor and the count
    bool m_keptEmpty = false; // one empty block is kept
};

} // namespace tvplatform
