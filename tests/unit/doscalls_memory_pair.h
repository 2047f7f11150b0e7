// The far-memory pair a program that loads files provides: DOS blocks, the
// pointer moved on by a chosen offset as a heap with a header would give it.
// It records what it was asked, so the tests of the loaders can see it. Both
// the host tests and the DOS-side test program include it, each in one file
// (it defines the pair); freestanding, as the DOS program has no library.
#pragma once
#include <cstdint>

#include "doscalls/doscalls.h"

namespace memory_pair {
inline int32_t requested = -1;  // the size the last MEMALLOC asked for
inline uint16_t memalloc_calls = 0;
inline uint16_t freed = 0;  // MEMFREE calls
inline doscalls::FarPtr last_freed = {0, 0};
inline uint16_t block_offset = 0;   // where in its DOS block a pointer starts
inline bool refuse_memory = false;  // MEMALLOC answers null
}  // namespace memory_pair

namespace doscalls {

FarPtr MEMALLOC(int32_t siz) {
  using namespace memory_pair;
  ++memalloc_calls;
  requested = siz;
  if (refuse_memory || siz < 0) return {0, 0};
  uint32_t total = static_cast<uint32_t>(siz) + block_offset;
  FarPtr block = FMALLOC(static_cast<uint16_t>(total), static_cast<uint16_t>(total >> 16));
  if (block.segment == 0) return {0, 0};
  return {block_offset, block.segment};
}

void MEMFREE(FarPtr memory) {
  ++memory_pair::freed;
  memory_pair::last_freed = memory;
  FFREE(memory.offset, memory.segment);
}

}  // namespace doscalls
