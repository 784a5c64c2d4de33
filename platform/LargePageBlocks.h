#pragma once

#include <cstddef>

namespace tvplatform {

// The size and alignment of the blocks below: one large page of the processor.
inline constexpr std::size_t kLargePageBlockSize = std::size_t{2} << 20;

// A block of kLargePageBlockSize bytes aligned to its size, taken straight from the system and
// marked for large pages, so that filling it costs one page fault instead of 512; null when the
// system has no memory to give. Pools of many equal objects take their memory in such blocks.
void* AllocateLargePageBlock();
// Gives a block of AllocateLargePageBlock back to the system.
void FreeLargePageBlock(void* block);

} // namespace tvplatform
