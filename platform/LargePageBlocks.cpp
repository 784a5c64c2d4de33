#include "platform/LargePageBlocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace tvplatform {

void* AllocateLargePageBlock()
{
    // Map twice the size and keep the aligned block inside; the rest goes back at once.
    const std::size_t size = kLargePageBlockSize;
    void* mapped = ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + size - 1) & ~(std::uintptr_t{size} - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + 2 * size - (aligned + size); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Only advice: without large pages the block works with small ones.
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void FreeLargePageBlock(void* block)
{
    if (block)
        ::munmap(block, kLargePageBlockSize);
}

} // namespace tvplatform
