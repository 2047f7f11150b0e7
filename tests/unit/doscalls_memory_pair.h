// The loaders' tests watch the program's MEMALLOC and MEMFREE
// (setup/memory.h) and steer them: the linker sends the library's calls of
// the pair here (--wrap, tests/support/memory_hook.cmake), and these call
// the real pair. It records what it was asked, can refuse, and can move the
// pointer on by a chosen offset inside its block, as a heap with a header in
// front of each block would give it. Both the host test and the DOS-side
// test program include it, each in one file (it defines the wrappers);
// freestanding, as the DOS program has no library.
#pragma once
#include <cstdint>

#include "setup/memory.h"

namespace memory_pair {
inline int32_t requested = -1;  // the size the last MEMALLOC asked for
inline uint16_t memalloc_calls = 0;
inline uint16_t freed = 0;  // MEMFREE calls
inline platform::machine::FarPtr last_freed = {0, 0};
inline uint16_t block_offset = 0;   // where in its block a pointer starts (below 16)
inline bool refuse_memory = false;  // MEMALLOC answers null

using FarPtr = platform::machine::FarPtr;

// The real pair, and the wrappers the library's calls reach (their names
// are the linker's for setup::MEMALLOC and setup::MEMFREE).
FarPtr real_memalloc(int32_t siz) asm("__real__ZN5setup8MEMALLOCEi");
void real_memfree(FarPtr memory) asm("__real__ZN5setup7MEMFREEEN8platform7machine6FarPtrE");
FarPtr wrapped_memalloc(int32_t siz) asm("__wrap__ZN5setup8MEMALLOCEi");
void wrapped_memfree(FarPtr memory) asm("__wrap__ZN5setup7MEMFREEEN8platform7machine6FarPtrE");

FarPtr wrapped_memalloc(int32_t siz) {
  ++memalloc_calls;
  requested = siz;
  if (refuse_memory || siz < 0) return {0, 0};
  FarPtr block = real_memalloc(siz + block_offset);
  if (block.segment == 0) return {0, 0};
  return {static_cast<uint16_t>(block.offset + block_offset), block.segment};
}

void wrapped_memfree(FarPtr memory) {
  ++freed;
  last_freed = memory;
  real_memfree({static_cast<uint16_t>(memory.offset - block_offset), memory.segment});
}

}  // namespace memory_pair
