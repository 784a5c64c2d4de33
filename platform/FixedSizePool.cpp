/*
 * Hands out equal slots from large blocks, each with a head that counts its slots and chains the
 * freed ones. Allocate takes from the first block of the open list and makes a block when that
 * list is empty; Free finds the head from the slot's address. A full block leaves the open list,
 * stays in the list of all blocks, and becomes open again with its next freed slot. One mutex
 * guards the lists and the heads.
 */
#include "platform/FixedSizePool.h"

#include "platform/LargePageBlocks.h"

#include <cstdint>
#include <new>

namespace tvplatform {

// The head of each block; the slots follow it.
struct FixedSizePool::SBlock {
    SBlock* prevOpen = nullptr;
    SBlock* nextOpen = nullptr;
    SBlock* prevAll = nullptr;
    SBlock* nextAll = nullptr;
    void* freeSlots = nullptr; // freed slots, each holding the next one
    std::size_t live = 0;      // slots handed out
    std::size_t carved = 0;    // slots ever handed out from the block's unused end
    bool open = false;
};

namespace {

constexpr std::size_t kSlotAlignment = alignof(std::max_align_t);
constexpr std::size_t kHeadSize = (sizeof(void*) * 6 + 2 * sizeof(std::size_t) + 63) / 64 * 64;

std::size_t RoundedSlot(std::size_t size)
{
    // A freed slot keeps the pointer to the next one in its own bytes, so it must have room for
    // one. With an alignment of 16, a size of 20 becomes 32.
    const std::size_t at_least = size < sizeof(void*) ? sizeof(void*) : size;
    return (at_least + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment;
}

} // namespace

FixedSizePool::FixedSizePool(std::size_t slotSize)
    : m_slotSize(RoundedSlot(slotSize)),
      m_slotsPerBlock(m_slotSize + kHeadSize <= kLargePageBlockSize ? (kLargePageBlockSize - kHeadSize) / m_slotSize : 0)
{
    static_assert(sizeof(SBlock) <= kHeadSize);
}

FixedSizePool::~FixedSizePool()
{
    // Takes no lock and destroys no objects in the slots, so both must be finished with before the
    // pool goes.
    for (SBlock* block = m_all; block;) {
        SBlock* next = block->nextAll;
        block->~SBlock();
        FreeLargePageBlock(block);
        block = next;
    }
}

void FixedSizePool::Link(SBlock* block)
{
    block->open = true;
    block->prevOpen = nullptr;
    block->nextOpen = m_open;
    if (m_open)
        m_open->prevOpen = block;
    m_open = block;
}

void FixedSizePool::Unlink(SBlock* block)
{
    block->open = false;
    if (block->prevOpen)
        block->prevOpen->nextOpen = block->nextOpen;
    else
        m_open = block->nextOpen;
    if (block->nextOpen)
        block->nextOpen->prevOpen = block->prevOpen;
    block->prevOpen = block->nextOpen = nullptr;
}

void* FixedSizePool::Allocate()
{
    // Zero means that one slot and the head do not fit into a block together.
    if (m_slotsPerBlock == 0)
        throw std::bad_alloc();
    std::lock_guard lock(m_mutex);
    SBlock* block = m_open;
    if (!block) {
        void* memory = AllocateLargePageBlock();
        if (!memory)
            throw std::bad_alloc();
        block = new (memory) SBlock();
        block->nextAll = m_all;
        if (m_all)
            m_all->prevAll = block;
        m_all = block;
        Link(block);
    }
    // Whether this block is new or the kept one, no empty block remains once its slot is taken.
    if (block->live == 0)
        m_keptEmpty = false;
    void* slot = block->freeSlots;
    if (slot) {
        block->freeSlots = *static_cast<void**>(slot);
    } else {
        slot = reinterpret_cast<char*>(block) + kHeadSize + block->carved * m_slotSize;
        ++block->carved;
    }
    ++block->live;
    // No freed slot and no uncarved end: the block is full and must not be found by the next
    // Allocate.
    if (!block->freeSlots && block->carved == m_slotsPerBlock)
        Unlink(block);
    return slot;
}

void FixedSizePool::Free(void* slot)
{
    if (!slot)
        return;
    std::lock_guard lock(m_mutex);
    // Clearing the low address bits gives the head, which needs blocks that start at a multiple of
    // their size, a power of two.
    auto* block = reinterpret_cast<SBlock*>(reinterpret_cast<std::uintptr_t>(slot) &
                                            ~(std::uintptr_t{kLargePageBlockSize} - 1));
    *static_cast<void**>(slot) = block->freeSlots;
    block->freeSlots = slot;
    --block->live;
    if (!block->open)
        Link(block);
    if (block->live > 0)
        return;
    // The first block to run empty stays open for reuse; another one running empty meanwhile is
    // released.
    if (!m_keptEmpty) {
        m_keptEmpty = true;
        return;
    }
    Unlink(block);
    if (block->prevAll)
        block->prevAll->nextAll = block->nextAll;
    else
        m_all = block->nextAll;
    if (block->nextAll)
        block->nextAll->prevAll = block->prevAll;
    block->~SBlock();
    FreeLargePageBlock(block);
}

std::size_t FixedSizePool::BlockCount() const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const SBlock* block = m_all; block; block = block->nextAll)
        ++count;
    return count;
}

} // namespace tvplatform
