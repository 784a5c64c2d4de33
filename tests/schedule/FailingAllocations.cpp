/*
 * Replaces the program's global operator new and delete with versions built on malloc and free,
 * where a shared atomic counter can make one chosen allocation throw.
 */
#include "FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocationsLeft{-1};

} // namespace

void FailAllocationAfter(long count) { g_allocationsLeft.store(count); }

bool AllocationFailureSpent() { return g_allocationsLeft.load() < 0; }

void* operator new(std::size_t size)
{
    // With a count of 2, two allocations pass; the third finds 0, throws and leaves -1, which ends
    // the countdown.
    if (g_allocationsLeft.load(std::memory_order_relaxed) >= 0 && g_allocationsLeft.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
