// DOS memory blocks in the emulated PC's free conventional memory.
#pragma once
#include <cstdint>

namespace host::program {

// First fit between `first` and `end` (segments); all blocks free.
void reset_blocks(uint16_t first, uint16_t end);

}  // namespace host::program
